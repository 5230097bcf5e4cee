/*
 * Sets up a ticking actor whose root is a collision sphere, with the radius and collision profile
 * taken from class constants.
 */
#include "Feature/Targeting/AdditionalSoftLockActor.h"

#include "Components/SphereComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AAdditionalSoftLockActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Sphere, CPF_BlueprintVisible);
}

AAdditionalSoftLockActor::AAdditionalSoftLockActor()
{
    PrimaryActorTick.bCanEverTick = true;
    Sphere = CreateDefaultSubobject<USphereComponent>(FName(TEXT("Sphere")));
    if (Sphere)
    {
        SetRootComponent(Sphere);
        // Passing false skips the overlap update, which is of no use during construction.
        Sphere->SetSphereRadius(SphereRadius, false);
        Sphere->SetCollisionProfileName(FName(SphereProfile), false);
    }
}

/*
 * Gives the melee enemy a sphere at sword's reach and an attack trace that refers to it by name.
 * The constructor builds both, and the class registration makes them visible to Blueprints.
 */
#include "Feature/Enemy/CharacterAIMeleeBase.h"

#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"
#include "Feature/HitModel/AttackTraceShapeComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterAIMeleeBase, "/Script/Production")
{
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    REFLECT_PROPERTY(Class, SwordReach, Component);
    REFLECT_PROPERTY(Class, SwordTrace, Component);
}

ACharacterAIMeleeBase::ACharacterAIMeleeBase() : ACharacterAIMeleeBase(FObjectInitializer::Get()) {}

ACharacterAIMeleeBase::ACharacterAIMeleeBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    SwordReach = CreateDefaultSubobject<USphereComponent>(TEXT("SwordReach"));
    SwordReach->SetupAttachment(GetRootComponent());
    SwordReach->SetSphereRadius(DefaultSwordReachRadius, false);
    SwordReach->SetRelativeLocation(FVector(DefaultSwordReachForward, 0.0f, 0.0f));
    // The sphere itself collides with nothing; it serves as a shape for the trace.
    SwordReach->SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);

    SwordTrace = CreateDefaultSubobject<UAttackTraceShapeComponent>(TEXT("SwordTrace"));
    SwordTrace->WeaponName = FName(TEXT("Sword"));
    SwordTrace->CollisionChannel = ECC_GameTraceChannel1;
    // The link is by name, so this text must match the one given to CreateDefaultSubobject for the
    // sphere. Renaming just one of them breaks it.
    SwordTrace->ShapeReferences.Add(FGameplayTag(), FName(TEXT("SwordReach")));
}

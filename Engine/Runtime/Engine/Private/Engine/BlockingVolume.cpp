/*
 * Defines an actor whose root is a box that uses the BlockAll collision profile.
 */
#include "Engine/BlockingVolume.h"

#include "Components/BoxComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ABlockingVolume, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, CollisionComponent, CPF_InstancedReference);
}

ABlockingVolume::ABlockingVolume()
{
    CollisionComponent = CreateDefaultSubobject<UBoxComponent>(TEXT("CollisionComp"));
    // Extents are half sizes, so the box measures 200 units along each side.
    CollisionComponent->SetBoxExtent(FVector(100.0, 100.0, 100.0));
    CollisionComponent->SetCollisionProfileName(TEXT("BlockAll"));
    SetRootComponent(CollisionComponent);
}

#include "Feature/Character/BoundsComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBoundsComponent, "/Script/Production") {}

UBoundsComponent::UBoundsComponent()
{
    SetCollisionEnabled(ECollisionEnabled::NoCollision);
    SetBoxExtent(FVector(34.0, 34.0, 88.0), false);
}

UBoundsComponent::UBoundsComponent(const FObjectInitializer& ObjectInitializer) : UBoundsComponent()
{
    (void)ObjectInitializer;
}

/*
 * Implements a collision shape that blocks everything by default through its collision profile.
 * Its plane normal is the component's up vector, so it turns with the component, and the query for
 * it always succeeds.
 */
#include "Components/CollisionPlaneComponent.h"

#include "Engine/CollisionProfile.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCollisionPlaneComponent, "/Script/Engine") {}

UCollisionPlaneComponent::UCollisionPlaneComponent()
{
    SetCollisionProfileName(UCollisionProfile::BlockAll_ProfileName);
}

UCollisionPlaneComponent::UCollisionPlaneComponent(const FObjectInitializer& ObjectInitializer)
    : UShapeComponent(ObjectInitializer)
{
    SetCollisionProfileName(UCollisionProfile::BlockAll_ProfileName);
}

bool UCollisionPlaneComponent::GetCollisionPlaneNormal(FVector& OutNormal) const
{
    OutNormal = GetUpVector();
    return true;
}

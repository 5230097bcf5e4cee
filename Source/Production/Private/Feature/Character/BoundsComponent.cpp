/*
 * Provides a box that measures a character's extent without taking part in collision, and reports
 * the world positions of its six face centers.
 */
#include "Feature/Character/BoundsComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBoundsComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, GetBoxFaceCenters, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UBoundsComponent::UBoundsComponent()
{
    SetCollisionEnabled(ECollisionEnabled::NoCollision);
    SetBoxExtent(FVector(34.0, 34.0, 88.0), false);
}

UBoundsComponent::UBoundsComponent(const FObjectInitializer& ObjectInitializer) : UBoundsComponent()
{
    (void)ObjectInitializer;
}

// The order is fixed: plus and minus X, then Y, then Z, along the box's rotated axes. An unrotated
// box at the origin with extent 34 starts with (34, 0, 0) and (-34, 0, 0).
TArray<FVector> UBoundsComponent::GetBoxFaceCenters() const
{
    const FVector Center = GetComponentLocation();
    const FQuat Rotation = GetComponentQuat();
    const FVector Extent = GetScaledBoxExtent();
    const FVector AxisX = Rotation.GetAxisX() * Extent.X;
    const FVector AxisY = Rotation.GetAxisY() * Extent.Y;
    const FVector AxisZ = Rotation.GetAxisZ() * Extent.Z;
    TArray<FVector> Centers;
    Centers.Add(Center + AxisX);
    Centers.Add(Center - AxisX);
    Centers.Add(Center + AxisY);
    Centers.Add(Center - AxisY);
    Centers.Add(Center + AxisZ);
    Centers.Add(Center - AxisZ);
    return Centers;
}

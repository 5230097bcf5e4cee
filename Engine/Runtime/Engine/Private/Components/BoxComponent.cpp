/*
 * Implements a box collision shape stored as an unscaled half-size per axis. Resizing writes the
 * extent and then notifies the shape base, while the collision shape and the bounds are worked out
 * on request from the extent and the component's transform.
 */
#include "Components/BoxComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBoxComponent, "/Script/Engine")
{
    UBoxComponent::RegisterReflection(Class);
}

void UBoxComponent::RegisterReflection(TClassBuilder<UBoxComponent>& Class)
{
    REFLECT_PROPERTY(Class, BoxExtent, CPF_Edit);
    REFLECT_FUNCTION(Class, SetBoxExtent, {"InBoxExtent", "bUpdateOverlaps"});
    REFLECT_FUNCTION(Class, GetScaledBoxExtent);
    REFLECT_FUNCTION(Class, GetUnscaledBoxExtent);
}

UBoxComponent::UBoxComponent() {}

UBoxComponent::UBoxComponent(const FObjectInitializer& ObjectInitializer) : UShapeComponent(ObjectInitializer)
{
}

void UBoxComponent::SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps)
{
    BoxExtent = InBoxExtent;
    OnShapeSizeChanged(bUpdateOverlaps);
}

FCollisionShape UBoxComponent::GetCollisionShape(float Inflation) const
{
    const FVector Extent = GetScaledBoxExtent();
    // A mirrored scale makes an extent negative, so 50 scaled by -2 becomes 100 here. Inflation is
    // added after scaling and so is not scaled itself.
    return FCollisionShape::MakeBox(
        FVector(FMath::Abs(Extent.X), FMath::Abs(Extent.Y), FMath::Abs(Extent.Z)) + FVector(Inflation));
}

FVector UBoxComponent::GetScaledBoxExtent() const
{
    return BoxExtent * GetComponentTransform().GetScale3D();
}

FBoxSphereBounds UBoxComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    return FBoxSphereBounds(FVector::ZeroVector, BoxExtent, BoxExtent.Size()).TransformBy(LocalToWorld);
}

FBox UBoxComponent::CalcWorldBounds() const
{
    const FTransform& World = GetComponentTransform();
    // Starting from a real corner keeps the world origin out of the result.
    FBox Bounds(World.TransformPosition(-BoxExtent), World.TransformPosition(-BoxExtent));
    for (int32 Corner = 0; Corner < 8; ++Corner)
    {
        // Bits 0, 1 and 2 of Corner pick the sign of X, Y and Z, so 5 (binary 101) gives +X, -Y,
        // +Z.
        const FVector Local((Corner & 1) ? BoxExtent.X : -BoxExtent.X,
                            (Corner & 2) ? BoxExtent.Y : -BoxExtent.Y,
                            (Corner & 4) ? BoxExtent.Z : -BoxExtent.Z);
        Bounds += World.TransformPosition(Local);
    }
    return Bounds;
}

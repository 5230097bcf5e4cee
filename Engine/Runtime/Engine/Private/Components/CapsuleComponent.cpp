/*
 * Implements a capsule collision shape kept as an unscaled radius and half-height, where the
 * half-height includes the rounded ends. The setters here all pass through one sizing method,
 * which keeps the half-height at least as large as the radius and then notifies the shape base.
 */
#include "Components/CapsuleComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCapsuleComponent, "/Script/Engine")
{
    UCapsuleComponent::RegisterReflection(Class);
}

void UCapsuleComponent::RegisterReflection(TClassBuilder<UCapsuleComponent>& Class)
{
    REFLECT_PROPERTY(Class, CapsuleHalfHeight, CPF_Edit);
    REFLECT_PROPERTY(Class, CapsuleRadius, CPF_Edit);
    REFLECT_FUNCTION(Class, SetCapsuleSize, {"InRadius", "InHalfHeight", "bUpdateOverlaps"});
    REFLECT_FUNCTION(Class, GetScaledCapsuleRadius);
    REFLECT_FUNCTION(Class, GetScaledCapsuleHalfHeight);
}

UCapsuleComponent::UCapsuleComponent() {}

UCapsuleComponent::UCapsuleComponent(const FObjectInitializer& ObjectInitializer)
    : UShapeComponent(ObjectInitializer)
{
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps)
{
    // The radius must be clamped first because the next line uses it as the lower limit for the
    // half-height. A request for radius 50 and half-height 30 is stored as 50 and 50, which is a
    // sphere.
    CapsuleRadius = FMath::Max(0.0f, InRadius);
    CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
    OnShapeSizeChanged(bUpdateOverlaps);
}

FCollisionShape UCapsuleComponent::GetCollisionShape(float Inflation) const
{
    return FCollisionShape::MakeCapsule(GetScaledCapsuleRadius() + Inflation,
                                        GetScaledCapsuleHalfHeight() + Inflation);
}

void UCapsuleComponent::SetCapsuleRadius(float Radius, bool bUpdateOverlaps)
{
    // Raising the radius above the current half-height raises the half-height too, and lowering
    // the radius later does not bring the old half-height back.
    SetCapsuleSize(Radius, CapsuleHalfHeight, bUpdateOverlaps);
}

void UCapsuleComponent::SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps)
{
    SetCapsuleSize(CapsuleRadius, HalfHeight, bUpdateOverlaps);
}

void UCapsuleComponent::GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const
{
    // One uniform scale serves both values, so the radius never exceeds the half-height through
    // scaling.
    const float Scale = GetShapeScale();
    OutRadius = CapsuleRadius * Scale;
    OutHalfHeight = CapsuleHalfHeight * Scale;
}

void UCapsuleComponent::GetUnscaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const
{
    OutRadius = CapsuleRadius;
    OutHalfHeight = CapsuleHalfHeight;
}

FBoxSphereBounds UCapsuleComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    const FVector BoxPoint(CapsuleRadius, CapsuleRadius, CapsuleHalfHeight);
    return FBoxSphereBounds(FVector::ZeroVector, BoxPoint, BoxPoint.Size()).TransformBy(LocalToWorld);
}

FBox UCapsuleComponent::CalcWorldBounds() const
{
    const float Radius = GetScaledCapsuleRadius();
    const FVector Extent(Radius, Radius, GetScaledCapsuleHalfHeight());
    return FBox(GetComponentLocation() - Extent, GetComponentLocation() + Extent);
}

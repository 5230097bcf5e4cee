// UCapsuleComponent: an upright capsule of CapsuleRadius and CapsuleHalfHeight (unscaled; the
// half height includes the hemispheres and is never below the radius).
#pragma once

#include "Components/ShapeComponent.h"

// Stores two unscaled sizes and derives the others on request. The scaled getters multiply by
// GetShapeScale at each call, so no scaled copy has to be kept in step, and the overrides give the
// base class the shape and bounds.
template <class T> class TClassBuilder;

class ENGINE_API UCapsuleComponent : public UShapeComponent
{
    DECLARE_CLASS(UCapsuleComponent, UShapeComponent)
public:
    UCapsuleComponent();
    explicit UCapsuleComponent(const FObjectInitializer& ObjectInitializer);

    void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);
    void SetCapsuleRadius(float Radius, bool bUpdateOverlaps = true);
    void SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps = true);
    float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
    float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
    // Half the straight middle section: 44 - 22 = 22 by default, and 0 when both sizes are equal
    // and the capsule is a sphere. A half height below the radius would make this negative.
    float GetUnscaledCapsuleHalfHeight_WithoutHemisphere() const { return CapsuleHalfHeight - CapsuleRadius; }
    // Radius and half height share one factor, so scaling keeps the proportions: a shape scale of
    // 2 turns the default 22 and 44 into 44 and 88.
    float GetScaledCapsuleRadius() const { return CapsuleRadius * GetShapeScale(); }
    float GetScaledCapsuleHalfHeight() const { return CapsuleHalfHeight * GetShapeScale(); }
    float GetScaledCapsuleHalfHeight_WithoutHemisphere() const
    {
        return (CapsuleHalfHeight - CapsuleRadius) * GetShapeScale();
    }
    void GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const;
    void GetUnscaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const;
    FBox CalcWorldBounds() const override;
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
    FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;

    static void RegisterReflection(TClassBuilder<UCapsuleComponent>& Class);

protected:
    float CapsuleHalfHeight = 44.0f;
    float CapsuleRadius = 22.0f;
};

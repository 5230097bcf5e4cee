// USphereComponent: a sphere of SphereRadius (unscaled) centred on the component.
#pragma once

#include "Components/ShapeComponent.h"

template <class T> class TClassBuilder;

class ENGINE_API USphereComponent : public UShapeComponent
{
    DECLARE_CLASS(USphereComponent, UShapeComponent)
public:
    USphereComponent();
    explicit USphereComponent(const FObjectInitializer& ObjectInitializer);

    void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);
    float GetUnscaledSphereRadius() const { return SphereRadius; }
    // Radius 32 under world scale (2, 0.5, -3) gives 32 * 0.5 = 16; the sphere never becomes an
    // ellipsoid.
    float GetScaledSphereRadius() const { return SphereRadius * GetShapeScale(); }
    FBox CalcWorldBounds() const override;
    // CalcLocalBounds passes the identity here, so the result has to follow the argument, not the
    // component's current world transform.
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
    FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;

    static void RegisterReflection(TClassBuilder<USphereComponent>& Class);

protected:
    // Assigning this directly leaves the cached Bounds at the old size.
    float SphereRadius = 32.0f;
};

// UBoxComponent: a box of half-size BoxExtent (unscaled) centred on the component.
#pragma once

#include "Components/ShapeComponent.h"

// Keeps one unscaled half-size and answers the base class's shape and bounds queries through
// overrides, so code holding a plain primitive can use the box.
template <class T> class TClassBuilder;

class ENGINE_API UBoxComponent : public UShapeComponent
{
    DECLARE_CLASS(UBoxComponent, UShapeComponent)
public:
    UBoxComponent();
    explicit UBoxComponent(const FObjectInitializer& ObjectInitializer);

    void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true);
    FVector GetUnscaledBoxExtent() const { return BoxExtent; }
    FVector GetScaledBoxExtent() const;
    FBox CalcWorldBounds() const override;
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
    FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;

    static void RegisterReflection(TClassBuilder<UBoxComponent>& Class);

protected:
    // Half-sizes: the default box spans 64 units per axis before scaling. Writing this directly
    // does not refresh the collision scene.
    FVector BoxExtent = FVector(32.0, 32.0, 32.0);
};

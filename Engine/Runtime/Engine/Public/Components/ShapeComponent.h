// Collision shapes: UShapeComponent and its sphere, box and capsule. Sizes are kept unscaled;
// the scaled getters apply the component's world scale the way the engine does (sphere and
// capsule by the smallest absolute axis scale, box per axis).
#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"
#include "Math/Color.h"

class ENGINE_API UShapeComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UShapeComponent, UPrimitiveComponent)
public:
    UShapeComponent();
    explicit UShapeComponent(const FObjectInitializer& ObjectInitializer);

    FColor ShapeColor = FColor(223, 149, 157, 255);
    bool bDrawOnlyIfSelected = false;
    float LineThickness = 0.0f;

    // The uniform scale applied to round shapes: the smallest absolute axis of the world scale.
    float GetShapeScale() const;
    // Box enclosing the shape in world space.
    virtual FBox CalcWorldBounds() const;

protected:
    // After a size change: the scene takes the new shape; overlaps follow when asked.
    void OnShapeSizeChanged(bool bUpdateOverlaps);
};

// UCollisionPlaneComponent: level geometry as an unbounded plane through the component's
// location, facing its up vector (a floor by default). Blocks everything (profile "BlockAll").
#pragma once

#include "Components/ShapeComponent.h"

class ENGINE_API UCollisionPlaneComponent : public UShapeComponent
{
    DECLARE_CLASS(UCollisionPlaneComponent, UShapeComponent)
public:
    UCollisionPlaneComponent();
    explicit UCollisionPlaneComponent(const FObjectInitializer& ObjectInitializer);

    bool GetCollisionPlaneNormal(FVector& OutNormal) const override;
};

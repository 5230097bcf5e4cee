// UArrowComponent: a stand-in for the editor arrow that shows a direction; it holds its look.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "Math/Color.h"

class ENGINE_API UArrowComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UArrowComponent, UPrimitiveComponent)
public:
    UArrowComponent();
    explicit UArrowComponent(const FObjectInitializer& ObjectInitializer);

    FColor ArrowColor = FColor(255, 0, 0, 255);
    float ArrowSize = 1.0f;
    float ArrowLength = 80.0f;
    bool bIsScreenSizeScaled = false;
    bool bTreatAsASprite = false;

    void SetArrowColor(FLinearColor NewColor);
};

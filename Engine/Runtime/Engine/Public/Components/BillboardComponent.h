// UBillboardComponent: a stand-in for the editor sprite; it holds its settings only.
#pragma once

#include "Components/PrimitiveComponent.h"

class ENGINE_API UBillboardComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UBillboardComponent, UPrimitiveComponent)
public:
    UBillboardComponent();
    explicit UBillboardComponent(const FObjectInitializer& ObjectInitializer);

    float ScreenSize = 0.0025f;
    bool bIsScreenSizeScaled = false;
    // The sprite asset, by path (nothing is drawn).
    FString SpritePath;
};

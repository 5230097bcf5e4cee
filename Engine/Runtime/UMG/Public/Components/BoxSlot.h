// UBoxSlot: the slot of a horizontal or vertical box: padding, alignment and whether the child
// takes a share of the free space (Size: 0 = automatic, otherwise the fill weight).
#pragma once

#include "Components/PanelSlot.h"
#include "Components/SlateWrapperTypes.h"

class UMG_API UBoxSlot : public UPanelSlot
{
    DECLARE_CLASS(UBoxSlot, UPanelSlot)
public:
    FMargin Padding;
    float FillSize = 0.0f;
    EHorizontalAlignment HorizontalAlignment = HAlign_Fill;
    EVerticalAlignment VerticalAlignment = VAlign_Fill;

    void SetPadding(const FMargin& InPadding) { Padding = InPadding; }
    void SetFillSize(float InFillSize) { FillSize = InFillSize; }
    void SetHorizontalAlignment(EHorizontalAlignment InAlignment) { HorizontalAlignment = InAlignment; }
    void SetVerticalAlignment(EVerticalAlignment InAlignment) { VerticalAlignment = InAlignment; }
    FString DescribeForDump() const override;
};

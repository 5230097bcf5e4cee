// USizeBox: one child at a size of the box's choosing. Each override, when set, replaces the
// child's own width or height; the child sits in the box by its slot's alignment.
#pragma once

#include "Components/ContentWidget.h"
#include "Components/SizeBoxSlot.h"

class UMG_API USizeBox : public UContentWidget
{
    DECLARE_CLASS(USizeBox, UContentWidget)
public:
    bool bOverride_WidthOverride = false;
    bool bOverride_HeightOverride = false;
    float WidthOverride = 0.0f;
    float HeightOverride = 0.0f;

    void SetWidthOverride(float InWidthOverride)
    {
        bOverride_WidthOverride = true;
        WidthOverride = InWidthOverride;
    }
    void SetHeightOverride(float InHeightOverride)
    {
        bOverride_HeightOverride = true;
        HeightOverride = InHeightOverride;
    }
    void ClearWidthOverride() { bOverride_WidthOverride = false; }
    void ClearHeightOverride() { bOverride_HeightOverride = false; }
    FString DescribeForDump() const override;

protected:
    UClass* GetSlotClass() const override { return USizeBoxSlot::StaticClass(); }
};

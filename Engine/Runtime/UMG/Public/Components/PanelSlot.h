// UPanelSlot: the place of one child in a panel; panels with layout options (boxes, canvas,
// overlay) use subclasses that carry them.
#pragma once

#include "UObject/Class.h"
#include "UObject/Object.h"

class UPanelWidget;
class UWidget;

class UMG_API UPanelSlot : public UObject
{
    DECLARE_CLASS(UPanelSlot, UObject)
public:
    UPanelWidget* Parent = nullptr;
    UWidget* Content = nullptr;

    // Layout options for the dump ("" when the slot has none).
    virtual FString DescribeForDump() const { return FString(); }
};

// UHorizontalBox: children side by side, left to right.
#pragma once

#include "Components/HorizontalBoxSlot.h"
#include "Components/PanelWidget.h"

// Gives its children horizontal box slots, so their padding, fill and alignment can be set.
class UMG_API UHorizontalBox : public UPanelWidget
{
    DECLARE_CLASS(UHorizontalBox, UPanelWidget)
public:
    UHorizontalBoxSlot* AddChildToHorizontalBox(UWidget* Content)
    {
        return Cast<UHorizontalBoxSlot>(AddChild(Content));
    }

protected:
    // Must name UHorizontalBoxSlot or a subclass, or AddChildToHorizontalBox's cast yields null.
    UClass* GetSlotClass() const override { return UHorizontalBoxSlot::StaticClass(); }
};

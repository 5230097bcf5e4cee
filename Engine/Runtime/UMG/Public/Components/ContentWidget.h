// UContentWidget: a panel of one child (border, button, named slot).
#pragma once

#include "Components/PanelWidget.h"

class UMG_API UContentWidget : public UPanelWidget
{
    DECLARE_CLASS(UContentWidget, UPanelWidget)
public:
    UContentWidget() { bCanHaveMultipleChildren = false; }

    // Replaces the child; null clears it.
    UPanelSlot* SetContent(UWidget* Content);
    UWidget* GetContent() const { return GetChildAt(0); }
    UPanelSlot* GetContentSlot() const { return Slots.IsEmpty() ? nullptr : Slots[0]; }
};

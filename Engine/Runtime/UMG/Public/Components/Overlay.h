// UOverlay: children on top of each other, the last on top.
#pragma once

#include "Components/OverlaySlot.h"
#include "Components/PanelWidget.h"

class UMG_API UOverlay : public UPanelWidget
{
    DECLARE_CLASS(UOverlay, UPanelWidget)
public:
    UOverlaySlot* AddChildToOverlay(UWidget* Content) { return Cast<UOverlaySlot>(AddChild(Content)); }

protected:
    UClass* GetSlotClass() const override { return UOverlaySlot::StaticClass(); }
};

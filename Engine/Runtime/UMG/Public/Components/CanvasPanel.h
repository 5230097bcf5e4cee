// UCanvasPanel: children placed freely by their canvas slots.
#pragma once

#include "Components/CanvasPanelSlot.h"
#include "Components/PanelWidget.h"

// Gives its children canvas slots through GetSlotClass, which AddChildToCanvas relies on for its
// cast.
class UMG_API UCanvasPanel : public UPanelWidget
{
    DECLARE_CLASS(UCanvasPanel, UPanelWidget)
public:
    // Null when AddChild refuses the child.
    UCanvasPanelSlot* AddChildToCanvas(UWidget* Content) { return Cast<UCanvasPanelSlot>(AddChild(Content)); }

protected:
    UClass* GetSlotClass() const override { return UCanvasPanelSlot::StaticClass(); }
};

// UWrapBox: children in rows that wrap at the box's width.
#pragma once

#include "Components/PanelWidget.h"
#include "Components/WrapBoxSlot.h"

class UMG_API UWrapBox : public UPanelWidget
{
    DECLARE_CLASS(UWrapBox, UPanelWidget)
public:
    UWrapBoxSlot* AddChildToWrapBox(UWidget* Content) { return Cast<UWrapBoxSlot>(AddChild(Content)); }

protected:
    UClass* GetSlotClass() const override { return UWrapBoxSlot::StaticClass(); }
};

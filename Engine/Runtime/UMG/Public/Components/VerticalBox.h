// UVerticalBox: children one above the other, top to bottom.
#pragma once

#include "Components/PanelWidget.h"
#include "Components/VerticalBoxSlot.h"

class UMG_API UVerticalBox : public UPanelWidget
{
    DECLARE_CLASS(UVerticalBox, UPanelWidget)
public:
    UVerticalBoxSlot* AddChildToVerticalBox(UWidget* Content)
    {
        return Cast<UVerticalBoxSlot>(AddChild(Content));
    }

protected:
    UClass* GetSlotClass() const override { return UVerticalBoxSlot::StaticClass(); }
};

// UWidgetSwitcher: shows one of its children, by index (the others are kept, not shown).
#pragma once

#include "Components/PanelWidget.h"

class UMG_API UWidgetSwitcher : public UPanelWidget
{
    DECLARE_CLASS(UWidgetSwitcher, UPanelWidget)
public:
    int32 ActiveWidgetIndex = 0;

    // An index outside the children is clamped to them.
    void SetActiveWidgetIndex(int32 Index);
    void SetActiveWidget(UWidget* Widget);
    int32 GetActiveWidgetIndex() const { return ActiveWidgetIndex; }
    UWidget* GetActiveWidget() const { return GetChildAt(ActiveWidgetIndex); }
    int32 GetNumWidgets() const { return GetChildrenCount(); }
    UWidget* GetWidgetAtIndex(int32 Index) const { return GetChildAt(Index); }
    FString DescribeForDump() const override;
};

// UScrollBox: a list of children that scrolls. The offset is kept in slate units and clamped to
// 0 and the end offset, which the game sets (nothing is measured: ScrollOffsetOfEnd defaults to
// 0 until set).
#pragma once

#include "Components/PanelWidget.h"
#include "Components/ScrollBoxSlot.h"

enum class EOrientation : uint8
{
    Orient_Horizontal,
    Orient_Vertical,
};

class UMG_API UScrollBox : public UPanelWidget
{
    DECLARE_CLASS(UScrollBox, UPanelWidget)
public:
    EOrientation Orientation = EOrientation::Orient_Vertical;
    float ScrollOffsetOfEnd = 0.0f;

    void SetScrollOffset(float NewScrollOffset);
    float GetScrollOffset() const { return ScrollOffset; }
    float GetScrollOffsetOfEnd() const { return ScrollOffsetOfEnd; }
    void ScrollToStart() { ScrollOffset = 0.0f; }
    void ScrollToEnd() { ScrollOffset = ScrollOffsetOfEnd; }
    // Remembers the child scrolled to (the game reads it back).
    void ScrollWidgetIntoView(UWidget* WidgetToFind, bool bAnimateScroll = true);
    UWidget* GetLastScrolledIntoView() const { return LastScrolledIntoView.Get(); }
    FString DescribeForDump() const override;

protected:
    UClass* GetSlotClass() const override { return UScrollBoxSlot::StaticClass(); }

private:
    float ScrollOffset = 0.0f;
    TWeakObjectPtr<UWidget> LastScrolledIntoView;
};

// UScrollBox: a list of children that scrolls. The offset is kept in slate units and clamped to
// 0 and the end offset. Nothing is measured headless: the game (or a test) gives the visible size
// (ViewportSize) and each child's size (its slot's DesiredSize); without a visible size the end
// offset is ScrollOffsetOfEnd, which it sets too (0 until set).
//
// Rules a caller must know: ScrollWidgetIntoView finds the child that holds the widget (the widget
// or one of its parents); with a visible size it scrolls at once (an animated scroll is not
// drawn, so it lands at once too) so that the child sits where the destination says, Padding
// units inside the view's edge (IntoView scrolls the least that shows it whole, or nothing when
// it shows already). The last request is kept (widget, destination, padding, animated).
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
    // The visible part of the box; zero: not laid out.
    FVector2D ViewportSize = FVector2D::ZeroVector;

    void SetScrollOffset(float NewScrollOffset);
    float GetScrollOffset() const { return ScrollOffset; }
    // The largest offset: the children's length past the visible size once laid out, else
    // ScrollOffsetOfEnd.
    float GetScrollOffsetOfEnd() const;
    void ScrollToStart() { ScrollOffset = 0.0f; }
    void ScrollToEnd() { ScrollOffset = GetScrollOffsetOfEnd(); }
    void ScrollWidgetIntoView(
        UWidget* WidgetToFind, bool bAnimateScroll = true,
        EDescendantScrollDestination ScrollDestination = EDescendantScrollDestination::IntoView,
        float Padding = 0.0f);
    UWidget* GetLastScrolledIntoView() const { return LastScrolledIntoView.Get(); }
    EDescendantScrollDestination GetLastScrollDestination() const { return LastScrollDestination; }
    float GetLastScrollPadding() const { return LastScrollPadding; }
    bool WasLastScrollAnimated() const { return bLastScrollAnimated; }
    FString DescribeForDump() const override;

protected:
    UClass* GetSlotClass() const override { return UScrollBoxSlot::StaticClass(); }

private:
    // Where a child starts and how long it is along the orientation (its slot's padding around it).
    void GetChildExtent(int32 ChildIndex, float& OutStart, float& OutLength) const;
    float GetContentLength() const;

    float ScrollOffset = 0.0f;
    TWeakObjectPtr<UWidget> LastScrolledIntoView;
    EDescendantScrollDestination LastScrollDestination = EDescendantScrollDestination::IntoView;
    float LastScrollPadding = 0.0f;
    bool bLastScrollAnimated = false;
};

/*
 * Keeps a scroll offset within the content and works out where children lie along the scroll axis.
 * Child positions are not stored: GetChildExtent sums slot sizes and paddings on demand, and the
 * content length, the end offset and scrolling a widget into view all build on it. Changes made
 * here to the offset go through SetScrollOffset, which clamps them. Nothing can be measured
 * against the view until ViewportSize is positive along the axis, so that case has its own path.
 */
#include "Components/ScrollBox.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UScrollBox, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, ScrollOffsetOfEnd);
    REFLECT_PROPERTY(Class, ViewportSize);
    REFLECT_FUNCTION(Class, SetScrollOffset, {"NewScrollOffset"});
    REFLECT_FUNCTION(Class, GetScrollOffset);
    REFLECT_FUNCTION(Class, ScrollToStart);
    REFLECT_FUNCTION(Class, ScrollToEnd);
    REFLECT_FUNCTION(Class, ScrollWidgetIntoView,
                     {"WidgetToFind", "bAnimateScroll", "ScrollDestination", "Padding"});
}

namespace
{
// Picks the component on the scroll axis, so the same arithmetic serves vertical and horizontal
// boxes.
float Along(const FVector2D& Size, EOrientation Orientation)
{
    return static_cast<float>(Orientation == EOrientation::Orient_Vertical ? Size.Y : Size.X);
}
} // namespace

float UScrollBox::GetContentLength() const
{
    float Start = 0.0f;
    float Length = 0.0f;
    if (Slots.IsEmpty())
    {
        return 0.0f;
    }
    // The last child's start already includes everything before it, so only its own length and
    // trailing padding are missing. Two vertical children of 100 and 50 with 5 above and below
    // each give 115 + 50 + 5 = 170.
    GetChildExtent(Slots.Num() - 1, Start, Length);
    const auto* Last = Cast<UScrollBoxSlot>(Slots.Last());
    const float After = !Last                                          ? 0.0f
                        : Orientation == EOrientation::Orient_Vertical ? Last->Padding.Bottom
                                                                       : Last->Padding.Right;
    return Start + Length + After;
}

float UScrollBox::GetScrollOffsetOfEnd() const
{
    const float View = Along(ViewportSize, Orientation);
    // Without a view size the stored end offset is used, raised to zero if negative.
    if (View <= 0.0f)
    {
        return FMath::Max(ScrollOffsetOfEnd, 0.0f);
    }
    // Content of 500 in a view of 200 ends at 300; content shorter than the view ends at 0 and
    // cannot scroll.
    return FMath::Max(GetContentLength() - View, 0.0f);
}

void UScrollBox::SetScrollOffset(float NewScrollOffset)
{
    // The end offset is at least zero, so the clamp range is never inverted.
    ScrollOffset = FMath::Clamp(NewScrollOffset, 0.0f, GetScrollOffsetOfEnd());
}

// Walks the slots up to the child, adding padding and length. The start excludes the child's
// leading padding, and an index past the end yields the end of the content with zero length.
void UScrollBox::GetChildExtent(int32 ChildIndex, float& OutStart, float& OutLength) const
{
    const bool bVertical = Orientation == EOrientation::Orient_Vertical;
    float Position = 0.0f;
    for (int32 Index = 0; Index <= ChildIndex && Index < Slots.Num(); ++Index)
    {
        const auto* Slot = Cast<UScrollBoxSlot>(Slots[Index]);
        // A slot of another type counts as zero size but still uses up its index, which keeps
        // indices in step with Slots.
        const float Before = !Slot ? 0.0f : bVertical ? Slot->Padding.Top : Slot->Padding.Left;
        const float After = !Slot ? 0.0f : bVertical ? Slot->Padding.Bottom : Slot->Padding.Right;
        const float Length = Slot ? Along(Slot->DesiredSize, Orientation) : 0.0f;
        if (Index == ChildIndex)
        {
            OutStart = Position + Before;
            OutLength = Length;
            return;
        }
        Position += Before + Length + After;
    }
    OutStart = Position;
    OutLength = 0.0f;
}

void UScrollBox::ScrollWidgetIntoView(UWidget* WidgetToFind, bool bAnimateScroll,
                                      EDescendantScrollDestination ScrollDestination, float Padding)
{
    // The child of this box that holds the widget.
    UWidget* Child = WidgetToFind;
    // Climbs from a nested widget to the direct child of this box, as only direct children have a
    // slot here. Child ends up null when the widget is not inside the box.
    while (Child && Child->GetParent() != this)
    {
        Child = Child->GetParent();
    }
    const int32 ChildIndex = Child ? GetChildIndex(Child) : INDEX_NONE;
    if (ChildIndex == INDEX_NONE)
    {
        return;
    }
    // The request is recorded before the view size is checked, so it is kept even when no
    // scrolling can be computed yet.
    LastScrolledIntoView = WidgetToFind;
    LastScrollDestination = ScrollDestination;
    LastScrollPadding = Padding;
    bLastScrollAnimated = bAnimateScroll;
    const float View = Along(ViewportSize, Orientation);
    if (View <= 0.0f)
    {
        return;
    }
    float Start = 0.0f;
    float Length = 0.0f;
    GetChildExtent(ChildIndex, Start, Length);
    // Where the child sits in the view now.
    const float InViewStart = Start - ScrollOffset;
    const float InViewEnd = InViewStart + Length;
    float Delta = 0.0f;
    switch (ScrollDestination)
    {
    // Moves as little as needed, and not at all if the child already fits. With offset 0, view 200
    // and padding 10, a child at 300 to 350 gives 350 - 190 = 160, which leaves its end at 190 in
    // the view.
    case EDescendantScrollDestination::IntoView:
        if (InViewStart < Padding)
        {
            Delta = InViewStart - Padding;
        }
        else if (InViewEnd > View - Padding)
        {
            Delta = InViewEnd - (View - Padding);
        }
        break;
    case EDescendantScrollDestination::TopOrLeft:
        Delta = InViewStart - Padding;
        break;
    case EDescendantScrollDestination::Center:
        Delta = InViewStart + Length * 0.5f - View * 0.5f;
        break;
    case EDescendantScrollDestination::BottomOrRight:
        Delta = InViewEnd - (View - Padding);
        break;
    }
    // Delta is relative to the current offset, and clamping may stop short of the requested
    // alignment near either end.
    SetScrollOffset(ScrollOffset + Delta);
}

FString UScrollBox::DescribeForDump() const
{
    return Super::DescribeForDump() + FString::Printf(TEXT(" offset=%.1f"), ScrollOffset);
}

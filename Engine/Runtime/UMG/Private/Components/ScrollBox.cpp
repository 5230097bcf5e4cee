#include "Components/ScrollBox.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UScrollBox, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, ScrollOffsetOfEnd);
    REFLECT_FUNCTION(Class, SetScrollOffset, {"NewScrollOffset"});
    REFLECT_FUNCTION(Class, GetScrollOffset);
    REFLECT_FUNCTION(Class, ScrollToStart);
    REFLECT_FUNCTION(Class, ScrollToEnd);
}

void UScrollBox::SetScrollOffset(float NewScrollOffset)
{
    ScrollOffset = FMath::Clamp(NewScrollOffset, 0.0f, FMath::Max(ScrollOffsetOfEnd, 0.0f));
}

void UScrollBox::ScrollWidgetIntoView(UWidget* WidgetToFind, bool bAnimateScroll)
{
    (void)bAnimateScroll;
    if (HasChild(WidgetToFind))
    {
        LastScrolledIntoView = WidgetToFind;
    }
}

FString UScrollBox::DescribeForDump() const
{
    return Super::DescribeForDump() + FString::Printf(TEXT(" offset=%.1f"), ScrollOffset);
}

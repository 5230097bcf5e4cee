/*
 * Keeps a panel's active child as an index, settable by number or by child widget.
 */
#include "Components/WidgetSwitcher.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetSwitcher, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, ActiveWidgetIndex);
    REFLECT_FUNCTION(Class, SetActiveWidgetIndex, {"Index"});
    REFLECT_FUNCTION(Class, GetActiveWidgetIndex);
    REFLECT_FUNCTION(Class, GetActiveWidget);
}

void UWidgetSwitcher::SetActiveWidgetIndex(int32 Index)
{
    // With 3 children, 7 becomes 2 and -1 becomes 0; without children 0 is stored, so 0 doesn't
    // prove a child exists.
    ActiveWidgetIndex = GetChildrenCount() > 0 ? FMath::Clamp(Index, 0, GetChildrenCount() - 1) : 0;
}

void UWidgetSwitcher::SetActiveWidget(UWidget* Widget)
{
    const int32 Index = GetChildIndex(Widget);
    // A widget that isn't a child leaves the active index unchanged.
    if (Index != INDEX_NONE)
    {
        ActiveWidgetIndex = Index;
    }
}

FString UWidgetSwitcher::DescribeForDump() const
{
    return Super::DescribeForDump() + FString::Printf(TEXT(" active=%d"), ActiveWidgetIndex);
}

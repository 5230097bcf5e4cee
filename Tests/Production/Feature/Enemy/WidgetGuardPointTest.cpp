#include "Feature/Enemy/WidgetGuardPoint.h"

#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(WidgetGuardPoint, HidingOnDeathStopsTheDisplayTimerAndCollapses)
{
    UWidgetGuardPoint* Widget = NewObject<UWidgetGuardPoint>();
    Widget->SetDisplayTimer(2.5f);
    Widget->SetVisibility(ESlateVisibility::Visible);
    Widget->HideOnOwnerDeath();
    EXPECT_EQ(Widget->GetDisplayTimer(), 0.0f);
    EXPECT_EQ(Widget->GetVisibility(), ESlateVisibility::Collapsed);
    Widget->MarkAsGarbage();
}

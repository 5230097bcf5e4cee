/*
 * Collapses only the guard break image when the display timer expires, leaving the widget itself
 * shown.
 */
#include "Feature/Enemy/WidgetBossGuardPoint.h"

#include "Components/Image.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetBossGuardPoint, "/Script/Production") {}

void UWidgetBossGuardPoint::OnDisplayTimerExpired()
{
    if (GuardBreakImage)
    {
        GuardBreakImage->SetVisibility(ESlateVisibility::Collapsed);
    }
}

#include "Feature/Enemy/WidgetGuardPoint.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetGuardPoint, "/Script/Production") {}

void UWidgetGuardPoint::HideOnOwnerDeath()
{
    DisplayTimer = 0.0f;
    SetVisibility(ESlateVisibility::Collapsed);
}

// UWidgetGuardPoint: the guard-point bar above an enemy. The enemy hides it when it dies.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/WidgetGuardPointBase.h"

class UWidgetGuardPoint : public UWidgetGuardPointBase
{
    DECLARE_CLASS(UWidgetGuardPoint, UWidgetGuardPointBase)
public:
    // Stops showing the bar: the display timer is cleared and the widget collapsed.
    void HideOnOwnerDeath();
};

// UWidgetBossGuardPoint: the boss HUD's guard-point bar. It stays visible; its guard-break image
// is collapsed again when the display timer runs out at full guard.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/WidgetGuardPointBase.h"

class PRODUCTION_API UWidgetBossGuardPoint : public UWidgetGuardPointBase
{
    DECLARE_CLASS(UWidgetBossGuardPoint, UWidgetGuardPointBase)
public:
    void OnDisplayTimerExpired() override;
};

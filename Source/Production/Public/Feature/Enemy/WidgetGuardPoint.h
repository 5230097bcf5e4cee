// UWidgetGuardPoint: the guard-point bar above an enemy. The enemy hides it when it dies.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/WidgetGuardPointBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;

class PRODUCTION_API UWidgetGuardPoint : public UWidgetGuardPointBase
{
    DECLARE_CLASS(UWidgetGuardPoint, UWidgetGuardPointBase)
public:
    // Stops showing the bar: the display timer is cleared and the widget collapsed.
    void HideOnOwnerDeath();
    // Ties the bar to its enemy; bIsBoss marks the boss HUD's bar.
    void InitializeGuardPointWidget(ACharacterAIBase* InOwnerEnemy, bool bInIsBoss);
    // Back to a fresh bar's state: no display time left.
    void ResetGuardPointWidget();
    ACharacterAIBase* GetOwnerEnemy() const;
    bool IsBossBar() const { return bIsBoss; }

private:
    TWeakObjectPtr<ACharacterAIBase> OwnerEnemy;
    bool bIsBoss = false;
};

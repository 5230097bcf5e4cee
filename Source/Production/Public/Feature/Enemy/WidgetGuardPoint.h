// UWidgetGuardPoint: the guard-point bar above an ordinary enemy. It is collapsed until something
// happens to the guard (a block, a guard break, a drop above the tolerance), then stays shown
// until DisappearDelay seconds after the guard is full again. It is highlighted while the player
// targets this enemy or targets nothing. The enemy hides it when it dies.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/WidgetGuardPointBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacter;

class PRODUCTION_API UWidgetGuardPoint : public UWidgetGuardPointBase
{
    DECLARE_CLASS(UWidgetGuardPoint, UWidgetGuardPointBase)
public:
    // Seconds the bar stays after the guard is full again (the enemy row's GuardBarDisappearDelay).
    float DisappearDelay = 0.0f;
    bool bHighLight = false;

    void InitializeGuardPointWidget(ACharacterAIBase* Enemy, bool bRefreshNow) override;
    void ResetGuardPointWidget() override;
    void Block() override;
    void GuardBreak() override;
    void OnDisplayTimerExpired() override;
    void OnGuardDropped() override;
    // Stops showing the bar: the display timer is cleared and the widget collapsed.
    void HideOnOwnerDeath();

    void OnHighlightChange(bool CurrentHighlight);
    void OnRestartWidget();

protected:
    void NativeOnInitialized() override;
    void NativeTick(float InDeltaTime) override;

private:
    void ShowFor(float Seconds);
    void UpdateHighlight();

    // The player character of index 0 when it holds a lock target (ILockTargetOwnerInterface).
    TWeakObjectPtr<ACharacter> CachedPlayer;
};

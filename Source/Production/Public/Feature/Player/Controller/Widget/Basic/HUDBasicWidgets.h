// The HUDs' bars as the host draws them when content gives no layout of its own: the player's
// hit-point bar and the boss's bar. Each builds its tree only when content gave none.
//
// Rules a caller must know:
// - UWidgetPlayerHealthBarBasic: the main gauge ("HitPointGauge") and the delayed gauge
//   ("HitPointDelayGauge") take their percents from the gauge events, at once from the hit points
//   the player has when it appears; the line "LowHealthText" shows while health is low.
// - UWidgetPlayerHUDBasic: the player HUD with that health bar.
// - UWidgetBossHUDBasic: the boss's name and its two bars; its delayed bar catches up over 1 s. On
//   each change of the boss's hit points it runs UpdateProgressBar (which closes the HUD once the
//   boss has none left); closed, it unbinds from the boss and leaves the screen.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/Widget/WidgetBossHUD.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerHUD.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerHealthBar.h"

class UProgressBar;
class UTextBlock;

class PRODUCTION_API UWidgetPlayerHealthBarBasic : public UWidgetPlayerHealthBar
{
    DECLARE_CLASS(UWidgetPlayerHealthBarBasic, UWidgetPlayerHealthBar)
public:
    UProgressBar* HitPointGauge = nullptr;
    UProgressBar* HitPointDelayGauge = nullptr;
    UTextBlock* LowHealthText = nullptr;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
    void UpdateHitPointGaugeEvent_Implementation(float DeltaSeconds, float NewValue) override;
    void UpdateHitPointDelayGaugeEvent_Implementation(float DeltaSeconds, float NewValue) override;
    void OnLowHealthChanged_Implementation(bool bIsLow) override;
};

class PRODUCTION_API UWidgetPlayerHUDBasic : public UWidgetPlayerHUD
{
    DECLARE_CLASS(UWidgetPlayerHUDBasic, UWidgetPlayerHUD)
protected:
    UClass* GetHealthBarLayoutClass() const override;
};

class PRODUCTION_API UWidgetBossHUDBasic : public UWidgetBossHUD
{
    DECLARE_CLASS(UWidgetBossHUDBasic, UWidgetBossHUD)
public:
    UWidgetBossHUDBasic();

    // Bound to the boss's hit-point event while the HUD is open.
    void HandleBossHitPointChanged(float InNewHitPointValue, float InLastHitPointValue,
                                   float InMaxHitPointValue);

protected:
    void OnEventShowPlayerHUD_Implementation() override;
    void OnEventHidePlayerHUD_Implementation() override;
};

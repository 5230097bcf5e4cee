// UWidgetPlayerHealthBar: the player HUD's hit-point bar. Two gauges follow every hit-point change
// from the value before it to the new one: the main gauge over UpdateHitPointDuration, the delayed
// background gauge over UpdateDelayBGHitPointDuration, so the lost hit points stay visible behind
// the main gauge for a while. It also warns of low health (its overlay and OnLowHealthChanged),
// widens with the player's max hit points and force-shows its HUD while the player is poisoned or
// frozen. Content draws it from its events.
//
// Rules a caller must know:
// - It binds itself to each player the gameplay events announce (OnPlayerInitialized), from its
//   initialisation; destruction removes the player's bindings.
// - Health is low when Current / Max is above 1.1920929e-7 and at most the threshold: zero hit
//   points are not low. The low-health feedback (overlay, OnLowHealthChanged) plays only once the
//   bar was bound to a player; before that a change is stored silently.
// - A new player starts both gauges at its hit points. A new hit-point value (the one asked for,
//   clamped to 0 .. max) restarts both gauges from the value before the hit, the target of the
//   change before, not from what is shown. The gauges run on the widget's tick, only while
//   the bound player is valid; a zero maximum gives fraction 0.
// - The width scale is max(Max / base, 1) on the horizontal axis, the base being the first max seen
//   unless content set one; it pivots on the bar art's left edge.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UCanvasPanel;
class UWidgetLowHpOverlay;

class PRODUCTION_API UWidgetPlayerHealthBar : public UUserWidget
{
    DECLARE_CLASS(UWidgetPlayerHealthBar, UUserWidget)
public:
    // Fractions at or below this are no hit points at all.
    static constexpr float ZeroHealthFraction = 1.1920929e-7f;

    UWidgetLowHpOverlay* LowHPOverlayUI = nullptr;
    UCanvasPanel* HealthCanvasBar = nullptr;
    bool bScaleBarWidthWithMaxHealth = false;
    float BaseMaxHitPointForWidth = 0.0f;
    float BarArtLeftEdgePivotX = -0.0385f;
    float LowHealthPercentWarningThreshold = 0.25f;
    float UpdateHitPointDuration = 0.5f;
    float UpdateDelayBGHitPointDuration = 1.25f;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    float GaugeElapsed = 0.0f;
    float GaugeTargetValue = 0.0f;
    float GaugeStartValue = 0.0f;
    float GaugeMaxValue = 0.0f;
    float DelayGaugeElapsed = 0.0f;
    float DelayGaugeTargetValue = 0.0f;
    float DelayGaugeStartValue = 0.0f;
    float DelayGaugeMaxValue = 0.0f;
    float AppliedWidthScale = 0.0f;
    bool bIsLowHealth = true;
    bool bLowHealthFeedbackReady = false;

    // Whether Fraction (current over max hit points) counts as low against Threshold.
    static bool IsLowHealthFraction(float Fraction, float Threshold);

    void UpdateHealth(float Current, float Max, bool bInstant);
    void ScaleBarWidthToMaxHitPoint(float MaxHitPoint);

    // ---- Handlers, bound by name ----------------------------------------------------------------
    void OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter);
    void OnUpdateHitPointValue(float InNewHitPointValue, float InLastHitPointValue, float InMaxHitPointValue);
    void OnPlayerConsumeQiHandler(int32 ConsumeAmount, bool IsOverheat);
    void OnPlayerStatusEffectBegin(FGameplayTag TypeTag);
    void OnPlayerStatusEffectEnd(FGameplayTag TypeTag);

    // ---- Content's events -----------------------------------------------------------------------
    void OnUpdateHealth(float Current, float Max, bool bInstant);
    void OnUpdateHealthBar(float DeltaSeconds);
    void UpdateHitPointGaugeEvent(float DeltaSeconds, float NewValue);
    void UpdateHitPointDelayGaugeEvent(float DeltaSeconds, float NewValue);
    void OnLowHealthChanged(bool bIsLow);
    void OnPlayerConsumeQi(int32 ConsumeAmount, bool IsOverheat);
    void OnPoisonStatusBegin();
    void OnPoisonStatusEnd();
    void SetShowLowHealthInGameSetting(bool bShow);

    bool IsShowLowHealthInGameSetting() const { return bShowLowHealthInGameSetting; }
    // The fractions last handed to the gauge events.
    float GetShownGauge() const { return ShownGauge; }
    float GetShownDelayGauge() const { return ShownDelayGauge; }
    FString DescribeForDump() const override;

protected:
    void NativeOnInitialized() override;
    void NativeConstruct() override;
    void NativeDestruct() override;
    void NativeTick(float InDeltaTime) override;
    // What the events do without content's graph: nothing here; a layout draws them.
    virtual void UpdateHitPointGaugeEvent_Implementation(float DeltaSeconds, float NewValue)
    {
        (void)DeltaSeconds;
        (void)NewValue;
    }
    virtual void UpdateHitPointDelayGaugeEvent_Implementation(float DeltaSeconds, float NewValue)
    {
        (void)DeltaSeconds;
        (void)NewValue;
    }
    virtual void OnLowHealthChanged_Implementation(bool bIsLow) { (void)bIsLow; }

private:
    // Stores a change of the low state and, once ready, plays its feedback.
    void ApplyLowHealthRule(float Current, float Max);
    void UnbindPlayer();

    FDelegateHandle PlayerInitializedHandle;
    bool bShowLowHealthInGameSetting = true;
    float ShownGauge = 0.0f;
    float ShownDelayGauge = 0.0f;
};

/*
 * Shows the player's hit points with two gauges, a low-health warning and a bar that widens with
 * maximum health. OnPlayerInitialized binds the player and loads its values; hit point events then
 * set new gauge targets, and NativeTick moves both gauges toward them and sends each step to
 * script. UpdateHealth is a separate path that applies the low-health rule and the bar width.
 * Poison and freeze also hold the parent HUD up, so each begin passed to it needs a matching end.
 * PlayerCharacter must still name the old player when UnbindPlayer runs.
 */
#include "Feature/Player/Controller/Widget/WidgetPlayerHealthBar.h"

#include "Components/CanvasPanel.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Player/Controller/Widget/WidgetLowHpOverlay.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerHUD.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetPlayerHealthBar, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags State = CPF_BlueprintVisible | CPF_Transient;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, LowHPOverlayUI, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HealthCanvasBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bScaleBarWidthWithMaxHealth, Edit);
    REFLECT_PROPERTY(Class, BaseMaxHitPointForWidth, Edit);
    REFLECT_PROPERTY(Class, BarArtLeftEdgePivotX, Edit);
    REFLECT_PROPERTY(Class, LowHealthPercentWarningThreshold, Edit);
    REFLECT_PROPERTY(Class, UpdateHitPointDuration, Edit);
    REFLECT_PROPERTY(Class, UpdateDelayBGHitPointDuration, Edit);
    REFLECT_PROPERTY(Class, PlayerCharacter, State);
    REFLECT_PROPERTY(Class, GaugeElapsed, State);
    REFLECT_PROPERTY(Class, GaugeTargetValue, State);
    REFLECT_PROPERTY(Class, GaugeStartValue, State);
    REFLECT_PROPERTY(Class, GaugeMaxValue, State);
    REFLECT_PROPERTY(Class, DelayGaugeElapsed, State);
    REFLECT_PROPERTY(Class, DelayGaugeTargetValue, State);
    REFLECT_PROPERTY(Class, DelayGaugeStartValue, State);
    REFLECT_PROPERTY(Class, DelayGaugeMaxValue, State);
    REFLECT_PROPERTY(Class, AppliedWidthScale, State);
    REFLECT_PROPERTY(Class, bIsLowHealth, State);
    REFLECT_PROPERTY(Class, bLowHealthFeedbackReady, State);
    REFLECT_FUNCTION(Class, UpdateHealth, {"Current", "Max", "bInstant"}, FUNC_BlueprintCallable);
    // The handlers without flags are registered because dynamic delegates call their targets by
    // reflected name; they aren't offered to Blueprint.
    REFLECT_FUNCTION(Class, OnPlayerInitialized, {"InPlayerCharacter"});
    REFLECT_FUNCTION(Class, OnUpdateHitPointValue,
                     {"InNewHitPointValue", "InLastHitPointValue", "InMaxHitPointValue"});
    REFLECT_FUNCTION(Class, OnPlayerConsumeQiHandler, {"ConsumeAmount", "IsOverheat"});
    REFLECT_FUNCTION(Class, OnPlayerStatusEffectBegin, {"TypeTag"});
    REFLECT_FUNCTION(Class, OnPlayerStatusEffectEnd, {"TypeTag"});
    REFLECT_FUNCTION(Class, OnUpdateHealth, {"Current", "Max", "bInstant"}, Event);
    REFLECT_FUNCTION(Class, OnUpdateHealthBar, {"DeltaSeconds"}, Event);
    REFLECT_FUNCTION(Class, UpdateHitPointGaugeEvent, {"DeltaSeconds", "NewValue"}, Event);
    REFLECT_FUNCTION(Class, UpdateHitPointDelayGaugeEvent, {"DeltaSeconds", "NewValue"}, Event);
    REFLECT_FUNCTION(Class, OnLowHealthChanged, {"bIsLow"}, Event);
    REFLECT_FUNCTION(Class, OnPlayerConsumeQi, {"ConsumeAmount", "IsOverheat"}, Event);
    REFLECT_FUNCTION(Class, OnPoisonStatusBegin, {}, Event);
    REFLECT_FUNCTION(Class, OnPoisonStatusEnd, {}, Event);
    REFLECT_FUNCTION(Class, SetShowLowHealthInGameSetting, {"bShow"}, FUNC_BlueprintCallable | Event);
}

namespace
{
// One gauge's step: its value moves from Start toward Target over Duration seconds.
float StepGauge(float& Elapsed, float DeltaSeconds, float Duration, float Start, float Target, float Max)
{
    // Elapsed is the caller's field and is advanced here, which is how NativeTick knows when the
    // gauge is done. Going from 100 to 40 of 100 over 0.5 seconds, an Elapsed of 0.2 and a step of
    // 0.05 give half the way: 70, returned as 0.7.
    Elapsed += DeltaSeconds;
    // The clamp makes a step past the end land exactly on Target. The test of Duration prevents a
    // division by zero.
    const float Alpha = Duration > 0.0f ? FMath::Clamp(Elapsed / Duration, 0.0f, 1.0f) : 0.0f;
    const float Value = Start + (Target - Start) * Alpha;
    // The result is a fraction of Max, or 0 when Max is 0.
    return Max != 0.0f ? Value / Max : 0.0f;
}

bool ForcesHUDToShow(const FGameplayTag& TypeTag)
{
    // Other effects, cold among them, leave the HUD's count alone. Begin and end both use this
    // test, which keeps the count balanced.
    return TypeTag == TAG_StatusEffect_Poison || TypeTag == TAG_StatusEffect_Freeze;
}
} // namespace

bool UWidgetPlayerHealthBar::IsLowHealthFraction(float Fraction, float Threshold)
{
    // With a threshold of 0.25, 25 of 100 is low and 26 is not. A fraction at or below
    // ZeroHealthFraction isn't low either, so the warning ends when health runs out.
    return Fraction > ZeroHealthFraction && Fraction <= Threshold;
}

void UWidgetPlayerHealthBar::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    // The bar listens for the player itself rather than through the HUD, so it also works outside
    // one.
    PlayerInitializedHandle = FControllableCharacterServices::OnPlayerCharacterInitialized().AddUObject(
        this, &UWidgetPlayerHealthBar::OnPlayerInitialized);
}

void UWidgetPlayerHealthBar::NativeConstruct()
{
    Super::NativeConstruct();
    if (LowHPOverlayUI)
    {
        // The overlay goes straight to the viewport instead of sitting inside the bar, and starts
        // hidden.
        LowHPOverlayUI->AddToViewport(0);
        LowHPOverlayUI->SetVisibility(ESlateVisibility::Hidden);
    }
}

void UWidgetPlayerHealthBar::NativeDestruct()
{
    // Cleared first, so a health change arriving from now on updates bIsLowHealth without playing
    // feedback.
    bLowHealthFeedbackReady = false;
    UnbindPlayer();
    Super::NativeDestruct();
}

void UWidgetPlayerHealthBar::UnbindPlayer()
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    // If the player is already gone, there is nothing left to unbind from.
    if (!Player)
    {
        return;
    }
    Player->OnUpdateHitPointEvent.RemoveDynamic(this, &UWidgetPlayerHealthBar::OnUpdateHitPointValue);
    Player->OnPlayerConsumeQIDelegate.RemoveDynamic(this, &UWidgetPlayerHealthBar::OnPlayerConsumeQiHandler);
    if (UStatusEffectComponent* StatusEffects = Player->GetStatusEffectComponent())
    {
        StatusEffects->OnStatusEffectBegin.RemoveDynamic(this,
                                                         &UWidgetPlayerHealthBar::OnPlayerStatusEffectBegin);
        StatusEffects->OnStatusEffectEnd.RemoveDynamic(this,
                                                       &UWidgetPlayerHealthBar::OnPlayerStatusEffectEnd);
    }
}

void UWidgetPlayerHealthBar::OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter)
{
    // The same player announced again keeps its bindings, and the unique adds below don't double
    // them.
    if (PlayerCharacter.Get() != InPlayerCharacter)
    {
        UnbindPlayer();
    }
    // Must follow UnbindPlayer, which reads this field to find the old player.
    PlayerCharacter = InPlayerCharacter;
    if (!InPlayerCharacter)
    {
        return;
    }
    InPlayerCharacter->OnUpdateHitPointEvent.AddUniqueDynamic(this,
                                                              &UWidgetPlayerHealthBar::OnUpdateHitPointValue);
    InPlayerCharacter->OnPlayerConsumeQIDelegate.AddUniqueDynamic(
        this, &UWidgetPlayerHealthBar::OnPlayerConsumeQiHandler);
    UStatusEffectComponent* StatusEffects = InPlayerCharacter->GetStatusEffectComponent();
    if (StatusEffects)
    {
        StatusEffects->OnStatusEffectBegin.AddUniqueDynamic(
            this, &UWidgetPlayerHealthBar::OnPlayerStatusEffectBegin);
        StatusEffects->OnStatusEffectEnd.AddUniqueDynamic(this,
                                                          &UWidgetPlayerHealthBar::OnPlayerStatusEffectEnd);
    }

    const float Max = InPlayerCharacter->GetMaxHitPoint();
    const float Current = InPlayerCharacter->GetHitPoint();
    // Both gauges hold the player's hit points until its first change, rather than running from 0.
    GaugeStartValue = GaugeTargetValue = DelayGaugeStartValue = DelayGaugeTargetValue = Current;
    GaugeMaxValue = DelayGaugeMaxValue = Max;
    // Starting at zero elapsed time makes the next ticks send the steady value to both gauge
    // events, so the gauges are drawn before any hit point change.
    GaugeElapsed = DelayGaugeElapsed = 0.0f;
    // Sent as instant, since a newly bound player's health isn't a change to animate.
    OnUpdateHealth(Current, Max, true);
    if (Max > 0.0f)
    {
        ScaleBarWidthToMaxHitPoint(Max);
        // While bLowHealthFeedbackReady is false this only records the state, without playing
        // anything.
        ApplyLowHealthRule(Current, Max);
    }
    // Also covers a maximum of zero or less, where the block above is skipped: the flag then
    // becomes false instead of keeping the previous player's state.
    bIsLowHealth = Max > 0.0f && IsLowHealthFraction(Current / Max, LowHealthPercentWarningThreshold);

    // Effects already running when the player appears.
    if (StatusEffects)
    {
        // Their begin events went out before the bar was bound, so they are replayed through the
        // normal handler. Poison and freeze thereby add to the HUD's count, and their later ends
        // have something to match.
        for (const FGameplayTag& Tag : {TAG_StatusEffect_Poison.GetTag(), TAG_StatusEffect_Freeze.GetTag(),
                                        TAG_StatusEffect_Cold.GetTag()})
        {
            if (StatusEffects->IsStatusEffectActive(Tag))
            {
                OnPlayerStatusEffectBegin(Tag);
            }
        }
    }
    bLowHealthFeedbackReady = true;
    // A player who appears with low health gets the warning here, because the rule above may have
    // recorded the state silently.
    if (LowHPOverlayUI && bIsLowHealth)
    {
        LowHPOverlayUI->PlayLowHpAnimation();
    }
}

// Doesn't touch the gauges' targets; those follow OnUpdateHitPointValue. The script event is sent
// for any Max, while the width and the low-health rule need one above zero.
void UWidgetPlayerHealthBar::UpdateHealth(float Current, float Max, bool bInstant)
{
    OnUpdateHealth(Current, Max, bInstant);
    if (Max > 0.0f)
    {
        ScaleBarWidthToMaxHitPoint(Max);
        ApplyLowHealthRule(Current, Max);
    }
}

void UWidgetPlayerHealthBar::ApplyLowHealthRule(float Current, float Max)
{
    // Divides by Max, so callers must check first that it is above zero.
    const bool bLow = IsLowHealthFraction(Current / Max, LowHealthPercentWarningThreshold);
    // Feedback belongs to crossing the threshold. Further damage while already low doesn't restart
    // the animation.
    if (bLow == bIsLowHealth)
    {
        return;
    }
    // Recorded before the check below, so the state is right even when feedback is held back.
    bIsLowHealth = bLow;
    if (!bLowHealthFeedbackReady)
    {
        return;
    }
    if (LowHPOverlayUI)
    {
        if (bLow)
        {
            LowHPOverlayUI->PlayLowHpAnimation();
        }
        else
        {
            LowHPOverlayUI->PlayLowHpEndAnimation();
        }
    }
    // Sent whether or not there is an overlay, so script can react to the change without one.
    OnLowHealthChanged(bLow);
}

void UWidgetPlayerHealthBar::OnUpdateHitPointValue(float InNewHitPointValue, float InLastHitPointValue,
                                                   float InMaxHitPointValue)
{
    // A character's event carries the hit points asked for and those it kept (clamped to its
    // range), not those before the change: those are the target of the change before (the
    // player's hit points when it was bound).
    (void)InLastHitPointValue;
    // If a change from 100 to 60 is followed by one to 30, the second starts from 60, even when
    // the gauge was still drawn above that.
    GaugeStartValue = DelayGaugeStartValue = GaugeTargetValue;
    // Must follow the line above, which needs the old target. A request for 120 of 100 gives 100,
    // one for -5 gives 0, and a negative maximum counts as 0.
    GaugeTargetValue = DelayGaugeTargetValue =
        FMath::Clamp(InNewHitPointValue, 0.0f, FMath::Max(InMaxHitPointValue, 0.0f));
    GaugeMaxValue = DelayGaugeMaxValue = InMaxHitPointValue;
    // Restarts both gauges, including one that had finished and that NativeTick was skipping.
    GaugeElapsed = DelayGaugeElapsed = 0.0f;
    ScaleBarWidthToMaxHitPoint(InMaxHitPointValue);
}

void UWidgetPlayerHealthBar::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (!PlayerCharacter.IsValid())
    {
        return;
    }
    // Script gets this every tick while there is a player, even after both gauges have come to
    // rest.
    OnUpdateHealthBar(InDeltaTime);
    // The last step goes past the duration and sends the exact target; after it this test fails
    // and the events stop until the next change.
    if (GaugeElapsed < UpdateHitPointDuration)
    {
        UpdateHitPointGaugeEvent(InDeltaTime, StepGauge(GaugeElapsed, InDeltaTime, UpdateHitPointDuration,
                                                        GaugeStartValue, GaugeTargetValue, GaugeMaxValue));
    }
    // Start, target and maximum are the same as for the first gauge. Only the duration differs, so
    // the gauge with the longer one trails behind the other.
    if (DelayGaugeElapsed < UpdateDelayBGHitPointDuration)
    {
        UpdateHitPointDelayGaugeEvent(
            InDeltaTime, StepGauge(DelayGaugeElapsed, InDeltaTime, UpdateDelayBGHitPointDuration,
                                   DelayGaugeStartValue, DelayGaugeTargetValue, DelayGaugeMaxValue));
    }
}

void UWidgetPlayerHealthBar::ScaleBarWidthToMaxHitPoint(float MaxHitPoint)
{
    if (!bScaleBarWidthWithMaxHealth || !HealthCanvasBar || MaxHitPoint <= 0.0f)
    {
        return;
    }
    // Without a configured base, the first maximum seen becomes the base. The bar then starts at
    // its normal width and later increases are measured from there.
    if (BaseMaxHitPointForWidth <= 0.0f)
    {
        BaseMaxHitPointForWidth = MaxHitPoint;
    }
    // With a base of 100, a maximum of 150 gives 1.5. A maximum of 80 gives 1, as the bar doesn't
    // shrink below its normal width.
    const float Scale = FMath::Max(MaxHitPoint / BaseMaxHitPointForWidth, 1.0f);
    // Leaves the transform alone when the width hasn't changed, as on hit point events that keep
    // the same maximum.
    if (FMath::Abs(Scale - AppliedWidthScale) <= 1e-8f)
    {
        return;
    }
    AppliedWidthScale = Scale;
    // The bar grows to the right from its art's left edge.
    HealthCanvasBar->SetRenderTransformPivot(FVector2D(BarArtLeftEdgePivotX, 0.5));
    // Copies the whole transform and changes only the X scale, so its offset, angle and other
    // values are kept.
    FWidgetTransform Transform = HealthCanvasBar->RenderTransform;
    Transform.Scale.X = Scale;
    HealthCanvasBar->SetRenderTransform(Transform);
}

void UWidgetPlayerHealthBar::OnPlayerStatusEffectBegin(FGameplayTag TypeTag)
{
    if (TypeTag == TAG_StatusEffect_Poison)
    {
        OnPoisonStatusBegin();
    }
    // Poison reaches its script event above and then continues here; freeze comes straight to this
    // test.
    if (!ForcesHUDToShow(TypeTag))
    {
        return;
    }
    // Looks up the chain of outer objects for the HUD. A bar used outside one skips this step.
    if (UWidgetPlayerHUD* HUD = GetTypedOuter<UWidgetPlayerHUD>())
    {
        HUD->SetForceShowForStatusEffect(true);
        // Raising the count doesn't make the HUD visible, so it is shown as well. Show does
        // nothing if it is already up.
        HUD->Show(false, false);
    }
}

void UWidgetPlayerHealthBar::OnPlayerStatusEffectEnd(FGameplayTag TypeTag)
{
    if (TypeTag == TAG_StatusEffect_Poison)
    {
        OnPoisonStatusEnd();
    }
    if (!ForcesHUDToShow(TypeTag))
    {
        return;
    }
    if (UWidgetPlayerHUD* HUD = GetTypedOuter<UWidgetPlayerHUD>())
    {
        // Lowers the count only. Once no other cause is left, the HUD starts its hide delay.
        HUD->SetForceShowForStatusEffect(false);
    }
}

void UWidgetPlayerHealthBar::OnPlayerConsumeQiHandler(int32 ConsumeAmount, bool IsOverheat)
{
    OnPlayerConsumeQi(ConsumeAmount, IsOverheat);
}

// ---- Content's events -----------------------------------------------------------------------------

void UWidgetPlayerHealthBar::OnUpdateHealth(float Current, float Max, bool bInstant)
{
    DispatchScriptEvent(this, TEXT("OnUpdateHealth"), Current, Max, bInstant);
}

void UWidgetPlayerHealthBar::OnUpdateHealthBar(float DeltaSeconds)
{
    DispatchScriptEvent(this, TEXT("OnUpdateHealthBar"), DeltaSeconds);
}

void UWidgetPlayerHealthBar::UpdateHitPointGaugeEvent(float DeltaSeconds, float NewValue)
{
    // Kept for DescribeForDump, whichever of script or native code draws the value.
    ShownGauge = NewValue;
    if (!DispatchScriptEvent(this, TEXT("UpdateHitPointGaugeEvent"), DeltaSeconds, NewValue))
    {
        UpdateHitPointGaugeEvent_Implementation(DeltaSeconds, NewValue);
    }
}

void UWidgetPlayerHealthBar::UpdateHitPointDelayGaugeEvent(float DeltaSeconds, float NewValue)
{
    // Kept apart from ShownGauge, because the two gauges differ while either is still moving.
    ShownDelayGauge = NewValue;
    if (!DispatchScriptEvent(this, TEXT("UpdateHitPointDelayGaugeEvent"), DeltaSeconds, NewValue))
    {
        UpdateHitPointDelayGaugeEvent_Implementation(DeltaSeconds, NewValue);
    }
}

void UWidgetPlayerHealthBar::OnLowHealthChanged(bool bIsLow)
{
    if (!DispatchScriptEvent(this, TEXT("OnLowHealthChanged"), bIsLow))
    {
        OnLowHealthChanged_Implementation(bIsLow);
    }
}

void UWidgetPlayerHealthBar::OnPlayerConsumeQi(int32 ConsumeAmount, bool IsOverheat)
{
    DispatchScriptEvent(this, TEXT("OnPlayerConsumeQi"), ConsumeAmount, IsOverheat);
}

void UWidgetPlayerHealthBar::OnPoisonStatusBegin()
{
    DispatchScriptEvent(this, TEXT("OnPoisonStatusBegin"));
}

void UWidgetPlayerHealthBar::OnPoisonStatusEnd()
{
    DispatchScriptEvent(this, TEXT("OnPoisonStatusEnd"));
}

void UWidgetPlayerHealthBar::SetShowLowHealthInGameSetting(bool bShow)
{
    // Stored whether or not script handles the event. The low-health rule in this class doesn't
    // read it.
    bShowLowHealthInGameSetting = bShow;
    DispatchScriptEvent(this, TEXT("SetShowLowHealthInGameSetting"), bShow);
}

FString UWidgetPlayerHealthBar::DescribeForDump() const
{
    // The gauge numbers are fractions of the maximum, so a bar caught in mid-change may add "
    // gauge=0.70 delayed=0.90".
    return Super::DescribeForDump() + FString::Printf(TEXT(" gauge=%.2f delayed=%.2f%s"), ShownGauge,
                                                      ShownDelayGauge,
                                                      bIsLowHealth ? TEXT(" low") : TEXT(""));
}

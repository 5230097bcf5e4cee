// The player's ignite gauge and the burning (Cindervane) buff that burns it, the burst-strike
// window, the ignite skills forwarded to their component, and the held heavy attack's charge.
#include "EnhancedInputComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/ScriptEvent.h"

// Keeps the player's ignite gauge and the states that live off it. Most gauge changes go through
// SetIgniteValue, which clamps the value, reports the change and ends the burning buff once the
// gauge is at its minimum; only the fill at the buff's start writes the gauge directly. While the
// buff is active, TickBurningBuff spends drain-free time first and then drains the gauge, while
// hits add fuel and deflects or burst strikes add drain-free time. The heavy charge is a small
// state machine: the input handlers set it going and note the release, and TickHeavyCharge moves
// it on.
DEFINE_LOG_CATEGORY_STATIC(LogPlayerCharacter, Log, All);

namespace
{
// Gauge changes of about zero are ignored.
constexpr float IgniteValueTolerance = 1e-8f;
} // namespace

FOnAnyPlayerAnalyticsAction& ACharacterPlayerBase::OnAnyPlayerAnalyticsAction()
{
    // Built on the first call and shared by every player, so a listener subscribes once and hears
    // the actions of all of them.
    static FOnAnyPlayerAnalyticsAction Event;
    return Event;
}

// ---- Gauge --------------------------------------------------------------------------------------------

float ACharacterPlayerBase::GetIgniteGaugePercent() const
{
    // A maximum the player row has not set yet reads as an empty gauge, not as NaN.
    return IgniteGauge.MaxValue > 0.0f ? IgniteGauge.Value / IgniteGauge.MaxValue : 0.0f;
}

void ACharacterPlayerBase::GetIgniteGaugeValue(float& OutValue, float& OutMaxValue) const
{
    OutValue = IgniteGauge.Value;
    OutMaxValue = IgniteGauge.MaxValue;
}

// Reaching the minimum here is what ends the burning buff, so a drain, a removal or a reset to the
// minimum needs no separate deactivation.
void ACharacterPlayerBase::SetIgniteValue(float IgniteValue, EIgniteEvent IgniteEvent)
{
    (void)IgniteEvent;
    // Checked before the clamp because NaN compares false with both bounds, so clamping cannot be
    // relied on to catch it. A non-finite value empties the gauge.
    if (!FMath::IsFinite(IgniteValue))
    {
        IgniteValue = IgniteGauge.MinValue;
    }
    // Read before the write below, since listeners are given both the old and the new percentage.
    const float OldPercent = GetIgniteGaugePercent();
    // The inner Max keeps the upper bound from falling below the lower one: with a minimum of 0
    // and a maximum of -1, the range becomes 0 to 0.
    IgniteGauge.SetValue(FMath::Clamp(IgniteValue, IgniteGauge.MinValue,
                                      FMath::Max(IgniteGauge.MinValue, IgniteGauge.MaxValue)));
    OnIgniteGaugePercentChanged(OldPercent, GetIgniteGaugePercent());
    if (IsIgniteGaugeMin())
    {
        DeactivateBurningBuff();
    }
}

void ACharacterPlayerBase::AddIgniteValue(float IgniteValue, EIgniteEvent IgniteEvent)
{
    // A gauge that is already full returns here, so repeated gains do not send percentage events
    // that report no change.
    if (FMath::Abs(IgniteValue) <= IgniteValueTolerance || IsIgniteGaugeMax())
    {
        return;
    }
    SetIgniteValue(IgniteGauge.Value + IgniteValue, IgniteEvent);
}

void ACharacterPlayerBase::RemoveIgniteValue(float IgniteValue, EIgniteEvent IgniteEvent)
{
    if (FMath::Abs(IgniteValue) > IgniteValueTolerance)
    {
        SetIgniteValue(IgniteGauge.Value - IgniteValue, IgniteEvent);
    }
}

// Goes through SetIgniteValue, so a reset to the minimum also ends a running buff. A reset to the
// maximum only fills the gauge and does not start one.
void ACharacterPlayerBase::ResetIgniteGauge(bool bToMaxValue)
{
    SetIgniteValue(bToMaxValue ? IgniteGauge.MaxValue : IgniteGauge.MinValue, EIgniteEvent::System);
}

// ---- Burning buff -------------------------------------------------------------------------------------

float ACharacterPlayerBase::GetBurningBuffDrainMultiplier() const
{
    if (!IsPassiveSkillTagNameActive(FName(BurningDrainSlowPassive)))
    {
        return IgniteConsumeRate;
    }
    // The passive's value is mirrored around 1: 1.25 gives 2 - 1.25 = 0.75, a drain a quarter
    // slower, and the default of 1 leaves the rate as it is.
    const float Slow = 2.0f - GetPassiveSkillFloat(FName(BurningDrainSlowPassive), 1.0f);
    if (Slow <= 0.0f)
    {
        // A value of 2 or more would stop the drain or refill the gauge: the buff would never end.
        UE_LOG(LogPlayerCharacter, Warning,
               TEXT("%s: the value of %s leaves no drain; the buff drains at its rate"), *GetName(),
               BurningDrainSlowPassive);
        return IgniteConsumeRate;
    }
    return IgniteConsumeRate * Slow;
}

// A buff that is already running keeps its rate. The rate is stored before the start because the
// drain is computed from it on each tick.
void ACharacterPlayerBase::ActivateBurningBuff(float InIgniteConsumeRate)
{
    if (bIsBurningBuffActive)
    {
        return;
    }
    IgniteConsumeRate = InIgniteConsumeRate;
    StartBurningBuff();
}

void ACharacterPlayerBase::StartBurningBuff()
{
    // Without room between the bounds a full gauge would also be an empty one, and the next
    // SetIgniteValue would end the buff at once.
    if (IgniteGauge.MaxValue <= IgniteGauge.MinValue)
    {
        UE_LOG(LogPlayerCharacter, Warning,
               TEXT("%s: the ignite gauge has no room (maximum %g); the burning buff stays off"), *GetName(),
               IgniteGauge.MaxValue);
        return;
    }
    OnAnyPlayerAnalyticsAction().Broadcast(FString(IgniteAnalyticsAction));
    // Set before the broadcasts below, so a listener that asks about the buff already sees it
    // active.
    bIsBurningBuffActive = true;
    BurningBuffDrainFreeTime = 0.0f;
    // A prevention that is marked as used is not armed again by starting another buff.
    if (IsPassiveSkillTagNameActive(FName(PreventFatalPassive)) && !bPreventFatalUsed)
    {
        bPreventFatalArmed = true;
    }
    // Written past SetIgniteValue, so this fill dispatches no percentage event; the start is
    // announced by the two calls that follow.
    IgniteGauge.SetValue(IgniteGauge.MaxValue);
    OnBurningBuffActiveChanged.Broadcast(true);
    OnEventCindervaneBuffActive();
    ActivateCombatMode();
}

// Starts a buff that lasts the given time, or makes sure a running one has at least that much
// left. Both values checked here are divisors or factors of the drain, so zero or less is refused.
void ACharacterPlayerBase::ActivateBurningBuffForDuration(float Duration)
{
    if (Duration <= 0.0f || BurningBuffDrainPerSecond <= 0.0f)
    {
        return;
    }
    if (!bIsBurningBuffActive)
    {
        float Slow = 1.0f;
        if (IsPassiveSkillTagNameActive(FName(BurningDrainSlowPassive)))
        {
            // The same slow-down as in GetBurningBuffDrainMultiplier is put into the divisor here,
            // so that it cancels out when the tick applies it. With a maximum of 100, a duration
            // of 10, 5 per second and a slow of 0.5, the rate is 100 / 25 = 4, and the tick drains
            // 4 * 0.5 * 5 = 10 per second.
            Slow = 2.0f - GetPassiveSkillFloat(FName(BurningDrainSlowPassive), 1.0f);
            Slow = Slow <= 0.0f ? 1.0f : Slow;
        }
        // The full gauge lasts exactly Duration seconds.
        IgniteConsumeRate = IgniteGauge.MaxValue / (Duration * BurningBuffDrainPerSecond * Slow);
        StartBurningBuff();
        return;
    }
    // An extension guarantees Duration seconds of buff; it does not add them to what is left.
    const float Uncovered = FMath::Max(Duration - BurningBuffDrainFreeTime, 0.0f);
    // Uses the rate the buff is running with, so the fuel needed matches what TickBurningBuff will
    // take.
    const float DrainPerSecond = GetBurningBuffDrainMultiplier() * BurningBuffDrainPerSecond;
    const float Wanted = DrainPerSecond * Uncovered;
    const float Need = FMath::Min(Wanted, IgniteGauge.MaxValue);
    // What a full gauge cannot cover becomes drain-free time. At 10 per second with a maximum of
    // 100, a wish for 15 seconds needs 150: the gauge covers 10 seconds and 5 are added as free
    // time. The division is reached only with a positive drain, as a zero drain makes Wanted zero.
    if (Wanted > IgniteGauge.MaxValue)
    {
        BurningBuffDrainFreeTime += Uncovered - Need / DrainPerSecond;
    }
    // More fuel than needed is left alone, so a short extension does not cut a longer buff: 60 in
    // the gauge stays 60 when only 40 is needed.
    if (IgniteGauge.Value >= Need)
    {
        return;
    }
    SetIgniteValue(Need, EIgniteEvent::System);
}

// Safe to reach more than once: the flag is cleared before the broadcast, so a listener that calls
// back in returns at the check above it. The gauge keeps its value.
void ACharacterPlayerBase::DeactivateBurningBuff()
{
    if (!bIsBurningBuffActive)
    {
        return;
    }
    bIsBurningBuffActive = false;
    BurningBuffDrainFreeTime = 0.0f;
    OnBurningBuffActiveChanged.Broadcast(false);
    OnEventCindervaneBuffDeactive();
    bPreventFatalArmed = false;
}

void ACharacterPlayerBase::TickBurningBuff(float DeltaSeconds)
{
    // A return here also leaves the drain-free time unspent, so a pause or a cutscene costs the
    // player neither fuel nor free time.
    if (!bIsBurningBuffActive || bIsBurningDrainPaused || IsDisableFunctionsInCutscene())
    {
        return;
    }
    // Any state other than None counts, including Released, so the drain stays paused until the
    // charge is reset.
    if (HeavyChargeState != EPlayerChargeState::None &&
        IsPassiveSkillTagNameActive(FName(BurningDrainPausedWhileChargingPassive)))
    {
        return;
    }
    // Free time covers the first part of the frame and the rest drains. With 0.01 left and a frame
    // of 0.016, only 0.006 seconds of drain are charged.
    const float FreeTime = FMath::Min(BurningBuffDrainFreeTime, DeltaSeconds);
    BurningBuffDrainFreeTime -= FreeTime;
    const float DrainPerSecond = GetBurningBuffDrainMultiplier() * BurningBuffDrainPerSecond;
    const float Drain = (DeltaSeconds - FreeTime) * DrainPerSecond;
    if (FMath::Abs(Drain) > IgniteValueTolerance)
    {
        // May end the buff inside this call, which also clears the free time. The tick event below
        // then reports 0.
        SetIgniteValue(IgniteGauge.Value - Drain, EIgniteEvent::BurningStateTick);
    }
    // Guards the division below as well. With 40 in the gauge, a drain of 10 per second and 2
    // seconds of free time, the event reports 6 seconds.
    const bool bHasTimeLeft = IgniteGauge.Value > IgniteGauge.MinValue && DrainPerSecond > 0.0f;
    OnEventCindervaneBuffTick(bHasTimeLeft ? IgniteGauge.Value / DrainPerSecond + BurningBuffDrainFreeTime
                                           : 0.0f);
}

// ---- Fuel and drain-free time -------------------------------------------------------------------------

void ACharacterPlayerBase::AddIgniteFromHit(const DamageResult& Result, float PassiveIgniteMultiplier)
{
    if (!bIsBurningBuffActive)
    {
        return;
    }
    float Gain = 0.0f;
    for (const FGameplayTag& Tag : Result.HitTags)
    {
        // On a kill the kill map wins for a tag, and a tag missing from it falls back to the hit
        // map. A killing hit whose tags give 5 from the kill map and 2 from the hit map gains 7,
        // before the multiplier.
        const float* KillGain = Result.bIsDead ? IgniteSetting.IgniteOnKillMapBurning.Find(Tag) : nullptr;
        const float* HitGain = KillGain ? KillGain : IgniteSetting.IgniteOnHitMapBurning.Find(Tag);
        Gain += HitGain ? *HitGain : 0.0f;
    }
    const float Amount = PassiveIgniteMultiplier * Gain;
    if (FMath::Abs(Amount) > IgniteValueTolerance && !IsIgniteGaugeMax())
    {
        SetIgniteValue(IgniteGauge.Value + Amount, EIgniteEvent::Attacking);
    }
}

void ACharacterPlayerBase::OnDeflectWhileBurning()
{
    if (!bIsBurningBuffActive)
    {
        return;
    }
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    int32 RecoveredQi = 0;
    // Qi is added only when the integer could be read. This charm and the one below are
    // independent, so one deflect can pay out both.
    if (Skills && Skills->IsPassiveSkillTagNameActive(FName(DeflectRecoveryQiCharm)) &&
        Skills->GetPassiveSkillConfigInteger(FName(DeflectRecoveryQiCharm), RecoveredQi))
    {
        AddQi(RecoveredQi);
    }
    if (IsPassiveSkillTagNameActive(FName(DeflectIgnitionCharm)))
    {
        // The Max keeps a negative value from taking away free time that was already earned.
        BurningBuffDrainFreeTime += FMath::Max(GetPassiveSkillFloat(FName(DeflectIgnitionCharm), 0.0f), 0.0f);
    }
}

// Adds drain-free time rather than fuel, so it also helps when the gauge is full. A target that no
// longer exists yields null from the cast and gives nothing.
void ACharacterPlayerBase::AddBurstStrikeIgnition(const DamageResult& Result)
{
    if (!bIsBurningBuffActive || !Result.HitTags.HasTag(TAG_Player_Move_BurstStrike) ||
        // The hits that land are those that may carry status effects.
        !Cast<ACharacterBase>(Result.DamagedActor.Get()) || !CanTakeStatusEffect(Result) ||
        !IsPassiveSkillTagNameActive(FName(BurstStrikeIgnitionCharm)))
    {
        return;
    }
    BurningBuffDrainFreeTime += FMath::Max(GetPassiveSkillFloat(FName(BurstStrikeIgnitionCharm), 0.0f), 0.0f);
}

// ---- Burst-strike window ------------------------------------------------------------------------------

void ACharacterPlayerBase::OnHitBurstStrikeWindow()
{
    const float Scale = IsPassiveSkillTagNameActive(FName(BurstStrikeWindowPassive))
                            ? GetPassiveSkillFloat(FName(BurstStrikeWindowPassive), 1.0f)
                            : 1.0f;
    bIsInBurstStrikeWindow = true;
    // Assigned, not added: another hit restarts the window at its full length, and the broadcast
    // below is sent again.
    BurstStrikeWindowRemaining = Scale * HitBurstStrikeWindowTime;
    OnBurstStrikeWindowChanged.Broadcast(true);
}

void ACharacterPlayerBase::OpenBurstStrikeWindowForHit(const FGameplayTagContainer& HitTags)
{
    if (!HitBurstStrikeTags.IsEmpty() && HitTags.HasAny(HitBurstStrikeTags))
    {
        OnHitBurstStrikeWindow();
    }
}

void ACharacterPlayerBase::TickBurstStrikeWindow(float DeltaSeconds)
{
    if (!bIsInBurstStrikeWindow)
    {
        return;
    }
    // The window closes on the tick after the time has run out. With 0.01 left, a frame of 0.016
    // takes it to -0.006 and returns; the next tick closes it and tells the listeners once.
    if (BurstStrikeWindowRemaining > 0.0f)
    {
        BurstStrikeWindowRemaining -= DeltaSeconds;
        return;
    }
    bIsInBurstStrikeWindow = false;
    OnBurstStrikeWindowChanged.Broadcast(false);
}

// ---- Ignite skills ------------------------------------------------------------------------------------

void ACharacterPlayerBase::AddIgniteSkillGauge(float Amount)
{
    if (IgniteSkillComponent)
    {
        IgniteSkillComponent->AddIgniteSkillGauge(Amount);
    }
}

void ACharacterPlayerBase::AddIgniteStacks(int32 Count)
{
    if (IgniteSkillComponent)
    {
        IgniteSkillComponent->AddStacks(Count);
    }
}

// Without the component OutLevelInfo is not written, so check the returned pointer before using
// it.
UIgniteSkillInfo* ACharacterPlayerBase::GetCurrentIgniteSkill(IgniteSkillLevelInfo& OutLevelInfo) const
{
    return IgniteSkillComponent ? IgniteSkillComponent->GetCurrentIgniteSkill(OutLevelInfo) : nullptr;
}

void ACharacterPlayerBase::GetCurrentIgniteSkillTag(FGameplayTag& OutTag) const
{
    OutTag = IgniteSkillComponent ? IgniteSkillComponent->GetCurrentIgniteSkillTag() : FGameplayTag();
}

bool ACharacterPlayerBase::HasEnoughIgniteStack() const
{
    FGameplayTag Tag;
    GetCurrentIgniteSkillTag(Tag);
    // A valid tag can only have come from the component, so the pointer needs no check of its own.
    // The answer rests on owning the current skill, not on the number of stacks.
    return Tag.IsValid() && IgniteSkillComponent->IsOwnedIgniteSkill(Tag);
}

bool ACharacterPlayerBase::HasTakeableIgniteStack() const
{
    return GetIgniteStacksCount() > 0;
}

int32 ACharacterPlayerBase::GetIgniteStacksCount() const
{
    return IgniteSkillComponent ? IgniteSkillComponent->StacksCount.Value : 0;
}

int32 ACharacterPlayerBase::GetIgniteMaxStacksCount() const
{
    return IgniteSkillComponent ? IgniteSkillComponent->StacksCount.MaxValue : 0;
}

void ACharacterPlayerBase::SetIgniteExtraStacks(int32 Count)
{
    if (IgniteSkillComponent)
    {
        IgniteSkillComponent->SetExtraStacks(Count);
    }
}

void ACharacterPlayerBase::OnInputSwitchIgniteSkill(const FInputActionInstance& Instance)
{
    // Zero counts as backward, as only a positive axis value is forward.
    const bool bForward = Instance.GetValue().Get<float>() > 0.0f;
    if (IgniteSkillComponent && IgniteSkillComponent->SwitchIgniteSkill(bForward))
    {
        OnIgniteSkillSwitched.Broadcast(bForward);
    }
}

// ---- Heavy charge -------------------------------------------------------------------------------------

void ACharacterPlayerBase::OnInputHeavyAttackPerformed(const FInputActionInstance& Instance)
{
    (void)Instance;
    // Set before the check below, so the key counts as held even when the running charge is kept.
    bIsHeavyAttackHeld = true;
    // The press starts a charge (a released one starts afresh); the hold-to-charge transition
    // takes the player into the heavy attack once it progresses.
    if (HeavyChargeState != EPlayerChargeState::None && HeavyChargeState != EPlayerChargeState::Released)
    {
        return;
    }
    HeavyChargeState = EPlayerChargeState::Progressing;
    HeavyChargeTime = 0.0f;
    OnHeavyChargeStateChanged.Broadcast(EPlayerChargeState::Progressing);
}

// Only clears the flag. TickHeavyCharge sees it on its next run and moves the charge to Released.
void ACharacterPlayerBase::OnInputHeavyAttackReleased(const FInputActionInstance& Instance)
{
    (void)Instance;
    bIsHeavyAttackHeld = false;
}

void ACharacterPlayerBase::CancelHeavyCharge()
{
    if (HeavyChargeState == EPlayerChargeState::None)
    {
        return;
    }
    ResetHeavyCharge();
}

// Broadcasts None even when no charge was running, whereas CancelHeavyCharge stays silent then.
// The end event is dispatched only for a real charge.
void ACharacterPlayerBase::ResetHeavyCharge()
{
    if (HeavyChargeState != EPlayerChargeState::None)
    {
        // Dispatched before the state is cleared, so a handler can still read which stage the
        // charge had reached.
        OnEventHeavyChargeAttackEnd();
    }
    HeavyChargeState = EPlayerChargeState::None;
    OnHeavyChargeStateChanged.Broadcast(EPlayerChargeState::None);
    HeavyChargeTime = 0.0f;
}

void ACharacterPlayerBase::TickHeavyCharge(float DeltaSeconds)
{
    if (HeavyChargeState == EPlayerChargeState::None)
    {
        return;
    }
    if (!bIsHeavyAttackHeld)
    {
        // Told every frame until a player state ends the charge.
        HeavyChargeState = EPlayerChargeState::Released;
        OnHeavyChargeStateChanged.Broadcast(EPlayerChargeState::Released);
        return;
    }
    // Scaled by the actor's own time dilation: at 0.5, a frame of 0.016 adds 0.008. The time goes
    // on counting after the charge has completed.
    HeavyChargeTime += DeltaSeconds * CustomTimeDilation;
    // Relies on the order of the enum's values, with the stages still charging below Completed. It
    // also keeps the ready event to one per charge.
    if (HeavyChargeState >= EPlayerChargeState::Completed || !IgniteSkillComponent)
    {
        return;
    }
    if (HeavyChargeTime >= IgniteSkillComponent->GetChargeDuration())
    {
        HeavyChargeState = EPlayerChargeState::Completed;
        OnHeavyChargeStateChanged.Broadcast(EPlayerChargeState::Completed);
        OnEventHeavyChargeAttackReady();
    }
}

// ---- Content's events ---------------------------------------------------------------------------------

void ACharacterPlayerBase::OnIgniteGaugePercentChanged(float OldValue, float CurrentValue)
{
    // The event is addressed by its text, so the string has to stay the name that content listens
    // for. The same holds for the events below.
    DispatchScriptEvent(this, TEXT("OnIgniteGaugePercentChanged"), OldValue, CurrentValue);
}

void ACharacterPlayerBase::OnEventCindervaneBuffActive()
{
    DispatchScriptEvent(this, TEXT("OnEventCindervaneBuffActive"));
}

void ACharacterPlayerBase::OnEventCindervaneBuffDeactive()
{
    DispatchScriptEvent(this, TEXT("OnEventCindervaneBuffDeactive"));
}

void ACharacterPlayerBase::OnEventCindervaneBuffTick(float Value)
{
    DispatchScriptEvent(this, TEXT("OnEventCindervaneBuffTick"), Value);
}

void ACharacterPlayerBase::OnEventHeavyChargeAttackEnd()
{
    DispatchScriptEvent(this, TEXT("OnEventHeavyChargeAttackEnd"));
}

void ACharacterPlayerBase::OnEventHeavyChargeAttackReady()
{
    DispatchScriptEvent(this, TEXT("OnEventHeavyChargeAttackReady"));
}

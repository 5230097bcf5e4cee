// The enemy's guard points, shields, poise, stun and its application of resolved hits.
#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/FSM/EnemyHitDecision.h"
#include "Feature/Enemy/Notify/NotifyAITemporarySpecialShield.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

// Applies already resolved hits to the enemy's hit points, shield, guard and poise, and lets these
// recover over time. ApplyHitPointDamage handles one hit in a fixed order, hit points, then shield
// or guard, then poise, because later steps depend on the outcome of earlier ones. An emptied
// guard starts GuardPointCooldown; when that runs out, through time in TickGuardAndPoise or
// through further hit-point loss, ResetGuardPoint refills the guard. Once the guard-break count
// reaches its limit, the refill and the timed recovery stop.
DEFINE_LOG_CATEGORY_STATIC(LogCharacterAIGuard, Log, All);

namespace
{
// The passive whose value lengthens the guard-break cooldown of every enemy.
const TCHAR* const GuardBreakCooldownPassive = TEXT("Passive_PSV_B_2_3");

bool IsWitchTimeActive(const UObject* WorldContext)
{
    const UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(WorldContext);
    return WitchTime && WitchTime->IsWitchTimeActive();
}
} // namespace

void ACharacterAIBase::RegisterGuardReflection(TClassBuilder<ACharacterAIBase>& Class)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    // Getters are registered as pure, so a Blueprint graph reads them without an execution pin;
    // functions that change state are callable only.
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, GetGuardPoint, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxGuardPoint, {}, Pure);
    REFLECT_FUNCTION(Class, GetGuardPointPercentage, {}, Pure);
    REFLECT_FUNCTION(Class, ResetGuardPoint, {"bIsMax"}, Callable);
    REFLECT_FUNCTION(Class, CanNormallyBlock, {}, Pure);
    REFLECT_FUNCTION(Class, GetShieldPoint, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxShieldPoint, {}, Pure);
    REFLECT_FUNCTION(Class, HasShieldPoint, {}, Pure);
    REFLECT_FUNCTION(Class, SetShieldPoint, {"NewShieldPoint"}, Callable);
    REFLECT_FUNCTION(Class, SetMaxShieldPoint, {"NewMaxShieldPoint"}, Callable);
    REFLECT_FUNCTION(Class, ResetShieldPointToMax, {}, Callable);
    REFLECT_FUNCTION(Class, CanShieldBlock, {}, Pure);
    REFLECT_FUNCTION(Class, CanShieldDeflect, {}, Pure);
}

// ---- Guard queries -----------------------------------------------------------------------------

float ACharacterAIBase::GetGuardPointPercentage() const
{
    // A maximum of 0 yields 0 instead of a division by zero; 30 of 120 points yields 0.25.
    return GuardPoint.MaxValue != 0.0f ? GuardPoint.Value / GuardPoint.MaxValue : 0.0f;
}

bool ACharacterAIBase::IsGuardBreakCountAtLimit() const
{
    return bHasGuardBreakCountLimit && GuardBreakCount >= GuardBreakCountLimit;
}

// Decides in three steps: the vetoes come first, then the states in which a normally blocking
// enemy guards by itself, then the explicit bGuardUp that GuardUp sets. Guard points are not
// looked at here; HasGuard answers for those.
bool ACharacterAIBase::IsGuardUp() const
{
    if (bTemporaryGuardDown || IsHoldingShield() || bCanNeverBlock)
    {
        return false;
    }
    const bool bAutomaticGuardState =
        CurrentStateType == EFSMAIStateType::Idle || CurrentStateType == EFSMAIStateType::Hurt ||
        CurrentStateType == EFSMAIStateType::Block || CurrentStateType == EFSMAIStateType::GuardUp;
    // An active temporary defend flag switches off the automatic guard, which leaves bGuardUp to
    // decide alone.
    const bool bNoTemporaryDefendFlag = GetTemporaryDefendFlag().DefendFlag == ECharacterDefendFlag::None;
    if (bCanNormallyBlock && bNoTemporaryDefendFlag && bAutomaticGuardState)
    {
        return true;
    }
    return bGuardUp;
}

// A refused request is dropped, not remembered. A temporary guard-down does not refuse it:
// bGuardUp is set, but IsGuardUp keeps answering false until the guard-down ends.
void ACharacterAIBase::GuardUp()
{
    if (IsHoldingShield() || IsWitchTimeActive(this) || IsGuardPointDepleted() ||
        IsGuardBreakCountAtLimit() || bCanNeverBlock)
    {
        return;
    }
    bGuardUp = true;
}

bool ACharacterAIBase::HasGuard() const
{
    return !IsWitchTimeActive(this) && !IsGuardPointDepleted() && !IsGuardBreakCountAtLimit();
}

bool ACharacterAIBase::IsGuardRecoveryAllowed() const
{
    if (bGuardRecoveryPaused || IsGuardBreakCountAtLimit() || IsDead() || IsDisableFunctionsInCutscene())
    {
        return false;
    }
    const UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    // A playing cutscene stops recovery unless bCutsceneKeepsBehavior is set; with no cutscene
    // manager there is nothing to wait for.
    return !Cutscenes || !Cutscenes->IsCutscenePlaying() || bCutsceneKeepsBehavior;
}

// ---- Guard damage and recovery -----------------------------------------------------------------

bool ACharacterAIBase::AbsorbGuardDamage(float Amount, bool bIsProjectile)
{
    if (IsGuardPointDepleted() || Amount < StunEpsilon)
    {
        return false;
    }
    GuardPoint.SetValue(GuardPoint.Value - Amount);
    OnGuardPointChangeEvent.Broadcast(GuardPoint);
    if (IsGuardPointDepleted())
    {
        StartGuardBreakCooldown();
        GuardPointCooldown.ResetValue(true);
        // A projectile can empty the guard and start the cooldown, but it does not set the
        // guard-break state, so by itself it does not make this method return true.
        if (!bIsProjectile)
        {
            bIsGuardBreak = true;
        }
    }
    GuardPointRegenerateDelay.ResetValue(true);
    return bIsGuardBreak;
}

// Takes the guard part of a hit. bGuardBroke is true only if this very hit emptied the guard of a
// living enemy; a guard that is already broken, or at its break limit, is left untouched.
void ACharacterAIBase::ApplyGuardDamage(const DamageProperty& Damage, float Amount, EDamageResolve Resolve,
                                        bool& bGuardBroke)
{
    bGuardBroke = false;
    if (bIsGuardBreak || IsGuardBreakCountAtLimit())
    {
        return;
    }
    if (Resolve == EDamageResolve::Blocked)
    {
        bool bFound = false;
        if (!IgniteActionGuardDamageMultiplier.IsEmpty())
        {
            // The first hit tag that has a multiplier wins and the rest are ignored. The burning
            // multiplier below applies only if no tag matched, so the two never stack.
            for (const FGameplayTag& Tag : Damage.HitTags)
            {
                if (const float* Factor = IgniteActionGuardDamageMultiplier.Find(Tag))
                {
                    // Rounded down to whole points: 15 with a factor of 1.5 is 22.5 and becomes
                    // 22.
                    Amount = FMath::FloorToFloat(Amount * *Factor);
                    bFound = true;
                    break;
                }
            }
        }
        if (!bFound && Damage.bIsBurningBuffActive)
        {
            Amount = FMath::FloorToFloat(Amount * CindervaneGuardDamageMultiplier);
        }
    }
    // The floor of 1 comes before the cap, so the cap has the last word: 0 after rounding becomes
    // 1, and 22 under a cap of 20 becomes 20. A negative cap means no cap, while a cap of 0
    // removes guard damage entirely.
    Amount = FMath::Max(Amount, 1.0f);
    if (GuardDamageCap >= 0.0f)
    {
        Amount = FMath::Min(Amount, GuardDamageCap);
    }
    GuardPoint.SetValue(GuardPoint.Value - Amount);
    OnGuardPointChangeEvent.Broadcast(GuardPoint);
    OnEventStatusUpdate();
    // The hit points were taken first, so the enemy may have died from this same hit. A dead enemy
    // gets no guard break and no cooldown.
    if (IsDead())
    {
        return;
    }
    if (IsGuardPointDepleted())
    {
        bGuardBroke = true;
        bIsGuardBreak = true;
        StartGuardBreakCooldown();
        GuardPointCooldown.ResetValue(true);
    }
    else if (Resolve == EDamageResolve::Blocked)
    {
        OnBlockedEvent.Broadcast();
    }
    // Each hit that gets this far restarts the delay, so regeneration waits for a pause between
    // hits.
    GuardPointRegenerateDelay.ResetValue(true);
}

void ACharacterAIBase::StartGuardBreakCooldown()
{
    float PassiveValue = 0.0f;
    if (const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->GetPassiveSkillConfigFloat(FName(GuardBreakCooldownPassive), PassiveValue);
    }
    // Scales the default and not the current maximum, so repeated breaks don't compound the bonus:
    // a default of 10 with a passive of 0.2 gives 12 every time. Callers must reset the cooldown's
    // value afterwards, so that it starts from this new maximum.
    GuardPointCooldown.SetMaxValue(GuardPointCooldownDefault.MaxValue * (1.0f + PassiveValue));
}

void ACharacterAIBase::TickGuardCooldown(float DeltaSeconds)
{
    // A cooldown already at its minimum is not running. Leaving here makes the refill below happen
    // once, on the frame that crosses the minimum, and not on every later frame.
    if (GuardPointCooldown.Value <= GuardPointCooldown.MinValue)
    {
        return;
    }
    GuardPointCooldown.SetValue(GuardPointCooldown.Value - DeltaSeconds);
    if (GuardPointCooldown.Value > GuardPointCooldown.MinValue)
    {
        return;
    }
    if (!IsDead() && WidgetInteractComponent)
    {
        WidgetInteractComponent->Hide(false);
    }
    ResetGuardPoint(true);
}

// At the guard-break limit the points stay as they are and no event is sent, but the Qi drain
// marks and the prompt are cleared all the same.
void ACharacterAIBase::ResetGuardPoint(bool bIsMax)
{
    if (!IsGuardBreakCountAtLimit())
    {
        // Read before the reset, which would hide the difference. The recovery event is sent only
        // when a full reset really raised the guard.
        const bool bWasBelowMax = GuardPoint.Value < GuardPoint.MaxValue;
        GuardPoint.ResetValue(bIsMax);
        OnGuardPointChangeEvent.Broadcast(GuardPoint);
        if (bIsMax && bWasBelowMax)
        {
            OnGuardRecoveryEvent.Broadcast(GuardPoint);
        }
    }
    ClearQiDrainMarksAndHidePrompt();
}

void ACharacterAIBase::StopGuardAndShield()
{
    // Ending the cooldown first keeps TickGuardCooldown from refilling the guard a second time
    // later.
    GuardPointCooldown.ResetValue(false);
    ResetGuardPoint(true);
}

// ---- Temporary guard-down ----------------------------------------------------------------------

void ACharacterAIBase::SetTemporaryGuardDown(float Seconds)
{
    // Replaces the time left, even with a shorter one. Negative time becomes 0, and a time no
    // greater than the epsilon ends the guard-down, with listeners told false.
    TemporaryGuardDownRemaining = FMath::Max(Seconds, 0.0f);
    bTemporaryGuardDown = TemporaryGuardDownRemaining > TemporaryGuardDownEpsilon;
    OnTemporaryGuardDownUpdated.Broadcast(bTemporaryGuardDown);
    OnEventUpdateTemporaryGuardDown(bTemporaryGuardDown);
}

void ACharacterAIBase::SetTemporaryGuardDownIfInactive(float Seconds)
{
    if (!bTemporaryGuardDown)
    {
        SetTemporaryGuardDown(Seconds);
    }
}

void ACharacterAIBase::ClearTemporaryGuardDown()
{
    if (!bTemporaryGuardDown)
    {
        return;
    }
    bTemporaryGuardDown = false;
    TemporaryGuardDownRemaining = 0.0f;
    OnTemporaryGuardDownUpdated.Broadcast(false);
    OnEventUpdateTemporaryGuardDown(false);
}

// ---- Shields -----------------------------------------------------------------------------------

void ACharacterAIBase::ReportShieldPoint()
{
    OnShieldPointChangeEvent.Broadcast(ShieldPoint);
    OnEventUpdateShieldGauge(ShieldPoint.Value, ShieldPoint.MaxValue);
}

void ACharacterAIBase::SetShieldPoint(float NewShieldPoint)
{
    // Setting the present value again is silent, so callers may repeat it without flooding the
    // gauge's listeners.
    if (NewShieldPoint == ShieldPoint.Value)
    {
        return;
    }
    ShieldPoint.SetValue(NewShieldPoint);
    ReportShieldPoint();
}

void ACharacterAIBase::SetMaxShieldPoint(float NewMaxShieldPoint)
{
    if (NewMaxShieldPoint == ShieldPoint.MaxValue)
    {
        return;
    }
    ShieldPoint.SetMaxValue(NewMaxShieldPoint);
    ReportShieldPoint();
}

void ACharacterAIBase::ResetShieldPointToMax()
{
    ShieldPoint.ResetValue(true);
}

bool ACharacterAIBase::CanShieldBlock() const
{
    if (bTemporaryGuardDown || bCanNeverBlock)
    {
        return false;
    }
    return IsHoldingShield() && HasShieldPoint();
}

// Unlike CanShieldBlock, this needs a large shield and ignores a temporary guard-down: such an
// enemy can still deflect while it can't block.
bool ACharacterAIBase::CanShieldDeflect() const
{
    return !bCanNeverBlock && IsHoldingLargeShield() && HasShieldPoint();
}

void ACharacterAIBase::ApplyShieldDamage(float Amount)
{
    const float Before = ShieldPoint.Value;
    ShieldPoint.SetValue(ShieldPoint.Value - Amount);
    // Compares with the stored result and not with Amount, so listeners hear only of a real
    // change.
    if (ShieldPoint.Value != Before)
    {
        ReportShieldPoint();
    }
    if (!HasShieldPoint())
    {
        // An empty shield is lost from whichever hand holds one. The type is changed to Hand
        // before the two notifications, so a listener that reads the enemy already sees the hand
        // empty.
        if (IsShieldType(WeaponTypeLeftHanded))
        {
            WeaponTypeLeftHanded = EAIWeaponType::Hand;
            OnEventWeaponLeftHandedChanged(EAIWeaponType::Hand);
            OnWeaponLeftHandedChanged.Broadcast(EAIWeaponType::Hand);
        }
        if (IsShieldType(WeaponTypeRightHanded))
        {
            WeaponTypeRightHanded = EAIWeaponType::Hand;
            OnEventWeaponRightHandedChanged(EAIWeaponType::Hand);
            OnWeaponRightHandedChanged.Broadcast(EAIWeaponType::Hand);
        }
        OnEventShieldBreak();
        OnShieldBreakEvent.Broadcast();
    }
    else
    {
        const auto* SpecialShield = GetActiveNotifyState<UNotifyAITemporarySpecialShield>();
        // An active special shield can mute the block reaction through bShieldBlockReact; without
        // such a notify state the event is sent.
        if (!SpecialShield || SpecialShield->bShieldBlockReact)
        {
            OnShieldBlockEvent.Broadcast();
        }
    }
    OnEventStatusUpdate();
}

// ---- Poise -------------------------------------------------------------------------------------

bool ACharacterAIBase::HasPoise() const
{
    // While poise recovers, both this and IsPoiseBroken are false: StartPoiseRecovery clears the
    // broken flag, but the remaining time still withholds poise.
    return !IsDead() && PoiseSetting.bUsePoise && !bPoiseDisabled &&
           !HasActiveNotifyState(UNotifyStateOpenForAttacked::StaticClass()) && !bPoiseBroken &&
           PoiseRecoveryRemaining <= 0.0f;
}

bool ACharacterAIBase::IsPoiseBroken() const
{
    return PoiseSetting.bUsePoise && !bPoiseDisabled &&
           !HasActiveNotifyState(UNotifyStateOpenForAttacked::StaticClass()) && bPoiseBroken;
}

void ACharacterAIBase::StartPoiseRecovery()
{
    PoiseRecoveryRemaining = PoiseSetting.PoiseCooldown;
    // With no cooldown, poise is refilled here, because TickGuardAndPoise refills only when a
    // positive remaining time runs out.
    if (PoiseSetting.PoiseCooldown <= 0.0f)
    {
        CurrentPoise = PoiseSetting.MaxPoise;
    }
    bPoiseBroken = false;
}

void ACharacterAIBase::ResetPoise()
{
    CurrentPoise = PoiseSetting.MaxPoise;
    bPoiseBroken = false;
}

// ---- Stun --------------------------------------------------------------------------------------

void ACharacterAIBase::Stun(float Seconds)
{
    // A new stun replaces the time left and is not added to it: with 3 seconds left, Stun(1)
    // leaves 1. Times up to the epsilon are ignored.
    if (Seconds > StunEpsilon)
    {
        StunRemaining = Seconds;
    }
}

// ---- Damage ------------------------------------------------------------------------------------

float ACharacterAIBase::GetReducedDamage(float Damage) const
{
    // Resistance works only while poise holds, and the clamp keeps it from ever raising damage.
    const float Factor = HasPoise() && PoiseSetting.bUseDamageResistance
                             ? FMath::Clamp(PoiseDamageTakenMultiplier, 0.0f, 1.0f)
                             : 1.0f;
    if (Factor <= 0.0f)
    {
        return 0.0f;
    }
    // Rounds down but never below 1: half of 25 is 12.5 and becomes 12, half of 1 becomes 0 and is
    // lifted to 1. Only a factor of 0, handled above, cancels a hit completely. The rounding also
    // applies without resistance.
    return FMath::Max(FMath::FloorToFloat(Factor * Damage), 1.0f);
}

float ACharacterAIBase::GetReducedHitPointDamage(const DamageProperty& Damage, float Amount) const
{
    // Pure damage skips the rounding and the minimum of 1 as well as the resistance.
    return Damage.bIsPureDamage ? Amount : GetReducedDamage(Amount);
}

bool ACharacterAIBase::PredictLethalDamage(const DamageProperty& Damage) const
{
    // A hit the enemy would block takes no hit points.
    AIBlockQuery Query;
    if (IsBlockingAttack(Damage, Query))
    {
        return false;
    }
    // Damage equal to the remaining hit points counts as lethal: 40 against 40 is a kill.
    return GetReducedDamage(Damage.AttackDamage) >= GetHitPoint();
}

void ACharacterAIBase::TakeHitPointLoss(float Damage, bool bHit)
{
    const float Current = GetHitPoint();
    // An enemy that can't die is left with 1 hit point: 50 damage against 30 gives 1, not -20.
    SetHitPoint(!CanDie() && Damage >= Current ? 1.0f : Current - Damage);
    if (IsDead())
    {
        HandleCharacterDeath(bHit);
        return;
    }
    if (GuardPointCooldown.Value <= GuardPointCooldown.MinValue)
    {
        return;
    }
    // Every hit-point loss during the cooldown shortens it by a fixed time, whatever the damage:
    // with 4 seconds left and a reduction of 1.5, 2.5 remain. If that ends it, the guard is
    // refilled at once, just as when time runs out.
    GuardPointCooldown.SetValue(GuardPointCooldown.Value - GuardPointReductionTime);
    if (GuardPointCooldown.Value > GuardPointCooldown.MinValue)
    {
        return;
    }
    if (WidgetInteractComponent)
    {
        WidgetInteractComponent->Hide(false);
    }
    ResetGuardPoint(true);
}

// Takes the amount as final: the poise resistance of GetReducedDamage is not applied here.
void ACharacterAIBase::AITakeHitPointDamage(float Damage, bool bHit)
{
    if (!CanTakeHitPointDamage())
    {
        return;
    }
    if (Damage < 0.0f)
    {
        UE_LOG(LogCharacterAIGuard, Warning, TEXT("%s: negative hit-point damage %g taken as 0"), *GetName(),
               Damage);
        // A negative amount would otherwise add hit points. The call still goes on with 0, so it
        // shortens a running guard cooldown.
        Damage = 0.0f;
    }
    TakeHitPointLoss(Damage, bHit);
}

void ACharacterAIBase::ApplyHitPointDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                           DamageResult& Result)
{
    (void)HitResult;
    if (Result.HitPointDamage > 0.0f)
    {
        // Worked out before the poise loss below, so the hit that breaks poise is itself still
        // reduced by it.
        const float HitPointDamage = GetReducedHitPointDamage(Damage, Result.HitPointDamage);
        if (CanTakeHitPointDamage())
        {
            TakeHitPointLoss(HitPointDamage, true);
        }
    }
    bool bGuardBroke = false;
    if (Result.GuardPointDamage > 0.0f)
    {
        // The resolve decides where the guard-point damage goes: the shield takes it for the two
        // shield outcomes, the guard for all others.
        if (Result.Resolve == EDamageResolve::ShieldBlocked ||
            Result.Resolve == EDamageResolve::ShieldDeflected)
        {
            ApplyShieldDamage(Result.GuardPointDamage);
        }
        else
        {
            ApplyGuardDamage(Damage, Result.GuardPointDamage, Result.Resolve, bGuardBroke);
        }
    }
    // Poise loses the unreduced hit-point damage, and a hit that breaks the guard spares it. With
    // 20 poise left, 35 damage clamps to 0 and marks it broken; the flag then stays until
    // StartPoiseRecovery or ResetPoise clears it.
    if (Result.HitPointDamage > 0.0f && !bGuardBroke && HasPoise())
    {
        CurrentPoise = FMath::Clamp(CurrentPoise - Result.HitPointDamage, 0.0f, PoiseSetting.MaxPoise);
        if (CurrentPoise <= 0.0f)
        {
            bPoiseBroken = true;
        }
    }
}

// ---- Per-frame steps ---------------------------------------------------------------------------

void ACharacterAIBase::TickGuardAndPoise(float DeltaSeconds)
{
    const bool bRecovery = IsGuardRecoveryAllowed();
    if (bRecovery)
    {
        TickGuardCooldown(DeltaSeconds);
    }
    // Reads the cooldown again after the tick above, so the frame that ends it may go on to the
    // delay. A special shield holds back the delay and the regeneration, but not the cooldown.
    if (bRecovery && GuardPointCooldown.Value <= GuardPointCooldown.MinValue &&
        !HasActiveNotifyState(UNotifyAITemporarySpecialShield::StaticClass()))
    {
        if (GuardPointRegenerateDelay.Value > GuardPointRegenerateDelay.MinValue)
        {
            GuardPointRegenerateDelay.SetValue(GuardPointRegenerateDelay.Value - DeltaSeconds);
        }
        else if (GuardPoint.Value < GuardPoint.MaxValue)
        {
            // Despite its name, the interval serves as points per second: 20 over a frame of 0.05
            // seconds adds 1 point.
            GuardPoint.SetValue(GuardPoint.Value + DeltaSeconds * GuardPointRegenerateInterval);
            OnGuardPointChangeEvent.Broadcast(GuardPoint);
        }
    }
    // Poise recovery is not tied to bRecovery, so it runs on even where guard recovery is paused.
    if (PoiseRecoveryRemaining > 0.0f)
    {
        PoiseRecoveryRemaining -= DeltaSeconds;
        if (PoiseRecoveryRemaining <= 0.0f)
        {
            ResetPoise();
        }
    }
    const bool bPoiseNow = HasPoise();
    // Poise can change through damage, notify states, settings or death, so the result is compared
    // once per call and only a change is reported. This comes after the recovery step, so regained
    // poise shows in the same frame.
    if (bPoiseNow != bPoiseActiveShown)
    {
        bPoiseActiveShown = bPoiseNow;
        bPoiseNow ? OnPoiseActive() : OnPoiseLost();
    }
    if (bTemporaryGuardDown)
    {
        TemporaryGuardDownRemaining -= DeltaSeconds;
        // Ends at the same epsilon that SetTemporaryGuardDown starts from, and clears the leftover
        // before the listeners are told.
        if (TemporaryGuardDownRemaining <= TemporaryGuardDownEpsilon)
        {
            TemporaryGuardDownRemaining = 0.0f;
            bTemporaryGuardDown = false;
            OnTemporaryGuardDownUpdated.Broadcast(false);
            OnEventUpdateTemporaryGuardDown(false);
        }
    }
    if (StunRemaining > StunEpsilon)
    {
        StunRemaining -= DeltaSeconds;
    }
}

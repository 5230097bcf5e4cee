// The player's qi: payments, the crack life cycle of the top bar with its healing clocks, and
// overheat, which pays an overdrawn cost in hit points. Also the passive and charm queries that
// every resource of the player asks.
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Combat/ShadowFlurryGhost.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

namespace
{
// Overheat and poison payments leave at least this many hit points.
constexpr float OverheatHitPointFloor = 1.0f;
// Hit points below this count as "at most 1" for the empty-qi test.
constexpr float NearlyDeadHitPoints = 1.0000001f;
} // namespace

// ---- Passive and charm queries ----------------------------------------------------------------------

bool ACharacterPlayerBase::IsPassiveSkillTagNameActive(FName RowName) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    return Skills && Skills->IsPassiveSkillTagNameActive(RowName);
}

// Default is returned when there is no skill manager. Otherwise it is the starting value that the
// lookup may overwrite.
float ACharacterPlayerBase::GetPassiveSkillFloat(FName RowName, float Default) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    float Value = Default;
    if (Skills)
    {
        Skills->GetPassiveSkillConfigFloat(RowName, Value);
    }
    return Value;
}

int32 ACharacterPlayerBase::GetPassiveSkillInteger(FName RowName, int32 Default) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    int32 Value = Default;
    if (Skills)
    {
        Skills->GetPassiveSkillConfigInteger(RowName, Value);
    }
    return Value;
}

bool ACharacterPlayerBase::IsPoisoned() const
{
    return StatusEffectComponent && StatusEffectComponent->IsStatusEffectActive(TAG_StatusEffect_Poison);
}

// ---- Queries ----------------------------------------------------------------------------------------

bool ACharacterPlayerBase::CanOverheat() const
{
    return IsPassiveSkillTagNameActive(FName(OverheatPassive));
}

bool ACharacterPlayerBase::CanCriticalCrack() const
{
    // Needs a bar that can still break: at minimum qi, MakeOneBarChangeStatus clears the cracks
    // and doesn't consume anything.
    return Qi.Value > Qi.MinValue && CriticalCrackAmount > 0;
}

// While this holds, both payment methods return at once, without cracks, damage or a broadcast,
// and the cost preview is 0.
bool ACharacterPlayerBase::ShouldIgnoreQiCost() const
{
    return bIsBurningBuffActive && IsPassiveSkillTagNameActive(FName(GodModeCharm));
}

int32 ACharacterPlayerBase::CalculateOverheatAmount(int32 InAmount) const
{
    // Gives the missing part of a cost: a cost of 5 with 3 qi gives 2, and a cost that is covered
    // gives 0. ConsumeQiAndCalculateOverheatDamage doesn't charge by this amount.
    return FMath::Max(InAmount - Qi.Value, 0);
}

// A cost equal to the qi still counts as affordable. If it isn't affordable, Crack means that
// overheat can pay for it, and CriticalCrack means that it can't.
EPlayerQiBarStatus ACharacterPlayerBase::ResolveQiBarStatus(int32 InQi, int32 Cost, bool bCanOverheat)
{
    if (InQi >= Cost)
    {
        return EPlayerQiBarStatus::Normal;
    }
    return bCanOverheat ? EPlayerQiBarStatus::Crack : EPlayerQiBarStatus::CriticalCrack;
}

EPlayerQiBarStatus ACharacterPlayerBase::GetQiBarStatusForCost(int32 Cost) const
{
    // A cost that is ignored is passed as 0, so the bar shows Normal whatever the qi is.
    return ResolveQiBarStatus(Qi.Value, ShouldIgnoreQiCost() ? 0 : Cost, CanOverheat());
}

void ACharacterPlayerBase::SetQiCostPreview(int32 Cost)
{
    // Negative costs become 0. An unchanged preview returns without a broadcast, so this can be
    // called every frame without redrawing the bar.
    const int32 NewPreview = ShouldIgnoreQiCost() ? 0 : FMath::Max(Cost, 0);
    if (NewPreview == QiCostPreview)
    {
        return;
    }
    QiCostPreview = NewPreview;
    OnQiBarChanged.Broadcast(false);
}

bool ACharacterPlayerBase::IsQiEmptyNearlyDead() const
{
    // Any qi left, or costs that are ignored, means that the player can still act.
    if (Qi.Value > Qi.MinValue || ShouldIgnoreQiCost())
    {
        return false;
    }
    // With no qi left, the player is stuck if hit points can't pay because the passive disables
    // overheat, or if they are already at the floor. The bound is just above 1 so that exactly 1,
    // the amount TakeOverheatDamage leaves, passes the strict comparison.
    return IsPassiveSkillTagNameActive(FName(DisableOverheatPassive)) || HitPoint.Value < NearlyDeadHitPoints;
}

// Gives the plain product for a number of qi, without the rounding up and the poison share that
// the payments add.
float ACharacterPlayerBase::GetOverheatQiPenaltyHealthAmount(int32 InQiAmount) const
{
    return InQiAmount > 0 ? static_cast<float>(InQiAmount) * OverheatQiPenaltyHealthAmount : 0.0f;
}

// ---- Value changes ----------------------------------------------------------------------------------

void ACharacterPlayerBase::AddQi(int32 Amount)
{
    if (Qi.Value < Qi.MaxValue)
    {
        Qi.AddValue(Amount);
    }
    else if (CrackAmount > 0)
    {
        --CrackAmount;
    }
    else if (CriticalCrackAmount > 0)
    {
        --CriticalCrackAmount;
    }
    // Sent whichever branch ran. The second value is the amount asked for, not the amount that was
    // really gained.
    OnEventRecoverQi(static_cast<float>(Qi.Value), static_cast<float>(Amount));
    OnQiBarChanged.Broadcast(false);
}

void ACharacterPlayerBase::AddQiByEnemyDead()
{
    if (AdditionalQiByKilling > 0)
    {
        AddQi(AdditionalQiByKilling);
    }
}

// A full payment also wipes the cracks and their healing clocks. MakeOneBarChangeStatus therefore
// consumes its single point through Qi directly.
void ACharacterPlayerBase::ConsumeQi(int32 Amount)
{
    Qi.ConsumeValue(Amount);
    // The part just paid leaves the preview: a preview of 5 after paying 3 shows 2. It never goes
    // below 0.
    QiCostPreview = FMath::Max(QiCostPreview - Amount, 0);
    CrackAmount = 0;
    CriticalCrackAmount = 0;
    CurrentCrackedBarRecovery = 0.0f;
    CurrentCriticalCrackedBarRecovery = 0.0f;
    OnQiBarChanged.Broadcast(false);
    OnEventConsumeQi(static_cast<float>(Qi.Value), static_cast<float>(Amount));
}

// Puts qi and cracks back together, so no crack from before the reset can break a bar afterwards.
// The cost preview is left as it is.
void ACharacterPlayerBase::ResetQi(bool bMaxValue)
{
    Qi.ResetValue(bMaxValue);
    CrackAmount = 0;
    CriticalCrackAmount = 0;
    CurrentCrackedBarRecovery = 0.0f;
    CurrentCriticalCrackedBarRecovery = 0.0f;
    OnQiBarChanged.Broadcast(false);
}

void ACharacterPlayerBase::SetQiValue(int32 NewValue)
{
    // Changes the number alone. Cracks and healing clocks stay as they are, unlike with ConsumeQi
    // and ResetQi.
    Qi.SetValue(NewValue);
    OnQiBarChanged.Broadcast(false);
}

// Raising the maximum also grants the added points: from 5 to 7 with 3 qi gives 5 qi. Lowering it
// just cuts off what no longer fits: from 7 to 4 with 6 qi gives 4.
void ACharacterPlayerBase::SetMaxQi(int32 NewMax, bool bUpdate)
{
    // Taken before the maximum is overwritten, as the difference can't be worked out afterwards.
    const int32 Delta = NewMax - Qi.MaxValue;
    Qi.MaxValue = NewMax;
    // The upper bound is never below the minimum, so the clamp keeps a valid range even for a new
    // maximum under MinValue.
    Qi.SetValue(
        FMath::Clamp(Delta > 0 ? Qi.Value + Delta : Qi.Value, Qi.MinValue, FMath::Max(Qi.MinValue, NewMax)));
    // With bUpdate false the caller has to see to the bar's refresh.
    if (bUpdate)
    {
        OnQiBarChanged.Broadcast(false);
    }
}

// Moves the top bar one step along intact, cracked, critical, broken, and returns true just for
// the step that breaks it. From an intact bar the first call sets a crack, the second turns it
// critical, and the third takes 1 qi.
bool ACharacterPlayerBase::MakeOneBarChangeStatus()
{
    // With no qi there is no bar that could crack, so leftover cracks are dropped and nothing is
    // broadcast.
    if (Qi.Value <= Qi.MinValue)
    {
        CrackAmount = 0;
        CriticalCrackAmount = 0;
        return false;
    }
    bool bBroke = false;
    // The critical crack is tested first, so the bar nearest to breaking is finished before
    // another crack is worsened.
    if (CriticalCrackAmount > 0)
    {
        --CriticalCrackAmount;
        Qi.ConsumeValue(1);
        // Sent when a bar breaks, not when it merely cracks.
        OnEventQiCrack();
        bBroke = true;
    }
    else if (CrackAmount > 0)
    {
        ++CriticalCrackAmount;
        --CrackAmount;
    }
    else
    {
        CrackAmount = 1;
    }
    OnQiBarChanged.Broadcast(false);
    // Every step restarts both clocks, so healing begins only after the shots stop for the full
    // recovery time.
    CurrentCrackedBarRecovery = 0.0f;
    CurrentCriticalCrackedBarRecovery = 0.0f;
    return bBroke;
}

// Ordinary and critical cracks heal on separate clocks with separate recovery times. A clock
// stands still while its count is 0.
void ACharacterPlayerBase::TickQiBarCracks(float DeltaSeconds)
{
    // The test comes before the addition: a bar heals on the first frame whose clock has already
    // reached the recovery time.
    if (CrackAmount != 0)
    {
        // With a recovery time of 2 and frames of 0.5, the clock stands at 2 after four frames, so
        // the fifth one heals a bar and ends with the clock at 0.5.
        if (CurrentCrackedBarRecovery >= CrackedBarRecovery)
        {
            CurrentCrackedBarRecovery = 0.0f;
            CrackAmount = FMath::Max(CrackAmount - 1, 0);
            OnQiBarChanged.Broadcast(false);
        }
        CurrentCrackedBarRecovery += DeltaSeconds;
    }
    if (CriticalCrackAmount != 0)
    {
        if (CurrentCriticalCrackedBarRecovery >= CriticalCrackedBarRecovery)
        {
            CurrentCriticalCrackedBarRecovery = 0.0f;
            // A critical crack heals straight to intact and doesn't go back to an ordinary crack
            // first.
            CriticalCrackAmount = FMath::Max(CriticalCrackAmount - 1, 0);
            OnQiBarChanged.Broadcast(false);
        }
        CurrentCriticalCrackedBarRecovery += DeltaSeconds;
    }
}

// ---- Payments and overheat --------------------------------------------------------------------------

void ACharacterPlayerBase::ConsumeQiAndCalculateOverheatDamage(int32 ConsumeQiAmount)
{
    if (ShouldIgnoreQiCost())
    {
        return;
    }
    // Read before the payment, so the events that a payment sends can't change whether the poison
    // share is due.
    const bool bPoisoned = IsPoisoned();
    const float Cost = static_cast<float>(ConsumeQiAmount);
    const bool bOverdrawn = ConsumeQiAmount > Qi.Value;
    if (bOverdrawn)
    {
        // Listeners hear of the overheat before they hear of the damage it causes.
        SetOverheat(true);
        // The whole cost is charged, not only the missing part.
        float Damage = ConsumeQiAmount > 0 ? FMath::CeilToFloat(Cost * OverheatQiPenaltyHealthAmount) : 0.0f;
        if (bPoisoned)
        {
            // The poison share is added after the rounding, so the sum may have a fraction. With a
            // penalty of 2.5 and a poison rate of 0.5 per qi, a cost of 3 gives 7.5, rounded up to
            // 8, plus 1.5, which is 9.5.
            Damage += Cost * OverheatPoisonDamagePerQi;
        }
        TakeOverheatDamage(Damage);
    }
    else
    {
        ConsumeQi(ConsumeQiAmount);
        if (bPoisoned)
        {
            // Poison takes hit points even when the qi covers the cost, but without setting
            // overheat.
            TakeOverheatDamage(Cost * OverheatPoisonDamagePerQi);
        }
    }
    // Reports the full cost in both cases; the flag tells listeners that hit points paid and not
    // qi.
    OnPlayerConsumeQIDelegate.Broadcast(ConsumeQiAmount, bOverdrawn);
}

// Pays for one quick shot. With qi left it wears down the top bar by one step, and without qi it
// charges hit points. The result is true just when a bar broke, so an overheated shot returns
// false although it was paid for.
bool ACharacterPlayerBase::ConsumeQiAndCalculateOverheatDamageQuickshot()
{
    if (ShouldIgnoreQiCost())
    {
        return false;
    }
    const bool bPoisoned = IsPoisoned();
    // The shot counts as one qi, so the overdraw is 1 at zero qi and 0 as soon as a single point
    // is left.
    const int32 Overdraw = FMath::Max(1 - Qi.Value, 0);
    if (Overdraw > 0)
    {
        SetOverheat(true);
        // QuickShotQiCost scales the penalty before it is rounded up: an overdraw of 1 with a
        // penalty of 10 and a shot cost of 0.25 gives 2.5, charged as 3.
        float Damage = FMath::CeilToFloat(static_cast<float>(Overdraw) * OverheatQiPenaltyHealthAmount *
                                          QuickShotQiCost);
        if (bPoisoned)
        {
            Damage += OverheatPoisonDamagePerQi * QuickShotQiCost;
        }
        TakeOverheatDamage(Damage);
        OnPlayerConsumeQIDelegate.Broadcast(1, true);
        return false;
    }
    const bool bBroke = MakeOneBarChangeStatus();
    if (bPoisoned)
    {
        // Poison is charged for every shot, including those that just crack the bar.
        TakeOverheatDamage(OverheatPoisonDamagePerQi * QuickShotQiCost);
    }
    // A shot that only cracks the bar is no payment.
    if (bBroke)
    {
        OnPlayerConsumeQIDelegate.Broadcast(1, false);
    }
    return bBroke;
}

// Changes the overheat state and tells content and listeners, but just when the value really
// changes, so repeated overdrawn payments don't repeat the events.
void ACharacterPlayerBase::SetOverheat(bool bValue)
{
    if (bValue != bIsOverheat)
    {
        bIsOverheat = bValue;
        OnEventOverheatChanged(bValue);
        OnPlayerOverheatChanged.Broadcast(bValue);
    }
    // Worked out on every call, even when overheat itself stays the same, because the hit points
    // or the passive may have changed since the last one. It is always false without overheat.
    bIsOverheatNearlyDead = bIsOverheat && (HitPoint.Value <= OverheatHitPointFloor ||
                                            IsPassiveSkillTagNameActive(FName(DisableOverheatPassive)));
}

// Takes a payment in hit points that can't kill, since at least 1 is left: with 3 hit points, an
// amount of 5 leaves 1. With the passive that disables overheat it does nothing and sends no
// event.
void ACharacterPlayerBase::TakeOverheatDamage(float Amount)
{
    if (IsPassiveSkillTagNameActive(FName(DisableOverheatPassive)))
    {
        return;
    }
    // Goes through SetHitPoint, so the health display follows the payment.
    SetHitPoint(FMath::Max(HitPoint.Value - Amount, OverheatHitPointFloor));
    // Listeners get the amount charged, which can be more than the hit points really lost at the
    // floor.
    OnTakeOverheatDamage.Broadcast(Amount);
    OnEventStatusUpdate();
}

// ---- Content's events -------------------------------------------------------------------------------

void ACharacterPlayerBase::OnEventConsumeQi(float CurrentQi, float ConsumeValue)
{
    // The event goes out by its name. RegisterResourceReflection registers the same name, with the
    // parameters in this order.
    DispatchScriptEvent(this, TEXT("OnEventConsumeQi"), CurrentQi, ConsumeValue);
}

void ACharacterPlayerBase::OnEventRecoverQi(float CurrentQi, float RecoverValue)
{
    DispatchScriptEvent(this, TEXT("OnEventRecoverQi"), CurrentQi, RecoverValue);
}

void ACharacterPlayerBase::OnEventQiCrack()
{
    DispatchScriptEvent(this, TEXT("OnEventQiCrack"));
}

void ACharacterPlayerBase::OnEventOverheatChanged(bool bValue)
{
    DispatchScriptEvent(this, TEXT("OnEventOverheatChanged"), bValue);
}

void ACharacterPlayerBase::OnEventQiDraining()
{
    // Native code takes over when the dispatch reports false, so OnEventQiDraining_Implementation
    // and the script event don't both run. The other events in this group have no such fallback.
    if (!DispatchScriptEvent(this, TEXT("OnEventQiDraining")))
    {
        OnEventQiDraining_Implementation();
    }
}

// ---- Reflection of the qi, ignite, quick-shot and qi-drain members ------------------------------------

void ACharacterPlayerBase::RegisterResourceReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    constexpr auto Callable = FUNC_BlueprintCallable;
    constexpr auto Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    constexpr auto Event = FUNC_BlueprintEvent | FUNC_Event;
    Class.Interface<IQuickShotHitScanInterface>();

    // Qi, cracks and overheat.
    REFLECT_PROPERTY(Class, CrackAmount, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CriticalCrackAmount, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiCostPreview, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OverheatQiPenaltyHealthAmount, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OverheatPoisonDamagePerQi, CPF_Edit | CPF_BlueprintVisible);
    // Assignable delegates can be bound from Blueprint, which lets content follow payments and
    // overheat without overriding a method.
    REFLECT_PROPERTY(Class, OnPlayerConsumeQIDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPlayerOverheatChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnTakeOverheatDamage, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, GetQi, {}, Pure);
    REFLECT_FUNCTION(Class, GetQiValue, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxQiValue, {}, Pure);
    REFLECT_FUNCTION(Class, GetCrackAmount, {}, Pure);
    REFLECT_FUNCTION(Class, GetCriticalCrackAmount, {}, Pure);
    REFLECT_FUNCTION(Class, AddQi, {"Amount"}, Callable);
    REFLECT_FUNCTION(Class, AddQiByEnemyDead, {}, Callable);
    REFLECT_FUNCTION(Class, ConsumeQi, {"Amount"}, Callable);
    REFLECT_FUNCTION(Class, ConsumeQiAndCalculateOverheatDamage, {"ConsumeQiAmount"}, Callable);
    REFLECT_FUNCTION(Class, ConsumeQiAndCalculateOverheatDamageQuickshot, {}, Callable);
    REFLECT_FUNCTION(Class, CalculateOverheatAmount, {"InAmount"}, Pure);
    REFLECT_FUNCTION(Class, MakeOneBarChangeStatus, {}, Callable);
    REFLECT_FUNCTION(Class, ResetQi, {"bMaxValue"}, Callable);
    REFLECT_FUNCTION(Class, SetQiValue, {"NewValue"}, Callable);
    REFLECT_FUNCTION(Class, SetOverheat, {"bValue"}, Callable);
    REFLECT_FUNCTION(Class, IsOverheat, {}, Pure);
    REFLECT_FUNCTION(Class, IsOverheatNearlyDead, {}, Pure);
    REFLECT_FUNCTION(Class, IsQiEmptyNearlyDead, {}, Pure);
    REFLECT_FUNCTION(Class, TakeOverheatDamage, {"Amount"}, Callable);
    REFLECT_FUNCTION(Class, GetOverheatQiPenaltyHealthAmount, {"InQiAmount"}, Pure);
    REFLECT_FUNCTION(Class, GetOverheatPoisonDamagePerQi, {}, Pure);
    REFLECT_FUNCTION(Class, OnEventConsumeQi, {"CurrentQi", "ConsumeValue"}, Event);
    REFLECT_FUNCTION(Class, OnEventRecoverQi, {"CurrentQi", "RecoverValue"}, Event);
    REFLECT_FUNCTION(Class, OnEventQiCrack, {}, Event);
    REFLECT_FUNCTION(Class, OnEventOverheatChanged, {"bValue"}, Event);
    REFLECT_FUNCTION(Class, OnEventQiDraining, {}, Event);

    // Ignite gauge, burning buff, ignite skills and heavy charge.
    REFLECT_PROPERTY(Class, IgniteGauge, CPF_BlueprintVisible);
    // Read-only for Blueprint graphs: content can see the buff's state but has to switch it
    // through the activation functions, which keeps graphs from setting the flag alone.
    REFLECT_PROPERTY(Class, bIsBurningBuffActive, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, bIsBurningDrainPaused, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BurningBuffDrainPerSecond, CPF_Edit | CPF_BlueprintVisible);
    // Read-only for the same reason; graphs use CancelHeavyCharge and ResetHeavyCharge to change
    // the state.
    REFLECT_PROPERTY(Class, HeavyChargeState, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_FUNCTION(Class, SetIgniteValue, {"IgniteValue", "IgniteEvent"}, Callable);
    REFLECT_FUNCTION(Class, AddIgniteValue, {"IgniteValue", "IgniteEvent"}, Callable);
    REFLECT_FUNCTION(Class, RemoveIgniteValue, {"IgniteValue", "IgniteEvent"}, Callable);
    REFLECT_FUNCTION(Class, ResetIgniteGauge, {"bToMaxValue"}, Callable);
    REFLECT_FUNCTION(Class, GetIgniteGaugeRawValue, {}, Pure);
    REFLECT_FUNCTION(Class, GetIgniteGaugeMaxValue, {}, Pure);
    REFLECT_FUNCTION(Class, GetMinIgniteValue, {}, Pure);
    REFLECT_FUNCTION(Class, GetIgniteGaugePercent, {}, Pure);
    REFLECT_FUNCTION(Class, IsIgniteGaugeMax, {}, Pure);
    REFLECT_FUNCTION(Class, IsIgniteGaugeMin, {}, Pure);
    REFLECT_FUNCTION(Class, ActivateBurningBuff, {"IgniteConsumeRate"}, Callable);
    REFLECT_FUNCTION(Class, ActivateBurningBuffForDuration, {"Duration"}, Callable);
    REFLECT_FUNCTION(Class, DeactivateBurningBuff, {}, Callable);
    REFLECT_FUNCTION(Class, IsBurningBuffActive, {}, Pure);
    REFLECT_FUNCTION(Class, GetBurningBuffDrainMultiplier, {}, Pure);
    REFLECT_FUNCTION(Class, OnDeflectWhileBurning, {}, Callable);
    REFLECT_FUNCTION(Class, OnHitBurstStrikeWindow, {}, Callable);
    REFLECT_FUNCTION(Class, AddIgniteSkillGauge, {"Amount"}, Callable);
    REFLECT_FUNCTION(Class, AddIgniteStacks, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, HasEnoughIgniteStack, {}, Pure);
    REFLECT_FUNCTION(Class, HasTakeableIgniteStack, {}, Pure);
    REFLECT_FUNCTION(Class, SetIgniteExtraStacks, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, GetHeavyChargeState, {}, Pure);
    REFLECT_FUNCTION(Class, CancelHeavyCharge, {}, Callable);
    REFLECT_FUNCTION(Class, ResetHeavyCharge, {}, Callable);
    REFLECT_FUNCTION(Class, OnIgniteGaugePercentChanged, {"OldValue", "CurrentValue"}, Event);
    REFLECT_FUNCTION(Class, OnEventCindervaneBuffActive, {}, Event);
    REFLECT_FUNCTION(Class, OnEventCindervaneBuffDeactive, {}, Event);
    REFLECT_FUNCTION(Class, OnEventCindervaneBuffTick, {"Value"}, Event);
    REFLECT_FUNCTION(Class, OnEventHeavyChargeAttackEnd, {}, Event);
    REFLECT_FUNCTION(Class, OnEventHeavyChargeAttackReady, {}, Event);

    // Quick shot, aim and mark target.
    REFLECT_PROPERTY(Class, bIsAiming, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_FUNCTION(Class, GetQuickShotProjectileType, {}, Pure);
    REFLECT_FUNCTION(Class, IsProjectileTypeUnlocked, {"Type"}, Pure);
    REFLECT_FUNCTION(Class, SelectProjectile, {"NewType", "Direction", "bInstant"}, Callable);
    REFLECT_FUNCTION(Class, SetQuickShotProjectileType, {"NewType", "Direction", "bInstant"}, Callable);
    REFLECT_FUNCTION(Class, CycleProjectile, {"Direction"}, Callable);
    REFLECT_FUNCTION(Class, SaveSelectedProjectile, {}, Callable);
    REFLECT_FUNCTION(Class, RestoreSelectedProjectile, {}, Callable);
    REFLECT_FUNCTION(Class, StartQuickShotAim, {}, Callable);
    REFLECT_FUNCTION(Class, ExitAimMode, {}, Callable);
    REFLECT_FUNCTION(Class, IsInAimMode, {}, Pure);
    REFLECT_FUNCTION(Class, UpdateCrosshairAimTargetState, {"AimTargetState"}, Callable);
    REFLECT_FUNCTION(Class, PlayCrosshairShootAnimation, {}, Callable);
    REFLECT_FUNCTION(Class, GetHitScanTarget, {}, Pure);
    REFLECT_FUNCTION(Class, SetHitScanTarget, {"Target"}, Callable);
    REFLECT_FUNCTION(Class, GetMarkTarget, {}, Pure);
    REFLECT_FUNCTION(Class, SetMarkTarget, {"NewTarget"}, Callable);
    REFLECT_FUNCTION(Class, NotifyMarkTarget, {"NewTarget", "bValue"}, Callable);
    REFLECT_FUNCTION(Class, TickUpdateMarkTarget, {"DeltaSeconds"}, Callable);
    REFLECT_FUNCTION(Class, IsCriticalQuickShot, {"HitTags"}, Pure);
    REFLECT_FUNCTION(Class, TriggerQuickShotHitHeal, {}, Callable);
    REFLECT_FUNCTION(Class, AddBulletTimeBullet, {"Bullet"}, Callable);
    REFLECT_FUNCTION(Class, OnEventMendingShotHeal, {"Value"}, Event);

    // Qi drain and the shadow flurry.
    REFLECT_PROPERTY(Class, QiDrainFilterDataArray, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ShadowFlurryActorClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, AddQiDrainFilters, {"Tags"}, Callable);
    REFLECT_FUNCTION(Class, RemoveQiDrainFilters, {"Tags"}, Callable);
    REFLECT_FUNCTION(Class, GetQiDrainFilterTags, {}, Pure);
    REFLECT_FUNCTION(Class, FindQiDrainTarget, {"SearchMode"}, Callable);
    REFLECT_FUNCTION(Class, HasQiDrainTarget, {}, Pure);
    REFLECT_FUNCTION(Class, GetQiDrainDamageProperty,
                     {"backward", "overrideKnockback", "level", "factor", "extraTags"}, Pure);
    REFLECT_FUNCTION(Class, ResetQiDrainCharm, {}, Callable);
    REFLECT_FUNCTION(Class, SpawnShadowFlurry, {"SkillData"}, Callable);
    REFLECT_FUNCTION(Class, SpawnShadowFlurryGhost, {"SkillData"}, Callable);
}

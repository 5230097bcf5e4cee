/*
 * Runs the player's reactions to how a defence turned out: a guard broken on the ground or in the
 * air, a Qi counter stance, a counter after a parry, and being deflected or parried. The guard
 * break, parried counter and deflected states switch off the automatic start animation, then
 * choose a montage in OnStateBegin_Implementation from the player's current data. A movement block
 * raised on entry is lowered on exit, with bHoldsMovement recording whether there is one to lower.
 * The Qi counter state starts no montage here and works hit by hit through ProcessGetHit.
 */
#include "Feature/PlayerFSM/Reaction/FSMPlayerDefenceOutcomeStates.h"

#include "Engine/HitResult.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/Guard/PlayerGuardableState.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerGuardBreakState, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerGuardBreakInAir, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerQiCounterState, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CounterEventName, Edit);
    REFLECT_PROPERTY(Class, CounterStackThresholds, Edit);
    REFLECT_FUNCTION(Class, GetCounterValue, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UFSMPlayerParriedCounterState, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerGetDeflectedOrGetParriedState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnDamageResult, {"Result"});
}

// ---- UFSMPlayerGuardBreakState ------------------------------------------------------------------

void UFSMPlayerGuardBreakState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // The montage depends on the last damage taken, which is looked up in
    // OnStateBegin_Implementation, so the base must not start one by itself.
    bStartAnimationOnStart = false;
}

void UFSMPlayerGuardBreakState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    // Stays false on the early returns below, so OnStateEnd_Implementation does not lower a block
    // that this run never raised.
    bHoldsMovement = false;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    const DamageProperty Damage = Player->GetLastTakenDamage();
    UAnimMontageInfo* Animation = Player->GetDefensiveAnimation(EDefensiveType::GuardBroken, Damage);
    if (!Animation)
    {
        // No montage is started on this path, so the end is reported at once instead of waiting
        // for one to finish.
        NotifyAnimationEnded();
        return;
    }
    // Turning comes before the push direction is read: the push goes straight back from the
    // facing, and an earlier forward vector would send it along the old one.
    IPlayerGuardableState::TurnToAttackerAfterDefence(Player, Animation, Damage);
    PlayAnimMontageInfo(Animation, -Player->GetActorForwardVector());
    PlayerReaction::HoldMovement(Player);
    bHoldsMovement = true;
    Player->ResetBlockCountInARow();
}

void UFSMPlayerGuardBreakState::OnStateEnd_Implementation()
{
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (Player && bHoldsMovement)
    {
        PlayerReaction::ReleaseMovement(Player);
    }
    bHoldsMovement = false;
    Super::OnStateEnd_Implementation();
}

// ---- UFSMPlayerGuardBreakInAir ------------------------------------------------------------------

UAnimMontageInfo* UFSMPlayerGuardBreakInAir::GetInAirAnimation() const
{
    const ACharacterPlayerBase* Player = GetPlayerCharacter();
    // The cast gives null for a montage info that is not a loop with push-back;
    // UFSMPlayerInAirBase then reports the animation as ended instead of playing it.
    return Player ? Cast<UAnimMontageLoopWithPushBack>(Player->GetDefensiveAnimation(
                        EDefensiveType::GuardBroken, Player->GetLastTakenDamage()))
                  : nullptr;
}

void UFSMPlayerGuardBreakInAir::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    Player->ForceDesiredMovementToForward();
    // Reached even when the base start found no montage, because its early return leaves just the
    // base method.
    PlayerReaction::StartFloatingCooldown(*this, *Player);
}

// ---- UFSMPlayerQiCounterState -------------------------------------------------------------------

void UFSMPlayerQiCounterState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    // Value and level restart together; a level kept from the previous stance would suppress the
    // charge events of the new one.
    CounterValue = 0.0f;
    CounterLevel = static_cast<uint8>(EPlayerQiCounterType::Low);
}

// Turns a hit into a deflection that costs Qi and builds the counter. Unblock attacks, or a
// missing player, take the base path with the result untouched here. Attack types other than
// Normal and Heavy are still deflected but add no value and consume no Qi in this method.
void UFSMPlayerQiCounterState::ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                                             DamageResult& Result)
{
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player || Damage.AttackType == EAttackType::Unblock)
    {
        Super::ProcessGetHit(HitResult, Damage, Result);
        return;
    }
    Result.HitPointDamage = 0.0f;
    Result.Resolve = EDamageResolve::Deflected;
    Result.HitTags.AddTag(TAG_AI_GetDeflect_Counter);
    if (Damage.AttackType == EAttackType::Normal)
    {
        CounterValue += NormalCounterValue;
        Player->ConsumeQiAndCalculateOverheatDamageQuickshot();
    }
    else if (Damage.AttackType == EAttackType::Heavy)
    {
        CounterValue += HeavyCounterValue;
        Player->ConsumeQiAndCalculateOverheatDamage(1);
    }
    // Example: if a normal hit adds 1 and two levels above Low need 2 and 4, the second hit fires
    // the first level, the third fires nothing because CounterLevel already holds it, and the
    // fourth fires the next.
    for (const TPair<EPlayerQiCounterType, float>& Threshold : CounterStackThresholds)
    {
        const uint8 Level = static_cast<uint8>(Threshold.Key);
        // Levels compare by enum value and can only rise. An entry keyed Low never fires, since
        // the level starts there, and a lower entry visited after a higher one is skipped.
        if (CounterLevel < Level && Threshold.Value <= CounterValue)
        {
            CounterLevel = Level;
            Player->OnQiCounterAttackChargeEvent(Threshold.Key);
        }
    }
    Player->OnHitInQiCounterEvent(HitResult);
}

// ---- UFSMPlayerParriedCounterState --------------------------------------------------------------

UFSMPlayerParriedCounterState::UFSMPlayerParriedCounterState()
{
    StateType = EFSMPlayerStateType::CounterAttack;
}

void UFSMPlayerParriedCounterState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    bStartAnimationOnStart = false;
}

void UFSMPlayerParriedCounterState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    bHoldsMovement = false;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    UAnimMontageInfo* Animation = Player->GetParryCounterAnimation();
    if (!Animation)
    {
        return;
    }
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::CounterParry);
    // Blocks desired movement alone, unlike PlayerReaction::HoldMovement, which also blocks
    // movement input; OnStateEnd_Implementation has to lower this same type.
    Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventDesiredMovement));
    bHoldsMovement = true;
    PlayAnimMontageInfo(Animation, FVector::ZeroVector);
}

void UFSMPlayerParriedCounterState::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        if (bHoldsMovement)
        {
            Player->LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventDesiredMovement));
        }
        // Sits outside the bHoldsMovement check, so the target is reset even when no counter
        // montage was found.
        Player->ResetCounterAttackTarget();
    }
    bHoldsMovement = false;
    Super::OnStateEnd_Implementation();
}

// ---- UFSMPlayerGetDeflectedOrGetParriedState ----------------------------------------------------

void UFSMPlayerGetDeflectedOrGetParriedState::OnRootStateMachineStart_Implementation()
{
    Super::OnRootStateMachineStart_Implementation();
    // The binding lasts from root machine start to stop, not just while this state is active,
    // because the result that selects the montage can arrive before the state begins.
    CharacterPlayer = GetPlayerCharacter();
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->OnEventDamageResult.AddUniqueDynamic(
            this, &UFSMPlayerGetDeflectedOrGetParriedState::OnDamageResult);
    }
}

void UFSMPlayerGetDeflectedOrGetParriedState::OnRootStateMachineStop_Implementation()
{
    // Works on the player stored at start, so the handler is removed from the same object it was
    // added to.
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->OnEventDamageResult.RemoveDynamic(this,
                                                  &UFSMPlayerGetDeflectedOrGetParriedState::OnDamageResult);
    }
    Super::OnRootStateMachineStop_Implementation();
}

void UFSMPlayerGetDeflectedOrGetParriedState::OnDamageResult(const DamageResult& Result)
{
    // A newer result overwrites the older one, so the montage is picked from the latest event.
    LastDamageResult = Result;
}

void UFSMPlayerGetDeflectedOrGetParriedState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ClearAnimationEnded();
    bStartAnimationOnStart = false;
}

void UFSMPlayerGetDeflectedOrGetParriedState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    UAnimMontageInfo* Animation = Player->GetGetDeflectedAnimation(LastDamageResult);
    if (!Animation)
    {
        NotifyAnimationEnded();
        return;
    }
    PlayAnimMontageInfo(Animation, FVector::ZeroVector);
}

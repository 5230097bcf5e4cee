// The player states that follow a defensive outcome.
//
// UFSMPlayerGuardBreakState / UFSMPlayerGuardBreakInAir: the guard break on the ground and in the
// air, after a GuardBreak resolution. UFSMPlayerQiCounterState: a stance that deflects every
// blockable hit for no damage and charges the counter value the counter attack spends; each
// threshold reached fires OnQiCounterAttackChargeEvent. UFSMPlayerParriedCounterState: the counter
// after a parry. UFSMPlayerGetDeflectedOrGetParriedState: the player's reaction when an enemy
// deflects or parries one of its own hits.
//
// Rules a caller must know:
// - The guard break holds PreventDesiredMovement and PreventInputMovement one count each from
//   begin to end, like every other holder; the parried counter holds PreventDesiredMovement.
// - Without an animation the guard break and the get-deflected state end at once; the parried
//   counter stays until a transition takes the player out.
// - CounterStackThresholds is walked in its own order: a lower level listed after a higher one
//   that was reached is skipped; Low (the starting level) is never announced.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/PlayerFSM/Reaction/FSMPlayerHurtStates.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UFSMPlayerGuardBreakState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerGuardBreakState, UFSMPlayerAnimMontageState)
protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    bool bHoldsMovement = false;
};

class PRODUCTION_API UFSMPlayerGuardBreakInAir : public UFSMPlayerInAirBase
{
    DECLARE_CLASS(UFSMPlayerGuardBreakInAir, UFSMPlayerInAirBase)
public:
    // The guard-broken reaction of the last taken damage when it is a loop with push-back.
    UAnimMontageInfo* GetInAirAnimation() const override;

protected:
    void OnStateBegin_Implementation() override;
};

class PRODUCTION_API UFSMPlayerQiCounterState : public UFSMPlayerStateNodeBase
{
    DECLARE_CLASS(UFSMPlayerQiCounterState, UFSMPlayerStateNodeBase)
public:
    // What a hit adds to the counter value, by attack type.
    static constexpr float NormalCounterValue = 0.34f;
    static constexpr float HeavyCounterValue = 1.0f;

    FName CounterEventName;
    TMap<EPlayerQiCounterType, float> CounterStackThresholds;
    float CounterValue = 0.0f;
    uint8 CounterLevel = 0;

    float GetCounterValue() const { return CounterValue; }
    void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                       DamageResult& Result) override;

protected:
    void OnStateBegin_Implementation() override;
};

class PRODUCTION_API UFSMPlayerParriedCounterState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerParriedCounterState, UFSMPlayerAnimMontageState)
public:
    UFSMPlayerParriedCounterState();

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    bool bHoldsMovement = false;
};

class PRODUCTION_API UFSMPlayerGetDeflectedOrGetParriedState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerGetDeflectedOrGetParriedState, UFSMPlayerAnimMontageState)
public:
    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;
    DamageResult LastDamageResult;

    // The outcome of one of the player's own hits.
    void OnDamageResult(const DamageResult& Result);

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
};

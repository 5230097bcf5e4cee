// Both sides of a deflect or parry. Defending: UFSMAIDeflectState and UFSMAIParryState answer the
// player's next Normal or Heavy attack whose hit tags match the latest deflect or parry command
// (one answer per command), UFSMAIWaitForParryCounterState waits for the player's counter.
// Receiving: UFSMAIGetDeflect and UFSMAIGetParry react when the player deflected or parried the
// enemy's own attack (entered by transitions on the enemy's OnGetDeflectEvent and OnGetParryEvent).
//
// Rules a caller must know:
// - A hit tagged for both lists is Parried by the deflect state and Deflected by the parry state.
// - A parry command that asks for the parry window answers only while a notify state of exactly
//   the class UNotifyAIParryWindow is active on the enemy.
// - Any other hit, and every hit after the answer, takes the default resolution; a Blocked result
//   then carries bIsTryingToDeflectOrParry, which the block transition reads.
// - The wait for the counter ends its animation after the command's WaitTime; with none (0 or
//   less) it waits until another transition or a UCommandAnimationCancel leaves it.
// - A get-deflect or get-parry state with nothing to play reports its animation ended at once;
//   the end of a montage it did not play is ignored.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class UAnimMontageInfo;

class PRODUCTION_API UFSMAIDeflectState : public UFSMAIStateNodeBase
{
    DECLARE_CLASS(UFSMAIDeflectState, UFSMAIStateNodeBase)
public:
    UFSMAIDeflectState();
    void OnReceiveCommand(UCommandBase* Command) override;
    void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Prop,
                       DamageResult& Result) override;

    bool HasReacted() const { return bReacted; }

private:
    FGameplayTagContainer AcceptedTags;
    FGameplayTagContainer ParryTags;
    bool bReacted = false;
};

class PRODUCTION_API UFSMAIParryState : public UFSMAIStateNodeBase
{
    DECLARE_CLASS(UFSMAIParryState, UFSMAIStateNodeBase)
public:
    UFSMAIParryState();
    void OnReceiveCommand(UCommandBase* Command) override;
    void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Prop,
                       DamageResult& Result) override;

    bool HasReacted() const { return bReacted; }

private:
    FGameplayTagContainer AcceptedTags;
    FGameplayTagContainer DeflectTags;
    bool bReacted = false;
    bool bParryWindowRequired = false;
};

class PRODUCTION_API UFSMAIWaitForParryCounterState : public UFSMAIStateNodeBase, public IPlayAnimationState
{
    DECLARE_CLASS(UFSMAIWaitForParryCounterState, UFSMAIStateNodeBase)
public:
    void OnReceiveCommand(UCommandBase* Command) override;
    float GetWaitTime() const { return WaitTime; }
    void OnWaitEnded();

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    float WaitTime = 0.0f;
    FTimerHandle WaitTimer;
};

class PRODUCTION_API UFSMAIGetDeflect : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIGetDeflect, UFSMAIAnimMontageState)
public:
    UFSMAIGetDeflect();

    void OnMontageEnd();
    // Stores the montage of the next activation (bound by name to the enemy's
    // OnGetDeflectMontageOverrideEvent from root-machine start to stop).
    void OnMontageOverride(UAnimMontage* Montage);

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;

private:
    NOT_OWNED UAnimMontage* OverrideMontage = nullptr;
    NOT_OWNED UAnimMontageInfo* ChooserData = nullptr;
    TWeakObjectPtr<ACharacterAIBase> OverrideEnemy;
    uint32 PlaySerial = 0;
};

class PRODUCTION_API UFSMAIGetParry : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIGetParry, UFSMAIAnimMontageState)
public:
    UFSMAIGetParry();

    void OnMontageEnd(UAnimMontage* Montage, bool bInterrupted);
    // FrontRight and BackLeft give Right, FrontLeft and BackRight give Left, any other None.
    static ESimpleDirection ParryDirection(EHitDirection HitDirection);

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;

private:
    TWeakObjectPtr<ACharacterAIBase> Enemy;
    NOT_OWNED UAnimMontageInfo* ChooserData = nullptr;
};

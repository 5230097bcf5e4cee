// How an enemy dies and waits to be executed: UFSMAIDeadState plays a death animation chosen from
// the killing hit (the chooser first, then the montage data) and turns the body into a corpse;
// UFSMAIDeadInPlaceState collapses on the spot; UFSMAIWaitForExecutionState holds the enemy still
// while its executor performs an execution or a paired finisher, makes the executor's blow lethal
// and ends with a result; UFSMAIWaitForExecutionEndTransition leaves it when the enemy lived
// through the wait with a true result.
//
// Rules a caller must know:
// - Every death state runs the enemy's dying clean-up when it initialises; the corpse is finalised
//   once (ACharacterAIBase::FinalizeDeadBody), never while the enemy is being qi-drained.
// - A death montage that is interrupted does not finalise the corpse through its end; the end of
//   its push-back still does while the dead state is active.
// - The wait ends once per activation: on its executor's pairing end, the watched notify state's
//   end, its time-out, the executor's blow, the enemy's death, or its executor going away.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "TimerManager.h"
#include "UObject/WeakObjectPtr.h"

class UAnimMontageInfo;
class UAnimNotifyState;

class PRODUCTION_API UFSMAIDeadState : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIDeadState, UFSMAIAnimMontageState)
public:
    UFSMAIDeadState();

    // The chooser's death montage ended: a montage that ran to its end finalises the corpse.
    void OnMontageEnd(UAnimMontage* Montage, bool bInterrupted);
    bool WillPlayDeath() const { return bPlayDeath; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    // The death montage of the enemy's montage data for its last taken damage; false when there is
    // none (the corpse is then finalised).
    bool PlayClassicDeath(ACharacterAIBase& Enemy);
    void OnPushBackFinished();
    void UnbindPushBackFinished();

    TWeakObjectPtr<ACharacterAIBase> Enemy;
    NOT_OWNED UAnimMontageInfo* ChooserData = nullptr;
    FDelegateHandle PushBackFinishedHandle;
    bool bPlayDeath = false;
};

class PRODUCTION_API UFSMAIDeadInPlaceState : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIDeadInPlaceState, UFSMAIAnimMontageState)
public:
    UFSMAIDeadInPlaceState();

    TWeakObjectPtr<ACharacterAIBase> AICharacter;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;

private:
    float RemainingTime = 0.0f;
};

class PRODUCTION_API UFSMAIWaitForExecutionState : public UFSMAIStateNodeBase
{
    DECLARE_CLASS(UFSMAIWaitForExecutionState, UFSMAIStateNodeBase)
public:
    using FWaitSettings = UCommandWaitForExecution::WaitSettings;

    UFSMAIWaitForExecutionState();

    TWeakObjectPtr<ACharacterAIBase> AICharacter;

    void OnReceiveCommand(UCommandBase* Command) override;
    void PreProcessGetHit(DamageProperty& Prop) override;
    void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Prop,
                       DamageResult& Result) override;

    // Bound by name to the executor's OnAnimNotifyStateRemoved and its pair animation's end.
    void OnExecutorNotifyStateRemoved(UAnimNotifyState* NotifyState);
    void OnExecutorPairingEnded(ACharacterBase* Actor);

    bool HasEnded() const { return bEnded; }
    // The wait's outcome once it ended (true while it runs).
    bool GetResult() const { return bResult; }
    AActor* GetExecutor() const { return CurrentExecutor.Get(); }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    void Finish(bool bInResult);
    void BindExecutor();
    void UnbindExecutor();
    void RestartTimeOut();
    void OnTimeOut();
    bool IsEnemyDead() const;

    TWeakObjectPtr<AActor> CommandedExecutor;
    FWaitSettings CommandedSettings;
    TWeakObjectPtr<AActor> CurrentExecutor;
    FWaitSettings CurrentSettings;
    // The executor the bindings were made on.
    TWeakObjectPtr<ACharacterBase> BoundExecutor;
    FTimerHandle TimeOutTimer;
    bool bSavedGuardRecoveryPaused = false;
    bool bMovementSaved = false;
    EMovementMode SavedMovementMode = MOVE_Walking;
    uint8 SavedCustomMovementMode = 0;
    float SavedAnimationPlayRate = 1.0f;
    bool bEnded = false;
    bool bResult = true;
};

class PRODUCTION_API UFSMAIWaitForExecutionEndTransition : public UFSMAITransitionBase
{
    DECLARE_CLASS(UFSMAIWaitForExecutionEndTransition, UFSMAITransitionBase)
public:
    // The wait this transition leaves, when its source is one.
    const UFSMAIWaitForExecutionState* GetWaitState() const;

protected:
    bool CanEnterTransition_Implementation() const override;
    void OnTransitionInitialized_Implementation() override;
};

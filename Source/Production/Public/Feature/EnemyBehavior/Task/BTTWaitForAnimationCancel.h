// UBTTWaitForAnimationCancel: waits until the enemy's current animation may be cancelled. Here:
// the enemy it watches and the latch that the enemy's animation-cancel window sets.
//
// Rules a caller must know:
// - With AnimationToCancel set, a window report counts only while the enemy plays that montage.
// - The latch follows the window: an open window allows the cancel, a closing one withdraws it.
// - With bIsCancelOnAnimationEnd, the end of the enemy's montage allows the cancel too; the task
//   listens for it from 0.1 seconds after it started (an end before that is not seen). The timer
//   that binds it goes with the run: a run ended earlier leaves no binding behind.
// - A run listens by mode bit: CancelOnNotify to the cancel window, CancelOnRecovery to the
//   recovery, CancelOnNotifyEventName to event notifies, CancelOnNotifyStateEventName to event
//   notify states (named CancelEventName). Each tick, in order: past Timeout (above 2^-23) the run
//   ends Aborted; CancelAnyTime succeeds (while AnimationToCancel plays, when set); with
//   bCancelOnLoopAnimation a true Boolean in BlackboardLoopingKey succeeds; a set latch succeeds.
#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/TimerHandle.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UAnimMontage;
class UAnimNotify;
class UAnimNotifyState;

class PRODUCTION_API UBTTWaitForAnimationCancel : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTWaitForAnimationCancel, UBTTaskNodeBase)
public:
    // Seconds after the start before the montage end is listened to.
    static constexpr float AnimationEndBindDelay = 0.1f;

    UBTTWaitForAnimationCancel();

    // When set, only this montage counts.
    UAnimMontage* AnimationToCancel = nullptr;
    // Which events allow the cancel (bit 1 << mode).
    uint32 AnimationCancelMode = 0;
    FName CancelEventName;
    bool bIsCancelOnAnimationEnd = true;
    bool bCancelOnLoopAnimation = true;
    // The loop flag (any key type; read as a Boolean).
    FBlackboardKeySelector BlackboardLoopingKey;
    // Limit of the wait in seconds; at most 2^-23 means none.
    float Timeout = 3.0f;

    // Watches the enemy's animation-cancel window (once; a watched enemy is replaced).
    void WatchAnimationCancelWindow(ACharacterBase* Enemy);
    void StopWatchingAnimationCancelWindow();
    void HandleAnimationCancelWindowChanged(bool bOpen);
    // What the task's start does with its enemy: watches its window and, with
    // bIsCancelOnAnimationEnd, sets the timer that binds OnAnimationEnd.
    void StartWaiting(ACharacterBase* Enemy);
    void OnAnimationEnd(UAnimMontage* Montage, bool bInterrupted);
    void OnAnimationRecovery();
    void OnNotifyEventName(UAnimNotify* Notify);
    void OnNotifyStateAdded(UAnimNotifyState* NotifyState);
    void OnNotifyStateRemoved(UAnimNotifyState* NotifyState);
    void InitializeFromAsset(UBehaviorTree& Asset) override;
    bool HasAnimationEnded() const { return bAnimationEnded; }

    bool IsCancelAllowed() const { return bCancelAllowed; }
    // Seconds of the current run.
    float GetElapsedTime() const { return ElapsedTime; }
    ACharacterBase* GetWatchedCharacter() const { return Character.Get(); }

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;

private:
    void BindAnimationEnd();
    void StopWaiting();

    // Whether the watched character plays AnimationToCancel, or true without one.
    bool IsWatchedAnimationPlaying(const ACharacterBase& Enemy) const;

    bool HasMode(uint32 Mode) const { return (AnimationCancelMode & (1u << Mode)) != 0; }

    TWeakObjectPtr<ACharacterBase> Character;
    bool bCancelAllowed = false;
    float ElapsedTime = 0.0f;
    FDelegateHandle CancelWindowHandle;
    bool bAnimationEnded = false;
    FTimerHandle AnimationEndBindTimer;
};

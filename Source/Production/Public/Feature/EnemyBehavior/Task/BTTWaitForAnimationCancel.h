// UBTTWaitForAnimationCancel: waits until the enemy's current animation may be cancelled. Here:
// the enemy it watches and the latch that the enemy's animation-cancel window sets.
//
// Rules a caller must know:
// - With AnimationToCancel set, a window report counts only while the enemy plays that montage.
// - The latch follows the window: an open window allows the cancel, a closing one withdraws it.
// - With bIsCancelOnAnimationEnd, the end of the enemy's montage allows the cancel too; the task
//   listens for it from 0.1 seconds after it started (an end before that is not seen).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/TimerHandle.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UAnimMontage;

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
    bool HasAnimationEnded() const { return bAnimationEnded; }

    bool IsCancelAllowed() const { return bCancelAllowed; }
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

    TWeakObjectPtr<ACharacterBase> Character;
    bool bCancelAllowed = false;
    FDelegateHandle CancelWindowHandle;
    bool bAnimationEnded = false;
    FTimerHandle AnimationEndBindTimer;
};

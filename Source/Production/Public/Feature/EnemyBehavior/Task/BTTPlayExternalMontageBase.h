// UBTTPlayExternalMontageBase: the shared machinery of the tasks that make an enemy play a montage
// chosen by its tree: the montage selection (variations without repeats, or the enemy's data asset
// by tag), the wait until the montage already playing may be cancelled, the temporary defend flag,
// the end conditions, the result and the clean-up. It plays nothing itself: a derived task plays
// in StartMontage.
//
// Rules a caller must know:
// - Instanced per tree component; the run state lives in members and is reset at execute, except
//   the variation bag, the last played variation and the deferred index, which carry over from run
//   to run (that is how a new cycle of the bag avoids opening with the montage played last).
// - Tick order: time-out; wait for cancel (polled only when (int)(ElapsedTime * 100) % 3 == 0);
//   state confirmation (asked only when (int)(StateCheckTime * 10) % 10 == 0, failing once
//   unconfirmed after 0.5 s; every unconfirmed tick skips the rest); the notify-state end (on the
//   same % 3 poll); the expected montage end; the requested finish through ResolveFinishResult.
// - Durations of at most 2^-23 mean none.
// - The task-finished clean-up removes every binding, releases the defend flag only when no other
//   holder is left, and sends the stop command when the state was entered or a montage played.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class UAnimInstance;
class UAnimMontage;
class UAnimNotify;
class UBehaviorTreeComponent;
struct DamageResult;

// Bit n of AnimationCancelMode selects mode n.
enum class EAnimationCancelMode : uint8
{
    CancelAnyTime = 0,
    CancelOnRecovery = 1,
    CancelOnNotify = 2,
    CancelOnNotifyEventName = 3,
    CancelOnNotifyStateEventName = 4,
};
DECLARE_ENUM(EAnimationCancelMode)

enum class EPlayExternalMontageSuccessMode : uint8
{
    AlwaysSuccess = 0,
    SuccessOnDamageResolveTypes = 1,
    AlwaysSuccessIncludingTimeout = 2,
};
DECLARE_ENUM(EPlayExternalMontageSuccessMode)

enum class EPlayExternalMontageEndMode : uint8
{
    EndOnAnimationEnded = 0,
    EndOnAnimationRecovery = 1,
    EndOnNotifyEventName = 2,
    EndOnNotifyStateEventName = 3,
    EndOnDamageResult = 4,
};
DECLARE_ENUM(EPlayExternalMontageEndMode)

class PRODUCTION_API UBTTPlayExternalMontageBase : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTPlayExternalMontageBase, UBTTaskNodeBase)
public:
    // The float epsilon: durations at or below it mean none.
    static constexpr float NoDuration = 1.1920929e-7f;
    // A montage is selected within this many seconds of the state check or it fails.
    static constexpr float StateConfirmWindow = 0.5f;

    UBTTPlayExternalMontageBase();

    bool bDeferToCurrentAnimation = false;
    bool bAnimFromDA = false;
    FGameplayTag AnimGameplayTag;
    bool bGetAnimAtIndex = false;
    int32 AnimIndex = 0;
    UAnimMontage* AnimMontage = nullptr;
    TArray<UAnimMontage*> MontageVariations;
    bool bUniqueRandomVariation = true;
    bool bSucceedIfNoMontage = false;
    float Timeout = 0.0f;
    bool bStopAnimationOnExit = false;
    bool bCustomDefendFlagWhilePlaying = false;
    ECharacterDefendFlag DefendFlagWhilePlaying = ECharacterDefendFlag::SuperArmor;
    bool bWaitForAnimationCancel = false;
    uint32 AnimationCancelMode = 0;
    FName CancelEventName;
    bool bIsCancelOnAnimationEnd = true;
    // Kept for content; no task reads it.
    FBlackboardKeySelector AnimationCancelBlackboardLoopingKey;
    float AnimationCancelTimeout = 3.0f;
    EPlayExternalMontageSuccessMode SuccessMode = EPlayExternalMontageSuccessMode::AlwaysSuccess;
    uint32 DamageResolveTypes = 0;
    EPlayExternalMontageEndMode EndMode = EPlayExternalMontageEndMode::EndOnAnimationEnded;
    FName EndEventName;

    // ---- What derived tasks use ------------------------------------------------------------------
    ACharacterAIBase* GetOwnerCharacter() const { return OwnerCharacter.Get(); }
    // The montage to play (steps of the selection: data asset, variation pool, bag); with bCommit
    // the bag advances and the pick becomes the pending variation. Null when none is found.
    UAnimMontage* SelectMontage(bool bCommit);
    // A montage started playing: it is the playing montage, and the last played variation when it
    // was the pending one. Nothing for null.
    void RecordPlayingMontage(UAnimMontage* Montage);
    // Without a Timeout, the played montage should be over Length seconds from now.
    void SetExpectedEndFromLength(float Length);
    // Plays the montage on the enemy (rate 1, no push) with OnEnded as its end callback: a played
    // one is recorded with its expected end, a montage that does not play requests the finish.
    // Whether it played.
    bool PlayAndRecordMontage(UAnimMontage* Montage, FName Section, bool bSkipPreviousEnded,
                              FOnCharacterMontageEnded OnEnded);
    void RequestFinish() { bFinishRequested = true; }
    // Tracks the montage now active on the enemy as the previous montage (its end ends the task);
    // false when the enemy is gone or plays nothing.
    bool TrackActiveMontageAsPrevious();
    void StopTrackingPreviousMontage();
    void HoldDefendFlag(ECharacterDefendFlag Flag);
    // The held flag and true, or None and false.
    bool GetHeldDefendFlag(ECharacterDefendFlag& OutFlag) const;

    // ---- Run state, read by tests and derived tasks -----------------------------------------------
    float GetElapsedTime() const { return ElapsedTime; }
    float GetMontageEndTime() const { return MontageEndTime; }
    bool IsWaitingForCancel() const { return bWaitingForCancel; }
    bool IsStateConfirmed() const { return bStateConfirmed; }
    bool IsFinishRequested() const { return bFinishRequested; }
    bool HasStarted() const { return bStarted; }
    bool IsMontagePlaying() const { return bMontagePlaying; }
    UAnimMontage* GetPlayingMontage() const { return PlayingMontage.Get(); }
    UAnimMontage* GetPreviousMontage() const { return PreviousMontage.Get(); }
    UAnimMontage* GetLastPlayedVariation() const { return LastPlayedVariation.Get(); }
    uint32 GetReceivedDamageResolves() const { return ReceivedDamageResolves; }

    // ---- Reflected handlers ------------------------------------------------------------------------
    void OnAnimationRecovery();
    void OnAnimationRecoveryWaitForCancelPreviousAnimation();
    void OnDamageResult(const DamageResult& Result);
    void OnNotifyEventName(UAnimNotify* Notify);
    void OnNotifyEventNameWaitForCancelPreviousAnimation(UAnimNotify* Notify);
    void OnPreviousAnimationEnd(UAnimMontage* Montage, bool bInterrupted);
    void OnPreviousMontageEnded(UAnimMontage* Montage, bool bInterrupted);

protected:
    // ---- Hooks of derived tasks ------------------------------------------------------------------
    virtual void StartMontage(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                              AAIController* OwnerController, APawn* ControlledPawn);
    // No caller here; script-derived tasks may ask it.
    virtual EBTNodeResult::Type GetRunningResult() const { return EBTNodeResult::InProgress; }
    virtual EBTNodeResult::Type ResolveFinishResult(EBTNodeResult::Type Result) const { return Result; }
    virtual bool IsInMontageState() const { return false; }
    virtual bool ShouldConfirmMontageState() const { return true; }
    virtual bool CanStartMontage() const { return true; }
    virtual bool IsEndSuppressed() const { return false; }

    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;

    static bool IsDurationSet(float Seconds) { return Seconds > NoDuration; }
    bool HasCancelMode(EAnimationCancelMode Mode) const
    {
        return (AnimationCancelMode & (1u << static_cast<uint32>(Mode))) != 0;
    }
    UAnimInstance* GetOwnerAnimInstance() const;

    float ElapsedTime = 0.0f;
    float MontageEndTime = 0.0f;
    bool bCancelReady = false;
    bool bWaitingForCancel = false;
    bool bStateConfirmed = false;
    float CancelWaitTime = 0.0f;
    float StateCheckTime = 0.0f;
    uint32 ReceivedDamageResolves = 0;
    TWeakObjectPtr<UAnimMontage> PlayingMontage;
    bool bMontagePlaying = false;
    UniqueRandomIndex VariationBag;
    TWeakObjectPtr<UAnimMontage> LastPlayedVariation;
    TWeakObjectPtr<UAnimMontage> PendingVariation;
    int32 DeferredVariationIndex = INDEX_NONE;
    TWeakObjectPtr<UAnimMontage> PreviousMontage;
    TWeakObjectPtr<ACharacterAIBase> OwnerCharacter;
    bool bFinishRequested = false;
    bool bStarted = false;

private:
    EBTNodeResult::Type StartPlay(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                  AAIController* OwnerController, APawn* ControlledPawn);
    // Whether the wait for cancel took the whole tick (it may have finished the task).
    bool TickWaitForCancel(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                           APawn* ControlledPawn, float DeltaSeconds);
    void RemoveWaitForCancelBindings();
    void RemoveEndBindings();
    void FinishWithTimeout(UBehaviorTreeComponent& OwnerComp);
};

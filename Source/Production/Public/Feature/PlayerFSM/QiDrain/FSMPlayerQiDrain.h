// The player's qi drain: the finishing move on an enemy that shows a qi-drain opening.
//
// UFSMPlayerQiDrain: rushes the player to the drain target (its time planned from RushSpeed and
// RushSpeedCurve, capped by RushTimeout), then plays the pair animation that the target offers; the
// drain notify of the player's half lands the drain hit, and the chain notify may hand over to the
// next drain while the qi-drain input is held. UFSMPlayerAirQiDrain is the same state begun in the
// air: its in-air montage, and the falling-jump flag cleared while it runs.
// UFSMPlayerInputQiDrain: the input transition into a drain. UFSMPlayerQiDrainChainTransition: the
// transition from one drain into the next, taken the moment a drain hands over.
//
// Rules a caller must know:
// - The target's animation play rate is slowed to RushingTargetSpeedDilation during the rush and
//   its being-drained mark set; every way out (no target, blocked path, no montage, no pair
//   animation, time-out, stuck, a cut pair montage, a chain, the state's end) gives both back and
//   signals the end of the state's animation, so the graph's animation-end transitions leave.
// - The handlers of the player's notify-state, drain-hit, chain and input events are bound at
//   every initialise and unbound at every shutdown; the wait command is made once per state.
// - The rush is stuck when at least two frames in a row that expected to move 1 cm or more made
//   less than StuckProgressRatio of their step, for StuckCancelTime seconds together; a stuck rush
//   already within the stop distance goes on to the pair animation.
// - A turn window not above 0 s long turns the player to its goal at once.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/GameCore/Types/AnimationChooserTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/PlayerFSM/FSMPlayerTransitionBase.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterAIBase;
class ACharacterBase;
class UAnimInstance;
class UAnimMontage;
class UAnimNotifyState;
class UCommandFear;
class UCommandWaitForExecution;
class UCurveFloat;
class UInputAction;
struct QiDrainPairChoice;
struct FInputActionInstance;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogPlayerQiDrain, Log, All);

class PRODUCTION_API UFSMPlayerQiDrain : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerQiDrain, UFSMPlayerAnimMontageState)
public:
    // The passive that lets a drain chain into the next one.
    static constexpr const TCHAR* ChainPassive = TEXT("Passive_PSV_C_4_1");
    // The fixed step of the rush-time plan, seconds.
    static constexpr float RushPlanStep = 1.0f / 120.0f;
    static constexpr int32 StuckMinMissCount = 2;
    // An expected step shorter than this (cm) tells nothing about being stuck.
    static constexpr float StuckMinExpectedStep = 1.0f;
    static constexpr float TurnYawTolerance = 0.1f;
    static constexpr float PairWallCheckRadius = 60.0f;
    static constexpr const TCHAR* PairWallFallbackKey = TEXT("PairAnimFallback");

    UFSMPlayerQiDrain();

    float RushSpeed = 4000.0f;
    // Multiplier of RushSpeed over rush time; 1.0 without a curve.
    UCurveFloat* RushSpeedCurve = nullptr;
    float RushTimeout = 4.0f;
    float RushTimeoutScale = 1.5f;
    float RushTimeoutPadding = 0.3f;
    float StuckProgressRatio = 0.25f;
    float StuckCancelTime = 0.12f;
    float RushingTargetSpeedDilation = 0.4f;
    // Replaced at begin by the player's row when one is found.
    float AimTargetMaxDistance = 1500.0f;
    float AimTargetMaxAngle = 45.0f;
    TArray<ECollisionChannel> EnemyTraceCollisionChannels;
    TArray<ECollisionChannel> BreakableActorTraceCollisionChannels;
    TArray<ECollisionChannel> ObstacleCollisionChannels;
    TArray<ECollisionChannel> FearingAreaOverlapChannels;
    UInputAction* QiDrainInput = nullptr;
    // Handed to the drained enemy; made at initialise when content gave none.
    UCommandWaitForExecution* CommandWaitForExecution = nullptr;
    UCommandFear* CommandFearQiDrain = nullptr;
    TWeakObjectPtr<ACharacterPlayerBase> Player;
    TWeakObjectPtr<ACharacterAIBase> TargetCharacterAI;
    TWeakObjectPtr<ACharacterBase> LastLockTarget;

    EFSMPlayerStateType GetPlayerStateType() const override { return EFSMPlayerStateType::QiDrain; }
    // The montage that plays during the rush: the player's qi-drain attack montage.
    virtual UAnimMontage* GetQiDrainMontage() const;

    // Seconds to cover Distance at Speed times the curve (1.0 without one, negative samples as 0),
    // stepped at RushPlanStep and capped at Cap: 0 for a distance not above 0, max(Cap, 0) when
    // speed or cap is not above 0.
    static float PlanRushTime(float Distance, float Speed, float Cap, const UCurveFloat* Curve);

    // A drain may hand over now: the chain passive (when a skill manager exists), a living player
    // holding the input, no rush, and a relaxed search that finds a target.
    bool CanChain() const;
    bool IsRushing() const { return bRushing; }
    bool IsPairStarted() const { return bPairStarted; }
    bool IsAttackPending() const { return bAttackPending; }
    bool IsChainRequested() const { return bChainRequested; }
    bool IsHoldingInput() const { return bHoldingInput; }
    bool IsTurning() const { return Turn.bActive; }
    float GetPlannedRushTime() const { return PlannedRushTime; }
    float GetRushTimeLimit() const { return RushTimeLimit; }
    float GetStopDistance() const { return StopDistance; }
    AActor* GetFollowUpTarget() const { return FollowUpTarget.Get(); }
    EQiDrainDirection GetChosenDirection() const { return ChosenDirection; }

    // Input and event handlers (reflected).
    void OnInputHoldPerformed(const FInputActionInstance& Instance);
    void OnInputHoldFinished(const FInputActionInstance& Instance);
    void OnNotifyQiDrainAttackEvent(const FGameplayTagContainer& HitTags);
    void OnNotifyQiDrainChainEvent();
    void OnAnimNotifyStateAdded(UAnimNotifyState* NotifyState);
    void OnAnimNotifyStateRemove(UAnimNotifyState* NotifyState);
    void OnPlayerPairAnimationEnd(UAnimMontage* Montage, bool bInterrupted);
    void OnTargetPairAnimationEnd(UAnimMontage* Montage, bool bInterrupted);
    void OnPlayerPairAnimationFinished(ACharacterBase* Actor);

    // After the pair started the drain montage gives way to the pair montage: its end is not the
    // state's end (the pair's endings are).
    void OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted) override;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    // Counts the frames that made too little of their expected step.
    struct FStuckDetector
    {
        float ProgressRatio = 0.25f;
        float CancelTime = 0.12f;
        int32 MinMissCount = StuckMinMissCount;
        float MissTime = 0.0f;
        int32 MissCount = 0;

        void Configure(float InProgressRatio, float InCancelTime);
        void Reset();
        // One frame: Expected is the step asked for, Actual the step made. True once stuck.
        bool Sample(const FVector& Expected, const FVector& Actual, float DeltaSeconds);
    };

    // Turns the player toward the follow-up target during a rotating window.
    struct FTurnRoutine
    {
        bool bActive = false;
        float Duration = 0.0f;
        float YawOffset = 0.0f;
        float Elapsed = 0.0f;
        FRotator StartRotation = FRotator::ZeroRotator;
        FRotator GoalRotation = FRotator::ZeroRotator;
    };

    void ResetRunTimeFields();
    void BindPlayerEvents(ACharacterPlayerBase& Owner);
    void UnbindPlayerEvents();
    void ApplyPlayerRow(const ACharacterPlayerBase& Owner);
    float CurveAt(float Time) const;

    void RushStep(ACharacterPlayerBase& Owner, ACharacterAIBase& Target, float DeltaSeconds);
    void StartPairAnimation(ACharacterPlayerBase& Owner, ACharacterAIBase& Target);
    bool ChoosePairAnimation(ACharacterPlayerBase& Owner, ACharacterAIBase& Target, QiDrainPairChoice& OutChoice);
    // Releases the target (rate, mark) and signals the end of the animation.
    void Abort(const TCHAR* Reason);
    void ReleaseTarget(ACharacterAIBase& Target) const;
    void RestoreLockOn();
    void BindPairAnimationHandlers(ACharacterPlayerBase& Owner, ACharacterAIBase& Target);
    void UnbindPairAnimationHandlers();
    void OnAnimationCancelWindow(bool bOpen);
    void TurnStep(ACharacterPlayerBase& Owner, float DeltaSeconds);

    TWeakObjectPtr<AActor> FollowUpTarget;
    TWeakObjectPtr<UAnimMontage> PlayerPairMontage;
    TWeakObjectPtr<UAnimMontage> TargetPairMontage;
    EQiDrainDirection ChosenDirection = EQiDrainDirection::Forward;
    bool bOverrideKnockback = false;
    EKnockbackLevel OverriddenKnockbackLevel = EKnockbackLevel::None;
    bool bSavedBurningDrainPaused = false;
    // The begin paused the burning buff's drain: the end gives the saved value back.
    bool bHoldsBurningDrainPause = false;
    bool bHadLockTarget = false;
    bool bHoldingInput = false;
    bool bChainRequested = false;
    bool bAttackPending = false;
    bool bPairStarted = false;
    bool bRushing = false;
    float RushElapsed = 0.0f;
    float StopDistance = 0.0f;
    float PlannedRushTime = 0.0f;
    float RushTimeLimit = 0.0f;
    FStuckDetector Stuck;
    float SavedTargetPlayRate = 1.0f;
    FTurnRoutine Turn;

    FInputHandlerId HoldTriggeredHandle;
    FInputHandlerId HoldCompletedHandle;
    FInputHandlerId HoldCanceledHandle;
    FDelegateHandle QiDrainAttackHandle;
    FDelegateHandle AnimationCancelHandle;
    TWeakObjectPtr<ACharacterPlayerBase> BoundPlayer;
    TWeakObjectPtr<UAnimInstance> BoundPlayerAnimInstance;
    TWeakObjectPtr<UAnimInstance> BoundTargetAnimInstance;
    TWeakObjectPtr<ACharacterPlayerBase> BoundPairPlayer;
};

class PRODUCTION_API UFSMPlayerAirQiDrain : public UFSMPlayerQiDrain
{
    DECLARE_CLASS(UFSMPlayerAirQiDrain, UFSMPlayerQiDrain)
public:
    UAnimMontage* GetQiDrainMontage() const override;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMPlayerInputQiDrain : public UFSMInputTransition
{
    DECLARE_CLASS(UFSMPlayerInputQiDrain, UFSMInputTransition)
public:
    // A player that is not interacting while an interaction is available, and a tracked target
    // that no drain holds yet.
    bool CheckAdditionalCondition() const override;
};

class PRODUCTION_API UFSMPlayerQiDrainChainTransition : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerQiDrainChainTransition, UFSMPlayerTransitionBase)
public:
    // The source drain ended its animation: taken at once when it asked for a chain.
    void HandleSourceAnimationEnded();

protected:
    bool CanEnterTransition_Implementation() const override;
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;

private:
    FDelegateHandle SourceAnimationEndedHandle;
    TWeakObjectPtr<UFSMPlayerQiDrain> BoundSource;
};

// Two attacks that are not combo steps.
//
// UFSMPlayerRushAttackState: carries the player to a world location at a fixed speed while its
// montage loops, then plays the montage's "End" section. The request comes from the player's
// OnPlayerRushAttackEvent (a bullet or a pull notify) and is kept for the next entry.
// UFSMPlayerCounterAttackState: follows the qi-counter stance and picks its montage by the
// stance's counter value: the first key of CounterMontages strictly above it, keys ascending.
//
// Rules a caller must know:
// - The rush ends at the first of: RushTimeout seconds of the player's own dilated time, the
//   target within AcceptRadius, or the player stuck (slower than StuckVelocityThreshold for
//   StuckDurationThreshold seconds, counted only from StuckCheckStartTime after begin). A
//   zero-length frame measures nothing. Without bRushOnStart it never moves before "Loop".
// - The counter plays only after a qi-counter stance; entered from any other state, or with no
//   key above the value, it plays nothing and its animation counts as ended at once.
// - A lock on another actor than the counter's target is released at begin and restored when the
//   counter montage ends (not when the state ends); a lock on the target itself stays.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/PlayerRushAttackParams.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UAnimInstance;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogPlayerSpecialAttack, Log, All);

class PRODUCTION_API UFSMPlayerRushAttackState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerRushAttackState, UFSMPlayerAnimMontageState)
public:
    UFSMPlayerRushAttackState();

    FVector TargetLocation = FVector::ZeroVector;
    float RushSpeed = 3000.0f;
    float AcceptRadius = 200.0f;
    float RushTimeout = 5.0f;
    float StuckVelocityThreshold = 1500.0f;
    float StuckDurationThreshold = 0.05f;
    float StuckCheckStartTime = 0.05f;
    bool bRushOnStart = true;
    FName LoopSectionName = FName(TEXT("Loop"));
    FName EndSectionName = FName(TEXT("End"));

    bool IsRushing() const { return bRushing; }
    bool IsRushEnded() const { return bRushEnded; }
    // Keeps the request for the next entry.
    void OnPlayerRushAttack(FVector InTargetLocation, const PlayerRushAttackParams& InParams);

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;

private:
    // One speed sample of the frame; true once the player counts as stuck.
    bool SampleStuck(const FVector& Location, float DeltaSeconds);
    void EndRush(ACharacterPlayerBase& Player);

    bool bRushing = false;
    bool bRushEnded = false;
    bool bStuckCheckStarted = false;
    bool bFirstRushUpdate = false;
    float ElapsedTime = 0.0f;
    float DilatedRushTime = 0.0f;
    float StuckTime = 0.0f;
    FVector LastLocation = FVector::ZeroVector;
    TWeakObjectPtr<ACharacterPlayerBase> BoundPlayer;
};

class PRODUCTION_API UFSMPlayerCounterAttackState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerCounterAttackState, UFSMPlayerAnimMontageState)
public:
    UFSMPlayerCounterAttackState();

    // Counter value threshold -> montage; the first key strictly above the value plays.
    TMap<float, UAnimMontage*> CounterMontages;

    float GetCounterValue() const { return CounterValue; }
    AActor* GetCounterTarget() const { return CounterTarget.Get(); }
    // The anim instance reports a montage end; only the counter montage's end restores the lock.
    void OnCounterAnimMontageEnd(UAnimMontage* Montage, bool bInterrupted);

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;

private:
    void SetAsideLock(ACharacterPlayerBase& Player);

    float CounterValue = 0.0f;
    TWeakObjectPtr<AActor> CounterTarget;
    TWeakObjectPtr<AActor> SetAsideLockTarget;
    TWeakObjectPtr<UAnimInstance> BoundAnimInstance;
};

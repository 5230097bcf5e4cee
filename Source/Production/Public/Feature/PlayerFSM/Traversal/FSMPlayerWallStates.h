// The player's wall states. The wall run carries the player along the wall its wall-run
// component found, held between two distances from it and lifted by a height curve, and releases
// him into a fall at the run speed when it ends. The wall jump pulls the player onto the wall its
// wall-jump component found, snaps him on, plays the snap and the push-off montages and launches
// him away (phases 0 attract, 1 snapped, 2 pushing off, 3 done). The wall-run jump is the jump
// off a running wall.
//
// Rules a caller must know:
// - Gravity is off from the wall run's begin to its end, and from the wall jump's begin to its
//   push-off; every end switches it on again.
// - The wall jump leaves phase 0 after StateTimeOut at the latest, and ends at once when the
//   component cannot wall jump at its begin. A missing snap or push-off montage counts as ended.
// - A frame of zero length moves the wall runner nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class UAnimMontage;
class UCurveFloat;
struct FInputActionInstance;

class PRODUCTION_API UFSMPlayerWallRun : public UFSMPlayerStateNodeBase
{
    DECLARE_CLASS(UFSMPlayerWallRun, UFSMPlayerStateNodeBase)
public:
    float WallRunLoopTimer = 1.5f;
    float WallRunInAirRatio = 1.0f;
    float WallRunHeight = 150.0f;
    float WallRunHeightDuration = 1.5f;
    float WallRunAttachWallOffsetMin = 30.0f;
    float WallRunAttachWallOffsetMax = 50.0f;
    float WallRunAttachWallInterpSpeed = 0.5f;
    float WallRunMeshOffset = -30.0f;
    float WallRunMeshOffsetInterpSpeed = 0.1f;
    PlayerCameraRotateBehindParams CameraRotateBehindParams;
    UCurveFloat* WallRunHeightSpeedRatio = nullptr;
    UAnimMontage* WallRunLeft = nullptr;
    UAnimMontage* WallRunRight = nullptr;
    // Read-only to content: set at initialise, cleared by OnInputWallRunReleased.
    bool bIsHoldWallRunInput = false;

    EFSMPlayerStateType GetPlayerStateType() const override { return EFSMPlayerStateType::WallRun; }
    bool IsHoldWallRunInput() const { return bIsHoldWallRunInput; }
    bool IsTooClose() const { return bTooClose; }
    bool IsTooFar() const { return bTooFar; }
    // Seconds since the run began.
    float GetElapsedTime() const { return ElapsedTime; }
    void OnInputWallRunReleased(const FInputActionInstance& InputActionInstance);

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    void CopyConfigRow(const ACharacterPlayerBase& Player);

    bool bWallOnRight = false;
    bool bTooClose = false;
    bool bTooFar = false;
    float ElapsedTime = 0.0f;
    double StartHeight = 0.0;
    TWeakObjectPtr<UAnimMontage> RunMontage;
    FInputHandlerId ReleaseHandle;
    bool bSavedRotateDesiredMovement = true;
    EPlayerMovementMode SavedMovementMode = EPlayerMovementMode::Walk;
};

class PRODUCTION_API UFSMPlayerWallJump : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerWallJump, UFSMPlayerAnimMontageState)
public:
    UFSMPlayerWallJump() { StateType = EFSMPlayerStateType::WallJump; }

    float AttractionForce = 20000.0f;
    float BoxSizeOffset = 80.0f;
    float VelocityTolerance = 5.0f;
    float StateTimeOut = 0.25f;

    int32 GetPhase() const { return Phase; }
    bool IsPushedOff() const { return bPushedOff; }
    FVector GetPushOffDirection() const { return PushOffDirection; }
    // The montages of this state end its phases; they do not end the state.
    void OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted) override;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    FVector AttractionVelocity() const;
    // Plays the montage; a missing one counts as ended at once.
    void PlayPhaseMontage(UAnimMontage* Montage);
    void UpdateAttract(float DeltaSeconds);

    FVector WallPoint = FVector::ZeroVector;
    FVector WallDirection = FVector::ZeroVector;
    FVector PushOffDirection = FVector::ZeroVector;
    int32 Phase = 0;
    float TimeOutTimer = 0.0f;
    bool bPushedOff = false;
    bool bPhaseMontageEnded = false;
    bool bSavedRotateDesiredMovement = true;
};

class PRODUCTION_API UFSMPlayerWallRunJump : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerWallRunJump, UFSMPlayerAnimMontageState)
public:
    UAnimMontage* WallRunJumpLeftAnimMontage = nullptr;
    UAnimMontage* WallRunJumpRightAnimMontage = nullptr;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    bool bSavedRotateDesiredMovement = true;
};

// UAnimInstancePlayerLocomotion: the player's locomotion anim instance. On top of what the
// player's anim instance gathers it turns the player in place while locked on and standing still,
// leans the body into turns, looks at the locked target's face, and smooths the strafe input into
// the two blend values of the strafe blend space.
//
// Rules a caller must know:
// - Tuning comes from the player's data row (named by its CharacterConfigID) at begin play; a
//   missing row keeps the defaults below and is logged.
// - A turn event (content may override it) starts the turn cooldown; while it runs no other turn
//   event fires. While a turn other than None is under way the desired movement stops updating and
//   points along the actor's facing.
// - A desired-movement break resets the lean and holds it off for the row's reset cooldown.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

class AActor;

enum class ECharacterTurnDirection : uint8
{
    None = 0,
    Left90Degree = 1,
    Right90Degree = 2,
    Backward180Degree = 3,
};
DECLARE_ENUM(ECharacterTurnDirection)

class PRODUCTION_API UAnimInstancePlayerLocomotion : public UAnimInstancePlayerBase
{
    DECLARE_CLASS(UAnimInstancePlayerLocomotion, UAnimInstancePlayerBase)
public:
    ECharacterTurnDirection CharacterTurnDirection = ECharacterTurnDirection::None;
    // A turn (or a reset) has started and its cooldown runs.
    bool bIsTurning = false;
    // Turn towards the camera's yaw instead of the desired rotation.
    bool bUseTurnInPlaceCameraTurning = true;
    float TurnInPlaceCooldownTime = 0.5f;
    float TurnInPlaceCooldownRemaining = 0.0f;
    ::LeanSystem LeanSystem;
    bool bEnableLookAtFaceFeature = true;
    FVector LockTargetFaceLocation = FVector::ZeroVector;
    float LookAtFaceInterp = 0.0f;
    bool bIsSprinting = false;
    float StrafeBlendForward = 0.0f;
    float StrafeBlendRight = 0.0f;
    bool bCanEnterIdle = true;
    // Smoothing speeds while the strafe input grows and while it shrinks (edited).
    float StrafeBlendAccelerationSpeed = 10.0f;
    float StrafeBlendDecelerationSpeed = 12.0f;
    // Below this strafe blend length idle may start (edited).
    float StrafeSlideOutEndThreshold = 0.1f;
    // Each strafe component stays within this while a heavy attack charges (edited).
    float ChargeAttackStrafeBlendLimit = 0.5f;
    FVector2D StrafeBlend = FVector2D::ZeroVector;

    void NativeBeginPlay() override;
    void NativeUpdateAnimation(float DeltaSeconds) override;

    // Turn events, in the animation graph's slot order. Content may override them; the native
    // bodies start the cooldown (unless a turn already runs) and set CharacterTurnDirection.
    void OnEventResetTurnning();
    void OnEventTurn180Degree();
    void OnEventTurnRight90Degree();
    void OnEventTurnLeft90Degree();
    virtual void OnEventResetTurnning_Implementation() { StartTurn(ECharacterTurnDirection::None); }
    virtual void OnEventTurn180Degree_Implementation()
    {
        StartTurn(ECharacterTurnDirection::Backward180Degree);
    }
    virtual void OnEventTurnRight90Degree_Implementation()
    {
        StartTurn(ECharacterTurnDirection::Right90Degree);
    }
    virtual void OnEventTurnLeft90Degree_Implementation()
    {
        StartTurn(ECharacterTurnDirection::Left90Degree);
    }

    // The lean's working values: its tuning, the reset cooldown and the rotation of the last frame.
    const LeanSystemData& GetLeanData() const { return LeanData; }
    float GetLeanResetCooldownRemaining() const { return LeanResetCooldownRemaining; }

private:
    void StartTurn(ECharacterTurnDirection Direction);
    void UpdateTurnInPlace(const ACharacterPlayerBase& OwnerPlayer,
                           UDesiredMovementComponent& DesiredMovement, float DeltaSeconds);
    void StepTurnInPlace(const FRotator& WantedRotation, const AActor& Actor, float DeltaSeconds);
    void UpdateLean(bool bLocked, const AActor& Actor, float DeltaSeconds);
    void ResetLean();
    void UpdateFaceLocation(const ACharacterPlayerBase& OwnerPlayer);
    void UpdateStrafeBlend(const ACharacterPlayerBase& OwnerPlayer, float DeltaSeconds);

    float LeanResetCooldownRemaining = 0.0f;
    FRotator LeanPreviousActorRotation = FRotator::ZeroRotator;
    LeanSystemData LeanData;
    FDelegateHandle DesiredBreakHandle;
    TWeakObjectPtr<UDesiredMovementComponent> BoundDesiredMovement;
};

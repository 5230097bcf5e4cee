// UFSMPlayerJump: the player's jump. It plays the jump-start montage, applies the impulse once
// the start section has played, steers the player in the air, detects the landing, plays the
// landing montage and then reports its animation as ended so that the graph returns to the
// ground. Entered while already falling (off a ledge, out of a wall run, after a blocked hit in
// the air) it skips the start and the impulse unless a falling jump is allowed.
//
// Rules a caller must know:
// - Rising (start montage, impulse pending) -> falling (air steering, air time counts) -> landing
//   (landing montage) -> ended (bIsJumpEnd, animation-ended signal). A blocked hit makes it a fall.
// - The impulse sets the velocity the player had before the start's boost (the boost only lasts
//   until the start section has played), then the character's Jump.
// - The movement subscription and the damage binding live from initialise to shutdown.
//
// The three air-input transitions: UFSMPlayerInputActionInAir (only off the ground),
// UFSMPlayerFallingJumpTransition (a falling jump within the source's JumpAfterFallingTime) and
// UFSMPlayerJumpLandTransition (once the source lands).
#pragma once

#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerQuickShotBase.h"
#include "Feature/StateMachine/PlayAnimationState.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimMontage;
class UFSMPlayerStateMachineBase;
struct DamageProperty;
struct DamageResult;
struct FHitResult;
struct FInputActionInstance;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogPlayerAir, Log, All);

// The smallest positive single-precision step: a velocity at or below it gets no boost.
inline constexpr float JumpBoostMinSpeed = 1.1920929e-7f;

class PRODUCTION_API UFSMPlayerJump : public UFSMPlayerAirGuardableQuickShotStateBase,
                                      public IPlayAnimationState
{
    DECLARE_CLASS(UFSMPlayerJump, UFSMPlayerAirGuardableQuickShotStateBase)
public:
    float JumpHeightRatio = 1.0f;
    float JumpAfterFallingTime = 0.3f;
    int32 JumpStartSectionIndex = 0;
    // A floating transition may leave this jump once it cannot do its falling jump.
    bool bCanFloating = true;
    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;
    // Read-only to content: the landing montage has finished / plays.
    bool bIsJumpEnd = false;
    bool bIsPlayingJumpEndAnimation = false;

    bool IsJumpEnd() const { return bIsJumpEnd; }
    bool IsPlayingJumpEndAnimation() const { return bIsPlayingJumpEndAnimation; }
    bool IsFallingPhase() const { return bFallingPhase; }
    bool IsImpulseApplied() const { return bImpulseApplied; }
    float GetAirTime() const { return AirTime; }

    // A jump entered from a jump may jump again while the machine allows it and the air time is
    // below JumpAfterFallingTime.
    bool CanFallingJump() const;
    bool IsInputActionFullyCancelable(EPlayerInputAction Action) const override;

    void OnInputMovement(const FInputActionInstance& InputActionInstance);
    void OnTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result);

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    UFSMPlayerStateMachineBase* GetPlayerMachine() const;
    void StartJump(ACharacterPlayerBase& Player);
    void UpdateLanding(ACharacterPlayerBase& Player, float DeltaSeconds);
    void SetRootMotionMode(ERootMotionMode::Type Mode) const;

    bool bFallingPhase = false;
    bool bImpulseApplied = false;
    float ElapsedTime = 0.0f;
    float JumpStartSectionLength = 0.0f;
    float LandingMontageLength = 0.0f;
    float AirTime = 0.0f;
    FVector JumpStartVelocity = FVector::ZeroVector;
    TWeakObjectPtr<UAnimMontage> JumpMontage;
    ERootMotionMode::Type SavedRootMotionMode = ERootMotionMode::RootMotionFromMontagesOnly;
    FInputHandlerId InputMovementHandle;
};

// An input transition taken only while the player is off the ground.
class PRODUCTION_API UFSMPlayerInputActionInAir : public UFSMInputTransition
{
    DECLARE_CLASS(UFSMPlayerInputActionInAir, UFSMInputTransition)
public:
    bool CheckAdditionalCondition() const override;
};

// The jump input out of a jump that may still do its falling jump.
class PRODUCTION_API UFSMPlayerFallingJumpTransition : public UFSMInputTransition
{
    DECLARE_CLASS(UFSMPlayerFallingJumpTransition, UFSMInputTransition)
public:
    bool CheckAdditionalCondition() const override;
};

// An input transition out of a jump that has landed.
class PRODUCTION_API UFSMPlayerJumpLandTransition : public UFSMInputTransition
{
    DECLARE_CLASS(UFSMPlayerJumpLandTransition, UFSMInputTransition)
public:
    bool CheckAdditionalCondition() const override;
};

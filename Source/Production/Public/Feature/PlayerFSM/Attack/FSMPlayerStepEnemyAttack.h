// Attacks off an enemy the player overlaps.
//
// UFSMPlayerStepEnemyAttack: the player jumps straight up off the head of the enemy it overlaps,
// steering in the air; UFSMPlayerStepEnemyFollowUpAttack may follow, facing that enemy.
// UFSMPlayerToStepEnemyAttack opens on the jump press when an enemy lies under the player;
// UFSMPlayerToDeathBlowAttack opens on the same press over an enemy that shows a death-blow
// window. UFSMPlayerDeathBlowAttack glides the player in a fixed time onto the enemy's
// interpolation point while turning it toward the enemy.
//
// Rules a caller must know:
// - The step target is the first overlapping component, in the player's overlap order, of a living
//   enemy without a prevent-step window whose object type is JumpOverHeadCollisionChannel. The
//   death-blow search stops at the first living enemy with an open window and fails when that
//   component's object type differs.
// - Both transitions set the player's step target only when they open; the states read it.
// - The step attack and the death blow ignore root motion from initialise (saved mode) to end,
//   and steer with the movement input from initialise to shutdown.
// - The death blow turns gravity off and raises the plunge-attack count from begin to end. A glide
//   time not above 0 puts the player on the end point at once. When the enemy goes during the
//   glide the player stops where it is.
#pragma once

#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/PlayerFSM/FSMPlayerTransitionBase.h"
#include "InputTrigger.h"

class ACharacterBase;
struct FInputActionInstance;

class PRODUCTION_API UFSMPlayerStepEnemyAttack : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerStepEnemyAttack, UFSMPlayerAnimMontageState)
public:
    UFSMPlayerStepEnemyAttack();

    // Scales the StepOnEnemy jump speed.
    float JumpHeightRatio = 1.0f;

    void OnInputMovement(const FInputActionInstance& Value);

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    ERootMotionMode::Type SavedRootMotionMode = ERootMotionMode::RootMotionFromMontagesOnly;
    uint8 SavedMovementMode = 0;
    FInputHandlerId InputMovementHandle;
};

class PRODUCTION_API UFSMPlayerStepEnemyFollowUpAttack : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerStepEnemyFollowUpAttack, UFSMPlayerAnimMontageState)
public:
    UFSMPlayerStepEnemyFollowUpAttack();

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
};

class PRODUCTION_API UFSMPlayerToStepEnemyAttack : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerToStepEnemyAttack, UFSMPlayerTransitionBase)
public:
    EPlayerInputAction InputAction = EPlayerInputAction::Jump;
    ETriggerEvent TriggerEvent = ETriggerEvent::Started;
    ECollisionChannel JumpOverHeadCollisionChannel = ECC_WorldStatic;

    // The press: opens the transition when a step target is found.
    void OnTriggerred(const FInputActionInstance& Instance);
    // The enemy to step on, or false.
    virtual bool FindStepTarget(ACharacterBase*& OutTarget) const;

protected:
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    bool CanEnterTransition_Implementation() const override { return true; }

private:
    FInputHandlerId TriggerHandle;
};

class PRODUCTION_API UFSMPlayerToDeathBlowAttack : public UFSMPlayerToStepEnemyAttack
{
    DECLARE_CLASS(UFSMPlayerToDeathBlowAttack, UFSMPlayerToStepEnemyAttack)
public:
    bool FindStepTarget(ACharacterBase*& OutTarget) const override;
};

class PRODUCTION_API UFSMPlayerDeathBlowAttack : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerDeathBlowAttack, UFSMPlayerAnimMontageState)
public:
    UFSMPlayerDeathBlowAttack();

    // Seconds of the glide onto the enemy's interpolation point.
    float InterpTimePlayerLocation = 0.5f;
    // Kept for content; the state does not read it.
    float JumpHeightRatio = 1.0f;

    const FVector& GetStartLocation() const { return StartLocation; }
    const FVector& GetEndLocation() const { return EndLocation; }
    void OnInputMovement(const FInputActionInstance& Value);

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    ERootMotionMode::Type SavedRootMotionMode = ERootMotionMode::RootMotionFromMontagesOnly;
    FInputHandlerId InputMovementHandle;
    float ElapsedTime = 0.0f;
    bool bHasGlide = false;
    bool bHoldsGravityAndPlunge = false;
    FVector StartLocation = FVector::ZeroVector;
    FVector EndLocation = FVector::ZeroVector;
};

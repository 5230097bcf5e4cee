// UFSMPlayerDodgeState: the player's dodge, a short directional step from the dodge chooser. It
// gives invulnerability frames at its start and opens the perfect-dodge window: a melee hit that
// the window avoids is a perfect dodge (the attacker becomes the counter target, witch time may
// start, the perfect-dodge animation plays). Dodges chain up to three steps; only the first can
// be perfect. The direction may still be corrected early, holding Dodge with movement input
// turns into sprinting, and a repeat attack carried from the light attack leads into its leap.
//
// UFSMPlayerDodgeToLocomotion leaves the dodge for locomotion (only while sprinting when
// bIsSprint); UFSMPlayerDodgeToLightAttack also opens for a carried repeat attack once its delay
// ran out while Attack stays held.
//
// Rules a caller must know:
// - The invulnerability the dodge set is cleared after DodgeIFrameDuration, or at the dodge's end
//   while it is still the dodge's own; a defend flag something else set meanwhile stays.
// - Without a chooser montage the dodge logs it and its animation counts as ended.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
struct FInputActionInstance;

class PRODUCTION_API UFSMPlayerDodgeState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerDodgeState, UFSMPlayerAnimMontageState)
public:
    // Facings closer than this (the cosine of 45 degrees) need no new animation.
    static constexpr double SameFacingDot = 0.7071;

    float HoldTimeToSprint = 0.2f;
    float LateDirectionInputTime = 0.1f;

    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;
    ESimpleDirection CurrentDodgeDirection = ESimpleDirection::None;
    FVector DodgeFacing = FVector::ZeroVector;
    ESimpleDirection MovementDirectionAtStart = ESimpleDirection::None;
    float ElapsedTime = 0.0f;
    float SprintHoldTime = -1.0f;
    bool bPerfectDodged = false;
    bool bPerfectDodgeWindowOpen = false;
    bool bRepeatAttackCarried = false;
    bool bAttackHeldSinceLightAttack = false;
    float RepeatAttackDelay = 0.0f;
    // The invulnerability frames this dodge set are still its own to clear.
    bool bInvulnerabilityFramesSet = false;
    FInputHandlerId DodgePressedHandle;
    FInputHandlerId DodgeHoldHandle;
    FInputHandlerId DodgeReleasedHandle;

    void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                       DamageResult& Result) override;
    bool IsInputActionBlocked(EPlayerInputAction Action) const override;
    bool IsRepeatAttackPending() const override { return bRepeatAttackCarried; }

    void OnDodgeActionPressed(const FInputActionInstance& Instance);
    void OnDodgeActionHold(const FInputActionInstance& Instance);
    void OnDodgeActionReleased(const FInputActionInstance& Instance);

    // The dodge's class and facing for the current movement input; false without input (then
    // Backward, facing the yaw-control forward vector).
    bool ComputeDodgeDirection(ESimpleDirection& OutDirection, FVector& OutFacing) const;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    void StartDodgeAnimation();
    void ResolvePerfectDodge(ACharacterPlayerBase& Player, ESimpleDirection WindowType,
                             const DamageProperty& Damage, DamageResult& Result);
    void ClearInvulnerabilityFrames(ACharacterPlayerBase& Player);
};

class PRODUCTION_API UFSMPlayerDodgeToLocomotion : public UFSMInputTransition
{
    DECLARE_CLASS(UFSMPlayerDodgeToLocomotion, UFSMInputTransition)
public:
    bool bIsSprint = false;

    bool CheckAdditionalCondition() const override;
};

class PRODUCTION_API UFSMPlayerDodgeToLightAttack : public UFSMInputTransition
{
    DECLARE_CLASS(UFSMPlayerDodgeToLightAttack, UFSMInputTransition)
protected:
    bool CanEnterTransition_Implementation() const override;
};

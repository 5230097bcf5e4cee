// UFSMPlayerFloatingState: the slow-fall glide entered by holding an input while falling. It
// scales the gravity down, takes the air control into its own hands (acceleration along the
// camera's axes, the horizontal speed capped at the walk speed, the fall at one second of the
// scaled gravity), suspends the wall components and switches the ledge-landing assist on. The
// super-gliding variant of each parameter applies while the player super-glides.
//
// UFSMPlayerCanFloating tracks the hold of its InputAction and the animation-cancel window;
// UFSMPlayerToFloatingState enters the float, UFSMPlayerFloatingToOtherState leaves it.
// UFSMPlayerInputQuickShotAir is the input transition into an airborne quick shot.
//
// Rules a caller must know:
// - Leaving the float starts the machine's floating cooldown; no float starts while it runs.
// - The super-gliding start montage plays once per air phase (until the machine clears its flag).
// - Gravity scale, air control and the desired-movement rotation rate are restored at end.
#pragma once

#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerQuickShotBase.h"
#include "Feature/PlayerFSM/FSMPlayerTransitionBase.h"
#include "UObject/WeakObjectPtr.h"

struct FInputActionInstance;

// The floating parameters of the player data row.
struct FloatingParameters
{
    float FloatingAirControl = 3000.0f;
    float FloatingVelocityScale = 0.3f;
    float FloatingRotationRate = 20.0f;
    float FloatingCooldown = 0.3f;
    float SuperGlidingFloatingAirControl = 3000.0f;
    float SuperGlidingFloatingVelocityScale = 0.3f;
    float SuperGlidingRotationRate = 5.0f;
};

class PRODUCTION_API UFSMPlayerFloatingState : public UFSMPlayerAirGuardableQuickShotStateBase
{
    DECLARE_CLASS(UFSMPlayerFloatingState, UFSMPlayerAirGuardableQuickShotStateBase)
public:
    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;

    EFSMPlayerStateType GetPlayerStateType() const override { return EFSMPlayerStateType::Floating; }
    const FloatingParameters& GetParameters() const { return Parameters; }
    // Aim is blocked unless the player may aim in the air.
    bool IsInputActionBlocked(EPlayerInputAction Action) const override;
    void OnTriggerred(const FInputActionInstance& InputActionInstance);
    void OnCompleted(const FInputActionInstance& InputActionInstance);

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    void PlaySuperGlideStartOnce(ACharacterPlayerBase& Player);
    void SuspendWallComponents(ACharacterPlayerBase& Player, bool bSuspend) const;

    FloatingParameters Parameters;
    FVector2D MoveInput = FVector2D::ZeroVector;
    float SavedGravityScale = 1.0f;
    float SavedAirControl = 0.0f;
    float SavedRotationRate = 0.0f;
    ERootMotionMode::Type SavedRootMotionMode = ERootMotionMode::RootMotionFromMontagesOnly;
    FInputHandlerId TriggeredHandle;
    FInputHandlerId CompletedHandle;
};

class PRODUCTION_API UFSMPlayerCanFloating : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerCanFloating, UFSMPlayerTransitionBase)
public:
    EPlayerInputAction InputAction = EPlayerInputAction::Jump;
    bool bIsAnimationCancelable = false;

    // False while the floating cooldown runs; true while rising no faster than 0, off the ground,
    // and (with bIsAnimationCancelable) inside an animation-cancel window.
    bool CanFloat() const;
    bool IsHolding() const { return bHolding; }
    void OnTriggerred(const FInputActionInstance& InputActionInstance);
    void OnCompleted(const FInputActionInstance& InputActionInstance);

protected:
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    bool CanEnterTransition_Implementation() const override { return CheckFloatingCondition(); }
    // The subclasses' condition; CanFloat here.
    virtual bool CheckFloatingCondition() const { return CanFloat(); }

private:
    bool IsListening() const;
    void HandleAnimationCancelWindow(bool bOpen);

    bool bHolding = false;
    bool bAnimationCancelWindowOpen = false;
    FInputHandlerId TriggeredHandle;
    FInputHandlerId CompletedHandle;
    FDelegateHandle CancelWindowHandle;
};

class PRODUCTION_API UFSMPlayerToFloatingState : public UFSMPlayerCanFloating
{
    DECLARE_CLASS(UFSMPlayerToFloatingState, UFSMPlayerCanFloating)
protected:
    bool CheckFloatingCondition() const override;
};

class PRODUCTION_API UFSMPlayerFloatingToOtherState : public UFSMPlayerCanFloating
{
    DECLARE_CLASS(UFSMPlayerFloatingToOtherState, UFSMPlayerCanFloating)
protected:
    bool CheckFloatingCondition() const override { return !(IsHolding() && CanFloat()); }
};

class PRODUCTION_API UFSMPlayerInputQuickShotAir : public UFSMInputTransition
{
    DECLARE_CLASS(UFSMPlayerInputQuickShotAir, UFSMInputTransition)
public:
    bool CheckAdditionalCondition() const override;
};

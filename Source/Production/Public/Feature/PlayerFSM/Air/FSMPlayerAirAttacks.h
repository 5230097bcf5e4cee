// The player's attacks in the air. UFSMPlayerInAirLightAttack walks through the player's in-air
// montage list (consecutive air attacks take the next entry, wrapping) and ends on landing.
// UFSMPlayerPlungeAttack dives in a loop montage that UFSMPlayerPlungeAttackEnd switches to its
// landing part. UFSMPlayerDirectionPlungeAttackState dives straight down along the facing,
// Angle degrees below it. UFSMPlayerInputPlungeAttackInAir arms only while the player is airborne
// within the plunge height; UFSMPlayerCheckSprintPlungeAttackTransition opens while sprinting.
//
// Rules a caller must know:
// - The air attacks ignore their animation's root motion and restore the mode at end.
// - The plunge's loop survives its end only into a UFSMPlayerPlungeAttackEnd; its capsule takes
//   "PlayerDodgeProfile" and its gravity scale is restored at end.
// - The dive sets its velocity to D x Speed x frame time every update: its speed follows the
//   frame rate, as content tuned it.
#pragma once

#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/PlayerFSM/Air/FSMPlayerJump.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class UAnimMontageLoopWithPushBack;
struct FInputActionInstance;

// The capsule's profile while the player plunges.
inline constexpr const TCHAR* PlayerPlungeCollisionProfile = TEXT("PlayerDodgeProfile");

class PRODUCTION_API UFSMPlayerInAirLightAttack : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerInAirLightAttack, UFSMPlayerAnimMontageState)
public:
    int32 GetMontageIndex() const { return MontageIndex; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    int32 MontageIndex = 0;
    TWeakObjectPtr<ACharacterPlayerBase> Player;
    ERootMotionMode::Type SavedRootMotionMode = ERootMotionMode::RootMotionFromMontagesOnly;
};

class PRODUCTION_API UFSMPlayerPlungeAttack : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerPlungeAttack, UFSMPlayerAnimMontageState)
public:
    UAnimMontageLoopWithPushBack* PlungeMontage = nullptr;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    TWeakObjectPtr<ACharacterPlayerBase> Player;
    float SavedGravityScale = 1.0f;
    bool bGravitySaved = false;
};

class PRODUCTION_API UFSMPlayerPlungeAttackEnd : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerPlungeAttackEnd, UFSMPlayerAnimMontageState)
protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMPlayerDirectionPlungeAttackState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerDirectionPlungeAttackState, UFSMPlayerAnimMontageState)
public:
    // Degrees below the facing.
    float Angle = 45.0f;
    float Speed = 5000.0f;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMPlayerInputPlungeAttackInAir : public UFSMPlayerInputActionInAir
{
    DECLARE_CLASS(UFSMPlayerInputPlungeAttackInAir, UFSMPlayerInputActionInAir)
public:
    void OnTriggerred(const FInputActionInstance& InputActionInstance);
    bool IsTriggered() const { return bTriggered; }

protected:
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    bool CanEnterTransition_Implementation() const override;

private:
    bool IsAirborne() const;

    bool bTriggered = false;
    FInputHandlerId TriggeredHandle;
};

class PRODUCTION_API UFSMPlayerCheckSprintPlungeAttackTransition : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerCheckSprintPlungeAttackTransition, UFSMPlayerTransitionBase)
protected:
    bool CanEnterTransition_Implementation() const override;
};

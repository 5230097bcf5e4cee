// UAnimInstancePlayerBase: the player's anim instance. Once per frame it gathers what the player's
// animation graph reads from the player and its components (state type, action mode, input,
// guard, aim, charge, lock-on, wall run, qi drain, floating, the sword and the strafe input); the
// player's montage states play their montages on it.
//
// Rules a caller must know:
// - The player, its input buffer and its desired movement are looked up at begin play; while any
//   of them is missing the per-frame update leaves every player field as it is.
// - The aim pose outlasts aiming by AimEndDuration seconds, and ends at once while the player falls.
// - CurrentPlayerState and bIsHoldingChargeAttack keep their values through an initialise.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimSequence;
class UDesiredMovementComponent;
class UInputBufferComponent;

class PRODUCTION_API UAnimInstancePlayerBase : public UAnimInstanceCharacterBase
{
    DECLARE_CLASS(UAnimInstancePlayerBase, UAnimInstanceCharacterBase)
public:
    UAnimInstancePlayerBase();

    EFSMPlayerStateType CurrentPlayerState = EFSMPlayerStateType::Idle;
    EPlayerActionMode PlayerActionMode = EPlayerActionMode::Normal;
    bool bIsDesiredBreak = false;
    float InputMovementSpeed = 0.0f;
    bool bIsInGuard = false;
    bool bIsInAim = false;
    bool bIsHoldingChargeAttack = false;
    bool bIsLockingTarget = false;
    bool bIsSoftLockTarget = false;
    bool bHasGravity = false;
    bool bIsInQiDrain = false;
    bool bIsJumpAtk = false;
    bool bCanWallRun = false;
    bool bIsWallRunRight = false;
    bool bIsWallRunState = false;
    bool bIsInCombatMode = false;
    bool bShouldStrafeMove = false;
    bool bIsYulaiPalmAim = false;
    bool bIsAimRelaxing = false;
    bool bIsInAimPose = false;
    // Seconds the aim pose lasts after aiming stops (edited).
    float AimEndDuration = 0.5f;
    bool bIsSwordInHand = false;
    bool bIsSwordHidden = false;
    float SwordInHandScale = 0.0f;
    float SwordInSheathScale = 1.0f;
    float SwordBoneAlpha = 1.0f;
    // Read by the animation graph (edited).
    UAnimSequence* ChargeStartAnimation = nullptr;
    UAnimSequence* ChargeLoopAnimation = nullptr;
    ESimpleDirection JumpDirection = ESimpleDirection::Above;
    bool bIsFloating = false;
    TWeakObjectPtr<ACharacterPlayerBase> Player;
    TWeakObjectPtr<UInputBufferComponent> InputBufferComp;
    TWeakObjectPtr<UDesiredMovementComponent> DesiredMovementComp;

    void NativeInitializeAnimation() override;
    void NativeBeginPlay() override;
    void NativeUpdateAnimation(float DeltaSeconds) override;

    float GetAimEndRemaining() const { return AimEndRemaining; }

private:
    void UpdateAim(const ACharacterPlayerBase& InPlayer, float DeltaSeconds);
    void UpdateSword(const ACharacterPlayerBase& InPlayer);

    // Seconds left of the aim pose after aiming stopped.
    float AimEndRemaining = 0.0f;
};

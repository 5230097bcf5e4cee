// UFSMPlayerIdleState: the player's ground locomotion state (stand, walk, sprint). On entry it
// resets the machine's air bookkeeping and plays a short blend animation from the player's
// chooser (no blend: its animation counts as ended at once, so animation-end transitions proceed).
// While it runs, Sprint toggles sprinting, a ledge guard stops the player before it walks off an
// edge without movement input, the camera turns behind the player while it moves sideways without
// strafing (until the next look input), and the dodge count returns to 0 after a delay.
//
// Rules a caller must know:
// - It keeps a running sprint and the dodge count on entry (bRetainSprinting, bRetainDodgeCount).
// - Entered from HeavyAttack it resets the heavy charge and stops the montage before its begin.
// - Its input subscriptions live from initialise to shutdown.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/PlayerFSM/FSMPlayerQuickShotBase.h"
#include "Feature/StateMachine/PlayAnimationState.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UProductionGameInstance;
struct FInputActionInstance;

// The smallest positive single-precision step: a delay at or below it is off.
inline constexpr float IdleDelayEpsilon = 1.1920929e-7f;
// The quick shot's start delay after leaving the aim state.
inline constexpr float IdleQuickShotDelayAfterAiming = 0.3f;
// The camera side-move assist's request.
inline constexpr float IdleSideMoveRotateSpeed = 2.0f;
inline constexpr float IdleSideMoveInputInterruptThreshold = 10.0f;
// The assist holds the camera on its target once a blend reaches it, until it is cancelled.
inline constexpr bool bIdleSideMoveHoldWhenDone = true;

class PRODUCTION_API UFSMPlayerIdleState : public UFSMPlayerQuickShotBase, public IPlayAnimationState
{
    DECLARE_CLASS(UFSMPlayerIdleState, UFSMPlayerQuickShotBase)
public:
    UFSMPlayerIdleState();

    float ResetDodgeCountDelay = 0.3f;
    TWeakObjectPtr<UProductionGameInstance> GameInstance;
    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;

    // Each Sprint trigger toggles sprinting.
    void OnSprintActionTrigger(const FInputActionInstance& InputActionInstance);
    // Any look input ends the camera's side-move assist.
    void OnLookActionTrigger(const FInputActionInstance& InputActionInstance);

    bool IsCameraAutoRotating() const { return bIsCameraAutoRotating; }
    bool IsPlayingBlendAnimation() const { return bIsBlendAnimationPlaying; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    void UpdateLedgeGuard(ACharacterPlayerBase& Player);
    void UpdateSideMoveAssist(ACharacterPlayerBase& Player, float DeltaSeconds);
    void UpdateDodgeCountReset(ACharacterPlayerBase& Player, float DeltaSeconds);
    void StopSideMoveAssist(ACharacterPlayerBase& Player);
    bool IsAutoRotateCameraOn() const;

    float DodgeResetTimer = 0.0f;
    float CameraSideMoveTimer = 0.0f;
    float CameraSmoothTimer = 0.0f;
    bool bIsCameraAutoRotating = false;
    bool bIsBlendAnimationPlaying = false;
    FInputHandlerId SprintHandle;
    FInputHandlerId LookHandle;
};

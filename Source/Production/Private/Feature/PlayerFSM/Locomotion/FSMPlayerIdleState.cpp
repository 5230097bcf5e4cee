/*
 * Drives the idle state: it stops the player from sliding off ledges, turns the camera during
 * sideways movement, clears the dodge count after a delay, and hands over to the quick-shot
 * update. Initialization caches the player and subscribes to sprint and look input, and shutdown
 * undoes this, so both handles span more than one begin and end. Begin resets the timers and plays
 * the blend to idle. The camera assist shares its timers and its active flag between the update
 * and the look callback, which cancels it.
 */
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"

#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/Traversal/WallRunComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerIdleState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ResetDodgeCountDelay, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, GameInstance, CPF_Transient);
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
    // Both handlers are bound by name in OnStateInitialized, so the reflected names and the
    // strings there must match.
    REFLECT_FUNCTION(Class, OnSprintActionTrigger, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnLookActionTrigger, {"InputActionInstance"});
    Class.Interface<IPlayAnimationState>();
}

namespace
{
UPlayerCameraControllerRotateBehind* RotateBehindOf(const ACharacterPlayerBase& Player)
{
    const UPlayerCameraComponent* Camera = Player.GetPlayerCameraComponent();
    return Camera ? Camera->GetCameraControllerRotateBehind() : nullptr;
}
} // namespace

UFSMPlayerIdleState::UFSMPlayerIdleState()
{
    bRetainSprinting = true;
    bRetainDodgeCount = true;
}

void UFSMPlayerIdleState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    bRetainSprinting = true;
    bRetainDodgeCount = true;
    bIsCameraAutoRotating = false;
    bIsBlendAnimationPlaying = false;
    ClearAnimationEnded();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    UWorld* World = Player ? Player->GetWorld() : nullptr;
    // Stays null without a player or world, which simply turns the camera assist off, since
    // IsAutoRotateCameraOn then returns false.
    GameInstance = World ? Cast<UProductionGameInstance>(World->GetGameInstance()) : nullptr;
    CharacterPlayer = Player;
    if (!Player)
    {
        return;
    }
    // Coming from a heavy attack, its charge and montage would otherwise carry on into idle.
    if (Player->GetPreviousStateType() == EFSMPlayerStateType::HeavyAttack)
    {
        Player->ResetHeavyCharge();
        Player->StopAnimMontage();
    }
    InputActionDelegate Sprint;
    Sprint.BindUFunction(this, FName(TEXT("OnSprintActionTrigger")));
    SprintHandle = Player->SubscribeToAction(EPlayerInputAction::Sprint, ETriggerEvent::Triggered, Sprint);
    InputActionDelegate Look;
    Look.BindUFunction(this, FName(TEXT("OnLookActionTrigger")));
    LookHandle = Player->SubscribeToAction(EPlayerInputAction::InputLook, ETriggerEvent::Triggered, Look);
}

void UFSMPlayerIdleState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    DodgeResetTimer = 0.0f;
    CameraSideMoveTimer = 0.0f;
    CameraSmoothTimer = 0.0f;
    Player->bIsOverheat = false;
    if (UFSMPlayerStateMachineBase* Machine = Cast<UFSMPlayerStateMachineBase>(GetStateMachineInstance()))
    {
        Machine->LastJumpEndMovementMode = 0;
        Machine->bCanFallingJump = true;
    }
    if (UPlayerCharacterMovementComponent* Movement =
            Cast<UPlayerCharacterMovementComponent>(Player->GetPlayerCharacterMovementComponent()))
    {
        Movement->ResetJumpProperties(1.0f);
    }
    if (UWallRunComponent* WallRun = Player->GetWallRunComponent())
    {
        WallRun->bIsActivate = true;
    }
    bIsBlendAnimationPlaying = Player->PlayBlendAnimation(EPlayerAnimationBlendType::BlendToIdle);
    if (!bIsBlendAnimationPlaying)
    {
        // Without a blend there is nothing to wait for, so the end is reported at once; otherwise
        // OnStateUpdate reports it when blending stops.
        NotifyAnimationEnded();
    }
    if (Player->GetPreviousStateType() == EFSMPlayerStateType::Aiming)
    {
        StartDelay = IdleQuickShotDelayAfterAiming;
    }
}

// The ledge guard below stands in for the layer's floor proofing, so the layer's update (which
// runs it) is not called here; the quick shot's part runs at the end.
void UFSMPlayerIdleState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    if (Player->IsSprinting() && !Player->ShouldKeepSprinting())
    {
        Player->SetIsSprinting(false);
    }
    UpdateLedgeGuard(*Player);
    UpdateSideMoveAssist(*Player, DeltaSeconds);
    UpdateDodgeCountReset(*Player, DeltaSeconds);
    if (bIsBlendAnimationPlaying && !Player->IsAnimationBlending())
    {
        // Cleared first so that the end is reported once per blend, not on every later update.
        bIsBlendAnimationPlaying = false;
        NotifyAnimationEnded();
    }
    UpdateQuickShot(DeltaSeconds);
}

// Keeps a player without movement input from drifting over an edge. Movement input lifts the
// guard; otherwise, a moving player with no ground ahead is stopped.
void UFSMPlayerIdleState::UpdateLedgeGuard(ACharacterPlayerBase& Player)
{
    UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
    if (!bFallProof || !Movement)
    {
        return;
    }
    if (Player.HasInputMovement())
    {
        if (IsFallProofing())
        {
            // Restores the scale only if this guard had reduced it, so another root motion scale
            // is not overwritten while the player walks.
            Player.SetRootMotionScale(1.0f);
            SetIsFallProofing(false);
        }
        return;
    }
    // After a stop the velocity is zero, so later updates leave here and the guard stays on until
    // movement input arrives or the state ends.
    if (Movement->Velocity.IsZero())
    {
        return;
    }
    const USceneComponent* Root = Player.GetRootComponent();
    const FVector Forward = Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
    // The probe looks along the character's facing, not its velocity: facing +X with an offset of
    // 50, it tests the ground 50 units ahead in +X.
    if (Player.CheckGroundByOffset(Forward * GetGroundDetectOffset(), bIsUseFeedLocation, true,
                                   GetExtentGroundDetectLength()))
    {
        return;
    }
    ScaleRootMotion Scale;
    // Horizontal root motion is removed because an animation could still carry the player over the
    // edge after the stop; vertical motion is left alone.
    Scale.HorizontalScale = 0.0f;
    Scale.VerticalScale = 1.0f;
    Player.SetAxisRootMotionScale(Scale);
    Movement->StopMovementImmediately();
    SetIsFallProofing(true);
}

bool UFSMPlayerIdleState::IsAutoRotateCameraOn() const
{
    const UProductionGameInstance* Instance = GameInstance.Get();
    return Instance && Instance->IsAutoRotateCamera();
}

void UFSMPlayerIdleState::UpdateSideMoveAssist(ACharacterPlayerBase& Player, float DeltaSeconds)
{
    if (!IsAutoRotateCameraOn())
    {
        return;
    }
    if (!Player.IsInputMoveLeftRight() || Player.ShouldStrafe())
    {
        // Ending the sideways input, or starting to strafe, cancels a running rotation. The smooth
        // timer is cleared as well, so the next one ramps up from the start.
        if (bIsCameraAutoRotating)
        {
            StopSideMoveAssist(Player);
            CameraSmoothTimer = 0.0f;
        }
        return;
    }
    // Sideways input must build up past the delay before the camera reacts.
    if (CameraSideMoveTimer <= Player.AutoRotateCameraWhileMoveLeftRightDelay)
    {
        CameraSideMoveTimer += DeltaSeconds;
        return;
    }
    float Rate = Player.AutoRotateCameraWhileMoveLeftRightSpeed;
    const float SmoothTime = Player.AutoRotateCameraWhileMoveLeftRightSmoothTime;
    if (CameraSmoothTimer <= SmoothTime)
    {
        CameraSmoothTimer += DeltaSeconds;
        // Eases the rate in linearly: with speed 0.5, smooth time 1 s and 0.25 s elapsed, the rate
        // is 0.125. A smooth time of 0 gives rate 0 on the first pass, which also avoids the
        // division, and full speed from the next one.
        Rate *= SmoothTime > 0.0f ? FMath::Clamp(CameraSmoothTimer / SmoothTime, 0.0f, 1.0f) : 0.0f;
    }
    UPlayerCameraControllerRotateBehind* RotateBehind = RotateBehindOf(Player);
    if (!RotateBehind)
    {
        return;
    }
    PlayerCameraRotateBehindParams Params;
    Params.bOverrideRotateSpeed = false;
    Params.RotateSpeed = IdleSideMoveRotateSpeed;
    Params.bRotatePitch = false;
    Params.bDisableMovementInput = false;
    Params.bOverrideInputInterruptMagnitude = false;
    Params.InputInterruptMagnitudeThreshold = IdleSideMoveInputInterruptThreshold;
    Params.RotatePercentage = Rate;
    // Issued on every update while the assist runs, since the rate changes during the ramp.
    RotateBehind->TriggerRotateBehind(Params, bIdleSideMoveHoldWhenDone);
    bIsCameraAutoRotating = true;
}

void UFSMPlayerIdleState::StopSideMoveAssist(ACharacterPlayerBase& Player)
{
    if (UPlayerCameraControllerRotateBehind* RotateBehind = RotateBehindOf(Player))
    {
        RotateBehind->CancelRotateBehind();
    }
    // The delay has to pass again before rotation resumes. The smooth timer is left to the caller;
    // after look input the ramp therefore keeps its progress.
    CameraSideMoveTimer = 0.0f;
    bIsCameraAutoRotating = false;
}

void UFSMPlayerIdleState::UpdateDodgeCountReset(ACharacterPlayerBase& Player, float DeltaSeconds)
{
    // A delay near zero or below switches the reset off. The timer runs only while there are
    // dodges to clear: with a delay of 0.5 s and updates of 0.2 s, the third update clears them.
    if (ResetDodgeCountDelay <= IdleDelayEpsilon || Player.DodgeCount == 0)
    {
        return;
    }
    DodgeResetTimer += DeltaSeconds;
    if (ResetDodgeCountDelay <= DodgeResetTimer)
    {
        Player.ResetDodgeCount();
    }
}

void UFSMPlayerIdleState::OnSprintActionTrigger(const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        // A toggle, not a hold: each trigger flips sprinting. OnStateUpdate may still end it when
        // the player should no longer keep sprinting.
        Player->SetIsSprinting(!Player->IsSprinting());
    }
}

void UFSMPlayerIdleState::OnLookActionTrigger(const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (Player && bIsCameraAutoRotating)
    {
        StopSideMoveAssist(*Player);
    }
}

void UFSMPlayerIdleState::OnStateEnd_Implementation()
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (Player && bFallProof)
    {
        // Leaving idle must give root motion back, or the next state's animations would inherit
        // the zero horizontal scale set at a ledge.
        Player->SetRootMotionScale(1.0f);
        SetIsFallProofing(false);
    }
    Super::OnStateEnd_Implementation();
}

void UFSMPlayerIdleState::OnStateShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->UnsubscribeFromAction(SprintHandle);
        Player->UnsubscribeFromAction(LookHandle);
        // A rotation may still be running because OnStateEnd does not cancel it, so it is stopped
        // here before the flag is cleared.
        if (bIsCameraAutoRotating)
        {
            StopSideMoveAssist(*Player);
        }
        if (UWallRunComponent* WallRun = Player->GetWallRunComponent())
        {
            WallRun->StopWallRunDetection();
        }
    }
    SprintHandle = FInputHandlerId();
    LookHandle = FInputHandlerId();
    bIsCameraAutoRotating = false;
    CameraSideMoveTimer = 0.0f;
    CameraSmoothTimer = 0.0f;
    Super::OnStateShutdown_Implementation();
}

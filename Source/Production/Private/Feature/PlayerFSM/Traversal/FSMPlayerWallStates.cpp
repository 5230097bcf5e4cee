/*
 * Moves the player along a wall, off a wall, and out of a wall run into a jump. The wall run
 * computes a target position on each update and moves there itself with gravity off. The wall jump
 * pulls the player to the impact point and then steps through numbered phases, while the wall-run
 * jump leaves the launch to the wall-run component. All three save the rotate flag of the desired
 * movement when initialized and restore it on end, where they also stop wall detection and switch
 * lock-on back on.
 */
#include "Feature/PlayerFSM/Traversal/FSMPlayerWallStates.h"

#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Data/CurveFloat.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/Traversal/WallJumpComponent.h"
#include "Feature/Traversal/WallRunComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"
#include "Math/Box.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerWallRun, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, WallRunLoopTimer, Edit);
    REFLECT_PROPERTY(Class, WallRunInAirRatio, Edit);
    REFLECT_PROPERTY(Class, WallRunHeight, Edit);
    REFLECT_PROPERTY(Class, WallRunHeightDuration, Edit);
    REFLECT_PROPERTY(Class, WallRunAttachWallOffsetMin, Edit);
    REFLECT_PROPERTY(Class, WallRunAttachWallOffsetMax, Edit);
    REFLECT_PROPERTY(Class, WallRunAttachWallInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, WallRunMeshOffset, Edit);
    REFLECT_PROPERTY(Class, WallRunMeshOffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, CameraRotateBehindParams, Edit);
    REFLECT_PROPERTY(Class, WallRunHeightSpeedRatio, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, WallRunLeft, Edit);
    REFLECT_PROPERTY(Class, WallRunRight, Edit);
    REFLECT_PROPERTY(Class, bIsHoldWallRunInput,
                     CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
    REFLECT_FUNCTION(Class, OnInputWallRunReleased, {"InputActionInstance"});
}

IMPLEMENT_CLASS(UFSMPlayerWallJump, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AttractionForce, Edit);
    REFLECT_PROPERTY(Class, BoxSizeOffset, Edit);
    REFLECT_PROPERTY(Class, VelocityTolerance, Edit);
    REFLECT_PROPERTY(Class, StateTimeOut, Edit);
}

IMPLEMENT_CLASS(UFSMPlayerWallRunJump, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, WallRunJumpLeftAnimMontage, Edit);
    REFLECT_PROPERTY(Class, WallRunJumpRightAnimMontage, Edit);
}

namespace
{
// A wall move starts a fresh air phase: no falling jump, a new super-glide start, no float cooldown.
void ClearAirFlags(UFSMPlayerStateMachineBase* Machine)
{
    if (!Machine)
    {
        return;
    }
    Machine->bCanFallingJump = false;
    Machine->bHasPlayedSuperGlideStart = false;
    Machine->bIsFloatingCooldownActive = false;
    Machine->FloatingCooldownRemaining = 0.0f;
}

UPlayerCameraControllerRotateBehind* RotateBehindOf(const ACharacterPlayerBase& Player)
{
    const UPlayerCameraComponent* Camera = Player.GetPlayerCameraComponent();
    return Camera ? Camera->GetCameraControllerRotateBehind() : nullptr;
}

bool SavedRotateFlag(const ACharacterPlayerBase& Player)
{
    const UDesiredMovementComponent* Desired = Player.GetDesiredMovementComponent();
    // Without the component the answer is true, but restoring it later has no effect either, since
    // SetRotateFlag needs the same component.
    return Desired ? Desired->IsEnableRotateDesireMovement() : true;
}

void SetRotateFlag(const ACharacterPlayerBase& Player, bool bEnable)
{
    if (UDesiredMovementComponent* Desired = Player.GetDesiredMovementComponent())
    {
        Desired->SetEnableRotateDesiredMovement(bEnable);
    }
}

// Drops a held lock-on target, then switches the lock-on component off.
void SuspendLockOn(const ACharacterPlayerBase& Player, bool bDeactivateComponent)
{
    ULockTargetComponent* LockOn = Player.GetLockTargetComponent();
    if (!LockOn)
    {
        return;
    }
    if (LockOn->HasLockingTarget())
    {
        LockOn->DeactivateTarget();
    }
    if (bDeactivateComponent)
    {
        LockOn->Deactivate();
    }
}

void ResumeLockOn(const ACharacterPlayerBase& Player)
{
    if (ULockTargetComponent* LockOn = Player.GetLockTargetComponent())
    {
        LockOn->Activate();
    }
}

FVector PlanarUnit(const FVector& V)
{
    const FVector Planar(V.X, V.Y, 0.0);
    // The length test catches vectors that are vertical or nearly so: (0, 0, 50) has no planar
    // direction, and the zero result adds nothing to a sum.
    return Planar.SizeSquared() < 1e-8 ? FVector::ZeroVector : Planar.GetSafeNormal();
}
} // namespace

// ---- Wall run ---------------------------------------------------------------------------------

void UFSMPlayerWallRun::CopyConfigRow(const ACharacterPlayerBase& Player)
{
    const UCharacterDataAsset* Config = FGameCoreLibrary::GetCharacterConfig();
    const PlayerDataTable* Row =
        Config ? Config->GetDataRow<PlayerDataTable>(EDataTableConfigType::Player,
                                                     Player.GetCharacterConfigID(), TEXT("UFSMPlayerWallRun"))
               : nullptr;
    // Without a row the values already set on the state stay in force; with one, the row replaces
    // them.
    if (!Row)
    {
        return;
    }
    WallRunHeight = Row->WallRunHeight;
    WallRunHeightDuration = Row->WallRunHeightDuration;
    // Loads the curve at once if it is not in memory yet, so the update can read it without
    // waiting.
    WallRunHeightSpeedRatio = Row->WallRunHeightSpeedRatio.LoadSynchronous();
    WallRunAttachWallOffsetMin = Row->WallRunAttachWallOffsetMin;
    WallRunAttachWallOffsetMax = Row->WallRunAttachWallOffsetMax;
    WallRunAttachWallInterpSpeed = Row->WallRunAttachWallInterpSpeed;
    WallRunMeshOffset = Row->WallRunMeshOffset;
    WallRunMeshOffsetInterpSpeed = Row->WallRunMeshOffsetInterpSpeed;
}

void UFSMPlayerWallRun::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    CopyConfigRow(*Player);
    // The input is taken as held on entry; the release handler is what clears it.
    bIsHoldWallRunInput = true;
    InputActionDelegate Released;
    Released.BindUFunction(this, FName(TEXT("OnInputWallRunReleased")));
    ReleaseHandle = Player->SubscribeToAction(EPlayerInputAction::Dodge, ETriggerEvent::None, Released);
    bSavedRotateDesiredMovement = SavedRotateFlag(*Player);
    if (const UPlayerCharacterMovementComponent* Movement =
            Cast<UPlayerCharacterMovementComponent>(Player->GetPlayerCharacterMovementComponent()))
    {
        // Saved before begin switches to the sprint properties, so that OnStateEnd can go back to
        // this mode.
        SavedMovementMode = Movement->GetCurrentPlayerMovementMode();
    }
}

void UFSMPlayerWallRun::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    UFSMPlayerStateMachineBase* Machine = Cast<UFSMPlayerStateMachineBase>(GetStateMachineInstance());
    if (Machine)
    {
        Machine->LastJumpEndMovementMode = 0;
    }
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    // False leaves the component itself active; only a held target is dropped.
    SuspendLockOn(*Player, false);
    Player->DisableGravity();
    UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    if (Movement)
    {
        // The update moves the player through AddMoveSmooth, so old velocity is cleared and flying
        // mode keeps falling physics from adding motion of its own.
        Movement->Velocity = FVector::ZeroVector;
        Movement->SetMovementMode(MOVE_Flying);
    }
    if (UWallRunComponent* WallRun = Player->GetWallRunComponent())
    {
        WallRun->bIsActivate = true;
        WallRun->bIsWallRunning = false;
        // The runner is off the ground along the wall: ground below must not end the run.
        WallRun->SetGroundCheckEnabled(false);
        bWallOnRight = WallRun->IsWallOnRight();
    }
    bTooClose = false;
    bTooFar = false;
    // The two sides use opposite Y signs, so one configured value serves both. With
    // WallRunMeshOffset 10 the target is (0, -10, 0) for a wall on the right and (0, 10, 0) for
    // one on the left.
    const FVector Side = bWallOnRight ? FVector(0.0, -1.0, 0.0) : FVector(0.0, 1.0, 0.0);
    Player->SetMeshOffsetTarget(Side * WallRunMeshOffset, WallRunMeshOffsetInterpSpeed);
    UAnimMontage* Montage = bWallOnRight ? WallRunRight : WallRunLeft;
    // Stored even when null, so OnStateEnd stops the montage of this run and not one from an
    // earlier run.
    RunMontage = Montage;
    if (Montage)
    {
        Player->PlayAnimMontage(Montage, 1.0f);
    }
    if (UPlayerCameraControllerRotateBehind* RotateBehind = RotateBehindOf(*Player))
    {
        RotateBehind->TriggerRotateBehind(CameraRotateBehindParams, false);
    }
    ElapsedTime = 0.0f;
    StartHeight = Player->GetActorLocation().Z;
    if (UPlayerCharacterMovementComponent* PlayerMovement = Cast<UPlayerCharacterMovementComponent>(Movement))
    {
        PlayerMovement->SetMovementPropertiesMode(EPlayerMovementMode::Sprint, WallRunInAirRatio);
    }
    ClearAirFlags(Machine);
}

void UFSMPlayerWallRun::OnStateUpdate_Implementation(float DeltaSeconds)
{
    UpdateFloorProofing();
    ElapsedTime += DeltaSeconds;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    const UWallRunComponent* WallRun = Player ? Player->GetWallRunComponent() : nullptr;
    if (!Player || !WallRun)
    {
        return;
    }
    FRotator Facing = WallRun->GetWallRunDirection().Rotation();
    // Keeping only the yaw holds the runner upright and makes the base direction horizontal even
    // if the wall direction slopes.
    Facing.Pitch = 0.0;
    Facing.Roll = 0.0;
    FVector Direction = Facing.Vector();
    const FVector Location = Player->GetActorLocation();
    if (const UCapsuleComponent* Capsule = Player->GetCapsuleComponent())
    {
        const FVector ToWall = WallRun->GetWallRunPoint() - Location;
        // The smaller capsule dimension is taken off the distance to get the gap to the wall,
        // which is kept at 0 or more. With radius 40, half height 90 and a wall point 60 away, the
        // gap is 20.
        const double Reach =
            FMath::Min(Capsule->GetScaledCapsuleRadius(), Capsule->GetScaledCapsuleHalfHeight());
        const double Distance = FMath::Max(0.0, ToWall.Size() - Reach);
        const FVector Toward = PlanarUnit(ToWall);
        // The side corrected first wins for the rest of the run: once the runner was too far, the
        // push away from the wall is disabled, and the other way round. Otherwise the runner could
        // swing between the two limits. Between minimum and maximum no correction is added.
        if (!bTooClose && Distance > WallRunAttachWallOffsetMax)
        {
            bTooFar = true;
            // Direction is not normalized again, so the pull grows with the run velocity: a factor
            // of 0.2 at velocity 600 adds 120 units per second toward the wall.
            Direction += Toward * WallRunAttachWallInterpSpeed;
        }
        if (!bTooFar && Distance < WallRunAttachWallOffsetMin)
        {
            bTooClose = true;
            Direction -= Toward * WallRunAttachWallInterpSpeed;
        }
    }
    FVector Target = Location + Direction * WallRun->GetWallRunVelocity() * DeltaSeconds;
    if (WallRunHeightSpeedRatio)
    {
        // Not clamped: past the duration it exceeds 1 and the curve decides what follows. A
        // duration of 0 gives 0 instead of a division by zero.
        const float Alpha = WallRunHeightDuration != 0.0f ? ElapsedTime / WallRunHeightDuration : 0.0f;
        // The height is set from StartHeight and not added up frame by frame, so errors do not
        // build up. Start 200, height 150 and a curve value of 0.5 give Z = 275.
        Target.Z = StartHeight + WallRunHeight * WallRunHeightSpeedRatio->GetFloatValue(Alpha);
    }
    Player->SetActorRotation(Facing);
    // A frame of no length (a pause, a dilation of 0) moves nothing: no velocity can be derived.
    if (DeltaSeconds > 0.0f)
    {
        // Converts the step into the velocity that covers it in exactly this frame: 10 units in
        // 0.02 seconds become 500 units per second.
        Player->AddMoveSmooth((Target - Location) / DeltaSeconds, DeltaSeconds);
    }
    // Written again on each update, so the flag goes back off even if it was turned on during the
    // run.
    SetRotateFlag(*Player, false);
}

void UFSMPlayerWallRun::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    Player->EnableGravity();
    UWallRunComponent* WallRun = Player->GetWallRunComponent();
    if (WallRun)
    {
        WallRun->StopWallRunDetection();
        WallRun->bIsWallRunning = false;
        // Back on after the run, so standing on the ground beside a wall is no runnable wall.
        WallRun->SetGroundCheckEnabled(true);
        WallRun->ActivateWallRunCooldown();
    }
    Player->SetMeshOffsetTarget(FVector::ZeroVector, WallRunMeshOffsetInterpSpeed);
    UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    if (Movement)
    {
        // Begin had cleared the velocity, so the run speed is handed to falling here, along the
        // facing that the update took from the wall direction. Without a wall-run component the
        // player drops from rest.
        Movement->Velocity =
            Player->GetActorForwardVector() * (WallRun ? WallRun->GetWallRunVelocity() : 0.0f);
        Movement->SetMovementMode(MOVE_Falling);
    }
    if (UPlayerCameraControllerRotateBehind* RotateBehind = RotateBehindOf(*Player))
    {
        RotateBehind->CancelRotateBehind();
    }
    SetRotateFlag(*Player, bSavedRotateDesiredMovement);
    ResumeLockOn(*Player);
    if (UPlayerCharacterMovementComponent* PlayerMovement = Cast<UPlayerCharacterMovementComponent>(Movement))
    {
        PlayerMovement->SetMovementPropertiesMode(SavedMovementMode, 1.0f);
    }
    if (UAnimMontage* Montage = RunMontage.Get())
    {
        Player->StopAnimMontage(Montage);
    }
}

void UFSMPlayerWallRun::OnStateShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        // The subscription lasts from initialization to shutdown, so it is released here and not
        // in OnStateEnd.
        Player->UnsubscribeFromAction(ReleaseHandle);
    }
    ReleaseHandle = FInputHandlerId();
    Super::OnStateShutdown_Implementation();
}

void UFSMPlayerWallRun::OnInputWallRunReleased(const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    bIsHoldWallRunInput = false;
}

// ---- Wall jump --------------------------------------------------------------------------------

void UFSMPlayerWallJump::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    SetBypassFallProofWallWhileActive(true);
    ClearAnimationEnded();
    bPushedOff = false;
    bPhaseMontageEnded = false;
    // Phase 0 pulls toward the wall, 1 waits for the snap montage, 2 waits for the push-off
    // montage, and 3 is finished and does nothing more.
    Phase = 0;
    if (const ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        bSavedRotateDesiredMovement = SavedRotateFlag(*Player);
    }
}

// Pulls horizontally only. The direction is normalized in 3D before Z is dropped, so a wall point
// above or below lowers the speed: 30 ahead and 40 up with AttractionForce 1000 gives 600.
FVector UFSMPlayerWallJump::AttractionVelocity() const
{
    const ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return FVector::ZeroVector;
    }
    const FVector Toward = (WallPoint - Player->GetActorLocation()).GetSafeNormal();
    return FVector(Toward.X * AttractionForce, Toward.Y * AttractionForce, 0.0);
}

void UFSMPlayerWallJump::PlayPhaseMontage(UAnimMontage* Montage)
{
    bPhaseMontageEnded = false;
    if (!Montage)
    {
        // A missing montage counts as one that has ended, so the phase can advance on an update
        // instead of waiting for a callback that would not come.
        bPhaseMontageEnded = true;
        return;
    }
    PlayAnimMontage(Montage);
}

// The end of a montage closes a phase here, not the state; OnStateUpdate reads the flag and
// decides what follows.
void UFSMPlayerWallJump::OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    bPhaseMontageEnded = true;
}

void UFSMPlayerWallJump::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ClearAirFlags(Cast<UFSMPlayerStateMachineBase>(GetStateMachineInstance()));
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    SuspendLockOn(*Player, false);
    UWallJumpComponent* WallJump = Player->GetWallJumpComponent();
    if (WallJump)
    {
        // Kept for the whole approach, since the pull and the arrival test both work on this
        // point.
        WallPoint = WallJump->GetWallImpactPoint();
        WallDirection = WallJump->GetWallImpactNormal();
    }
    PlayPhaseMontage(Player->GetWallJumpStartMontage());
    Player->DisableGravity();
    SetRotateFlag(*Player, false);
    if (WallJump)
    {
        WallJump->StartWallDetection(false);
    }
    if (UWallRunComponent* WallRun = Player->GetWallRunComponent())
    {
        WallRun->bIsActivate = true;
    }
    if (ULockTargetComponent* LockOn = Player->GetLockTargetComponent())
    {
        LockOn->Deactivate();
    }
    if (UCharacterMovementComponent* Movement = Player->GetCharacterMovement())
    {
        Movement->Velocity = AttractionVelocity();
    }
    // If the jump is not possible the state ends at once, although the setup above has already
    // run; OnStateEnd takes it back.
    if (WallJump && !WallJump->CanWallJump())
    {
        NotifyAnimationEnded();
    }
    TimeOutTimer = 0.0f;
}

void UFSMPlayerWallJump::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    switch (Phase)
    {
    case 0:
        UpdateAttract(DeltaSeconds);
        break;
    case 1:
        if (bPhaseMontageEnded)
        {
            if (UWallJumpComponent* WallJump = Player->GetWallJumpComponent())
            {
                // Launches along the direction fixed on arrival at the wall. Gravity comes back
                // only with this step, so the player does not sink during the snap.
                WallJump->LaunchWallJump(PushOffDirection);
            }
            PlayPhaseMontage(Player->GetWallJumpOutMontage());
            bPushedOff = true;
            Player->EnableGravity();
            Phase = 2;
        }
        break;
    case 2:
        if (bPhaseMontageEnded)
        {
            // Leaving phase 2 keeps the end from being reported again if the state is updated once
            // more.
            Phase = 3;
            NotifyAnimationEnded();
        }
        break;
    default:
        break;
    }
}

void UFSMPlayerWallJump::UpdateAttract(float DeltaSeconds)
{
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    UCharacterMovementComponent* Movement = Player ? Player->GetCharacterMovement() : nullptr;
    const UCapsuleComponent* Capsule = Player ? Player->GetCapsuleComponent() : nullptr;
    if (!Movement || !Capsule)
    {
        return;
    }
    // Half size of the arrival box. With radius 40, half height 90 and BoxSizeOffset 10 it reaches
    // 50 to each side and 100 up and down, so a wall point 45 ahead counts as reached.
    const FVector Extent(Capsule->GetScaledCapsuleRadius() + BoxSizeOffset,
                         Capsule->GetScaledCapsuleRadius() + BoxSizeOffset,
                         Capsule->GetScaledCapsuleHalfHeight() + BoxSizeOffset);
    const FVector Center = Capsule->GetComponentLocation();
    const FBox Reach(Center - Extent, Center + Extent);
    // A speed at or below VelocityTolerance also counts as arrival, because a player who is no
    // longer moving would not reach the point.
    if (Reach.IsInside(WallPoint) || Movement->Velocity.Size() <= VelocityTolerance)
    {
        UWallJumpComponent* WallJump = Player->GetWallJumpComponent();
        // Fixed on arrival and used for the launch only after the snap montage; zero if there is
        // no wall-jump component.
        PushOffDirection = WallJump ? WallJump->ComputeWallJumpDirection() : FVector::ZeroVector;
        if (WallJump)
        {
            WallJump->RememberJumpedWall();
        }
        if (UDesiredMovementComponent* Desired = Player->GetDesiredMovementComponent())
        {
            Desired->ForceSetDesiredMovementByGivingDirection(PushOffDirection);
        }
        PlayPhaseMontage(Player->GetWallJumpSnapMontage());
        Movement->Velocity = FVector::ZeroVector;
        Phase = 1;
    }
    Movement->Velocity = AttractionVelocity();
    if (Phase != 0)
    {
        return;
    }
    // The time-out limits the approach only and ends the state without a push-off. With
    // StateTimeOut 1.0 and updates of 0.25 seconds, the fourth update ends it.
    if (TimeOutTimer < StateTimeOut)
    {
        TimeOutTimer += DeltaSeconds;
    }
    if (TimeOutTimer >= StateTimeOut)
    {
        Phase = 3;
        NotifyAnimationEnded();
    }
}

void UFSMPlayerWallJump::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    // Needed for exits before the push-off, where gravity is still off since begin.
    Player->EnableGravity();
    if (UDesiredMovementComponent* Desired = Player->GetDesiredMovementComponent())
    {
        Desired->ForceSetDesiredMovementToForwardVector();
    }
    SetRotateFlag(*Player, bSavedRotateDesiredMovement);
    if (UWallJumpComponent* WallJump = Player->GetWallJumpComponent())
    {
        WallJump->StopWallDetection();
    }
    if (UWallRunComponent* WallRun = Player->GetWallRunComponent())
    {
        // Begin marked the wall-run component as active, so its detection is stopped together with
        // that of the wall jump.
        WallRun->StopWallRunDetection();
    }
    ResumeLockOn(*Player);
}

// ---- Wall-run jump ----------------------------------------------------------------------------

void UFSMPlayerWallRunJump::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // The jump montage may play on after the state ends. It is started by hand in begin, because
    // its choice depends on the side of the wall.
    bStopMontageOnExitState = false;
    bStartAnimationOnStart = false;
    if (const ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        bSavedRotateDesiredMovement = SavedRotateFlag(*Player);
    }
}

void UFSMPlayerWallRunJump::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (Player)
    {
        // Comes before the launch, since this jump has no approach phase that would need gravity
        // off.
        Player->EnableGravity();
        if (UWallJumpComponent* WallJump = Player->GetWallJumpComponent())
        {
            WallJump->StartWallDetection(false);
        }
        if (ULockTargetComponent* LockOn = Player->GetLockTargetComponent())
        {
            LockOn->Deactivate();
        }
        SetRotateFlag(*Player, false);
        // Left is the default: without a wall-run component there is no launch and the left
        // montage is chosen.
        bool bWallOnRight = false;
        if (UWallRunComponent* WallRun = Player->GetWallRunComponent())
        {
            WallRun->bIsActivate = true;
            WallRun->LaunchWallRunJump();
            bWallOnRight = WallRun->IsWallOnRight();
        }
        if (UAnimMontage* Montage = bWallOnRight ? WallRunJumpRightAnimMontage : WallRunJumpLeftAnimMontage)
        {
            PlayAnimMontage(Montage);
        }
    }
    // Stands outside the player check because it needs only the state machine.
    ClearAirFlags(Cast<UFSMPlayerStateMachineBase>(GetStateMachineInstance()));
}

void UFSMPlayerWallRunJump::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    if (UWallJumpComponent* WallJump = Player->GetWallJumpComponent())
    {
        WallJump->StopWallDetection();
    }
    if (UWallRunComponent* WallRun = Player->GetWallRunComponent())
    {
        WallRun->StopWallRunDetection();
    }
    ResumeLockOn(*Player);
    SetRotateFlag(*Player, bSavedRotateDesiredMovement);
}

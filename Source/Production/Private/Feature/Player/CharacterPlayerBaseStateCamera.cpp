// The player character: its state type, the direction of its movement and of the stick input, the
// rotation and camera operations, the combat mode and combat status, the combat-room hooks, the
// HUD condition and the cutscene hooks.
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Camera/FixedAngleCameraComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Character/BoundsComponent.h"
#include "Feature/Combat/LockableInterface.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

// State fields are exposed read-only, so Blueprint has to change them through functions such as
// ActivateCombatMode and SetPlayerCombatStatus, which also tell the listeners. The names of the
// two BlueprintEvent functions match the text passed to DispatchScriptEvent further down; rename
// them together.
void ACharacterPlayerBase::RegisterStateCameraReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    REFLECT_PROPERTY(Class, CurrentStateType, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, PreviousStateType, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, OnPlayerStateTypeChangedEvent, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, GetCurrentStateType, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetPreviousStateType, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsJumping, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnPlayerStateTypeChanged, {"CurrentType", "PrevType"},
                     FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, GetInputMoveRelateToCameraDirection, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetActorAndDesireMovementRotation, {"Rotation"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetActorAndDesireMovementRotationYawAxis, {"YawAxis"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetActorLocationAndDesireMovementRotation, {"Location", "Rotation"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ForceCameraToBehind,
                     {"bOverrideRotateSpeed", "RotateSpeed", "bRotatePitch", "bDisableMovementInput",
                      "bIgnoreAutoRotateSetting"},
                     FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, PlayerActionMode, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, CurrentBackToNormalModeTime, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, OnActionModeChanged, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, OnEventActionModeChanged, {"ActionMode"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, ActivateCombatMode, {}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, PlayerCombatStatus, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, bIsInCombatRoom, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, OnPlayerCombatStatusChanged, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, SetPlayerCombatStatus, {"Status"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetPlayerCombatStatus, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsPlayerInCombatRoom, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCurrentCombatRoomController, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, StartInvadingCombatRoom, {"CombatRoomController"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, EndInvadingCombatRoom, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnCombatRoomStatusUpdate,
                     {"CombatRoomState", "Wave", "bIsFinalCombatRoom", "bIsPlayCutscene"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetConditionShowPlayerHUD, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetStatePlayerHUDVisibility, {"bIsShow"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnCutsceneStarted, {"Context"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnCutsceneEnded, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, TurnToLookAtActor, {"Actor"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StopTurnToLookAtActor, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CancelQuickShotAim, {}, FUNC_BlueprintCallable);
    Class.Interface<IInvaderInterface>();
}

// ---- State type ------------------------------------------------------------------------------------

bool ACharacterPlayerBase::IsGuardFamilyStateType(EFSMPlayerStateType StateType)
{
    return StateType == EFSMPlayerStateType::Guarding || StateType == EFSMPlayerStateType::Blocking ||
           StateType == EFSMPlayerStateType::Deflecting || StateType == EFSMPlayerStateType::Parrying;
}

// Both fields are written before anyone is told, so a component or listener that reads them back
// sees the finished change. Setting the same type again still notifies the two components and
// makes PreviousStateType equal to CurrentStateType: Guarding followed by Guarding leaves Guarding
// in both.
void ACharacterPlayerBase::SetCurrentStateType(EFSMPlayerStateType NewStateType)
{
    PreviousStateType = CurrentStateType;
    CurrentStateType = NewStateType;
    if (SwordStanceComp)
    {
        SwordStanceComp->OnPlayerStateTypeChanged(NewStateType);
    }
    if (QiDrainCharmComponent)
    {
        QiDrainCharmComponent->OnPlayerStateTypeChanged();
    }
    // The event is for real changes only; a repeated type stops here, after the components have
    // been told.
    if (CurrentStateType != PreviousStateType)
    {
        OnPlayerStateTypeChanged(CurrentStateType, PreviousStateType);
    }
}

void ACharacterPlayerBase::OnPlayerStateTypeChanged(EFSMPlayerStateType CurrentType,
                                                    EFSMPlayerStateType PrevType)
{
    // When DispatchScriptEvent returns true, the native implementation is skipped, and with it the
    // DefendHoldTime reset and the broadcast of OnPlayerStateTypeChangedEvent. A script that
    // handles the event takes over both duties.
    if (DispatchScriptEvent(this, TEXT("OnPlayerStateTypeChanged"), CurrentType, PrevType))
    {
        return;
    }
    OnPlayerStateTypeChanged_Implementation(CurrentType, PrevType);
}

void ACharacterPlayerBase::OnPlayerStateTypeChanged_Implementation(EFSMPlayerStateType CurrentType,
                                                                   EFSMPlayerStateType PrevType)
{
    // Zero or more means a defend hold is being timed, and a negative value means none. The time
    // survives moves inside the guard family, such as Guarding to Blocking, and is dropped to -1
    // as soon as any other type is entered.
    if (DefendHoldTime >= 0.0f && !IsGuardFamilyStateType(CurrentType))
    {
        DefendHoldTime = -1.0f;
    }
    OnPlayerStateTypeChangedEvent.Broadcast(CurrentType, PrevType);
}

// ---- Movement direction and rotation ---------------------------------------------------------------

namespace
{
// The float epsilon (2^-23): a velocity must be longer to have a direction.
constexpr double VelocityEpsilon = 1.1920928955078125e-7;
// Beyond this dot product with the facing a move counts as forward or backward.
constexpr double ForwardDirectionDot = 0.7;
// A horizontal vector shorter than this counts as zero.
constexpr double HorizontalTolerance = 1e-4;

// Drops the height and scales the rest to length one. A vector that points almost straight up or
// down has no usable horizontal part, so it gives zero instead of a division by a tiny length.
FVector FlattenedNormal(const FVector& Vector)
{
    const FVector Flat(Vector.X, Vector.Y, 0.0);
    const double Length = Flat.Size();
    return Length < HorizontalTolerance ? FVector::ZeroVector : Flat / Length;
}
} // namespace

// On false the out parameter is None, never a leftover from the caller. On true it holds exactly
// one of the four directions, relative to where the actor faces.
bool ACharacterPlayerBase::GetMovementDirection(ESimpleDirection& OutDirection) const
{
    OutDirection = ESimpleDirection::None;
    const FVector Velocity = GetVelocity();
    // Both input and speed are required: a character that is pushed without stick input has no
    // movement direction, and neither has one that is held still against a wall.
    if (!HasInputMovement() || Velocity.Size() <= VelocityEpsilon)
    {
        return false;
    }
    const FVector Direction = Velocity.GetSafeNormal();
    const double ForwardDot = FVector::DotProduct(GetActorForwardVector(), Direction);
    // A dot product of 0.7 lies at about 45.6 degrees, so exact diagonals count as forward or
    // backward. Moving 45 degrees off the facing gives 0.707 and Forward; 50 degrees gives 0.643
    // and falls through to the side test.
    if (FMath::Abs(ForwardDot) > ForwardDirectionDot)
    {
        OutDirection = ForwardDot > 0.0 ? ESimpleDirection::Forward : ESimpleDirection::Backward;
    }
    else
    {
        const double RightDot = FVector::DotProduct(GetActorRightVector(), Direction);
        OutDirection = RightDot > 0.0 ? ESimpleDirection::Right : ESimpleDirection::Left;
    }
    return true;
}

// Turns the stick input by the signed angle between the actor's facing and the camera's heading,
// both taken on the horizontal plane. With the actor facing +X and the camera facing +Y the angle
// is 90 degrees, so an input of (1, 0) becomes (0, 1).
FVector2D ACharacterPlayerBase::GetInputMoveRelateToCameraDirection() const
{
    const FVector CameraForward = FlattenedNormal(GetYawControlRotation().Vector());
    const FVector ActorForward = FlattenedNormal(GetActorForwardVector());
    const FVector ActorRight = FlattenedNormal(GetActorRightVector());
    // Rounding can push the dot product of two unit vectors slightly past 1, which lies outside
    // the domain of the arc cosine, hence the clamp.
    double Angle = FMath::RadiansToDegrees(
        FMath::Acos(FMath::Clamp(FVector::DotProduct(ActorForward, CameraForward), -1.0, 1.0)));
    // The arc cosine yields only 0 to 180 degrees and can't tell left from right. The actor's
    // right vector supplies the side: a camera heading to the left of the facing makes the angle
    // negative.
    if (FVector::DotProduct(ActorRight, CameraForward) < 0.0)
    {
        Angle = -Angle;
    }
    const FVector2D Input =
        InputBufferComp ? InputBufferComp->GetInputDirectionCircularInSquare() : FVector2D(0.0, 0.0);
    const double Radians = FMath::DegreesToRadians(Angle);
    const double Cos = FMath::Cos(Radians);
    const double Sin = FMath::Sin(Radians);
    return FVector2D(Input.X * Cos - Input.Y * Sin, Input.X * Sin + Input.Y * Cos);
}

// Takes the forward vector as it is at the time of the call, so the actor must be rotated first.
// The rotation setters below keep that order; reversed, the desired movement would still point
// along the old facing. False means there is no movement component.
bool ACharacterPlayerBase::ForceDesiredMovementToForward()
{
    if (!DesiredMovementComp)
    {
        return false;
    }
    DesiredMovementComp->ForceSetDesiredMovementToForwardVector();
    return true;
}

void ACharacterPlayerBase::SetActorAndDesireMovementRotation(FRotator Rotation)
{
    SetActorRotation(Rotation);
    ForceDesiredMovementToForward();
}

void ACharacterPlayerBase::SetActorAndDesireMovementRotationYawAxis(float YawAxis)
{
    // The yaw is the only part kept. Any pitch or roll the actor had is set to zero, unlike in
    // SetActorAndDesireMovementRotation, which applies the whole rotation it is given.
    SetActorRotation(FRotator(0.0, YawAxis, 0.0));
    ForceDesiredMovementToForward();
}

void ACharacterPlayerBase::SetActorLocationAndDesireMovementRotation(FVector Location, FRotator Rotation)
{
    SetActorLocationAndRotation(Location, Rotation);
    ForceDesiredMovementToForward();
}

// ---- Camera ------------------------------------------------------------------------------------------

void ACharacterPlayerBase::TriggerCameraRotateBehind(const PlayerCameraRotateBehindParams& Params)
{
    UPlayerCameraControllerRotateBehind* RotateBehind =
        PlayerCameraComp ? PlayerCameraComp->GetCameraControllerRotateBehind() : nullptr;
    if (RotateBehind)
    {
        RotateBehind->TriggerRotateBehind(Params, false);
    }
}

// Fills the parameters for TriggerCameraRotateBehind after checking the player's auto-rotate
// setting, so callers that must turn the camera regardless have to pass bIgnoreAutoRotateSetting.
void ACharacterPlayerBase::ForceCameraToBehind(bool bOverrideRotateSpeed, float RotateSpeed,
                                               bool bRotatePitch, bool bDisableMovementInput,
                                               bool bIgnoreAutoRotateSetting)
{
    if (!PlayerCameraComp)
    {
        return;
    }
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // The setting can block the turn only when a game instance is there to ask; without one the
    // turn goes ahead.
    if (!bIgnoreAutoRotateSetting && GameInstance && !GameInstance->IsAutoRotateCamera())
    {
        return;
    }
    PlayerCameraRotateBehindParams Params;
    Params.bOverrideRotateSpeed = bOverrideRotateSpeed;
    Params.RotateSpeed = RotateSpeed;
    Params.bRotatePitch = bRotatePitch;
    Params.bDisableMovementInput = bDisableMovementInput;
    Params.bOverrideInputInterruptMagnitude = false;
    Params.InputInterruptMagnitudeThreshold = 10.0f;
    Params.RotatePercentage = 0.0f;
    TriggerCameraRotateBehind(Params);
}

// Turns the actor at once on its yaw and returns the rotation that was applied. A target offset of
// (100, 100, 50) gives a yaw of 45, and the height difference is discarded so the character stays
// upright. For a null actor nothing turns and the current rotation is returned.
FRotator ACharacterPlayerBase::ForceLookAtActor(AActor* Actor)
{
    if (!Actor)
    {
        return GetActorRotation();
    }
    FRotator Rotation = (Actor->GetActorLocation() - GetActorLocation()).Rotation();
    Rotation.Pitch = 0.0;
    Rotation.Roll = 0.0;
    SetActorRotation(Rotation);
    ForceDesiredMovementToForward();
    return Rotation;
}

// While a fixed-angle box is active its yaw replaces the controller's, because the picture no
// longer follows the control rotation. GetInputMoveRelateToCameraDirection relies on this to
// relate the stick to the view the player actually has.
FRotator ACharacterPlayerBase::GetYawControlRotation() const
{
    if (FixedAngleCameraComp && FixedAngleCameraComp->HasActiveBox())
    {
        return FRotator(0.0, FixedAngleCameraComp->CurrentYaw, 0.0);
    }
    return FRotator(0.0, GetControlRotation().Yaw, 0.0);
}

FRotator ACharacterPlayerBase::GetViewRotation() const
{
    // The pitch override is applied to the returned copy only; the controller's own rotation is
    // not written here.
    const FRotator ViewRotation = Super::GetViewRotation();
    return PlayerCameraComp ? PlayerCameraComp->ApplyViewPitchOverride(ViewRotation) : ViewRotation;
}

AActor* ACharacterPlayerBase::GetCameraLockingTarget() const
{
    return LockTargetComp ? LockTargetComp->GetLockingTarget() : nullptr;
}

FVector ACharacterPlayerBase::GetCameraFocusLocation(AActor* Actor) const
{
    return ILockableInterface::FocusLocationOf(Actor);
}

// Characters and attackable actors are the two accepted families. A null actor fails both casts
// and gives false.
bool ACharacterPlayerBase::IsCameraAimCharacter(const AActor* Actor) const
{
    return Cast<ACharacterBase>(Actor) || Cast<AAttackableActorBase>(Actor);
}

bool ACharacterPlayerBase::IsCameraOwnerUsingGamepad() const
{
    const AControllerPlayerBase* PlayerController = Cast<AControllerPlayerBase>(GetController());
    return PlayerController && PlayerController->IsGamepad();
}

// The block is a character notify of type PreventInputMovement. Whoever raises it must also call
// LowerCameraOwnerPreventInputMovement, or the notify stays up.
void ACharacterPlayerBase::RaiseCameraOwnerPreventInputMovement()
{
    RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
}

void ACharacterPlayerBase::LowerCameraOwnerPreventInputMovement()
{
    LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
}

bool ACharacterPlayerBase::GetCameraBoundsFaceCenters(const AActor* Actor, TArray<FVector>& OutPoints) const
{
    // Emptied before the first test, so a false return leaves no points from an earlier actor in
    // the caller's array.
    OutPoints.Reset();
    const ACharacterBase* Character = Cast<ACharacterBase>(Actor);
    const UBoundsComponent* Bounds = Character ? Character->GetBoundsComponent() : nullptr;
    if (!Bounds)
    {
        return false;
    }
    OutPoints = Bounds->GetBoxFaceCenters();
    return true;
}

// Pitch and yaw are blocked by separate notifies, so both are raised together.
// LowerCameraOwnerLookInputBlock has to lower the same two; a type added to one function belongs
// in the other as well.
void ACharacterPlayerBase::RaiseCameraOwnerLookInputBlock()
{
    RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventAddInputPitch));
    RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventAddInputYaw));
}

void ACharacterPlayerBase::LowerCameraOwnerLookInputBlock()
{
    LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventAddInputPitch));
    LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventAddInputYaw));
}

bool ACharacterPlayerBase::BeginCameraOwnerFixedAngle(ATriggerBoxFixedAngleCamera* Box, float TargetYaw,
                                                      float BlendTime, EViewTargetBlendFunction BlendFunction,
                                                      float BlendExp, bool bDisableDefaultCameraUpdate)
{
    // False also covers a player without the fixed-angle component, so the caller can tell that no
    // fixed view has begun.
    return FixedAngleCameraComp &&
           FixedAngleCameraComp->BeginFixedAngleCamera(Box, TargetYaw, BlendTime, BlendFunction, BlendExp,
                                                       bDisableDefaultCameraUpdate);
}

void ACharacterPlayerBase::EndCameraOwnerFixedAngle(ATriggerBoxFixedAngleCamera* Box, float BlendTime,
                                                    EViewTargetBlendFunction BlendFunction, float BlendExp)
{
    if (FixedAngleCameraComp)
    {
        FixedAngleCameraComp->EndFixedAngleCamera(Box, BlendTime, BlendFunction, BlendExp);
    }
}

PlayerCameraParams ACharacterPlayerBase::GetCameraOwnerFixedAngleParams(ATriggerBoxFixedAngleCamera* Box,
                                                                        const PlayerCameraParams& BaseParams,
                                                                        float DeltaTime)
{
    // Without the component the base parameters come back unchanged, which leaves the camera as
    // the caller had it.
    return FixedAngleCameraComp ? FixedAngleCameraComp->GetFixedAngleCameraParams(Box, BaseParams, DeltaTime)
                                : BaseParams;
}

bool ACharacterPlayerBase::IsFixedAngleCameraActive() const
{
    return FixedAngleCameraComp && FixedAngleCameraComp->IsInFixedAngleCamera();
}

// ---- Combat mode, combat status and combat rooms ------------------------------------------------------

void ACharacterPlayerBase::OnEventActionModeChanged(EPlayerActionMode ActionMode)
{
    // The result is ignored because there is no native implementation to fall back on; native
    // listeners use the OnActionModeChanged delegate.
    DispatchScriptEvent(this, TEXT("OnEventActionModeChanged"), ActionMode);
}

void ACharacterPlayerBase::ActivateCombatMode()
{
    // Listeners hear only of the step into Combat, not of repeated calls. The mode is stored
    // before the broadcast, so a listener that reads PlayerActionMode already finds Combat.
    if (PlayerActionMode != EPlayerActionMode::Combat)
    {
        PlayerActionMode = EPlayerActionMode::Combat;
        OnActionModeChanged.Broadcast(EPlayerActionMode::Combat);
        OnEventActionModeChanged(EPlayerActionMode::Combat);
    }
    // Reset on each call, even when the mode was already Combat, so continued fighting starts the
    // time over.
    CurrentBackToNormalModeTime = 0.0f;
}

// Has no test for the current mode and broadcasts even if it is already Normal. A caller that
// wants to report only real changes checks first, as Disarm does.
void ACharacterPlayerBase::SetActionModeNormal()
{
    PlayerActionMode = EPlayerActionMode::Normal;
    OnActionModeChanged.Broadcast(EPlayerActionMode::Normal);
    OnEventActionModeChanged(EPlayerActionMode::Normal);
}

// Changes the status alone and broadcasts even for an equal value. Entering or leaving a room goes
// through StartInvadingCombatRoom and EndInvadingCombatRoom, which also keep bIsInCombatRoom in
// step.
void ACharacterPlayerBase::SetPlayerCombatStatus(EPlayerCombatStatus Status)
{
    PlayerCombatStatus = Status;
    OnPlayerCombatStatusChanged.Broadcast(Status);
}

void ACharacterPlayerBase::StartInvadingCombatRoom(ACombatRoom* CombatRoomController)
{
    // Status and room flag are both set before the broadcast so that listeners see them agree.
    // CurrentCombatRoom is written only afterwards; a listener that needs the new room can't read
    // it from that field yet.
    PlayerCombatStatus = EPlayerCombatStatus::InCombat;
    bIsInCombatRoom = true;
    OnPlayerCombatStatusChanged.Broadcast(EPlayerCombatStatus::InCombat);
    CurrentCombatRoom = CombatRoomController;
    // A null room still puts the player in combat; there are just no camera decorators to add.
    if (CombatRoomController)
    {
        IPlayerCameraDecoratorProviderInterface::Execute_AddCameraDecorators(CombatRoomController,
                                                                             PlayerCameraComp);
    }
}

void ACharacterPlayerBase::EndInvadingCombatRoom()
{
    PlayerCombatStatus = EPlayerCombatStatus::Normal;
    bIsInCombatRoom = false;
    OnPlayerCombatStatusChanged.Broadcast(EPlayerCombatStatus::Normal);
    // The room may be gone or already cleared by then. Only the decorator removal depends on it,
    // and the rest of the cleanup runs either way.
    if (ACombatRoom* Room = CurrentCombatRoom.Get())
    {
        IPlayerCameraDecoratorProviderInterface::Execute_RemoveCameraDecorators(Room, PlayerCameraComp);
    }
    CurrentCombatRoom.Reset();
    if (StatusEffectComponent)
    {
        StatusEffectComponent->OnResetBuildUps.Broadcast();
    }
}

void ACharacterPlayerBase::OnCombatRoomStatusUpdate(ECombatRoomState CombatRoomState, int32 Wave,
                                                    bool bIsFinalCombatRoom, bool bIsPlayCutscene)
{
    (void)Wave;
    (void)bIsPlayCutscene;
    // The burning buff outlasts the waves of ordinary rooms and ends with a wave only in the final
    // one.
    if (CombatRoomState == ECombatRoomState::EndWave && bIsFinalCombatRoom)
    {
        DeactivateBurningBuff();
    }
    else if (CombatRoomState == ECombatRoomState::EndCombatRoom)
    {
        // Only the reference is dropped here. The combat status and bIsInCombatRoom keep their
        // values until EndInvadingCombatRoom runs.
        CurrentCombatRoom.Reset();
    }
}

// ---- HUD and cutscenes ------------------------------------------------------------------------------

bool ACharacterPlayerBase::GetConditionShowPlayerHUD() const
{
    // The two refusals come first and outrank every reason to show the HUD: no health left, or a
    // room set to play its cutscene before it activates.
    if (HitPoint.Value <= HitPoint.MinValue)
    {
        return false;
    }
    const ACombatRoom* Room = CurrentCombatRoom.Get();
    if (Room && Room->IsPlayCutsceneBeforeActivate())
    {
        return false;
    }
    // One reason is enough. After a Disarm inside a combat room, for example, the mode is Normal,
    // yet bIsInCombatRoom still keeps the HUD visible.
    return PlayerCombatStatus == EPlayerCombatStatus::InCombat ||
           PlayerActionMode == EPlayerActionMode::Combat || bStatePlayerHUDVisibility || bIsInCombatRoom ||
           bIsBurningBuffActive;
}

void ACharacterPlayerBase::OnCutsceneStarted(const CutsceneContext& Context)
{
    (void)Context;
    CancelQuickShotAim();
}

void ACharacterPlayerBase::OnCutsceneEnded()
{
    // A cutscene that ends while the player is dead in combat counts as the end of the death
    // presentation. For a living player nothing is announced.
    if (bIsDeadInCombat)
    {
        OnDeathPresentationFinished.Broadcast();
    }
}

void ACharacterPlayerBase::TurnToLookAtActor(AActor* Actor)
{
    if (!Actor)
    {
        return;
    }
    // An actor without a root component has no place in the world, so the origin is used as its
    // location.
    const FVector Target = Actor->GetRootComponent() ? Actor->GetActorLocation() : FVector::ZeroVector;
    // Only the yaw is taken, which keeps the character upright. The camera is given the actor
    // itself rather than this angle, and keeps it until StopTurnToLookAtActor clears it.
    SmoothRotateTo(FRotator(0.0, (Target - GetActorLocation()).Rotation().Yaw, 0.0), 0.0f);
    if (PlayerCameraComp)
    {
        PlayerCameraComp->SetLookAtActor(Actor);
    }
}

// Undoes both halves of TurnToLookAtActor; stopping only the rotation would leave the camera with
// its look-at actor.
void ACharacterPlayerBase::StopTurnToLookAtActor()
{
    StopSmoothRotation();
    if (PlayerCameraComp)
    {
        PlayerCameraComp->ClearLookAtActor();
    }
}

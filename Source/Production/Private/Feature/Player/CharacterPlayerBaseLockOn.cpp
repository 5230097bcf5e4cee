// The player's lock-on side: the lock-on and target-switch inputs, the camera turning behind the
// player when the lock-on finds nothing, the locked target's camera decorators, the target that
// counts for strafing, and the strafing rule.
#include "Feature/Player/CharacterPlayerBase.h"

#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Feature/Character/AdditionalSoftLockActor.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "InputAction.h"

namespace
{
// A switch direction this short counts as no direction.
constexpr double MinSwitchDirectionSquared = 1e-8;

// Tested before each decorator call below. IsValid comes first, so a null actor or one being
// destroyed never reaches Implements.
bool ProvidesCameraDecorators(AActor* Actor)
{
    return IsValid(Actor) && Actor->Implements<UPlayerCameraDecoratorProviderInterface>();
}
} // namespace

// ---- Targets ---------------------------------------------------------------------------------------------

bool ACharacterPlayerBase::HasLockingTarget() const
{
    // A missing component counts as no target, so code that has seen true here may use
    // LockTargetComp without testing it again, as OnInputSelectTargetPerformed does.
    return LockTargetComp && LockTargetComp->HasLockingTarget();
}

bool ACharacterPlayerBase::HasSoftLockTarget() const
{
    return SoftLockPlayerComp && SoftLockPlayerComp->HasSoftLockTarget();
}

bool ACharacterPlayerBase::IsActiveSoftLock() const
{
    return SoftLockPlayerComp && SoftLockPlayerComp->IsActiveSoftLock();
}

bool ACharacterPlayerBase::HasSoftOrLockTarget() const
{
    return HasLockingTarget() || HasSoftLockTarget();
}

void ACharacterPlayerBase::ProcessSoftLockTarget(float SearchParameter)
{
    if (SoftLockPlayerComp)
    {
        SoftLockPlayerComp->UpdateSoftLockTarget(SearchParameter, true);
    }
}

// Picks the actor to strafe around. A hard lock wins over a soft lock, and the result is null when
// neither gives an actor.
AActor* ACharacterPlayerBase::GetStrafeTarget() const
{
    AActor* SoftLockTarget = SoftLockPlayerComp ? SoftLockPlayerComp->GetSoftLockTarget() : nullptr;
    if (HasLockingTarget())
    {
        AActor* LockTarget = GetLockTargetActor();
        const ACharacterBase* LockedCharacter = Cast<ACharacterBase>(LockTarget);
        // A locked character can hand the choice over to its additional soft-lock actors. The
        // soft-lock target is then returned as it is, and may be null even though a lock is held.
        if (LockedCharacter && LockedCharacter->ShouldUseAdditionalSoftLockActorsAsLockTarget())
        {
            return SoftLockTarget;
        }
        return LockTarget;
    }
    // Without a hard lock, an additional soft-lock actor stands for the character that owns it, so
    // the player strafes around the owner and not around the helper actor.
    if (const AAdditionalSoftLockActor* Additional = Cast<AAdditionalSoftLockActor>(SoftLockTarget))
    {
        return Additional->GetOwnerCharacter();
    }
    return SoftLockTarget;
}

// The tests run in order of precedence and the first one that applies decides. Outside combat mode
// or while sprinting the answer is no, whatever is locked.
bool ACharacterPlayerBase::ShouldStrafe() const
{
    if (PlayerActionMode != EPlayerActionMode::Combat || IsSprinting())
    {
        return false;
    }
    // While aiming, the state alone decides. Aiming in a state other than Aiming gives false even
    // with a locked target.
    if (bIsAiming)
    {
        return CurrentStateType == EFSMPlayerStateType::Aiming;
    }
    // A charging or fully charged heavy attack strafes without needing a target.
    if (HeavyChargeState == EPlayerChargeState::Progressing ||
        HeavyChargeState == EPlayerChargeState::Completed)
    {
        return true;
    }
    // A hard lock strafes in every state but these three, while a soft lock further down strafes
    // just in the states listed there.
    if (HasLockingTarget())
    {
        return CurrentStateType != EFSMPlayerStateType::Dead &&
               CurrentStateType != EFSMPlayerStateType::WallJump &&
               CurrentStateType != EFSMPlayerStateType::WallRun;
    }
    if (!HasSoftLockTarget())
    {
        return false;
    }
    // Floating skips the state list, so a soft lock is enough in the air.
    if (bIsFloating)
    {
        return true;
    }
    switch (CurrentStateType)
    {
    case EFSMPlayerStateType::Idle:
    case EFSMPlayerStateType::Guarding:
    case EFSMPlayerStateType::Hurt:
    case EFSMPlayerStateType::GuardBreak:
    case EFSMPlayerStateType::Blocking:
    case EFSMPlayerStateType::Deflecting:
    case EFSMPlayerStateType::Dodge:
    case EFSMPlayerStateType::Parrying:
        return true;
    default:
        return false;
    }
}

// ---- Inputs ----------------------------------------------------------------------------------------------

void ACharacterPlayerBase::OnInputLockTargetPressed(const FInputActionInstance& Instance)
{
    (void)Instance;
    // The component is tested here once for the whole handler; everything below uses it directly.
    if (bTransformInputPending || DisableLockTargetInState.Contains(CurrentStateType) || !LockTargetComp)
    {
        return;
    }
    // The input is a toggle: with a target held, a press lets it go and does nothing else.
    if (LockTargetComp->HasLockingTarget())
    {
        LockTargetComp->DeactivateTarget();
        return;
    }
    if (LockTargetComp->ActivateTarget(false))
    {
        return;
    }
    // Nothing to lock on: a player standing still gets the camera turned behind it.
    if (bIsInputMoveLeftRight || bIsInputMoveForward)
    {
        return;
    }
    // The rotation runs at the player's own InputRotateCameraToBehindSpeed, leaves the pitch alone
    // and keeps the movement input enabled.
    PlayerCameraRotateBehindParams Params;
    Params.bOverrideRotateSpeed = true;
    Params.RotateSpeed = InputRotateCameraToBehindSpeed;
    Params.bRotatePitch = false;
    Params.bDisableMovementInput = false;
    Params.bOverrideInputInterruptMagnitude = false;
    Params.InputInterruptMagnitudeThreshold = 10.0f;
    Params.RotatePercentage = 0.0f;
    TriggerCameraRotateBehind(Params);
}

// Turns a stick push or a mouse movement into at most one target switch per gesture.
// OnInputSelectTargetFinished ends the gesture and makes the next switch possible.
void ACharacterPlayerBase::OnInputSelectTargetPerformed(const FInputActionInstance& Instance)
{
    // The camera's aiming holds the target where it is.
    const bool bCameraHolds = PlayerCameraComp && PlayerCameraComp->IsAiming();
    const UWorld* World = GetWorld();
    if (!HasLockingTarget() || bCameraHolds || bTargetSwitchedInGesture || !World)
    {
        return;
    }
    const double Now = World->GetTimeSeconds();
    // The cooldown runs on world time, so it stands still while the game is paused. Input that
    // arrives during it is dropped and isn't added to the mouse total.
    if (Now - LastTargetSwitchTime < static_cast<double>(ChangeTargetCooldown))
    {
        return;
    }
    FVector2D Input = Instance.GetValue().Get<FVector2D>();
    float Threshold = ChangeTargetThresholdGamepad;
    const AControllerPlayerBase* Controller = GetPlayerController();
    // Mouse steps are small, so they are summed until they cover the distance: with a distance of
    // 50, steps of 20, 20 and 15 to one side give 20, 40 and 55, and the third one switches. A
    // gamepad is judged by its current value alone. A missing controller is treated as a mouse.
    if (!Controller || !Controller->IsGamepad())
    {
        TargetSwitchInput += Input;
        Input = TargetSwitchInput;
        Threshold = ChangeTargetMouseDistance;
    }
    if (Input.Size() < static_cast<double>(Threshold))
    {
        return;
    }
    // Set before the switch is tried, so a gesture that finds no target is spent as well.
    bTargetSwitchedInGesture = true;
    TargetSwitchInput = FVector2D::ZeroVector;
    // The input's y grows upward, the screen's downward.
    FVector2D Direction(Input.X, -Input.Y);
    // The input (3, 4) becomes (0.6, -0.8). A vector too short to normalize is passed on as zero.
    Direction = Direction.SizeSquared() <= MinSwitchDirectionSquared ? FVector2D::ZeroVector
                                                                     : Direction.GetSafeNormal();
    AActor* NewTarget = nullptr;
    if (LockTargetComp->ChangeTargetByDirection(Direction, NewTarget))
    {
        // Starts the cooldown just for a switch that worked; a failed try leaves the old time in
        // place.
        LastTargetSwitchTime = Now;
    }
}

void ACharacterPlayerBase::OnInputSelectTargetFinished(const FInputActionInstance& Instance)
{
    (void)Instance;
    // Both are cleared together, or the next gesture would be blocked or would start with distance
    // left over from this one.
    bTargetSwitchedInGesture = false;
    TargetSwitchInput = FVector2D::ZeroVector;
}

// ---- Lock change -----------------------------------------------------------------------------------------

void ACharacterPlayerBase::OnLockTargetChanged(AActor* NewTarget, AActor* OldTarget)
{
    // The old target gives up its decorators before anything is added, so when it is also the
    // cached strafe target it can get them back below.
    if (ProvidesCameraDecorators(OldTarget))
    {
        IPlayerCameraDecoratorProviderInterface::Execute_RemoveCameraDecorators(OldTarget, PlayerCameraComp);
    }
    AActor* Cached = CachedStrafeTarget.Get();
    if (NewTarget)
    {
        // Removal comes before the addition because the cached strafe target and the new target
        // can be the same actor. In the other order its fresh decorators would be taken away
        // again.
        if (ProvidesCameraDecorators(Cached))
        {
            IPlayerCameraDecoratorProviderInterface::Execute_RemoveCameraDecorators(Cached, PlayerCameraComp);
        }
        if (ProvidesCameraDecorators(NewTarget))
        {
            IPlayerCameraDecoratorProviderInterface::Execute_AddCameraDecorators(NewTarget, PlayerCameraComp);
        }
    }
    else if (ProvidesCameraDecorators(Cached))
    {
        // The soft-lock target's decorators come back.
        IPlayerCameraDecoratorProviderInterface::Execute_AddCameraDecorators(Cached, PlayerCameraComp);
    }
    // Runs for every change, including the loss of the target.
    ActivateCombatMode();
}

/*
 * Lets the player float or super glide down slowly while steering in the air. On initialization
 * the floating state loads its tuning, subscribes to movement input and switches root motion off;
 * on begin it takes over gravity, air control and turning speed, and each update computes the
 * velocity itself. OnStateEnd undoes what begin changed, and OnStateShutdown undoes
 * initialization. The transitions track the held button and the cancel window, and the state
 * machine carries the cooldown between one float and the next.
 */
#include "Feature/PlayerFSM/Air/FSMPlayerFloatingState.h"

#include "Animation/AnimMontage.h"
#include "Camera/CameraComponent.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/PlayerFSM/Air/FSMPlayerJump.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/Traversal/WallJumpComponent.h"
#include "Feature/Traversal/WallRunComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerFloatingState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
    // Both handlers are bound by name in OnStateInitialized, so a changed spelling has to be
    // changed in the bound string as well.
    REFLECT_FUNCTION(Class, OnTriggerred, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnCompleted, {"InputActionInstance"});
}

IMPLEMENT_CLASS(UFSMPlayerCanFloating, "/Script/Production")
{
    REFLECT_PROPERTY(Class, InputAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsAnimationCancelable, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnTriggerred, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnCompleted, {"InputActionInstance"});
}

IMPLEMENT_CLASS(UFSMPlayerToFloatingState, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMPlayerFloatingToOtherState, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMPlayerInputQuickShotAir, "/Script/Production") {}

namespace
{
// Drops the height and returns a unit direction, for example (3, 4, 9) becomes (0.6, 0.8, 0). A
// vector with almost no horizontal part, shorter than 0.0001, gives zero instead of a random
// heading.
FVector PlanarUnit(const FVector& V)
{
    const FVector Planar(V.X, V.Y, 0.0);
    return Planar.SizeSquared() < 1e-8 ? FVector::ZeroVector : Planar.GetSafeNormal();
}
} // namespace

// ---- Floating ---------------------------------------------------------------------------------

void UFSMPlayerFloatingState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    bBypassFallProofWallWhileActive = true;
    MoveInput = FVector2D::ZeroVector;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    CharacterPlayer = Player;
    if (!Player)
    {
        return;
    }
    const UCharacterDataAsset* Config = FGameCoreLibrary::GetCharacterConfig();
    // Without a config or a row for this character, Parameters keeps the values it already has.
    if (const PlayerDataTable* Row =
            Config ? Config->GetDataRow<PlayerDataTable>(EDataTableConfigType::Player,
                                                         Player->GetCharacterConfigID(),
                                                         TEXT("UFSMPlayerFloatingState"))
                   : nullptr)
    {
        Parameters.FloatingAirControl = Row->FloatingAirControl;
        Parameters.FloatingVelocityScale = Row->FloatingVelocityScale;
        Parameters.FloatingRotationRate = Row->FloatingRotationRate;
        Parameters.FloatingCooldown = Row->FloatingCooldown;
        Parameters.SuperGlidingFloatingAirControl = Row->SuperGlidingFloatingAirControl;
        Parameters.SuperGlidingFloatingVelocityScale = Row->SuperGlidingFloatingVelocityScale;
        Parameters.SuperGlidingRotationRate = Row->SuperGlidingRotationRate;
    }
    InputActionDelegate Triggered;
    Triggered.BindUFunction(this, FName(TEXT("OnTriggerred")));
    TriggeredHandle =
        Player->SubscribeToAction(EPlayerInputAction::InputMovement, ETriggerEvent::Triggered, Triggered);
    InputActionDelegate Completed;
    Completed.BindUFunction(this, FName(TEXT("OnCompleted")));
    CompletedHandle =
        Player->SubscribeToAction(EPlayerInputAction::InputMovement, ETriggerEvent::Completed, Completed);
    if (UAnimInstancePlayerBase* AnimInstance = Player->GetAnimInstancePlayerBase())
    {
        // Saved here and not in OnStateBegin, so the matching restore belongs in OnStateShutdown.
        // Moving one without the other would break the pair.
        SavedRootMotionMode = AnimInstance->RootMotionMode;
        AnimInstance->SetRootMotionMode(ERootMotionMode::IgnoreRootMotion);
    }
}

void UFSMPlayerFloatingState::OnTriggerred(const FInputActionInstance& InputActionInstance)
{
    MoveInput = InputActionInstance.GetValue().Get<FVector2D>();
}

void UFSMPlayerFloatingState::OnCompleted(const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    // Without this reset the last direction would go on steering the character after the input is
    // released, because OnStateUpdate reads the stored value on every frame.
    MoveInput = FVector2D::ZeroVector;
}

// Plays the glide opening once per jump. The flag lives on the state machine, so it outlasts
// leaving and re-entering the float, and UFSMPlayerJump::StartJump clears it. Both begin and
// update call this, so a glide that starts in the middle of a float still gets its opening. The
// flag is set before the montage is looked up, so a missing montage is not looked up again each
// frame.
void UFSMPlayerFloatingState::PlaySuperGlideStartOnce(ACharacterPlayerBase& Player)
{
    UFSMPlayerStateMachineBase* Machine = Cast<UFSMPlayerStateMachineBase>(GetStateMachineInstance());
    if (!Machine || Machine->bHasPlayedSuperGlideStart || !Player.IsSuperGliding())
    {
        return;
    }
    Machine->bHasPlayedSuperGlideStart = true;
    if (UAnimMontage* Montage = Player.GetSuperGlidingStartMontage())
    {
        Player.PlayAnimMontage(Montage, 1.0f);
    }
}

void UFSMPlayerFloatingState::SuspendWallComponents(ACharacterPlayerBase& Player, bool bSuspend) const
{
    if (UWallJumpComponent* WallJump = Player.GetWallJumpComponent())
    {
        bSuspend ? WallJump->Suspend() : WallJump->Resume();
    }
    if (UWallRunComponent* WallRun = Player.GetWallRunComponent())
    {
        bSuspend ? WallRun->Suspend() : WallRun->Resume();
    }
}

void UFSMPlayerFloatingState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    Player->bIsFloating = true;
    if (UFSMPlayerStateMachineBase* Machine = Cast<UFSMPlayerStateMachineBase>(GetStateMachineInstance()))
    {
        Machine->bCanFallingJump = false;
    }
    PlaySuperGlideStartOnce(*Player);
    const bool bGliding = Player->IsSuperGliding();
    if (UCharacterMovementComponent* Movement = Player->GetCharacterMovement())
    {
        // Both values must be read before the lines below overwrite them, since OnStateEnd writes
        // them back.
        SavedGravityScale = Movement->GravityScale;
        SavedAirControl = Movement->AirControl;
        // The values called velocity scales are applied as gravity scales: a smaller one gives a
        // slower fall. Engine air control is set to zero because OnStateUpdate adds its own
        // sideways step, and the two would otherwise add up.
        Movement->GravityScale =
            bGliding ? Parameters.SuperGlidingFloatingVelocityScale : Parameters.FloatingVelocityScale;
        Movement->AirControl = 0.0f;
    }
    if (UDesiredMovementComponent* Desired = Player->GetDesiredMovementComponent())
    {
        SavedRotationRate = Desired->GetMovementRotationRate();
        Desired->SetMovementRotationRate(bGliding ? Parameters.SuperGlidingRotationRate
                                                  : Parameters.FloatingRotationRate);
    }
    // Wall jump and wall run stay suspended for the whole float; OnStateEnd has to resume them.
    SuspendWallComponents(*Player, true);
    Player->ActivateLedgeLandingAssist();
}

void UFSMPlayerFloatingState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    UCharacterMovementComponent* Movement = Player ? Player->GetCharacterMovement() : nullptr;
    if (!Movement)
    {
        return;
    }
    PlaySuperGlideStartOnce(*Player);
    const bool bGliding = Player->IsSuperGliding();
    // Set again on every update because super gliding can start or stop during the float. It also
    // has to come before the fall limit below, which is read from the scaled gravity.
    Movement->GravityScale =
        bGliding ? Parameters.SuperGlidingFloatingVelocityScale : Parameters.FloatingVelocityScale;
    FVector Step = FVector::ZeroVector;
    if (!MoveInput.IsZero())
    {
        const UCameraComponent* Camera = Player->GetCameraComponent();
        const FVector Forward = Camera ? Camera->GetForwardVector() : Player->GetActorForwardVector();
        const FVector Right = Camera ? Camera->GetRightVector() : Player->GetActorRightVector();
        // Input Y runs along the camera's view and X to its right. Flattening and normalizing the
        // sum means that looking up or down does not slow the player, and that a half-pushed stick
        // steers as strongly as a full one. A camera forward of (0.8, 0, -0.6) with input (0, 1)
        // gives (1, 0, 0).
        const FVector Direction = PlanarUnit(Forward * MoveInput.Y + Right * MoveInput.X);
        const float AirControl =
            bGliding ? Parameters.SuperGlidingFloatingAirControl : Parameters.FloatingAirControl;
        Step = Direction * AirControl * DeltaSeconds;
    }
    const FVector Velocity = Movement->Velocity;
    FVector Horizontal(Velocity.X, Velocity.Y, 0.0);
    // The old speed is capped first and the step is added afterwards. With a maximum of 600, an
    // entry speed of 900 becomes 600, and a control value of 1200 over 0.02 s adds up to 24 in the
    // steering direction.
    Horizontal = Horizontal.GetClampedToMaxSize(Movement->MaxWalkSpeed) + Step;
    // The scaled gravity value doubles as the greatest fall speed. With world gravity -980 and a
    // scale of 0.2 the limit is -196, so a fall at -500 is cut to -196, while -100 or any upward
    // speed is kept. The minimum with 0 keeps the limit from ever forcing the player upwards.
    const double FallLimit = FMath::Min(static_cast<double>(Movement->GetGravityZ()), 0.0);
    Movement->Velocity = FVector(Horizontal.X, Horizontal.Y, FMath::Max(Velocity.Z, FallLimit));
    if (UDesiredMovementComponent* Desired = Player->GetDesiredMovementComponent())
    {
        Desired->SetMovementRotationRate(bGliding ? Parameters.SuperGlidingRotationRate
                                                  : Parameters.FloatingRotationRate);
    }
}

// Aiming is the one action that can be refused during a float, and it is allowed only when slow
// time can start. A missing player or bullet time component therefore blocks it too.
bool UFSMPlayerFloatingState::IsInputActionBlocked(EPlayerInputAction Action) const
{
    if (Action != EPlayerInputAction::Aim)
    {
        return false;
    }
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    const UPlayerAimBulletTimeComponent* Aim = Player ? Player->AimBulletTimeComponent : nullptr;
    return !(Aim && Aim->CanStartSlowTime());
}

void UFSMPlayerFloatingState::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->bIsFloating = false;
        // The cooldown starts when the float ends, not when it begins. CanFloat refuses a new
        // float while the machine reports it as active.
        if (UFSMPlayerStateMachineBase* Machine = Cast<UFSMPlayerStateMachineBase>(GetStateMachineInstance()))
        {
            Machine->StartFloatingCooldown(Parameters.FloatingCooldown);
        }
        if (UCharacterMovementComponent* Movement = Player->GetCharacterMovement())
        {
            Movement->GravityScale = SavedGravityScale;
            Movement->AirControl = SavedAirControl;
        }
        if (UDesiredMovementComponent* Desired = Player->GetDesiredMovementComponent())
        {
            Desired->SetMovementRotationRate(SavedRotationRate);
        }
        SuspendWallComponents(*Player, false);
        Player->DeactivateLedgeLandingAssist();
    }
    Super::OnStateEnd_Implementation();
}

void UFSMPlayerFloatingState::OnStateShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->UnsubscribeFromAction(TriggeredHandle);
        Player->UnsubscribeFromAction(CompletedHandle);
        if (UAnimInstancePlayerBase* AnimInstance = Player->GetAnimInstancePlayerBase())
        {
            AnimInstance->SetRootMotionMode(SavedRootMotionMode);
        }
    }
    // The handles are cleared even when the player is already gone, so no old subscription id is
    // kept for the next initialization.
    TriggeredHandle = FInputHandlerId();
    CompletedHandle = FInputHandlerId();
    Super::OnStateShutdown_Implementation();
}

// ---- Floating transitions ---------------------------------------------------------------------

void UFSMPlayerCanFloating::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    bHolding = false;
    bAnimationCancelWindowOpen = false;
    ACharacterPlayerBase* Player = GetCharacterPlayer();
    if (!Player)
    {
        return;
    }
    InputActionDelegate Triggered;
    Triggered.BindUFunction(this, FName(TEXT("OnTriggerred")));
    TriggeredHandle = Player->SubscribeToAction(InputAction, ETriggerEvent::Triggered, Triggered);
    InputActionDelegate Completed;
    Completed.BindUFunction(this, FName(TEXT("OnCompleted")));
    CompletedHandle = Player->SubscribeToAction(InputAction, ETriggerEvent::Completed, Completed);
    // Removing the old handle first keeps a repeated initialization from registering the handler
    // twice.
    Player->OnAnimationCancelWindowChanged.Remove(CancelWindowHandle);
    CancelWindowHandle = Player->OnAnimationCancelWindowChanged.AddUObject(
        this, &UFSMPlayerCanFloating::HandleAnimationCancelWindow);
}

void UFSMPlayerCanFloating::OnTransitionShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->UnsubscribeFromAction(TriggeredHandle);
        Player->UnsubscribeFromAction(CompletedHandle);
        Player->OnAnimationCancelWindowChanged.Remove(CancelWindowHandle);
    }
    TriggeredHandle = FInputHandlerId();
    CompletedHandle = FInputHandlerId();
    CancelWindowHandle.Reset();
    Super::OnTransitionShutdown_Implementation();
}

// Input and cancel window changes count only while the source state is active and this transition
// may be evaluated. The three handlers below ignore everything else, so a press made during
// another state does not start a float later.
bool UFSMPlayerCanFloating::IsListening() const
{
    const USMStateInstance_Base* Source = GetPreviousStateInstance();
    return Source && Source->IsActive() && GetCanEvaluate();
}

void UFSMPlayerCanFloating::OnTriggerred(const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    if (IsListening())
    {
        bHolding = true;
    }
}

void UFSMPlayerCanFloating::OnCompleted(const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    if (IsListening())
    {
        bHolding = false;
    }
}

void UFSMPlayerCanFloating::HandleAnimationCancelWindow(bool bOpen)
{
    if (IsListening())
    {
        bAnimationCancelWindowOpen = bOpen;
    }
}

// Shared test for whether the character can float now. No movement component means no, while a
// missing state machine only means that no cooldown applies.
bool UFSMPlayerCanFloating::CanFloat() const
{
    const UFSMPlayerStateMachineBase* Machine = Cast<UFSMPlayerStateMachineBase>(GetStateMachineInstance());
    if (Machine && Machine->bIsFloatingCooldownActive)
    {
        return false;
    }
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    const UCharacterMovementComponent* Movement = Player ? Player->GetCharacterMovement() : nullptr;
    if (!Movement)
    {
        return false;
    }
    // Floating starts at the top of the arc or below it: an upward speed of 1 is refused, 0 is
    // accepted. The cancel window matters only to transitions marked as animation cancelable.
    return Movement->Velocity.Z <= 0.0 && !Player->IsOnGround() &&
           (!bIsAnimationCancelable || bAnimationCancelWindowOpen);
}

// Coming from a jump state, the late jump goes first. With JumpAfterFallingTime at 0.2 s and the
// flag still set, holding the button at 0.1 s in the air does not float yet, but at 0.2 s it does
// if bCanFloating allows it. Other source states need only the held button and CanFloat.
bool UFSMPlayerToFloatingState::CheckFloatingCondition() const
{
    if (!IsHolding() || !CanFloat())
    {
        return false;
    }
    const UFSMPlayerJump* Jump = Cast<UFSMPlayerJump>(GetPreviousStateInstance());
    return !Jump || (!Jump->CanFallingJump() && Jump->bCanFloating);
}

bool UFSMPlayerInputQuickShotAir::CheckAdditionalCondition() const
{
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    return Player && Player->IsFalling();
}

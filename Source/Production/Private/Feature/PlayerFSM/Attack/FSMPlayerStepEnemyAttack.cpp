/*
 * Lets the player spring off a living enemy, follow up on it, or glide onto one whose death blow
 * window is open. A transition waits for its input, searches the components the player overlaps,
 * stores the enemy it finds on the player and only then allows its own evaluation; the follow-up
 * and the death blow read that stored enemy back. The step launches the player upwards, while the
 * death blow moves the actor itself on each update with gravity off. Both save the root motion
 * mode when initialized and restore it on end, and their movement input subscription lasts from
 * initialization to shutdown.
 */
#include "Feature/PlayerFSM/Attack/FSMPlayerStepEnemyAttack.h"

#include "Components/ArrowComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyDeathBlowWindow.h"
#include "Feature/Enemy/Notify/NotifyPreventStepEnemyAttack.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/PlayerFSM/Attack/FSMPlayerRushCounterAttacks.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/Traversal/WallJumpComponent.h"
#include "Feature/Traversal/WallRunComponent.h"
#include "InputAction.h"
#include "Instance/SMStateInstance_Base.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerStepEnemyAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, JumpHeightRatio, CPF_Edit | CPF_BlueprintVisible);
    // Must stay reflected under exactly this name, because SubscribeMovement binds the handler by
    // name and not by pointer.
    REFLECT_FUNCTION(Class, OnInputMovement, {"Value"});
}

IMPLEMENT_CLASS(UFSMPlayerStepEnemyFollowUpAttack, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerToStepEnemyAttack, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, InputAction, Edit);
    REFLECT_PROPERTY(Class, TriggerEvent, Edit);
    REFLECT_PROPERTY(Class, JumpOverHeadCollisionChannel, Edit);
    // The transition binds this handler by its name string, so the spelling here, in the method
    // and in OnTransitionInitialized has to change together.
    REFLECT_FUNCTION(Class, OnTriggerred, {"Instance"});
}

IMPLEMENT_CLASS(UFSMPlayerToDeathBlowAttack, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerDeathBlowAttack, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, InterpTimePlayerLocation, Edit);
    REFLECT_PROPERTY(Class, JumpHeightRatio, Edit);
    REFLECT_FUNCTION(Class, OnInputMovement, {"Value"});
}

namespace
{
// The living enemy that owns the component, or null.
ACharacterAIBase* LivingEnemyOf(const UPrimitiveComponent* Component)
{
    // The component is tested first, then its owner: a null component, an owner that is no AI
    // character, one being destroyed and a dead one all give null, so callers need a single check.
    ACharacterAIBase* Enemy = Component ? Cast<ACharacterAIBase>(Component->GetOwner()) : nullptr;
    return IsValid(Enemy) && !Enemy->IsDead() ? Enemy : nullptr;
}

UPlayerCharacterMovementComponent* PlayerMovementOf(const ACharacterPlayerBase& Player)
{
    return Cast<UPlayerCharacterMovementComponent>(Player.GetPlayerCharacterMovementComponent());
}

void SetRootMotionMode(const ACharacterPlayerBase& Player, ERootMotionMode::Type Mode)
{
    if (UAnimInstancePlayerBase* AnimInstance = Player.GetAnimInstancePlayerBase())
    {
        AnimInstance->SetRootMotionMode(Mode);
    }
}

ERootMotionMode::Type RootMotionModeOf(const ACharacterPlayerBase& Player)
{
    const UAnimInstancePlayerBase* AnimInstance = Player.GetAnimInstancePlayerBase();
    // Without an anim instance the answer is montage-only root motion. Restoring that later does
    // no harm, since SetRootMotionMode also skips a missing instance.
    return AnimInstance ? AnimInstance->RootMotionMode : ERootMotionMode::RootMotionFromMontagesOnly;
}

// A new air leap: the glide and the super-glide start may play again, floating is allowed again.
void ResetAirFlags(USMInstance* Machine)
{
    // A state machine of another class is passed over silently, and its flags stay as they are.
    if (UFSMPlayerStateMachineBase* PlayerMachine = Cast<UFSMPlayerStateMachineBase>(Machine))
    {
        PlayerMachine->bHasPlayedSuperGlideStart = false;
        PlayerMachine->bIsFloatingCooldownActive = false;
    }
}

// Air steering of the step attack and the death blow: along the desired movement direction, as
// strong as the stick is pushed.
void SteerInAir(ACharacterPlayerBase* Player, const FInputActionInstance& Value)
{
    const UDesiredMovementComponent* Desired = Player ? Player->GetDesiredMovementComponent() : nullptr;
    if (!Desired)
    {
        return;
    }
    // The length of the stick vector becomes the input scale, so a stick at (0.3, 0.4) steers with
    // strength 0.5. The direction comes from the desired movement component and not from the
    // stick.
    Player->AddMovementInput(Desired->GetDesiredMovementDirection(),
                             static_cast<float>(Value.GetValue().Get<FVector2D>().Size()));
}

FInputHandlerId SubscribeMovement(ACharacterPlayerBase& Player, UObject* State)
{
    InputActionDelegate Movement;
    // The function is looked up by name on the given object, so each state that passes itself here
    // needs its own reflected OnInputMovement.
    Movement.BindUFunction(State, FName(TEXT("OnInputMovement")));
    return Player.SubscribeToAction(EPlayerInputAction::InputMovement, ETriggerEvent::Triggered, Movement);
}

void UnsubscribeMovement(ACharacterPlayerBase* Player, FInputHandlerId& Handle)
{
    if (Player)
    {
        Player->UnsubscribeFromAction(Handle);
    }
    // The handle is cleared even when the player is gone, so a later unsubscribe can't act on an
    // old subscription.
    Handle = FInputHandlerId();
}
} // namespace

// ---- UFSMPlayerStepEnemyAttack ------------------------------------------------------------------

UFSMPlayerStepEnemyAttack::UFSMPlayerStepEnemyAttack()
{
    StateType = EFSMPlayerStateType::StepEnemyAttack;
}

void UFSMPlayerStepEnemyAttack::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    // Read here and not in OnStateBegin, which switches the mode to IgnoreRootMotion; reading
    // after that switch would make OnStateEnd restore the wrong mode.
    SavedRootMotionMode = RootMotionModeOf(*Player);
    AnimMontage = Player->GetStepEnemyAttackMontage();
    if (!AnimMontage)
    {
        // A missing montage is only reported. The launch and the air steering don't depend on it.
        UE_LOG(LogPlayerSpecialAttack, Warning, TEXT("%s: the montage data has no StepEnemyAttack"),
               *GetName());
    }
    // Drops a subscription left from an earlier initialization. Otherwise its handle would be
    // overwritten below, and the old binding could no longer be removed.
    Player->UnsubscribeFromAction(InputMovementHandle);
    InputMovementHandle = SubscribeMovement(*Player, this);
}

void UFSMPlayerStepEnemyAttack::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::StepOnEnemy);
    ResetAirFlags(GetStateMachineInstance());
    // Root motion is ignored during the step so that the launch and the air steering move the
    // player, not the montage.
    SetRootMotionMode(*Player, ERootMotionMode::IgnoreRootMotion);
    if (UPlayerCharacterMovementComponent* Movement = PlayerMovementOf(*Player))
    {
        // The current mode has to be saved before the next line replaces it, since OnStateEnd
        // returns to this value.
        SavedMovementMode = static_cast<uint8>(Movement->GetCurrentPlayerMovementMode());
        Movement->SetMovementPropertiesMode(EPlayerMovementMode::StepOnEnemy, JumpHeightRatio);
        // JumpZVelocity is read after the mode change, so the launch uses whatever jump speed the
        // step mode has set. Both override flags are true: the launch replaces the present
        // velocity instead of adding to it, so a falling player rises as fast as a standing one
        // and horizontal speed is dropped.
        Player->LaunchCharacter(FVector(0.0, 0.0, Movement->JumpZVelocity), true, true);
    }
    if (UWallJumpComponent* WallJump = Player->GetWallJumpComponent())
    {
        // Wall jump and wall run detection are started only for the time in the air; OnStateEnd
        // stops both again.
        WallJump->StartWallDetection(false);
    }
    if (UWallRunComponent* WallRun = Player->GetWallRunComponent())
    {
        WallRun->StartWallRunDetection();
    }
}

void UFSMPlayerStepEnemyAttack::OnInputMovement(const FInputActionInstance& Value)
{
    SteerInAir(GetPlayerCharacter(), Value);
}

void UFSMPlayerStepEnemyAttack::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    // Undoes what OnStateBegin changed, piece by piece: root motion mode, movement mode and the
    // two wall detections. Anything new that is switched on there needs its counterpart here.
    SetRootMotionMode(*Player, SavedRootMotionMode);
    if (UPlayerCharacterMovementComponent* Movement = PlayerMovementOf(*Player))
    {
        // The mode was stored as a plain byte and is cast back. The jump height ratio of the step
        // isn't carried over; the restored mode gets 1.
        Movement->SetMovementPropertiesMode(static_cast<EPlayerMovementMode>(SavedMovementMode), 1.0f);
    }
    if (UWallJumpComponent* WallJump = Player->GetWallJumpComponent())
    {
        WallJump->StopWallDetection();
    }
    if (UWallRunComponent* WallRun = Player->GetWallRunComponent())
    {
        WallRun->StopWallRunDetection();
    }
    Player->StopJumping();
}

void UFSMPlayerStepEnemyAttack::OnStateShutdown_Implementation()
{
    // Done before the parent's shutdown, so no movement input can reach the state once the parent
    // has begun to shut down.
    UnsubscribeMovement(GetPlayerCharacter(), InputMovementHandle);
    Super::OnStateShutdown_Implementation();
}

// ---- UFSMPlayerStepEnemyFollowUpAttack ----------------------------------------------------------

UFSMPlayerStepEnemyFollowUpAttack::UFSMPlayerStepEnemyFollowUpAttack()
{
    // The follow-up reports the same type as the step itself, so code that looks only at StateType
    // can't tell them apart.
    StateType = EFSMPlayerStateType::StepEnemyAttack;
}

void UFSMPlayerStepEnemyFollowUpAttack::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    if (const ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        AnimMontage = Player->GetStepEnemyFollowUpAttackMontage();
        if (!AnimMontage)
        {
            UE_LOG(LogPlayerSpecialAttack, Warning,
                   TEXT("%s: the montage data has no StepEnemyFollowUpAttack"), *GetName());
        }
    }
}

void UFSMPlayerStepEnemyFollowUpAttack::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    // Uses the enemy the transition stored when the step was triggered. With no player or no
    // stored enemy the player keeps the present facing.
    if (ACharacterBase* Enemy = Player ? Player->GetStepEnemyAttackCharacter() : nullptr)
    {
        Player->ForceLookAtActor(Enemy);
    }
}

// ---- UFSMPlayerToStepEnemyAttack ----------------------------------------------------------------

void UFSMPlayerToStepEnemyAttack::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        InputActionDelegate Pressed;
        Pressed.BindUFunction(this, FName(TEXT("OnTriggerred")));
        // As in the step state, an earlier subscription is removed first, so one press isn't
        // handled twice after a repeated initialization.
        Player->UnsubscribeFromAction(TriggerHandle);
        TriggerHandle = Player->SubscribeToAction(InputAction, TriggerEvent, Pressed);
    }
    // Closed until a press finds a target. Without this the transition could be taken with no
    // enemy stored on the player.
    SetCanEvaluate(false);
}

void UFSMPlayerToStepEnemyAttack::OnTransitionShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->UnsubscribeFromAction(TriggerHandle);
    }
    TriggerHandle = FInputHandlerId();
    Super::OnTransitionShutdown_Implementation();
}

void UFSMPlayerToStepEnemyAttack::OnTriggerred(const FInputActionInstance& Instance)
{
    (void)Instance;
    ACharacterPlayerBase* Player = GetCharacterPlayer();
    const USMStateInstance_Base* Source = GetPreviousStateInstance();
    // The input subscription doesn't depend on the source state running, so presses that arrive
    // while that state is inactive are dropped here.
    if (!Player || !Source || !Source->IsActive())
    {
        return;
    }
    ACharacterBase* Target = nullptr;
    if (FindStepTarget(Target))
    {
        // The enemy is stored before evaluation is allowed, because the states that follow read it
        // from the player and have no other way to learn the target.
        Player->SetStepEnemyAttackCharacter(Target);
        SetCanEvaluate(true);
    }
}

bool UFSMPlayerToStepEnemyAttack::FindStepTarget(ACharacterBase*& OutTarget) const
{
    OutTarget = nullptr;
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    if (!Player)
    {
        return false;
    }
    TArray<UPrimitiveComponent*> Overlaps;
    Player->GetOverlappingComponents(Overlaps);
    for (const UPrimitiveComponent* Component : Overlaps)
    {
        ACharacterAIBase* Enemy = LivingEnemyOf(Component);
        // An enemy qualifies only through a component of the jump-over channel, and not while its
        // animation holds the notify state that forbids stepping. Components that fail are
        // skipped, so a body part on another channel doesn't hide a matching one later in the
        // list. The first match wins; distance plays no part.
        if (Enemy && !Enemy->HasActiveNotifyState(UNotifyPreventStepEnemyAttack::StaticClass()) &&
            Component->GetCollisionObjectType() == JumpOverHeadCollisionChannel)
        {
            OutTarget = Enemy;
            return true;
        }
    }
    return false;
}

bool UFSMPlayerToDeathBlowAttack::FindStepTarget(ACharacterBase*& OutTarget) const
{
    OutTarget = nullptr;
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    if (!Player)
    {
        return false;
    }
    TArray<UPrimitiveComponent*> Overlaps;
    Player->GetOverlappingComponents(Overlaps);
    for (const UPrimitiveComponent* Component : Overlaps)
    {
        ACharacterAIBase* Enemy = LivingEnemyOf(Component);
        // Enemies outside their death blow window are skipped, so an ordinary enemy standing
        // closer doesn't block the search for one that is open to it.
        if (!Enemy || !Enemy->HasActiveNotifyState(UNotifyDeathBlowWindow::StaticClass()))
        {
            continue;
        }
        if (Component->GetCollisionObjectType() != JumpOverHeadCollisionChannel)
        {
            return false;
        }
        OutTarget = Enemy;
        return true;
    }
    return false;
}

// ---- UFSMPlayerDeathBlowAttack ------------------------------------------------------------------

UFSMPlayerDeathBlowAttack::UFSMPlayerDeathBlowAttack()
{
    StateType = EFSMPlayerStateType::DeathBlow;
}

void UFSMPlayerDeathBlowAttack::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // Cleared before any early return, so a state that finds no usable enemy doesn't repeat the
    // glide of an earlier run.
    bHasGlide = false;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    SavedRootMotionMode = RootMotionModeOf(*Player);
    Player->UnsubscribeFromAction(InputMovementHandle);
    InputMovementHandle = SubscribeMovement(*Player, this);
    // Relies on the transition having stored the enemy already. Start and end are fixed here once,
    // so the glide heads for where the interpolation point was at this moment, even if the enemy
    // moves on.
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Player->GetStepEnemyAttackCharacter());
    if (!Enemy || !Enemy->ArrowInterpComp)
    {
        UE_LOG(LogPlayerSpecialAttack, Warning, TEXT("%s: no enemy with an interpolation point to glide to"),
               *GetName());
        return;
    }
    // The end point is where the player's capsule centre stands when its feet touch the point.
    const FVector Location = Player->GetActorLocation();
    const double CentreHeight = Location.Z - Player->GetCharacterFeetLocation().Z;
    StartLocation = Location;
    // For example, with the actor at height 190 and its feet at 100 the centre is 90 above the
    // feet; a point at height 250 then gives an end height of 340.
    EndLocation = Enemy->ArrowInterpComp->GetComponentLocation() + FVector(0.0, 0.0, CentreHeight);
    ElapsedTime = 0.0f;
    bHasGlide = true;
    if (InterpTimePlayerLocation <= 0.0f)
    {
        UE_LOG(
            LogPlayerSpecialAttack, Warning,
            TEXT("%s: InterpTimePlayerLocation %.3f is not above 0, the player lands on the point at once"),
            *GetName(), InterpTimePlayerLocation);
    }
}

void UFSMPlayerDeathBlowAttack::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::DeathBlow);
    ResetAirFlags(GetStateMachineInstance());
    // The flag pairs these two calls with their opposites in OnStateEnd: a repeated begin doesn't
    // apply them twice, and an end without a begin doesn't undo something this state never did.
    if (!bHoldsGravityAndPlunge)
    {
        bHoldsGravityAndPlunge = true;
        Player->EnablePlungeAttack();
        Player->DisableGravity();
    }
}

void UFSMPlayerDeathBlowAttack::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    // The time is compared before it is advanced, so the update that passes the end still runs and
    // places the player exactly on the end point; the one after it stops here. With a time of 0
    // the first update gets through as well, since 0 is not above 0, and jumps straight to the
    // end.
    if (!Player || !bHasGlide || ElapsedTime > InterpTimePlayerLocation)
    {
        return;
    }
    const ACharacterBase* Enemy = Player->GetStepEnemyAttackCharacter();
    if (!IsValid(Enemy))
    {
        // The enemy went during the glide: the player stays where the glide left it.
        bHasGlide = false;
        return;
    }
    ElapsedTime += DeltaSeconds;
    // The clamp keeps a long frame from overshooting: 0.3 seconds into a glide of 0.2 gives 1, not
    // 1.5. A time of 0 takes the other branch and avoids dividing by zero.
    const float Alpha = InterpTimePlayerLocation > 0.0f
                            ? FMath::Clamp(ElapsedTime / InterpTimePlayerLocation, 0.0f, 1.0f)
                            : 1.0f;
    const FVector Location = FMath::Lerp(StartLocation, EndLocation, static_cast<double>(Alpha));
    // Moves without a sweep, so geometry between the start and the enemy doesn't stop the glide.
    Player->SetActorLocation(Location, false, nullptr, ETeleportType::None);
    const FQuat Facing = (Enemy->GetActorLocation() - Location).Rotation().Quaternion();
    // The turn starts from the present rotation each time, not from a saved one, so it closes in
    // faster than the movement. With Alpha at 0.25, 0.5, 0.75 and 1 and a still target direction,
    // 75, 37.5, about 9 and 0 percent of the turn remain.
    Player->SetActorRotation(FQuat::Slerp(Player->GetActorQuat(), Facing, Alpha));
}

void UFSMPlayerDeathBlowAttack::OnInputMovement(const FInputActionInstance& Value)
{
    SteerInAir(GetPlayerCharacter(), Value);
}

void UFSMPlayerDeathBlowAttack::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    SetRootMotionMode(*Player, SavedRootMotionMode);
    Player->StopJumping();
    if (bHoldsGravityAndPlunge)
    {
        bHoldsGravityAndPlunge = false;
        Player->DisablePlungeAttack();
        Player->EnableGravity();
    }
}

void UFSMPlayerDeathBlowAttack::OnStateShutdown_Implementation()
{
    UnsubscribeMovement(GetPlayerCharacter(), InputMovementHandle);
    Super::OnStateShutdown_Implementation();
}

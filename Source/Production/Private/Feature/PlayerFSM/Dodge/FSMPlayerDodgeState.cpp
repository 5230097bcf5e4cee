/*
 * Runs a dodge: picks its direction, plays the montage, and judges hits that arrive meanwhile.
 * Beginning the state grants invulnerability, opens the perfect dodge window and starts the clock
 * against which updates end both and allow a late change of direction. A hit inside the window
 * turns the run into a perfect dodge, which fixes the direction and keeps the invulnerability
 * until the state ends. Input handlers only set flags and the sprint timer, which updates and the
 * transition to the light attack read. Ending the state returns what it still holds on the player.
 */
#include "Feature/PlayerFSM/Dodge/FSMPlayerDodgeState.h"

#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/PlayerFSM/Attack/FSMPlayerLightAttack.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "InputActionValue.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerDodge, Log, All);

IMPLEMENT_CLASS(UFSMPlayerDodgeState, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, HoldTimeToSprint, Edit);
    REFLECT_PROPERTY(Class, LateDirectionInputTime, Edit);
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentDodgeDirection, CPF_Transient);
    REFLECT_PROPERTY(Class, MovementDirectionAtStart, CPF_Transient);
    REFLECT_PROPERTY(Class, bPerfectDodged, CPF_Transient);
    REFLECT_FUNCTION(Class, OnDodgeActionPressed, {"Instance"});
    REFLECT_FUNCTION(Class, OnDodgeActionHold, {"Instance"});
    REFLECT_FUNCTION(Class, OnDodgeActionReleased, {"Instance"});
}

IMPLEMENT_CLASS(UFSMPlayerDodgeToLocomotion, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsSprint, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMPlayerDodgeToLightAttack, "/Script/Production") {}

namespace
{
// A squared stick input at least this large counts as a direction.
constexpr double DodgeInputThreshold = 1.1920929e-7;
// GetSafeNormal compares this with the squared length, so a vector shorter than 0.0001 becomes
// zero instead of a random-looking direction.
constexpr double DirectionTolerance = 1.0e-8;

// Recognises the flag that OnStateBegin sets by its exact values: invulnerable, both percentages 0
// and no hit tags. The float comparison is exact on purpose, as the zeros are written as constants
// there.
bool IsOwnInvulnerability(const TemporaryDefendFlagData& Flag)
{
    return Flag.DefendFlag == ECharacterDefendFlag::Invulnerable && Flag.HPDefendPercentage == 0.0f &&
           Flag.GuardDefendPercentage == 0.0f && Flag.HitTags.IsEmpty();
}

FVector HorizontalNormal(const FVector& Vector)
{
    return FVector(Vector.X, Vector.Y, 0.0).GetSafeNormal(DirectionTolerance);
}
} // namespace

// ---- Hooks -------------------------------------------------------------------------------------------

void UFSMPlayerDodgeState::OnStateInitialized_Implementation()
{
    // Set on every initialization, because ResolvePerfectDodge changes the type to PerfectDodge
    // while the state runs.
    StateType = EFSMPlayerStateType::Dodge;
    // The montage depends on a direction that is known only in OnStateBegin, so
    // StartDodgeAnimation plays it there. These switches are set before the parent's
    // initialization so that it already finds them.
    bStartAnimationOnStart = false;
    bStopMontageOnExitState = false;
    bRetainSprinting = false;
    bRetainDodgeCount = true;
    Super::OnStateInitialized_Implementation();
    MovementDirectionAtStart = ESimpleDirection::None;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    CharacterPlayer = Player;
    if (!Player)
    {
        return;
    }
    // Binds by name, so the three handlers must stay reflected. Each subscription keeps its own
    // handle, since shutdown removes them one by one.
    const auto Subscribe = [this, Player](const TCHAR* FunctionName, ETriggerEvent Event)
    {
        InputActionDelegate Delegate;
        Delegate.BindUFunction(this, FName(FunctionName));
        return Player->SubscribeToAction(EPlayerInputAction::Dodge, Event, Delegate);
    };
    DodgePressedHandle = Subscribe(TEXT("OnDodgeActionPressed"), ETriggerEvent::Started);
    DodgeHoldHandle = Subscribe(TEXT("OnDodgeActionHold"), ETriggerEvent::Triggered);
    DodgeReleasedHandle = Subscribe(TEXT("OnDodgeActionReleased"), ETriggerEvent::Completed);
}

void UFSMPlayerDodgeState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    Player->SetTemporaryDefendFlag(ECharacterDefendFlag::Invulnerable, 0.0f, 0.0f, FGameplayTagContainer());
    // Remembers that this dodge granted the flag, so that the state's end knows whether there is
    // something to take back.
    bInvulnerabilityFramesSet = true;
    // Has to come before StartDodgeAnimation, which reports the animation as ended when no montage
    // is found; clearing afterwards would erase that report.
    ClearAnimationEnded();
    ElapsedTime = 0.0f;
    // A negative value means the dodge input isn't being held; from 0 upwards it counts the
    // seconds held.
    SprintHoldTime = -1.0f;
    const uint8 Step = Player->IncrementDodgeStep();
    if (Step == 3)
    {
        Player->CancelHeavyCharge();
    }
    const UFSMPlayerLightAttack* LightAttack = Cast<UFSMPlayerLightAttack>(GetPreviousActiveState());
    // A repeat attack is carried over only into the first dodge step and only directly from a
    // light attack that had one pending. The second flag starts out equal but lives differently: a
    // new dodge press clears the carried attack, while the held flag drops only when the attack
    // input is released.
    bRepeatAttackCarried = LightAttack && Step == 1 && LightAttack->bRepeatAttackPending;
    bAttackHeldSinceLightAttack = bRepeatAttackCarried;
    RepeatAttackDelay = bRepeatAttackCarried ? LightAttack->RepeatAttackDelay : 0.0f;
    Player->GetMovementDirection(MovementDirectionAtStart);
    Player->OpenPerfectDodgeWindow(MovementDirectionAtStart);
    bPerfectDodgeWindowOpen = true;
    bPerfectDodged = false;
    // The result is ignored because the outputs are usable without stick input too: a backward
    // dodge facing the control direction.
    ComputeDodgeDirection(CurrentDodgeDirection, DodgeFacing);
    StartDodgeAnimation();
    Player->OnRelevantActionPerformed.Broadcast(Step == 3 ? EPlayerRelevantAction::Dodge3
                                                          : EPlayerRelevantAction::Dodge);
    if (UPlayerCharacterMovementComponent* Movement =
            Cast<UPlayerCharacterMovementComponent>(Player->GetPlayerCharacterMovementComponent()))
    {
        Movement->SetMovementPropertiesMode(EPlayerMovementMode::Sprint, 1.0f);
    }
    if (UDesiredMovementComponent* Desired = Player->GetDesiredMovementComponent())
    {
        // Keeps the desired movement from turning while the dodge runs. OnStateEnd switches it on
        // again.
        Desired->SetEnableRotateDesiredMovement(false);
    }
}

void UFSMPlayerDodgeState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    ElapsedTime += DeltaSeconds;
    // For a short time after the start the stick may still redirect the dodge, which helps a
    // player who presses dodge slightly before the direction. A perfect dodge has its own
    // animation and is no longer redirected.
    if (ElapsedTime <= LateDirectionInputTime && !bPerfectDodged)
    {
        ESimpleDirection Direction = ESimpleDirection::None;
        FVector Facing = FVector::ZeroVector;
        // Letting go of the stick gives false and so keeps the present dodge. The facing test
        // matters when the player isn't strafing: the direction is then Forward for any stick
        // input and only the facing shows a change. A redirect restarts the montage but not
        // ElapsedTime, so it doesn't prolong the invulnerability or the window.
        if (ComputeDodgeDirection(Direction, Facing) &&
            (Direction != CurrentDodgeDirection ||
             FVector::DotProduct(HorizontalNormal(DodgeFacing), HorizontalNormal(Facing)) < SameFacingDot))
        {
            CurrentDodgeDirection = Direction;
            DodgeFacing = Facing;
            StartDodgeAnimation();
        }
    }
    // An ordinary dodge loses its invulnerability here after DodgeIFrameDuration. After a perfect
    // dodge this is skipped and OnStateEnd takes the flag back.
    if (Player->IsInvulnerable(DamageProperty()) && !bPerfectDodged &&
        ElapsedTime > Player->DodgeIFrameDuration)
    {
        Player->ResetTemporaryDefendFlag();
        bInvulnerabilityFramesSet = false;
    }
    // The flag makes sure that the window is closed once, either here or in OnStateEnd if the
    // dodge is cut short.
    if (bPerfectDodgeWindowOpen && ElapsedTime > Player->PerfectDodgeDuration)
    {
        Player->ClosePerfectDodgeWindow();
        bPerfectDodgeWindowOpen = false;
    }
    if (bAttackHeldSinceLightAttack)
    {
        const bool bHeld = Player->IsInputActionHeld(EPlayerInputAction::Attack);
        // Once the attack input is released both flags fall and can't rise again during this
        // dodge; a new press doesn't revive the carried attack. While it is held the delay runs
        // down: 0.25 seconds with updates of 0.125 reaches 0 after two.
        bRepeatAttackCarried = bRepeatAttackCarried && bHeld;
        bAttackHeldSinceLightAttack = bHeld;
        RepeatAttackDelay -= DeltaSeconds;
    }
    // Without movement input the timer pauses but keeps its value, so the time held before the
    // pause still counts. The third dodge step never leads into a sprint here.
    if (!Player->IsSprinting() && Player->GetDodgeStep() != EPlayerDodgeCount::Dodge3 &&
        SprintHoldTime >= 0.0f && Player->HasInputMovement())
    {
        SprintHoldTime += DeltaSeconds;
        if (SprintHoldTime >= HoldTimeToSprint)
        {
            Player->SetIsSprinting(true);
        }
    }
}

void UFSMPlayerDodgeState::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        if (UDesiredMovementComponent* Desired = Player->GetDesiredMovementComponent())
        {
            Desired->SetEnableRotateDesiredMovement(true);
        }
        if (bPerfectDodgeWindowOpen)
        {
            Player->ClosePerfectDodgeWindow();
            bPerfectDodgeWindowOpen = false;
        }
        // A dodge left before its frames ran out must not leave the player invulnerable.
        ClearInvulnerabilityFrames(*Player);
    }
    Super::OnStateEnd_Implementation();
}

void UFSMPlayerDodgeState::OnStateShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->UnsubscribeFromAction(DodgePressedHandle);
        Player->UnsubscribeFromAction(DodgeHoldHandle);
        Player->UnsubscribeFromAction(DodgeReleasedHandle);
    }
    DodgePressedHandle = FInputHandlerId();
    DodgeHoldHandle = FInputHandlerId();
    DodgeReleasedHandle = FInputHandlerId();
    Super::OnStateShutdown_Implementation();
}

void UFSMPlayerDodgeState::ClearInvulnerabilityFrames(ACharacterPlayerBase& Player)
{
    // If something else has replaced the temporary flag since the dodge began, its values differ
    // and it is left alone.
    if (bInvulnerabilityFramesSet && IsOwnInvulnerability(Player.GetTemporaryDefendFlag()))
    {
        Player.ResetTemporaryDefendFlag();
    }
    bInvulnerabilityFramesSet = false;
}

// ---- Direction and animation ---------------------------------------------------------------------------

bool UFSMPlayerDodgeState::ComputeDodgeDirection(ESimpleDirection& OutDirection, FVector& OutFacing) const
{
    // Returns true only when the stick gives a direction, and the late redirect depends on that.
    // Without input it still fills both outputs.
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return false;
    }
    const FVector YawForward = Player->GetYawControlRotation().Vector();
    FVector Wanted = FVector::ZeroVector;
    const FVector2D Raw = Player->GetRawInputMovement();
    if (Raw.SizeSquared() >= DodgeInputThreshold)
    {
        FVector Camera = UGameLibrarySystem::GetCameraDirection(Player);
        if (Camera.IsNearlyZero())
        {
            Camera = YawForward;
        }
        // Only the yaw of the camera is used, so looking up or down doesn't shorten the direction.
        // Stick X points along the camera: at a yaw of 90 degrees, stick (1, 0) becomes the world
        // direction (0, 1, 0).
        const FRotator CameraYaw(0.0, Camera.GetSafeNormal2D().Rotation().Yaw, 0.0);
        Wanted = HorizontalNormal(CameraYaw.RotateVector(FVector(Raw.X, Raw.Y, 0.0)));
    }
    if (Wanted.IsZero())
    {
        OutDirection = ESimpleDirection::Backward;
        OutFacing = YawForward;
        return false;
    }
    // A player who isn't strafing turns into the movement, so the forward dodge fits every stick
    // direction.
    if (!Player->ShouldStrafe())
    {
        OutDirection = ESimpleDirection::Forward;
        OutFacing = Wanted;
        return true;
    }
    // While strafing, the direction is judged relative to the strafe target, or to the control yaw
    // if there is none.
    FVector Reference = YawForward;
    if (const AActor* Target = Player->GetStrafeTarget())
    {
        Reference = HorizontalNormal(Target->GetActorLocation() - Player->GetActorLocation());
    }
    OutDirection = UGameLibrarySystem::GetSimpleDirectionBetweenVector(Wanted, Reference);
    const FVector Up = FVector::UpVector;
    // The facing is turned away from the movement so that a sideways or backward montage still
    // travels along the wanted direction. With the target along (1, 0, 0) and a wish to go (0, -1,
    // 0), judged as Left, the turn by 90 degrees gives (1, 0, 0): the player faces the target
    // while moving left.
    switch (OutDirection)
    {
    case ESimpleDirection::Forward:
        OutFacing = Wanted;
        break;
    case ESimpleDirection::Left:
        OutFacing = Wanted.RotateAngleAxis(90.0, Up);
        break;
    case ESimpleDirection::Right:
        OutFacing = Wanted.RotateAngleAxis(-90.0, Up);
        break;
    default:
        OutFacing = Wanted.RotateAngleAxis(180.0, Up);
        break;
    }
    return true;
}

void UFSMPlayerDodgeState::StartDodgeAnimation()
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    // Uses the direction and facing stored by the caller, so both must be set before this method
    // runs.
    Player->SetActorAndDesireMovementRotation(DodgeFacing.Rotation());
    UAnimMontageInfo* Info = Player->GetDodgeAnimation(CurrentDodgeDirection);
    AnimMontageInfo = Info;
    if (!Info || !Info->Montage)
    {
        UE_LOG(
            LogPlayerDodge, Warning, TEXT("%s: the dodge chooser gave no montage for %s; the dodge ends"),
            *GetNodeName(),
            *StaticEnum<ESimpleDirection>()->GetNameStringByValue(static_cast<int64>(CurrentDodgeDirection)));
        // With no montage playing, no montage end would arrive, so the end is reported at once and
        // the state doesn't hang in a dodge without animation.
        NotifyAnimationEnded();
        return;
    }
    PlayAnimMontageInfo(Info, FVector::ZeroVector);
}

// ---- Hits ------------------------------------------------------------------------------------------------

void UFSMPlayerDodgeState::ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                                         DamageResult& Result)
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    ESimpleDirection WindowType = ESimpleDirection::None;
    bool bDodgedIntoAttack = false;
    // The perfect dodge is tested first, since the invulnerability of the same dodge would
    // otherwise swallow the hit. The test also reports through bDodgedIntoAttack whether the
    // player dodged into the attack; in that case both protections below are skipped and the hit
    // lands.
    if (Player->CanPerfectDodge(Damage, WindowType, bDodgedIntoAttack))
    {
        ResolvePerfectDodge(*Player, WindowType, Damage, Result);
        return;
    }
    if (!bDodgedIntoAttack)
    {
        if (Player->IsPerfectDodgeCollisionHit(HitResult))
        {
            Result.Resolve = EDamageResolve::Miss;
            return;
        }
        // Attacks marked as undodgeable get past the invulnerability, but not past the perfect
        // dodge and collision tests above.
        if (!Damage.bIsUndodgeAttack && Player->IsInvulnerable(Damage))
        {
            Result.bIsInvulnerable = true;
            return;
        }
    }
    Result.Resolve = EDamageResolve::Hit;
    Result.HitPointDamage = Damage.AttackDamage;
    Player->ReceiveDamage(HitResult, Damage, Result);
}

void UFSMPlayerDodgeState::ResolvePerfectDodge(ACharacterPlayerBase& Player, ESimpleDirection WindowType,
                                               const DamageProperty& Damage, DamageResult& Result)
{
    AActor* Attacker = Damage.DamageOwner.Get();
    if (Attacker)
    {
        Player.SetCounterAttackTarget(Attacker);
    }
    Player.OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::PerfectDodge);
    Result.Resolve = EDamageResolve::DodgePerfect;
    StateType = EFSMPlayerStateType::PerfectDodge;
    const UDesiredMovementComponent* Desired = Player.GetDesiredMovementComponent();
    const bool bHasDesiredDirection = Desired && !Desired->GetDesiredMovementDirection().IsNearlyZero();
    // A backward perfect dodge without a desired direction keeps its facing. In the other cases
    // the player turns to the soft or locked target, or to the attacker if there is none.
    if (WindowType != ESimpleDirection::Backward || bHasDesiredDirection)
    {
        const AActor* Target = Player.HasSoftOrLockTarget() ? Player.GetStrafeTarget() : Attacker;
        if (Target)
        {
            const FVector Toward = HorizontalNormal(Target->GetActorLocation() - Player.GetActorLocation());
            Player.SetActorAndDesireMovementRotation(Toward.Rotation());
        }
    }
    Player.StopHitStop();
    if (Damage.AttackType != EAttackType::Normal)
    {
        // Only attacks that aren't of the normal type can start witch time, and only with one of
        // the two passives active. When both are, the first one supplies the value; with neither,
        // Passive stays null and nothing starts.
        const TCHAR* Passive =
            Player.IsPassiveSkillTagNameActive(FName(ACharacterPlayerBase::DodgeWitchTimePassive))
                ? ACharacterPlayerBase::DodgeWitchTimePassive
            : Player.IsPassiveSkillTagNameActive(FName(ACharacterPlayerBase::DodgeWitchTimeBasePassive))
                ? ACharacterPlayerBase::DodgeWitchTimeBasePassive
                : nullptr;
        UWitchTimeSubsystem* WitchTime = Passive ? UWitchTimeSubsystem::Get(&Player) : nullptr;
        if (WitchTime)
        {
            WitchTime->StartWitchTime(Player.GetPassiveSkillFloat(FName(Passive), 0.0f));
        }
    }
    Player.ResetDodgeCount();
    // From here on updates neither redirect the dodge nor end the invulnerability by time.
    bPerfectDodged = true;
    UAnimMontageInfo* Info = Player.GetPerfectDodgeAnimation(WindowType);
    // If there is no perfect dodge animation, the montage that is already playing carries on.
    if (Info)
    {
        PlayAnimMontageInfo(Info, FVector::ZeroVector);
    }
    // Sent last, so listeners find the result, the state type and the counter attack target
    // already set.
    Player.OnPerfectDodge.Broadcast(Damage, Result);
}

// ---- Input ------------------------------------------------------------------------------------------------

void UFSMPlayerDodgeState::OnDodgeActionPressed(const FInputActionInstance& Instance)
{
    (void)Instance;
    // Pressing dodge again gives up the carried attack. The attack input stays blocked all the
    // same until it is released.
    bRepeatAttackCarried = false;
}

void UFSMPlayerDodgeState::OnDodgeActionHold(const FInputActionInstance& Instance)
{
    (void)Instance;
    // The triggered event can repeat while the input is held, so the timer is started only from
    // its negative idle value; setting it each time would keep the sprint from ever being reached.
    if (SprintHoldTime < 0.0f)
    {
        SprintHoldTime = 0.0f;
    }
}

void UFSMPlayerDodgeState::OnDodgeActionReleased(const FInputActionInstance& Instance)
{
    (void)Instance;
    SprintHoldTime = -1.0f;
}

bool UFSMPlayerDodgeState::IsInputActionBlocked(EPlayerInputAction Action) const
{
    // Hides the attack input that is still held from the light attack, so it doesn't count as a
    // new attack. Releasing it lifts the block at the next update.
    return Action == EPlayerInputAction::Attack && bAttackHeldSinceLightAttack;
}

// ---- Transitions ----------------------------------------------------------------------------------------

bool UFSMPlayerDodgeToLocomotion::CheckAdditionalCondition() const
{
    const ACharacterPlayerBase* Owner = Player.Get();
    // With bIsSprint set the player must already be sprinting; without it, sprinting or not makes
    // no difference. A falling player can't take this transition in either case.
    return Owner && (!bIsSprint || Owner->IsSprinting()) && !Owner->IsFalling();
}

bool UFSMPlayerDodgeToLightAttack::CanEnterTransition_Implementation() const
{
    if (Super::CanEnterTransition_Implementation())
    {
        return true;
    }
    const UFSMPlayerDodgeState* Dodge = Cast<UFSMPlayerDodgeState>(GetPreviousStateInstance());
    const ACharacterPlayerBase* Owner = Player.Get();
    // The second way in, for when the parent's conditions fail: the carried repeat attack goes off
    // once its delay has run out, provided the attack input is still held. The input is asked
    // again here because the flag is only as fresh as the last update.
    return Dodge && Owner && Dodge->bRepeatAttackCarried &&
           Owner->IsInputActionHeld(EPlayerInputAction::Attack) && Dodge->RepeatAttackDelay <= 0.0f;
}

/*
 * Handles the player's jump from take-off to landing, and also plain falls that begin without a
 * jump. Initialization decides whether the player is already in the air, and StartJump then either
 * plays the start montage or just lets the fall continue. Each update waits for the start section
 * to end, applies the impulse, and watches for the ground through UpdateLanding, which plays the
 * landing montage. The state machine keeps the late-jump flag, the glide flag and the last
 * movement mode, so that separate jump states can follow on from each other.
 */
#include "Feature/PlayerFSM/Air/FSMPlayerJump.h"

#include "Animation/AnimMontage.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Traversal/FSMPlayerWallStates.h"
#include "Feature/Traversal/WallJumpComponent.h"
#include "Feature/Traversal/WallRunComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"
#include "Instance/SMInstance.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY(LogPlayerAir);

IMPLEMENT_CLASS(UFSMPlayerJump, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, JumpHeightRatio, Edit);
    REFLECT_PROPERTY(Class, JumpAfterFallingTime, Edit);
    REFLECT_PROPERTY(Class, JumpStartSectionIndex, Edit);
    REFLECT_PROPERTY(Class, bCanFloating, Edit);
    REFLECT_PROPERTY(Class, bIsJumpEnd, CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
    REFLECT_PROPERTY(Class, bIsPlayingJumpEndAnimation,
                     CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
    REFLECT_FUNCTION(Class, CanFallingJump, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnInputMovement, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnTakeDamage, {"HitResult", "Damage", "Result"});
    Class.Interface<IPlayAnimationState>();
}

IMPLEMENT_CLASS(UFSMPlayerInputActionInAir, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMPlayerFallingJumpTransition, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMPlayerJumpLandTransition, "/Script/Production") {}

UFSMPlayerStateMachineBase* UFSMPlayerJump::GetPlayerMachine() const
{
    return Cast<UFSMPlayerStateMachineBase>(GetStateMachineInstance());
}

void UFSMPlayerJump::SetRootMotionMode(ERootMotionMode::Type Mode) const
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (UAnimInstancePlayerBase* AnimInstance = Player ? Player->GetAnimInstancePlayerBase() : nullptr)
    {
        AnimInstance->SetRootMotionMode(Mode);
    }
}

// The late jump is open only while the machine's flag is set and the time in the air is below the
// limit. With a limit of 0.2 s, 0.19 passes and 0.2 does not.
bool UFSMPlayerJump::CanFallingJump() const
{
    const UFSMPlayerStateMachineBase* Machine = GetPlayerMachine();
    return CharacterPlayer.IsValid() && Machine && Machine->bCanFallingJump && AirTime < JumpAfterFallingTime;
}

// Only aiming can fully cancel the jump, and only while falling with slow time ready to start.
bool UFSMPlayerJump::IsInputActionFullyCancelable(EPlayerInputAction Action) const
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    const UPlayerAimBulletTimeComponent* Aim = Player ? Player->AimBulletTimeComponent : nullptr;
    return Player && Action == EPlayerInputAction::Aim && Player->IsFalling() && Aim &&
           Aim->CanStartSlowTime();
}

void UFSMPlayerJump::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    SetBypassFallProofWallWhileActive(true);
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    CharacterPlayer = Player;
    if (!Player)
    {
        return;
    }
    ElapsedTime = 0.0f;
    JumpStartSectionLength = 0.0f;
    LandingMontageLength = 0.0f;
    AirTime = 0.0f;
    bIsJumpEnd = false;
    bIsPlayingJumpEndAnimation = false;
    bImpulseApplied = false;
    ClearAnimationEnded();
    bUseInAirCollisionProfile = false;
    bRetainSprinting = true;
    InputActionDelegate Movement;
    Movement.BindUFunction(this, FName(TEXT("OnInputMovement")));
    InputMovementHandle =
        Player->SubscribeToAction(EPlayerInputAction::InputMovement, ETriggerEvent::Triggered, Movement);
    if (const UCharacterMovementComponent* MovementComp = Player->GetCharacterMovement())
    {
        const UFSMPlayerStateMachineBase* Machine = GetPlayerMachine();
        // A previous jump state that ended in the air left MOVE_Falling on the machine, so this
        // one goes on as a fall even if the current mode differs. Coming from a wall run counts as
        // falling too. StartJump depends on this result, so it must be settled before
        // OnStateBegin.
        const bool bWasFalling = (Machine && Machine->LastJumpEndMovementMode == MOVE_Falling) ||
                                 MovementComp->MovementMode == MOVE_Falling;
        bFallingPhase = bWasFalling || Cast<UFSMPlayerWallRun>(GetPreviousActiveState()) != nullptr;
    }
    if (const UAnimInstancePlayerBase* AnimInstance = Player->GetAnimInstancePlayerBase())
    {
        SavedRootMotionMode = AnimInstance->RootMotionMode;
    }
    // The unique add prevents a second binding if initialization runs again; OnStateShutdown
    // removes it.
    Player->OnEventCharacterTakeDamage.AddUniqueDynamic(this, &UFSMPlayerJump::OnTakeDamage);
}

void UFSMPlayerJump::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    // The air quick shot (entered through UFSMPlayerInputQuickShotAir) is the quick-shot base's.
    StartJump(*Player);
    if (UWallJumpComponent* WallJump = Player->GetWallJumpComponent())
    {
        // StartJump leaves bFallingPhase unchanged, so the argument still says whether the state
        // was entered from the ground.
        WallJump->StartWallDetection(!bFallingPhase);
    }
    if (UWallRunComponent* WallRun = Player->GetWallRunComponent())
    {
        WallRun->bIsActivate = true;
    }
    Player->bIsJumping = true;
}

void UFSMPlayerJump::StartJump(ACharacterPlayerBase& Player)
{
    UPlayerCharacterMovementComponent* Movement =
        Cast<UPlayerCharacterMovementComponent>(Player.GetPlayerCharacterMovementComponent());
    if (!Movement)
    {
        return;
    }
    UFSMPlayerStateMachineBase* Machine = GetPlayerMachine();
    // AirTime was just reset by OnStateInitialized, so the time limit has little say here and the
    // machine's flag decides. UFSMPlayerFallingJumpTransition has checked the time against the
    // source state before coming here.
    const bool bFallingJump = Cast<UFSMPlayerJump>(GetPreviousActiveState()) != nullptr && CanFallingJump();
    if (!bFallingPhase || bFallingJump)
    {
        const bool bSprint = Player.IsSprinting();
        Movement->SetMovementPropertiesMode(bSprint ? EPlayerMovementMode::Sprint : EPlayerMovementMode::Walk,
                                            JumpHeightRatio);
        UAnimMontage* Montage = Player.GetJumpStartMontage();
        JumpMontage = Montage;
        // This copy is taken before the boost below, and OnStateUpdate gives it back when the
        // impulse is applied, so the boost lasts only for the start section.
        const FVector Velocity = Movement->Velocity;
        if (Velocity.Size() > JumpBoostMinSpeed)
        {
            const PlayerJumpMovementProperties& Set =
                bSprint ? Movement->SprintMovementProperties : Movement->WalkMovementProperties;
            // The direction of travel is kept but the speed is replaced, not added to. A velocity
            // of (300, 400, 0) with a force of 200 and an extra 50 on Z becomes (120, 160, 50).
            Movement->Velocity = Velocity.GetSafeNormal() * Set.JumpAdditionalForce +
                                 FVector(0.0, 0.0, Set.JumpAdditionalZAxisForce);
        }
        JumpStartVelocity = Velocity;
        if (Montage)
        {
            JumpStartSectionLength = Montage->GetSectionLength(JumpStartSectionIndex);
            Player.PlayAnimMontage(Montage, 1.0f);
        }
        if (Machine)
        {
            Machine->bCanFallingJump = false;
        }
        Player.OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Jump);
        UE_LOG(LogPlayerAir, Log, TEXT("%s: jump starts (%s, impulse after %.2f s)"), *Player.GetName(),
               bFallingJump ? TEXT("falling jump") : TEXT("from the ground"), JumpStartSectionLength);
    }
    else
    {
        // Marks the impulse as done, so that OnStateUpdate does not launch a player who merely
        // fell.
        bImpulseApplied = true;
        const UAnimInstancePlayerBase* AnimInstance = Player.GetAnimInstancePlayerBase();
        const UAnimMontage* Playing = AnimInstance ? AnimInstance->GetCurrentActiveMontage() : nullptr;
        // Speed is dropped when a montage other than this state's own is still playing, so motion
        // from an interrupted action is not carried into the fall. Super gliding keeps its speed.
        if (Playing && Playing != JumpMontage.Get() && !Player.IsSuperGliding())
        {
            Player.ResetVelocity();
        }
        UE_LOG(LogPlayerAir, Log, TEXT("%s: falls without a jump"), *Player.GetName());
    }
    SetRootMotionMode(ERootMotionMode::IgnoreRootMotion);
    if (Machine)
    {
        // Lets the next super glide play its opening again; the floating state sets the flag once
        // it has done so.
        Machine->bHasPlayedSuperGlideStart = false;
    }
}

void UFSMPlayerJump::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player || bIsJumpEnd)
    {
        return;
    }
    ElapsedTime += DeltaSeconds;
    UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    // The launch waits for the start section to finish. With a section of 0.1 s and updates of
    // 0.04 s it comes on the third update, at 0.12 s; without a montage the length is 0 and it
    // comes on the first.
    if (JumpStartSectionLength <= ElapsedTime && !bImpulseApplied && Movement)
    {
        Movement->Velocity = JumpStartVelocity;
        // UpdateLanding runs later in this same update and treats a player who is not falling as
        // landed, so the mode has to change first.
        Movement->SetMovementMode(MOVE_Falling);
        Player->Jump();
        SetRootMotionMode(ERootMotionMode::IgnoreRootMotion);
        bFallingPhase = true;
        bImpulseApplied = true;
        UE_LOG(LogPlayerAir, Log, TEXT("%s: jump impulse, velocity (%.0f, %.0f, %.0f), rising at %.0f"),
               *Player->GetName(), JumpStartVelocity.X, JumpStartVelocity.Y, JumpStartVelocity.Z,
               Movement->JumpZVelocity);
    }
    if (bFallingPhase)
    {
        UpdateLanding(*Player, DeltaSeconds);
    }
    // ElapsedTime serves two phases: time since entry until touchdown, then time since landing
    // after UpdateLanding resets it. Before landing the montage length is 0 and this test passes
    // early, which is why the inner check returns. With a 0.5 s landing and 0.2 s updates, the
    // jump ends on the third one, at 0.6 s.
    if (ElapsedTime > LandingMontageLength)
    {
        if (!bIsPlayingJumpEndAnimation)
        {
            return;
        }
        bIsJumpEnd = true;
        NotifyAnimationEnded();
    }
    // During the landing, sprinting survives only if the player should keep sprinting and the
    // ignore setting is off. It is checked on each update, so a change during the montage still
    // takes effect.
    if (bIsPlayingJumpEndAnimation &&
        !(Player->ShouldKeepSprinting() && !Player->IsIgnoreContinueSprintAfterJump()))
    {
        Player->SetIsSprinting(false);
    }
}

void UFSMPlayerJump::UpdateLanding(ACharacterPlayerBase& Player, float DeltaSeconds)
{
    AirTime += DeltaSeconds;
    // The collision profile changes once, on the way down; while the player is rising the old one
    // stays in use.
    if (!bUseInAirCollisionProfile && Player.GetVelocity().Z < 0.0)
    {
        Player.ModifyCollisionProfile(1);
        bUseInAirCollisionProfile = true;
    }
    // The second test stops the landing from playing twice. A blocked hit can turn bFallingPhase
    // on again after touchdown, and this method would then run once more.
    if (Player.IsFalling() || bIsPlayingJumpEndAnimation)
    {
        return;
    }
    UAnimMontage* Landing = Player.GetJumpMontage();
    JumpMontage = Landing;
    // Without a landing montage the length is 0, and the jump ends on the next update that adds
    // time.
    LandingMontageLength = Landing ? Player.PlayAnimMontage(Landing, 1.0f) : 0.0f;
    bFallingPhase = false;
    ElapsedTime = 0.0f;
    bIsPlayingJumpEndAnimation = true;
    // The landing montage may move the character again, so the mode saved on initialization comes
    // back before the state ends.
    SetRootMotionMode(SavedRootMotionMode);
    if (!Player.ShouldKeepSprinting())
    {
        Player.SetIsSprinting(false);
    }
    UE_LOG(LogPlayerAir, Log, TEXT("%s: jump lands after %.2f s in the air"), *Player.GetName(), AirTime);
    UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
    if (!Movement)
    {
        return;
    }
    const USceneComponent* Root = Player.GetRootComponent();
    const FVector Forward = Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
    // The probe keeps the movement component's own ground length (no override).
    if (!Player.CheckGroundByOffset(Forward * GetGroundDetectOffset(), bIsUseFeedLocation, false, 100.0f))
    {
        // No ground was found ahead of the feet, so the landing's horizontal root motion is set to
        // 0 and the character is stopped; otherwise the montage could carry the player over the
        // edge. OnStateEnd returns the scale to 1 when it sees the fall proofing flag.
        ScaleRootMotion Scale;
        Scale.HorizontalScale = 0.0f;
        Scale.VerticalScale = 1.0f;
        Player.SetAxisRootMotionScale(Scale);
        Movement->StopMovementImmediately();
        SetIsFallProofing(true);
    }
}

void UFSMPlayerJump::OnInputMovement(const FInputActionInstance& InputActionInstance)
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    const UDesiredMovementComponent* Desired = Player ? Player->GetDesiredMovementComponent() : nullptr;
    if (!Player || !bFallingPhase || !Desired)
    {
        return;
    }
    // The direction comes from the desired movement component and the stick gives only the
    // strength: an input of (0.6, 0.8) has a size of 1. Nothing is passed on before the falling
    // phase, so the take-off from the ground is not steered here.
    Player->AddMovementInput(Desired->GetDesiredMovementDirection(),
                             static_cast<float>(InputActionInstance.GetValue().Get<FVector2D>().Size()));
}

void UFSMPlayerJump::OnTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                  const DamageResult& Result)
{
    (void)HitResult;
    (void)Damage;
    // A blocked hit switches the falling phase on, which lets movement input through and has
    // UpdateLanding run on the following updates until the jump ends.
    if (Result.Resolve == EDamageResolve::Blocked)
    {
        bFallingPhase = true;
    }
}

void UFSMPlayerJump::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        SetRootMotionMode(SavedRootMotionMode);
        Player->StopJumping();
        if (UWallJumpComponent* WallJump = Player->GetWallJumpComponent())
        {
            WallJump->StopWallDetection();
        }
        if (UWallRunComponent* WallRun = Player->GetWallRunComponent())
        {
            WallRun->StopWallRunDetection();
        }
        UFSMPlayerStateMachineBase* Machine = GetPlayerMachine();
        const UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
        if (Machine && Movement)
        {
            // Recorded for the next jump state: if this is still MOVE_Falling, its initialization
            // treats the player as already in the air.
            Machine->LastJumpEndMovementMode = static_cast<int32>(Movement->MovementMode);
        }
        Player->bIsJumping = false;
        if (IsFallProofing())
        {
            Player->SetRootMotionScale(1.0f);
            SetIsFallProofing(false);
        }
    }
    Super::OnStateEnd_Implementation();
}

void UFSMPlayerJump::OnStateShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->UnsubscribeFromAction(InputMovementHandle);
        Player->OnEventCharacterTakeDamage.RemoveDynamic(this, &UFSMPlayerJump::OnTakeDamage);
    }
    InputMovementHandle = FInputHandlerId();
    Super::OnStateShutdown_Implementation();
}

// ---- Air-input transitions --------------------------------------------------------------------

bool UFSMPlayerInputActionInAir::CheckAdditionalCondition() const
{
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    return Player && !Player->IsOnGround();
}

// The source jump state must still allow the late jump, so its own time in the air counts here,
// and the root state machine has to be running.
bool UFSMPlayerFallingJumpTransition::CheckAdditionalCondition() const
{
    const UFSMPlayerJump* Source = Cast<UFSMPlayerJump>(GetPreviousStateInstance());
    const USMInstance* Root = GetStateMachineInstance(true);
    return Source && Root && Root->IsActive() && Source->CanFallingJump();
}

// Opens at touchdown, without waiting for the landing montage to finish, so the landing can be
// left early.
bool UFSMPlayerJumpLandTransition::CheckAdditionalCondition() const
{
    const UFSMPlayerJump* Source = Cast<UFSMPlayerJump>(GetPreviousStateInstance());
    return Source && (Source->IsPlayingJumpEndAnimation() || Source->IsJumpEnd());
}

/*
 * Runs the player's attacks in the air: a chained light attack, a plunge with its ending, a
 * steered dive, and the transitions that lead into plunges. The light attack picks its montage on
 * initialization and ends early on landing. The plunge starts a looping montage once the sword
 * stance is ready, and the end state takes over that same loop, so the two must hand it on without
 * stopping it. Collision, gravity scale and root motion mode are borrowed from the character on
 * begin and given back on end.
 */
#include "Feature/PlayerFSM/Air/FSMPlayerAirAttacks.h"

#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerInAirLightAttack, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerPlungeAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PlungeMontage, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMPlayerPlungeAttackEnd, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerDirectionPlungeAttackState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Angle, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Speed, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMPlayerInputPlungeAttackInAir, "/Script/Production")
{
    // The input delegate is bound by this exact name in OnTransitionInitialized, so the spelling
    // here, in the method and in the bound string has to stay the same.
    REFLECT_FUNCTION(Class, OnTriggerred, {"InputActionInstance"});
}

IMPLEMENT_CLASS(UFSMPlayerCheckSprintPlungeAttackTransition, "/Script/Production") {}

namespace
{
// Uses up the late jump allowed after starting to fall. UFSMPlayerJump::CanFallingJump reads this
// flag from the shared state machine, so once an air attack has begun, that check refuses the
// jump. Under another kind of state machine nothing happens.
void ClearFallingJump(const UFSMStateNodeBase& State)
{
    if (UFSMPlayerStateMachineBase* Machine =
            Cast<UFSMPlayerStateMachineBase>(State.GetStateMachineInstance()))
    {
        Machine->bCanFallingJump = false;
    }
}
} // namespace

// ---- In-air light attack ----------------------------------------------------------------------

void UFSMPlayerInAirLightAttack::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    bBypassFallProofWallWhileActive = true;
    ACharacterPlayerBase* Owner = GetPlayerCharacter();
    Player = Owner;
    if (!Owner)
    {
        return;
    }
    Owner->ActivateCombatMode();
    const TArray<UAnimMontage*>& Montages = Owner->GetInAirLightAttackMontages();
    if (Montages.IsEmpty())
    {
        UE_LOG(LogPlayerAir, Warning,
               TEXT("%s: no in-air light attack montages; the air attack plays nothing"), *Owner->GetName());
        return;
    }
    // Only a light attack that directly follows another one moves on through the list; any other
    // previous state starts again at the first montage. With three montages the index goes 0, 1, 2
    // and then (2 + 1) % 3 = 0. The empty list has to return above, because the modulo would
    // otherwise divide by zero.
    const bool bChained = Cast<UFSMPlayerInAirLightAttack>(GetPreviousActiveState()) != nullptr;
    MontageIndex = bChained ? (MontageIndex + 1) % Montages.Num() : 0;
    AnimMontage = Montages[MontageIndex];
}

void UFSMPlayerInAirLightAttack::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ClearFallingJump(*this);
    const ACharacterPlayerBase* Owner = Player.Get();
    if (UAnimInstancePlayerBase* AnimInstance = Owner ? Owner->GetAnimInstancePlayerBase() : nullptr)
    {
        // The current mode is saved before it is overwritten, so that OnStateEnd can put it back.
        // While it is ignored, root motion in the attack montage does not move the character
        // through the air.
        SavedRootMotionMode = AnimInstance->RootMotionMode;
        AnimInstance->SetRootMotionMode(ERootMotionMode::IgnoreRootMotion);
    }
}

void UFSMPlayerInAirLightAttack::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    const ACharacterPlayerBase* Owner = Player.Get();
    // Landing cuts the attack short instead of letting the montage finish on the ground. The last
    // test keeps the end from being reported again once the animation already counts as ended.
    if (Owner && !Owner->IsFalling() && !IsAnimationEnded())
    {
        NotifyAnimationEnded();
    }
}

void UFSMPlayerInAirLightAttack::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner)
    {
        return;
    }
    if (AnimMontage)
    {
        Owner->StopAnimMontage(AnimMontage);
    }
    if (UAnimInstancePlayerBase* AnimInstance = Owner->GetAnimInstancePlayerBase())
    {
        AnimInstance->SetRootMotionMode(SavedRootMotionMode);
    }
}

// ---- Plunge -----------------------------------------------------------------------------------

void UFSMPlayerPlungeAttack::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // The montage is not started with the state: OnStateBegin plays it as a loop from the stance
    // callback, once the sword is ready.
    bStartAnimationOnStart = false;
    ACharacterPlayerBase* Owner = GetPlayerCharacter();
    Player = Owner;
    if (Owner)
    {
        Owner->ActivateCombatMode();
    }
}

void UFSMPlayerPlungeAttack::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ClearFallingJump(*this);
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner)
    {
        return;
    }
    if (UCapsuleComponent* Capsule = Owner->GetCapsuleComponent())
    {
        Capsule->SetCollisionProfileName(FName(PlayerPlungeCollisionProfile), true);
    }
    if (const UCharacterMovementComponent* Movement = Owner->GetCharacterMovement())
    {
        // Saved ahead of the montage check, so OnStateEnd can restore gravity even when the plunge
        // has nothing to play. The flag tells OnStateEnd that the saved value is real; without it
        // a default could be written to the character.
        SavedGravityScale = Movement->GravityScale;
        bGravitySaved = true;
    }
    if (!PlungeMontage || !PlungeMontage->Montage)
    {
        UE_LOG(LogPlayerAir, Warning, TEXT("%s: the plunge has no montage"), *Owner->GetName());
        return;
    }
    // Each entry into the state gets its own number, and the callback carries a copy. If the state
    // is entered a second time before the first stance change reports back, that callback holds 1
    // while PlaySerial is 2, and it is dropped instead of starting a second loop. The weak pointer
    // covers a state that is gone by then.
    const int32 Serial = ++PlaySerial;
    TWeakObjectPtr<UFSMPlayerPlungeAttack> WeakThis(this);
    Owner->StartSwordStanceTransition(PlungeMontage->Montage,
                                      [WeakThis, Serial](bool bReady)
                                      {
                                          UFSMPlayerPlungeAttack* State = WeakThis.Get();
                                          ACharacterPlayerBase* Character =
                                              State ? State->Player.Get() : nullptr;
                                          if (!bReady || !Character || State->PlaySerial != Serial)
                                          {
                                              return;
                                          }
                                          LoopMontagePlayParams Params;
                                          Params.PlayInfo.MontageInfo = State->PlungeMontage;
                                          Params.PlayInfo.PlayRate = 1.0f;
                                          Params.PlayInfo.PlayID = FGuid::NewGuid();
                                          Params.PlayInfo.bIsSkipPreviousMontageEndedEvent = true;
                                          Params.EndTrigger = State->PlungeMontage->EndTrigger;
                                          // End montage and event tag are passed on only when the
                                          // loop has a trigger that can use them; with Never they
                                          // keep their default values.
                                          if (Params.EndTrigger != ELoopMontageEndTrigger::Never)
                                          {
                                              Params.EndMontage = State->PlungeMontage->EndMontage;
                                              Params.EndEventTag = State->PlungeMontage->EndEventTag;
                                          }
                                          Character->PlayLoopMontage(Params);
                                      });
}

void UFSMPlayerPlungeAttack::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner)
    {
        return;
    }
    // The next state decides what happens to the loop. UFSMPlayerPlungeAttackEnd calls
    // SwitchLoopMontage when it begins and needs the loop still running, so it is left alone on
    // that path. On every other way out, such as an interruption, it is stopped here.
    const USMTransitionInstance* Leaving = GetTransitionToTake();
    const bool bIntoEnd = Leaving && Cast<UFSMPlayerPlungeAttackEnd>(Leaving->GetNextStateInstance());
    if (!bIntoEnd)
    {
        Owner->StopLoopMontage(true);
    }
    if (UCapsuleComponent* Capsule = Owner->GetCapsuleComponent())
    {
        Capsule->SetCollisionProfileName(FName(ACharacterPlayerBase::PlayerCollisionProfile), true);
    }
    UCharacterMovementComponent* Movement = Owner->GetCharacterMovement();
    if (Movement && bGravitySaved)
    {
        Movement->GravityScale = SavedGravityScale;
        bGravitySaved = false;
    }
}

void UFSMPlayerPlungeAttackEnd::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    bStartAnimationOnStart = false;
}

void UFSMPlayerPlungeAttackEnd::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Owner = GetPlayerCharacter();
    const int32 Serial = PlaySerial;
    TWeakObjectPtr<UFSMPlayerPlungeAttackEnd> WeakThis(this);
    FOnLoopMontageFinished Finished = FOnLoopMontageFinished::CreateLambda(
        [WeakThis, Serial](bool bInterrupted)
        {
            UFSMPlayerPlungeAttackEnd* State = WeakThis.Get();
            if (State && State->PlaySerial == Serial)
            {
                State->OnAnimationEnded(nullptr, bInterrupted);
            }
        });
    // Without an owner, or when the switch is refused, the end is reported at once. The state
    // would otherwise wait for a finished callback that it cannot count on.
    if (!Owner || !Owner->SwitchLoopMontage(Finished))
    {
        NotifyAnimationEnded();
    }
}

void UFSMPlayerPlungeAttackEnd::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Owner = GetPlayerCharacter())
    {
        Owner->StopLoopMontage(false);
    }
    Super::OnStateEnd_Implementation();
}

// ---- Directional dive -------------------------------------------------------------------------

void UFSMPlayerDirectionPlungeAttackState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (ACharacterPlayerBase* Owner = GetPlayerCharacter())
    {
        Owner->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventDesiredMovement));
    }
}

// Steers the dive by replacing the whole velocity on each update, so nothing that gravity or input
// added since the last one is kept. The direction is the actor's forward vector pitched down by
// Angle degrees: a level actor facing +X with Angle 60 dives along about (0.5, 0, -0.87). The base
// update is not called; floor proofing is run directly instead.
void UFSMPlayerDirectionPlungeAttackState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    UpdateFloorProofing();
    ACharacterPlayerBase* Owner = GetPlayerCharacter();
    UCharacterMovementComponent* Movement = Owner ? Owner->GetCharacterMovement() : nullptr;
    if (!Movement)
    {
        return;
    }
    FRotator Dive = Owner->GetActorForwardVector().Rotation();
    Dive.Pitch -= Angle;
    // Scaled by the frame time on every update: the dive's speed follows the frame rate.
    Movement->Velocity = Dive.Vector() * Speed * DeltaSeconds;
}

void UFSMPlayerDirectionPlungeAttackState::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterPlayerBase* Owner = GetPlayerCharacter();
    if (!Owner)
    {
        return;
    }
    Owner->EnableGravity();
    const int32 Index = static_cast<int32>(EPlayerNotifyType::PreventDesiredMovement);
    // Takes back the one raise made in OnStateBegin. The counter is lowered only while it is above
    // zero, so a raise that was already cleared elsewhere does not push it negative.
    if (Owner->GetNotifyCharacter().IsValidIndex(Index) && Owner->GetNotifyCharacter()[Index] > 0)
    {
        Owner->LowerNotifyCharacter(Index);
    }
}

// ---- Plunge transitions -----------------------------------------------------------------------

bool UFSMPlayerInputPlungeAttackInAir::IsAirborne() const
{
    const ACharacterPlayerBase* Owner = GetCharacterPlayer();
    return Owner && (Owner->IsJumping() || Owner->IsFalling() || Owner->IsFloating());
}

void UFSMPlayerInputPlungeAttackInAir::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    bTriggered = false;
    ACharacterPlayerBase* Owner = GetCharacterPlayer();
    if (!Owner)
    {
        return;
    }
    InputActionDelegate Triggered;
    Triggered.BindUFunction(this, FName(TEXT("OnTriggerred")));
    TriggeredHandle = Owner->SubscribeToAction(InputAction, ETriggerEvent::Started, Triggered);
    // Counts this transition on the character for as long as it is initialized.
    // OnTransitionShutdown takes the count back and stops at 0, so a shutdown without a matching
    // start cannot make it negative.
    ++Owner->AirAttackCount;
}

void UFSMPlayerInputPlungeAttackInAir::OnTriggerred(const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    const ACharacterPlayerBase* Owner = GetCharacterPlayer();
    if (!Owner || !GetPreviousStateInstance())
    {
        return;
    }
    // Height is checked only here, at the moment of the press. A press that is too low or on the
    // ground is forgotten, while an accepted one stays set until the transition is initialized
    // again.
    if (IsAirborne() && Owner->IsWithinPlungeAttackHeight())
    {
        bTriggered = true;
        SetCanEvaluate(true);
    }
}

bool UFSMPlayerInputPlungeAttackInAir::CanEnterTransition_Implementation() const
{
    // The accepted press alone is not enough: a player who has landed since then must not start a
    // plunge from the ground.
    return IsAirborne() && bTriggered;
}

void UFSMPlayerInputPlungeAttackInAir::OnTransitionShutdown_Implementation()
{
    if (ACharacterPlayerBase* Owner = GetCharacterPlayer())
    {
        Owner->UnsubscribeFromAction(TriggeredHandle);
        Owner->AirAttackCount = FMath::Max(0, Owner->AirAttackCount - 1);
    }
    TriggeredHandle = FInputHandlerId();
    Super::OnTransitionShutdown_Implementation();
}

bool UFSMPlayerCheckSprintPlungeAttackTransition::CanEnterTransition_Implementation() const
{
    const ACharacterPlayerBase* Owner = GetCharacterPlayer();
    const UPlayerCharacterMovementComponent* Movement =
        Owner ? Cast<UPlayerCharacterMovementComponent>(Owner->GetPlayerCharacterMovementComponent())
              : nullptr;
    // A missing owner, or a movement component of another class, counts as not sprinting.
    return Movement && Movement->GetCurrentPlayerMovementMode() == EPlayerMovementMode::Sprint;
}

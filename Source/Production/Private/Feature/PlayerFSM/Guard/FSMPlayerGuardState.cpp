/*
 * Runs the player's guard from the raise on entry, through reactions to hits, to the lowering that
 * ends the state. A hit is resolved by the shared guard rules in ProcessGetHit, which picks a
 * sub-state and queues a montage; the next update plays it. Input and montage callbacks do little
 * themselves: they set flags or restart the guard timer, and OnStateUpdate acts on both. The
 * sub-state also drives the character's state type, which the guard rules read back for auto
 * deflection. Begin and end pair the input subscriptions and the saved root motion mode. The
 * transition at the end lets chosen sub-states lead out of the guard.
 */
#include "Feature/PlayerFSM/Guard/FSMPlayerGuardState.h"

#include "Animation/AnimMontage.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "InputActionValue.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerGuard, Log, All);

IMPLEMENT_CLASS(UFSMPlayerGuardState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
    REFLECT_PROPERTY(Class, GuardSubState, CPF_Transient);
    REFLECT_PROPERTY(Class, GuardDownDelay, CPF_Transient);
    REFLECT_PROPERTY(Class, GuardDownTimeRemaining, CPF_Transient);
    REFLECT_PROPERTY(Class, bDefendReleasedDuringReaction, CPF_Transient);
    REFLECT_PROPERTY(Class, bReturnToGuardUp, CPF_Transient);
    // BindUFunction finds its target by name, so these three must stay reflected, and a rename
    // must also reach the FName strings in OnStateBegin.
    REFLECT_FUNCTION(Class, OnAnimationEnded, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, OnDefendActionStarted, {"Instance"});
    REFLECT_FUNCTION(Class, OnDefendActionCompleted, {"Instance"});
    Class.Interface<IPlayerGuardableState>();
    Class.Interface<IPlayAnimationState>();
}

IMPLEMENT_CLASS(UFSMPlayerIronGuardToOtherState, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AllowSubStates, Edit);
    REFLECT_PROPERTY(Class, bShouldReleaseDefendAction, Edit);
}

namespace
{
// Folds the finer sub-states into the character's state type: the three deflect variants share
// Deflecting, while GuardUp and DowningGuard both fall to the default, Guarding. A new reaction
// sub-state needs its own case, or it will count as plain guarding.
EFSMPlayerStateType StateTypeOf(EFSMPlayerGuardSubState SubState)
{
    switch (SubState)
    {
    case EFSMPlayerGuardSubState::Block:
        return EFSMPlayerStateType::Blocking;
    case EFSMPlayerGuardSubState::Deflect:
    case EFSMPlayerGuardSubState::DeflectProjectile:
    case EFSMPlayerGuardSubState::DeflectProjectileWhileMoving:
        return EFSMPlayerStateType::Deflecting;
    case EFSMPlayerGuardSubState::Parry:
        return EFSMPlayerStateType::Parrying;
    default:
        return EFSMPlayerStateType::Guarding;
    }
}

// A projectile that is deflected as a projectile (not as a melee hit).
bool IsProjectileDeflect(const DamageProperty& Damage)
{
    return Damage.bIsProjectileAttack && !Damage.bDeflectAsMelee;
}
} // namespace

// ---- Hooks -----------------------------------------------------------------------------------------

void UFSMPlayerGuardState::OnRootStateMachineStart_Implementation()
{
    Super::OnRootStateMachineStart_Implementation();
    // Cached once for the whole machine; OnStateInitialized looks it up again if the weak pointer
    // is empty or stale by then.
    CharacterPlayer = GetPlayerCharacter();
}

void UFSMPlayerGuardState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    if (!CharacterPlayer.IsValid())
    {
        CharacterPlayer = GetPlayerCharacter();
    }
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    // Read anew on each initialization, so a changed row takes effect the next time the state is
    // initialized. Without a player the delay is zero, which StartLoweringGuard treats as "no
    // lowering phase".
    GuardDownDelay = Player ? Player->GetIronGuardProperties().GuardDownDelayAfterActionReleased : 0.0f;
    GuardDownTimeRemaining = 0.0f;
    PendingDefensiveAnimation.Reset();
    ClearAnimationEnded();
    bDefendReleasedDuringReaction = false;
    LastDamageProperty = DamageProperty();
    bReturnToGuardUp = false;
}

void UFSMPlayerGuardState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    if (const UAnimInstancePlayerBase* AnimInstance = Player->GetAnimInstancePlayerBase())
    {
        // Kept so that OnStateEnd can put back the mode that was in force before the guard.
        SavedRootMotionMode = static_cast<uint8>(AnimInstance->RootMotionMode);
    }
    EnterGuardUp();
    InputActionDelegate Started;
    Started.BindUFunction(this, FName(TEXT("OnDefendActionStarted")));
    // Both handles must be kept: OnStateEnd needs them to unsubscribe, otherwise the callbacks
    // would outlive the stay in this state and a second entry would subscribe again.
    DefendStartedHandle =
        Player->SubscribeToAction(EPlayerInputAction::Defend, ETriggerEvent::Started, Started);
    InputActionDelegate Completed;
    Completed.BindUFunction(this, FName(TEXT("OnDefendActionCompleted")));
    DefendCompletedHandle =
        Player->SubscribeToAction(EPlayerInputAction::Defend, ETriggerEvent::None, Completed);
}

void UFSMPlayerGuardState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    // One timer serves two phases: EnterGuardUp loads it with the guard-up time,
    // StartLoweringGuard with the lowering delay. With a delay of 0.25 and updates of 0.125 s,
    // lowering goes 0.125, then 0, and the second update reports the end.
    GuardDownTimeRemaining -= DeltaSeconds;
    // Runs before the timer is judged, so a reaction queued since the last update starts now and
    // counts as playing. While a montage plays, an expired timer does not end the state.
    const bool bPlaying = PlayPendingDefensiveAnimation();
    // Expiry is tested first, so it wins over a return to guard-up requested since the last
    // update.
    if (!bPlaying && GuardDownTimeRemaining <= 0.0f)
    {
        Player->ResetDefendHoldTime();
        NotifyAnimationEnded();
    }
    else if (!bPlaying && IsReacting() && !Player->IsHoldingDefend() && !bReturnToGuardUp &&
             GuardDownTimeRemaining > GuardDownDelay)
    {
        // A reaction without a montage has no end of its own to lower the guard at: with Defend
        // no longer held, the guard comes down now instead of staying up without guarding.
        StartLoweringGuard();
    }
    else if (bReturnToGuardUp)
    {
        // Raising is deferred to here from the input and montage callbacks, which only set the
        // flag. EnterGuardUp also reloads the timer, so a guard that was on its way down gets the
        // full guard-up time again.
        EnterGuardUp();
        bReturnToGuardUp = false;
    }
}

void UFSMPlayerGuardState::OnStateEnd_Implementation()
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (Player)
    {
        if (UAnimInstancePlayerBase* AnimInstance = Player->GetAnimInstancePlayerBase())
        {
            AnimInstance->SetRootMotionMode(static_cast<ERootMotionMode::Type>(SavedRootMotionMode));
        }
        Player->UnsubscribeFromAction(DefendStartedHandle);
        Player->UnsubscribeFromAction(DefendCompletedHandle);
        Player->ResetMontageEndDelegate(nullptr);
        Player->ResetDefendHoldTime();
    }
    DefendStartedHandle = FInputHandlerId();
    DefendCompletedHandle = FInputHandlerId();
    // Makes the identifier match no running reaction, so a montage that ends after the state has
    // been left cannot lower or raise the guard.
    ReactionPlayID.Invalidate();
    Super::OnStateEnd_Implementation();
}

// ---- Hits and reactions ------------------------------------------------------------------------------

void UFSMPlayerGuardState::ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                                         DamageResult& Result)
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    // Fills Result first; everything below only translates that verdict into a sub-state and a
    // reaction. The sub-state changes at once, while the montage waits for the next update.
    ResolveGuardedHit(Player, this, HitResult, Damage, Result);
    EDefensiveType Defence = EDefensiveType::None;
    switch (Result.Resolve)
    {
    // An undefended hit leaves the sub-state, the queued reaction and the stored damage as they
    // were.
    case EDamageResolve::GuardBreak:
    case EDamageResolve::Hit:
        return;
    case EDamageResolve::Blocked:
        SetGuardSubState(EFSMPlayerGuardSubState::Block);
        Defence = EDefensiveType::Blocked;
        break;
    case EDamageResolve::Deflected:
        // Movement input matters only for projectiles deflected as such. A projectile flagged
        // bDeflectAsMelee takes the ordinary Deflect sub-state, whether the player moves or not.
        SetGuardSubState(!IsProjectileDeflect(Damage) ? EFSMPlayerGuardSubState::Deflect
                         : Player->HasInputMovement() ? EFSMPlayerGuardSubState::DeflectProjectileWhileMoving
                                                      : EFSMPlayerGuardSubState::DeflectProjectile);
        Defence = EDefensiveType::Deflected;
        break;
    case EDamageResolve::Parried:
        SetGuardSubState(EFSMPlayerGuardSubState::Parry);
        Defence = EDefensiveType::Parried;
        break;
    default:
        break;
    }
    UAnimMontageInfo* Reaction =
        Defence != EDefensiveType::None ? Player->GetDefensiveAnimation(Defence, Damage) : nullptr;
    // Assigned even when null, so a later defended hit without a montage drops a reaction still
    // waiting from an earlier one. With two defended hits before one update, only the last one's
    // reaction plays.
    PendingDefensiveAnimation = Reaction;
    if (!Reaction)
    {
        return;
    }
    // A deflect does not turn the player; only blocks and parries do, and only if the animation
    // asks for it.
    if (Defence == EDefensiveType::Blocked || Defence == EDefensiveType::Parried)
    {
        TurnToAttackerAfterDefence(Player, Reaction, Damage);
    }
    // Stored for the next update, which takes the push-back direction and tag from it. It changes
    // only together with a queued reaction, so the two belong to the same hit.
    LastDamageProperty = Damage;
}

// Starts the queued reaction, if there is one, and returns whether a montage should hold the state
// open. With nothing queued, it reports whether the player is playing any montage, not just a
// reaction from this state.
bool UFSMPlayerGuardState::PlayPendingDefensiveAnimation()
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    UAnimMontageInfo* Reaction = PendingDefensiveAnimation.Get();
    if (!Player || !Reaction)
    {
        return Player && Player->IsAnyPlayingAnimMontage();
    }
    CharacterPlayMontageInfo Play;
    Play.MontageInfo = Reaction;
    Play.PlayRate = 1.0f;
    Play.PlayID = FGuid::NewGuid();
    Play.bIsSkipPreviousMontageEndedEvent = true;
    // Set before playback starts, because the end callback compares against it. If a block montage
    // is replaced by a deflect montage, the block's late callback carries the old identifier and
    // is ignored, so it cannot lower the guard in the middle of the deflect.
    ReactionPlayID = Play.PlayID;
    TWeakObjectPtr<UFSMPlayerGuardState> WeakThis(this);
    const FGuid Current = Play.PlayID;
    Play.OnEnded.BindLambda(
        [WeakThis, Current](UAnimMontage* Montage, bool bInterrupted)
        {
            // The weak pointer covers a destroyed state, the identifier a superseded reaction, and
            // IsActive a state that has already been left.
            UFSMPlayerGuardState* State = WeakThis.Get();
            if (State && State->ReactionPlayID == Current && State->IsActive())
            {
                State->OnAnimationEnded(Montage, bInterrupted);
            }
        });
    // Cleared so that the next update does not start the same montage again; the local pointer in
    // Play still carries it.
    PendingDefensiveAnimation.Reset();
    Player->PlayMontageWithPushBackTag(Play, GetPushBackDirection(),
                                       LastDamageProperty.OverriddenPushbackTag);
    return true;
}

// Direction in which a defended hit pushes the player: away from the damage source or owner if
// that actor still exists, otherwise derived from the recorded hit side.
FVector UFSMPlayerGuardState::GetPushBackDirection() const
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return FVector::ZeroVector;
    }
    const AActor* Source = LastDamageProperty.bUseDamageSourceAsKnockbackTarget
                               ? LastDamageProperty.DamageSource.Get()
                               : LastDamageProperty.DamageOwner.Get();
    if (Source)
    {
        FVector Away = Player->GetActorLocation() - Source->GetActorLocation();
        // Height is dropped to keep the push level. A player at (300, 400, 0) and a source at (0,
        // 0, 50) give (0.6, 0.8, 0); if both share the same horizontal spot, the result is the
        // zero vector.
        Away.Z = 0.0;
        return Away.GetSafeNormal(1.0e-8);
    }
    // The push is opposite to the hit side: a hit from the left pushes right, one from behind
    // pushes forward. Any direction not listed counts as frontal and pushes back.
    switch (LastDamageProperty.GetEffectiveDamageDirection())
    {
    case ESimpleDirection::Backward:
        return Player->GetActorForwardVector();
    case ESimpleDirection::Left:
        return Player->GetActorRightVector();
    case ESimpleDirection::Right:
        return -Player->GetActorRightVector();
    default:
        return -Player->GetActorForwardVector();
    }
}

// ---- Sub-states ----------------------------------------------------------------------------------------

void UFSMPlayerGuardState::SetGuardSubState(EFSMPlayerGuardSubState SubState)
{
    // Stored even without a player, so the sub-state is right for later checks; only the log line
    // and the state type need the character.
    GuardSubState = SubState;
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    UE_LOG(LogPlayerGuard, Log, TEXT("%s: guard %s"), *Player->GetName(),
           *StaticEnum<EFSMPlayerGuardSubState>()->GetNameStringByValue(static_cast<int64>(SubState)));
    const EFSMPlayerStateType Type = StateTypeOf(SubState);
    // Written only on a real change, so moving between deflect variants, or from GuardUp to
    // DowningGuard, does not set the same type again.
    if (Player->GetCurrentStateType() != Type)
    {
        Player->SetCurrentStateType(Type);
    }
}

void UFSMPlayerGuardState::EnterGuardUp()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        // Sent before the sub-state changes, so listeners still see the old one.
        // StartLoweringGuard does the reverse and sends its event after the change.
        Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::UppingGuard);
    }
    SetGuardSubState(EFSMPlayerGuardSubState::GuardUp);
    GuardDownTimeRemaining = GuardUpTimeRemaining;
}

void UFSMPlayerGuardState::StartLoweringGuard()
{
    // With practically no delay there is no DowningGuard phase and no event: the zeroed timer lets
    // the next update end the state, unless a montage is playing.
    if (GuardDownDelay < 1.1920929e-7f)
    {
        GuardDownTimeRemaining = 0.0f;
        return;
    }
    GuardDownTimeRemaining = GuardDownDelay;
    SetGuardSubState(EFSMPlayerGuardSubState::DowningGuard);
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::DowningGuard);
    }
}

bool UFSMPlayerGuardState::IsReacting() const
{
    return GuardSubState != EFSMPlayerGuardSubState::GuardUp &&
           GuardSubState != EFSMPlayerGuardSubState::DowningGuard;
}

// ---- Input and animation events ------------------------------------------------------------------------

void UFSMPlayerGuardState::OnDefendActionCompleted(const FInputActionInstance& Instance)
{
    (void)Instance;
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    // Releasing Defend lowers a raised guard at once, but a running reaction is left to finish;
    // the release is only remembered. In DowningGuard nothing happens, so the delay is not started
    // over.
    if (GuardSubState == EFSMPlayerGuardSubState::GuardUp)
    {
        StartLoweringGuard();
    }
    else if (IsReacting())
    {
        bDefendReleasedDuringReaction = true;
        Player->ResetDefendHoldTime();
    }
}

void UFSMPlayerGuardState::OnDefendActionStarted(const FInputActionInstance& Instance)
{
    (void)Instance;
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    // A press during a parry is ignored; in the other sub-states it asks the next update to raise
    // the guard.
    if (!Player || GuardSubState == EFSMPlayerGuardSubState::Parry)
    {
        return;
    }
    bReturnToGuardUp = true;
    if (bDefendReleasedDuringReaction)
    {
        // The hold time was reset at the release, and parry timing is measured from it, so a fresh
        // press during a reaction must start it again.
        Player->RestartDefendHoldTime();
        bDefendReleasedDuringReaction = false;
    }
}

void UFSMPlayerGuardState::OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return;
    }
    // Interrupted and completed montages are treated alike. What counts is whether Defend is held
    // now: if so, the next update raises the guard, otherwise lowering starts right here.
    if (Player->IsHoldingDefend())
    {
        bReturnToGuardUp = true;
    }
    else
    {
        StartLoweringGuard();
    }
}

// ---- UFSMPlayerIronGuardToOtherState -------------------------------------------------------------------

bool UFSMPlayerIronGuardToOtherState::CheckAdditionalCondition() const
{
    // Only a transition that leaves a guard state can pass; any other previous state fails the
    // cast.
    const UFSMPlayerGuardState* Guard = Cast<UFSMPlayerGuardState>(GetPreviousStateInstance());
    if (!Guard)
    {
        return false;
    }
    if (bShouldReleaseDefendAction)
    {
        const ACharacterPlayerBase* Owner = Player.Get();
        if (!Owner || Owner->IsHoldingDefend())
        {
            return false;
        }
    }
    // AllowSubStates is a bit mask indexed by the sub-state's numeric value: mask 5 (binary 101)
    // allows values 0 and 2, and mask 0 allows none. Reordering the enum would change the meaning
    // of masks already set in assets.
    return (AllowSubStates & (1u << static_cast<uint32>(Guard->GuardSubState))) != 0;
}

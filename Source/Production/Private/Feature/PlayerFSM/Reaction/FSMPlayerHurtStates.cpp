/*
 * Plays the player's hurt reactions on the ground, in the air and while frozen, and holds the
 * PlayerReaction steps that these and the defence states share. Entry picks a montage from the
 * last damage taken, blocks movement and, for the two hurt states, starts a spell of
 * invulnerability that the update counts down. A freeze hands over to the ground hurt state, which
 * reads from it whether a hit landed and plays the matching thaw. UFSMPlayerInAirBase runs the
 * looping airborne montage and leaves the choice of montage to GetInAirAnimation.
 */
#include "Feature/PlayerFSM/Reaction/FSMPlayerHurtStates.h"

#include "Animation/AnimMontage.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"
#include "UObject/WeakObjectPtr.h"

IMPLEMENT_CLASS(UFSMPlayerHitDirectionState, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerInAirBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsFallingEnd, CPF_BlueprintVisible);
    Class.Interface<IPlayAnimationState>();
}

IMPLEMENT_CLASS(UFSMPlayerHurtInAir, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsDeadInAirState, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMPlayerFreezeState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bHitWhileFrozen, CPF_BlueprintVisible);
}

// ---- Shared steps -------------------------------------------------------------------------------

void PlayerReaction::HoldMovement(ACharacterPlayerBase* Player)
{
    // The pointer is used unchecked, so callers test it first. Both blocks raised here have to be
    // lowered again through ReleaseMovement, or the player stays unable to move.
    Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventDesiredMovement));
    Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
}

void PlayerReaction::ReleaseMovement(ACharacterPlayerBase* Player)
{
    Player->LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventDesiredMovement));
    Player->LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
}

// Restarts the caller's timer along with the flag; TickHurtIFrames lifts the flag once that timer
// has run its course.
void PlayerReaction::StartHurtIFrames(ACharacterPlayerBase& Player, float& IFrameTime)
{
    IFrameTime = 0.0f;
    Player.SetTemporaryDefendFlag(ECharacterDefendFlag::Invulnerable, 0.0f, 0.0f, FGameplayTagContainer());
}

void PlayerReaction::TickHurtIFrames(ACharacterPlayerBase& Player, float& IFrameTime, float DeltaSeconds)
{
    // The timer advances only while the player is invulnerable, so nothing more is counted after
    // the flag has been lifted.
    if (!Player.IsInvulnerable(DamageProperty()))
    {
        return;
    }
    IFrameTime += DeltaSeconds;
    // Example: with a duration of 0.5 and updates of 0.2 seconds, the timer reads 0.2, 0.4, then
    // 0.6, and the flag goes on the third update.
    if (IFrameTime >= Player.GetHurtIFrameDuration())
    {
        Player.ResetTemporaryDefendFlag();
    }
}

// Covers a state that ends before the timer does. When the tick has already lifted the flag, there
// is nothing to reset.
void PlayerReaction::StopHurtIFrames(ACharacterPlayerBase& Player)
{
    if (Player.IsInvulnerable(DamageProperty()))
    {
        Player.ResetTemporaryDefendFlag();
    }
}

// Needs both the player's state machine and a data row; if either is missing, neither the glide
// flag nor the cooldown changes.
void PlayerReaction::StartFloatingCooldown(const UFSMPlayerStateNodeBase& State, ACharacterPlayerBase& Player)
{
    UFSMPlayerStateMachineBase* Machine = Cast<UFSMPlayerStateMachineBase>(State.GetStateMachineInstance());
    if (!Machine)
    {
        return;
    }
    if (const PlayerDataTable* Row = Player.FindPlayerDataRow())
    {
        Machine->bHasPlayedSuperGlideStart = false;
        Machine->StartFloatingCooldown(Row->FloatingHurtCooldown);
    }
}

// ---- UFSMPlayerHitDirectionState ----------------------------------------------------------------

void UFSMPlayerHitDirectionState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    bStartAnimationOnStart = false;
}

void UFSMPlayerHitDirectionState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    PlayerReaction::StartHurtIFrames(*Player, IFrameTime);
    Player->CancelHeavyCharge();
    // Raised ahead of the exits below, so the unconditional release in OnStateEnd_Implementation
    // has a matching hold on those paths too.
    PlayerReaction::HoldMovement(Player);
    // The freeze state clears bHitWhileFrozen only on its own entry, so the value is still
    // readable after it has ended.
    if (const UFSMPlayerFreezeState* Freeze = Cast<UFSMPlayerFreezeState>(GetPreviousActiveState()))
    {
        EndFreeze(*Player, Freeze->bHitWhileFrozen);
        return;
    }
    DamageProperty Damage = Player->GetLastTakenDamage();
    if (Player->GetPreviousStateType() == EFSMPlayerStateType::GuardBreak)
    {
        // Changes a local copy before the push direction and montage are derived from it, so a hit
        // straight after a guard break reacts as a knockdown whatever its own level was.
        Damage.KnockbackLevel = EKnockbackLevel::KnockDown;
    }
    const FVector PushDirection = UGameLibrarySystem::CalculatePushDirection(Damage, Player);
    UAnimMontageInfo* Animation = Player->GetHurtAnimation(Damage, false);
    if (!Animation)
    {
        NotifyAnimationEnded();
        return;
    }
    PlayAnimMontageInfo(Animation, PushDirection);
}

// Plays the montage that ends a freeze. A freeze with neither a damage owner nor a hit ends at
// once, as does one without a montage. Unless a hit landed, the push goes backwards from the
// current facing with no turn.
void UFSMPlayerHitDirectionState::EndFreeze(ACharacterPlayerBase& Player, bool bHit)
{
    const DamageProperty Damage = Player.GetLastTakenDamage();
    if (!Damage.DamageOwner.IsValid() && !bHit)
    {
        NotifyAnimationEnded();
        return;
    }
    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    if (!Player.GetEndFreezeMontage(bHit, Montage, PushBack))
    {
        NotifyAnimationEnded();
        return;
    }
    AnimMontage = Montage;
    FVector Direction = -Player.GetActorForwardVector();
    if (bHit)
    {
        if (Damage.GetEffectiveDamageDirection() == ESimpleDirection::Backward)
        {
            // A hit with Backward direction pushes the player forward and leaves the facing alone;
            // other directions turn the player first and push back from there.
            Direction = Player.GetActorForwardVector();
        }
        else
        {
            AActor* Source = Damage.DamageSource.Get();
            Player.ForceLookAtActor(
                Damage.bUseDamageSourceAsKnockbackTarget && Source ? Source : Damage.DamageOwner.Get());
            // Read again because the turn above changes the forward vector that the first value
            // came from.
            Direction = -Player.GetActorForwardVector();
        }
    }
    // The push is given the montage's play length, tying its duration to the animation.
    Player.ActivatePushBack(PushBack.PushBackDistance, PushBack.PushBackDistanceCurve, Direction,
                            Montage->GetPlayLength(), true);
    PlayAnimMontage();
}

void UFSMPlayerHitDirectionState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        PlayerReaction::TickHurtIFrames(*Player, IFrameTime, DeltaSeconds);
    }
}

void UFSMPlayerHitDirectionState::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        PlayerReaction::ReleaseMovement(Player);
        PlayerReaction::StopHurtIFrames(*Player);
    }
    Super::OnStateEnd_Implementation();
}

// ---- UFSMPlayerInAirBase ------------------------------------------------------------------------

void UFSMPlayerInAirBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    bIsFallingEnd = false;
    ClearAnimationEnded();
}

void UFSMPlayerInAirBase::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    bPlaying = false;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    UAnimMontageInfo* Animation = GetInAirAnimation();
    if (!Animation || !Animation->IsMontageInfoValid())
    {
        NotifyAnimationEnded();
        return;
    }
    const DamageProperty Damage = Player->GetLastTakenDamage();
    if (const AActor* Attacker = Damage.DamageOwner.Get(); Attacker && Animation->bRotateToAttacker)
    {
        const FVector ToAttacker = Attacker->GetActorLocation() - Player->GetActorLocation();
        FRotator Rotation = Player->GetActorRotation();
        // Only yaw is replaced, so an attacker above or below does not tilt the player.
        Rotation.Yaw = ToAttacker.Rotation().Yaw;
        Player->SetActorRotation(Rotation);
    }
    UAnimMontageLoopWithPushBack* Loop = Cast<UAnimMontageLoopWithPushBack>(Animation);
    LoopMontagePlayParams Params;
    if (Loop)
    {
        // Loop settings are filled in first because the assignments below overwrite some of the
        // same parameters. A montage info of another kind keeps the defaults.
        Params = LoopMontagePlayParams::MakeMontagePlayParams(Loop);
    }
    Params.PlayInfo.MontageInfo = Animation;
    Params.PlayInfo.PlayRate = 1.0f;
    Params.PlayInfo.PlayID = FGuid::NewGuid();
    Params.PlayInfo.bIsSkipPreviousMontageEndedEvent = true;
    // Taken after the turn, so a player rotated to the attacker is pushed away from it.
    Params.PushDirection = -Player->GetActorForwardVector();
    Params.PushConfigurationTag = Damage.OverriddenPushbackTag;
    // The callback can outlive this state object, so it holds a weak pointer. The serial captured
    // with it makes a finish from an earlier play do nothing once PlaySerial has moved on.
    TWeakObjectPtr<UFSMPlayerInAirBase> WeakThis(this);
    const int32 Serial = PlaySerial;
    Params.OnLoopFinished.BindLambda(
        [WeakThis, Serial](bool)
        {
            UFSMPlayerInAirBase* State = WeakThis.Get();
            if (State && State->PlaySerial == Serial)
            {
                State->bIsFallingEnd = true;
            }
        });
    if (!Player->PlayLoopMontage(Params))
    {
        NotifyAnimationEnded();
    }
    PlayerReaction::HoldMovement(Player);
    // Movement is held even if the loop did not start, and bPlaying records that hold so
    // OnStateEnd_Implementation releases it.
    bPlaying = true;
}

void UFSMPlayerInAirBase::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        Player->StopLoopMontage(true);
        if (bPlaying)
        {
            PlayerReaction::ReleaseMovement(Player);
        }
    }
    bPlaying = false;
    Super::OnStateEnd_Implementation();
}

// ---- UFSMPlayerHurtInAir ------------------------------------------------------------------------

UAnimMontageInfo* UFSMPlayerHurtInAir::GetInAirAnimation() const
{
    const ACharacterPlayerBase* Player = GetPlayerCharacter();
    // Asks for the airborne variant of the hurt montage; a result that is not a loop with
    // push-back becomes null, and the base start then ends the animation.
    return Player ? Cast<UAnimMontageLoopWithPushBack>(
                        Player->GetHurtAnimation(Player->GetLastTakenDamage(), true))
                  : nullptr;
}

void UFSMPlayerHurtInAir::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    PlayerReaction::StartHurtIFrames(*Player, IFrameTime);
    PlayerReaction::StartFloatingCooldown(*this, *Player);
}

void UFSMPlayerHurtInAir::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        PlayerReaction::TickHurtIFrames(*Player, IFrameTime, DeltaSeconds);
    }
}

void UFSMPlayerHurtInAir::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        PlayerReaction::StopHurtIFrames(*Player);
    }
    Super::OnStateEnd_Implementation();
}

// ---- UFSMPlayerFreezeState ----------------------------------------------------------------------

void UFSMPlayerFreezeState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ClearAnimationEnded();
    bStartAnimationOnStart = false;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    // The input block spans initialization to shutdown rather than begin to end. The flag keeps a
    // repeated initialization from raising it twice against the single lowering at shutdown.
    if (!bHoldsInput)
    {
        Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
        bHoldsInput = true;
    }
    if (UAnimMontage* Start = Player->GetStartFreezeMontage())
    {
        // Replaces the montage only when the player supplies one; otherwise whatever AnimMontage
        // already holds is played on entry.
        AnimMontage = Start;
    }
}

void UFSMPlayerFreezeState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    bHitWhileFrozen = false;
    if (AnimMontage)
    {
        PlayAnimMontage();
    }
    else
    {
        NotifyAnimationEnded();
    }
}

void UFSMPlayerFreezeState::OnStateShutdown_Implementation()
{
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (Player && bHoldsInput)
    {
        Player->LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
    }
    bHoldsInput = false;
    Super::OnStateShutdown_Implementation();
}

// Scales the hit by the player's freeze multiplier before the base handles it: 40 damage with a
// multiplier of 1.5 goes on as 60. The scaling is done on a copy, as the incoming damage is const.
// Without a player or a status effect component, the result is left as it came.
void UFSMPlayerFreezeState::ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                                          DamageResult& Result)
{
    const ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player || !Player->GetStatusEffectComponent())
    {
        return;
    }
    bHitWhileFrozen = true;
    DamageProperty Frozen = Damage;
    Frozen.AttackDamage *= Player->GetPlayerFreezeDamageMultiplier();
    Result.bGetHitWhileFrozen = true;
    Super::ProcessGetHit(HitResult, Frozen, Result);
}

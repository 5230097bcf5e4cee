/*
 * Runs two special attacks. The rush state stores the parameters of a player event, turns to the
 * target on begin and moves the player on each update until it arrives, times out or gets stuck.
 * The counter state picks its montage from the value of the stance it was entered from, and can
 * set aside a lock on someone other than the last attacker until that montage ends. Both keep a
 * weak pointer to the object whose delegate they bound, so that they unbind from that same object
 * later.
 */
#include "Feature/PlayerFSM/Attack/FSMPlayerRushCounterAttacks.h"

#include "Animation/AnimMontage.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/PlayerFSM/Reaction/FSMPlayerDefenceOutcomeStates.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY(LogPlayerSpecialAttack);

IMPLEMENT_CLASS(UFSMPlayerRushAttackState, "/Script/Production")
{
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient;
    REFLECT_PROPERTY(Class, TargetLocation, Runtime);
    REFLECT_PROPERTY(Class, RushSpeed, Runtime);
    REFLECT_PROPERTY(Class, AcceptRadius, Runtime);
    REFLECT_PROPERTY(Class, RushTimeout, Runtime);
    REFLECT_PROPERTY(Class, StuckVelocityThreshold, Runtime);
    REFLECT_PROPERTY(Class, StuckDurationThreshold, Runtime);
    REFLECT_PROPERTY(Class, StuckCheckStartTime, Runtime);
    REFLECT_PROPERTY(Class, bRushOnStart, Runtime);
    REFLECT_FUNCTION(Class, OnPlayerRushAttack, {"InTargetLocation", "InParams"});
}

IMPLEMENT_CLASS(UFSMPlayerCounterAttackState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CounterMontages, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnCounterAnimMontageEnd, {"Montage", "bInterrupted"});
}

// ---- UFSMPlayerRushAttackState ------------------------------------------------------------------

UFSMPlayerRushAttackState::UFSMPlayerRushAttackState()
{
    StateType = EFSMPlayerStateType::RushAttack;
}

void UFSMPlayerRushAttackState::OnRootStateMachineStart_Implementation()
{
    Super::OnRootStateMachineStart_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    BoundPlayer = Player;
    if (Player)
    {
        // Bound for the whole run of the state machine, not just while the state is active,
        // because the event brings the values that OnStateBegin already reads.
        Player->OnPlayerRushAttackEvent.AddUniqueDynamic(this,
                                                         &UFSMPlayerRushAttackState::OnPlayerRushAttack);
    }
}

void UFSMPlayerRushAttackState::OnRootStateMachineStop_Implementation()
{
    if (ACharacterPlayerBase* Player = BoundPlayer.Get())
    {
        Player->OnPlayerRushAttackEvent.RemoveDynamic(this, &UFSMPlayerRushAttackState::OnPlayerRushAttack);
    }
    BoundPlayer.Reset();
    Super::OnRootStateMachineStop_Implementation();
}

// Only stores the request. It has to arrive before the state begins for the facing to be right;
// one that arrives during a rush changes its target and limits from the next update on.
void UFSMPlayerRushAttackState::OnPlayerRushAttack(FVector InTargetLocation,
                                                   const PlayerRushAttackParams& InParams)
{
    TargetLocation = InTargetLocation;
    AnimMontage = InParams.RushMontage;
    SectionName = NAME_None;
    RushSpeed = InParams.RushSpeed;
    AcceptRadius = InParams.AcceptRadius;
    RushTimeout = InParams.RushTimeout;
    StuckVelocityThreshold = InParams.StuckVelocityThreshold;
    StuckDurationThreshold = InParams.StuckDurationThreshold;
    StuckCheckStartTime = InParams.StuckCheckStartTime;
    bRushOnStart = InParams.bRushOnStart;
}

void UFSMPlayerRushAttackState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    bRushing = false;
    bRushEnded = false;
    bStuckCheckStarted = false;
    ElapsedTime = 0.0f;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    const FVector ToTarget = TargetLocation - Player->GetActorLocation();
    // A zero vector has no direction, so a player who is already at the target keeps the current
    // facing.
    if (!ToTarget.IsNearlyZero())
    {
        Player->SetActorRotation(ToTarget.Rotation());
    }
    if (!AnimMontage)
    {
        UE_LOG(LogPlayerSpecialAttack, Warning, TEXT("%s: the rush request has no RushMontage"), *GetName());
    }
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::RushAttackStart);
}

void UFSMPlayerRushAttackState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ElapsedTime += DeltaSeconds;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    const FVector Location = Player->GetActorLocation();
    // The rush starts at once with bRushOnStart, otherwise when the montage reaches its loop
    // section. bRushEnded allows one rush per entry; without it, bRushOnStart would start a new
    // one on the update after the end.
    if (!bRushing && !bRushEnded)
    {
        const UAnimInstancePlayerBase* AnimInstance = Player->GetAnimInstancePlayerBase();
        if (bRushOnStart || (AnimInstance && AnimMontage && AnimInstance->Montage_IsPlaying(AnimMontage) &&
                             AnimInstance->Montage_GetCurrentSection(AnimMontage) == LoopSectionName))
        {
            bRushing = true;
            bFirstRushUpdate = true;
            DilatedRushTime = 0.0f;
            StuckTime = 0.0f;
            LastLocation = Location;
        }
    }
    if (!bRushing)
    {
        return;
    }
    // The timeout follows the player's own time scale: at a CustomTimeDilation of 0.5, an update
    // of 0.1 adds 0.05. ElapsedTime isn't scaled this way.
    DilatedRushTime += DeltaSeconds * Player->CustomTimeDilation;
    // Sampled on every rushing update, even before the stuck check starts, to keep LastLocation
    // current. Since the flag is set only afterwards, the update that reaches StuckCheckStartTime
    // still resets the stuck time, and counting begins with the next one.
    const bool bStuck = SampleStuck(Location, DeltaSeconds);
    if (ElapsedTime >= StuckCheckStartTime)
    {
        bStuckCheckStarted = true;
    }
    const FVector ToTarget = TargetLocation - Location;
    // Each limit ends the rush when it is met exactly: a distance of 100 with an AcceptRadius of
    // 100 counts as arrived.
    if (DilatedRushTime < RushTimeout && ToTarget.Size() > AcceptRadius && !bStuck)
    {
        Player->AddMoveSmooth(ToTarget.GetSafeNormal() * RushSpeed, DeltaSeconds);
        return;
    }
    UE_LOG(LogPlayerSpecialAttack, Log, TEXT("%s: rush ends (%s) after %.2f s"), *Player->GetName(),
           bStuck                           ? TEXT("stuck")
           : DilatedRushTime >= RushTimeout ? TEXT("timeout")
                                            : TEXT("arrived"),
           ElapsedTime);
    EndRush(*Player);
}

// Measures the speed the player really reached from the distance covered since the last sample, so
// someone pushing against a wall reads as slow whatever RushSpeed is. Moving 2 units in 0.02 s is
// a speed of 100: it counts as stuck time with a threshold of 150 and resets it with one of 50.
bool UFSMPlayerRushAttackState::SampleStuck(const FVector& Location, float DeltaSeconds)
{
    // A frame without time has no speed: it neither clears nor grows the stuck time.
    if (DeltaSeconds <= 0.0f)
    {
        return false;
    }
    const double Speed = FVector::Dist(Location, LastLocation) / DeltaSeconds;
    LastLocation = Location;
    // On the first rushing update LastLocation was set in the same frame, so the speed is 0 and
    // says nothing; without this exception it could count as stuck.
    const bool bReset = bFirstRushUpdate || !bStuckCheckStarted || Speed > StuckVelocityThreshold;
    bFirstRushUpdate = false;
    if (bReset)
    {
        // Stuck time has to build up without a break; one fast enough update starts it from zero.
        StuckTime = 0.0f;
        return false;
    }
    StuckTime += DeltaSeconds;
    return StuckTime >= StuckDurationThreshold;
}

void UFSMPlayerRushAttackState::EndRush(ACharacterPlayerBase& Player)
{
    bRushing = false;
    bRushEnded = true;
    UAnimInstancePlayerBase* AnimInstance = Player.GetAnimInstancePlayerBase();
    if (AnimInstance && AnimMontage && AnimInstance->Montage_IsPlaying(AnimMontage))
    {
        // No end is reported in this case, as the end section still has to play.
        AnimInstance->Montage_JumpToSection(EndSectionName, AnimMontage);
    }
    else
    {
        // Without a montage to finish, the rush's end is the animation's end.
        NotifyAnimationEnded();
    }
    Player.OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::RushAttackEnd);
}

// ---- UFSMPlayerCounterAttackState ---------------------------------------------------------------

UFSMPlayerCounterAttackState::UFSMPlayerCounterAttackState()
{
    StateType = EFSMPlayerStateType::CounterAttack;
}

void UFSMPlayerCounterAttackState::OnRootStateMachineStart_Implementation()
{
    Super::OnRootStateMachineStart_Implementation();
    // The lookup on initialise takes the first key above the counter value, which is the closest
    // one only if the keys are in ascending order.
    CounterMontages.KeySort([](float A, float B) { return A < B; });
}

void UFSMPlayerCounterAttackState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // Only the stance's value picks a montage: a counter entered otherwise plays nothing.
    AnimMontage = nullptr;
    CounterValue = 0.0f;
    const UFSMPlayerQiCounterState* Stance = Cast<UFSMPlayerQiCounterState>(GetPreviousActiveState());
    if (!GetPlayerCharacter() || !Stance)
    {
        return;
    }
    CounterValue = Stance->GetCounterValue();
    for (const TPair<float, UAnimMontage*>& Entry : CounterMontages)
    {
        // The key is an exclusive upper bound. With keys 0.3, 0.6 and 1.0, a value of 0.3 picks
        // the entry at 0.6, and a value of 1.0 picks none.
        if (Entry.Key > CounterValue)
        {
            AnimMontage = Entry.Value;
            PlayAnimMontage();
            return;
        }
    }
}

void UFSMPlayerCounterAttackState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    // Covers a counter entered without the stance, a value above the keys and an entry with no
    // montage. Reporting the end here keeps the state from waiting for an animation that never
    // plays.
    if (!AnimMontage)
    {
        UE_LOG(LogPlayerSpecialAttack, Log, TEXT("%s: no counter montage above the counter value %.2f"),
               *GetName(), CounterValue);
        NotifyAnimationEnded();
        return;
    }
    AActor* Target = Player->GetLastAttacker();
    // Stored before SetAsideLock, which compares the locked target with it. It may be null, and
    // then a lock on anyone is set aside.
    CounterTarget = Target;
    if (IsValid(Target))
    {
        Player->ForceLookAtActor(Target);
    }
    SetAsideLock(*Player);
}

void UFSMPlayerCounterAttackState::SetAsideLock(ACharacterPlayerBase& Player)
{
    ULockTargetComponent* Lock = Player.GetLockTargetComponent();
    AActor* Locked = Lock ? Lock->GetLockingTarget() : nullptr;
    UAnimInstancePlayerBase* AnimInstance = Player.GetAnimInstancePlayerBase();
    // A lock on the attacker can stay. Without an anim instance the lock is left alone too,
    // because no montage end would come to restore it.
    if (!Locked || Locked == CounterTarget.Get() || !AnimInstance)
    {
        return;
    }
    SetAsideLockTarget = Locked;
    Lock->DeactivateTarget();
    AnimInstance->OnMontageEnded.AddUniqueDynamic(this,
                                                  &UFSMPlayerCounterAttackState::OnCounterAnimMontageEnd);
    BoundAnimInstance = AnimInstance;
}

void UFSMPlayerCounterAttackState::OnCounterAnimMontageEnd(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    UAnimInstance* AnimInstance = BoundAnimInstance.Get();
    // The initialise's play is interrupted by the begin's replay and reports it afterwards: only
    // the end of the montage that no longer plays restores the lock.
    if (!Montage || Montage != AnimMontage || (AnimInstance && AnimInstance->Montage_IsPlaying(Montage)))
    {
        return;
    }
    const ACharacterPlayerBase* Player = GetPlayerCharacter();
    ULockTargetComponent* Lock = Player ? Player->GetLockTargetComponent() : nullptr;
    // The target may have been destroyed during the counter. Then no lock is restored, but the
    // binding is still removed below.
    if (AActor* Target = SetAsideLockTarget.Get(); IsValid(Target) && Lock)
    {
        Lock->SetLockingTarget(Target);
    }
    SetAsideLockTarget.Reset();
    if (AnimInstance)
    {
        // Unbinding after the counter's end keeps later montages from calling this; the next lock
        // that is set aside binds again.
        AnimInstance->OnMontageEnded.RemoveDynamic(this,
                                                   &UFSMPlayerCounterAttackState::OnCounterAnimMontageEnd);
    }
    BoundAnimInstance.Reset();
}

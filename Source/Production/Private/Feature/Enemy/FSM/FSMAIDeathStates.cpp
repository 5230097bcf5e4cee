/*
 * Runs the end of an enemy's life: a death with montage and push, a death in place on a countdown,
 * and a wait in which an executor holds or pairs with the enemy. The wait gathers its possible
 * ends (time-out, notify state, pairing end, hits, death, lost executor) into one Finish call that
 * fixes a result. The end transition then reads HasEnded, and the dead state looks back through
 * that transition at the result to decide whether to animate. What the wait changes on the enemy
 * at its beginning is put back at its end.
 */
#include "Feature/Enemy/FSM/FSMAIDeathStates.h"

#include "AIController.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

#include <cmath>

namespace
{
// The delegates are bound and removed by these names, so they must stay equal to the names the
// handlers are reflected under.
const FName OnExecutorNotifyStateRemovedName(TEXT("OnExecutorNotifyStateRemoved"));
const FName OnExecutorPairingEndedName(TEXT("OnExecutorPairingEnded"));

// The push of a classic death: a heavy side hit turns the enemy to the attacker and pushes it
// straight back; otherwise the push follows the side the hit came from.
FVector DeathPushDirection(ACharacterAIBase& Enemy, const DamageProperty& Damage)
{
    const ESimpleDirection Direction = Damage.GetEffectiveDamageDirection();
    const bool bSide = Direction == ESimpleDirection::Left || Direction == ESimpleDirection::Right;
    const bool bHeavy = Damage.KnockbackLevel == EKnockbackLevel::Heavy ||
                        Damage.KnockbackLevel == EKnockbackLevel::KnockDown;
    if (AActor* Attacker = Damage.DamageOwner.Get(); Attacker && bSide && bHeavy)
    {
        // The turn comes before the forward vector is read, so the push is taken from the new
        // facing.
        Enemy.ForceLookAtActor(Attacker);
        return -Enemy.GetActorForwardVector();
    }
    // Directions are relative to the enemy's facing and lead away from the struck side: a light
    // hit from the Left pushes along the right vector. A heavy side hit whose attacker is gone
    // also lands here.
    switch (Direction)
    {
    case ESimpleDirection::Backward:
        return Enemy.GetActorForwardVector();
    case ESimpleDirection::Left:
        return Enemy.GetActorRightVector();
    case ESimpleDirection::Right:
        return -Enemy.GetActorRightVector();
    default:
        return -Enemy.GetActorForwardVector();
    }
}
} // namespace

IMPLEMENT_CLASS(UFSMAIDeadState, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnMontageEnd, {"Montage", "bInterrupted"}, FUNC_None);
}

IMPLEMENT_CLASS(UFSMAIDeadInPlaceState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMAIWaitForExecutionState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnExecutorNotifyStateRemoved, {"NotifyState"}, FUNC_None);
    REFLECT_FUNCTION(Class, OnExecutorPairingEnded, {"Actor"}, FUNC_None);
}

IMPLEMENT_CLASS(UFSMAIWaitForExecutionEndTransition, "/Script/Production") {}

// ---- Dead ---------------------------------------------------------------------------------------------

UFSMAIDeadState::UFSMAIDeadState()
{
    AIStateType = EFSMAIStateType::Dead;
}

void UFSMAIDeadState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // OnStateBegin picks and plays the death itself, so the automatic start is turned off and the
    // old chooser entry dropped.
    bStartAnimationOnStart = false;
    ChooserData = nullptr;
    Enemy = OwnerCharacter;
    ACharacterAIBase* Owner = Enemy.Get();
    if (!Owner)
    {
        return;
    }
    Owner->RunDyingCleanUp();
    bPlayDeath = true;
    // A wait that ended without its execution leaves a body that needs no death animation.
    if (const auto* Entered = Cast<UFSMAIWaitForExecutionEndTransition>(GetPreviousActiveTransition()))
    {
        const UFSMAIWaitForExecutionState* Wait = Entered->GetWaitState();
        // Only a wait that was found and has a false result suppresses the death; if the previous
        // state was something else, the animation still plays.
        bPlayDeath = !(Wait && !Wait->GetResult());
    }
}

void UFSMAIDeadState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Owner = Enemy.Get();
    if (!Owner)
    {
        return;
    }
    if (!bPlayDeath)
    {
        Owner->FinalizeDeadBody();
        return;
    }
    if (UAnimMontageInfo* Info = Owner->GetDeadMontageInfo())
    {
        ChooserData = Info;
        CharacterPlayMontageInfo PlayInfo;
        PlayInfo.MontageInfo = Info;
        // The montage can outlast this state object, so the callback holds it weakly and does
        // nothing once it is gone.
        TWeakObjectPtr<UFSMAIDeadState> WeakThis(this);
        PlayInfo.OnEnded.BindLambda(
            [WeakThis](UAnimMontage* Montage, bool bInterrupted)
            {
                if (UFSMAIDeadState* State = WeakThis.Get())
                {
                    State->OnMontageEnd(Montage, bInterrupted);
                }
            });
        const FVector PushDirection =
            FGameCoreLibrary::CalculatePushDirection(Owner->GetLastTakenDamage(), Owner);
        // Only a positive return counts as started and leaves the finish to the callback.
        // Otherwise control falls through to the classic death, and if that has no montage either,
        // the body is finalized at once.
        if (Owner->PlayMontage(PlayInfo, PushDirection) > 0.0f)
        {
            return;
        }
    }
    if (!PlayClassicDeath(*Owner))
    {
        Owner->FinalizeDeadBody();
    }
}

bool UFSMAIDeadState::PlayClassicDeath(ACharacterAIBase& Owner)
{
    const DamageProperty Damage = Owner.GetLastTakenDamage();
    const SpecialMontageDamageData& Special = Damage.SpecialMontageDamageData;
    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    // The lookup fills Montage and PushBack by reference. Its success alone is not enough: a null
    // montage still leads to the ordinary death lookup below.
    if (Special.Target == ESpecialMontageTarget::Enemy && Special.bOverrideDead &&
        Owner.GetSpecialReactionMontage(Special.Dead.Tag, Damage, Montage, PushBack) && Montage)
    {
        if (Special.Dead.bOverridePushBackDistance)
        {
            // Only the distance is replaced; the curve stays the one that came with the reaction.
            PushBack.PushBackDistance = Special.Dead.PushBackDistance;
        }
        Owner.ForceLookAtActor(Damage.DamageOwner.Get());
    }
    else
    {
        Owner.GetDeadAnimMontage(Damage, Montage, PushBack);
    }
    if (!Montage)
    {
        return false;
    }
    AnimMontage = Montage;
    // Taken after the possible turn to the attacker above, because the direction is built from the
    // enemy's current facing.
    const FVector Direction = DeathPushDirection(Owner, Damage);
    Owner.ActivatePushBack(PushBack.PushBackDistance, PushBack.PushBackDistanceCurve, Direction,
                           Montage->GetPlayLength(), true);
    // Any earlier binding is dropped first, since there is a single handle and overwriting it
    // would leave the old binding impossible to remove.
    UnbindPushBackFinished();
    PushBackFinishedHandle = Owner.OnSmoothPushEnded.AddUObject(this, &UFSMAIDeadState::OnPushBackFinished);
    PlayAnimMontage(Montage, SectionName);
    return true;
}

void UFSMAIDeadState::OnPushBackFinished()
{
    ACharacterAIBase* Owner = Enemy.Get();
    // The push may end after the state was left, and then it must not finalize the body on this
    // state's behalf.
    if (Owner && IsActive())
    {
        Owner->FinalizeDeadBody();
    }
}

void UFSMAIDeadState::UnbindPushBackFinished()
{
    if (ACharacterAIBase* Owner = Enemy.Get())
    {
        Owner->OnSmoothPushEnded.Remove(PushBackFinishedHandle);
    }
    PushBackFinishedHandle.Reset();
}

void UFSMAIDeadState::OnMontageEnd(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    ACharacterAIBase* Owner = Enemy.Get();
    // An interrupted montage does not finalize the body here, yet the animation end is reported in
    // both cases.
    if (Owner && !bInterrupted)
    {
        Owner->FinalizeDeadBody();
    }
    NotifyAnimationEnded();
}

void UFSMAIDeadState::OnStateEnd_Implementation()
{
    UnbindPushBackFinished();
    Super::OnStateEnd_Implementation();
}

// ---- Dead in place ------------------------------------------------------------------------------------

UFSMAIDeadInPlaceState::UFSMAIDeadInPlaceState()
{
    AIStateType = EFSMAIStateType::Dead;
}

void UFSMAIDeadInPlaceState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AICharacter = OwnerCharacter;
    RemainingTime = 0.0f;
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    AnimMontage = Enemy->GetDeadInPlace();
    Enemy->RunDyingCleanUp();
    if (UCapsuleComponent* Capsule = Enemy->GetCapsuleComponent())
    {
        Capsule->SetCollisionProfileName(FName(ACharacterBase::DeadBodyCollisionProfile));
    }
    Enemy->SetAllAdditionalHitBoxesCollisionTypeToDefault();
}

void UFSMAIDeadInPlaceState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    if (AnimMontage)
    {
        // The montage's length becomes a countdown for OnStateUpdate, which takes the place of an
        // end callback.
        RemainingTime = AnimMontage->GetPlayLength();
    }
    else
    {
        Enemy->FinalizeDeadBody();
    }
}

void UFSMAIDeadInPlaceState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    UpdateFloorProofing();
    // A negative value marks the countdown as spent, so the body is finalized on the update that
    // crosses zero. With 0.05 left and a step of 0.1 the value becomes -0.05, the body is
    // finalized, and later updates return here.
    if (RemainingTime < 0.0f)
    {
        return;
    }
    RemainingTime -= DeltaSeconds;
    if (RemainingTime < 0.0f)
    {
        if (ACharacterAIBase* Enemy = AICharacter.Get())
        {
            Enemy->FinalizeDeadBody();
        }
    }
}

// ---- Wait for execution -------------------------------------------------------------------------------

UFSMAIWaitForExecutionState::UFSMAIWaitForExecutionState()
{
    bShouldReceiveCommands = true;
}

bool UFSMAIWaitForExecutionState::IsEnemyDead() const
{
    const ACharacterAIBase* Enemy = AICharacter.Get();
    return Enemy && Enemy->IsDead();
}

void UFSMAIWaitForExecutionState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AIStateType = EFSMAIStateType::WaitForExecution;
    AICharacter = OwnerCharacter;
}

void UFSMAIWaitForExecutionState::OnReceiveCommand(UCommandBase* Command)
{
    const UCommandWaitForExecution* Wait = Cast<UCommandWaitForExecution>(Command);
    if (!Wait)
    {
        return;
    }
    // The command is only stored here; OnStateBegin copies it into the current values, so a
    // running wait keeps its own settings unless the restart below applies.
    CommandedExecutor = Wait->Executor;
    CommandedSettings = Wait->Settings;
    // A new hold from the same executor while the enemy is held: the wait starts over with it.
    ACharacterAIBase* Enemy = AICharacter.Get();
    // bMovementSaved tells that a hold, not a pairing, is under way. The saved movement mode and
    // play rate are deliberately not taken again in the restart: by now they are the hold's own
    // values, and saving them would make OnStateEnd restore a frozen enemy.
    if (IsActive() && bMovementSaved && CommandedExecutor.IsValid() && CommandedExecutor == CurrentExecutor &&
        !CommandedSettings.bIsPairing && Enemy && !Enemy->IsDead())
    {
        // The old bindings go before the new settings are bound, because the new hold may watch no
        // notify state at all.
        UnbindExecutor();
        CurrentSettings = CommandedSettings;
        bEnded = false;
        bResult = true;
        Enemy->SetAnimationPlayRate(CurrentSettings.AnimationPlayRate);
        BindExecutor();
        RestartTimeOut();
    }
}

void UFSMAIWaitForExecutionState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    CurrentExecutor = CommandedExecutor;
    CurrentSettings = CommandedSettings;
    bEnded = false;
    bResult = true;
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (Enemy)
    {
        // Saved for holds and pairings alike, so that OnStateEnd can return a pause that was
        // already set before the wait.
        bSavedGuardRecoveryPaused = Enemy->IsGuardRecoveryPaused();
        Enemy->SetGuardRecoveryPaused(true);
        // A pairing leaves movement and play rate untouched; only a hold freezes the enemy and has
        // something to restore.
        if (!CurrentSettings.bIsPairing)
        {
            Enemy->DeactivatePushBack(true);
            if (AAIController* Controller = Cast<AAIController>(Enemy->GetController()))
            {
                Controller->StopMovement();
            }
            if (UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement())
            {
                // Both modes must be read before DisableMovement, which sets the mode to
                // MOVE_None.
                SavedMovementMode = Movement->MovementMode;
                SavedCustomMovementMode = Movement->CustomMovementMode;
                Movement->StopMovementImmediately();
                Movement->DisableMovement();
            }
            // Without a playing montage the character reads a rate of 0: the normal rate comes back.
            const float PlayRate = Enemy->GetAnimationPlayRate();
            SavedAnimationPlayRate = PlayRate > 0.0f ? PlayRate : 1.0f;
            Enemy->SetAnimationPlayRate(CurrentSettings.AnimationPlayRate);
            bMovementSaved = true;
        }
    }
    BindExecutor();
    RestartTimeOut();
}

void UFSMAIWaitForExecutionState::BindExecutor()
{
    ACharacterBase* Executor = Cast<ACharacterBase>(CurrentExecutor.Get());
    // Remembers whose delegates were bound, apart from CurrentExecutor, which OnStateBegin can
    // replace. It is null when the executor is not an ACharacterBase; the wait then has no
    // executor events to end it.
    BoundExecutor = Executor;
    if (!Executor)
    {
        return;
    }
    if (CurrentSettings.bIsPairing)
    {
        if (UPairAnimationComponent* Pair = Executor->GetPairAnimationComponent())
        {
            Pair->OnFinishPairAnimation.__Internal_AddUniqueDynamic(
                this, &UFSMAIWaitForExecutionState::OnExecutorPairingEnded, OnExecutorPairingEndedName);
        }
    }
    if (CurrentSettings.WatchedNotifyState.IsValid())
    {
        Executor->OnAnimNotifyStateRemoved.__Internal_AddUniqueDynamic(
            this, &UFSMAIWaitForExecutionState::OnExecutorNotifyStateRemoved,
            OnExecutorNotifyStateRemovedName);
    }
}

void UFSMAIWaitForExecutionState::UnbindExecutor()
{
    if (ACharacterBase* Executor = BoundExecutor.Get())
    {
        // Both handlers are removed without asking which was bound, so this does not depend on the
        // settings in force.
        if (UPairAnimationComponent* Pair = Executor->GetPairAnimationComponent())
        {
            Pair->OnFinishPairAnimation.Remove(this, OnExecutorPairingEndedName);
        }
        Executor->OnAnimNotifyStateRemoved.Remove(this, OnExecutorNotifyStateRemovedName);
    }
    BoundExecutor.Reset();
}

void UFSMAIWaitForExecutionState::RestartTimeOut()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // Cleared before the check, so a new hold without a limit does not inherit the old timer:
    // after a hold of 5 seconds, one with 0 runs with no time-out.
    World->GetTimerManager().ClearTimer(TimeOutTimer);
    if (CurrentSettings.TimeOutSeconds > 0.0f)
    {
        World->GetTimerManager().SetTimer(TimeOutTimer, this, &UFSMAIWaitForExecutionState::OnTimeOut,
                                          CurrentSettings.TimeOutSeconds, false);
    }
}

void UFSMAIWaitForExecutionState::OnTimeOut()
{
    // Running out of time counts as an execution only if the enemy is already dead.
    Finish(IsEnemyDead());
}

void UFSMAIWaitForExecutionState::Finish(bool bInResult)
{
    // The first end wins. If the executor's hit finished the wait with true, a notify state
    // removed later from a still living enemy cannot turn the result to false.
    if (bEnded)
    {
        return;
    }
    bEnded = true;
    bResult = bInResult;
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(TimeOutTimer);
    }
}

void UFSMAIWaitForExecutionState::OnExecutorNotifyStateRemoved(UAnimNotifyState* NotifyState)
{
    // The null test matters because the watched pointer is weak: once its object is gone it yields
    // null, which would otherwise equal a null argument.
    if (NotifyState && NotifyState == CurrentSettings.WatchedNotifyState.Get())
    {
        Finish(IsEnemyDead());
    }
}

void UFSMAIWaitForExecutionState::OnExecutorPairingEnded(ACharacterBase* Actor)
{
    const ACharacterAIBase* Enemy = AICharacter.Get();
    const ACharacterBase* Executor = Cast<ACharacterBase>(CurrentExecutor.Get());
    if (!Enemy || Actor != Enemy || !Executor)
    {
        return;
    }
    const UPairAnimationComponent* Pair = Executor->GetPairAnimationComponent();
    // The event alone does not end the wait: as long as the executor is still in a pair animation
    // with this enemy, it goes on.
    if (!Pair || !Pair->IsPairAnimation() || Pair->GetCurrentTarget() != Enemy)
    {
        Finish(CurrentSettings.bResultOnPairingEnd);
    }
}

void UFSMAIWaitForExecutionState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    (void)DeltaSeconds;
    UpdateFloorProofing();
    const ACharacterAIBase* Enemy = AICharacter.Get();
    if (bEnded || !Enemy)
    {
        return;
    }
    if (!CurrentExecutor.IsValid())
    {
        // With the executor gone nobody can complete the execution, so the enemy's present state
        // decides the result.
        Finish(Enemy->IsDead());
    }
    else if (bMovementSaved && Enemy->IsDead())
    {
        // During a hold, a death from any cause counts as executed. A pairing is not ended by this
        // check.
        Finish(true);
    }
}

void UFSMAIWaitForExecutionState::PreProcessGetHit(DamageProperty& Prop)
{
    const ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy || !bMovementSaved || !CurrentExecutor.IsValid() || Prop.DamageOwner != CurrentExecutor)
    {
        return;
    }
    // The executor's blow always kills.
    Prop.bIsPureDamage = true;
    // Rounded up so that the damage covers fractional health, and never lowered: with 37.2 health
    // an attack of 10 becomes 38, while one of 50 stays 50.
    Prop.AttackDamage = FMath::Max(Prop.AttackDamage, std::ceil(Enemy->HitPoint.Value));
}

void UFSMAIWaitForExecutionState::ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Prop,
                                                DamageResult& Result)
{
    // Read before the hit is resolved, so that the second check below reacts only to the hit that
    // kills.
    const bool bDeadBefore = IsEnemyDead();
    ResolveHitDefault(HitResult, Prop, Result);
    // The executor's hit can end the wait even if the enemy survives it, provided it did not miss.
    if (CurrentExecutor.IsValid() && Prop.DamageOwner == CurrentExecutor &&
        CurrentSettings.bFinishOnExecutorHit && Result.Resolve != EDamageResolve::Miss)
    {
        Finish(true);
    }
    // A kill by anyone ends the wait too, except through a Qi drain. Calling Finish twice for one
    // hit is harmless, as the second call returns early.
    if (IsEnemyDead() && !Prop.bIsQiDrain && !bDeadBefore)
    {
        Finish(true);
    }
}

void UFSMAIWaitForExecutionState::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(TimeOutTimer);
    }
    UnbindExecutor();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        bMovementSaved = false;
        return;
    }
    if (bMovementSaved)
    {
        bMovementSaved = false;
        UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
        // Movement is restored only if it is still disabled; a mode set by something else during
        // the hold is kept.
        if (Movement && Movement->MovementMode == MOVE_None)
        {
            Movement->SetMovementMode(SavedMovementMode, SavedCustomMovementMode);
        }
        Enemy->SetAnimationPlayRate(SavedAnimationPlayRate);
    }
    // Outside the block above because the pause was set for pairings as well.
    Enemy->SetGuardRecoveryPaused(bSavedGuardRecoveryPaused);
}

// ---- Wait for execution end ---------------------------------------------------------------------------

const UFSMAIWaitForExecutionState* UFSMAIWaitForExecutionEndTransition::GetWaitState() const
{
    // Null when the state being left is of another type, so callers must check it.
    return Cast<UFSMAIWaitForExecutionState>(GetPreviousStateInstance());
}

void UFSMAIWaitForExecutionEndTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    SetCanEvaluate(true);
}

bool UFSMAIWaitForExecutionEndTransition::CanEnterTransition_Implementation() const
{
    const UFSMAIWaitForExecutionState* Wait = GetWaitState();
    const ACharacterAIBase* Enemy = GetAICharacter();
    // Taken at the wait's end whatever its result, so that a wait ended without its execution
    // still lets the living enemy go: the state it leads to reads the result (a hurt reaction
    // plays nothing for a wait that was not executed).
    return Wait && Enemy && Wait->HasEnded() && !Enemy->IsDead();
}

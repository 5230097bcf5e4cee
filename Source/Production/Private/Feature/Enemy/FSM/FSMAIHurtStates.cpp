/*
 * Plays an enemy's reactions to hits on the ground and in the air, to falling and to being stepped
 * on. The states copy or look up the last hit, or take a command, choose a montage and push-back,
 * and report their end through NotifyAnimationEnded. Montages that the enemy plays itself report
 * back through lambdas, which compare a serial number so that a late callback from an earlier play
 * is ignored. Turning the enemy comes before reading its forward vector, since pushes are measured
 * from the new facing. The last class decides whether a step attack may be accepted.
 */
#include "Feature/Enemy/FSM/FSMAIHurtStates.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyMontageRecords.h"
#include "Feature/Enemy/FSM/FSMAIDeathStates.h"
#include "Feature/Enemy/Notify/NotifyPreventStepEnemyAttack.h"
#include "Feature/EnemyAI/Command/CommandFallingState.h"
#include "Feature/EnemyAI/Command/CommandGettingStepAttack.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnemyHurt, Log, All);

namespace
{
// Binding and removal both pass this name, so the two calls have to keep using the same one for
// the removal to find its entry.
const FName OnReceiveAttackGamePlayTagName(TEXT("OnReceiveAttackGamePlayTag"));

// The actor a hit knocks the enemy away from: its source when it asks for that and lives, else
// its owner.
AActor* KnockbackSource(const DamageProperty& Prop)
{
    if (Prop.bUseDamageSourceAsKnockbackTarget && Prop.DamageSource.IsValid())
    {
        return Prop.DamageSource.Get();
    }
    return Prop.DamageOwner.Get();
}

// Turns the enemy to the hit's knockback source; the push then goes straight back from it.
FVector FaceAttacker(ACharacterAIBase& Enemy, const DamageProperty& Prop)
{
    // The turn has to come first, as the returned direction is taken from the facing it leaves
    // behind.
    Enemy.ForceLookAtActor(KnockbackSource(Prop));
    return -Enemy.GetActorForwardVector();
}

// The special reaction the hit asks for with Data, with its push-back distance when overridden.
bool FindSpecialHurt(const ACharacterAIBase& Enemy, const DamageProperty& Prop, UAnimMontage*& OutMontage,
                     PushBackVelocity& OutPushBack)
{
    // On false the out values are not meant to be read. PlayHurt overwrites both in its other
    // branches, and PickInAirMontage keeps its own entry instead.
    const SpecialMontageDamageData& Special = Prop.SpecialMontageDamageData;
    if (Special.Target != ESpecialMontageTarget::Enemy || !Special.bOverrideHurt ||
        !Enemy.GetSpecialReactionMontage(Special.Hurt.Tag, Prop, OutMontage, OutPushBack) || !OutMontage)
    {
        return false;
    }
    if (Special.Hurt.bOverridePushBackDistance)
    {
        OutPushBack.PushBackDistance = Special.Hurt.PushBackDistance;
    }
    return true;
}

// The pointer leads into the array itself, so the array has to outlive it and keep its size.
// RandRange includes both ends: three items give an index from 0 to 2. An empty array gives null.
template <class T> const T* RandomElement(const TArray<T>& Items)
{
    return Items.IsEmpty() ? nullptr : &Items[FMath::RandRange(0, Items.Num() - 1)];
}
} // namespace

IMPLEMENT_CLASS(UFSMAIHitDirectionState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnMontageEnd, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnReceiveAttackGamePlayTag, {"Tag"}, FUNC_None);
}

IMPLEMENT_CLASS(UFSMAIInAirBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsFallingEnd, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, AI, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMAIHurtInAir, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsDeadInAirState, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMAIFallingState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMAIGetRebounded, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMAIGetStepEnemyAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Attacker, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMAIToGettingStepEnemyAttack, "/Script/Production") {}

// ---- Ground hurt --------------------------------------------------------------------------------------

void UFSMAIHitDirectionState::OnRootStateMachineStart_Implementation()
{
    Super::OnRootStateMachineStart_Implementation();
    if (ACharacterAIBase* Enemy = ContextEnemy())
    {
        // Remembers which enemy was bound, so that the stop call unbinds from that same one
        // without asking the context again.
        TagEnemy = Enemy;
        Enemy->OnReceiveAttackByOpenForAttackDelegate.__Internal_AddUniqueDynamic(
            this, &UFSMAIHitDirectionState::OnReceiveAttackGamePlayTag, OnReceiveAttackGamePlayTagName);
    }
}

void UFSMAIHitDirectionState::OnRootStateMachineStop_Implementation()
{
    if (ACharacterAIBase* Enemy = TagEnemy.Get())
    {
        Enemy->OnReceiveAttackByOpenForAttackDelegate.Remove(this, OnReceiveAttackGamePlayTagName);
    }
    TagEnemy.Reset();
    Super::OnRootStateMachineStop_Implementation();
}

// Bound for the whole run of the state machine, so a tag can arrive while this state is not
// active. A later tag replaces an earlier one.
void UFSMAIHitDirectionState::OnReceiveAttackGamePlayTag(FGameplayTag Tag)
{
    ReceiveAttackTag = Tag;
}

void UFSMAIHitDirectionState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AICharacter = OwnerCharacter;
    if (const ACharacterAIBase* Enemy = AICharacter.Get())
    {
        // The montage depends on the hit and is chosen in OnStateBegin. With the automatic start
        // left on, the base class would try to start a montage that has not been picked yet.
        bStartAnimationOnStart = false;
        AnimMontage = nullptr;
        TemporaryGuardDownTime = Enemy->GetHurtGuardDownDuration();
    }
}

// Tries the chooser montage first and PlayHurt second; the second runs just when the first played
// nothing. If both fail, the end is reported by hand, because there is no montage whose end could
// do it.
void UFSMAIHitDirectionState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    // A wait for execution that ended without the execution leaves nothing to react to.
    if (const auto* Entered = Cast<UFSMAIWaitForExecutionEndTransition>(GetPreviousActiveTransition()))
    {
        const UFSMAIWaitForExecutionState* Wait = Entered->GetWaitState();
        // A missing wait state does not count as a failed execution, so the reaction then goes on
        // as for a normal hit.
        if (Wait && !Wait->GetResult())
        {
            NotifyAnimationEnded();
            return;
        }
    }
    const DamageProperty Hit = Enemy->GetLastTakenDamage();
    if (PlayChooserHurt(*Enemy, Hit) || PlayHurt(*Enemy, Hit))
    {
        Enemy->IgnoreSlowTimeOnHit();
        return;
    }
    UE_LOG(LogEnemyHurt, Warning, TEXT("%s (%s): no hurt montage for the hit; the hurt ends at once"),
           *Enemy->GetName(), *GetName());
    NotifyAnimationEnded();
}

// Here the enemy plays the montage, not the state, so AnimMontage stays null and the end arrives
// through the callback. A returned length of zero or less counts as not played and sends the
// caller on to PlayHurt.
bool UFSMAIHitDirectionState::PlayChooserHurt(ACharacterAIBase& Enemy, const DamageProperty& Hit)
{
    UAnimMontageInfo* Info = Enemy.GetHurtMontageInfo(Hit);
    if (!Info || !Info->Montage)
    {
        return false;
    }
    CharacterPlayMontageInfo PlayInfo;
    PlayInfo.MontageInfo = Info;
    // If play 1 is followed by play 2, the callback of play 1 still holds 1, no longer matches the
    // counter and cannot end the newer reaction. The weak pointer covers a state that is destroyed
    // before its montage ends.
    const uint32 ThisPlay = ++ChooserPlaySerial;
    TWeakObjectPtr<UFSMAIHitDirectionState> WeakThis(this);
    PlayInfo.OnEnded.BindLambda(
        [WeakThis, ThisPlay](UAnimMontage*, bool)
        {
            if (UFSMAIHitDirectionState* State = WeakThis.Get();
                State && State->ChooserPlaySerial == ThisPlay)
            {
                State->OnMontageEnd();
            }
        });
    return Enemy.PlayMontage(PlayInfo, FGameCoreLibrary::CalculatePushDirection(Hit, &Enemy)) > 0.0f;
}

// Looks for a special reaction first, then a rebound that matches the hit's tags, then the hurt
// for the hit's direction. The push lasts as long as the montage that was found, and without a
// montage nothing is started.
bool UFSMAIHitDirectionState::PlayHurt(ACharacterAIBase& Enemy, const DamageProperty& Hit)
{
    FVector PushDirection = -Enemy.GetActorForwardVector();
    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    if (FindSpecialHurt(Enemy, Hit, Montage, PushBack))
    {
        if (!PushBack.PushBackDistanceCurve)
        {
            // The special entry brings no curve: the hurt of the hit's direction completes it.
            PushBackVelocity Directional;
            FVector UnusedDirection;
            UAnimMontage* UnusedMontage = nullptr;
            // Called for its push-back alone; its montage and direction are dropped. It may turn
            // the enemy, so the final facing and push direction are set after it.
            GetHitDirectionMontage(Hit, Directional, UnusedDirection, UnusedMontage);
            PushBack.PushBackDistanceCurve = Directional.PushBackDistanceCurve;
            // A distance of 0 counts as unset unless the hit overrides it. An override of 0
            // therefore stays 0 and gives no push distance, while a plain 0 takes the directional
            // distance, say 150.
            if (!Hit.SpecialMontageDamageData.Hurt.bOverridePushBackDistance &&
                PushBack.PushBackDistance == 0.0f)
            {
                PushBack.PushBackDistance = Directional.PushBackDistance;
            }
        }
        PushDirection = FaceAttacker(Enemy, Hit);
    }
    else if (const AnimMontageWithPushBackVelocity Rebound = Enemy.GetReboundAnimation(Hit.HitTags);
             Rebound.IsValid())
    {
        // A rebound does not turn the enemy: PushDirection keeps its starting value, straight back
        // from the current facing.
        Montage = Rebound.SelectMontageFromVariants(Hit, nullptr);
        PushBack = Rebound.PushBackVelocity;
    }
    else
    {
        GetHitDirectionMontage(Hit, PushBack, PushDirection, Montage);
    }
    if (!Montage)
    {
        return false;
    }
    AnimMontage = Montage;
    PlayAnimMontage(Montage, NAME_None);
    Enemy.ActivatePushBack(PushBack.PushBackDistance, PushBack.PushBackDistanceCurve, PushDirection,
                           Montage->GetPlayLength(), true);
    return true;
}

// Besides filling the out values, this can turn the enemy. OutPushDirection is left untouched when
// there is no enemy or no montage, so callers should not rely on it then.
void UFSMAIHitDirectionState::GetHitDirectionMontage(const DamageProperty& Prop,
                                                     PushBackVelocity& OutPushBack, FVector& OutPushDirection,
                                                     UAnimMontage*& OutMontage)
{
    ACharacterAIBase* Enemy = AICharacter.Get();
    OutMontage = nullptr;
    OutPushBack = PushBackVelocity();
    if (!Enemy)
    {
        return;
    }
    Enemy->GetHurtMontage(Prop, OutMontage, OutPushBack);
    if (!OutMontage)
    {
        return;
    }
    const ESimpleDirection Direction = Prop.GetEffectiveDamageDirection();
    // At these levels the enemy turns to the source and is pushed straight back, unless the hit
    // came from behind or has no valid owner. A heavy hit from the left thus turns it, while a hit
    // from the left at another level keeps its facing and pushes it to the right.
    const bool bTurns = Prop.KnockbackLevel == EKnockbackLevel::None ||
                        Prop.KnockbackLevel == EKnockbackLevel::Heavy ||
                        Prop.KnockbackLevel == EKnockbackLevel::KnockDown;
    if (Prop.DamageOwner.IsValid() && Direction != ESimpleDirection::Backward && bTurns)
    {
        OutPushDirection = FaceAttacker(*Enemy, Prop);
        return;
    }
    switch (Direction)
    {
    // The push goes away from the side that was hit: a hit from behind drives the enemy forward,
    // and one from the right drives it left.
    case ESimpleDirection::Backward:
        OutPushDirection = Enemy->GetActorForwardVector();
        break;
    case ESimpleDirection::Left:
        OutPushDirection = Enemy->GetActorRightVector();
        break;
    case ESimpleDirection::Right:
        OutPushDirection = -Enemy->GetActorRightVector();
        break;
    default:
        OutPushDirection = -Enemy->GetActorForwardVector();
        break;
    }
}

void UFSMAIHitDirectionState::OnMontageEnd()
{
    NotifyAnimationEnded();
}

void UFSMAIHitDirectionState::OnStateEnd_Implementation()
{
    // Cleared on the way out and not on entry, since a tag may have come in just before the state
    // began and would be lost.
    ReceiveAttackTag = FGameplayTag();
    Super::OnStateEnd_Implementation();
}

// ---- In the air ---------------------------------------------------------------------------------------

UFSMAIInAirBase::UFSMAIInAirBase()
{
    // The loop montage is the reaction; the state plays no montage of its own unless content sets one.
    bStartAnimationOnStart = false;
}

// Clears the landing flag of an earlier use, which would otherwise make a new reaction look
// finished from the start.
void UFSMAIInAirBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    bIsFallingEnd = false;
    AI = OwnerCharacter;
}

// Turns the enemy, lets the subclass pick montages, then starts the push and the looped montage. A
// finished loop leads to OnInAirLoopFinished, which subclasses can override to decide whether the
// state ends.
void UFSMAIInAirBase::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Enemy = AI.Get();
    if (!Enemy)
    {
        return;
    }
    if (AActor* Attacker = Enemy->GetLastTakenDamage().DamageOwner.Get())
    {
        Enemy->ForceLookAtActor(Attacker);
    }
    const InAirMontageInfo Info = PickInAirMontage();
    if (!Info.InAirStart)
    {
        // A subclass that answers false here keeps the state active without any montage, and
        // something else then has to end it.
        if (EndsWithoutStartMontage())
        {
            UE_LOG(LogEnemyHurt, Warning, TEXT("%s (%s): no in-air start montage; the reaction ends at once"),
                   *Enemy->GetName(), *GetName());
            NotifyAnimationEnded();
        }
        return;
    }
    // The forward vector is read after PickInAirMontage, because the pick may turn the enemy once
    // more toward a knockback source.
    Enemy->ActivatePushBack(Info.InAirPushBackVelocity.PushBackDistance,
                            Info.InAirPushBackVelocity.PushBackDistanceCurve, -Enemy->GetActorForwardVector(),
                            Info.InAirStart->GetPlayLength(), false);
    LoopMontagePlayParams Params;
    Params.PlayInfo = CharacterPlayMontageInfo(Info.InAirStart, NAME_None, 1.0f, true);
    Params.EndMontage = Info.InAirEnd;
    // Ties the callback to this loop. OnStateEnd raises the number as well, so a callback that
    // arrives after the state has ended matches nothing.
    const uint32 ThisLoop = ++LoopSerial;
    TWeakObjectPtr<UFSMAIInAirBase> WeakThis(this);
    Params.OnLoopFinished.BindLambda(
        [WeakThis, ThisLoop](bool)
        {
            if (UFSMAIInAirBase* State = WeakThis.Get(); State && State->LoopSerial == ThisLoop)
            {
                State->OnInAirLoopFinished();
            }
        });
    // With no loop started there may be no finish callback to wait for, so the end is reported
    // here under the same condition as for a missing montage.
    if (!Enemy->PlayLoopMontage(Params) && EndsWithoutStartMontage())
    {
        NotifyAnimationEnded();
    }
}

void UFSMAIInAirBase::OnInAirLoopFinished()
{
    // Set before the notification, so that code run by the notification already sees the fall as
    // ended.
    bIsFallingEnd = true;
    NotifyAnimationEnded();
}

void UFSMAIInAirBase::OnStateEnd_Implementation()
{
    // Has to come before StopLoopMontage: if stopping the loop fires its finish callback, that
    // callback holds the old number, for example 4 against 5, and does not report a second end.
    ++LoopSerial;
    Super::OnStateEnd_Implementation();
    if (ACharacterAIBase* Enemy = AI.Get())
    {
        Enemy->StopLoopMontage(true);
    }
}

// ---- Hurt in the air ----------------------------------------------------------------------------------

void UFSMAIHurtInAir::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AICharacter = OwnerCharacter;
    ACharacterAIBase* Enemy = AICharacter.Get();
    // The rest applies to the death variant alone. Clean-up and the dead-body collision are set on
    // entry, so they already hold while the body is still in the air.
    if (!bIsDeadInAirState || !Enemy)
    {
        return;
    }
    Enemy->RunDyingCleanUp();
    if (UCapsuleComponent* Capsule = Enemy->GetCapsuleComponent())
    {
        Capsule->SetCollisionProfileName(FName(ACharacterBase::DeadBodyCollisionProfile));
    }
    Enemy->SetAllAdditionalHitBoxesCollisionTypeToDefault();
}

// An empty list and no special reaction give an Info without a start montage, which OnStateBegin
// handles. The pointer from RandomElement stays valid because Entry is a local that lives to the
// end of the function.
InAirMontageInfo UFSMAIHurtInAir::PickInAirMontage()
{
    InAirMontageInfo Info;
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return Info;
    }
    const DamageProperty Hit = Enemy->GetLastTakenDamage();
    const HurtInAirAnimWithPushBackVelocity Entry = Enemy->GetHurtInAirAnimMontage();
    const HurtInAirAnimMontage* Pick = RandomElement(Entry.HurtInAirAnimMontage);
    UAnimMontage* Special = nullptr;
    PushBackVelocity SpecialPushBack;
    if (FindSpecialHurt(*Enemy, Hit, Special, SpecialPushBack))
    {
        FaceAttacker(*Enemy, Hit);
        Info.InAirStart = Special;
        Info.InAirPushBackVelocity = SpecialPushBack;
        // The special entry supplies no landing montage, so the landing is borrowed from the
        // random pick, or left null if the list is empty.
        Info.InAirEnd = Pick ? Pick->HurtInAirEnd : nullptr;
        return Info;
    }
    if (Pick)
    {
        Info.InAirStart = Pick->HurtInAirStart;
        // The dead and the hurt variant share the start montage and the push, and differ in how
        // they land.
        Info.InAirEnd = bIsDeadInAirState ? Pick->DeadInAirEnd : Pick->HurtInAirEnd;
        Info.InAirPushBackVelocity = Entry.HurtInAirPushBackVelocity;
    }
    return Info;
}

void UFSMAIHurtInAir::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    // Waits for bIsFallingEnd, which OnInAirLoopFinished sets, so the body is finalized from an
    // update and not from inside the montage callback.
    if (ACharacterAIBase* Enemy = AICharacter.Get(); Enemy && bIsDeadInAirState && bIsFallingEnd)
    {
        Enemy->FinalizeDeadBody();
    }
}

// For the death variant the base version is skipped, because it would report the animation as
// ended. The hurt variant goes through it and ends normally.
void UFSMAIHurtInAir::OnInAirLoopFinished()
{
    if (bIsDeadInAirState)
    {
        // A death state stays: the corpse is made on the next update.
        bIsFallingEnd = true;
        return;
    }
    Super::OnInAirLoopFinished();
}

// ---- Falling ------------------------------------------------------------------------------------------

UFSMAIFallingState::UFSMAIFallingState()
{
    AIStateType = EFSMAIStateType::Action;
    bShouldReceiveCommands = true;
}

// Stores what the fall needs: the montage, the section to play on landing and the delegate to run
// at the end. Other commands change nothing.
void UFSMAIFallingState::OnReceiveCommand(UCommandBase* Command)
{
    if (const UCommandFallingState* Falling = Cast<UCommandFallingState>(Command))
    {
        AnimMontage = Falling->AnimMontage;
        EndSection = Falling->EndSection;
        OnFallingEnd = Falling->OnFallingStateEnd;
    }
}

void UFSMAIFallingState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // Just the landing flag is reset. The montage, section and delegate come from the command, and
    // clearing them here would lose those that arrived before entry.
    bLanded = false;
    AICharacter = OwnerCharacter;
}

// Watches for the landing. Nothing happens while the enemy flies, falls or carries the notify
// state that ignores falling, nor once the landing has been handled.
void UFSMAIFallingState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ACharacterAIBase* Enemy = AICharacter.Get();
    const UCharacterMovementComponent* Movement = Enemy ? Enemy->GetCharacterMovement() : nullptr;
    if (!Movement || bLanded || Enemy->HasIgnoreFallingNotifyState() ||
        Movement->MovementMode == MOVE_Flying || Movement->IsFalling())
    {
        return;
    }
    // Without a landing section the state ends on touchdown. With one, the montage jumps there and
    // its own end is left to finish the state.
    if (EndSection.IsNone())
    {
        NotifyAnimationEnded();
        return;
    }
    if (UAnimInstance* AnimInstance = Enemy->GetMesh() ? Enemy->GetMesh()->GetAnimInstance() : nullptr)
    {
        AnimInstance->Montage_JumpToSection(EndSection, AnimMontage);
    }
    // Without this latch, each update on the ground would jump back to the start of the landing
    // section, and the section would never play out.
    bLanded = true;
}

void UFSMAIFallingState::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    // Runs whichever way the state ends, by landing or by interruption, and does nothing if no
    // delegate was given.
    OnFallingEnd.ExecuteIfBound();
}

// ---- Stepped on ---------------------------------------------------------------------------------------

UFSMAIGetStepEnemyAttack::UFSMAIGetStepEnemyAttack()
{
    bShouldReceiveCommands = true;
}

void UFSMAIGetStepEnemyAttack::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AICharacter = OwnerCharacter;
    if (const ACharacterAIBase* Enemy = AICharacter.Get())
    {
        AnimMontage = Enemy->GetStepEnemyAttackAnimMontage();
    }
}

void UFSMAIGetStepEnemyAttack::OnReceiveCommand(UCommandBase* Command)
{
    const UCommandGettingStepAttack* Step = Cast<UCommandGettingStepAttack>(Command);
    if (!Step)
    {
        return;
    }
    Attacker = Step->Instigator;
    // A newer command replaces an older one completely: if it carries no damage, a stomp still
    // waiting from before is dropped.
    PendingStomp.Reset();
    if (Step->bHasDamageCalculation)
    {
        PendingStomp = Step->DamageCalculation;
    }
    // The command reaches this state before the transition that enters it: the stomp lands once
    // the state is active, so that this reaction (not the one it leaves) resolves it.
    if (IsActive())
    {
        ApplyPendingStomp();
    }
}

// Lets the attacker work out the damage and hands it to the enemy. A stomp whose attacker or enemy
// is gone is discarded, so it cannot land in a later entry.
void UFSMAIGetStepEnemyAttack::ApplyPendingStomp()
{
    ACharacterBase* StepAttacker = Attacker.Get();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!PendingStomp.IsSet() || !StepAttacker || !Enemy)
    {
        PendingStomp.Reset();
        return;
    }
    const ::DamageCalculation Calculation = PendingStomp.GetValue();
    // Cleared before the damage is dealt, so that a call back into this function during the damage
    // finds nothing pending and the stomp lands once.
    PendingStomp.Reset();
    const FHitResult HitResult;
    DamageProperty Damage;
    StepAttacker->OnDamageCalculate(Damage, Enemy, HitResult, Calculation);
    const DamageResult In(Enemy, Damage);
    DamageResult Out;
    Enemy->OnReceiveDamage(HitResult, Damage, In, Out);
}

void UFSMAIGetStepEnemyAttack::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (ACharacterAIBase* Enemy = AICharacter.Get())
    {
        // The enemy faces the attacker before the stomp is resolved, so whatever the damage reads
        // from its facing is already up to date.
        Enemy->ForceLookAtActor(Attacker.Get());
    }
    ApplyPendingStomp();
}

// Refuses the command without an enemy, during a notify that prevents step attacks, under super
// armor at stagger level None, or while invulnerable. There is no hit to ask about yet, so both
// checks get a default DamageProperty.
bool UFSMAIToGettingStepEnemyAttack::CanReceiveCommand() const
{
    const ACharacterAIBase* Enemy = GetAICharacter();
    const DamageProperty NoTags;
    return Enemy && !Enemy->GetActiveNotifyState<UNotifyPreventStepEnemyAttack>() &&
           !Enemy->IsSuperArmor(EStaggerLevel::None, NoTags) && !Enemy->IsInvulnerable(NoTags);
}

/*
 * Holds an enemy in place while the player performs an execution animation. The begin call marks
 * the player with this notify state, sends the enemy a waiting command and starts a strike on the
 * player's strike component. The end call stops the strike and removes the mark. The same notify
 * pointer identifies the mark, the strike and the state that the command watches.
 */
#include "Feature/Player/Notify/NotifyExecutionHold.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/Execution/PlayerExecutionStrikeComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UNotifyExecutionHold, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TargetPlayRate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bReleaseOnHit, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MaxHoldTime, CPF_Edit | CPF_BlueprintVisible);
}

// Picks the player's current attack target, and returns null when there is none, when it is not an
// AI character, when it is dead or when its Qi is being drained.
ACharacterAIBase* UNotifyExecutionHold::FindHeldEnemy(const ACharacterPlayerBase& Player)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Player.GetAttackingTarget());
    return Enemy && !Enemy->IsDead() && !Enemy->IsGettingQiDrain() ? Enemy : nullptr;
}

UCommandWaitForExecution* UNotifyExecutionHold::MakeCommand(ACharacterPlayerBase& Player)
{
    // Created afresh for each hold, because it carries this player and these settings. The notify
    // keeps no reference to it after handing it over.
    UCommandWaitForExecution* Command = NewObject<UCommandWaitForExecution>();
    Command->Executor = &Player;
    Command->Settings.bIsPairing = false;
    Command->Settings.bFinishOnExecutorHit = bReleaseOnHit;
    Command->Settings.bResultOnPairingEnd = true;
    Command->Settings.AnimationPlayRate = TargetPlayRate;
    Command->Settings.TimeOutSeconds = MaxHoldTime;
    // Ties the command to the mark that NotifyBegin has put on the player and NotifyEnd takes off.
    Command->Settings.WatchedNotifyState = this;
    return Command;
}

void UNotifyExecutionHold::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                       float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    if (!Player)
    {
        return;
    }
    // Done before the enemy is looked up, so the mark is on the player by the time the command is
    // sent. It is also set when no enemy can be held, and NotifyEnd removes it in either case.
    Player->AddNotifyState(this);
    ACharacterAIBase* Enemy = FindHeldEnemy(*Player);
    if (!Enemy)
    {
        return;
    }
    Enemy->SendWaitForExecutionCommand(MakeCommand(*Player));
    // The reference may carry no event. One that runs from 1.2 to 2.0 gives exactly those times;
    // without it, a TotalDuration of 0.8 gives a strike from 0 to 0.8.
    const FAnimNotifyEvent* Event = EventReference.GetNotify();
    const float Start = Event ? Event->GetTriggerTime() : 0.0f;
    const float End = Event ? Event->GetEndTriggerTime() : TotalDuration;
    if (UPlayerExecutionStrikeComponent* Strike = Player->GetExecutionStrikeComponent())
    {
        // The cast gives null when the animation is a plain sequence and not a montage.
        Strike->BeginStrike(this, Enemy, Cast<UAnimMontage>(Animation), Start, End);
    }
}

void UNotifyExecutionHold::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                     const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    if (!Player)
    {
        return;
    }
    if (UPlayerExecutionStrikeComponent* Strike = Player->GetExecutionStrikeComponent())
    {
        // Runs even if no strike was begun for want of an enemy; passing this notify tells the
        // component whose strike is meant.
        Strike->StopStrike(this);
    }
    Player->RemoveNotifyState(this);
}

/*
 * Waits for the character's recovery event, then broadcasts animation cancel commands on it and
 * succeeds. ExecuteTaskAI subscribes and keeps weak references to the pawn and the tree, which
 * OnAnimationRecovery needs because the event passes no arguments. OnTaskFinishedAI removes the
 * subscription again.
 */
#include "Feature/EnemyBehavior/Task/BTTWaitForAnimationRecovery.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UBTTWaitForAnimationRecovery, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EndCommand, CPF_InstancedReference);
    REFLECT_FUNCTION(Class, OnAnimationRecovery, {});
}

UBTTWaitForAnimationRecovery::UBTTWaitForAnimationRecovery()
{
    bCreateNodeInstance = true;
    bNotifyTick = true;
    // The engine makes the task-finished call only for nodes with this flag set, and the unbinding
    // depends on that call.
    bNotifyTaskFinished = true;
}

EBTNodeResult::Type UBTTWaitForAnimationRecovery::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                                AAIController*, APawn* ControlledPawn)
{
    // Made on the first run and then reused by this node instance.
    if (!EndCommand)
    {
        EndCommand = NewObject<UCommandAnimationCancel>(GetTransientPackage());
    }
    ACharacterAIBase* Owner = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Owner)
    {
        return EBTNodeResult::Failed;
    }
    Enemy = Owner;
    TreeComponent = &OwnerComp;
    Owner->OnEventAnimationRecovery.AddUniqueDynamic(this,
                                                     &UBTTWaitForAnimationRecovery::OnAnimationRecovery);
    return EBTNodeResult::InProgress;
}

void UBTTWaitForAnimationRecovery::OnAnimationRecovery()
{
    if (ACharacterAIBase* Owner = Enemy.Get())
    {
        // The commands go out before the task is finished, because finishing lets the tree move on
        // to another node.
        Owner->OnExecuteCommand.Broadcast(NewObject<UCommandAnimationCancel>(this));
        Owner->OnExecuteCommand.Broadcast(EndCommand);
    }
    if (UBehaviorTreeComponent* Tree = TreeComponent.Get())
    {
        FinishLatentTask(*Tree, EBTNodeResult::Succeeded);
    }
}

void UBTTWaitForAnimationRecovery::OnTaskFinishedAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                    APawn* ControlledPawn, EBTNodeResult::Type)
{
    if (auto* Owner = Cast<ACharacterAIBase>(ControlledPawn))
    {
        Owner->OnEventAnimationRecovery.RemoveDynamic(this,
                                                      &UBTTWaitForAnimationRecovery::OnAnimationRecovery);
    }
}

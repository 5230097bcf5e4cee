/*
 * Lets behaviour-tree tasks work directly with the AI controller and its pawn. The engine's
 * execute, abort, tick and finish callbacks take the controller from the component's owner and the
 * pawn from the controller, then pass both to the AI hooks and return the hook's result where
 * there is one. Both pointers can be null when a hook runs.
 */
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"

#include "BTNodeOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTaskNodeBase, "/Script/Production", CLASS_Abstract) {}

UBTTaskNodeBase::UBTTaskNodeBase()
{
    // The engine calls TickTask and OnTaskFinished only if these flags are set.
    bNotifyTick = true;
    bNotifyTaskFinished = true;
}

EBTNodeResult::Type UBTTaskNodeBase::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    // Ends the task at once, so TickTaskAI matters only for a subclass whose ExecuteTaskAI returns
    // InProgress.
    return EBTNodeResult::Succeeded;
}

EBTNodeResult::Type UBTTaskNodeBase::AbortTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    // Completes the abort at once. A subclass that returns InProgress instead must finish the
    // abort later with FinishLatentAbort.
    return EBTNodeResult::Aborted;
}

void UBTTaskNodeBase::TickTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*, float) {}

void UBTTaskNodeBase::OnTaskFinishedAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                       EBTNodeResult::Type)
{
}

EBTNodeResult::Type UBTTaskNodeBase::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    return ExecuteTaskAI(OwnerComp, NodeMemory, Controller, BTNodeOwner::Pawn(Controller));
}

EBTNodeResult::Type UBTTaskNodeBase::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    return AbortTaskAI(OwnerComp, NodeMemory, Controller, BTNodeOwner::Pawn(Controller));
}

void UBTTaskNodeBase::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    TickTaskAI(OwnerComp, NodeMemory, Controller, BTNodeOwner::Pawn(Controller), DeltaSeconds);
}

void UBTTaskNodeBase::OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                     EBTNodeResult::Type TaskResult)
{
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    OnTaskFinishedAI(OwnerComp, NodeMemory, Controller, BTNodeOwner::Pawn(Controller), TaskResult);
}

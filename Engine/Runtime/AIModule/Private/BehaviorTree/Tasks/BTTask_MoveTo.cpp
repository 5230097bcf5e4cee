/*
 * Runs a move as a latent behavior tree task. ExecuteTask turns the blackboard key into a goal,
 * starts an AI task for it and keeps that task in the node memory. The result comes back either
 * directly, if the move ends during activation, or later through OnMoveFinished. AbortTask uses
 * the same memory to cancel a move still under way.
 */
#include "BehaviorTree/Tasks/BTTask_MoveTo.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "Tasks/AITask_MoveTo.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTask_MoveTo, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, BlackboardKey);
    REFLECT_PROPERTY(Class, AcceptableRadius);
    REFLECT_PROPERTY(Class, bAllowPartialPath);
    REFLECT_PROPERTY(Class, bUsePathfinding);
}

UBTTask_MoveTo::UBTTask_MoveTo()
{
    // Limits the key to actors or vectors, the two kinds of goal that ExecuteTask can read.
    BlackboardKey.AddObjectFilter(AActor::StaticClass());
    BlackboardKey.AddVectorFilter();
}

void UBTTask_MoveTo::InitializeMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                      EBTMemoryInit::Type InitType) const
{
    // Sets up the typed struct inside the raw node memory. ExecuteTask and AbortTask cast to the
    // same type, so all of these must change together.
    InitializeNodeMemory<FBTMoveToTaskMemory>(NodeMemory, InitType);
}

void UBTTask_MoveTo::CleanupMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                   EBTMemoryClear::Type CleanupType) const
{
    CleanupNodeMemory<FBTMoveToTaskMemory>(NodeMemory, CleanupType);
}

void UBTTask_MoveTo::InitializeFromAsset(UBehaviorTree& Asset)
{
    Super::InitializeFromAsset(Asset);
    if (const UBlackboardData* Blackboard = GetBlackboardAsset())
    {
        BlackboardKey.ResolveSelectedKey(*Blackboard);
    }
}

EBTNodeResult::Type UBTTask_MoveTo::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    AAIController* Controller = OwnerComp.GetAIOwner();
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    if (!Controller || !Blackboard)
    {
        return EBTNodeResult::Failed;
    }
    FAIMoveRequest Request;
    // An actor takes precedence over a vector. If the key yields neither, the task fails before
    // any AI task is created.
    if (AActor* Goal = Cast<AActor>(Blackboard->GetValueAsObject(BlackboardKey.GetSelectedKeyID())))
    {
        Request.SetGoalActor(Goal);
    }
    else if (Blackboard->IsVectorValueSet(BlackboardKey.GetSelectedKeyID()))
    {
        Request.SetGoalLocation(Blackboard->GetValueAsVector(BlackboardKey.GetSelectedKeyID()));
    }
    else
    {
        return EBTNodeResult::Failed;
    }
    Request.SetAcceptanceRadius(AcceptableRadius)
        .SetAllowPartialPath(bAllowPartialPath)
        .SetUsePathfinding(bUsePathfinding);
    auto* Task = UAITask::NewAITask<UAITask_MoveTo>(*Controller, EAITaskPriority::High);
    Task->SetUp(Controller, Request);
    // Stored before activation so that AbortTask can find the task.
    reinterpret_cast<FBTMoveToTaskMemory*>(NodeMemory)->Task = Task;
    UBehaviorTreeComponent* Owner = &OwnerComp;
    // The weak binding to the component means the callback is not run once that component is gone,
    // so the captured Owner pointer is not used after that.
    Task->OnMoveFinished.AddWeakLambda(Owner,
                                       [this, Owner](EPathFollowingResult::Type Result, AAIController*)
                                       {
                                           FinishLatentTask(*Owner, Result == EPathFollowingResult::Success
                                                                        ? EBTNodeResult::Succeeded
                                                                        : EBTNodeResult::Failed);
                                       });
    Task->ReadyForActivation();
    // Activation can finish the move at once, in which case the final result is returned here
    // instead of InProgress.
    if (Task->IsFinished())
    {
        return Task->WasMoveSuccessful() ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
    }
    return EBTNodeResult::InProgress;
}

EBTNodeResult::Type UBTTask_MoveTo::AbortTask(UBehaviorTreeComponent&, uint8* NodeMemory)
{
    auto* Memory = reinterpret_cast<FBTMoveToTaskMemory*>(NodeMemory);
    // The stored pointer may be null or the move already over, and then there is nothing to
    // cancel.
    if (UAITask_MoveTo* Task = Memory->Task.Get(); Task && !Task->IsFinished())
    {
        Task->ExternalCancel();
    }
    Memory->Task = nullptr;
    return EBTNodeResult::Aborted;
}

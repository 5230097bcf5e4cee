/*
 * Runs a state machine for the controlled pawn as a behaviour-tree task. The first execution
 * creates the machine and later ones restart the same instance. The task then either succeeds at
 * once and leaves the machine running, or stays in progress while ticks watch for the end state or
 * the timeout. An abort stops the machine but keeps it for reuse; it is discarded when the node
 * instance is destroyed.
 */
#include "Feature/EnemyAI/BehaviorTree/Task/BTTExecuteStateMachine.h"

#include "Blueprint/SMBlueprintUtils.h"
#include "GameFramework/Pawn.h"
#include "Instance/SMInstance.h"
#include "UObject/Reflection.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogBTTExecuteStateMachine, Log, All);

IMPLEMENT_CLASS(UBTTExecuteStateMachine, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StateMachineAIClass, CPF_Edit);
    REFLECT_PROPERTY(Class, bWaitForStateMachineEnd, CPF_Edit);
    REFLECT_PROPERTY(Class, Timeout, CPF_Edit);
    REFLECT_PROPERTY(Class, StateMachine, CPF_Transient);
}

UBTTExecuteStateMachine::UBTTExecuteStateMachine()
{
    // StateMachine and ElapsedTime are members, so each tree needs its own node object; a shared
    // one would mix the runs of different pawns.
    bCreateNodeInstance = true;
}

bool UBTTExecuteStateMachine::StartStateMachine(APawn* ControlledPawn)
{
    // A reused machine stays with the pawn it was created for; ControlledPawn is not consulted on
    // this path.
    if (StateMachine)
    {
        StateMachine->Restart();
        return true;
    }
    if (!StateMachineAIClass || !ControlledPawn)
    {
        UE_LOG(LogBTTExecuteStateMachine, Warning, TEXT("%s: no %s to run a state machine; the task fails"),
               *GetNodeName(), StateMachineAIClass ? TEXT("pawn") : TEXT("StateMachineAIClass"));
        return false;
    }
    StateMachine = USMBlueprintUtils::CreateStateMachineInstance(StateMachineAIClass, ControlledPawn, true);
    if (!StateMachine)
    {
        UE_LOG(LogBTTExecuteStateMachine, Warning,
               TEXT("%s: state machine %s could not be made for %s; the task fails"), *GetNodeName(),
               *StateMachineAIClass->GetName(), *ControlledPawn->GetName());
        return false;
    }
    StateMachine->Start();
    return true;
}

EBTNodeResult::Type UBTTExecuteStateMachine::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                           APawn* ControlledPawn)
{
    if (!StartStateMachine(ControlledPawn))
    {
        return EBTNodeResult::Failed;
    }
    // The node instance outlives a run, so time from the previous one must be cleared or the
    // timeout would come early.
    ElapsedTime = 0.0f;
    return bWaitForStateMachineEnd ? EBTNodeResult::InProgress : EBTNodeResult::Succeeded;
}

void UBTTExecuteStateMachine::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*, APawn*,
                                         float DeltaSeconds)
{
    ElapsedTime += DeltaSeconds;
    // Zero or a negative Timeout means no limit, since min() is the smallest positive normal
    // float. With Timeout 2, the limit is hit on the first tick at which ElapsedTime is 2 or more.
    const bool bTimedOut = Timeout > std::numeric_limits<float>::min() && Timeout <= ElapsedTime;
    // A missing machine counts as ended, so the task cannot wait for ever.
    const bool bEnded = !StateMachine || StateMachine->IsInEndState();
    if (!bEnded && !bTimedOut)
    {
        return;
    }
    if (StateMachine)
    {
        StateMachine->Stop();
    }
    // bEnded was worked out before Stop, so stopping cannot alter the result. If the end state and
    // the timeout fall in the same tick, the task succeeds.
    FinishLatentTask(OwnerComp, bEnded ? EBTNodeResult::Succeeded : EBTNodeResult::Failed);
}

EBTNodeResult::Type UBTTExecuteStateMachine::AbortTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                         APawn*)
{
    if (StateMachine && StateMachine->IsActive())
    {
        StateMachine->Stop();
    }
    return EBTNodeResult::Aborted;
}

void UBTTExecuteStateMachine::OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp)
{
    Super::OnInstanceDestroyed(OwnerComp);
    if (!StateMachine)
    {
        return;
    }
    // Stopped while it is still a valid object, before it is marked for collection.
    StateMachine->Stop();
    // Made by this node for its own run: nobody else holds it.
    StateMachine->MarkAsGarbage();
    StateMachine = nullptr;
}

FString UBTTExecuteStateMachine::GetStaticDescription() const
{
    return TEXT("State Machine: ") +
           (StateMachineAIClass ? StateMachineAIClass->GetName() : FString(TEXT("None")));
}

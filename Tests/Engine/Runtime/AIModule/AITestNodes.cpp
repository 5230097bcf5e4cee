/*
 * Behavior tree nodes for tests that write their callbacks to an event log and take their outcome
 * from fields the test sets. The constructors switch on the notifications the nodes listen to, as
 * the tree skips a callback whose flag is off. The log is borrowed from the test and must outlive
 * the trees, since nodes still write to it while a tree is being stopped.
 */
#include "AITestNodes.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

FString DescribeResult(EBTNodeResult::Type Result)
{
    return UBehaviorTreeTypes::DescribeNodeResult(Result);
}

namespace
{
// The name "Work" and the event "Execute" give "Work:Execute". A node without a log works the same
// but leaves no trace.
void Record(FEventLog* Log, const UBTNode& Node, const FString& What)
{
    if (Log)
    {
        Log->Add(Node.NodeName + TEXT(":") + What);
    }
}
} // namespace

IMPLEMENT_CLASS(UTestBTTask, "/Script/AIModuleTests") {}

UTestBTTask::UTestBTTask()
{
    // Needed for more than the log: OnTaskFinished also drops the signal subscription.
    bNotifyTaskFinished = true;
    bNotifyTick = true;
}

EBTNodeResult::Type UTestBTTask::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8*)
{
    Record(Log, *this, TEXT("Execute"));
    // The task subscribes only when it stays in progress and has a signal. In progress without
    // one, it runs until it is aborted.
    if (ExecuteResult == EBTNodeResult::InProgress && Signal)
    {
        // SignalResult is read when the signal fires, so a test can still change it after the task
        // has started. The lambda refers to this node and its component and must not outlive the
        // run.
        SignalHandle = Signal->AddLambda([this, &OwnerComp] { FinishLatentTask(OwnerComp, SignalResult); });
    }
    return ExecuteResult;
}

EBTNodeResult::Type UTestBTTask::AbortTask(UBehaviorTreeComponent&, uint8*)
{
    Record(Log, *this, TEXT("Abort"));
    return AbortResult;
}

void UTestBTTask::TickTask(UBehaviorTreeComponent&, uint8*, float)
{
    if (bLogTicks)
    {
        Record(Log, *this, TEXT("Tick"));
    }
}

void UTestBTTask::OnTaskFinished(UBehaviorTreeComponent&, uint8*, EBTNodeResult::Type TaskResult)
{
    if (Signal)
    {
        // Done however the task ended, so a later signal can't finish a task that is no longer
        // running.
        Signal->Remove(SignalHandle);
    }
    Record(Log, *this, TEXT("Finished ") + DescribeResult(TaskResult));
}

IMPLEMENT_CLASS(UTestBTDecorator, "/Script/AIModuleTests") {}

UTestBTDecorator::UTestBTDecorator()
{
    bNotifyActivation = true;
    bNotifyDeactivation = true;
    bNotifyProcessed = true;
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
}

bool UTestBTDecorator::CalculateRawConditionValue(UBehaviorTreeComponent&, uint8*) const
{
    // No condition means the decorator passes. Otherwise the test's own bool is read on each
    // evaluation, so flipping it takes effect at the next one.
    return !Condition || *Condition;
}
void UTestBTDecorator::OnNodeActivation(FBehaviorTreeSearchData&)
{
    Record(Log, *this, TEXT("Activation"));
}
void UTestBTDecorator::OnNodeDeactivation(FBehaviorTreeSearchData&, EBTNodeResult::Type NodeResult)
{
    Record(Log, *this, TEXT("Deactivation ") + DescribeResult(NodeResult));
}
void UTestBTDecorator::OnNodeProcessed(FBehaviorTreeSearchData&, EBTNodeResult::Type& NodeResult)
{
    // Logged before the change below, so a forced success still reads "Processed Failed".
    // NodeResult is a reference, and the new value is what the tree goes on with. Only Failed is
    // turned; Aborted stays.
    Record(Log, *this, TEXT("Processed ") + DescribeResult(NodeResult));
    if (bForceSuccess && NodeResult == EBTNodeResult::Failed)
    {
        NodeResult = EBTNodeResult::Succeeded;
    }
}
void UTestBTDecorator::OnBecomeRelevant(UBehaviorTreeComponent&, uint8*)
{
    Record(Log, *this, TEXT("BecomeRelevant"));
}
void UTestBTDecorator::OnCeaseRelevant(UBehaviorTreeComponent&, uint8*)
{
    Record(Log, *this, TEXT("CeaseRelevant"));
}

IMPLEMENT_CLASS(UTestBTService, "/Script/AIModuleTests") {}

UTestBTService::UTestBTService()
{
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
}

void UTestBTService::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    Record(
        Log, *this,
        FString::Printf(TEXT("Tick %.4f after %.4f"), OwnerComp.GetWorld()->GetTimeSeconds(), DeltaSeconds));
    // The base class schedules the next tick, so with bReArm off that step is left out.
    if (bReArm)
    {
        Super::TickNode(OwnerComp, NodeMemory, DeltaSeconds);
    }
}
void UTestBTService::OnSearchStart(FBehaviorTreeSearchData& SearchData)
{
    // Written first because the base call may tick the service itself, and that entry should
    // follow this one.
    Record(Log, *this, TEXT("SearchStart"));
    Super::OnSearchStart(SearchData);
}
void UTestBTService::OnBecomeRelevant(UBehaviorTreeComponent&, uint8*)
{
    Record(Log, *this, TEXT("BecomeRelevant"));
}
void UTestBTService::OnCeaseRelevant(UBehaviorTreeComponent&, uint8*)
{
    Record(Log, *this, TEXT("CeaseRelevant"));
}

IMPLEMENT_CLASS(UTestBTInstancedTask, "/Script/AIModuleTests") {}

UTestBTInstancedTask::UTestBTInstancedTask()
{
    // Each behavior tree component gets its own copy of the node, so Executions can be a plain
    // member that trees don't share.
    bCreateNodeInstance = true;
}

void UTestBTInstancedTask::OnInstanceCreated(UBehaviorTreeComponent& OwnerComp)
{
    // Only reflected settings reach the instance: take the log from the template.
    if (const auto* Template = Cast<UTestBTInstancedTask>(OwnerComp.FindTemplateNode(this)))
    {
        // Has to happen before the Record below, which would otherwise have no log to write to.
        Log = Template->Log;
        NodeName = Template->NodeName;
    }
    Record(Log, *this, TEXT("InstanceCreated"));
}
void UTestBTInstancedTask::OnInstanceDestroyed(UBehaviorTreeComponent&)
{
    Record(Log, *this, TEXT("InstanceDestroyed"));
}
EBTNodeResult::Type UTestBTInstancedTask::ExecuteTask(UBehaviorTreeComponent&, uint8*)
{
    // The count lives in the instance, so a rising number shows that the same instance ran again.
    ++Executions;
    Record(Log, *this, FString::Printf(TEXT("Execute %d"), Executions));
    return EBTNodeResult::Succeeded;
}

/*
 * Runs a task for the component and reports its end. A task may answer at once, or return
 * InProgress and finish later through FinishLatentTask, FinishLatentAbort or an observed message.
 * The component tracks shared templates, so calls from a runtime copy are mapped back to its
 * template first.
 */
#include "BehaviorTree/BTTaskNode.h"

#include "AITypes.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTaskNode, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, Services, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, bIgnoreRestartSelf);
    REFLECT_PROPERTY(Class, bNotifyTick);
    REFLECT_PROPERTY(Class, bNotifyTaskFinished);
}

EBTNodeResult::Type UBTTaskNode::ExecuteTask(UBehaviorTreeComponent&, uint8*)
{
    return EBTNodeResult::Succeeded;
}
EBTNodeResult::Type UBTTaskNode::AbortTask(UBehaviorTreeComponent&, uint8*)
{
    return EBTNodeResult::Aborted;
}
void UBTTaskNode::TickTask(UBehaviorTreeComponent&, uint8*, float) {}
void UBTTaskNode::OnTaskFinished(UBehaviorTreeComponent&, uint8*, EBTNodeResult::Type) {}

EBTNodeResult::Type UBTTaskNode::WrappedExecuteTask(UBehaviorTreeComponent& OwnerComp,
                                                    uint8* NodeMemory) const
{
    auto* Node = static_cast<UBTTaskNode*>(GetNodeInstance(OwnerComp, NodeMemory));
    // A missing instance counts as a failure, so the search can move on.
    return Node ? Node->ExecuteTask(OwnerComp, NodeMemory) : EBTNodeResult::Failed;
}

EBTNodeResult::Type UBTTaskNode::WrappedAbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    auto* Node = static_cast<UBTTaskNode*>(GetNodeInstance(OwnerComp, NodeMemory));
    // Without an instance there is nothing to wait for, so the abort completes at once.
    return Node ? Node->AbortTask(OwnerComp, NodeMemory) : EBTNodeResult::Aborted;
}

bool UBTTaskNode::WrappedTickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                  float DeltaSeconds) const
{
    if (!bNotifyTick)
    {
        return false;
    }
    auto* Node = static_cast<UBTTaskNode*>(GetNodeInstance(OwnerComp, NodeMemory));
    if (Node)
    {
        Node->TickTask(OwnerComp, NodeMemory, DeltaSeconds);
    }
    return Node != nullptr;
}

void UBTTaskNode::WrappedOnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                        EBTNodeResult::Type TaskResult) const
{
    // Done before the flag test, so message observers are removed even for tasks that want no
    // finish callback.
    StopWaitingForMessages(OwnerComp);
    if (!bNotifyTaskFinished)
    {
        return;
    }
    if (auto* Node = static_cast<UBTTaskNode*>(GetNodeInstance(OwnerComp, NodeMemory)))
    {
        Node->OnTaskFinished(OwnerComp, NodeMemory, TaskResult);
    }
}

// If this runtime copy's tree has already been popped, no template is found and OnTaskFinished
// ignores the call.
void UBTTaskNode::FinishLatentTask(UBehaviorTreeComponent& OwnerComp, EBTNodeResult::Type TaskResult) const
{
    OwnerComp.OnTaskFinished(Cast<UBTTaskNode>(OwnerComp.FindTemplateNode(this)), TaskResult);
}

void UBTTaskNode::FinishLatentAbort(UBehaviorTreeComponent& OwnerComp) const
{
    OwnerComp.OnTaskFinished(Cast<UBTTaskNode>(OwnerComp.FindTemplateNode(this)), EBTNodeResult::Aborted);
}

void UBTTaskNode::WaitForMessage(UBehaviorTreeComponent& OwnerComp, FName MessageType) const
{
    WaitForMessage(OwnerComp, MessageType, int32(FAIRequestID::AnyRequestID));
}

// Observers are registered under the template, the same key StopWaitingForMessages uses. The
// callback also holds the template, and ReceivedMessage looks up the current runtime copy on
// delivery.
void UBTTaskNode::WaitForMessage(UBehaviorTreeComponent& OwnerComp, FName MessageType, int32 RequestID) const
{
    const UBTTaskNode* Template = Cast<UBTTaskNode>(OwnerComp.FindTemplateNode(this));
    if (!Template)
    {
        return;
    }
    UBehaviorTreeComponent* Owner = &OwnerComp;
    OwnerComp.RegisterMessageObserver(Template, MessageType, FAIRequestID(uint32(RequestID)),
                                      [Owner, Template](const FAIMessage& Message)
                                      { Template->ReceivedMessage(*Owner, Message); });
}

void UBTTaskNode::StopWaitingForMessages(UBehaviorTreeComponent& OwnerComp) const
{
    OwnerComp.UnregisterMessageObservers(OwnerComp.FindTemplateNode(this));
}

// Runs on the template. A message that arrives when the task is neither executing nor aborting, or
// has no instance or memory, is dropped.
void UBTTaskNode::ReceivedMessage(UBehaviorTreeComponent& OwnerComp, const FAIMessage& Message) const
{
    const bool bRunning = OwnerComp.IsExecutingBranch(this) || OwnerComp.IsTaskAborting(this);
    auto* Node = static_cast<UBTTaskNode*>(OwnerComp.FindNodeInstance(this));
    uint8* NodeMemory = OwnerComp.GetNodeMemory(this, OwnerComp.FindInstanceContainingNode(this));
    if (bRunning && Node && NodeMemory)
    {
        Node->OnMessage(OwnerComp, NodeMemory, Message.MessageName, int32(Message.RequestID.GetID()),
                        Message.Status == FAIMessage::Success);
    }
}

void UBTTaskNode::OnMessage(UBehaviorTreeComponent& OwnerComp, uint8*, FName, int32, bool bSuccess)
{
    // An aborting task is still the active task and so also counts as executing; the abort has to
    // be tested first.
    if (OwnerComp.IsTaskAborting(this))
    {
        FinishLatentAbort(OwnerComp);
    }
    else if (OwnerComp.IsExecutingBranch(this))
    {
        FinishLatentTask(OwnerComp, bSuccess ? EBTNodeResult::Succeeded : EBTNodeResult::Failed);
    }
}

// UBTTaskNode: a leaf of the tree that does the work. ExecuteTask answers Succeeded or Failed
// when the work is done at once, or InProgress and finishes later with FinishLatentTask; when the
// tree cuts it short AbortTask answers Aborted, or InProgress and confirms later with
// FinishLatentAbort.
//
// Rules a caller must know:
// - TickTask runs each tick while the task is active when bNotifyTick is set; OnTaskFinished runs
//   after every end (success, failure and abort alike) when bNotifyTaskFinished is set.
// - Services on a task are relevant while it runs.
#pragma once

#include "BehaviorTree/BTNode.h"
#include "Containers/Array.h"

class UBTService;

class AIMODULE_API UBTTaskNode : public UBTNode
{
    DECLARE_CLASS(UBTTaskNode, UBTNode)
public:
    TArray<UBTService*> Services;
    bool bIgnoreRestartSelf = false;

    EBTNodeResult::Type WrappedExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
    EBTNodeResult::Type WrappedAbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
    bool WrappedTickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) const;
    void WrappedOnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                               EBTNodeResult::Type TaskResult) const;

    // Ends a task that answered InProgress (callable on the template or on a node instance).
    void FinishLatentTask(UBehaviorTreeComponent& OwnerComp, EBTNodeResult::Type TaskResult) const;
    // Confirms an abort that answered InProgress.
    void FinishLatentAbort(UBehaviorTreeComponent& OwnerComp) const;

    // Listens for AI messages while the task runs (dropped when it ends); they reach OnMessage.
    void WaitForMessage(UBehaviorTreeComponent& OwnerComp, FName MessageType) const;
    void WaitForMessage(UBehaviorTreeComponent& OwnerComp, FName MessageType, int32 RequestID) const;
    void StopWaitingForMessages(UBehaviorTreeComponent& OwnerComp) const;
    void ReceivedMessage(UBehaviorTreeComponent& OwnerComp, const struct FAIMessage& Message) const;

    bool bNotifyTick = false;
    bool bNotifyTaskFinished = false;

protected:
    virtual EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);
    virtual EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);
    virtual void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds);
    virtual void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                EBTNodeResult::Type TaskResult);
    // A message the task waits for: by default a running task finishes (Succeeded or Failed by the
    // message's status) and an aborting one confirms its abort.
    virtual void OnMessage(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, FName Message,
                           int32 RequestID, bool bSuccess);
};

// UBehaviorTreeComponent: runs a behaviour tree for one AI.
//
// How a tree runs:
// - The active branch is a path from the root: at each composite, the child that runs. Its end
//   is the active task (or a subtree's root, when a run-behaviour task runs another tree on the
//   instance stack).
// - A search walks from a starting point: a composite asks for its next child, the child's
//   decorators are checked (raw condition, then the inverse flag; a failing one counts as the
//   child failing), the child's decorators are told of its activation, a composite child is
//   entered (its services armed and told of the search), and a task ends the search. A composite
//   with no next child ends with its last result, its decorators are told (processed, which may
//   change the result, then deactivation), and its parent goes on.
// - Requests (a task that finished, a decorator's flow abort, a start or restart) are kept until
//   the component's tick; when several arrive, the one highest in the tree wins.
// - An abort stops the active task first (AbortTask; an answer of InProgress waits for
//   FinishLatentAbort), then tells the cut-short branch's decorators of their deactivation with
//   Aborted, then the nodes that are no longer relevant cease to be, then the search runs and the
//   nodes of the new branch become relevant, then the new task executes.
// - Relevant auxiliary nodes: the services of every active composite and of the active task;
//   decorators with mode Self or Both of each active child; decorators with mode LowerPriority or
//   Both of the children before the active one (where the composite allows it). They tick in
//   execution order at the start of each tick; then a pending request is processed; then the
//   active task ticks.
// - A finished task is told at once (OnTaskFinished); the flow goes on at the next tick. When the
//   root ends, a looped tree starts again at the next tick and a single-run tree stops.
// - A lower-priority abort whose higher branch fails once entered restarts the branch that was
//   running before (it is not resumed where it was).
#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "BrainComponent.h"
#include "Containers/Map.h"
#include "GameplayTagContainer.h"
#include "Templates/UniquePtr.h"

class UBehaviorTree;
class UBTAuxiliaryNode;
class UBTCompositeNode;
class UBTDecorator;
class UBTNode;
class UBTTaskNode;
class UBTTask_RunBehavior;

class AIMODULE_API UBehaviorTreeComponent : public UBrainComponent
{
    DECLARE_CLASS(UBehaviorTreeComponent, UBrainComponent)
public:
    UBehaviorTreeComponent();
    ~UBehaviorTreeComponent() override;

    // The tree StartLogic runs when no tree was started before.
    UBehaviorTree* DefaultBehaviorTreeAsset = nullptr;

    void StartTree(UBehaviorTree& Asset, EBTExecutionMode::Type ExecuteMode = EBTExecutionMode::Looped);
    void StopTree(EBTStopMode::Type StopMode = EBTStopMode::Safe);
    // Aborts the running branch and starts again at the root on the next tick.
    void RestartTree();
    bool TreeHasBeenStarted() const { return bIsRunning; }

    void StartLogic() override;
    void RestartLogic() override;
    void StopLogic(const FString& Reason) override;
    void Cleanup() override;
    EAILogicResuming::Type ResumeLogic(const FString& Reason) override;
    bool IsRunning() const override { return bIsRunning && !bIsPaused; }

    UBehaviorTree* GetCurrentTree() const;
    UBehaviorTree* GetRootTree() const;
    // The active task's template (none between a finish and the next search).
    const UBTNode* GetActiveNode() const;
    int32 GetActiveInstanceIdx() const { return InstanceStack.Num() - 1; }

    // A decorator asks for a new search after its condition changed.
    void RequestExecution(const UBTDecorator* RequestedBy);
    // A task ends (the latent finish of FinishLatentTask / FinishLatentAbort).
    void OnTaskFinished(const UBTTaskNode* TaskNode, EBTNodeResult::Type TaskResult);

    // Whether the branch of Node runs: for a decorator or service, the child it sits on (or its
    // composite, ChildIndex -1) is on the active path; for a composite with ChildIndex, that
    // child; for a composite without, the composite; for a task, that it is running.
    bool IsExecutingBranch(const UBTNode* Node, int32 ChildIndex = -1) const;
    bool IsAuxNodeActive(const UBTAuxiliaryNode* AuxNode) const;
    // Whether the task was asked to abort and has not confirmed yet.
    bool IsTaskAborting(const UBTNode* TaskNode) const;

    // Sets the tree run by the dynamic run-behaviour tasks with this tag (now and when they are
    // made later); a running one restarts with the new tree.
    void SetDynamicSubtree(FGameplayTag InjectTag, UBehaviorTree* BehaviorAsset);

    uint8* GetNodeMemory(const UBTNode* Node, int32 InstanceIdx) const;
    int32 FindInstanceContainingNode(const UBTNode* Node) const;
    // The node instance of a template for this component, the template itself when the node is
    // not instanced.
    UBTNode* FindNodeInstance(const UBTNode* Node) const;
    const UBTNode* FindTemplateNode(const UBTNode* Node) const;

    // Called by a run-behaviour task: runs Asset as a subtree on top of the instance stack.
    bool PushSubtree(UBTTask_RunBehavior& Task, UBehaviorTree& Asset);

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    struct FInstance;
    struct FRequest;

    void ScheduleRequest(const FRequest& Request);
    void ProcessExecutionRequest();
    bool AbortBelow(int32 InstanceIdx, int32 FrameIdx);
    void Search(int32 InstanceIdx, int32 FrameIdx, int32 PrevChild, EBTNodeResult::Type LastResult,
                int32 ExplicitChild);
    bool CanExecuteChild(int32 InstanceIdx, const UBTCompositeNode& Composite, int32 ChildIdx);
    void LeaveChild(int32 InstanceIdx, int32 FrameIdx, EBTNodeResult::Type& Result);
    void NotifyDeactivation(const UBTCompositeNode& Composite, int32 ChildIdx, EBTNodeResult::Type Result);
    void EnterComposite(int32 InstanceIdx, UBTCompositeNode& Composite);
    void UpdateAuxNodes();
    void UpdateAuxNodes(FInstance& Instance, bool bClear);
    void PushInstance(UBehaviorTree& Asset, UBTTask_RunBehavior* ParentTask);
    void PopInstance(bool bStoreMemory);
    void FinishStop();
    int32 FindFrame(int32 InstanceIdx, const UBTCompositeNode* Composite) const;
    uint16 RequestKey(const FRequest& Request) const;

    TArray<TUniquePtr<FInstance>> InstanceStack;
    TUniquePtr<FRequest> PendingRequest;
    TUniquePtr<FRequest> ResumeAfterAbort;
    struct FStoredSubtree;
    TArray<FStoredSubtree> StoredSubtrees;
    NOT_OWNED TMap<FGameplayTag, UBehaviorTree*> InjectedSubtrees;
    NOT_OWNED UBehaviorTree* StartedAsset = nullptr;
    EBTExecutionMode::Type ExecutionMode = EBTExecutionMode::Looped;
    NOT_OWNED const UBTTaskNode* ExecutingTask = nullptr;
    EBTNodeResult::Type ExecutingTaskFinish = EBTNodeResult::InProgress;
    int32 SearchDepth = 0;
    bool bIsRunning = false;
    bool bStopPending = false;
    bool bDeferredStop = false;
};

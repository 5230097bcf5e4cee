/*
 * Runs behaviour trees as a stack of instances, the main tree at the bottom and each subtree above
 * the task that started it. Finished tasks, decorator aborts and restarts queue one pending
 * request, which TickComponent takes up: it aborts what runs below the affected composite, then
 * searches for the next task. The active path of each instance decides which services and
 * decorators are relevant. While callbacks run, SearchDepth is above zero and a stop is deferred
 * until the step is over.
 */
#include "BehaviorTree/BehaviorTreeComponent.h"

#include "AIModuleLog.h"
#include "BehaviorTree/BTAuxiliaryNode.h"
#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_SimpleParallel.h"
#include "BehaviorTree/Tasks/BTTask_RunBehavior.h"
#include "BehaviorTree/Tasks/BTTask_RunBehaviorDynamic.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>

IMPLEMENT_CLASS(UBehaviorTreeComponent, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, DefaultBehaviorTreeAsset);
    REFLECT_FUNCTION(Class, RestartTree);
}

// One step of the active path: a composite and the child that runs under it.
struct FBTPathFrame
{
    UBTCompositeNode* Composite = nullptr;
    // Keeps its start value until the search has tried a child.
    int32 ChildIdx = BTSpecialChild::NotInitialized;
    // The child at ChildIdx has been entered and not left.
    bool bChildActive = false;
    // Simple parallel: the main task running beside the background branch.
    const UBTTaskNode* ParallelMainTask = nullptr;
    // ParallelMainTask stays set after the task ends, so this flag tells a running main task from
    // a finished one.
    bool bParallelMainDone = false;
    // Kept until the parallel is left, since it becomes the result of the whole parallel.
    EBTNodeResult::Type ParallelMainResult = EBTNodeResult::Failed;
};

// State of an instance's ActiveTask. Aborting means AbortTask answered InProgress and the
// component is waiting for OnTaskFinished.
enum class EBTTaskState : uint8
{
    None,
    Active,
    Aborting,
};

// One running tree. The asset's nodes are shared templates; what differs per run lies in Memory at
// each node's offset, or in the runtime copies listed in NodeInstances.
struct UBehaviorTreeComponent::FInstance
{
    UBehaviorTree* TreeAsset = nullptr;
    // The run-behaviour task that pushed this tree, null for the main tree.
    UBTTask_RunBehavior* ParentTask = nullptr;
    TArray<uint8> Memory;
    TArray<FBTPathFrame> Path;
    // Always a template. In an instance with a subtree above it, this is the run-behaviour task
    // waiting for that subtree. Parallel main tasks are kept in their path frame instead.
    const UBTTaskNode* ActiveTask = nullptr;
    EBTTaskState TaskState = EBTTaskState::None;
    // The relevant services and decorators in execution order, rebuilt by UpdateAuxNodes.
    TArray<const UBTAuxiliaryNode*> ActiveAuxNodes;
    TMap<const UBTNode*, UBTNode*> NodeInstances;

    // The offset is only meaningful for nodes of this instance's own tree.
    uint8* NodeMemory(const UBTNode& Node) { return Memory.GetData() + Node.GetMemoryOffset(); }
};

enum class EBTRequestKind : uint8
{
    // Start the root of the main tree (after aborting whatever runs).
    RootStart,
    // The child ChildIdx of Composite ended with Result: go on from there.
    ChildFinished,
    // A decorator of child ChildIdx aborts its own branch: go on as if that child failed.
    SelfAbort,
    // A decorator of child ChildIdx aborts the lower-priority branch that runs: search from it.
    LowerPriority,
    // Run child ChildIdx of Composite again from its start.
    RestartChild,
    // The main task of a simple parallel ended: the parallel ends with it.
    ParallelMainFinished,
};

// Names the composite rather than a frame index, because the path may change before the request is
// processed; the frame is looked up again then.
struct UBehaviorTreeComponent::FRequest
{
    EBTRequestKind Kind = EBTRequestKind::RootStart;
    int32 InstanceIdx = 0;
    const UBTCompositeNode* Composite = nullptr;
    int32 ChildIdx = BTSpecialChild::NotInitialized;
    EBTNodeResult::Type Result = EBTNodeResult::Succeeded;
};

// Memory of a subtree that was left, kept so that the same task can resume it with its node state.
// StopTree discards it.
struct UBehaviorTreeComponent::FStoredSubtree
{
    UBehaviorTree* TreeAsset = nullptr;
    const UBTTaskNode* ParentTask = nullptr;
    TArray<uint8> Memory;
};

UBehaviorTreeComponent::UBehaviorTreeComponent() = default;
UBehaviorTreeComponent::~UBehaviorTreeComponent() = default;

// ---- Start and stop -----------------------------------------------------------------------------

void UBehaviorTreeComponent::StartTree(UBehaviorTree& Asset, EBTExecutionMode::Type ExecuteMode)
{
    // The main tree has to sit at the bottom of an empty stack, so whatever runs is forced out
    // first.
    if (bIsRunning || !InstanceStack.IsEmpty())
    {
        StopTree(EBTStopMode::Forced);
    }
    // The layout must exist before PushInstance, which sizes the memory block from it.
    if (!Asset.InitializeTree())
    {
        UE_LOG(LogBehaviorTree, Warning, TEXT("%s: tree %s has no root"), *GetName(), *Asset.GetName());
        return;
    }
    if (UBlackboardComponent* Blackboard = GetBlackboardComponent();
        Blackboard && Asset.BlackboardAsset && !Blackboard->IsCompatibleWith(Asset.BlackboardAsset))
    {
        UE_LOG(LogBehaviorTree, Warning, TEXT("%s: tree %s needs blackboard %s"), *GetName(),
               *Asset.GetName(), *Asset.BlackboardAsset->GetName());
        return;
    }
    StartedAsset = &Asset;
    ExecutionMode = ExecuteMode;
    bIsRunning = true;
    bStopPending = false;
    PushInstance(Asset, nullptr);
    // Only queued: the root is entered on a later TickComponent, so no task of the new tree
    // executes inside StartTree.
    ScheduleRequest(FRequest{EBTRequestKind::RootStart});
}

// Aborts everything, then releases the instances. Safe mode waits for a latent abort and leaves
// the tree running meanwhile; Forced mode counts that abort as done.
void UBehaviorTreeComponent::StopTree(EBTStopMode::Type StopMode)
{
    if (SearchDepth > 0)
    {
        // Stopped from inside a node callback: finish the step first.
        bDeferredStop = true;
        // The deferred stop is later carried out in Safe mode, whatever mode was asked for here.
        return;
    }
    if (InstanceStack.IsEmpty())
    {
        bIsRunning = false;
        return;
    }
    // A queued search must not start new work once the tree is stopping.
    PendingRequest.Reset();
    ResumeAfterAbort.Reset();
    // Frame -1 keeps no frame, so even the root composite is left.
    if (!AbortBelow(0, -1))
    {
        if (StopMode == EBTStopMode::Safe)
        {
            // OnTaskFinished calls StopTree again when the abort is confirmed.
            bStopPending = true;
            return;
        }
        // Forced: count the latent abort as done.
        FInstance& Top = *InstanceStack.Last();
        const UBTTaskNode* Task = Top.ActiveTask;
        // Cleared before the callback, so a finish reported from inside it no longer matches this
        // task.
        Top.ActiveTask = nullptr;
        Top.TaskState = EBTTaskState::None;
        if (Task)
        {
            Task->WrappedOnTaskFinished(*this, Top.NodeMemory(*Task), EBTNodeResult::Aborted);
        }
        // With the waiting task gone, the unwinding goes on from where it stopped.
        AbortBelow(0, -1);
    }
    FinishStop();
}

void UBehaviorTreeComponent::FinishStop()
{
    bStopPending = false;
    // Memory is not stored here, because the tree will not resume.
    while (!InstanceStack.IsEmpty())
    {
        PopInstance(false);
    }
    // These nodes were told StoreSubtree when their instance was popped; Destroy is the final
    // cleanup for the memory that was kept. Their runtime copies are gone by now, so the templates
    // are called.
    for (FStoredSubtree& Stored : StoredSubtrees)
    {
        for (UBTNode* Node : Stored.TreeAsset->GetNodes())
        {
            Node->CleanupMemory(*this, Stored.Memory.GetData() + Node->GetMemoryOffset(),
                                EBTMemoryClear::Destroy);
        }
    }
    StoredSubtrees.Reset();
    PendingRequest.Reset();
    ResumeAfterAbort.Reset();
    bIsRunning = false;
}

// A running tree gets a root request for a later tick. A stopped one starts again from the asset
// last started, and without such an asset nothing happens.
void UBehaviorTreeComponent::RestartTree()
{
    if (!bIsRunning)
    {
        if (StartedAsset)
        {
            StartTree(*StartedAsset, ExecutionMode);
        }
        return;
    }
    ScheduleRequest(FRequest{EBTRequestKind::RootStart});
}

void UBehaviorTreeComponent::StartLogic()
{
    if (bIsRunning)
    {
        return;
    }
    // The tree started last takes precedence over the default one.
    if (UBehaviorTree* Asset = StartedAsset ? StartedAsset : DefaultBehaviorTreeAsset)
    {
        StartTree(*Asset, ExecutionMode);
    }
}

void UBehaviorTreeComponent::RestartLogic()
{
    RestartTree();
}

void UBehaviorTreeComponent::StopLogic(const FString& Reason)
{
    Super::StopLogic(Reason);
    StopTree(EBTStopMode::Safe);
}

void UBehaviorTreeComponent::Cleanup()
{
    StopTree(EBTStopMode::Forced);
}

EAILogicResuming::Type UBehaviorTreeComponent::ResumeLogic(const FString& Reason)
{
    return Super::ResumeLogic(Reason);
}

void UBehaviorTreeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // No later tick can be counted on to run a deferred stop, so the depth is cleared to make
    // StopTree act now.
    SearchDepth = 0;
    StopTree(EBTStopMode::Forced);
    Super::EndPlay(EndPlayReason);
}

// ---- Instances and memory -----------------------------------------------------------------------

void UBehaviorTreeComponent::PushInstance(UBehaviorTree& Asset, UBTTask_RunBehavior* ParentTask)
{
    auto Instance = MakeUnique<FInstance>();
    Instance->TreeAsset = &Asset;
    Instance->ParentTask = ParentTask;
    // Never empty, so every node of the tree has a memory address.
    Instance->Memory.SetNumZeroed(FMath::Max(Asset.GetInstanceMemorySize(), 16));
    EBTMemoryInit::Type InitType = EBTMemoryInit::Initialize;
    // Stored memory is keyed by template, while ParentTask may be a runtime copy.
    const UBTTaskNode* ParentTemplate =
        ParentTask ? Cast<UBTTaskNode>(FindTemplateNode(ParentTask)) : nullptr;
    // Both asset and task must match, so two tasks that run the same asset keep separate memory.
    const int32 StoredIdx = StoredSubtrees.IndexOfByPredicate(
        [&](const FStoredSubtree& Stored)
        { return Stored.TreeAsset == &Asset && Stored.ParentTask == ParentTemplate; });
    if (StoredIdx != INDEX_NONE)
    {
        // The stored block replaces the zeroed one and leaves the store, so it is restored only
        // once. RestoreSubtree tells the nodes that their memory holds earlier state.
        Instance->Memory = MoveTemp(StoredSubtrees[StoredIdx].Memory);
        StoredSubtrees.RemoveAt(StoredIdx);
        InitType = EBTMemoryInit::RestoreSubtree;
    }
    FInstance& Added = *Instance;
    // On the stack before any node is initialised, so that lookups made from InitializeMemory or
    // OnInstanceCreated find this instance.
    InstanceStack.Add(MoveTemp(Instance));
    for (UBTNode* Node : Asset.GetNodes())
    {
        UBTNode* Runtime = Node;
        if (Node->HasInstance())
        {
            // The template is passed as the source of property values. Its place in the tree is
            // then set explicitly, so the copy uses the same memory offset.
            Runtime = NewObject<UBTNode>(this, Node->GetClass(), NAME_None, RF_NoFlags, Node);
            Runtime->InitializeNode(Node->GetParentNode(), Node->GetExecutionIndex(), Node->GetMemoryOffset(),
                                    Node->GetTreeDepth());
            Runtime->InitializeInSubtree(Asset);
            if (const auto* AuxTemplate = Cast<UBTAuxiliaryNode>(Node))
            {
                // The instance answers for the same child as its template (IsExecutingBranch).
                static_cast<UBTAuxiliaryNode*>(Runtime)->InitializeParentLink(AuxTemplate->GetChildIndex());
            }
            Runtime->MarkInstanced();
            // FindTemplateNode works from this map, so the entry has to exist before the copy's
            // callbacks run.
            Added.NodeInstances.Add(Node, Runtime);
        }
        Runtime->InitializeMemory(*this, Added.NodeMemory(*Node), InitType);
        if (Runtime != Node)
        {
            Runtime->OnInstanceCreated(*this);
            if (auto* Dynamic = Cast<UBTTask_RunBehaviorDynamic>(Runtime))
            {
                // A tree injected earlier through SetDynamicSubtree also applies to copies created
                // afterwards.
                if (UBehaviorTree* const* Injected = InjectedSubtrees.Find(Dynamic->InjectionTag))
                {
                    Dynamic->SetBehaviorAsset(*Injected);
                }
            }
        }
    }
}

// Removes the top instance. With bStoreMemory set, a subtree's memory is kept for the next run of
// the same task.
void UBehaviorTreeComponent::PopInstance(bool bStoreMemory)
{
    FInstance& Instance = *InstanceStack.Last();
    // Cease callbacks come first, while node memory and runtime copies still exist.
    UpdateAuxNodes(Instance, true);
    const EBTMemoryClear::Type ClearType =
        bStoreMemory ? EBTMemoryClear::StoreSubtree : EBTMemoryClear::Destroy;
    for (UBTNode* Node : Instance.TreeAsset->GetNodes())
    {
        UBTNode* Runtime = FindNodeInstance(Node);
        Runtime->CleanupMemory(*this, Instance.NodeMemory(*Node), ClearType);
        if (Runtime != Node)
        {
            Runtime->OnInstanceDestroyed(*this);
            Runtime->MarkAsGarbage();
        }
    }
    // The main tree has no parent task and is therefore not stored.
    if (bStoreMemory && Instance.ParentTask)
    {
        FStoredSubtree& Stored = StoredSubtrees.AddDefaulted_GetRef();
        Stored.TreeAsset = Instance.TreeAsset;
        Stored.ParentTask = Cast<UBTTaskNode>(FindTemplateNode(Instance.ParentTask));
        Stored.Memory = MoveTemp(Instance.Memory);
    }
    // Popped last: FindNodeInstance and FindTemplateNode above search the stack.
    InstanceStack.Pop();
}

// Accepts a template or a runtime copy. Null when the copy is no longer known or the instance
// index is out of range.
uint8* UBehaviorTreeComponent::GetNodeMemory(const UBTNode* Node, int32 InstanceIdx) const
{
    const UBTNode* Template = FindTemplateNode(Node);
    if (!Template || !InstanceStack.IsValidIndex(InstanceIdx))
    {
        return nullptr;
    }
    return InstanceStack[InstanceIdx]->NodeMemory(*Template);
}

// Searches from the top by tree asset, so if one asset is on the stack twice the upper instance is
// returned.
int32 UBehaviorTreeComponent::FindInstanceContainingNode(const UBTNode* Node) const
{
    const UBTNode* Template = FindTemplateNode(Node);
    if (!Template)
    {
        return INDEX_NONE;
    }
    for (int32 Index = InstanceStack.Num() - 1; Index >= 0; --Index)
    {
        if (InstanceStack[Index]->TreeAsset == Template->GetTreeAsset())
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

UBTNode* UBehaviorTreeComponent::FindNodeInstance(const UBTNode* Node) const
{
    if (!Node)
    {
        return nullptr;
    }
    // Shared nodes and runtime copies already are the object to call.
    if (Node->IsInstanced() || !Node->HasInstance())
    {
        return const_cast<UBTNode*>(Node);
    }
    const int32 InstanceIdx = FindInstanceContainingNode(Node);
    if (InstanceIdx == INDEX_NONE)
    {
        return nullptr;
    }
    UBTNode* const* Found = InstanceStack[InstanceIdx]->NodeInstances.Find(Node);
    return Found ? *Found : nullptr;
}

// The reverse of FindNodeInstance, done by scanning each instance's map. A copy whose instance has
// been popped gives null, which is how late calls from it get ignored.
const UBTNode* UBehaviorTreeComponent::FindTemplateNode(const UBTNode* Node) const
{
    if (!Node || !Node->IsInstanced())
    {
        return Node;
    }
    for (const TUniquePtr<FInstance>& Instance : InstanceStack)
    {
        for (const auto& Pair : Instance->NodeInstances)
        {
            if (Pair.Value == Node)
            {
                return Pair.Key;
            }
        }
    }
    return nullptr;
}

// Only pushes the instance. Search sees that the stack has grown once ExecuteTask returns
// InProgress, and enters the subtree's root itself. On false, nothing was pushed.
bool UBehaviorTreeComponent::PushSubtree(UBTTask_RunBehavior& Task, UBehaviorTree& Asset)
{
    if (!Asset.InitializeTree())
    {
        return false;
    }
    if (UBlackboardComponent* Blackboard = GetBlackboardComponent();
        Blackboard && Asset.BlackboardAsset && !Blackboard->IsCompatibleWith(Asset.BlackboardAsset))
    {
        UE_LOG(LogBehaviorTree, Warning, TEXT("%s: subtree %s needs blackboard %s"), *GetName(),
               *Asset.GetName(), *Asset.BlackboardAsset->GetName());
        return false;
    }
    PushInstance(Asset, &Task);
    return true;
}

// ---- Queries ------------------------------------------------------------------------------------

UBehaviorTree* UBehaviorTreeComponent::GetCurrentTree() const
{
    return InstanceStack.IsEmpty() ? nullptr : InstanceStack.Last()->TreeAsset;
}

UBehaviorTree* UBehaviorTreeComponent::GetRootTree() const
{
    return InstanceStack.IsEmpty() ? nullptr : InstanceStack[0]->TreeAsset;
}

// Null while no ordinary task is active; a parallel main task is not reported.
const UBTNode* UBehaviorTreeComponent::GetActiveNode() const
{
    return InstanceStack.IsEmpty() ? nullptr : InstanceStack.Last()->ActiveTask;
}

int32 UBehaviorTreeComponent::FindFrame(int32 InstanceIdx, const UBTCompositeNode* Composite) const
{
    if (!InstanceStack.IsValidIndex(InstanceIdx) || !Composite)
    {
        return INDEX_NONE;
    }
    const TArray<FBTPathFrame>& Path = InstanceStack[InstanceIdx]->Path;
    return Path.IndexOfByPredicate([&](const FBTPathFrame& Frame) { return Frame.Composite == Composite; });
}

// Tells whether a node is part of what runs now. For composites and auxiliary nodes their
// composite must be on the path, and a ChildIndex of zero or more must also be the child currently
// entered. Tasks ignore ChildIndex.
bool UBehaviorTreeComponent::IsExecutingBranch(const UBTNode* Node, int32 ChildIndex) const
{
    const UBTNode* Template = FindTemplateNode(Node);
    const int32 InstanceIdx = FindInstanceContainingNode(Template);
    if (InstanceIdx == INDEX_NONE)
    {
        return false;
    }
    const FInstance& Instance = *InstanceStack[InstanceIdx];
    if (const auto* Aux = Cast<UBTAuxiliaryNode>(Template))
    {
        const int32 FrameIdx = FindFrame(InstanceIdx, Aux->GetParentNode());
        if (FrameIdx == INDEX_NONE)
        {
            return false;
        }
        const FBTPathFrame& Frame = Instance.Path[FrameIdx];
        return ChildIndex < 0 || (Frame.ChildIdx == ChildIndex && Frame.bChildActive);
    }
    if (const auto* Composite = Cast<UBTCompositeNode>(Template))
    {
        const int32 FrameIdx = FindFrame(InstanceIdx, Composite);
        if (FrameIdx == INDEX_NONE)
        {
            return false;
        }
        const FBTPathFrame& Frame = Instance.Path[FrameIdx];
        return ChildIndex < 0 || (Frame.ChildIdx == ChildIndex && Frame.bChildActive);
    }
    if (Instance.ActiveTask == Template)
    {
        return true;
    }
    // A parallel main task is never ActiveTask, so the frames are checked as well.
    return Instance.Path.ContainsByPredicate(
        [&](const FBTPathFrame& Frame)
        { return Frame.ParallelMainTask == Template && !Frame.bParallelMainDone; });
}

// Covers active tasks only; AbortBelow ends a parallel main task without waiting for it.
bool UBehaviorTreeComponent::IsTaskAborting(const UBTNode* TaskNode) const
{
    const UBTNode* Template = FindTemplateNode(TaskNode);
    for (const TUniquePtr<FInstance>& Instance : InstanceStack)
    {
        if (Instance->ActiveTask == Template && Instance->TaskState == EBTTaskState::Aborting)
        {
            return true;
        }
    }
    return false;
}

bool UBehaviorTreeComponent::IsAuxNodeActive(const UBTAuxiliaryNode* AuxNode) const
{
    const UBTNode* Template = FindTemplateNode(AuxNode);
    for (const TUniquePtr<FInstance>& Instance : InstanceStack)
    {
        if (Instance->ActiveAuxNodes.Contains(static_cast<const UBTAuxiliaryNode*>(Template)))
        {
            return true;
        }
    }
    return false;
}

// ---- Requests -----------------------------------------------------------------------------------

uint16 UBehaviorTreeComponent::RequestKey(const FRequest& Request) const
{
    // The key is the execution index where the request takes effect, and a smaller key is more
    // important. A root start gets 0. A finished parallel uses the composite's own index, which
    // lies before all of its children.
    if (Request.Kind == EBTRequestKind::RootStart || !Request.Composite)
    {
        return 0;
    }
    if (Request.Kind == EBTRequestKind::ParallelMainFinished)
    {
        return Request.Composite->GetExecutionIndex();
    }
    return Request.Composite->GetChildExecutionIndex(Request.ChildIdx);
}

// There is a single slot. A request replaces the waiting one if it concerns a lower instance, or
// the same instance with a smaller key. With key 7 waiting in instance 1, key 9 in instance 0
// wins, while another key 7 in instance 1 is dropped.
void UBehaviorTreeComponent::ScheduleRequest(const FRequest& Request)
{
    if (PendingRequest)
    {
        const bool bHigher = Request.InstanceIdx < PendingRequest->InstanceIdx ||
                             (Request.InstanceIdx == PendingRequest->InstanceIdx &&
                              RequestKey(Request) < RequestKey(*PendingRequest));
        if (!bHigher)
        {
            return;
        }
    }
    PendingRequest = MakeUnique<FRequest>(Request);
}

// Called for a decorator whose condition may have changed. Depending on its abort mode and on what
// runs, it queues an abort of its own branch or of a lower-priority one; nothing is aborted in
// this call.
void UBehaviorTreeComponent::RequestExecution(const UBTDecorator* RequestedBy)
{
    const auto* Decorator = Cast<UBTDecorator>(FindTemplateNode(RequestedBy));
    if (!bIsRunning || !Decorator || Decorator->GetFlowAbortMode() == EBTFlowAbortMode::None)
    {
        return;
    }
    const UBTCompositeNode* Parent = Decorator->GetParentNode();
    const int32 ChildIdx = Decorator->GetChildIndex();
    const int32 InstanceIdx = FindInstanceContainingNode(Decorator);
    const int32 FrameIdx = FindFrame(InstanceIdx, Parent);
    // The decorator's composite has to be on the active path, otherwise there is nothing to abort.
    if (!Parent || FrameIdx == INDEX_NONE)
    {
        return;
    }
    const bool bExecuting = IsExecutingBranch(Decorator, ChildIdx);
    EBTFlowAbortMode::Type Mode = Decorator->GetFlowAbortMode();
    if (Mode == EBTFlowAbortMode::Both)
    {
        // Both becomes Self while the decorator's child runs and LowerPriority otherwise, so only
        // the two single modes remain below.
        Mode = bExecuting ? EBTFlowAbortMode::Self : EBTFlowAbortMode::LowerPriority;
    }
    if (Mode == EBTFlowAbortMode::Self)
    {
        if (bExecuting && Parent->CanAbortSelf())
        {
            ScheduleRequest(
                FRequest{EBTRequestKind::SelfAbort, InstanceIdx, Parent, ChildIdx, EBTNodeResult::Failed});
        }
        return;
    }
    const FBTPathFrame& Frame = InstanceStack[InstanceIdx]->Path[FrameIdx];
    // The child last reached must come after the decorator's child: with child 2 running, a
    // decorator on child 0 may interrupt, one on child 3 may not.
    if (!bExecuting && Parent->CanAbortLowerPriority() && Frame.ChildIdx > ChildIdx)
    {
        ScheduleRequest(
            FRequest{EBTRequestKind::LowerPriority, InstanceIdx, Parent, ChildIdx, EBTNodeResult::Aborted});
    }
}

// Expects a template. Ends an active or parallel main task wherever it sits on the stack, and
// queues the follow-up instead of searching at once.
void UBehaviorTreeComponent::OnTaskFinished(const UBTTaskNode* TaskNode, EBTNodeResult::Type TaskResult)
{
    if (!TaskNode || TaskResult == EBTNodeResult::InProgress)
    {
        return;
    }
    if (TaskNode == ExecutingTask)
    {
        // Finished from inside its own ExecuteTask: the search picks the result up.
        ExecutingTaskFinish = TaskResult;
        return;
    }
    for (int32 InstanceIdx = InstanceStack.Num() - 1; InstanceIdx >= 0; --InstanceIdx)
    {
        FInstance& Instance = *InstanceStack[InstanceIdx];
        if (Instance.ActiveTask == TaskNode)
        {
            // State is saved and the slot cleared before the callback, so a second finish from
            // inside it finds no task.
            const EBTTaskState State = Instance.TaskState;
            Instance.ActiveTask = nullptr;
            Instance.TaskState = EBTTaskState::None;
            // A task that was being aborted reports Aborted, whatever result it passed.
            TaskNode->WrappedOnTaskFinished(*this, Instance.NodeMemory(*TaskNode),
                                            State == EBTTaskState::Aborting ? EBTNodeResult::Aborted
                                                                            : TaskResult);
            UpdateAuxNodes(Instance, false);
            if (State == EBTTaskState::Aborting)
            {
                if (bStopPending)
                {
                    // The stop was waiting for this task only, so it is tried again.
                    StopTree(EBTStopMode::Safe);
                }
                else if (ResumeAfterAbort)
                {
                    // The request that caused the abort goes back into the queue and competes with
                    // any request made meanwhile.
                    ScheduleRequest(*ResumeAfterAbort);
                    ResumeAfterAbort.Reset();
                }
                return;
            }
            // The active task sits under the last composite of the path.
            const FBTPathFrame& Frame = Instance.Path.Last();
            ScheduleRequest(FRequest{EBTRequestKind::ChildFinished, InstanceIdx, Frame.Composite,
                                     Frame.ChildIdx, TaskResult});
            return;
        }
        for (FBTPathFrame& Frame : Instance.Path)
        {
            if (Frame.ParallelMainTask != TaskNode || Frame.bParallelMainDone)
            {
                continue;
            }
            TaskNode->WrappedOnTaskFinished(*this, Instance.NodeMemory(*TaskNode), TaskResult);
            Frame.bParallelMainDone = true;
            Frame.ParallelMainResult = TaskResult;
            // The frame now points at the background child, so leaving the parallel would not
            // notify the main child's decorators.
            NotifyDeactivation(*Frame.Composite, UBTComposite_SimpleParallel::MainChild, TaskResult);
            UpdateAuxNodes(Instance, false);
            const auto* Parallel = Cast<UBTComposite_SimpleParallel>(Frame.Composite);
            // In the other mode the background branch runs to its end, and Search then returns the
            // stored main result.
            if (Parallel && Parallel->FinishMode == EBTParallelMode::AbortBackground)
            {
                ScheduleRequest(FRequest{EBTRequestKind::ParallelMainFinished, InstanceIdx, Frame.Composite,
                                         UBTComposite_SimpleParallel::MainChild, TaskResult});
            }
            return;
        }
    }
}

void UBehaviorTreeComponent::SetDynamicSubtree(FGameplayTag InjectTag, UBehaviorTree* BehaviorAsset)
{
    // Recorded even when no matching task exists yet; PushInstance applies it to later copies.
    InjectedSubtrees.Add(InjectTag, BehaviorAsset);
    for (int32 InstanceIdx = 0; InstanceIdx < InstanceStack.Num(); ++InstanceIdx)
    {
        for (const auto& Pair : InstanceStack[InstanceIdx]->NodeInstances)
        {
            auto* Dynamic = Cast<UBTTask_RunBehaviorDynamic>(Pair.Value);
            if (!Dynamic || !Dynamic->HasMatchingTag(InjectTag) || !Dynamic->SetBehaviorAsset(BehaviorAsset))
            {
                continue;
            }
            const auto* Template = static_cast<const UBTTaskNode*>(Pair.Key);
            // The task counts as running when its branch executes or when the next instance up
            // belongs to it. It is restarted so that the new tree replaces the old one.
            if (IsExecutingBranch(Template) || (InstanceStack.IsValidIndex(InstanceIdx + 1) &&
                                                InstanceStack[InstanceIdx + 1]->ParentTask == Dynamic))
            {
                const UBTCompositeNode* Parent = Template->GetParentNode();
                ScheduleRequest(FRequest{EBTRequestKind::RestartChild, InstanceIdx, Parent,
                                         Parent ? Parent->GetChildIndex(*Template) : 0,
                                         EBTNodeResult::Aborted});
            }
        }
    }
}

// ---- The frame ----------------------------------------------------------------------------------

void UBehaviorTreeComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!bIsRunning || bIsPaused)
    {
        return;
    }
    // 1. Relevant auxiliary nodes, in execution order (the list may change while they tick).
    ++SearchDepth;
    for (int32 InstanceIdx = 0; InstanceIdx < InstanceStack.Num(); ++InstanceIdx)
    {
        // A copy, because a tick may cause UpdateAuxNodes to rebuild the list.
        const TArray<const UBTAuxiliaryNode*> AuxNodes = InstanceStack[InstanceIdx]->ActiveAuxNodes;
        for (const UBTAuxiliaryNode* Aux : AuxNodes)
        {
            // An earlier node's tick may have removed the instance or made this node irrelevant.
            if (!InstanceStack.IsValidIndex(InstanceIdx) ||
                !InstanceStack[InstanceIdx]->ActiveAuxNodes.Contains(Aux))
            {
                continue;
            }
            Aux->WrappedTickNode(*this, InstanceStack[InstanceIdx]->NodeMemory(*Aux), DeltaTime);
        }
    }
    --SearchDepth;
    // A stop asked for by a ticking node is carried out here, before any search can start new
    // work.
    if (bDeferredStop)
    {
        bDeferredStop = false;
        StopTree(EBTStopMode::Safe);
        return;
    }
    // 2. A pending request.
    if (PendingRequest && !bStopPending)
    {
        // One request is handled per tick. Those queued by the auxiliary ticks above are taken in
        // the same frame, those queued below wait for the next one.
        ProcessExecutionRequest();
        if (!bIsRunning)
        {
            return;
        }
    }
    // 3. Running tasks: parallel main tasks, then the active task.
    ++SearchDepth;
    // The raised depth defers a StopTree called by a task, so the path is not unwound while this
    // loop walks it.
    for (int32 InstanceIdx = 0; InstanceIdx < InstanceStack.Num(); ++InstanceIdx)
    {
        FInstance& Instance = *InstanceStack[InstanceIdx];
        for (const FBTPathFrame& Frame : Instance.Path)
        {
            if (Frame.ParallelMainTask && !Frame.bParallelMainDone)
            {
                Frame.ParallelMainTask->WrappedTickTask(*this, Instance.NodeMemory(*Frame.ParallelMainTask),
                                                        DeltaTime);
            }
        }
    }
    if (!InstanceStack.IsEmpty())
    {
        FInstance& Top = *InstanceStack.Last();
        // An aborting task is ticked as well, since it may need time to finish its abort. Active
        // tasks below the top are waiting for their subtree and get no tick.
        if (Top.ActiveTask && Top.TaskState != EBTTaskState::None)
        {
            Top.ActiveTask->WrappedTickTask(*this, Top.NodeMemory(*Top.ActiveTask), DeltaTime);
        }
    }
    --SearchDepth;
    if (bDeferredStop)
    {
        bDeferredStop = false;
        StopTree(EBTStopMode::Safe);
    }
}

// ---- Processing a request -----------------------------------------------------------------------

void UBehaviorTreeComponent::ProcessExecutionRequest()
{
    // Copied and cleared first, so callbacks made during processing can queue a new request.
    const FRequest Request = *PendingRequest;
    PendingRequest.Reset();
    if (!InstanceStack.IsValidIndex(Request.InstanceIdx))
    {
        return;
    }
    ++SearchDepth;
    const int32 FrameIdx =
        Request.Kind == EBTRequestKind::RootStart ? -1 : FindFrame(Request.InstanceIdx, Request.Composite);
    // A missing frame is also -1, the value used for a root start, so validity is kept separately.
    bool bValid = Request.Kind == EBTRequestKind::RootStart || FrameIdx != INDEX_NONE;
    if (bValid && Request.Kind == EBTRequestKind::LowerPriority)
    {
        // Only worth an abort when a higher-priority child can run now.
        const FBTPathFrame& Frame = InstanceStack[Request.InstanceIdx]->Path[FrameIdx];
        bValid = false;
        // Tries the children from the decorator's up to the one before the current child: from 1
        // with child 3 running, it tests 1 and 2. If none may run, the current branch is left
        // alone.
        for (int32 ChildIdx = Request.ChildIdx; ChildIdx < Frame.ChildIdx && !bValid; ++ChildIdx)
        {
            bValid = CanExecuteChild(Request.InstanceIdx, *Frame.Composite, ChildIdx);
        }
    }
    if (bValid &&
        (Request.Kind == EBTRequestKind::ChildFinished || Request.Kind == EBTRequestKind::SelfAbort))
    {
        const FBTPathFrame& Frame = InstanceStack[Request.InstanceIdx]->Path[FrameIdx];
        // The child may have been left since the request was made; an outdated finish or abort is
        // ignored.
        bValid = Frame.ChildIdx == Request.ChildIdx && Frame.bChildActive;
    }
    if (!bValid)
    {
        --SearchDepth;
        return;
    }
    // A finished child has nothing left to abort. Other kinds first clear all that runs below the
    // frame.
    if (Request.Kind != EBTRequestKind::ChildFinished && !AbortBelow(Request.InstanceIdx, FrameIdx))
    {
        // A latent abort: go on once it is confirmed.
        ResumeAfterAbort = MakeUnique<FRequest>(Request);
        --SearchDepth;
        return;
    }
    switch (Request.Kind)
    {
    case EBTRequestKind::RootStart:
    {
        FInstance& Root = *InstanceStack[0];
        // AbortBelow has emptied the path, so the root composite becomes frame 0.
        EnterComposite(0, *Root.TreeAsset->RootNode);
        Search(0, 0, BTSpecialChild::NotInitialized, EBTNodeResult::Succeeded, -1);
        break;
    }
    case EBTRequestKind::ChildFinished:
    {
        EBTNodeResult::Type Result = Request.Result;
        // Decorators may change Result here, and the search goes on with the changed value.
        LeaveChild(Request.InstanceIdx, FrameIdx, Result);
        Search(Request.InstanceIdx, FrameIdx, Request.ChildIdx, Result, -1);
        break;
    }
    case EBTRequestKind::SelfAbort:
        // AbortBelow has already left the child; the composite is now told that it failed and
        // chooses what comes next.
        Search(Request.InstanceIdx, FrameIdx, Request.ChildIdx, EBTNodeResult::Failed, -1);
        break;
    case EBTRequestKind::LowerPriority:
    case EBTRequestKind::RestartChild:
        // The requested child is tried directly, without asking the composite. Later choices are
        // the composite's again.
        Search(Request.InstanceIdx, FrameIdx, BTSpecialChild::NotInitialized, EBTNodeResult::Failed,
               Request.ChildIdx);
        break;
    case EBTRequestKind::ParallelMainFinished:
    {
        FBTPathFrame& Frame = InstanceStack[Request.InstanceIdx]->Path[FrameIdx];
        Frame.ChildIdx = UBTComposite_SimpleParallel::BackgroundChild;
        // ReturnToParent as the previous child makes Search leave the parallel at once with the
        // main task's result.
        Search(Request.InstanceIdx, FrameIdx, BTSpecialChild::ReturnToParent, Frame.ParallelMainResult, -1);
        break;
    }
    }
    --SearchDepth;
    if (bDeferredStop)
    {
        bDeferredStop = false;
        StopTree(EBTStopMode::Safe);
    }
}

// Keeps frames 0 to FrameIdx of the given instance and ends everything deeper, including the kept
// frame's current child. False means a task needs more time; what was unwound so far stays
// unwound, so the call can be repeated after the confirmation.
bool UBehaviorTreeComponent::AbortBelow(int32 InstanceIdx, int32 FrameIdx)
{
    // Top-down: subtrees above the instance go first, each aborting its task and unwinding its path.
    for (int32 Current = InstanceStack.Num() - 1; Current >= InstanceIdx; --Current)
    {
        FInstance& Instance = *InstanceStack[Current];
        const int32 StopFrame = Current == InstanceIdx ? FrameIdx : -1;
        // The abort is already under way, so AbortTask is not called a second time.
        if (Instance.TaskState == EBTTaskState::Aborting)
        {
            return false;
        }
        if (const UBTTaskNode* Task = Instance.ActiveTask)
        {
            const EBTNodeResult::Type AbortResult = Task->WrappedAbortTask(*this, Instance.NodeMemory(*Task));
            // The task may have confirmed its abort from inside AbortTask; ActiveTask is then
            // already cleared and there is nothing to wait for.
            if (AbortResult == EBTNodeResult::InProgress && Instance.ActiveTask == Task)
            {
                Instance.TaskState = EBTTaskState::Aborting;
                return false;
            }
            if (Instance.ActiveTask == Task)
            {
                Instance.ActiveTask = nullptr;
                Instance.TaskState = EBTTaskState::None;
                Task->WrappedOnTaskFinished(*this, Instance.NodeMemory(*Task), EBTNodeResult::Aborted);
            }
        }
        // Deepest frame first, so inner decorators are notified before outer ones.
        for (int32 Level = Instance.Path.Num() - 1; Level > StopFrame; --Level)
        {
            FBTPathFrame& Frame = Instance.Path[Level];
            if (Frame.ParallelMainTask && !Frame.bParallelMainDone)
            {
                const UBTTaskNode* Main = Frame.ParallelMainTask;
                // The answer is not used: a parallel main task counts as aborted even if it
                // returns InProgress.
                Main->WrappedAbortTask(*this, Instance.NodeMemory(*Main));
                Frame.bParallelMainDone = true;
                Main->WrappedOnTaskFinished(*this, Instance.NodeMemory(*Main), EBTNodeResult::Aborted);
                NotifyDeactivation(*Frame.Composite, UBTComposite_SimpleParallel::MainChild,
                                   EBTNodeResult::Aborted);
            }
            if (Frame.bChildActive)
            {
                Frame.bChildActive = false;
                NotifyDeactivation(*Frame.Composite, Frame.ChildIdx, EBTNodeResult::Aborted);
            }
        }
        // Only the current child of the kept frame is left. A running parallel main task in it
        // goes on, which lets the background branch restart beside it.
        if (StopFrame >= 0 && Instance.Path.IsValidIndex(StopFrame))
        {
            FBTPathFrame& Frame = Instance.Path[StopFrame];
            if (Frame.bChildActive)
            {
                Frame.bChildActive = false;
                NotifyDeactivation(*Frame.Composite, Frame.ChildIdx, EBTNodeResult::Aborted);
            }
        }
        Instance.Path.SetNum(StopFrame + 1);
        if (Current > InstanceIdx)
        {
            // The memory is stored so that the same run-behaviour task can restore it when it runs
            // again.
            PopInstance(true);
            // The run-behaviour task below is now the active task that ends next.
        }
    }
    UpdateAuxNodes();
    return true;
}

// True when each decorator on the child passes; the first refusal ends the test. A child without
// decorators may run, an invalid index may not.
bool UBehaviorTreeComponent::CanExecuteChild(int32 InstanceIdx, const UBTCompositeNode& Composite,
                                             int32 ChildIdx)
{
    if (!Composite.Children.IsValidIndex(ChildIdx))
    {
        return false;
    }
    FInstance& Instance = *InstanceStack[InstanceIdx];
    for (const UBTDecorator* Decorator : Composite.Children[ChildIdx].Decorators)
    {
        if (Decorator && !Decorator->WrappedCanExecute(*this, Instance.NodeMemory(*Decorator)))
        {
            return false;
        }
    }
    return true;
}

// Sends deactivation only. Unlike in LeaveChild, decorators cannot change the result here.
void UBehaviorTreeComponent::NotifyDeactivation(const UBTCompositeNode& Composite, int32 ChildIdx,
                                                EBTNodeResult::Type Result)
{
    if (!Composite.Children.IsValidIndex(ChildIdx))
    {
        return;
    }
    FBehaviorTreeSearchData SearchData(*this);
    for (const UBTDecorator* Decorator : Composite.Children[ChildIdx].Decorators)
    {
        if (Decorator)
        {
            Decorator->WrappedOnNodeDeactivation(SearchData, Result);
        }
    }
}

// Closes a child that ended by itself. Each decorator may rewrite Result before its own
// deactivation, and the next decorator gets the rewritten value. A child that was refused was
// never active and is skipped.
void UBehaviorTreeComponent::LeaveChild(int32 InstanceIdx, int32 FrameIdx, EBTNodeResult::Type& Result)
{
    FBTPathFrame& Frame = InstanceStack[InstanceIdx]->Path[FrameIdx];
    if (!Frame.bChildActive)
    {
        return;
    }
    Frame.bChildActive = false;
    FBehaviorTreeSearchData SearchData(*this);
    for (const UBTDecorator* Decorator : Frame.Composite->Children[Frame.ChildIdx].Decorators)
    {
        if (Decorator)
        {
            Decorator->WrappedOnNodeProcessed(SearchData, Result);
            Decorator->WrappedOnNodeDeactivation(SearchData, Result);
        }
    }
}

void UBehaviorTreeComponent::EnterComposite(int32 InstanceIdx, UBTCompositeNode& Composite)
{
    FBTPathFrame Frame;
    Frame.Composite = &Composite;
    // Added before the services are notified, so they already see the composite on the path.
    InstanceStack[InstanceIdx]->Path.Add(Frame);
    FBehaviorTreeSearchData SearchData(*this);
    for (const UBTService* Service : Composite.Services)
    {
        if (Service)
        {
            Service->NotifyParentActivation(SearchData);
        }
    }
}

// Walks the tree until a task is running, a task has ended or the root has ended. PrevChild and
// LastResult say what the composite at FrameIdx should react to: NotInitialized means it was just
// entered, ReturnToParent that it should be left. An ExplicitChild of zero or more overrides the
// composite's first choice.
void UBehaviorTreeComponent::Search(int32 InstanceIdx, int32 FrameIdx, int32 PrevChild,
                                    EBTNodeResult::Type LastResult, int32 ExplicitChild)
{
    FBehaviorTreeSearchData SearchData(*this);
    while (true)
    {
        // Taken afresh on each turn, because entering a composite or subtree can move the frames
        // and change the indices.
        FInstance& Instance = *InstanceStack[InstanceIdx];
        FBTPathFrame& Frame = Instance.Path[FrameIdx];
        UBTCompositeNode& Composite = *Frame.Composite;
        const auto* Parallel = Cast<UBTComposite_SimpleParallel>(&Composite);
        int32 Next = ExplicitChild;
        if (Next < 0)
        {
            Next = PrevChild == BTSpecialChild::ReturnToParent
                       ? BTSpecialChild::ReturnToParent
                       : Composite.GetNextChildHandler(SearchData, PrevChild, LastResult);
        }
        ExplicitChild = -1;
        if (Parallel && Next == BTSpecialChild::ReturnToParent && Frame.ParallelMainTask)
        {
            if (!Frame.bParallelMainDone)
            {
                // The background branch ended while the main task runs: it starts again next tick.
                Frame.ChildIdx = UBTComposite_SimpleParallel::BackgroundChild;
                UpdateAuxNodes();
                ScheduleRequest(FRequest{EBTRequestKind::RestartChild, InstanceIdx, &Composite,
                                         UBTComposite_SimpleParallel::BackgroundChild,
                                         EBTNodeResult::Aborted});
                return;
            }
            // A parallel returns the main task's result, not that of the background branch.
            LastResult = Frame.ParallelMainResult;
        }
        if (Next == BTSpecialChild::ReturnToParent)
        {
            // The composite is finished. Its result passes to the parent's decorators and then to
            // the parent, which chooses its next child on the following turn.
            Instance.Path.Pop();
            if (FrameIdx > 0)
            {
                --FrameIdx;
                LeaveChild(InstanceIdx, FrameIdx, LastResult);
                PrevChild = Instance.Path[FrameIdx].ChildIdx;
                continue;
            }
            if (InstanceIdx == 0)
            {
                // The root ended.
                UpdateAuxNodes();
                if (ExecutionMode == EBTExecutionMode::SingleRun)
                {
                    // The search runs inside ProcessExecutionRequest, which performs the stop
                    // after it returns.
                    bDeferredStop = true;
                }
                else
                {
                    // Queued rather than looped, so a tree whose tasks end at once cannot keep a
                    // single frame busy forever.
                    ScheduleRequest(FRequest{EBTRequestKind::RootStart});
                }
                return;
            }
            // A subtree ended: its run-behaviour task ends with its result.
            PopInstance(true);
            --InstanceIdx;
            FInstance& Below = *InstanceStack[InstanceIdx];
            if (const UBTTaskNode* Task = Below.ActiveTask)
            {
                // The run-behaviour task stayed active in the lower instance all the while; it
                // ends here, without a call to OnTaskFinished.
                Below.ActiveTask = nullptr;
                Below.TaskState = EBTTaskState::None;
                Task->WrappedOnTaskFinished(*this, Below.NodeMemory(*Task), LastResult);
            }
            FrameIdx = Below.Path.Num() - 1;
            LeaveChild(InstanceIdx, FrameIdx, LastResult);
            PrevChild = Below.Path[FrameIdx].ChildIdx;
            continue;
        }
        // A refused child counts as failed and the composite is asked again. For a composite that
        // goes on after a failure, this is how it falls through to later children.
        if (!CanExecuteChild(InstanceIdx, Composite, Next))
        {
            Frame.ChildIdx = Next;
            Frame.bChildActive = false;
            PrevChild = Next;
            LastResult = EBTNodeResult::Failed;
            continue;
        }
        Frame.ChildIdx = Next;
        Frame.bChildActive = true;
        for (const UBTDecorator* Decorator : Composite.Children[Next].Decorators)
        {
            if (Decorator)
            {
                Decorator->WrappedOnNodeActivation(SearchData);
            }
        }
        if (UBTCompositeNode* ChildComposite = Composite.Children[Next].ChildComposite)
        {
            // This may grow the path and move its frames, so Frame is not used again before the
            // next turn.
            EnterComposite(InstanceIdx, *ChildComposite);
            ++FrameIdx;
            PrevChild = BTSpecialChild::NotInitialized;
            continue;
        }
        const UBTTaskNode* Task = Composite.Children[Next].ChildTask;
        // An empty child slot behaves like a task that failed.
        if (!Task)
        {
            LeaveChild(InstanceIdx, FrameIdx, LastResult = EBTNodeResult::Failed);
            PrevChild = Next;
            continue;
        }
        for (const UBTService* Service : Task->Services)
        {
            if (Service)
            {
                Service->NotifyParentActivation(SearchData);
            }
        }
        const bool bParallelMain = Parallel && Next == UBTComposite_SimpleParallel::MainChild;
        if (bParallelMain)
        {
            // Kept in the frame so that ActiveTask stays free for the background branch.
            Frame.ParallelMainTask = Task;
            Frame.bParallelMainDone = false;
        }
        else
        {
            Instance.ActiveTask = Task;
            Instance.TaskState = EBTTaskState::Active;
        }
        // Services and observers become relevant before the task executes.
        UpdateAuxNodes();
        const int32 StackBefore = InstanceStack.Num();
        // Lets OnTaskFinished recognise a task that finishes inside its own ExecuteTask. The
        // result is then parked in ExecutingTaskFinish and used below.
        ExecutingTask = Task;
        ExecutingTaskFinish = EBTNodeResult::InProgress;
        EBTNodeResult::Type Result =
            Task->WrappedExecuteTask(*this, InstanceStack[InstanceIdx]->NodeMemory(*Task));
        ExecutingTask = nullptr;
        if (Result == EBTNodeResult::InProgress && ExecutingTaskFinish != EBTNodeResult::InProgress)
        {
            Result = ExecutingTaskFinish;
        }
        // Fetched again, since ExecuteTask may have pushed a subtree.
        FInstance& Owner = *InstanceStack[InstanceIdx];
        FBTPathFrame& OwnerFrame = Owner.Path[FrameIdx];
        if (bParallelMain)
        {
            if (Result == EBTNodeResult::InProgress)
            {
                // The main task runs on; the background branch starts beside it.
                PrevChild = UBTComposite_SimpleParallel::MainChild;
                LastResult = EBTNodeResult::InProgress;
                continue;
            }
            // The main task ended at once, so the background branch never starts and the parallel
            // is left on the next turn.
            OwnerFrame.bParallelMainDone = true;
            OwnerFrame.ParallelMainResult = Result;
            Task->WrappedOnTaskFinished(*this, Owner.NodeMemory(*Task), Result);
            // The stored result is passed by reference, so a decorator's change also reaches the
            // value the parallel returns.
            LeaveChild(InstanceIdx, FrameIdx, OwnerFrame.ParallelMainResult);
            LastResult = OwnerFrame.ParallelMainResult;
            PrevChild = BTSpecialChild::ReturnToParent;
            continue;
        }
        if (Result == EBTNodeResult::InProgress)
        {
            if (InstanceStack.Num() > StackBefore)
            {
                // A run-behaviour task pushed its subtree: the search goes on in it.
                InstanceIdx = InstanceStack.Num() - 1;
                EnterComposite(InstanceIdx, *InstanceStack[InstanceIdx]->TreeAsset->RootNode);
                FrameIdx = 0;
                PrevChild = BTSpecialChild::NotInitialized;
                continue;
            }
            // A latent task is now running; OnTaskFinished will queue the next step.
            return;
        }
        Owner.ActiveTask = nullptr;
        Owner.TaskState = EBTTaskState::None;
        Task->WrappedOnTaskFinished(*this, Owner.NodeMemory(*Task), Result);
        UpdateAuxNodes(Owner, false);
        // The follow-up waits for a later tick, so a sequence of instant tasks takes one tick for
        // each. The child stays marked active until then, which the check in
        // ProcessExecutionRequest relies on.
        ScheduleRequest(
            FRequest{EBTRequestKind::ChildFinished, InstanceIdx, OwnerFrame.Composite, Next, Result});
        return;
    }
}

// ---- Relevant auxiliary nodes -------------------------------------------------------------------

void UBehaviorTreeComponent::UpdateAuxNodes()
{
    // Lower instances are included, as their services and observers stay relevant while a subtree
    // runs above them.
    for (const TUniquePtr<FInstance>& Instance : InstanceStack)
    {
        UpdateAuxNodes(*Instance, false);
    }
}

// Works out which nodes should be relevant from the current path, then notifies only the
// differences. With bClear the wanted list is empty, so all active nodes cease.
void UBehaviorTreeComponent::UpdateAuxNodes(FInstance& Instance, bool bClear)
{
    TArray<const UBTAuxiliaryNode*> Wanted;
    if (!bClear)
    {
        auto AddServices = [&Wanted](const TArray<UBTService*>& Services)
        {
            for (const UBTService* Service : Services)
            {
                if (Service)
                {
                    Wanted.Add(Service);
                }
            }
        };
        for (const FBTPathFrame& Frame : Instance.Path)
        {
            const UBTCompositeNode& Composite = *Frame.Composite;
            AddServices(Composite.Services);
            for (int32 ChildIdx = 0; ChildIdx < Composite.Children.Num(); ++ChildIdx)
            {
                // Children before the current one can only interrupt it if the composite allows
                // it. With child 2 current, the decorators on 0 and 1 are candidates.
                const bool bHigherPriority = ChildIdx < Frame.ChildIdx && Composite.CanAbortLowerPriority();
                const bool bActive = ChildIdx == Frame.ChildIdx && Frame.bChildActive;
                // The main child stays observed although the frame's ChildIdx has moved to the
                // background child.
                const bool bParallelMain = Frame.ParallelMainTask && !Frame.bParallelMainDone &&
                                           ChildIdx == UBTComposite_SimpleParallel::MainChild;
                for (const UBTDecorator* Decorator : Composite.Children[ChildIdx].Decorators)
                {
                    if (!Decorator)
                    {
                        continue;
                    }
                    const EBTFlowAbortMode::Type Mode = Decorator->GetFlowAbortMode();
                    const bool bObservesOwn =
                        Mode == EBTFlowAbortMode::Self || Mode == EBTFlowAbortMode::Both;
                    const bool bObservesLower =
                        Mode == EBTFlowAbortMode::LowerPriority || Mode == EBTFlowAbortMode::Both;
                    // LowerPriority decorators are watched while a later child runs, Self
                    // decorators while their own child runs, and Both in either case. A decorator
                    // with mode None is never added.
                    if ((bHigherPriority && bObservesLower) || ((bActive || bParallelMain) && bObservesOwn))
                    {
                        Wanted.Add(Decorator);
                    }
                }
            }
            if (Frame.ParallelMainTask && !Frame.bParallelMainDone)
            {
                AddServices(Frame.ParallelMainTask->Services);
            }
        }
        if (Instance.ActiveTask && Instance.TaskState != EBTTaskState::None)
        {
            AddServices(Instance.ActiveTask->Services);
        }
        std::stable_sort(Wanted.begin(), Wanted.end(),
                         [](const UBTAuxiliaryNode* A, const UBTAuxiliaryNode* B)
                         { return A->GetExecutionIndex() < B->GetExecutionIndex(); });
    }
    const TArray<const UBTAuxiliaryNode*> Previous = Instance.ActiveAuxNodes;
    // Stored before the callbacks, so queries such as IsAuxNodeActive already see the new list.
    Instance.ActiveAuxNodes = Wanted;
    // Nodes cease in reverse execution order before any new node becomes relevant, so outer nodes
    // outlast the inner ones.
    for (int32 Index = Previous.Num() - 1; Index >= 0; --Index)
    {
        if (!Wanted.Contains(Previous[Index]))
        {
            Previous[Index]->WrappedOnCeaseRelevant(*this, Instance.NodeMemory(*Previous[Index]));
        }
    }
    for (const UBTAuxiliaryNode* Aux : Wanted)
    {
        if (!Previous.Contains(Aux))
        {
            Aux->WrappedOnBecomeRelevant(*this, Instance.NodeMemory(*Aux));
        }
    }
}

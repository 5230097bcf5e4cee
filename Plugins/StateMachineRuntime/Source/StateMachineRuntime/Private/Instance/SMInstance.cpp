/*
 * Runs one state machine from its class data to its shutdown: builds the graph for a context
 * object, ticks and updates it, switches states and reports changes to script events and
 * delegates. Initialisation goes through Initialize and then FinishInitialize, either directly on
 * the game thread or from a pool task by way of CompleteAsyncInitialization; Start and Update
 * return at once until that has ended. Instances form a tree through ReferenceOwner, and the
 * primary at its top holds the look-ups by path guid, the redirect map and the state history. The
 * Find methods therefore ask the primary, while notifications travel from the instance that owns a
 * state up to it.
 */
#include "Instance/SMInstance.h"

#include "Async/GameThreadTaskQueue.h"
#include "Component/SMStateMachineComponent.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/ThreadingBase.h"
#include "Instance/SMGraphConstruction.h"
#include "Instance/SMGraphPropertyCache.h"
#include "Instance/SMInitializeAsyncTask.h"
#include "Instance/SMInitializeLatentAction.h"
#include "Instance/SMInputUtils.h"
#include "Instance/SMInstanceTickable.h"
#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMStateMachineInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "Nodes/SMState.h"
#include "SMReflectionHelpers.h"
#include "SMRuntimeSettings.h"
#include "SMScratch.h"
#include "SMUtils.h"
#include "StateMachineRuntimeLog.h"

#include <algorithm>

IMPLEMENT_CLASS(USMStateMachineInterface, "/Script/StateMachineRuntime") {}

IMPLEMENT_CLASS(USMStateMachineNetworkedInterface, "/Script/StateMachineRuntime")
{
    Class.Function(TEXT("HasAuthority"), &ISMStateMachineNetworkedInterface::HasAuthority, {},
                   FUNC_BlueprintPure);
    Class.Function(TEXT("IsConfiguredForNetworking"),
                   &ISMStateMachineNetworkedInterface::IsConfiguredForNetworking, {}, FUNC_BlueprintPure);
    Class.Function(TEXT("IsSimulatedProxy"), &ISMStateMachineNetworkedInterface::IsSimulatedProxy, {},
                   FUNC_BlueprintPure);
}

// Registration is by name: the rep-notify, the script event dispatch and the delegates bound by
// function name all find members through these strings, so renaming a member means changing each
// string that names it.
IMPLEMENT_CLASS(USMInstance, "/Script/StateMachineRuntime", CLASS_ThreadSafe)
{
    // Remote calls of a script class travel through the actor that owns the component owner.
    UNetDriver::SetNetOwnerResolver(Class.GetClass(),
                                    [](const UObject* Object) -> AActor*
                                    {
                                        const USMStateMachineComponent* Owner =
                                            static_cast<const USMInstance*>(Object)->GetComponentOwner();
                                        return Owner ? Owner->GetOwner() : nullptr;
                                    });
    const EPropertyFlags Replicated = CPF_Net | CPF_Replicated;
    REFLECT_PROPERTY(Class, ReplicatedReferences, CPF_Transient | Replicated | CPF_RepNotify);
    REFLECT_PROPERTY(Class, RootStateMachineGuid);
    REFLECT_PROPERTY(Class, OnPreStateMachineInitializedEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStateMachineInitializedEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStateMachineStartedEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStateMachineUpdatedEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStateMachineStoppedEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStateMachineShutdownEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStateMachineTransitionTakenEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStateMachineStateChangedEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStateMachineStateStartedEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, ComponentOwner);
    REFLECT_PROPERTY(Class, NetworkInterface);
    REFLECT_PROPERTY(Class, RootStateMachine);
    REFLECT_PROPERTY(Class, R_StateMachineContext, CPF_Transient | Replicated);
    REFLECT_PROPERTY(Class, ReferenceOwner);
    REFLECT_PROPERTY(Class, StateMachineClass, CPF_Edit);
    REFLECT_PROPERTY(Class, bAutoManageTime, CPF_Edit | Replicated);
    REFLECT_PROPERTY(Class, bStopOnEndState, CPF_Edit | Replicated);
    REFLECT_PROPERTY(Class, bCanEverTick, CPF_Edit | Replicated);
    REFLECT_PROPERTY(Class, bCanTickWhenPaused, CPF_Edit | Replicated);
    REFLECT_PROPERTY(Class, bTickRegistered, CPF_Edit);
    REFLECT_PROPERTY(Class, bTickBeforeInitialize, CPF_Edit);
    REFLECT_PROPERTY(Class, bTickBeforeBeginPlay, CPF_Edit);
    REFLECT_PROPERTY(Class, TickInterval, CPF_Edit | Replicated);
    REFLECT_PROPERTY(Class, InputComponent, CPF_Transient);
    REFLECT_PROPERTY(Class, AutoReceiveInput, CPF_Edit | Replicated);
    REFLECT_PROPERTY(Class, InputPriority, CPF_Edit | Replicated);
    REFLECT_PROPERTY(Class, bBlockInput, CPF_Edit | Replicated);
    REFLECT_PROPERTY(Class, StateHistory, CPF_VisibleAnywhere);
    REFLECT_PROPERTY(Class, StateHistoryMaxCount, CPF_Edit);
    REFLECT_PROPERTY(Class, bEnableLogging, CPF_Edit);
    REFLECT_PROPERTY(Class, bLogStateChange, CPF_Edit);
    REFLECT_PROPERTY(Class, bLogTransitionTaken, CPF_Edit);
    REFLECT_PROPERTY(Class, bCanReplicateAsReference, CPF_Edit);
    REFLECT_PROPERTY(Class, PathGuidRedirectMap, CPF_Edit);
    REFLECT_PROPERTY(Class, RootPathGuidCache);
    REFLECT_PROPERTY(Class, ReferenceTemplates, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, NodeExposedFunctions);

    Class.Interface<ISMStateMachineInterface>();
    Class.Interface<ISMInstanceInterface>();

    // Functions with these flags can be implemented by a script class; the native method of the
    // same name asks for such an implementation before it runs its own.
    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    REFLECT_FUNCTION(Class, OnStateMachineInitialStateLoaded, {TEXT("StateGuid")}, Event);
    REFLECT_FUNCTION(Class, Tick, {TEXT("DeltaTime")}, Event);
    REFLECT_FUNCTION(Class, OnPreStateMachineInitialized, {}, Event);
    REFLECT_FUNCTION(Class, OnStateMachineInitialized, {}, Event);
    REFLECT_FUNCTION(Class, OnStateMachineStart, {}, Event);
    REFLECT_FUNCTION(Class, OnStateMachineUpdate, {TEXT("DeltaSeconds")}, Event);
    REFLECT_FUNCTION(Class, OnStateMachineStop, {}, Event);
    REFLECT_FUNCTION(Class, OnStateMachineShutdown, {}, Event);
    REFLECT_FUNCTION(Class, OnStateMachineTransitionTaken, {TEXT("Transition")}, Event);
    REFLECT_FUNCTION(Class, OnStateMachineStateChanged, {TEXT("ToState"), TEXT("FromState")}, Event);
    REFLECT_FUNCTION(Class, OnStateMachineStateStarted, {TEXT("State")}, Event);

    const EFunctionFlags Callable = FUNC_BlueprintCallable;
    const EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, Initialize, {TEXT("Context")}, Callable);
    REFLECT_FUNCTION(Class, Start, {}, Callable);
    REFLECT_FUNCTION(Class, Update, {TEXT("DeltaSeconds")}, Callable);
    REFLECT_FUNCTION(Class, Stop, {}, Callable);
    REFLECT_FUNCTION(Class, Restart, {}, Callable);
    REFLECT_FUNCTION(Class, Shutdown, {}, Callable);
    REFLECT_FUNCTION(Class, SetContext, {TEXT("Context")}, Callable);
    REFLECT_FUNCTION(Class, StartWithNewContext, {TEXT("Context")}, Callable);
    REFLECT_FUNCTION(Class, PreloadAllNodeInstances, {}, Callable);
    REFLECT_FUNCTION(Class, REP_OnReplicatedReferencesLoaded, {}, FUNC_None);
    // Ties the property to its handler, so that arriving references can release a callback parked
    // in WaitForReplicatedReferences.
    UNetDriver::SetRepNotify(Class.GetClass(), TEXT("ReplicatedReferences"),
                             TEXT("REP_OnReplicatedReferencesLoaded"));
    REFLECT_FUNCTION(Class, ReplicatedStart, {}, Callable);
    REFLECT_FUNCTION(Class, ReplicatedStop, {}, Callable);
    REFLECT_FUNCTION(Class, ReplicatedRestart, {}, Callable);
    REFLECT_FUNCTION(Class, Internal_Update, {TEXT("DeltaSeconds")}, FUNC_None);
    REFLECT_FUNCTION(Class, RunUpdateAsReference, {TEXT("DeltaSeconds")}, Callable);
    REFLECT_FUNCTION(Class, Internal_EventUpdate, {}, FUNC_None);
    REFLECT_FUNCTION(Class, Internal_EvaluateAndTakeTransitionChainByGuid, {TEXT("PathGuid")}, FUNC_None);
    REFLECT_FUNCTION(Class, Internal_EventCleanup, {TEXT("PathGuid")}, FUNC_None);
    REFLECT_FUNCTION(Class, SetAutoManageTime, {TEXT("Value")}, Callable);
    REFLECT_FUNCTION(Class, CanAutoManageTime, {}, Pure);
    REFLECT_FUNCTION(Class, SetCanEverTick, {TEXT("Value")}, Callable);
    REFLECT_FUNCTION(Class, CanEverTick, {}, Pure);
    REFLECT_FUNCTION(Class, SetCanTickWhenPaused, {TEXT("Value")}, Callable);
    REFLECT_FUNCTION(Class, SetTickBeforeBeginPlay, {TEXT("Value")}, Callable);
    REFLECT_FUNCTION(Class, SetTickInterval, {TEXT("Value")}, Callable);
    REFLECT_FUNCTION(Class, GetTickInterval, {}, Pure);
    REFLECT_FUNCTION(Class, SetTickOnManualUpdate, {TEXT("Value")}, Callable);
    REFLECT_FUNCTION(Class, CanTickOnManualUpdate, {}, Pure);
    REFLECT_FUNCTION(Class, SetStopOnEndState, {TEXT("Value")}, Callable);
    REFLECT_FUNCTION(Class, GetStopOnEndState, {}, Pure);
    REFLECT_FUNCTION(Class, IsTickable, {}, Pure);
    REFLECT_FUNCTION(Class, IsTickableWhenPaused, {}, Pure);
    REFLECT_FUNCTION(Class, IsInitialized, {}, Pure);
    REFLECT_FUNCTION(Class, IsInitializingAsync, {}, Pure);
    REFLECT_FUNCTION(Class, HasStarted, {}, Pure);
    REFLECT_FUNCTION(Class, IsStopping, {}, Pure);
    REFLECT_FUNCTION(Class, AreInitialStatesSetFromLoad, {}, Pure);
    REFLECT_FUNCTION(Class, IsActive, {}, Pure);
    REFLECT_FUNCTION(Class, IsInEndState, {}, Pure);
    REFLECT_FUNCTION(Class, GetComponentOwner, {}, Pure);
    REFLECT_FUNCTION(Class, GetInputComponent, {}, Pure);
    REFLECT_FUNCTION(Class, K2_InitializeAsync, {TEXT("Context"), TEXT("LatentInfo")}, Callable);
    // FUNC_None keeps it away from script callers, yet it must be registered, because the pawn's
    // restart delegate binds it by name.
    REFLECT_FUNCTION(Class, OnContextPawnRestarted, {TEXT("Pawn")}, FUNC_None);
    REFLECT_FUNCTION(Class, GetReferenceOwner, {}, Pure);
    REFLECT_FUNCTION(Class, GetSingleActiveStateInstance, {TEXT("bCheckNested")}, Pure);
    REFLECT_FUNCTION(Class, GetSingleActiveStateGuid, {TEXT("bCheckNested")}, Pure);
    REFLECT_FUNCTION(Class, GetAllActiveStateInstances, {TEXT("ActiveStateInstances")}, Pure);
    REFLECT_FUNCTION(Class, GetAllActiveStateGuids, {TEXT("ActiveGuids")}, Pure);
    REFLECT_FUNCTION(Class, GetRootStateMachineNodeInstance, {}, Pure);
    REFLECT_FUNCTION(Class, GetNodeInstanceByGuid, {TEXT("Guid")}, Pure);
    REFLECT_FUNCTION(Class, GetStateInstanceByGuid, {TEXT("Guid")}, Pure);
    REFLECT_FUNCTION(Class, GetTransitionInstanceByGuid, {TEXT("Guid")}, Pure);
    REFLECT_FUNCTION(Class, GetReferencedInstanceByGuid, {TEXT("Guid")}, Pure);
    REFLECT_FUNCTION(Class, GetStateInstanceByQualifiedName, {TEXT("InFullPath")}, Pure);
    // Script sees the out-parameter forms: the record and bSuccess.
    using FTryGetStateInfo = void (USMInstance::*)(FGuid, FSMStateInfo&, bool&) const;
    using FTryGetTransitionInfo = void (USMInstance::*)(FGuid, FSMTransitionInfo&, bool&) const;
    Class.Function(TEXT("TryGetStateInfo"), static_cast<FTryGetStateInfo>(&USMInstance::TryGetStateInfo),
                   {TEXT("Guid"), TEXT("StateInfo"), TEXT("bSuccess")}, Callable);
    Class.Function(TEXT("TryGetTransitionInfo"),
                   static_cast<FTryGetTransitionInfo>(&USMInstance::TryGetTransitionInfo),
                   {TEXT("Guid"), TEXT("TransitionInfo"), TEXT("bSuccess")}, Callable);
    REFLECT_FUNCTION(Class, GetAllStateInstances, {TEXT("StateInstances")}, Pure);
    REFLECT_FUNCTION(Class, GetAllTransitionInstances, {TEXT("TransitionInstances")}, Pure);
    REFLECT_FUNCTION(Class, GetAllReferencedInstances, {TEXT("bIncludeChildren")}, Pure);
    REFLECT_FUNCTION(Class, SetGuidRedirectMap, {TEXT("InGuidMap")}, Callable);
    REFLECT_FUNCTION(Class, GetStateMachineClass, {}, Pure);
    REFLECT_FUNCTION(Class, GetRootStateMachineNodeClass, {}, Pure);
    REFLECT_FUNCTION(Class, SetStateMachineClass, {TEXT("NewStateMachineClass")}, Callable);
    REFLECT_FUNCTION(Class, SetRootStateMachineNodeClass, {TEXT("NewStateMachineNodeClass")}, Callable);
    REFLECT_FUNCTION(Class, SwitchActiveState, {TEXT("NewStateInstance"), TEXT("bDeactivateOtherStates")},
                     Callable);
    REFLECT_FUNCTION(Class, SwitchActiveStateByQualifiedName,
                     {TEXT("InFullPath"), TEXT("bDeactivateOtherStates")}, Callable);
    REFLECT_FUNCTION(Class, TakeTransitionChain, {TEXT("InTransitionChain")}, Callable);
    REFLECT_FUNCTION(Class, EvaluateTransitions, {}, Callable);
    REFLECT_FUNCTION(Class, EvaluateAndFindTransitionChain,
                     {TEXT("InFirstTransitionInstance"), TEXT("OutTransitionChain"),
                      TEXT("OutDestinationState"), TEXT("bRequirePreviousStateActive")},
                     Callable);
    REFLECT_FUNCTION(Class, EvaluateAndTakeTransitionChain, {TEXT("InFirstTransitionInstance")}, Callable);
    REFLECT_FUNCTION(Class, LoadFromState, {TEXT("FromGuid"), TEXT("bAllParents"), TEXT("bNotify")},
                     Callable);
    REFLECT_FUNCTION(Class, LoadFromMultipleStates, {TEXT("FromGuids"), TEXT("bNotify")}, Callable);
    REFLECT_FUNCTION(Class, ClearLoadedStates, {}, Callable);
    REFLECT_FUNCTION(Class, ClearStateHistory, {}, Callable);
    REFLECT_FUNCTION(Class, GetStateHistoryMaxCount, {}, Pure);
    REFLECT_FUNCTION(Class, SetStateHistoryMaxCount, {TEXT("NewSize")}, Callable);
}

namespace
{
// The handler bound to the context pawn's restart ("ReceiveRestartedDelegate").
const FName PawnRestartedHandler(TEXT("OnContextPawnRestarted"));

// Spin count of the instance's lock over its deferred node list.
constexpr int32 InstanceLockSpinCount = 4000;

// Gives null for a null node or for an object of another class. Asking can create the object, so
// even the const getters built on this may allocate.
template <class TInstance> TInstance* NodeInstanceAs(FSMNode_Base* Node)
{
    return Node ? Cast<TInstance>(Node->GetOrCreateNodeInstance()) : nullptr;
}

// A referenced instance holds no maps: its own graph, referenced roots included, each node once.
void CollectGraphNodes(FSMStateMachine& Root, TArray<FSMNode_Base*>& OutNodes)
{
    TArray<FSMNode_Base*> Collected;
    Root.CollectNodes(Collected, true, false, true);
    for (FSMNode_Base* Node : Collected)
    {
        OutNodes.AddUnique(Node);
    }
}
} // namespace

USMInstance::USMInstance() : RunScratch(MakeUnique<FSMRunScratch>()), CriticalSection(InstanceLockSpinCount)
{
}

// Stays in this file because the unique pointers it destroys need their types complete at this
// point.
USMInstance::~USMInstance() = default;

// ---- Life cycle ------------------------------------------------------------------------------

void USMInstance::Initialize(UObject* Context)
{
    // Running this on an initialised instance is a no-op; Shutdown has to clear the flag first. A
    // null, invalid or unreachable context changes nothing either.
    if (bInitialized || !IsValid(Context) || Context->IsUnreachable())
    {
        return;
    }
    // Set before the other steps because GetWorld answers through the context.
    R_StateMachineContext = Context;
    BuildGraphPropertyCache();
    // Only an instance without a reference owner moves under its context. The pawn restart handler
    // relies on this, since it finds the pawn through the chain of outers.
    if (!ReferenceOwner && GetOuter() != Context)
    {
        Rename(nullptr, Context);
    }
    OnPreStateMachineInitialized();
    // On a worker thread the event above still runs but the delegate is left out, so its listeners
    // do not hear of an asynchronous initialisation at this stage.
    if (IsInGameThread())
    {
        OnPreStateMachineInitializedEvent.Broadcast(this);
    }
    // A class without nodes ends here: bInitialized stays false and no initialised event follows.
    if (!FSMGraphConstruction::BuildInstanceGraph(*this))
    {
        return;
    }
    // A referenced instance stops after its graph is built. Its primary finishes it later from
    // FinishInitialize, once the whole tree of graphs exists.
    if (ReferenceOwner)
    {
        return;
    }
    if (bInitializingAsync)
    {
        // The remaining steps belong on the game thread. The weak pointer turns the posted call
        // into a no-op when the instance is collected before the queue reaches it.
        TWeakObjectPtr<USMInstance> Weak(this);
        FGameThreadTaskQueue::Get().Post(
            [Weak]()
            {
                if (USMInstance* Instance = Weak.Get())
                {
                    Instance->CompleteAsyncInitialization();
                }
            });
    }
    else if (IsInGameThread())
    {
        FinishInitialize();
    }
}

void USMInstance::InitializeAsync(UObject* Context,
                                  const FOnStateMachineInstanceInitializedAsync& OnCompleted)
{
    // One run at a time: a request made while another is pending is dropped together with its
    // callback, which is not stored.
    if (bInitializingAsync || !IsValid(Context) || Context->IsUnreachable())
    {
        return;
    }
    // Set before the task starts, because Initialize reads it on the worker to decide that the
    // completion must be posted.
    bInitializingAsync = true;
    OnInitializedAsync = OnCompleted;
    // The settings' default object is made here, on the game thread, before the worker reads it.
    GetDefault<USMRuntimeSettings>();
    {
        FScopeLock Lock(&CriticalSection);
        // Nodes left over from an abandoned run must not be created by this one.
        DeferredNodes.Empty();
    }
    // Before a garbage collection the handler waits for the worker and finishes the initialisation
    // on the game thread, so the collector does not meet a half-built instance. The bound value
    // true is the handler's bFinishInitialize. Testing the handle first avoids a second
    // registration.
    if (!KeepAliveHandle.IsValid())
    {
        KeepAliveHandle = FCoreUObjectDelegates::GetPreGarbageCollectDelegate().AddUObject(
            this, &USMInstance::WaitForAsyncInitialization, true);
    }
    // Stored before it starts, since FinishInitialize takes a missing task on a primary for a
    // cancelled run.
    AsyncInitializationTask = MakeUnique<FAsyncTask<FSMInitializeAsyncTask>>(this, Context);
    if (IsInGameThread() && GThreadPool)
    {
        AsyncInitializationTask->StartBackgroundTask(GThreadPool);
    }
    else
    {
        // Without a thread pool, or when called off the game thread, the same work runs inside
        // this call. The completion is still posted, so the callback does not come before this
        // method returns.
        AsyncInitializationTask->StartSynchronousTask();
    }
}

void USMInstance::K2_InitializeAsync(UObject* Context, FLatentActionInfo LatentInfo)
{
    // Without a callback target there is no world to wait in: the initialisation still starts, but
    // nothing is resumed.
    UWorld* World = LatentInfo.CallbackTarget ? LatentInfo.CallbackTarget->GetWorld() : nullptr;
    // The manager is asked first, so a graph node that fires again while it still waits does not
    // add a second action under the same target and UUID.
    if (World && !World->GetLatentActionManager().FindExistingAction<FSMInitializeLatentAction>(
                     LatentInfo.CallbackTarget, LatentInfo.UUID))
    {
        World->GetLatentActionManager().AddNewAction(
            LatentInfo.CallbackTarget, LatentInfo.UUID,
            new FSMInitializeLatentAction(
                this,
                [](UObject& Watched)
                {
                    const USMInstance& Instance = static_cast<const USMInstance&>(Watched);
                    return IsValid(&Instance) && Instance.IsInitialized() && !Instance.IsInitializingAsync();
                },
                LatentInfo));
    }
    // Comes last, so the waiting action is in place even if the work runs inside this call.
    InitializeAsync(Context);
}

void USMInstance::CompleteAsyncInitialization()
{
    // A finish before a garbage collection or a cancel may have come first. The posted call finds
    // bInitialized set or bInitializingAsync cleared and has nothing left to do.
    if (bInitialized || !bInitializingAsync)
    {
        return;
    }
    if (IsGarbageCollecting())
    {
        // FinishInitialize creates objects, which must not happen during a collection, so the call
        // goes back to the queue and tries again later.
        TWeakObjectPtr<USMInstance> Weak(this);
        FGameThreadTaskQueue::Get().Post(
            [Weak]()
            {
                if (USMInstance* Instance = Weak.Get())
                {
                    Instance->CompleteAsyncInitialization();
                }
            });
        return;
    }
    // This order is needed: the clean-up releases the task, and FinishInitialize returns without
    // work on a primary that has none.
    FinishInitialize();
    CleanUpAsyncInitialization();
}

void USMInstance::CleanUpAsyncInitialization()
{
    bInitializingAsync = false;
    if (AsyncInitializationTask)
    {
        // A task object must not be destroyed while its work runs, so the end of the work is
        // awaited before the release.
        AsyncInitializationTask->EnsureCompletion();
        AsyncInitializationTask.Reset();
    }
    if (KeepAliveHandle.IsValid())
    {
        FCoreUObjectDelegates::GetPreGarbageCollectDelegate().Remove(KeepAliveHandle);
        KeepAliveHandle.Reset();
    }
}

void USMInstance::CancelAsyncInitialization()
{
    // Cancel takes back a task the pool has not begun. One that is already running cannot be
    // stopped, so it is waited for instead, and only then may the task object go.
    if (AsyncInitializationTask && !AsyncInitializationTask->Cancel())
    {
        AsyncInitializationTask->EnsureCompletion();
    }
    AsyncInitializationTask.Reset();
    // With the callback dropped, a cancelled run reports nothing to whoever asked for it.
    OnInitializedAsync.Unbind();
    // The worker may already have posted its completion; with the flag cleared that call returns
    // at once when it arrives.
    if (!bInitialized)
    {
        bInitializingAsync = false;
    }
    if (IsInGameThread() && KeepAliveHandle.IsValid())
    {
        FCoreUObjectDelegates::GetPreGarbageCollectDelegate().Remove(KeepAliveHandle);
        KeepAliveHandle.Reset();
    }
}

void USMInstance::WaitForAsyncInitialization(bool bFinishInitialize)
{
    // Whichever thread asks waits for the worker here; the steps after this need the game thread.
    if (AsyncInitializationTask && !AsyncInitializationTask->IsDone())
    {
        // The argument lets a task the pool has not begun run on this thread at once, instead of
        // waiting for a free pool thread.
        AsyncInitializationTask->EnsureCompletion(true);
    }
    if (!IsInGameThread())
    {
        return;
    }
    // The completion posted by the worker may still sit in the queue. Doing its work here sets
    // bInitialized, so the posted call becomes a no-op.
    if (bFinishInitialize && !bInitialized && bInitializingAsync)
    {
        FinishInitialize();
        CleanUpAsyncInitialization();
    }
    else if (KeepAliveHandle.IsValid())
    {
        // No finish is wanted or needed, so the handler is removed and later collections do not
        // call it.
        FCoreUObjectDelegates::GetPreGarbageCollectDelegate().Remove(KeepAliveHandle);
        KeepAliveHandle.Reset();
    }
}

// The second half of the initialisation, in a fixed order: deferred node instances, referenced
// instances, input, function handlers, construction scripts, then the flag and the events. A
// primary runs it on its referenced instances before its own input and nodes, so they have had
// their turn when its own event fires.
void USMInstance::FinishInitialize()
{
    if (bInitialized)
    {
        return;
    }
    // Remembered here because the member is cleared below, before the last test that depends on
    // it.
    const bool bWasAsync = bInitializingAsync;
    if (bWasAsync)
    {
        // A primary without a task was cancelled and must not finish. A referenced instance is
        // exempt from this test, since its primary decides when it is finished.
        if (!ReferenceOwner && !AsyncInitializationTask)
        {
            return;
        }
        TArray<FSMNode_Base*> Deferred;
        {
            // The list is moved out under the lock and worked through after it, so the lock is not
            // held while node instances are created.
            FScopeLock Lock(&CriticalSection);
            Deferred = MoveTemp(DeferredNodes);
            DeferredNodes.Empty();
        }
        for (FSMNode_Base* Node : Deferred)
        {
            Node->CreateNodeInstance();
        }
    }
    if (ReferenceOwner)
    {
        // A referenced instance that built no graph (its class has no nodes) stays uninitialised.
        if (RootStateMachine.GetOwningInstance() != this)
        {
            return;
        }
    }
    else
    {
        // The look-ups were filled by BuildInstanceGraph, so this reaches references within
        // references as well. An instance that has already finished returns at once.
        for (USMInstance* Referenced : GetAllReferencedInstances(true))
        {
            Referenced->FinishInitialize();
        }
    }
    InitializeInput();
    TArray<FSMNode_Base*> Nodes;
    RootStateMachine.CollectNodes(Nodes, true, true, true);
    for (FSMNode_Base* Node : Nodes)
    {
        Node->InitializeFunctionHandlers();
    }
    // A second loop, not a second call in the first one: a construction script that reaches
    // another node finds that node's handlers already set up.
    for (FSMNode_Base* Node : Nodes)
    {
        Node->RunConstructionScripts();
    }
    // Set before the events below, so a listener may call Start straight away.
    bInitialized = true;
    if (bWasAsync)
    {
        bInitializingAsync = false;
        // A referenced instance that built no graph returned early above with its flag untouched;
        // it is cleared here too.
        for (USMInstance* Referenced : GetAllReferencedInstances(true))
        {
            Referenced->bInitializingAsync = false;
        }
    }
    // A template must not tick. The object is kept through Shutdown and released in BeginDestroy,
    // so a second initialisation reuses it.
    if (!Tickable && !IsTemplate() && IsInGameThread())
    {
        Tickable = MakeUnique<FSMInstanceTickable>(*this);
    }
    // The cache has served the build. GetOrBuildGraphPropertyCache makes a fresh one for anyone
    // who asks later.
    GraphPropertyCache.Reset();
    OnStateMachineInitialized();
    OnStateMachineInitializedEvent.Broadcast(this);
    // A referenced instance finishes as part of its primary, so the callback comes once, from the
    // primary.
    if (bWasAsync && !ReferenceOwner)
    {
        OnInitializedAsync.ExecuteIfBound(this);
    }
}

void USMInstance::InitializeInput()
{
    // Without a world, with input disabled, or for a class that cannot receive input, no component
    // is made and no pawn is watched.
    if (!GetWorld() || AutoReceiveInput == ESMStateMachineInput::Disabled ||
        !FSMInputUtils::CanReceiveInput(GetClass()))
    {
        return;
    }
    APawn* ContextPawn = Cast<APawn>(R_StateMachineContext);
    if (APlayerController* Controller = FSMInputUtils::InstanceInputController(*this))
    {
        // With a pawn as context the component is made but not pushed onto the controller's stack
        // here; for other contexts it is pushed at once.
        FSMInputUtils::CreateInputComponent(Controller, this, InputComponent, InputPriority, bBlockInput,
                                            !ContextPawn);
    }
    // The pawn may get its controller later or change it, so its restart is listened to even when
    // no controller was found above.
    if (AutoReceiveInput == ESMStateMachineInput::UseContextController && ContextPawn)
    {
        FScriptDelegate Handler;
        Handler.BindUFunction(this, PawnRestartedHandler);
        ContextPawn->ReceiveRestartedDelegate.AddUnique(Handler);
    }
}

void USMInstance::ShutdownInput()
{
    if (UWorld* World = GetWorld())
    {
        FSMInputUtils::RemoveInputComponent(World, InputComponent);
    }
    if (APawn* ContextPawn = Cast<APawn>(R_StateMachineContext))
    {
        ContextPawn->ReceiveRestartedDelegate.Remove(this, PawnRestartedHandler);
    }
}

void USMInstance::OnContextPawnRestarted(APawn* Pawn)
{
    // Only the nearest pawn in the chain of outers counts, so a late call from a pawn the instance
    // has since been moved away from is ignored.
    if (!Pawn || Pawn != FSMInputUtils::FirstPawnOuter(this))
    {
        return;
    }
    FSMInputUtils::RebindInputComponent(GetWorld(), Pawn->GetController(), this, InputComponent,
                                        InputPriority, bBlockInput);
}

void USMInstance::BeginDestroy()
{
    // Comes first, while the tickable and the object itself still exist; it also waits out an
    // initialisation task that is still running.
    Shutdown();
    Tickable.Reset();
    UObject::BeginDestroy();
}

bool USMInstance::IsActive() const
{
    return bInitialized && RootStateMachine.IsActive();
}

TSharedPtr<FSMGraphPropertyCache, ESPMode::ThreadSafe> USMInstance::GetGraphPropertyCache() const
{
    return GraphPropertyCache;
}

void USMInstance::BuildGraphPropertyCache()
{
    // Filled through a local pointer and assigned at the end, so GraphPropertyCache does not refer
    // to a half-filled cache.
    TSharedPtr<FSMGraphPropertyCache, ESPMode::ThreadSafe> Fresh =
        MakeShared<FSMGraphPropertyCache, ESPMode::ThreadSafe>();
    TArray<FSMGraphProperty_Base_Runtime*> Properties;
    FSMUtils::CollectGraphProperties(GetClass(), this, Properties, Fresh.Get());
    TMap<FGuid, FSMGraphProperty_Base_Runtime*> ByGuid;
    for (FSMGraphProperty_Base_Runtime* Property : Properties)
    {
        // When two properties carry the same guid, the later one replaces the earlier.
        ByGuid.Add(Property->GetGuid(), Property);
    }
    Fresh->StoreInstanceProperties(ByGuid);
    GraphPropertyCache = Fresh;
}

TSharedPtr<FSMGraphPropertyCache, ESPMode::ThreadSafe> USMInstance::GetOrBuildGraphPropertyCache()
{
    if (!GraphPropertyCache)
    {
        BuildGraphPropertyCache();
    }
    return GraphPropertyCache;
}

void USMInstance::DeferNodeInstanceCreation(FSMNode_Base* Node)
{
    // The list may be filled on a worker and is emptied on the game thread by FinishInitialize,
    // hence the lock.
    FScopeLock Lock(&CriticalSection);
    DeferredNodes.Add(Node);
}

void USMInstance::SetCanEverTick(bool Value)
{
    bCanEverTick = Value;
    // Only the primary tells the network interface, and only one configured for networking. On a
    // referenced instance the call changes just its own flag.
    if (GetPrimaryReferenceOwner() == this && NetworkInterface.GetInterface() &&
        NetworkInterface->IsConfiguredForNetworking())
    {
        NetworkInterface->NetSetCanInstanceNetworkTick(Value);
    }
}

// ---- Events ----------------------------------------------------------------------------------

void USMInstance::OnStateMachineInitialStateLoaded(const FGuid& StateGuid)
{
    // This and the event methods below share one pattern: when DispatchScriptEvent answers true,
    // the native _Implementation is not run. The string has to match the name the function was
    // registered under.
    if (DispatchScriptEvent(this, TEXT("OnStateMachineInitialStateLoaded"), StateGuid))
    {
        return;
    }
    OnStateMachineInitialStateLoaded_Implementation(StateGuid);
}

void USMInstance::Tick(float DeltaTime)
{
    if (DispatchScriptEvent(this, TEXT("Tick"), DeltaTime))
    {
        return;
    }
    // The native tick applies TickInterval and calls Update. A script that takes over Tick takes
    // over both, unless it calls on to this implementation.
    Tick_Implementation(DeltaTime);
}

void USMInstance::OnPreStateMachineInitialized()
{
    if (DispatchScriptEvent(this, TEXT("OnPreStateMachineInitialized")))
    {
        return;
    }
    OnPreStateMachineInitialized_Implementation();
}

void USMInstance::OnStateMachineInitialized()
{
    if (DispatchScriptEvent(this, TEXT("OnStateMachineInitialized")))
    {
        return;
    }
    OnStateMachineInitialized_Implementation();
}

void USMInstance::OnStateMachineStart()
{
    if (DispatchScriptEvent(this, TEXT("OnStateMachineStart")))
    {
        return;
    }
    OnStateMachineStart_Implementation();
}

void USMInstance::OnStateMachineUpdate(float DeltaSeconds)
{
    if (DispatchScriptEvent(this, TEXT("OnStateMachineUpdate"), DeltaSeconds))
    {
        return;
    }
    OnStateMachineUpdate_Implementation(DeltaSeconds);
}

void USMInstance::OnStateMachineStop()
{
    if (DispatchScriptEvent(this, TEXT("OnStateMachineStop")))
    {
        return;
    }
    OnStateMachineStop_Implementation();
}

void USMInstance::OnStateMachineShutdown()
{
    if (DispatchScriptEvent(this, TEXT("OnStateMachineShutdown")))
    {
        return;
    }
    OnStateMachineShutdown_Implementation();
}

void USMInstance::OnStateMachineTransitionTaken(const FSMTransitionInfo& Transition)
{
    if (DispatchScriptEvent(this, TEXT("OnStateMachineTransitionTaken"), Transition))
    {
        return;
    }
    OnStateMachineTransitionTaken_Implementation(Transition);
}

void USMInstance::OnStateMachineStateChanged(const FSMStateInfo& ToState, const FSMStateInfo& FromState)
{
    if (DispatchScriptEvent(this, TEXT("OnStateMachineStateChanged"), ToState, FromState))
    {
        return;
    }
    OnStateMachineStateChanged_Implementation(ToState, FromState);
}

void USMInstance::OnStateMachineStateStarted(const FSMStateInfo& State)
{
    if (DispatchScriptEvent(this, TEXT("OnStateMachineStateStarted"), State))
    {
        return;
    }
    OnStateMachineStateStarted_Implementation(State);
}

// ---- Primary instance and lookups ------------------------------------------------------------

FGuid USMInstance::ResolveGuid(const FGuid& Guid) const
{
    // The primary's map holds for the whole tree, and it is followed for one step only: with A
    // mapped to B and B mapped to C, A resolves to B. A guid without an entry comes back
    // unchanged.
    const FGuid* Redirected = GetPrimaryReferenceOwner()->PathGuidRedirectMap.Find(Guid);
    return Redirected ? *Redirected : Guid;
}

FSMNode_Base* USMInstance::LookUpNode(const FGuid& PathGuid) const
{
    // With a shared record the instance's own maps are empty. The record knows a node by its
    // offset within an instance, so this object is passed along to turn the index into one of its
    // own nodes.
    if (SharedLookups)
    {
        return SharedLookups->Find<FSMNode_Base>(SharedLookups->NodeByPathGuid, *this, PathGuid);
    }
    FSMNode_Base* const* Found = NodeMap.Find(PathGuid);
    return Found ? *Found : nullptr;
}

FSMState_Base* USMInstance::LookUpState(const FGuid& PathGuid) const
{
    if (SharedLookups)
    {
        return SharedLookups->Find<FSMState_Base>(SharedLookups->StateByPathGuid, *this, PathGuid);
    }
    FSMState_Base* const* Found = StateMap.Find(PathGuid);
    return Found ? *Found : nullptr;
}

FSMTransition* USMInstance::LookUpTransition(const FGuid& PathGuid) const
{
    if (SharedLookups)
    {
        return SharedLookups->Find<FSMTransition>(SharedLookups->TransitionByPathGuid, *this, PathGuid);
    }
    FSMTransition* const* Found = TransitionMap.Find(PathGuid);
    return Found ? *Found : nullptr;
}

// Passes each state of whichever look-up is in use to Func. The table is being iterated meanwhile,
// so Func must not do anything that changes the look-ups, such as shutting the instance down.
template <class TFunc> void USMInstance::ForEachLookUpState(TFunc&& Func) const
{
    if (SharedLookups)
    {
        for (const TPair<FGuid, int32>& Pair : SharedLookups->StateByPathGuid)
        {
            Func(SharedLookups->NodeIn<FSMState_Base>(*this, Pair.Value));
        }
        return;
    }
    for (const TPair<FGuid, FSMState_Base*>& Pair : StateMap)
    {
        Func(Pair.Value);
    }
}

template <class TFunc> void USMInstance::ForEachLookUpTransition(TFunc&& Func) const
{
    if (SharedLookups)
    {
        for (const TPair<FGuid, int32>& Pair : SharedLookups->TransitionByPathGuid)
        {
            Func(SharedLookups->NodeIn<FSMTransition>(*this, Pair.Value));
        }
        return;
    }
    for (const TPair<FGuid, FSMTransition*>& Pair : TransitionMap)
    {
        Func(Pair.Value);
    }
}

FSMNode_Base* USMInstance::FindNodeByGuid(const FGuid& Guid) const
{
    // Redirects and tables both come from the primary, so a referenced instance gives the same
    // answer as its primary. The LookUp methods do neither step: they take the guid as it is and
    // read their own instance's tables.
    const USMInstance* Primary = GetPrimaryReferenceOwner();
    return Primary->LookUpNode(ResolveGuid(Guid));
}

FSMState_Base* USMInstance::FindStateByGuid(const FGuid& Guid) const
{
    const USMInstance* Primary = GetPrimaryReferenceOwner();
    return Primary->LookUpState(ResolveGuid(Guid));
}

FSMTransition* USMInstance::FindTransitionByGuid(const FGuid& Guid) const
{
    const USMInstance* Primary = GetPrimaryReferenceOwner();
    return Primary->LookUpTransition(ResolveGuid(Guid));
}

USMNodeInstance* USMInstance::GetNodeInstanceByGuid(const FGuid& Guid) const
{
    FSMNode_Base* Node = FindNodeByGuid(Guid);
    return Node ? Node->GetOrCreateNodeInstance() : nullptr;
}

USMStateInstance_Base* USMInstance::GetStateInstanceByGuid(const FGuid& Guid) const
{
    return NodeInstanceAs<USMStateInstance_Base>(FindStateByGuid(Guid));
}

USMTransitionInstance* USMInstance::GetTransitionInstanceByGuid(const FGuid& Guid) const
{
    return NodeInstanceAs<USMTransitionInstance>(FindTransitionByGuid(Guid));
}

USMInstance* USMInstance::GetReferencedInstanceByGuid(const FGuid& Guid) const
{
    // Null comes back for an unknown guid, for a plain state and for a machine that refers to no
    // instance.
    FSMState_Base* State = FindStateByGuid(Guid);
    FSMStateMachine* Machine = State ? State->AsStateMachine() : nullptr;
    return Machine ? Machine->ReferencedStateMachine : nullptr;
}

USMStateInstance_Base* USMInstance::GetStateInstanceByQualifiedName(const FString& InFullPath) const
{
    const USMInstance* Primary = GetPrimaryReferenceOwner();
    TArray<FString> Parts;
    // Empty parts are dropped, so "A..B" reads as A, then B. For "Combat.Attack" the walk starts
    // at the root, finds Combat among the root's states and then Attack among those of Combat.
    InFullPath.ParseIntoArray(Parts, ".", true);
    FSMStateMachine& Root = const_cast<FSMStateMachine&>(Primary->RootStateMachine);
    // A path without parts, or a root whose node instance is not a USMStateMachineInstance,
    // answers null before the walk begins.
    if (Parts.IsEmpty() || !Cast<USMStateMachineInstance>(Root.GetOrCreateNodeInstance()))
    {
        return nullptr;
    }
    FSMState_Base* Current = &Root;
    for (const FString& Part : Parts)
    {
        if (const FSMStateMachine* Machine = Current->AsStateMachine())
        {
            // Only "Root" on the root machine stays put after a miss ("Root" names the root
            // machine itself); any other miss answers null.
            if (FSMState_Base* Found = Machine->FindContainedStateByName(Part))
            {
                Current = Found;
            }
            else if (!Part.Equals(TEXT("Root"), ESearchCase::IgnoreCase) ||
                     !Current->NodeName.Equals(TEXT("Root"), ESearchCase::IgnoreCase))
            {
                return nullptr;
            }
        }
        // For a plain state no search was made, so a part is accepted only when it names that
        // state itself. After Idle, a further part "Run" answers null, while a repeated "Idle"
        // stays where it is.
        if (!Current->NodeName.Equals(Part, ESearchCase::IgnoreCase))
        {
            return nullptr;
        }
    }
    return NodeInstanceAs<USMStateInstance_Base>(Current);
}

bool USMInstance::TryGetStateInfo(const FGuid& Guid, FSMStateInfo& StateInfo) const
{
    const FSMState_Base* State = FindStateByGuid(Guid);
    // On a miss the out-parameter keeps its old value, so callers must test the result before they
    // read it.
    if (!State)
    {
        return false;
    }
    StateInfo = FSMStateInfo(*State);
    return true;
}

bool USMInstance::TryGetTransitionInfo(const FGuid& Guid, FSMTransitionInfo& TransitionInfo) const
{
    const FSMTransition* Transition = FindTransitionByGuid(Guid);
    if (!Transition)
    {
        return false;
    }
    TransitionInfo = FSMTransitionInfo(*Transition);
    return true;
}

void USMInstance::TryGetStateInfo(FGuid Guid, FSMStateInfo& StateInfo, bool& bSuccess) const
{
    bSuccess = TryGetStateInfo(Guid, StateInfo);
}

void USMInstance::TryGetTransitionInfo(FGuid Guid, FSMTransitionInfo& TransitionInfo, bool& bSuccess) const
{
    bSuccess = TryGetTransitionInfo(Guid, TransitionInfo);
}

// ---- Active states -----------------------------------------------------------------------------

FSMState_Base* USMInstance::GetSingleActiveState(bool bCheckNested) const
{
    FSMState_Base* Current = RootStateMachine.GetSingleActiveState();
    // Each round goes one machine deeper and ends at a plain state or at a machine with no active
    // state; that last state is the answer. A machine that named itself would loop for ever, so
    // this case ends the walk too.
    while (bCheckNested && Current)
    {
        const FSMStateMachine* Machine = Current->AsStateMachine();
        FSMState_Base* Next = Machine ? Machine->GetSingleActiveState() : nullptr;
        if (!Next || Next == Current)
        {
            break;
        }
        Current = Next;
    }
    return Current;
}

FGuid USMInstance::GetSingleActiveStateGuid(bool bCheckNested) const
{
    const FSMState_Base* State = GetSingleActiveState(bCheckNested);
    // FGuid() is the invalid guid and stands for no active state.
    return State ? State->PathGuid : FGuid();
}

USMStateInstance_Base* USMInstance::GetSingleActiveStateInstance(bool bCheckNested) const
{
    return NodeInstanceAs<USMStateInstance_Base>(GetSingleActiveState(bCheckNested));
}

bool USMInstance::TryGetNestedActiveState(FSMStateInfo& FoundState) const
{
    const FSMState_Base* State = GetSingleActiveState(true);
    if (!State)
    {
        return false;
    }
    FoundState = FSMStateInfo(*State);
    return true;
}

void USMInstance::GetAllActiveStateGuids(TArray<FGuid>& ActiveGuids) const
{
    // Emptied first, so the caller's old entries are gone even when nothing is active.
    ActiveGuids.Empty();
    TArray<FSMState_Base*> States;
    RootStateMachine.GetAllActiveStates(States);
    for (const FSMState_Base* State : States)
    {
        ActiveGuids.AddUnique(State->PathGuid);
    }
}

void USMInstance::GetAllActiveStateInstances(TArray<USMStateInstance_Base*>& ActiveStateInstances) const
{
    ActiveStateInstances.Empty();
    TArray<FSMState_Base*> States;
    RootStateMachine.GetAllActiveStates(States);
    for (FSMState_Base* State : States)
    {
        // A state whose object is not a USMStateInstance_Base is left out, so this list can be
        // shorter than the list of guids.
        if (USMStateInstance_Base* Instance = NodeInstanceAs<USMStateInstance_Base>(State))
        {
            ActiveStateInstances.AddUnique(Instance);
        }
    }
}

bool USMInstance::IsInEndState() const
{
    return RootStateMachine.IsInEndState();
}

// ---- Node instances and referenced instances ---------------------------------------------------

void USMInstance::GetAllStateInstances(TArray<USMStateInstance_Base*>& StateInstances) const
{
    StateInstances.Empty();
    if (ReferenceOwner)
    {
        TArray<FSMNode_Base*> Nodes;
        // The cast is needed because the collected nodes are mutable: asking one for its instance
        // may create it.
        CollectGraphNodes(const_cast<FSMStateMachine&>(RootStateMachine), Nodes);
        for (FSMNode_Base* Node : Nodes)
        {
            // The kind of node is tested before its instance is asked for, so no object is created
            // for a transition.
            if (USMStateInstance_Base* Instance =
                    Node->AsStateBase() ? NodeInstanceAs<USMStateInstance_Base>(Node) : nullptr)
            {
                StateInstances.AddUnique(Instance);
            }
        }
        return;
    }
    ForEachLookUpState(
        [&StateInstances](FSMState_Base* State)
        {
            if (USMStateInstance_Base* Instance = NodeInstanceAs<USMStateInstance_Base>(State))
            {
                StateInstances.AddUnique(Instance);
            }
        });
}

void USMInstance::GetAllTransitionInstances(TArray<USMTransitionInstance*>& TransitionInstances) const
{
    TransitionInstances.Empty();
    if (ReferenceOwner)
    {
        TArray<FSMNode_Base*> Nodes;
        CollectGraphNodes(const_cast<FSMStateMachine&>(RootStateMachine), Nodes);
        for (FSMNode_Base* Node : Nodes)
        {
            if (USMTransitionInstance* Instance =
                    Node->AsTransition() ? NodeInstanceAs<USMTransitionInstance>(Node) : nullptr)
            {
                TransitionInstances.AddUnique(Instance);
            }
        }
        return;
    }
    ForEachLookUpTransition(
        [&TransitionInstances](FSMTransition* Transition)
        {
            if (USMTransitionInstance* Instance = NodeInstanceAs<USMTransitionInstance>(Transition))
            {
                TransitionInstances.AddUnique(Instance);
            }
        });
}

TArray<USMInstance*> USMInstance::GetAllReferencedInstances(bool bIncludeChildren) const
{
    TArray<USMInstance*> Result;
    // These tables are filled on a primary only, so a referenced instance answers with an empty
    // list. A guid that resolves to no machine, or to one without a reference, is passed over
    // below.
    for (const FGuid& MachineGuid : SharedLookups ? SharedLookups->StateMachineGuids : StateMachineGuids)
    {
        FSMState_Base* const Found = LookUpState(ResolveGuid(MachineGuid));
        const FSMStateMachine* Machine = Found ? Found->AsStateMachine() : nullptr;
        USMInstance* Referenced = Machine ? Machine->ReferencedStateMachine : nullptr;
        if (!Referenced)
        {
            continue;
        }
        // Without children, an instance counts only if this one's own graph refers to it. One that
        // is reached through another reference names that other instance in
        // IsReferencedByInstance.
        if (bIncludeChildren || Referenced->RootStateMachine.IsReferencedByInstance == this)
        {
            Result.AddUnique(Referenced);
        }
    }
    return Result;
}

USMStateMachineInstance* USMInstance::GetRootStateMachineNodeInstance() const
{
    return NodeInstanceAs<USMStateMachineInstance>(const_cast<FSMStateMachine*>(&RootStateMachine));
}

// ---- Clearing ----------------------------------------------------------------------------------

namespace
{
// Adds State to its owner's temporary initial states (a reference node's contents live in the
// referenced instance, so nothing is added there). False when the state or owner is missing.
bool AddLoadedState(FSMState_Base* State)
{
    FSMStateMachine* Owner = State ? State->GetOwnerNode() : nullptr;
    if (!Owner)
    {
        return false;
    }
    if (!Owner->IsReference() && Owner->States.Contains(State) && !Owner->LoadedInitialStates.Contains(State))
    {
        Owner->LoadedInitialStates.Add(State);
    }
    // True also when nothing was added, because the state was listed already or its owner is a
    // reference: callers want to know whether state and owner exist, not whether a list has grown.
    return true;
}
} // namespace

// Makes a state an initial state of its machine for the next start and, with bAllParents, does the
// same for the machines above it. Say the root holds machine M and M holds state S: the first
// round adds S to M's list, the second adds M to the root's list, and the walk ends there because
// M's owner is the root.
void USMInstance::LoadFromState(const FGuid& FromGuid, bool bAllParents, bool bNotify)
{
    FGuid Guid = FromGuid;
    // The limit on depth ends the walk even if the owner links were to form a loop.
    for (int32 Depth = 0; Depth < 1024 && Guid.IsValid(); ++Depth)
    {
        FSMState_Base* State = LookUpState(ResolveGuid(Guid));
        if (!AddLoadedState(State))
        {
            return;
        }
        if (bNotify)
        {
            bInitialStatesSetFromLoad = true;
            OnStateMachineInitialStateLoaded(Guid);
        }
        FSMStateMachine* Owner = State->GetOwnerNode();
        if (!bAllParents || Owner->Guid == RootStateMachineGuid)
        {
            return;
        }
        Guid = Owner->GetPathGuid();
        // Parents are reported from here on, even when the caller asked for no notification of the
        // state itself.
        bNotify = true;
    }
}

void USMInstance::LoadFromMultipleStates(const TArray<FGuid>& FromGuids, bool bNotify)
{
    for (const FGuid& Guid : FromGuids)
    {
        if (!Guid.IsValid())
        {
            continue;
        }
        if (!AddLoadedState(LookUpState(ResolveGuid(Guid))))
        {
            // An unknown state is skipped and the rest are still loaded. Parents are not added by
            // this method; it marks just the listed states.
            continue;
        }
        if (bNotify)
        {
            bInitialStatesSetFromLoad = true;
            OnStateMachineInitialStateLoaded(Guid);
        }
    }
}

void USMInstance::ClearLoadedStates()
{
    RootStateMachine.ClearLoadedInitialStatesRecursive();
    ForEachLookUpState(
        [](FSMState_Base* State)
        {
            if (FSMStateMachine* Machine = State->AsStateMachine())
            {
                Machine->ClearLoadedInitialStatesRecursive();
            }
        });
}

void USMInstance::ClearStateHistory()
{
    USMInstance* Primary = GetPrimaryReferenceOwner();
    Primary->StateHistory.Empty();
    // The start of the ring goes back together with the entries, so a history that fills up again
    // begins its ring at slot 0.
    Primary->StateHistoryHead = 0;
}

const TArray<FSMStateHistory>& USMInstance::GetStateHistory() const
{
    USMInstance* Primary = const_cast<USMInstance*>(GetPrimaryReferenceOwner());
    // The ring is turned into plain order before it is handed out. The caller gets a reference to
    // the live array, whose contents change as further states are left.
    Primary->OrderStateHistory();
    return Primary->StateHistory;
}

// ---- Network interface ---------------------------------------------------------------------------

void USMInstance::PushNetworkPermissions()
{
    // The permissions are copied, not read from the primary later. After a change to one of them
    // this has to run again before the tree follows.
    for (USMInstance* Referenced : GetAllReferencedInstances(true))
    {
        Referenced->NetworkInterface = NetworkInterface;
        Referenced->bNetCanEvaluateTransitions = bNetCanEvaluateTransitions;
        Referenced->bNetCanTakeTransitions = bNetCanTakeTransitions;
        Referenced->bNetCanExecuteStateLogic = bNetCanExecuteStateLogic;
    }
    // The walk follows references into their contents, so the machines of every referenced
    // instance are set here as well.
    TArray<FSMNode_Base*> Nodes;
    RootStateMachine.CollectNodes(Nodes, true, false, true);
    for (FSMNode_Base* Node : Nodes)
    {
        if (FSMStateMachine* Machine = Node->AsStateMachine())
        {
            Machine->NetworkedInterface = NetworkInterface;
            Machine->bCanEvaluateTransitions = bNetCanEvaluateTransitions;
            Machine->bCanTakeTransitions = bNetCanTakeTransitions;
        }
        if (FSMState* State = Node->AsState())
        {
            State->bCanExecuteLogic = bNetCanExecuteStateLogic;
        }
    }
}

TScriptInterface<ISMStateMachineNetworkedInterface> USMInstance::GetNetworkInterface() const
{
    return GetPrimaryReferenceOwner()->NetworkInterface;
}

void USMInstance::K2_TryGetNetworkInterface(TScriptInterface<ISMStateMachineNetworkedInterface>& Interface,
                                            bool& bIsValid) const
{
    const USMInstance* Primary = GetPrimaryReferenceOwner();
    bIsValid = Primary->NetworkInterface.GetObject() != nullptr;
    // Interface is written only when there is one; otherwise the caller's value stays as it was.
    if (bIsValid)
    {
        Interface = Primary->NetworkInterface;
    }
}

ISMStateMachineNetworkedInterface* USMInstance::TryGetNetworkInterface() const
{
    ISMStateMachineNetworkedInterface* Interface =
        GetPrimaryReferenceOwner()->NetworkInterface.GetInterface();
    // An interface that is not configured for networking counts as none, so a caller can use the
    // result itself as the test for networked play.
    return Interface && Interface->IsConfiguredForNetworking() ? Interface : nullptr;
}

// ---- Running ---------------------------------------------------------------------------------

namespace
{
// The nodes every root start and stop reaches: the root machine, every contained state and
// transition (nested machines included) and the root machines of referenced instances, but not
// their contents.
void CollectRootHookNodes(FSMStateMachine& Root, TArray<FSMNode_Base*>& OutNodes)
{
    Root.CollectNodes(OutNodes, true, true, true);
    // The count is taken before the loop, so the roots added below are not searched in their turn.
    // Access by index is needed as well, because Add may move the array.
    const int32 Num = OutNodes.Num();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        const FSMStateMachine* Machine = OutNodes[Index]->AsStateMachine();
        if (Machine && Machine->IsReference())
        {
            OutNodes.Add(&Machine->ReferencedStateMachine->RootStateMachine);
        }
    }
}

bool IsWaitingMachine(const FSMState_Base* State)
{
    const FSMStateMachine* Machine = State ? State->AsStateMachine() : nullptr;
    return Machine && Machine->bWaitForEndState;
}
} // namespace

void USMInstance::Start()
{
    if (!bInitialized || IsGarbage() || bHasStarted)
    {
        return;
    }
    if (RootStateMachine.IsActive() && RootStateMachine.GetSingleActiveState())
    {
        return;
    }
    // Old entries would hold back the stop on an end state, since CheckStopOnEndState waits while
    // this list is not empty.
    PendingStateChanges.Empty();
    // Set before the events, so a listener that calls Start again is turned away by the first
    // check.
    bHasStarted = true;
    // Time gathered by ticks before the start does not count towards the first interval of the new
    // run.
    TickAccumulator = 0.0f;
    OnStateMachineStart();
    OnStateMachineStartedEvent.Broadcast(this);
    TArray<FSMNode_Base*> Nodes;
    CollectRootHookNodes(RootStateMachine, Nodes);
    // The nodes hear of the start before the first state begins, so what OnStartedByInstance
    // prepares is ready for the state's own logic.
    for (FSMNode_Base* Node : Nodes)
    {
        Node->OnStartedByInstance(this);
    }
    RootStateMachine.BeginState();
    // Beginning the states runs user code that may have destroyed the instance. If it lives, the
    // clock is read here, so the first update measures from the start and not from an older
    // reading.
    if (IsValid(this))
    {
        MeasureWorldDelta();
    }
}

// Ends the running states and begins again from those the callback sets. Unlike Stop followed by
// Start, it sends no start or stop events, calls no node hooks and leaves bHasStarted set. The
// callback runs after EndState, so ending the old states cannot disturb its choice.
void USMInstance::RestartRootStateMachine(TFunctionRef<void()> SetInitialStates)
{
    if (!bInitialized || IsGarbage() || !bHasStarted)
    {
        return;
    }
    if (RootStateMachine.IsActive())
    {
        RootStateMachine.EndState(0.0f, nullptr);
    }
    PendingStateChanges.Empty();
    SetInitialStates();
    RootStateMachine.BeginState();
}

void USMInstance::Update(float DeltaSeconds)
{
    // bIsInUpdate turns away a nested call, such as one made by a state's own logic during an
    // update.
    if (bIsInUpdate || !bHasStarted || !bInitialized || !IsValid(this))
    {
        return;
    }
    // Without a stop on end state (asked or pending) the check answers false at once: skipped.
    const bool bMayStopOnEndState = bStopRequestedOnEndState || bStopOnEndState;
    // The check may have stopped the machine or asked the network to do so; in both cases there is
    // nothing to update now.
    if ((bMayStopOnEndState && CheckStopOnEndState()) || !RootStateMachine.IsActive())
    {
        return;
    }
    bIsInUpdate = true;
    // The stamp time of the previous update must not carry over into this one.
    bUpdateStampTimeRead = false;
    // Measured even when the caller brings its own delta, so that LastWorldTime stays current for
    // a later update that needs it.
    MeasureWorldDelta();
    // With bAutoManageTime a delta of zero stands for none given, and the world time since the
    // last measurement takes its place. If that was taken at 10.0 seconds and the world now says
    // 10.5, the update gets 0.5.
    if (bAutoManageTime && DeltaSeconds == 0.0f)
    {
        DeltaSeconds = WorldDeltaSeconds;
    }
    // Skipped when a tick made this call. In the other case the native Tick calls Update in turn,
    // which bIsInUpdate refuses, so the states are still updated once.
    if (bCallTickOnManualUpdate && !bIsInTick)
    {
        Tick(DeltaSeconds);
    }
    Internal_Update(DeltaSeconds);
    bIsInUpdate = false;
}

FDateTime USMInstance::ReadNodeStampTime()
{
    // Outside an update the clock is read at each call and nothing is kept. Within one the time is
    // also stored and marked as read, until the next Update clears the mark.
    if (!bIsInUpdate)
    {
        return FDateTime::UtcNow();
    }
    UpdateStampTime = FDateTime::UtcNow();
    bUpdateStampTimeRead = true;
    return UpdateStampTime;
}

void USMInstance::Internal_Update(float DeltaSeconds)
{
    // A call from outside an update is sent through Update, which makes its checks, sets
    // bIsInUpdate and calls back here. This way the event below is not sent for a machine that is
    // not running.
    if (!bIsInUpdate)
    {
        Update(DeltaSeconds);
        return;
    }
    // The list starts afresh for this update; what is added while the states run makes the check
    // at the end hold back a stop.
    PendingStateChanges.Empty();
    OnStateMachineUpdate(DeltaSeconds);
    OnStateMachineUpdatedEvent.Broadcast(this, DeltaSeconds);
    RootStateMachine.UpdateState(DeltaSeconds);
    // An end state reached during this update can stop the machine now, without waiting for the
    // next one.
    if (bStopRequestedOnEndState || bStopOnEndState)
    {
        CheckStopOnEndState();
    }
}

void USMInstance::Internal_EventUpdate()
{
    // Outside an update, the zero delta makes Update use the world time when bAutoManageTime is
    // set.
    GetPrimaryReferenceOwner()->Internal_Update(0.0f);
}

bool USMInstance::Internal_EvaluateAndTakeTransitionChainByGuid(const FGuid& PathGuid)
{
    USMInstance* Primary = GetPrimaryReferenceOwner();
    FSMTransition* Transition = Primary->FindTransitionByGuid(PathGuid);
    return Transition && TakeEvaluatedTransitionChain(*Primary, *Transition);
}

void USMInstance::Internal_EventCleanup(const FGuid& PathGuid)
{
    if (FSMTransition* Transition = GetPrimaryReferenceOwner()->FindTransitionByGuid(PathGuid))
    {
        Transition->bIsEvaluating = false;
    }
}

bool USMInstance::CheckStopOnEndState()
{
    // A networked stop has been asked for already. Answering true keeps Update from running the
    // states while the stop is under way; Stop clears the flag.
    if (bStopRequestedOnEndState)
    {
        return true;
    }
    // A change that is still pending may lead out of the end state, so the stop waits until none
    // is left.
    if (!bStopOnEndState || !RootStateMachine.IsInEndState() || !PendingStateChanges.IsEmpty())
    {
        return false;
    }
    const TScriptInterface<ISMStateMachineNetworkedInterface> Network = GetNetworkInterface();
    if (Network.GetInterface() && Network->IsConfiguredForNetworking())
    {
        // Each networked side sets the flag and so ceases to update, but only one that may change
        // states sends the stop.
        bStopRequestedOnEndState = true;
        if (Network->MayChangeStates())
        {
            Network->NetStop();
        }
        return true;
    }
    Stop();
    return true;
}

UWorld* USMInstance::GetWorld() const
{
    return R_StateMachineContext ? R_StateMachineContext->GetWorld() : nullptr;
}

void USMInstance::MeasureWorldDelta()
{
    const UWorld* World = GetWorld();
    if (!World)
    {
        WorldDeltaSeconds = 0.0f;
        LastWorldTime = 0.0f;
        return;
    }
    // A machine that ticks while paused needs the clock that runs on during a pause; with the
    // other one its delta would stay zero.
    const float Now =
        static_cast<float>(bCanTickWhenPaused ? World->GetUnpausedTimeSeconds() : World->GetTimeSeconds());
    WorldDeltaSeconds = Now - LastWorldTime;
    LastWorldTime = Now;
}

void USMInstance::Tick_Implementation(float DeltaTime)
{
    if (!bCanEverTick || bIsInTick)
    {
        return;
    }
    // Short frames add up until the interval is reached, and the sum is what Update gets. With an
    // interval of 0.1 and frames of 0.04, the sums 0.04 and 0.08 return early, 0.12 updates with
    // 0.12, and the sum starts again at zero. An interval of zero updates at each tick.
    TickAccumulator += DeltaTime;
    if (TickInterval > TickAccumulator)
    {
        return;
    }
    // Tells Update that a tick is running, so it does not call Tick again for a manual update.
    bIsInTick = true;
    // Ticking can be allowed before initialisation; the time gathered then is dropped and not
    // saved for the first update.
    if (bInitialized)
    {
        Update(TickAccumulator);
    }
    TickAccumulator = 0.0f;
    bIsInTick = false;
}

bool USMInstance::IsTickTypeConditional() const
{
    return bTickRegistered && !IsTemplate();
}

bool USMInstance::IsTickable() const
{
    if (!IsValid(this) || IsUnreachable() || IsTemplate() || !bCanEverTick)
    {
        return false;
    }
    if (!bInitialized && !bTickBeforeInitialize)
    {
        return false;
    }
    const UWorld* World = GetWorld();
    // bTickBeforeBeginPlay lifts only the wait for play to begin. A world is needed either way,
    // and with it a context, since that is where GetWorld looks.
    return World && (bTickBeforeBeginPlay || World->HasBegunPlay());
}

void USMInstance::Stop()
{
    // Cleared ahead of the checks, so a request does not outlive a call that finds nothing to
    // stop.
    bStopRequestedOnEndState = false;
    if (!bInitialized || IsGarbage() || !bHasStarted)
    {
        return;
    }
    // Stays set while the states end and the hooks and events run, so code called from there can
    // learn from IsStopping why it runs.
    bIsStopping = true;
    if (RootStateMachine.IsActive())
    {
        RootStateMachine.EndState(0.0f, nullptr);
    }
    PendingStateChanges.Empty();
    // Cleared before the hooks and events, so that their listeners see a machine that has stopped.
    bHasStarted = false;
    bInitialStatesSetFromLoad = false;
    TArray<FSMNode_Base*> Nodes;
    CollectRootHookNodes(RootStateMachine, Nodes);
    // The nodes hear of the stop after the states have ended, the mirror image of Start, where
    // they are told before the first state begins.
    for (FSMNode_Base* Node : Nodes)
    {
        Node->OnStoppedByInstance(this);
    }
    OnStateMachineStop();
    OnStateMachineStoppedEvent.Broadcast(this);
    bIsStopping = false;
}

void USMInstance::SetStateMachineClass(UClass* NewClass)
{
    StateMachineClass = NewClass;
}

bool USMInstance::HaveReplicatedReferencesArrived() const
{
    // An empty list counts as arrived, so an instance without replicated references does not wait.
    for (const FSMReferenceContainer& Container : ReplicatedReferences)
    {
        if (!Container.Reference)
        {
            return false;
        }
    }
    return true;
}

void USMInstance::WaitForReplicatedReferences(TFunction<void()> Callback)
{
    // With everything there the callback runs inside this call. Otherwise one callback is kept for
    // REP_OnReplicatedReferencesLoaded, and a later call replaces it.
    if (HaveReplicatedReferencesArrived())
    {
        OnReplicatedReferencesArrived = nullptr;
        if (Callback)
        {
            Callback();
        }
        return;
    }
    OnReplicatedReferencesArrived = MoveTemp(Callback);
}

void USMInstance::REP_OnReplicatedReferencesLoaded()
{
    // The list can arrive with some references still unresolved; until the last of them is set,
    // the callback stays parked.
    if (!OnReplicatedReferencesArrived || !HaveReplicatedReferencesArrived())
    {
        return;
    }
    // Moved out and cleared before it is called, because the callback may itself wait again and
    // store a new one.
    TFunction<void()> Callback = MoveTemp(OnReplicatedReferencesArrived);
    OnReplicatedReferencesArrived = nullptr;
    Callback();
}

void USMInstance::ReplicatedStart()
{
    // The request goes to the owning component. Without one nothing happens, not even a local
    // start; ReplicatedStop and ReplicatedRestart behave the same way.
    if (ComponentOwner)
    {
        ComponentOwner->Start();
    }
}

void USMInstance::ReplicatedStop()
{
    if (ComponentOwner)
    {
        ComponentOwner->Stop();
    }
}

void USMInstance::ReplicatedRestart()
{
    if (ComponentOwner)
    {
        ComponentOwner->Restart();
    }
}

void USMInstance::SetContext(UObject* Context)
{
    R_StateMachineContext = Context;
    // A referenced instance takes the new context but keeps its outer, as it does in Initialize.
    // The change is not handed on to instances referenced from this one.
    if (ReferenceOwner && GetPrimaryReferenceOwner() != this)
    {
        return;
    }
    // A null context is stored, yet the instance stays under its present outer.
    if (Context && GetOuter() != Context)
    {
        Rename(nullptr, Context);
    }
}

void USMInstance::StartWithNewContext(UObject* Context)
{
    // The context goes in first, since starting already runs states and reads the world through
    // it.
    SetContext(Context);
    Start();
}

void USMInstance::PreloadAllNodeInstances()
{
    TArray<FSMNode_Base*> Nodes;
    RootStateMachine.CollectNodes(Nodes, true, false, true);
    for (FSMNode_Base* Node : Nodes)
    {
        // Creating the objects now spares their cost at the first use while the machine runs.
        Node->GetOrCreateNodeInstance();
    }
}

void USMInstance::SwitchActiveStateByQualifiedName(const FString& InFullPath, bool bDeactivateOtherStates)
{
    if (USMStateInstance_Base* Found = GetStateInstanceByQualifiedName(InFullPath))
    {
        SwitchActiveState(Found, bDeactivateOtherStates);
    }
}

void USMInstance::Restart()
{
    // Stop returns early on a machine that has not started, so this also serves as a first start.
    Stop();
    Start();
}

void USMInstance::Shutdown()
{
    // Comes before the test of bInitialized, because an initialisation that is still pending has
    // not set that flag yet.
    CancelAsyncInitialization();
    if (!bInitialized)
    {
        return;
    }
    {
        FScopeLock Lock(&CriticalSection);
        DeferredNodes.Empty();
    }
    // Without a valid context the states are not ended, as their logic would run without the
    // object it works on. The stop hooks and the stopped event are then skipped as well.
    if (RootStateMachine.IsActive() && IsValid(R_StateMachineContext))
    {
        Stop();
    }
    ShutdownInput();
    // Returns a node to its condition before FinishInitialize, which sets the handlers up again if
    // the instance is initialised once more. A state also loses its time, and a machine the states
    // loaded for its next start.
    const auto Reset = [](FSMNode_Base& Node)
    {
        Node.FunctionHandlers = nullptr;
        Node.bHandlersInitialized = false;
        if (FSMState_Base* State = Node.AsStateBase())
        {
            State->ResetTimeInState();
        }
        if (FSMStateMachine* Machine = Node.AsStateMachine())
        {
            Machine->GetEffectiveMachine().LoadedInitialStates.Empty();
        }
    };
    for (FSMState_Base* State : RootStateMachine.States)
    {
        Reset(*State);
    }
    for (FSMTransition* Transition : RootStateMachine.Transitions)
    {
        Reset(*Transition);
    }
    ReplicatedReferences.Empty();
    NodeMap.Empty();
    StateMap.Empty();
    TransitionMap.Empty();
    StateMachineGuids.Empty();
    // Gives up this instance's hold on the shared record; other instances that hold it keep their
    // look-ups.
    SharedLookups.Reset();
    // Cleared before the event and the broadcast, so IsInitialized already answers false to their
    // listeners.
    bInitialized = false;
    // BeginDestroy also leads here, with an object that may no longer be valid; such an object
    // gets no event call.
    if (IsValid(this))
    {
        OnStateMachineShutdown();
    }
    OnStateMachineShutdownEvent.Broadcast(this);
}

// ---- Transitions and switching -----------------------------------------------------------------

void USMInstance::EvaluateTransitions()
{
    if (!bInitialized)
    {
        return;
    }
    RootStateMachine.ProcessStates(0.0f, true, FGuid(), FSMRunContext());
}

bool USMInstance::EvaluateAndFindTransitionChain(USMTransitionInstance* FirstTransitionInstance,
                                                 TArray<USMTransitionInstance*>& OutTransitionChain,
                                                 USMStateInstance_Base*& OutDestinationState,
                                                 bool bRequirePreviousStateActive)
{
    USMInstance* Primary = GetPrimaryReferenceOwner();
    if (Primary != this)
    {
        return Primary->EvaluateAndFindTransitionChain(FirstTransitionInstance, OutTransitionChain,
                                                       OutDestinationState, true);
    }
    // Cleared before any check, so on the primary a false answer comes with an empty chain and no
    // destination.
    OutTransitionChain.Empty();
    OutDestinationState = nullptr;
    FSMTransition* First =
        FirstTransitionInstance ? FirstTransitionInstance->GetOwningTransitionNode() : nullptr;
    if (!First || (bRequirePreviousStateActive && (!First->FromState || !First->FromState->IsActive())))
    {
        return false;
    }
    TArray<FSMTransition*> Chain;
    if (!First->GetValidTransitionChain(Chain))
    {
        return false;
    }
    if (FSMState_Base* Destination = FSMTransition::GetChainDestination(Chain))
    {
        OutDestinationState = Cast<USMStateInstance_Base>(Destination->GetOrCreateNodeInstance());
    }
    for (FSMTransition* Transition : Chain)
    {
        // The entries keep the order of the chain. A transition whose object is of another class
        // adds a null, so indices still match those of the chain.
        OutTransitionChain.Add(Cast<USMTransitionInstance>(Transition->GetOrCreateNodeInstance()));
    }
    return true;
}

bool USMInstance::EvaluateAndTakeTransitionChain(USMTransitionInstance* FirstTransitionInstance)
{
    FSMTransition* First =
        FirstTransitionInstance ? FirstTransitionInstance->GetOwningTransitionNode() : nullptr;
    return First && TakeEvaluatedTransitionChain(*GetPrimaryReferenceOwner(), *First);
}

bool USMInstance::TakeEvaluatedTransitionChain(USMInstance& /*Primary*/, FSMTransition& FirstTransition)
{
    FSMStateMachine* Machine = FirstTransition.GetOwnerNode();
    // A chain is tried only if it leaves an active state and its machine may evaluate transitions;
    // on a networked side without that permission the answer is false.
    if (!Machine || !Machine->bCanEvaluateTransitions || !FirstTransition.FromState ||
        !FirstTransition.FromState->IsActive())
    {
        return false;
    }
    TArray<FSMTransition*> Chain;
    // The chain is evaluated first, and the machine is asked to take it only when a valid one was
    // found.
    return FirstTransition.GetValidTransitionChain(Chain) && Machine->TakeTransitionChain(Chain);
}

bool USMInstance::TakeTransitionChain(const TArray<USMTransitionInstance*>& TransitionChain)
{
    if (TransitionChain.IsEmpty() || !TransitionChain[0])
    {
        return false;
    }
    // The machine that owns the first transition takes the whole chain, which is why the first
    // entry must not be null. Later null entries are left out of the chain.
    FSMTransition* First = TransitionChain[0]->GetOwningTransitionNode();
    FSMStateMachine* Machine = First ? First->GetOwnerNode() : nullptr;
    if (!Machine)
    {
        return false;
    }
    TArray<FSMTransition*> Chain;
    for (USMTransitionInstance* Instance : TransitionChain)
    {
        if (FSMTransition* Transition = Instance ? Instance->GetOwningTransitionNode() : nullptr)
        {
            Chain.Add(Transition);
        }
    }
    // The chain goes to the machine as given; this method evaluates no conditions, unlike
    // EvaluateAndTakeTransitionChain.
    return Machine->TakeTransitionChain(Chain);
}

void USMInstance::SwitchActiveState(USMStateInstance_Base* NewStateInstance, bool bDeactivateOtherStates)
{
    FSMState_Base* NewState = NewStateInstance ? NewStateInstance->GetOwningStateNode() : nullptr;
    // With a configured network interface the change is sent through it and not made here
    // directly; otherwise the state's own instance applies it. A state without an owning instance
    // is skipped.
    const auto SetActiveThrough = [](FSMState_Base& State, bool bActive, bool bSetAllParents)
    {
        USMInstance* Owner = State.GetOwningInstance();
        if (!Owner)
        {
            return;
        }
        const TScriptInterface<ISMStateMachineNetworkedInterface> Network = Owner->GetNetworkInterface();
        if (Network.GetInterface() && Network->IsConfiguredForNetworking())
        {
            Network->NetActivateState(State.GetPathGuid(), bActive, bSetAllParents, true);
            return;
        }
        Owner->SetStateActiveByGuid(State.GetPathGuid(), bActive, bSetAllParents, true);
    };
    if (bDeactivateOtherStates)
    {
        // The machines above the new state must stay active, or the switch would end what it is
        // about to enter. Say the root holds M, M holds A and B, and A is active: switching to B
        // collects M and the root here, deactivates A, leaves M alone and then activates B.
        TSet<const FSMStateMachine*> Owners;
        for (const FSMStateMachine* Owner = NewState ? NewState->GetOwnerNode() : nullptr; Owner;
             Owner = Owner->GetOwnerNode())
        {
            Owners.Add(Owner);
        }
        TArray<FSMState_Base*> Active;
        GetPrimaryReferenceOwner()->RootStateMachine.GetAllActiveStates(Active);
        for (FSMState_Base* State : Active)
        {
            const FSMStateMachine* Machine = State->AsStateMachine();
            if (Machine && Owners.Contains(Machine))
            {
                continue;
            }
            SetActiveThrough(*State, false, false);
        }
    }
    // With a null state nothing is activated. If bDeactivateOtherStates was set, the list of
    // owners was empty too, so the active states have all been asked to end.
    if (NewState)
    {
        SetActiveThrough(*NewState, true, true);
    }
}

// Adds a state to its machine's active states or removes it, and when activating can take the
// machines above it along. The primary does the work, since it holds the look-ups; an unknown guid
// changes nothing. With bActivateNow false the state joins the active ones without being begun
// here.
void USMInstance::SetStateActiveByGuid(const FGuid& PathGuid, bool bActive, bool bSetAllParents,
                                       bool bActivateNow)
{
    USMInstance* Primary = GetPrimaryReferenceOwner();
    if (Primary != this)
    {
        Primary->SetStateActiveByGuid(PathGuid, bActive, bSetAllParents, bActivateNow);
        return;
    }
    FSMState_Base* Found = FindStateByGuid(PathGuid);
    if (!Found)
    {
        return;
    }
    // Owners are put in front, so a machine is handled before what it contains. Activating S in
    // machine M under the root, with all parents, works through root, M, S.
    TArray<FSMState_Base*> Nodes = {Found};
    if (bSetAllParents)
    {
        for (FSMStateMachine* Owner = Found->GetOwnerNode(); Owner; Owner = Owner->GetOwnerNode())
        {
            if (!bActive && Owner->HasActiveStates())
            {
                break;
            }
            Nodes.Insert(Owner, 0);
        }
    }
    for (FSMState_Base* Node : Nodes)
    {
        FSMStateMachine* Machine = Node->GetOwnerNode();
        const FSMStateMachine* AsMachine = Node->AsStateMachine();
        // The root of a referenced instance is represented by its reference node.
        if (!Machine || (AsMachine && AsMachine->IsReferencedByStateMachine))
        {
            // The outermost root has no machine to be active in, so it is passed over as well.
            continue;
        }
        if (!bActivateNow)
        {
            // The entry holds back a stop on an end state until the list is next emptied.
            PendingStateChanges.Add(Node);
        }
        if (bActive)
        {
            // A state that is active already is not added twice and sends no second notification.
            if (!Machine->GetActiveStates().Contains(Node))
            {
                Machine->AddActiveState(Node);
                // A machine that waits for its own end state has not reached an end merely by
                // becoming active, so no end is reported for it.
                if (!IsWaitingMachine(Node))
                {
                    Machine->NotifyEndStateReached();
                }
                if (USMInstance* Owner = Node->GetOwningInstance())
                {
                    // No previous state is given, so this report adds nothing to the state
                    // history.
                    Owner->NotifyStateChange(Node, nullptr);
                }
            }
            if (!bActivateNow)
            {
                continue;
            }
            // A state that is ending does not begin. An inactive one without a pending re-entry
            // does; an active one begins only if a re-entry is pending, and a pending re-entry
            // counts only with bAllowParallelReentry. So active without a re-entry gives no, and
            // active with one that is allowed gives yes.
            const bool bStart = !Node->bIsEnding && !(Node->IsActive() && !Node->bReentryPending) &&
                                !(Node->bReentryPending && !Node->bAllowParallelReentry);
            if (bStart)
            {
                Node->BeginState();
            }
            // The request is used up whether or not the state was begun.
            Node->bReentryPending = false;
            // Beginning the state may already have led out of it, so its membership is tested
            // again before its transitions are evaluated.
            if (bStart && Machine->GetActiveStates().Contains(Node) && Node->bEvalTransitionsOnStart)
            {
                FSMRunContext Context;
                Context.StatesToProcess.Add(Node);
                // Tells ProcessStates that BeginState was already called for this node.
                Context.AlreadyStarted.Add(Node);
                Machine->ProcessStates(0.0f, true, FGuid(), Context);
            }
        }
        else if (Machine->GetActiveStates().Contains(Node))
        {
            Machine->RemoveActiveState(Node);
        }
    }
}

// ---- Notifications -----------------------------------------------------------------------------

namespace
{
// The record of an absent state.
const FSMStateInfo NoStateRecord;

// Bits of NotificationHooks; a set bit means that the instance's class may handle that
// notification itself.
enum ESMNotificationHook : uint8
{
    HookStateChanged = 1 << 0,
    HookStateStarted = 1 << 1,
    HookTransitionTaken = 1 << 2,
};
} // namespace

// Works out from the class which notifications may have a handler and keeps the answer, so that
// one nobody hears costs neither a record nor an event call.
uint8 USMInstance::FindNotificationHooks()
{
    const UClass* Class = GetClass();
    const UClass* Native = Class;
    // Climbs past the script classes to the nearest native one, which decides whether native
    // overrides are possible at all.
    while (Native && !Native->IsNative())
    {
        Native = Native->GetSuperClass();
    }
    // A native class of the game may override any hook; USMInstance's own are empty.
    NotificationHooks =
        Native != USMInstance::StaticClass() ? HookStateChanged | HookStateStarted | HookTransitionTaken : 0;
    // Script overrides are found by name and add their own bit. A script class made directly from
    // USMInstance that overrides just OnStateMachineStateChanged ends up with HookStateChanged
    // alone, while one made from another native class has all three bits in any case.
    if (HasScriptOverride(Class, TEXT("OnStateMachineStateChanged")))
    {
        NotificationHooks |= HookStateChanged;
    }
    if (HasScriptOverride(Class, TEXT("OnStateMachineStateStarted")))
    {
        NotificationHooks |= HookStateStarted;
    }
    if (HasScriptOverride(Class, TEXT("OnStateMachineTransitionTaken")))
    {
        NotificationHooks |= HookTransitionTaken;
    }
    bNotificationHooksKnown = true;
    return NotificationHooks;
}

inline bool USMInstance::HearsStateChange()
{
    // Unlike the hooks, delegates and logging flags can change while the machine runs, so they are
    // asked afresh at each call.
    return (GetNotificationHooks() & HookStateChanged) || (bEnableLogging && bLogStateChange) ||
           OnStateMachineStateChangedEvent.IsBound();
}

inline bool USMInstance::HearsStateStarted()
{
    return (GetNotificationHooks() & HookStateStarted) || OnStateMachineStateStartedEvent.IsBound();
}

inline bool USMInstance::HearsTransitionTaken()
{
    return (GetNotificationHooks() & HookTransitionTaken) || (bEnableLogging && bLogTransitionTaken) ||
           OnStateMachineTransitionTakenEvent.IsBound();
}

// A referenced instance answers false at once: its notifications also go to its owners, which
// would have to be asked as well.
bool USMInstance::HearsNoSwitch()
{
    // HearsTransitionTaken, HearsStateChange and HearsStateStarted, the hooks and logs asked first
    // together (the delegates cost a call each).
    if (ReferenceOwner ||
        (GetNotificationHooks() & (HookTransitionTaken | HookStateChanged | HookStateStarted)) ||
        (bEnableLogging && (bLogTransitionTaken || bLogStateChange)))
    {
        return false;
    }
    return !OnStateMachineTransitionTakenEvent.IsBound() && !OnStateMachineStateChangedEvent.IsBound() &&
           !OnStateMachineStateStartedEvent.IsBound();
}

namespace
{
// Not full (or above the maximum after a direct change): the history is put in order, trimmed
// to leave room for one entry and grows by one.
[[gnu::noinline]] FSMStateHistory& AppendHistorySlot(USMInstance& Primary, int32 Max)
{
    TArray<FSMStateHistory>& History = Primary.StateHistory;
    // The order comes first, because cutting from the front removes the oldest entries only when
    // the ring starts at slot 0.
    Primary.OrderStateHistory();
    // With 7 entries and a maximum of 5, the first 3 go (7 - 5 + 1); 4 remain and the new one
    // makes 5.
    if (History.Num() > Max)
    {
        // Above the maximum: the oldest entries go first, so the storage never grows once the
        // history is full.
        History.RemoveAt(0, History.Num() - Max + 1, false);
    }
    return History.Emplace_GetRef();
}

// Appends the left state to the primary's history (nothing while its maximum is zero).
inline void RecordLeftState(USMInstance& Primary, const FSMState_Base& State)
{
    const int32 Max = Primary.StateHistoryMaxCount;
    if (Max <= 0)
    {
        return;
    }
    TArray<FSMStateHistory>& History = Primary.StateHistory;
    FSMStateHistory* Slot = nullptr;
    if (History.Num() == Max)
    {
        // Full: the new entry takes the oldest one's place and the ring's start moves past it.
        int32& Head = Primary.StateHistoryHead;
        // A start left outside the range by a changed maximum falls back to slot 0, so the write
        // below stays within the array.
        Head = Head >= 0 && Head < Max ? Head : 0;
        Slot = History.GetData() + Head;
        // With a maximum of 3 and the start at 2, slot 2 is overwritten and the start wraps round
        // to 0, where the oldest remaining entry sits.
        Head = Head + 1 == Max ? 0 : Head + 1;
    }
    else
    {
        Slot = &AppendHistorySlot(Primary, Max);
    }
    // A reused slot still holds the values of the entry it replaces, so a field added to the
    // history must be written here too.
    Slot->StateGuid = State.GetPathGuid();
    Slot->StartTime = State.GetStartTime();
    Slot->TimeInState = State.TimeInState;
    Slot->ServerTimeInState = State.GetServerTimeInState();
}
} // namespace

// Records are made only for an instance that hears the notification (its hooks, its delegate,
// its log); they are the nodes' own (GetNotificationRecord), handed out by reference, so the name
// is not copied at each change.
void USMInstance::NotifyStateChange(FSMState_Base* NewState, FSMState_Base* PreviousState)
{
    for (USMInstance* Instance = this; Instance; Instance = Instance->ReferenceOwner)
    {
        // Every report up the owner chain records the left state once.
        if (PreviousState)
        {
            RecordLeftState(*GetPrimaryReferenceOwner(), *PreviousState);
        }
        // Goes on with the next owner and does not return, since an instance further up may listen
        // even though this one does not.
        if (!Instance->HearsStateChange())
        {
            continue;
        }
        const FSMStateInfo& NewInfo = NewState ? NewState->GetNotificationRecord() : NoStateRecord;
        const FSMStateInfo& PreviousInfo =
            PreviousState ? PreviousState->GetNotificationRecord() : NoStateRecord;
        if (Instance->bEnableLogging && Instance->bLogStateChange)
        {
            UE_LOG(LogStateMachineRuntime, Log, TEXT("%s: state changed from %s to %s."),
                   *Instance->GetName(), *PreviousInfo.ToString(), *NewInfo.ToString());
        }
        Instance->OnStateMachineStateChanged(NewInfo, PreviousInfo);
        Instance->OnStateMachineStateChangedEvent.Broadcast(Instance, NewInfo, PreviousInfo);
    }
}

void USMInstance::NotifyStateStarted(FSMState_Base& State)
{
    const FSMStateMachine* Machine = State.AsStateMachine();
    // The root of a referenced instance is represented by its reference node, so its own start is
    // not reported.
    if (Machine && Machine->IsReferencedByStateMachine)
    {
        return;
    }
    if (HearsStateStarted())
    {
        const FSMStateInfo& Info = State.GetNotificationRecord();
        OnStateMachineStateStarted(Info);
        OnStateMachineStateStartedEvent.Broadcast(this, Info);
    }
    // Only the owning instance and the primary are told. Instances between the two are passed
    // over, unlike in NotifyStateChange, which visits each owner on the way up.
    if (ReferenceOwner)
    {
        USMInstance* Primary = GetPrimaryReferenceOwner();
        if (Primary->HearsStateStarted())
        {
            // Asked for again and not carried over from above, where it may not have been made at
            // all.
            const FSMStateInfo& Info = State.GetNotificationRecord();
            Primary->OnStateMachineStateStarted(Info);
            Primary->OnStateMachineStateStartedEvent.Broadcast(Primary, Info);
        }
    }
}

void USMInstance::NotifyTransitionTaken(FSMTransition& Transition)
{
    for (USMInstance* Instance = this; Instance; Instance = Instance->ReferenceOwner)
    {
        // Asked before the record is fetched, so a transition that nobody hears costs just this
        // test at each level.
        if (!Instance->HearsTransitionTaken())
        {
            continue;
        }
        const FSMTransitionInfo& Info = Transition.GetNotificationRecord();
        if (Instance->bEnableLogging && Instance->bLogTransitionTaken)
        {
            UE_LOG(LogStateMachineRuntime, Log, TEXT("%s: transition taken %s"), *Instance->GetName(),
                   *Info.ToString());
        }
        Instance->OnStateMachineTransitionTaken(Info);
        Instance->OnStateMachineTransitionTakenEvent.Broadcast(Instance, Info);
    }
}

void USMInstance::RecordStateHistory(const FSMState_Base& State)
{
    RecordLeftState(*GetPrimaryReferenceOwner(), State);
}

void USMInstance::OrderStateHistory()
{
    const int32 Head = StateHistoryHead;
    // Reset in any case, as the entries start at slot 0 once this method is done.
    StateHistoryHead = 0;
    if (Head > 0 && Head < StateHistory.Num())
    {
        // The ring holds StateHistoryMaxCount entries; anything added behind it stays last.
        const int32 RingEnd = FMath::Clamp(StateHistoryMaxCount, Head + 1, StateHistory.Num());
        // With a maximum of 4, the entries D E B C and the start at 2, the rotation gives B C D E,
        // oldest first.
        std::rotate(StateHistory.GetData(), StateHistory.GetData() + Head, StateHistory.GetData() + RingEnd);
    }
}

void USMInstance::TrimStateHistory()
{
    USMInstance* Primary = GetPrimaryReferenceOwner();
    Primary->OrderStateHistory();
    const int32 Max = FMath::Max(0, Primary->StateHistoryMaxCount);
    const int32 Excess = Primary->StateHistory.Num() - Max;
    if (Excess > 0)
    {
        // The storage stays (at most one entry above the maximum), so recording allocates
        // nothing once the history is full.
        Primary->StateHistory.RemoveAt(0, Excess, false);
    }
}

void USMInstance::SetStateHistoryMaxCount(int32 NewSize)
{
    USMInstance* Primary = GetPrimaryReferenceOwner();
    Primary->StateHistoryMaxCount = NewSize;
    // Trimmed at once, not at the next recording. Raising the maximum removes nothing; zero or a
    // negative value empties the history, and RecordLeftState then adds no more.
    Primary->TrimStateHistory();
}

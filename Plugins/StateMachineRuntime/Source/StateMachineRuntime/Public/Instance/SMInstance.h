// USMInstance: one running state machine. The game's machine classes derive from it; content
// classes are generated classes (USMBlueprintGeneratedClass) that carry the graph as node
// properties.
//
// Rules a caller must know:
// - An instance does nothing until Initialize(Context) has built its graph from its class and
//   completed; IsInitialized tells. A class without nodes, without a root guid or with a graph
//   that cannot be built leaves the instance uninitialised (and silent).
// - The primary instance is the top of the ReferenceOwner chain. It alone holds the lookup maps
//   (by path guid, covering referenced instances) and the state history; lookups called on a
//   referenced instance are answered by the primary. PathGuidRedirectMap of the primary is
//   applied before every lookup by guid.
// - Node structures are members of the instance object (the root machine embedded, the others
//   properties of the generated class) and never move; run-time links between them are raw
//   pointers, valid for the life of the instance.
// - Game thread only, except the asynchronous initialisation.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "CoreTypes.h"
#include "Engine/LatentActionManager.h"
#include "HAL/CriticalSection.h"
#include "Instance/SMInstanceInterface.h"
#include "Instance/SMStateMachineInterface.h"
#include "Instance/SMStateMachineNetworkedInterface.h"
#include "Nodes/SMConduit.h"
#include "Nodes/SMExposedFunctionHandler.h"
#include "Nodes/SMInfo_Base.h"
#include "Nodes/SMState.h"
#include "Nodes/SMStateHistory.h"
#include "Nodes/SMStateMachine.h"
#include "Nodes/SMTransition.h"
#include "SMDelegates.h"
#include "SMRuntimeTypes.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/SubclassOf.h"
#include "Templates/UniquePtr.h"
#include "UObject/Object.h"

class APawn;
class FSMGraphPropertyCache;
struct FSMClassGraph;
class FSMInitializeAsyncTask;
class FSMInstanceTickable;
struct FSMRunScratch;
template <typename TTask> class FAsyncTask;
class UInputComponent;
class UWorld;
class USMNodeInstance;
class USMStateInstance_Base;
class USMStateMachineComponent;
class USMStateMachineInstance;
class USMTransitionInstance;

class STATEMACHINERUNTIME_API USMInstance : public UObject,
                                            public ISMStateMachineInterface,
                                            public ISMInstanceInterface
{
    DECLARE_CLASS(USMInstance, UObject)

public:
    USMInstance();
    ~USMInstance() override;

    // ---- Life cycle ---------------------------------------------------------------------------
    // Builds the graph of the instance's class for Context and, on the primary instance on the
    // game thread, completes the initialisation. Nothing happens when already initialised or
    // without a valid context.
    void Initialize(UObject* Context) override;
    // Initialises on the engine's thread pool (at once off the game thread or without a pool)
    // and completes on the game thread, then runs OnCompleted. Node instances of classes that
    // are not thread safe are made at the completion. A second call before completion does
    // nothing. A garbage collection announced meanwhile completes the instance first.
    void InitializeAsync(UObject* Context, const FOnStateMachineInstanceInitializedAsync& OnCompleted =
                                               FOnStateMachineInstanceInitializedAsync());
    // The script form: the graph at LatentInfo resumes on the first latent update at which the
    // instance is initialised and no longer initialising (one action per callback target and
    // UUID, in the callback target's world); then InitializeAsync(Context).
    void K2_InitializeAsync(UObject* Context, FLatentActionInfo LatentInfo);
    // Takes back a queued initialisation task (a running one is waited for) and drops the
    // asynchronous state without completing.
    void CancelAsyncInitialization();
    // Waits for the initialisation task (running a queued one here); with bFinishInitialize,
    // on the game thread, completes an instance still waiting for its completion.
    void WaitForAsyncInitialization(bool bFinishInitialize);
    // The completion: referenced instances first, then the nodes are prepared for running, the
    // instance is marked initialised and OnStateMachineInitialized runs.
    virtual void FinishInitialize();
    // Before the engine destroys the instance, it shuts itself down through its interface.
    void BeginDestroy() override;
    bool IsInitialized() const { return bInitialized; }
    bool IsInitializingAsync() const { return bInitializingAsync; }
    bool HasStarted() const { return bHasStarted; }
    // Marks a started instance without entering any state (a full synchronisation of a started
    // machine that named no states).
    void MarkAsStarted() { bHasStarted = bInitialized && !IsGarbage(); }
    // Ends the root machine's states and enters them again from the temporary initial states,
    // which SetInitialStates fills once the old states have ended; the instance stays started
    // and its start and stop events do not fire.
    void RestartRootStateMachine(TFunctionRef<void()> SetInitialStates);
    // States activated by guid that wait for the next update to start.
    bool HasPendingStateActivations() const { return !PendingStateChanges.IsEmpty(); }
    bool IsStopping() const { return bIsStopping; }
    bool AreInitialStatesSetFromLoad() const { return bInitialStatesSetFromLoad; }
    // Initialised and its root machine active.
    bool IsActive() const;

    // ---- Running ------------------------------------------------------------------------------
    // Starts the root machine (once until stopped): the start events, every node's root-start
    // hook, then the root machine begins.
    void Start() override;
    // A manual or tick-driven update: guarded against re-entry; a zero delta with
    // bAutoManageTime uses the world time since the last update; stops on an end state when
    // asked to.
    void Update(float DeltaSeconds) override;
    // Ends the root machine, runs every node's root-stop hook and the stop events.
    void Stop() override;
    void Restart() override;
    // Stops, resets the nodes, empties the lookup maps and leaves the instance uninitialised.
    void Shutdown() override;
    // The update proper (inside Update): empties the pending activations, announces the update
    // and updates the root machine, then the end-state stop check.
    void Internal_Update(float DeltaSeconds);
    void RunUpdateAsReference(float DeltaSeconds) { Internal_Update(DeltaSeconds); }
    // Internal_Update(0) on the primary instance.
    void Internal_EventUpdate();
    // On the primary: the transition of that path guid evaluated and, when it passes, taken.
    bool Internal_EvaluateAndTakeTransitionChainByGuid(const FGuid& PathGuid);
    // On the primary: clears bIsEvaluating of the transition of that path guid.
    void Internal_EventCleanup(const FGuid& PathGuid);
    // Whether the instance stops (or asked its component to) because its root reached an end
    // state; a stop already requested answers true.
    bool CheckStopOnEndState();
    // Reads the world's game time: WorldDeltaSeconds is the time since the last reading.
    void MeasureWorldDelta();
    float GetWorldDeltaSeconds() const { return WorldDeltaSeconds; }
    // The engine's tick of the instance as a tickable object.
    bool IsTickable() const;
    bool IsTickableWhenPaused() const { return bCanTickWhenPaused; }
    bool IsTickTypeConditional() const;
    UWorld* GetWorld() const override;

    // ---- Transitions and switching ---------------------------------------------------------
    // One forced processing pass of the root machine with zero time: transitions of every active
    // state (nested ones included) are tried and passing chains taken; nothing is updated.
    void EvaluateTransitions();
    // The chain that starts with the transition, evaluated but not taken (on the primary, where
    // the previous-state requirement always applies). Outputs are emptied first.
    bool EvaluateAndFindTransitionChain(USMTransitionInstance* FirstTransitionInstance,
                                        TArray<USMTransitionInstance*>& OutTransitionChain,
                                        USMStateInstance_Base*& OutDestinationState,
                                        bool bRequirePreviousStateActive = true);
    // The chain that starts with the transition, evaluated and, when it passes, taken.
    bool EvaluateAndTakeTransitionChain(USMTransitionInstance* FirstTransitionInstance);
    static bool TakeEvaluatedTransitionChain(USMInstance& Primary, FSMTransition& FirstTransition);
    // Takes the chain of transition instances (in the given order) on the first one's machine.
    bool TakeTransitionChain(const TArray<USMTransitionInstance*>& TransitionChain);
    // Switches to a state from anywhere: with bDeactivateOtherStates every other active state
    // (except the machines above the new state) is deactivated first; the new state and its
    // owners become current and start now.
    void SwitchActiveState(USMStateInstance_Base* NewStateInstance, bool bDeactivateOtherStates = true);
    // Switches a state on or off by path guid (on the primary); see the runtime note.
    void SetStateActiveByGuid(const FGuid& PathGuid, bool bActive, bool bSetAllParents, bool bActivateNow);

    // ---- Notifications -----------------------------------------------------------------------
    // A state change (either may be null): history, event and delegate, up the owner chain.
    void NotifyStateChange(FSMState_Base* NewState, FSMState_Base* PreviousState);
    // A state started: on this instance, then once on the primary.
    void NotifyStateStarted(FSMState_Base& State);
    // A transition taken: on this instance and up the owner chain.
    void NotifyTransitionTaken(FSMTransition& Transition);
    // Nothing hears a switch of this instance's states: it has no reference owner, and no hook,
    // delegate or log answers a transition taken, a state change or a state started.
    bool HearsNoSwitch();
    // Appends the left state to the primary's history (nothing while the maximum is zero).
    void RecordStateHistory(const FSMState_Base& State);
    // Drops the oldest entries above the maximum (a negative maximum counts as zero).
    void TrimStateHistory();
    // Puts the ring back in order, oldest first (StateHistoryHead 0).
    void OrderStateHistory();
    void SetStateHistoryMaxCount(int32 NewSize);
    int32 GetStateHistoryMaxCount() const { return GetPrimaryReferenceOwner()->StateHistoryMaxCount; }

    // ---- Events (reflected; script bodies of generated classes run first) -----------------
    void OnStateMachineInitialStateLoaded(const FGuid& StateGuid);
    void Tick(float DeltaTime);
    void OnPreStateMachineInitialized();
    void OnStateMachineInitialized();
    void OnStateMachineStart();
    void OnStateMachineUpdate(float DeltaSeconds);
    void OnStateMachineStop();
    void OnStateMachineShutdown();
    void OnStateMachineTransitionTaken(const FSMTransitionInfo& Transition);
    void OnStateMachineStateChanged(const FSMStateInfo& ToState, const FSMStateInfo& FromState);
    void OnStateMachineStateStarted(const FSMStateInfo& State);

    // ---- Primary instance and lookups by path guid ---------------------------------------------
    // The top of the ReferenceOwner chain (this instance when it has no owner).
    USMInstance* GetPrimaryReferenceOwner()
    {
        USMInstance* Primary = this;
        while (Primary->ReferenceOwner && Primary->ReferenceOwner != this)
        {
            Primary = Primary->ReferenceOwner;
        }
        return Primary;
    }
    const USMInstance* GetPrimaryReferenceOwner() const
    {
        return const_cast<USMInstance*>(this)->GetPrimaryReferenceOwner();
    }
    // On the primary, after PathGuidRedirectMap; null when absent.
    FSMNode_Base* FindNodeByGuid(const FGuid& Guid) const;
    FSMState_Base* FindStateByGuid(const FGuid& Guid) const;
    FSMTransition* FindTransitionByGuid(const FGuid& Guid) const;
    USMNodeInstance* GetNodeInstanceByGuid(const FGuid& Guid) const;
    USMStateInstance_Base* GetStateInstanceByGuid(const FGuid& Guid) const;
    USMTransitionInstance* GetTransitionInstanceByGuid(const FGuid& Guid) const;
    USMInstance* GetReferencedInstanceByGuid(const FGuid& Guid) const;
    // A state by dotted path of state names ("Root.Combat.Attack", "Combat.Attack", "Root").
    USMStateInstance_Base* GetStateInstanceByQualifiedName(const FString& InFullPath) const;
    // A found node fills the record (true); otherwise the record is left as it was (false).
    bool TryGetStateInfo(const FGuid& Guid, FSMStateInfo& StateInfo) const;
    bool TryGetTransitionInfo(const FGuid& Guid, FSMTransitionInfo& TransitionInfo) const;
    // The same with bSuccess as an out parameter: the forms script calls by name.
    void TryGetStateInfo(FGuid Guid, FSMStateInfo& StateInfo, bool& bSuccess) const;
    void TryGetTransitionInfo(FGuid Guid, FSMTransitionInfo& TransitionInfo, bool& bSuccess) const;

    // ---- Active states ----------------------------------------------------------------------
    // The root machine's single active state, or with bCheckNested the deepest one.
    FSMState_Base* GetSingleActiveState(bool bCheckNested) const;
    FGuid GetSingleActiveStateGuid(bool bCheckNested) const;
    USMStateInstance_Base* GetSingleActiveStateInstance(bool bCheckNested) const;
    bool TryGetNestedActiveState(FSMStateInfo& FoundState) const;
    void GetAllActiveStateGuids(TArray<FGuid>& ActiveGuids) const;
    void GetAllActiveStateInstances(TArray<USMStateInstance_Base*>& ActiveStateInstances) const;
    bool IsInEndState() const;

    // ---- Node instances and referenced instances ------------------------------------------
    void GetAllStateInstances(TArray<USMStateInstance_Base*>& StateInstances) const;
    void GetAllTransitionInstances(TArray<USMTransitionInstance*>& TransitionInstances) const;
    // The referenced instances of this instance's maps: the direct ones, and with
    // bIncludeChildren those nested deeper. Empty on a referenced instance.
    TArray<USMInstance*> GetAllReferencedInstances(bool bIncludeChildren) const;
    USMStateMachineInstance* GetRootStateMachineNodeInstance() const;

    // ---- Loading saved states -----------------------------------------------------------------
    // Records a state (by path guid, on this instance's maps) as the temporary initial state of
    // its machine; with bAllParents its owners up to the root too, each announced. With bNotify
    // (always for the owners) OnStateMachineInitialStateLoaded runs and the loaded mark is set.
    void LoadFromState(const FGuid& FromGuid, bool bAllParents = false, bool bNotify = true);
    // The same for each guid, parents not visited.
    void LoadFromMultipleStates(const TArray<FGuid>& FromGuids, bool bNotify = true);
    TArray<FSMStateHistory> GetStateHistoryCopy() const { return GetStateHistory(); }

    // ---- Clearing ---------------------------------------------------------------------------
    // Empties the loaded initial states of every machine of the instance, referenced ones too.
    void ClearLoadedStates();
    // Empties the primary instance's state history.
    void ClearStateHistory();

    // ---- Plain reads and settings -----------------------------------------------------------
    UObject* GetContext() const override { return R_StateMachineContext; }
    UClass* GetStateMachineClass() const { return StateMachineClass; }
    UClass* GetRootStateMachineNodeClass() const { return StateMachineClass; }
    USMStateMachineComponent* GetComponentOwner() const { return ComponentOwner; }
    USMInstance* GetReferenceOwner() const { return ReferenceOwner; }
    UInputComponent* GetInputComponent() const { return InputComponent; }
    // Bound to the context pawn's restart while the instance takes input from the context's
    // controller: rebinds the input component (not pushed) for the pawn's player controller.
    void OnContextPawnRestarted(APawn* Pawn);
    // The primary's network interface.
    TScriptInterface<ISMStateMachineNetworkedInterface> GetNetworkInterface() const;
    // The primary's network interface when it is configured for networking; null otherwise
    // (always in standalone).
    ISMStateMachineNetworkedInterface* TryGetNetworkInterface() const;
    void K2_TryGetNetworkInterface(TScriptInterface<ISMStateMachineNetworkedInterface>& Interface,
                                   bool& bIsValid) const;
    TMap<FGuid, FGuid>& GetGuidRedirectMap() { return PathGuidRedirectMap; }
    // The primary's history, oldest first.
    const TArray<FSMStateHistory>& GetStateHistory() const;
    FSMStateMachine& GetRootStateMachine() { return RootStateMachine; }
    // The wall-clock time the nodes stamp their starts and ends with: read once per update (at
    // its first stamp) and at each call outside an update.
    FDateTime GetNodeStampTime()
    {
        return bIsInUpdate && bUpdateStampTimeRead ? UpdateStampTime : ReadNodeStampTime();
    }
    // The class's graph whose look-up tables this instance reads (a graph without references
    // linked from its class), or null when it keeps maps of its own.
    const FSMClassGraph* GetSharedLookups() const { return SharedLookups.Get(); }
    // The reusable buffers of the processing passes and transition scans of this instance's
    // nodes (nothing allocates once they are warm).
    FSMRunScratch& GetRunScratch() const { return *RunScratch; }
    const FSMStateMachine& GetRootStateMachine() const { return RootStateMachine; }
    bool CanEverTick() const { return bCanEverTick; }
    bool CanTickOnManualUpdate() const { return bCallTickOnManualUpdate; }
    // Writes bCanEverTick; on a networked primary also the component's network-tick setting.
    void SetCanEverTick(bool Value);
    // Hands NetworkInterface and the three network permissions below to every instance this one
    // references, and sets every state machine reached from the root (through references): its
    // networked interface, whether it may evaluate and take transitions, and whether its states
    // run their logic. Run by a networked component when it configures the instance; never in
    // standalone, where every machine keeps its own settings.
    void PushNetworkPermissions();
    void SetTickOnManualUpdate(bool Value) { bCallTickOnManualUpdate = Value; }
    void SetAutoManageTime(bool Value) { bAutoManageTime = Value; }
    bool CanAutoManageTime() const { return bAutoManageTime; }
    void SetCanTickWhenPaused(bool Value) { bCanTickWhenPaused = Value; }
    void SetTickBeforeBeginPlay(bool Value) { bTickBeforeBeginPlay = Value; }
    void SetTickInterval(float Value) { TickInterval = Value; }
    float GetTickInterval() const { return TickInterval; }
    void SetStopOnEndState(bool Value) { bStopOnEndState = Value; }
    bool GetStopOnEndState() const { return bStopOnEndState; }
    // Read at the next initialisation.
    void SetStateMachineClass(UClass* NewClass);
    void SetRootStateMachineNodeClass(UClass* NewClass) { SetStateMachineClass(NewClass); }
    void SetGuidRedirectMap(const TMap<FGuid, FGuid>& InGuidMap) { PathGuidRedirectMap = InGuidMap; }
    // Replication notification of ReplicatedReferences: once every entry has its Reference, the
    // callback given to WaitForReplicatedReferences runs, once.
    void REP_OnReplicatedReferencesLoaded();
    bool HaveReplicatedReferencesArrived() const;
    // Runs Callback at once when the references have arrived, else when they do (a later
    // callback replaces an earlier one that has not run).
    void WaitForReplicatedReferences(TFunction<void()> Callback);
    // The component's start, stop and restart (which route through the network when configured).
    void ReplicatedStart();
    void ReplicatedStop();
    void ReplicatedRestart();
    // Stores the context (null included) and, on a primary instance, moves the instance under it.
    void SetContext(UObject* Context);
    // SetContext, then Start.
    void StartWithNewContext(UObject* Context);
    // Asks every node (referenced instances' nodes included) for its node instance, making those
    // that do not exist yet.
    void PreloadAllNodeInstances();
    // SwitchActiveState for the state GetStateInstanceByQualifiedName finds; nothing otherwise.
    void SwitchActiveStateByQualifiedName(const FString& InFullPath, bool bDeactivateOtherStates = true);

    // ---- Graph-property cache of the initialisation ---------------------------------------
    // The cache of the initialisation under way (a reader keeps its own copy); null outside one.
    TSharedPtr<FSMGraphPropertyCache, ESPMode::ThreadSafe> GetGraphPropertyCache() const;
    // A fresh cache replaces the current one: the instance object's graph properties by guid.
    void BuildGraphPropertyCache();
    // The current cache, built first when there is none.
    TSharedPtr<FSMGraphPropertyCache, ESPMode::ThreadSafe> GetOrBuildGraphPropertyCache();

    // ---- Off-thread node instances ----------------------------------------------------------
    // Queues a node whose node instance must be made on the game thread.
    void DeferNodeInstanceCreation(FSMNode_Base* Node);

    // ---- Reflected properties (declaration order is the reflected order) -------------------
    TArray<FSMReferenceContainer> ReplicatedReferences;
    FGuid RootStateMachineGuid;
    FOnStateMachineInitializedSignature OnPreStateMachineInitializedEvent;
    FOnStateMachineInitializedSignature OnStateMachineInitializedEvent;
    FOnStateMachineStartedSignature OnStateMachineStartedEvent;
    FOnStateMachineUpdatedSignature OnStateMachineUpdatedEvent;
    FOnStateMachineStoppedSignature OnStateMachineStoppedEvent;
    FOnStateMachineShutdownSignature OnStateMachineShutdownEvent;
    FOnStateMachineTransitionTakenSignature OnStateMachineTransitionTakenEvent;
    FOnStateMachineStateChangedSignature OnStateMachineStateChangedEvent;
    FOnStateMachineStateStartedSignature OnStateMachineStateStartedEvent;
    USMStateMachineComponent* ComponentOwner = nullptr;
    TScriptInterface<ISMStateMachineNetworkedInterface> NetworkInterface;
    // The permissions a networked component grants this instance (all on until it configures it).
    bool bNetCanEvaluateTransitions = true;
    bool bNetCanTakeTransitions = true;
    bool bNetCanExecuteStateLogic = true;
    FSMStateMachine RootStateMachine;
    UObject* R_StateMachineContext = nullptr;
    USMInstance* ReferenceOwner = nullptr;
    TSubclassOf<USMStateMachineInstance> StateMachineClass;
    bool bAutoManageTime = true;
    bool bStopOnEndState = false;
    bool bCanEverTick = true;
    bool bCanTickWhenPaused = false;
    bool bTickRegistered = true;
    bool bTickBeforeInitialize = false;
    bool bTickBeforeBeginPlay = false;
    float TickInterval = 0.0f;
    UInputComponent* InputComponent = nullptr;
    ESMStateMachineInput AutoReceiveInput = ESMStateMachineInput::Disabled;
    int32 InputPriority = 3;
    bool bBlockInput = false;
    // Once full, the history is kept as a ring (StateHistoryHead indexes its oldest entry) so that
    // recording overwrites one entry instead of moving all the others; GetStateHistory puts it
    // back in order before answering.
    TArray<FSMStateHistory> StateHistory;
    int32 StateHistoryMaxCount = 20;
    int32 StateHistoryHead = 0;
    bool bEnableLogging = false;
    bool bLogStateChange = true;
    bool bLogTransitionTaken = true;
    bool bCanReplicateAsReference = false;
    TMap<FGuid, FGuid> PathGuidRedirectMap;
    TMap<FGuid, FSMGuidMap> RootPathGuidCache;
    TArray<UObject*> ReferenceTemplates;
    TMap<FGuid, FSMExposedNodeFunctions> NodeExposedFunctions;

protected:
    friend class FSMGraphConstruction;

    virtual void OnStateMachineInitialStateLoaded_Implementation(const FGuid& /*StateGuid*/) {}
    virtual void Tick_Implementation(float DeltaTime);
    virtual void OnPreStateMachineInitialized_Implementation() {}
    virtual void OnStateMachineInitialized_Implementation() {}
    virtual void OnStateMachineStart_Implementation() {}
    virtual void OnStateMachineUpdate_Implementation(float /*DeltaSeconds*/) {}
    virtual void OnStateMachineStop_Implementation() {}
    virtual void OnStateMachineShutdown_Implementation() {}
    virtual void OnStateMachineTransitionTaken_Implementation(const FSMTransitionInfo& /*Transition*/) {}
    virtual void OnStateMachineStateChanged_Implementation(const FSMStateInfo& /*ToState*/,
                                                           const FSMStateInfo& /*FromState*/)
    {
    }
    virtual void OnStateMachineStateStarted_Implementation(const FSMStateInfo& /*State*/) {}

    // The guid after the primary's redirect map.
    FGuid ResolveGuid(const FGuid& Guid) const;

    // ---- Lookup maps of the primary instance (by PathGuid, referenced instances included) --
    TMap<FGuid, FSMNode_Base*> NodeMap;
    TMap<FGuid, FSMState_Base*> StateMap;
    TMap<FGuid, FSMTransition*> TransitionMap;
    TSet<FGuid> StateMachineGuids;
    // The class's graph when the look-ups are the class's (a graph without references, the same
    // in every instance): the four above and the machines' states by name stay empty, and a
    // look-up reads the class's tables and finds the node in this instance.
    TSharedPtr<const FSMClassGraph> SharedLookups;
    FSMNode_Base* LookUpNode(const FGuid& PathGuid) const;
    FSMState_Base* LookUpState(const FGuid& PathGuid) const;
    FSMTransition* LookUpTransition(const FGuid& PathGuid) const;
    // Every state (or transition) of the look-ups, in the order the build filled them.
    template <class TFunc> void ForEachLookUpState(TFunc&& Func) const;
    template <class TFunc> void ForEachLookUpTransition(TFunc&& Func) const;

    // ---- Run state ----------------------------------------------------------------------------
    bool bInitialized = false;
    bool bHasStarted = false;
    bool bIsStopping = false;
    bool bInitializingAsync = false;
    bool bInitialStatesSetFromLoad = false;
    bool bStopRequestedOnEndState = false;
    // Run the tick event on a manual update (also written from a reference node's
    // bCallReferenceTickOnManualUpdate).
    bool bCallTickOnManualUpdate = false;
    bool bIsInTick = false;
    bool bIsInUpdate = false;
    // The update's stamp time has been read (UpdateStampTime).
    bool bUpdateStampTimeRead = false;
    // Which notification hooks the class may answer (ESMNotificationHook bits, known once
    // NotificationHooksKnown): a native class below USMInstance may override the native hooks, a
    // generated class may give them script bodies. Bound delegates and logging are looked at in
    // each notification.
    uint8 NotificationHooks = 0;
    bool bNotificationHooksKnown = false;
    uint8 GetNotificationHooks()
    {
        return bNotificationHooksKnown ? NotificationHooks : FindNotificationHooks();
    }
    uint8 FindNotificationHooks();
    FDateTime ReadNodeStampTime();
    // Defined (inline) beside the notifications, their only callers.
    inline bool HearsStateChange();
    inline bool HearsStateStarted();
    inline bool HearsTransitionTaken();
    FDateTime UpdateStampTime;
    TUniquePtr<FSMRunScratch> RunScratch;
    float TickAccumulator = 0.0f;
    float LastWorldTime = 0.0f;
    float WorldDeltaSeconds = 0.0f;
    // States switched on or off outside an update since the last one.
    TArray<FSMState_Base*> PendingStateChanges;
    // Nodes whose node instance is made on the game thread; guarded by CriticalSection.
    TArray<FSMNode_Base*> DeferredNodes;
    FCriticalSection CriticalSection;
    // Made at the start of every initialisation, released at its completion.
    TSharedPtr<FSMGraphPropertyCache, ESPMode::ThreadSafe> GraphPropertyCache;
    // The engine's tickable-object registration, made when the instance completes its
    // initialisation on the game thread.
    TUniquePtr<FSMInstanceTickable> Tickable;
    // The instance's own input: made at the completion, removed at shutdown.
    void InitializeInput();
    void ShutdownInput();
    // ---- Asynchronous initialisation ---------------------------------------------------------
    // The completion on the game thread of an asynchronous initialisation, then its clean-up.
    void CompleteAsyncInitialization();
    void CleanUpAsyncInitialization();
    FOnStateMachineInstanceInitializedAsync OnInitializedAsync;
    TFunction<void()> OnReplicatedReferencesArrived;
    TUniquePtr<FAsyncTask<FSMInitializeAsyncTask>> AsyncInitializationTask;
    FDelegateHandle KeepAliveHandle;
};

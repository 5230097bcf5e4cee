// USMStateMachineComponent: the actor component through which an actor owns one state-machine
// instance. It names the state-machine class, makes the instance with the actor (or another
// context) as context, drives it with the actor's play and re-broadcasts the instance's events;
// when the actor is networked it carries the machine's changes as transactions.
//
// Rules a caller must know:
// - The component is replicated by default and may tick; with default settings its instance is
//   made and initialised at begin play, synchronously, and neither started nor stopped with the
//   actor's play.
// - R_Instance is the instance (made from InstanceTemplate when one is set); GetInstance answers
//   it.
// - The eight delegates mirror the instance's: the component broadcasts them when its instance
//   broadcasts its own.
// - Standalone (the shipped game), every life-cycle operation runs locally and at once; the
//   network settings have no effect. The instance is created when the component initialises,
//   initialised at begin play (blocking or asynchronous) and started only when asked; the
//   component's tick updates it once per frame unless the instance manages its own tick.
// - Networked (the owner's world has a net driver and the component replicates), every
//   life-cycle operation and state change passes through the networked interface: it runs
//   locally when the authority rules allow, and it is written as a transaction. Transactions wait
//   in the outgoing queue until the component's tick sends them at its network update rate, in
//   order, with consecutive state changes and consecutive transitions sent as one batch each.
//   The server sends to its clients (CLIENT_ or MULTICAST_ calls), a client to the server
//   (SERVER_ calls). A client holds what it receives until its replicated instance is ready; a
//   full synchronisation replaces whatever it holds.
// - A received transaction naming a state or transition the instance does not have, or a state
//   change the instance cannot make, is dropped with a log line. The server takes SERVER_ calls
//   only from the connection that owns the component's actor (the net driver refuses others).
#pragma once

#include "Component/SMTransaction_Base.h"
#include "Components/ActorComponent.h"
#include "Containers/Set.h"
#include "Engine/LatentActionManager.h"
#include "Instance/SMStateMachineInterface.h"
#include "Instance/SMStateMachineNetworkedInterface.h"
#include "SMDelegates.h"
#include "SMRuntimeTypes.h"
#include "Templates/SharedPointer.h"
#include "Templates/SubclassOf.h"

class AController;
class APawn;
class USMInstance;

class STATEMACHINERUNTIME_API USMStateMachineComponent : public UActorComponent,
                                                         public ISMStateMachineInterface,
                                                         public ISMStateMachineNetworkedInterface
{
    DECLARE_CLASS(USMStateMachineComponent, UActorComponent)

public:
    USMStateMachineComponent();

    // ---- Events -----------------------------------------------------------------------------
    // The object to use as the instance's context; by default the owning actor.
    UObject* GetContextForInitialization();

    USMInstance* GetInstance() const { return R_Instance; }

    // ---- Life cycle (the state-machine interface) -----------------------------------------
    // Creates the instance when missing (for Context, or GetContextForInitialization without
    // one), moves it under the context, binds the relays and initialises it (asynchronously when
    // begin play asked for it), then runs the post-initialise step.
    void Initialize(UObject* Context) override;
    // The script form of an asynchronous Initialize: the graph at LatentInfo resumes once the
    // component is initialised and its instance no longer initialising (one action per callback
    // target and UUID, in the world of the context).
    void K2_InitializeAsync(UObject* Context, FLatentActionInfo LatentInfo);
    void Start() override;
    void Update(float DeltaSeconds) override;
    void Stop() override;
    void Restart() override;
    // Shuts the instance down; unless bReuseInstanceAfterShutdown it is released.
    void Shutdown() override;
    bool IsInitialized() const;
    bool IsStateMachineActive() const;
    // The instance of StateMachineClass under Context (made from InstanceTemplate when it is of
    // exactly that class); null without a class or context. ComponentOwner is set either way.
    USMInstance* CreateInstance(UObject* Context);
    // The settings other components copy (not the tick management, the server-time and
    // connection settings, the template or the copy source).
    void CopySettingsFromOtherComponent(USMStateMachineComponent* OtherComponent);
    // Stores the value only when the tick rule allows ticking.
    void SetCanInstanceNetworkTick(bool bEnabled);
    // Whether the component's tick drives the instance this frame.
    bool CanInstanceTick() const;
    bool IsInstanceReady() const { return bInstanceReady; }

    // ---- Authority rules (the networked interface) -----------------------------------------
    // The owner's net mode is not standalone and the component replicates.
    bool IsConfiguredForNetworking() const override;
    // Not networked, a listen server, or the owner has the authority role.
    bool HasAuthority() const override;
    bool IsSimulatedProxy() const override;
    // By StateChangeAuthority.
    bool MayChangeStates() const override;
    // May act on a state change now: the owning client that need not wait for the server, or an
    // authority (not a simulated proxy) that may change states.
    bool MayChangeStatesLocally() const override;
    // By NetworkTickConfiguration.
    bool MayTick() const override;
    bool MayTickInstance() const override { return MayTick(); }
    // By NetworkStateExecution.
    bool MayExecuteStateLogic() const override;
    // By NetworkTransitionEnteredConfiguration.
    bool MayRunTransitionEnteredLogic() const override;
    // The server waits for its remote owning client, which changes the states, to initialise.
    bool DefersToRemoteOwner() const override;
    // No authority, the owner is the autonomous proxy.
    bool IsOwningClient() const;
    // The owning client that changes states on its own and ignores its own multicasts.
    bool IsClientActingAlone() const;

    // ---- Networked operations -----------------------------------------------------------------
    void NetInitialize(UObject* Context) override;
    void NetStart() override;
    void NetStop() override;
    void NetShutdown() override;
    void NetTakeTransition(const FSMTransitionTransaction& Transaction) override;
    void NetActivateState(const FGuid& PathGuid, bool bActive, bool bSetAllParents,
                          bool bActivateNow) override;
    void NetRequestFullSync() override;
    void NetSetCanInstanceNetworkTick(bool bCanEverTick) override;

    // ---- Remote calls: the C++ call sends (through the net driver), the reflected function of
    // the same name runs the handler on the receiving side ------------------------------------
    void SERVER_Initialize(const FSMInitializeTransaction& Transaction);
    void SERVER_Start(const FSMTransaction_Base& Transaction);
    void SERVER_Stop(const FSMTransaction_Base& Transaction);
    void SERVER_Shutdown(const FSMTransaction_Base& Transaction);
    void SERVER_Update(float DeltaSeconds);
    void SERVER_TakeTransitions(const TArray<FSMTransitionTransaction>& TransitionTransactions);
    void SERVER_ActivateStates(const TArray<FSMActivateStateTransaction>& StateTransactions);
    void SERVER_FullSync(const FSMFullSyncTransaction& FullSyncTransaction);
    void SERVER_RequestFullSync(bool bForceFullRefresh);
    void CLIENT_ActivateStates(const TArray<FSMActivateStateTransaction>& Transactions);
    void CLIENT_FullSync(const FSMFullSyncTransaction& Transaction);
    void CLIENT_Shutdown(const FSMTransaction_Base& Transaction);
    void CLIENT_Start(const FSMTransaction_Base& Transaction);
    void CLIENT_Stop(const FSMTransaction_Base& Transaction);
    void CLIENT_TakeTransitions(const TArray<FSMTransitionTransaction>& Transactions);
    void MULTICAST_ActivateStates(const TArray<FSMActivateStateTransaction>& Transactions);
    void MULTICAST_FullSync(const FSMFullSyncTransaction& Transaction);
    void MULTICAST_Shutdown(const FSMTransaction_Base& Transaction);
    void MULTICAST_Start(const FSMTransaction_Base& Transaction);
    void MULTICAST_Stop(const FSMTransaction_Base& Transaction);
    void MULTICAST_TakeTransitions(const TArray<FSMTransitionTransaction>& Transactions);

    void SERVER_Initialize_Implementation(const FSMInitializeTransaction& Transaction);
    void SERVER_Start_Implementation(const FSMTransaction_Base& Transaction);
    void SERVER_Stop_Implementation(const FSMTransaction_Base& Transaction);
    void SERVER_Shutdown_Implementation(const FSMTransaction_Base& Transaction);
    void SERVER_Update_Implementation(float DeltaSeconds);
    void SERVER_TakeTransitions_Implementation(const TArray<FSMTransitionTransaction>& TransitionTransactions);
    void SERVER_ActivateStates_Implementation(const TArray<FSMActivateStateTransaction>& StateTransactions);
    void SERVER_FullSync_Implementation(const FSMFullSyncTransaction& Transaction);
    void SERVER_RequestFullSync_Implementation(bool bForceFullRefresh);
    // Each CLIENT_ handler does exactly what the MULTICAST_ handler of the same name does.
    void MULTICAST_ActivateStates_Implementation(const TArray<FSMActivateStateTransaction>& Transactions);
    void MULTICAST_FullSync_Implementation(const FSMFullSyncTransaction& Transaction);
    void MULTICAST_Shutdown_Implementation(const FSMTransaction_Base& Transaction);
    void MULTICAST_Start_Implementation(const FSMTransaction_Base& Transaction);
    void MULTICAST_Stop_Implementation(const FSMTransaction_Base& Transaction);
    void MULTICAST_TakeTransitions_Implementation(const TArray<FSMTransitionTransaction>& Transactions);

    // ---- Replication --------------------------------------------------------------------------
    // R_Instance arrived on a client: the replicated initialisation of the instance.
    void REP_OnInstanceLoaded();
    // Completion of the replicated initialisation: the owning client sends its initialisation,
    // then what the client held is applied.
    void Internal_OnReplicatedInstanceInitialized(USMInstance* Instance);
    // The instance's states (active when started, else the temporary initial states); false
    // without an instance.
    bool BuildFullSyncTransaction(FSMFullSyncTransaction& OutTransaction) const;
    void ApplyFullSync(const FSMFullSyncTransaction& Transaction);

    // With bAutomaticallyHandleNewConnections, each replication pass offers its channel here.
    void PreReplication(UNetConnection& Connection) override;
    // A channel seen for the first time (by a ready, registered, replicated component) is added to
    // CurrentActorChannels; a new connection to a running instance is owed a full
    // synchronisation. Then the channels that are gone are dropped. True for a new channel.
    bool HandleNewChannel(UObject* Channel);
    // Null: drops every channel that no longer exists.
    void RemoveActorChannel(UObject* Channel);

    // ---- Transaction queues -------------------------------------------------------------------
    const TArray<TSharedPtr<FSMTransaction_Base>>& GetPendingTransactions() const
    {
        return PendingTransactions;
    }
    const TArray<TSharedPtr<FSMTransaction_Base>>& GetHeldTransactions() const { return HeldTransactions; }
    float GetNetworkUpdateAccumulator() const { return NetworkUpdateAccumulator; }
    // Owes the clients a full synchronisation: the next processing pass with authority sends an
    // empty one first and drops the queued full synchronisations that carry no user load.
    void RequestFullSyncOnNextPass() { bFullSyncRequested = true; }
    bool IsFullSyncRequested() const { return bFullSyncRequested; }
    // Script event after the instance is initialised and the relays are bound.
    void OnPostInitialize();
    // The actor at the top of the owner's parent chain (the owner itself: the engine layer has
    // no child-actor parents).
    AActor* GetTopMostParentActor() const;
    // Bound (with bHandleControllerChange, from the frame after initialisation) to the game
    // instance's pawn-controller-changed event. Acts only for a ready, networked component with
    // authority whose topmost parent actor is Pawn; standalone it never acts.
    void OnContextPawnControllerChanged(APawn* Pawn, AController* NewController);

    // ---- Engine hooks -----------------------------------------------------------------------
    void InitializeComponent() override;
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    // Completion of an asynchronous initialisation the component asked for.
    void Internal_OnInstanceInitializedAsync(USMInstance* Instance);

    // ---- Relays of the instance's events (bound by name) ----------------------------------
    void Internal_OnStateMachineStarted(USMInstance* Instance);
    void Internal_OnStateMachineUpdated(USMInstance* Instance, float DeltaSeconds);
    void Internal_OnStateMachineStopped(USMInstance* Instance);
    void Internal_OnStateMachineShutdown(USMInstance* Instance);
    void Internal_OnStateMachineTransitionTaken(USMInstance* Instance, const FSMTransitionInfo& Transition);
    void Internal_OnStateMachineStateChanged(USMInstance* Instance, const FSMStateInfo& NewState,
                                             const FSMStateInfo& PreviousState);
    void Internal_OnStateMachineStateStarted(USMInstance* Instance, const FSMStateInfo& State);

    // ---- Reflected properties (declaration order is the reflected order) -------------------
    FOnStateMachineInitializedSignature OnStateMachineInitializedEvent;
    FOnStateMachineStartedSignature OnStateMachineStartedEvent;
    FOnStateMachineUpdatedSignature OnStateMachineUpdatedEvent;
    FOnStateMachineStoppedSignature OnStateMachineStoppedEvent;
    FOnStateMachineShutdownSignature OnStateMachineShutdownEvent;
    FOnStateMachineTransitionTakenSignature OnStateMachineTransitionTakenEvent;
    FOnStateMachineStateChangedSignature OnStateMachineStateChangedEvent;
    FOnStateMachineStateStartedSignature OnStateMachineStateStartedEvent;
    // The network channels the component replicates through (actor channels).
    TSet<UObject*> CurrentActorChannels;
    bool bAutomaticallyHandleNewConnections = true;
    TSubclassOf<USMInstance> StateMachineClass;
    bool bInitializeOnBeginPlay = true;
    bool bStartOnBeginPlay = false;
    bool bStopOnEndPlay = false;
    ESMThreadMode BeginPlayInitializationMode = ESMThreadMode::Blocking;
    bool bReuseInstanceAfterShutdown = false;
    bool bLetInstanceManageTick = false;
    ESMNetworkConfigurationType StateChangeAuthority = ESMNetworkConfigurationType::SM_Client;
    ESMNetworkConfigurationType NetworkTickConfiguration = ESMNetworkConfigurationType::SM_Client;
    ESMNetworkConfigurationType NetworkStateExecution = ESMNetworkConfigurationType::SM_ClientAndServer;
    bool bIncludeSimulatedProxies = false;
    ESMThreadMode ReplicatedInitializationMode = ESMThreadMode::Blocking;
    ESMNetworkConfigurationType NetworkTransitionEnteredConfiguration =
        ESMNetworkConfigurationType::SM_ClientAndServer;
    bool bWaitForTransactionsFromServer = false;
    bool bHandleControllerChange = true;
    bool bCalculateServerTimeForClients = true;
    bool bUseOwnerNetUpdateFrequency = true;
    float ServerNetUpdateFrequency = 100.0f;
    float ClientNetUpdateFrequency = 100.0f;
    bool bAlwaysMulticast = false;
    USMStateMachineComponent* ComponentToCopy = nullptr;
    USMInstance* R_Instance = nullptr;
    USMInstance* InstanceTemplate = nullptr;
    bool bCanInstanceNetworkTick = true;

protected:
    virtual UObject* GetContextForInitialization_Implementation();
    virtual void OnPostInitialize_Implementation() {}

    // Marks the instance ready, fires the post-initialise events and starts when begin play
    // asked for it.
    void PostInitialize();
    void BindInstanceEvents(USMInstance& Instance);
    // The deferred step of the post-initialisation that binds OnContextPawnControllerChanged.
    void BindControllerChange();
    void UnbindInstanceEvents(USMInstance& Instance);

    // The local parts of the life-cycle operations.
    void InitializeLocally(UObject* Context);
    void ShutdownLocally();
    // Hands the instance's machines this component as their networked interface and the
    // permissions the authority rules give.
    void ConfigureInstanceNetworking();
    void ReplicatedInitialize();
    void NetworkSendStep(float DeltaSeconds);

    // The outgoing queue: copies stamped with the owner's role and the replaying marks; not
    // networked, it is processed at once instead.
    void QueueTransaction(const FSMTransaction_Base& Transaction);
    // A received transaction the client cannot apply yet is held; true when held.
    bool HoldReceived(const FSMTransaction_Base& Transaction);
    void ApplyHeldTransactions();
    // A received transaction must wait: a networked client without a ready instance, or one that
    // already holds transactions.
    bool MustHoldReceived() const;
    // The side that made a change applied it already; what comes back to it is not applied again.
    bool IsOwnChange(const FSMTransaction_Base& Transaction) const;
    bool ShouldMulticast(const FSMTransaction_Base& Transaction) const;
    // Sends a full synchronisation with authority: multicast, or to the client and run here.
    void RouteFullSync(const FSMFullSyncTransaction& FullSync);
    void ProcessPendingTransactions();
    void SendStateBatch(TArray<FSMActivateStateTransaction>& Batch);
    void SendTransitionBatch(TArray<FSMTransitionTransaction>& Batch);
    void ApplyStateTransactions(const TArray<FSMActivateStateTransaction>& Transactions);
    void ApplyTransitionTransactions(const TArray<FSMTransitionTransaction>& Transactions);
    void HandleReceivedLifeCycle(const FSMTransaction_Base& Transaction);
    void HandleServerLifeCycle(const FSMTransaction_Base& Transaction);
    // A SERVER_ start, stop or shutdown: queued for the clients and applied, unless the instance
    // cannot make the change (dropped with a log line).
    void HandleServerReceivedLifeCycle(const FSMTransaction_Base& Transaction, ESMTransactionType Expected);
    bool IsTopMostLocallyControlledPawn() const;
    bool IsListenServer() const;
    bool PassesConfigurationRule(ESMNetworkConfigurationType Configuration) const;

    bool bInitializingAsync = false;
    bool bStartAfterInitialize = false;
    bool bAsyncRequested = false;
    bool bInstanceReady = false;
    float NetworkUpdateAccumulator = 0.0f;

    TArray<TSharedPtr<FSMTransaction_Base>> PendingTransactions;
    TArray<TSharedPtr<FSMTransaction_Base>> HeldTransactions;
    // Network bookkeeping.
    bool bProcessingTransactions = false;
    bool bReplaying = false;
    bool bReplayingFromOwningClient = false;
    bool bSendingFromTick = false;
    bool bShuttingDownForNetwork = false;
    bool bInitializationSent = false;
    bool bRemoteOwnerInitialized = false;
    bool bTransactionsWaiting = false;
    bool bStateSentToServer = false;
    bool bStartRequestedEarly = false;
    bool bFullSyncFromServerPending = false;
    // A full synchronisation is owed: the next processing pass with authority sends one.
    bool bFullSyncRequested = false;
    // The scope of one networked operation.
    bool bExecutingLocally = false;
    bool bSenderHasAuthority = false;
    bool bRouteThroughQueue = false;
    friend struct FSMNetOperationScope;
};

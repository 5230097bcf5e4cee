/*
 * Runs a USMInstance on an actor and keeps the copies on server and clients in step. Public
 * life-cycle calls go to the Net methods, which decide from roles and settings whether to act
 * locally, queue a transaction, or both. TickComponent ticks the instance and then empties the
 * queue at a limited rate. Received transactions are held until the instance is ready, then
 * applied with bReplaying set so that they are not taken for new changes. Initialisation has to
 * reach PostInitialize before the component counts as ready.
 */
#include "Component/SMStateMachineComponent.h"

#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "HAL/ThreadingBase.h"
#include "Instance/SMInitializeLatentAction.h"
#include "Instance/SMInputUtils.h"
#include "Instance/SMInstance.h"
#include "Nodes/SMState.h"
#include "Nodes/SMStateMachine.h"
#include "Nodes/SMTransition.h"
#include "SMReflectionHelpers.h"
#include "StateMachineRuntimeLog.h"
#include "TimerManager.h"

// The flags below decide what travels to clients: a setting marked Edited alone keeps its local
// value on every machine, while those with Replicated follow the server.
IMPLEMENT_CLASS(USMStateMachineComponent, "/Script/StateMachineRuntime")
{
    const EPropertyFlags Assignable = CPF_BlueprintAssignable;
    const EPropertyFlags Replicated = CPF_Net | CPF_Replicated;
    const EPropertyFlags Edited = CPF_Edit;
    REFLECT_PROPERTY(Class, OnStateMachineInitializedEvent, Assignable);
    REFLECT_PROPERTY(Class, OnStateMachineStartedEvent, Assignable);
    REFLECT_PROPERTY(Class, OnStateMachineUpdatedEvent, Assignable);
    REFLECT_PROPERTY(Class, OnStateMachineStoppedEvent, Assignable);
    REFLECT_PROPERTY(Class, OnStateMachineShutdownEvent, Assignable);
    REFLECT_PROPERTY(Class, OnStateMachineTransitionTakenEvent, Assignable);
    REFLECT_PROPERTY(Class, OnStateMachineStateChangedEvent, Assignable);
    REFLECT_PROPERTY(Class, OnStateMachineStateStartedEvent, Assignable);
    REFLECT_PROPERTY(Class, CurrentActorChannels, CPF_Transient);
    REFLECT_PROPERTY(Class, bAutomaticallyHandleNewConnections, Edited);
    REFLECT_PROPERTY(Class, StateMachineClass, Edited | Replicated);
    REFLECT_PROPERTY(Class, bInitializeOnBeginPlay, Edited | Replicated);
    REFLECT_PROPERTY(Class, bStartOnBeginPlay, Edited | Replicated);
    REFLECT_PROPERTY(Class, bStopOnEndPlay, Edited | Replicated);
    REFLECT_PROPERTY(Class, BeginPlayInitializationMode, Edited | Replicated);
    REFLECT_PROPERTY(Class, bReuseInstanceAfterShutdown, Edited | Replicated);
    REFLECT_PROPERTY(Class, bLetInstanceManageTick, Edited);
    REFLECT_PROPERTY(Class, StateChangeAuthority, Edited | Replicated);
    REFLECT_PROPERTY(Class, NetworkTickConfiguration, Edited | Replicated);
    REFLECT_PROPERTY(Class, NetworkStateExecution, Edited | Replicated);
    REFLECT_PROPERTY(Class, bIncludeSimulatedProxies, Edited | Replicated);
    REFLECT_PROPERTY(Class, ReplicatedInitializationMode, Edited | Replicated);
    REFLECT_PROPERTY(Class, NetworkTransitionEnteredConfiguration, Edited | Replicated);
    REFLECT_PROPERTY(Class, bWaitForTransactionsFromServer, Edited | Replicated);
    REFLECT_PROPERTY(Class, bHandleControllerChange, Edited | Replicated);
    REFLECT_PROPERTY(Class, bCalculateServerTimeForClients, Edited | Replicated);
    REFLECT_PROPERTY(Class, bUseOwnerNetUpdateFrequency, Edited | Replicated);
    // Not replicated, because NetworkSendStep reads this rate only on the side with authority; the
    // client rate below is replicated.
    REFLECT_PROPERTY(Class, ServerNetUpdateFrequency, Edited);
    REFLECT_PROPERTY(Class, ClientNetUpdateFrequency, Edited | Replicated);
    REFLECT_PROPERTY(Class, bAlwaysMulticast, Edited | Replicated);
    REFLECT_PROPERTY(Class, ComponentToCopy, CPF_Transient);
    // The replicated pointer is how a client gets its instance. Its arrival, or its change to
    // null, runs REP_OnInstanceLoaded through the link made further down.
    REFLECT_PROPERTY(Class, R_Instance, CPF_Transient | Replicated | CPF_RepNotify);
    REFLECT_PROPERTY(Class, InstanceTemplate, Edited | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, bCanInstanceNetworkTick, CPF_Transient);

    Class.Interface<ISMStateMachineInterface>();
    Class.Interface<ISMStateMachineNetworkedInterface>();

    REFLECT_FUNCTION(Class, GetContextForInitialization, {}, FUNC_Event | FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnPostInitialize, {}, FUNC_Event | FUNC_BlueprintEvent);
    const EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_FUNCTION(Class, Initialize, {TEXT("Context")}, Callable);
    REFLECT_FUNCTION(Class, K2_InitializeAsync, {TEXT("Context"), TEXT("LatentInfo")}, Callable);
    REFLECT_FUNCTION(Class, Start, {}, Callable);
    REFLECT_FUNCTION(Class, Update, {TEXT("DeltaSeconds")}, Callable);
    REFLECT_FUNCTION(Class, Stop, {}, Callable);
    REFLECT_FUNCTION(Class, Restart, {}, Callable);
    REFLECT_FUNCTION(Class, Shutdown, {}, Callable);
    REFLECT_FUNCTION(Class, GetInstance, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsInitialized, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsStateMachineActive, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetCanInstanceNetworkTick, {TEXT("bCanEverTick")}, Callable);
    REFLECT_FUNCTION(Class, CopySettingsFromOtherComponent, {TEXT("OtherComponent")}, Callable);
    REFLECT_FUNCTION(Class, GetTopMostParentActor, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, Internal_OnInstanceInitializedAsync, {TEXT("Instance")}, FUNC_None);
    REFLECT_FUNCTION(Class, OnContextPawnControllerChanged, {TEXT("Pawn"), TEXT("NewController")}, FUNC_None);
    REFLECT_FUNCTION(Class, REP_OnInstanceLoaded, {}, FUNC_None);
    REFLECT_FUNCTION(Class, Internal_OnReplicatedInstanceInitialized, {TEXT("Instance")}, FUNC_None);
    // Ties the property to its handler by name, so renaming either one means changing these
    // strings as well.
    UNetDriver::SetRepNotify(Class.GetClass(), TEXT("R_Instance"), TEXT("REP_OnInstanceLoaded"));

    // Remote calls: reflected under the call's name, running the handler.
    const EFunctionFlags Server = FUNC_Net | FUNC_NetReliable | FUNC_NetServer;
    const EFunctionFlags Client = FUNC_Net | FUNC_NetReliable | FUNC_NetClient;
    const EFunctionFlags Multicast = FUNC_Net | FUNC_NetReliable | FUNC_NetMulticast;
    // Parameter name lists shared by the calls that carry a single transaction and those that
    // carry an array.
    const std::initializer_list<const TCHAR*> One = {TEXT("Transaction")};
    const std::initializer_list<const TCHAR*> Many = {TEXT("Transactions")};
    Class.Function(TEXT("SERVER_Initialize"), &USMStateMachineComponent::SERVER_Initialize_Implementation,
                   One, Server);
    Class.Function(TEXT("SERVER_Start"), &USMStateMachineComponent::SERVER_Start_Implementation, One, Server);
    Class.Function(TEXT("SERVER_Stop"), &USMStateMachineComponent::SERVER_Stop_Implementation, One, Server);
    Class.Function(TEXT("SERVER_Shutdown"), &USMStateMachineComponent::SERVER_Shutdown_Implementation, One,
                   Server);
    Class.Function(TEXT("SERVER_Update"), &USMStateMachineComponent::SERVER_Update_Implementation,
                   {TEXT("DeltaSeconds")}, Server);
    Class.Function(TEXT("SERVER_TakeTransitions"),
                   &USMStateMachineComponent::SERVER_TakeTransitions_Implementation,
                   {TEXT("TransitionTransactions")}, Server);
    Class.Function(TEXT("SERVER_ActivateStates"),
                   &USMStateMachineComponent::SERVER_ActivateStates_Implementation, {TEXT("StateTransactions")},
                   Server);
    Class.Function(TEXT("SERVER_FullSync"), &USMStateMachineComponent::SERVER_FullSync_Implementation,
                   {TEXT("FullSyncTransaction")}, Server);
    Class.Function(TEXT("SERVER_RequestFullSync"),
                   &USMStateMachineComponent::SERVER_RequestFullSync_Implementation,
                   {TEXT("bForceFullRefresh")}, Server);
    // The CLIENT_ calls run the MULTICAST_ handlers, so a receiver treats both alike and only the
    // set of recipients differs. A change to one of those handlers therefore affects both routes.
    Class.Function(TEXT("CLIENT_ActivateStates"),
                   &USMStateMachineComponent::MULTICAST_ActivateStates_Implementation, Many, Client);
    Class.Function(TEXT("CLIENT_FullSync"), &USMStateMachineComponent::MULTICAST_FullSync_Implementation, One,
                   Client);
    Class.Function(TEXT("CLIENT_Shutdown"), &USMStateMachineComponent::MULTICAST_Shutdown_Implementation, One,
                   Client);
    Class.Function(TEXT("CLIENT_Start"), &USMStateMachineComponent::MULTICAST_Start_Implementation, One,
                   Client);
    Class.Function(TEXT("CLIENT_Stop"), &USMStateMachineComponent::MULTICAST_Stop_Implementation, One,
                   Client);
    Class.Function(TEXT("CLIENT_TakeTransitions"),
                   &USMStateMachineComponent::MULTICAST_TakeTransitions_Implementation, Many, Client);
    Class.Function(TEXT("MULTICAST_ActivateStates"),
                   &USMStateMachineComponent::MULTICAST_ActivateStates_Implementation, Many, Multicast);
    Class.Function(TEXT("MULTICAST_FullSync"), &USMStateMachineComponent::MULTICAST_FullSync_Implementation,
                   One, Multicast);
    Class.Function(TEXT("MULTICAST_Shutdown"), &USMStateMachineComponent::MULTICAST_Shutdown_Implementation,
                   One, Multicast);
    Class.Function(TEXT("MULTICAST_Start"), &USMStateMachineComponent::MULTICAST_Start_Implementation, One,
                   Multicast);
    Class.Function(TEXT("MULTICAST_Stop"), &USMStateMachineComponent::MULTICAST_Stop_Implementation, One,
                   Multicast);
    Class.Function(TEXT("MULTICAST_TakeTransitions"),
                   &USMStateMachineComponent::MULTICAST_TakeTransitions_Implementation, Many, Multicast);

    // Dynamic delegates find their target by function name, so these relays must be reflected for
    // BindInstanceEvents to work.
    REFLECT_FUNCTION(Class, Internal_OnStateMachineStarted, {TEXT("Instance")}, FUNC_None);
    REFLECT_FUNCTION(Class, Internal_OnStateMachineUpdated, {TEXT("Instance"), TEXT("DeltaSeconds")},
                     FUNC_None);
    REFLECT_FUNCTION(Class, Internal_OnStateMachineStopped, {TEXT("Instance")}, FUNC_None);
    REFLECT_FUNCTION(Class, Internal_OnStateMachineShutdown, {TEXT("Instance")}, FUNC_None);
    REFLECT_FUNCTION(Class, Internal_OnStateMachineTransitionTaken, {TEXT("Instance"), TEXT("Transition")},
                     FUNC_None);
    REFLECT_FUNCTION(Class, Internal_OnStateMachineStateChanged,
                     {TEXT("Instance"), TEXT("NewState"), TEXT("PreviousState")}, FUNC_None);
    REFLECT_FUNCTION(Class, Internal_OnStateMachineStateStarted, {TEXT("Instance"), TEXT("State")},
                     FUNC_None);
}

USMStateMachineComponent::USMStateMachineComponent()
{
    // Replication is on by default. Ticking is needed even when the instance manages its own tick,
    // since TickComponent also sends queued transactions, and the last flag is what makes the
    // engine call InitializeComponent.
    SetIsReplicatedByDefault(true);
    PrimaryComponentTick.bCanEverTick = true;
    bWantsInitializeComponent = true;
}

UObject* USMStateMachineComponent::GetContextForInitialization()
{
    UObject* Result = nullptr;
    // A script override wins; the native version, which returns the owning actor, runs only when
    // the dispatch reports that no script handled the event.
    if (DispatchScriptEventWithResult(this, TEXT("GetContextForInitialization"), Result))
    {
        return Result;
    }
    return GetContextForInitialization_Implementation();
}

UObject* USMStateMachineComponent::GetContextForInitialization_Implementation()
{
    return GetOwner();
}

// ---- Life cycle --------------------------------------------------------------------------------

USMInstance* USMStateMachineComponent::CreateInstance(UObject* Context)
{
    UClass* Class = StateMachineClass.Get();
    // Without a valid instance class or a context nothing is created, and the caller gets null
    // with no log entry.
    if (!Class || !Class->IsChildOf(USMInstance::StaticClass()) || !Context)
    {
        return nullptr;
    }
    // An instance that already exists is kept, so repeated calls do not replace it; its class is
    // not compared with StateMachineClass again.
    if (!R_Instance)
    {
        // The template is read from the archetype, not from this live component, unless the
        // component is itself a template. A template of another class is dropped and the instance
        // then starts from its class defaults.
        const USMStateMachineComponent* Source =
            IsTemplate() ? this : Cast<USMStateMachineComponent>(GetArchetype());
        USMInstance* Template = Source ? Source->InstanceTemplate : nullptr;
        if (Template && Template->GetClass() != Class)
        {
            Template = nullptr;
        }
        R_Instance = NewObject<USMInstance>(Context, Class, NAME_None, RF_NoFlags, Template);
    }
    if (R_Instance)
    {
        R_Instance->ComponentOwner = this;
    }
    return R_Instance;
}

void USMStateMachineComponent::Initialize(UObject* Context)
{
    NetInitialize(Context);
}

// Does the real initialisation on this machine: finds a context, makes sure an instance exists,
// binds the relays, and then initialises at once or asynchronously. A missing context or class
// ends it quietly, with bInstanceReady unchanged.
void USMStateMachineComponent::InitializeLocally(UObject* Context)
{
    if (!Context)
    {
        Context = GetContextForInitialization();
    }
    if (!Context || !StateMachineClass.Get())
    {
        return;
    }
    if (!R_Instance && !CreateInstance(Context))
    {
        return;
    }
    R_Instance->ComponentOwner = this;
    // InitializeComponent may have created the instance under a different context, so it is moved
    // to make its outer match the one it is initialised with.
    if (R_Instance->GetOuter() != Context)
    {
        R_Instance->Rename(nullptr, Context);
    }
    // Bound before initialisation, so that events raised while it runs already reach the
    // component's listeners.
    BindInstanceEvents(*R_Instance);
    // The request is used up here and applies to this initialisation alone. PostInitialize is left
    // to the completion callback, because the instance is not usable yet on return.
    if (bAsyncRequested)
    {
        bAsyncRequested = false;
        bInitializingAsync = true;
        R_Instance->InitializeAsync(
            Context, FOnStateMachineInstanceInitializedAsync::CreateUObject(
                         this, &USMStateMachineComponent::Internal_OnInstanceInitializedAsync));
        return;
    }
    // An instance that is already initialised is not initialised twice, but PostInitialize still
    // runs and announces it again.
    if (!R_Instance->IsInitialized())
    {
        R_Instance->Initialize(Context);
    }
    PostInitialize();
}

void USMStateMachineComponent::K2_InitializeAsync(UObject* Context, FLatentActionInfo LatentInfo)
{
    UObject* WorldContext = Context ? Context : GetContextForInitialization();
    UWorld* World = WorldContext ? WorldContext->GetWorld() : nullptr;
    // The latent action is added only if the waiting object has none under this UUID, so a node
    // that is triggered again while pending does not stack up actions. Without a world or callback
    // target the initialisation still goes ahead, with nothing to resume.
    if (World && LatentInfo.CallbackTarget &&
        !World->GetLatentActionManager().FindExistingAction<FSMInitializeLatentAction>(
            LatentInfo.CallbackTarget, LatentInfo.UUID))
    {
        World->GetLatentActionManager().AddNewAction(
            LatentInfo.CallbackTarget, LatentInfo.UUID,
            new FSMInitializeLatentAction(
                this,
                [](UObject& Watched)
                {
                    const USMStateMachineComponent& Component =
                        static_cast<const USMStateMachineComponent&>(Watched);
                    // IsInitialized comes first because it also proves that the instance pointer
                    // is not null before GetInstance is followed.
                    return Component.IsInitialized() && !Component.GetInstance()->IsInitializingAsync();
                },
                LatentInfo));
    }
    // Has to be set before Initialize, since InitializeLocally reads the flag to choose the
    // asynchronous path.
    bAsyncRequested = true;
    Initialize(Context);
}

// Joins the asynchronous path to the synchronous one: both finish in PostInitialize.
void USMStateMachineComponent::Internal_OnInstanceInitializedAsync(USMInstance* /*Instance*/)
{
    bInitializingAsync = false;
    PostInitialize();
}

// Finishes initialisation whichever way it was done. Tick and network settings are applied first,
// then the component is marked ready, then listeners are told, and the automatic start comes last,
// so listeners see a configured instance that this call has not started yet.
void USMStateMachineComponent::PostInitialize()
{
    if (!R_Instance)
    {
        return;
    }
    bCanInstanceNetworkTick = R_Instance->CanEverTick();
    R_Instance->bTickRegistered = bLetInstanceManageTick;
    ConfigureInstanceNetworking();
    if (bHandleControllerChange)
    {
        if (UWorld* World = GetWorld())
        {
            // Binding waits one tick. BindControllerChange therefore checks again that the
            // component and its world still exist.
            World->GetTimerManager().SetTimerForNextTick(this,
                                                         &USMStateMachineComponent::BindControllerChange);
        }
    }
    // Set before the notifications, so a listener that calls back into the component finds it
    // ready. On clients this flag also ends the holding of received transactions.
    bInstanceReady = true;
    OnPostInitialize();
    OnStateMachineInitializedEvent.Broadcast(R_Instance);
    if (bStartAfterInitialize)
    {
        // Cleared before Start, so one BeginPlay leads to at most one automatic start; a later
        // manual Initialize does not start the instance by itself.
        bStartAfterInitialize = false;
        if (bStartOnBeginPlay && MayChangeStates())
        {
            Start();
        }
    }
}

void USMStateMachineComponent::BindControllerChange()
{
    if (IsValid(this) && GetWorld())
    {
        FSMInputUtils::BindControllerChange(this);
    }
}

AActor* USMStateMachineComponent::GetTopMostParentActor() const
{
    return GetOwner();
}

void USMStateMachineComponent::OnContextPawnControllerChanged(APawn* Pawn, AController* /*NewController*/)
{
    // Only the authoritative side of a networked, ready component reacts, and only when the pawn
    // is the very actor that owns it.
    if (!bHandleControllerChange || !bInstanceReady || !IsConfiguredForNetworking() || !HasAuthority() ||
        !Pawn || static_cast<AActor*>(Pawn) != GetTopMostParentActor())
    {
        return;
    }
    // A networked owner re-applies its instance's network settings for the new controller and
    // brings its clients up to date.
    ConfigureInstanceNetworking();
    SERVER_RequestFullSync(true);
}

void USMStateMachineComponent::OnPostInitialize()
{
    if (DispatchScriptEvent(this, TEXT("OnPostInitialize")))
    {
        return;
    }
    OnPostInitialize_Implementation();
}

void USMStateMachineComponent::Start()
{
    NetStart();
}

// Acts on the local instance directly; unlike Start, Stop and Shutdown it sends nothing over the
// network.
void USMStateMachineComponent::Update(float DeltaSeconds)
{
    if (R_Instance)
    {
        R_Instance->Update(DeltaSeconds);
    }
}

void USMStateMachineComponent::Stop()
{
    NetStop();
}

void USMStateMachineComponent::Restart()
{
    Stop();
    Start();
}

void USMStateMachineComponent::Shutdown()
{
    NetShutdown();
}

// Ends the instance on this machine and clears what belongs to its run: known channels, held
// transactions and the ready flag. PendingTransactions is left alone, so a client's own queued
// shutdown can still be sent by a later tick.
void USMStateMachineComponent::ShutdownLocally()
{
    CurrentActorChannels.Empty();
    HeldTransactions.Empty();
    bTransactionsWaiting = false;
    bInstanceReady = false;
    FSMInputUtils::UnbindControllerChange(this);
    if (!R_Instance)
    {
        return;
    }
    R_Instance->Shutdown();
    // The relays are removed after Shutdown, so events raised while shutting down are still passed
    // on. With reuse enabled, both the instance and its bindings stay for the next Initialize.
    if (!bReuseInstanceAfterShutdown)
    {
        UnbindInstanceEvents(*R_Instance);
        R_Instance = nullptr;
    }
}

bool USMStateMachineComponent::IsInitialized() const
{
    return R_Instance && R_Instance->IsInitialized();
}

bool USMStateMachineComponent::IsStateMachineActive() const
{
    return R_Instance && R_Instance->IsActive();
}

// Copies class, life-cycle and network settings, but no run-time state. InstanceTemplate,
// bLetInstanceManageTick, bCalculateServerTimeForClients and bAutomaticallyHandleNewConnections
// keep this component's own values. A null source changes nothing.
void USMStateMachineComponent::CopySettingsFromOtherComponent(USMStateMachineComponent* OtherComponent)
{
    if (!OtherComponent)
    {
        return;
    }
    StateMachineClass = OtherComponent->StateMachineClass;
    bInitializeOnBeginPlay = OtherComponent->bInitializeOnBeginPlay;
    bStartOnBeginPlay = OtherComponent->bStartOnBeginPlay;
    bStopOnEndPlay = OtherComponent->bStopOnEndPlay;
    BeginPlayInitializationMode = OtherComponent->BeginPlayInitializationMode;
    bReuseInstanceAfterShutdown = OtherComponent->bReuseInstanceAfterShutdown;
    StateChangeAuthority = OtherComponent->StateChangeAuthority;
    NetworkTickConfiguration = OtherComponent->NetworkTickConfiguration;
    NetworkStateExecution = OtherComponent->NetworkStateExecution;
    bIncludeSimulatedProxies = OtherComponent->bIncludeSimulatedProxies;
    bAlwaysMulticast = OtherComponent->bAlwaysMulticast;
    ReplicatedInitializationMode = OtherComponent->ReplicatedInitializationMode;
    NetworkTransitionEnteredConfiguration = OtherComponent->NetworkTransitionEnteredConfiguration;
    bWaitForTransactionsFromServer = OtherComponent->bWaitForTransactionsFromServer;
    bHandleControllerChange = OtherComponent->bHandleControllerChange;
    bUseOwnerNetUpdateFrequency = OtherComponent->bUseOwnerNetUpdateFrequency;
    ServerNetUpdateFrequency = OtherComponent->ServerNetUpdateFrequency;
    ClientNetUpdateFrequency = OtherComponent->ClientNetUpdateFrequency;
}

bool USMStateMachineComponent::CanInstanceTick() const
{
    if (!R_Instance)
    {
        return false;
    }
    // In a networked game bCanInstanceNetworkTick alone decides, and neither
    // bLetInstanceManageTick nor IsTickable is asked. Outside one, the component ticks the
    // instance unless the instance manages that itself.
    if (IsConfiguredForNetworking())
    {
        return bCanInstanceNetworkTick;
    }
    return !bLetInstanceManageTick && R_Instance->IsTickable();
}

// ---- Engine hooks -----------------------------------------------------------------------------

void USMStateMachineComponent::InitializeComponent()
{
    UActorComponent::InitializeComponent();
    // Settings are copied first, because the creation below depends on the copied class and flags.
    if (ComponentToCopy)
    {
        CopySettingsFromOtherComponent(ComponentToCopy);
    }
    // Only a component that is not networked creates its instance this early. BeginPlay then finds
    // it and just initialises it.
    if (HasAuthority() && bInitializeOnBeginPlay && !IsConfiguredForNetworking())
    {
        CreateInstance(GetContextForInitialization());
    }
}

void USMStateMachineComponent::BeginPlay()
{
    if (bInitializeOnBeginPlay)
    {
        // Both flags are set before Initialize, which may run through to PostInitialize within the
        // same call. A client without authority does not initialise here; it waits for the
        // replicated instance, and the start flag is still there for its PostInitialize.
        bAsyncRequested = BeginPlayInitializationMode == ESMThreadMode::Async;
        bStartAfterInitialize = bStartOnBeginPlay;
        if (HasAuthority())
        {
            Initialize(GetContextForInitialization());
        }
    }
    UActorComponent::BeginPlay();
}

void USMStateMachineComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Stopping comes before the base class ends play, and only where this machine may change
    // states.
    if (bStopOnEndPlay && MayChangeStates())
    {
        Stop();
    }
    UActorComponent::EndPlay(EndPlayReason);
    // An initialisation still in flight is cancelled, so that it does not complete into a
    // component that has ended play.
    if (R_Instance && R_Instance->IsInitializingAsync() && IsInGameThread())
    {
        R_Instance->CancelAsyncInitialization();
        bInitializingAsync = false;
    }
}

void USMStateMachineComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                             FActorComponentTickFunction* ThisTickFunction)
{
    // The instance ticks before the send step, so changes queued during this tick can go out in
    // the same frame.
    if (CanInstanceTick())
    {
        R_Instance->Tick(DeltaTime);
    }
    NetworkSendStep(DeltaTime);
    UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

// ---- Relays ------------------------------------------------------------------------------------

void USMStateMachineComponent::BindInstanceEvents(USMInstance& Instance)
{
    // The unique form of adding makes binding repeatable: a reused instance that is initialised
    // again does not deliver its events twice. UnbindInstanceEvents has to list the same seven
    // pairs.
    Instance.OnStateMachineStartedEvent.AddUniqueDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineStarted);
    Instance.OnStateMachineUpdatedEvent.AddUniqueDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineUpdated);
    Instance.OnStateMachineStoppedEvent.AddUniqueDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineStopped);
    Instance.OnStateMachineShutdownEvent.AddUniqueDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineShutdown);
    Instance.OnStateMachineTransitionTakenEvent.AddUniqueDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineTransitionTaken);
    Instance.OnStateMachineStateChangedEvent.AddUniqueDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineStateChanged);
    Instance.OnStateMachineStateStartedEvent.AddUniqueDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineStateStarted);
}

void USMStateMachineComponent::UnbindInstanceEvents(USMInstance& Instance)
{
    Instance.OnStateMachineStartedEvent.RemoveDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineStarted);
    Instance.OnStateMachineUpdatedEvent.RemoveDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineUpdated);
    Instance.OnStateMachineStoppedEvent.RemoveDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineStopped);
    Instance.OnStateMachineShutdownEvent.RemoveDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineShutdown);
    Instance.OnStateMachineTransitionTakenEvent.RemoveDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineTransitionTaken);
    Instance.OnStateMachineStateChangedEvent.RemoveDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineStateChanged);
    Instance.OnStateMachineStateStartedEvent.RemoveDynamic(
        this, &USMStateMachineComponent::Internal_OnStateMachineStateStarted);
}

// This and the following relays pass the instance's events on unchanged, so listeners can bind to
// the component before an instance exists and keep their binding when it is replaced.
void USMStateMachineComponent::Internal_OnStateMachineStarted(USMInstance* Instance)
{
    OnStateMachineStartedEvent.Broadcast(Instance);
}

void USMStateMachineComponent::Internal_OnStateMachineUpdated(USMInstance* Instance, float DeltaSeconds)
{
    OnStateMachineUpdatedEvent.Broadcast(Instance, DeltaSeconds);
}

void USMStateMachineComponent::Internal_OnStateMachineStopped(USMInstance* Instance)
{
    OnStateMachineStoppedEvent.Broadcast(Instance);
}

void USMStateMachineComponent::Internal_OnStateMachineShutdown(USMInstance* Instance)
{
    OnStateMachineShutdownEvent.Broadcast(Instance);
}

void USMStateMachineComponent::Internal_OnStateMachineTransitionTaken(USMInstance* Instance,
                                                                      const FSMTransitionInfo& Transition)
{
    OnStateMachineTransitionTakenEvent.Broadcast(Instance, Transition);
}

void USMStateMachineComponent::Internal_OnStateMachineStateChanged(USMInstance* Instance,
                                                                   const FSMStateInfo& NewState,
                                                                   const FSMStateInfo& PreviousState)
{
    OnStateMachineStateChangedEvent.Broadcast(Instance, NewState, PreviousState);
}

void USMStateMachineComponent::Internal_OnStateMachineStateStarted(USMInstance* Instance,
                                                                   const FSMStateInfo& State)
{
    OnStateMachineStateStartedEvent.Broadcast(Instance, State);
}

// ---- Authority rules ---------------------------------------------------------------------------

bool USMStateMachineComponent::IsConfiguredForNetworking() const
{
    // Both parts are needed: a replicated component in a standalone game, or an unreplicated one
    // in a network game, behaves as purely local.
    return GetNetMode() != NM_Standalone && GetIsReplicated();
}

bool USMStateMachineComponent::IsListenServer() const
{
    return GetNetMode() == NM_ListenServer;
}

// Without networking everything has authority, so callers can use this test alone. A listen server
// counts whatever the owner's role is.
bool USMStateMachineComponent::HasAuthority() const
{
    return !IsConfiguredForNetworking() || IsListenServer() || GetOwnerRole() == ROLE_Authority;
}

bool USMStateMachineComponent::IsTopMostLocallyControlledPawn() const
{
    const APawn* Pawn = Cast<APawn>(GetTopMostParentActor());
    return Pawn && Pawn->IsLocallyControlled();
}

// A pawn controlled on this machine is not treated as a simulated proxy, even if its role says so.
bool USMStateMachineComponent::IsSimulatedProxy() const
{
    return IsConfiguredForNetworking() && !IsTopMostLocallyControlledPawn() &&
           GetOwnerRole() == ROLE_SimulatedProxy;
}

// Stands for the client whose player owns the actor. Its transactions go through the queue and are
// sent from the tick.
bool USMStateMachineComponent::IsOwningClient() const
{
    return IsConfiguredForNetworking() && !HasAuthority() && GetOwnerRole() == ROLE_AutonomousProxy;
}

// Answers whether this machine may decide on state changes at all; MayChangeStatesLocally then
// says whether it may carry them out before hearing from the server. Simulated proxies are refused
// under every setting.
bool USMStateMachineComponent::MayChangeStates() const
{
    if (!IsConfiguredForNetworking())
    {
        return true;
    }
    if (IsSimulatedProxy())
    {
        return false;
    }
    switch (StateChangeAuthority)
    {
    case ESMNetworkConfigurationType::SM_Server:
        return HasAuthority() || IsListenServer();
    case ESMNetworkConfigurationType::SM_Client:
        return IsOwningClient() || IsTopMostLocallyControlledPawn();
    case ESMNetworkConfigurationType::SM_ClientAndServer:
    default:
        // With both sides allowed, a listen server still steps back for pawns controlled
        // elsewhere, while a dedicated server passes because it is not a listen server.
        return !IsListenServer() || IsTopMostLocallyControlledPawn();
    }
}

// Narrows MayChangeStates to changes that take effect here at once. Example: under SM_Client with
// bWaitForTransactionsFromServer set, the owning client may change states but not locally, so it
// sends the change and acts on the server's answer.
bool USMStateMachineComponent::MayChangeStatesLocally() const
{
    if (!IsConfiguredForNetworking())
    {
        return true;
    }
    const bool bMayChange = MayChangeStates();
    return (IsOwningClient() && bMayChange && !bWaitForTransactionsFromServer) ||
           (HasAuthority() && GetOwnerRole() != ROLE_SimulatedProxy && bMayChange);
}

// Common rule behind ticking, state logic and transition-entered logic. A local component passes,
// and simulated proxies fail unless bIncludeSimulatedProxies is set; after that the given
// configuration decides.
bool USMStateMachineComponent::PassesConfigurationRule(ESMNetworkConfigurationType Configuration) const
{
    if (!IsConfiguredForNetworking())
    {
        return true;
    }
    if (IsSimulatedProxy() && !bIncludeSimulatedProxies)
    {
        return false;
    }
    switch (Configuration)
    {
    case ESMNetworkConfigurationType::SM_ClientAndServer:
        return true;
    case ESMNetworkConfigurationType::SM_Server:
        return HasAuthority() || IsListenServer();
    case ESMNetworkConfigurationType::SM_Client:
    default:
        // For SM_Client, local control is enough. Otherwise the machine passes only when proxies
        // are included and it is either a client without authority or a listen server, so a
        // dedicated server fails here.
        if (IsTopMostLocallyControlledPawn())
        {
            return true;
        }
        if (!bIncludeSimulatedProxies)
        {
            return false;
        }
        return !HasAuthority() || IsListenServer();
    }
}

bool USMStateMachineComponent::MayTick() const
{
    return PassesConfigurationRule(NetworkTickConfiguration);
}

bool USMStateMachineComponent::MayExecuteStateLogic() const
{
    return PassesConfigurationRule(NetworkStateExecution);
}

bool USMStateMachineComponent::MayRunTransitionEnteredLogic() const
{
    return PassesConfigurationRule(NetworkTransitionEnteredConfiguration);
}

// True while the server should let the owning client go first: the owner is a remote autonomous
// proxy, clients may change states, and that client has not reported its initialisation. Meanwhile
// the server neither starts or stops locally nor sends its queue. SERVER_Initialize_Implementation
// ends the wait.
bool USMStateMachineComponent::DefersToRemoteOwner() const
{
    const AActor* Owner = GetOwner();
    return IsConfiguredForNetworking() && HasAuthority() && Owner &&
           Owner->GetRemoteRole() == ROLE_AutonomousProxy &&
           StateChangeAuthority != ESMNetworkConfigurationType::SM_Server && !bRemoteOwnerInitialized;
}

// True for an owning client that carries out its own changes without waiting. The multicast
// handlers use this to ignore echoes of what the client has already done.
bool USMStateMachineComponent::IsClientActingAlone() const
{
    return IsConfiguredForNetworking() && !HasAuthority() && GetOwnerRole() == ROLE_AutonomousProxy &&
           MayChangeStates() && IsTopMostLocallyControlledPawn() && !bWaitForTransactionsFromServer;
}

void USMStateMachineComponent::SetCanInstanceNetworkTick(bool bEnabled)
{
    // The request is ignored without notice where the tick configuration does not allow this
    // machine to tick.
    if (MayTick())
    {
        bCanInstanceNetworkTick = bEnabled;
    }
}

// Copies the current answers of the authority rules into the instance. They are a snapshot, so
// this has to run again when roles or controllers change, and PushNetworkPermissions comes last to
// pass on the new values.
void USMStateMachineComponent::ConfigureInstanceNetworking()
{
    if (!R_Instance || !IsConfiguredForNetworking())
    {
        return;
    }
    R_Instance->NetworkInterface = TScriptInterface<ISMStateMachineNetworkedInterface>(this);
    R_Instance->bNetCanEvaluateTransitions = MayTick();
    R_Instance->bNetCanTakeTransitions = MayChangeStatesLocally();
    R_Instance->bNetCanExecuteStateLogic = MayExecuteStateLogic();
    R_Instance->PushNetworkPermissions();
}

// ---- Networked operations ----------------------------------------------------------------------

// Records, for the length of one networked operation, whether it runs locally, whether the
// sender has authority and whether its transactions go through the queue.
struct FSMNetOperationScope
{
    FSMNetOperationScope(USMStateMachineComponent& InComponent, bool bLocal) : Component(InComponent)
    {
        // Routing is worked out once on entry, so the operation keeps using the same decision even
        // if a role changes midway.
        Component.bExecutingLocally = bLocal;
        Component.bSenderHasAuthority = Component.HasAuthority();
        Component.bRouteThroughQueue = Component.IsOwningClient();
    }
    ~FSMNetOperationScope()
    {
        // The flags are cleared, not put back to earlier values, so after a nested operation the
        // outer one reads them as false.
        Component.bExecutingLocally = false;
        Component.bSenderHasAuthority = false;
        Component.bRouteThroughQueue = false;
    }
    USMStateMachineComponent& Component;
};

namespace
{
TSharedPtr<FSMTransaction_Base> CopyTransaction(const FSMTransaction_Base& Transaction)
{
    // The type tag picks the concrete struct, so the copy keeps the derived fields that copying
    // through the base would cut off. The tag must match the real type, because the casts are
    // unchecked.
    switch (Transaction.TransactionType)
    {
    case ESMTransactionType::SM_Transition:
        return MakeShared<FSMTransitionTransaction>(
            static_cast<const FSMTransitionTransaction&>(Transaction));
    case ESMTransactionType::SM_State:
        return MakeShared<FSMActivateStateTransaction>(
            static_cast<const FSMActivateStateTransaction&>(Transaction));
    case ESMTransactionType::SM_FullSync:
        return MakeShared<FSMFullSyncTransaction>(static_cast<const FSMFullSyncTransaction&>(Transaction));
    case ESMTransactionType::SM_Initialize:
        return MakeShared<FSMInitializeTransaction>(
            static_cast<const FSMInitializeTransaction&>(Transaction));
    default:
        // Start, stop and shutdown are created as plain base transactions, so copying the base
        // loses nothing.
        return MakeShared<FSMTransaction_Base>(Transaction);
    }
}

FSMTransaction_Base LifeCycleTransaction(ESMTransactionType Type, bool bFromServer)
{
    FSMTransaction_Base Transaction(Type);
    Transaction.bOriginatedFromServer = bFromServer;
    return Transaction;
}
} // namespace

// With authority the instance is initialised right here. An owning client queues a request
// carrying its context, another non-simulated client sends it directly, and a simulated proxy does
// nothing.
void USMStateMachineComponent::NetInitialize(UObject* Context)
{
    if (!Context)
    {
        Context = GetContextForInitialization();
    }
    const bool bAuthority = HasAuthority();
    if (!bAuthority && IsSimulatedProxy())
    {
        return;
    }
    FSMNetOperationScope Scope(*this, bAuthority);
    if (bAuthority)
    {
        InitializeLocally(Context);
        return;
    }
    if (IsConfiguredForNetworking())
    {
        FSMInitializeTransaction Transaction(Context);
        if (bRouteThroughQueue)
        {
            QueueTransaction(Transaction);
        }
        else
        {
            SERVER_Initialize(Transaction);
        }
    }
}

// Brings the other side up to date first, then announces the start, and starts the local instance
// last. Simulated proxies are ignored, since they follow the server.
void USMStateMachineComponent::NetStart()
{
    const bool bAuthority = HasAuthority();
    if (!bAuthority && IsSimulatedProxy())
    {
        return;
    }
    const bool bNetworked = IsConfiguredForNetworking();
    // A networked start is local only when this machine may act at once and, on the server, is not
    // waiting for the owning client.
    const bool bLocal = !bNetworked || (MayChangeStatesLocally() && !DefersToRemoteOwner());
    FSMNetOperationScope Scope(*this, bLocal);
    // Before its first start an owning client sends the server its states, once per component.
    // Without an instance there is nothing to send, so the flag stays clear and a later start
    // tries again.
    if (bNetworked && IsOwningClient() && !bStateSentToServer)
    {
        FSMFullSyncTransaction State;
        if (BuildFullSyncTransaction(State))
        {
            bStateSentToServer = true;
            SERVER_FullSync(State);
        }
        else
        {
            bStartRequestedEarly = true;
        }
    }
    if (bNetworked && bAuthority && bLocal && R_Instance && !R_Instance->AreInitialStatesSetFromLoad())
    {
        // The clients learn the states the server starts from.
        SERVER_RequestFullSync(false);
    }
    if (bNetworked && R_Instance && R_Instance->AreInitialStatesSetFromLoad() &&
        (bAuthority || MayChangeStates()))
    {
        // States restored by a user are queued ahead of the start. The mark is set after building,
        // because BuildFullSyncTransaction resets the whole struct; it keeps the entry from being
        // dropped as a plain synchronisation.
        FSMFullSyncTransaction Loaded;
        if (BuildFullSyncTransaction(Loaded))
        {
            Loaded.bFromUserLoad = true;
            QueueTransaction(Loaded);
        }
    }
    if (bNetworked)
    {
        const FSMTransaction_Base Transaction =
            LifeCycleTransaction(ESMTransactionType::SM_Start, bAuthority);
        // The owning client and the server both queue, so the start keeps its place among other
        // transactions; any other client calls the server directly.
        if (bRouteThroughQueue || bAuthority)
        {
            QueueTransaction(Transaction);
        }
        else
        {
            SERVER_Start(Transaction);
        }
    }
    // Comes after queuing, so that state and transition changes caused by starting are queued
    // behind the start they depend on.
    if (bLocal && R_Instance)
    {
        R_Instance->Start();
    }
}

// Works like NetStart without the synchronisation steps: announce first, then stop locally if this
// machine may act now.
void USMStateMachineComponent::NetStop()
{
    const bool bAuthority = HasAuthority();
    if (!bAuthority && IsSimulatedProxy())
    {
        return;
    }
    const bool bNetworked = IsConfiguredForNetworking();
    const bool bLocal = !bNetworked || (MayChangeStatesLocally() && !DefersToRemoteOwner());
    FSMNetOperationScope Scope(*this, bLocal);
    if (bNetworked)
    {
        const FSMTransaction_Base Transaction = LifeCycleTransaction(ESMTransactionType::SM_Stop, bAuthority);
        if (bRouteThroughQueue || bAuthority)
        {
            QueueTransaction(Transaction);
        }
        else
        {
            SERVER_Stop(Transaction);
        }
    }
    if (bLocal && R_Instance)
    {
        R_Instance->Stop();
    }
}

// Unlike start and stop, a server shutting down does not wait for the owning client: authority
// alone is enough to act locally.
void USMStateMachineComponent::NetShutdown()
{
    const bool bAuthority = HasAuthority();
    if (!IsValid(this) || (!bAuthority && IsSimulatedProxy()))
    {
        return;
    }
    const bool bNetworked = IsConfiguredForNetworking();
    const bool bLocal = bAuthority || MayChangeStatesLocally();
    FSMNetOperationScope Scope(*this, bLocal);
    if (bNetworked)
    {
        const FSMTransaction_Base Transaction =
            LifeCycleTransaction(ESMTransactionType::SM_Shutdown, bAuthority);
        if (bRouteThroughQueue || bAuthority)
        {
            QueueTransaction(Transaction);
        }
        else
        {
            SERVER_Shutdown(Transaction);
        }
    }
    if (!bLocal)
    {
        return;
    }
    // The server empties its queue now, while the instance still exists, because sending state and
    // transition batches looks up times in it. A client's queue stays for its next send step.
    if (bAuthority)
    {
        ProcessPendingTransactions();
    }
    ShutdownLocally();
}

// Reports a transition to the other machines; the transition is not run here, which is why the
// scope is opened as not local. Outside networking there is nobody to tell and the call returns.
void USMStateMachineComponent::NetTakeTransition(const FSMTransitionTransaction& Transaction)
{
    if (!MayChangeStates() || !IsConfiguredForNetworking())
    {
        return;
    }
    FSMNetOperationScope Scope(*this, false);
    FSMTransitionTransaction Outgoing = Transaction;
    Outgoing.bOriginatedFromServer = HasAuthority();
    if (bRouteThroughQueue || HasAuthority())
    {
        QueueTransaction(Outgoing);
    }
    else
    {
        SERVER_TakeTransitions({Outgoing});
    }
}

// Switches a state by its path GUID, locally, over the network, or both. An unknown GUID is
// ignored on this side, so no transaction is sent for a state the instance lacks.
void USMStateMachineComponent::NetActivateState(const FGuid& PathGuid, bool bActive, bool bSetAllParents,
                                                bool bActivateNow)
{
    if (!R_Instance || !MayChangeStates())
    {
        return;
    }
    const FSMState_Base* State = R_Instance->FindStateByGuid(PathGuid);
    if (!State)
    {
        return;
    }
    const bool bLocal = MayChangeStatesLocally();
    FSMNetOperationScope Scope(*this, bLocal);
    FSMActivateStateTransaction Transaction;
    Transaction.BaseGuid = PathGuid;
    Transaction.bIsActive = bActive;
    Transaction.bSetAllParents = bSetAllParents;
    // An activated state begins at zero, whereas a deactivated one reports how long it ran: a
    // state left after 2.5 seconds is sent as 2.5.
    Transaction.TimeInState = bActive ? 0.0f : State->TimeInState;
    Transaction.bOriginatedFromServer = HasAuthority();
    if (IsConfiguredForNetworking())
    {
        if (bRouteThroughQueue || HasAuthority())
        {
            QueueTransaction(Transaction);
        }
        else
        {
            SERVER_ActivateStates({Transaction});
        }
    }
    if (bLocal)
    {
        // Also reached without networking, where it is the whole effect of the call.
        R_Instance->SetStateActiveByGuid(PathGuid, bActive, bSetAllParents, bActivateNow);
    }
}

void USMStateMachineComponent::NetRequestFullSync()
{
    SERVER_RequestFullSync(false);
}

void USMStateMachineComponent::NetSetCanInstanceNetworkTick(bool bCanEverTick)
{
    SetCanInstanceNetworkTick(bCanEverTick);
}

// ---- Remote calls (sending) -------------------------------------------------------------------

void USMStateMachineComponent::SERVER_Initialize(const FSMInitializeTransaction& Transaction)
{
    // The SERVER_, CLIENT_ and MULTICAST_ senders only hand their own name and arguments to the
    // net driver. The name must match one registered with the class, where it is tied to the
    // _Implementation handler that does the work.
    UNetDriver::CallRemote(this, TEXT("SERVER_Initialize"), Transaction);
}
void USMStateMachineComponent::SERVER_Start(const FSMTransaction_Base& Transaction)
{
    UNetDriver::CallRemote(this, TEXT("SERVER_Start"), Transaction);
}
void USMStateMachineComponent::SERVER_Stop(const FSMTransaction_Base& Transaction)
{
    UNetDriver::CallRemote(this, TEXT("SERVER_Stop"), Transaction);
}
void USMStateMachineComponent::SERVER_Shutdown(const FSMTransaction_Base& Transaction)
{
    UNetDriver::CallRemote(this, TEXT("SERVER_Shutdown"), Transaction);
}
void USMStateMachineComponent::SERVER_Update(float DeltaSeconds)
{
    UNetDriver::CallRemote(this, TEXT("SERVER_Update"), DeltaSeconds);
}
void USMStateMachineComponent::SERVER_TakeTransitions(const TArray<FSMTransitionTransaction>& TransitionTransactions)
{
    UNetDriver::CallRemote(this, TEXT("SERVER_TakeTransitions"), TransitionTransactions);
}
void USMStateMachineComponent::SERVER_ActivateStates(const TArray<FSMActivateStateTransaction>& StateTransactions)
{
    UNetDriver::CallRemote(this, TEXT("SERVER_ActivateStates"), StateTransactions);
}
void USMStateMachineComponent::SERVER_FullSync(const FSMFullSyncTransaction& FullSyncTransaction)
{
    UNetDriver::CallRemote(this, TEXT("SERVER_FullSync"), FullSyncTransaction);
}
void USMStateMachineComponent::SERVER_RequestFullSync(bool bForceFullRefresh)
{
    UNetDriver::CallRemote(this, TEXT("SERVER_RequestFullSync"), bForceFullRefresh);
}
void USMStateMachineComponent::CLIENT_ActivateStates(const TArray<FSMActivateStateTransaction>& Transactions)
{
    UNetDriver::CallRemote(this, TEXT("CLIENT_ActivateStates"), Transactions);
}
void USMStateMachineComponent::CLIENT_FullSync(const FSMFullSyncTransaction& Transaction)
{
    UNetDriver::CallRemote(this, TEXT("CLIENT_FullSync"), Transaction);
}
void USMStateMachineComponent::CLIENT_Shutdown(const FSMTransaction_Base& Transaction)
{
    UNetDriver::CallRemote(this, TEXT("CLIENT_Shutdown"), Transaction);
}
void USMStateMachineComponent::CLIENT_Start(const FSMTransaction_Base& Transaction)
{
    UNetDriver::CallRemote(this, TEXT("CLIENT_Start"), Transaction);
}
void USMStateMachineComponent::CLIENT_Stop(const FSMTransaction_Base& Transaction)
{
    UNetDriver::CallRemote(this, TEXT("CLIENT_Stop"), Transaction);
}
void USMStateMachineComponent::CLIENT_TakeTransitions(const TArray<FSMTransitionTransaction>& Transactions)
{
    UNetDriver::CallRemote(this, TEXT("CLIENT_TakeTransitions"), Transactions);
}
void USMStateMachineComponent::MULTICAST_ActivateStates(
    const TArray<FSMActivateStateTransaction>& Transactions)
{
    UNetDriver::CallRemote(this, TEXT("MULTICAST_ActivateStates"), Transactions);
}
void USMStateMachineComponent::MULTICAST_FullSync(const FSMFullSyncTransaction& Transaction)
{
    UNetDriver::CallRemote(this, TEXT("MULTICAST_FullSync"), Transaction);
}
void USMStateMachineComponent::MULTICAST_Shutdown(const FSMTransaction_Base& Transaction)
{
    UNetDriver::CallRemote(this, TEXT("MULTICAST_Shutdown"), Transaction);
}
void USMStateMachineComponent::MULTICAST_Start(const FSMTransaction_Base& Transaction)
{
    UNetDriver::CallRemote(this, TEXT("MULTICAST_Start"), Transaction);
}
void USMStateMachineComponent::MULTICAST_Stop(const FSMTransaction_Base& Transaction)
{
    UNetDriver::CallRemote(this, TEXT("MULTICAST_Stop"), Transaction);
}
void USMStateMachineComponent::MULTICAST_TakeTransitions(const TArray<FSMTransitionTransaction>& Transactions)
{
    UNetDriver::CallRemote(this, TEXT("MULTICAST_TakeTransitions"), Transactions);
}

// ---- Transaction queue and processing pass -----------------------------------------------------

void USMStateMachineComponent::QueueTransaction(const FSMTransaction_Base& Transaction)
{
    // Nothing is stored without networking. The call only runs the processing pass, and not even
    // that while a received change is being applied.
    if (!IsConfiguredForNetworking())
    {
        if (!bReplaying)
        {
            ProcessPendingTransactions();
        }
        return;
    }
    // The caller's transaction is often a local variable, so a full copy is queued and the stamps
    // below go on the copy alone.
    TSharedPtr<FSMTransaction_Base> Copy = CopyTransaction(Transaction);
    // Records the owner's role at queuing time. ShouldMulticast later compares it with the role at
    // sending time, so a change of role in between widens the delivery to all clients.
    Copy->OriginalNetRole = static_cast<uint8>(GetOwnerRole());
    Copy->bIsReplayed = bReplaying;
    Copy->bFromOwningClient = bReplayingFromOwningClient;
    PendingTransactions.Add(Copy);
}

// Decides between a multicast and a call to the owning client alone. In the second case the server
// runs the handler itself, since a client call does not reach it.
bool USMStateMachineComponent::ShouldMulticast(const FSMTransaction_Base& Transaction) const
{
    return bIncludeSimulatedProxies || bAlwaysMulticast || Transaction.OriginalNetRole != GetOwnerRole();
}

// Works through the queue in order: neighbouring state or transition entries are sent as batches,
// other types singly. On the server entries go to clients; on a client they go to the server when
// called from the tick and are otherwise applied locally.
void USMStateMachineComponent::ProcessPendingTransactions()
{
    // Handlers run by the pass can call back into it. The guard turns such a call into a no-op, so
    // no entry is handled twice.
    if (bProcessingTransactions)
    {
        return;
    }
    bProcessingTransactions = true;
    const bool bAuthority = HasAuthority();
    // The loop runs over a snapshot, because handling an entry may queue more. New entries stay in
    // PendingTransactions for a later pass, and the shared pointers keep the snapshot's entries
    // alive until the end.
    TArray<TSharedPtr<FSMTransaction_Base>> List = PendingTransactions;
    if (bAuthority && bFullSyncRequested)
    {
        // The requested synchronisation goes out first and replaces every queued one that does
        // not carry a user load.
        bFullSyncRequested = false;
        FSMFullSyncTransaction Requested;
        Requested.bOriginatedFromServer = true;
        RouteFullSync(Requested);
        const auto IsPlainFullSync = [](const TSharedPtr<FSMTransaction_Base>& Entry)
        {
            return Entry->TransactionType == ESMTransactionType::SM_FullSync &&
                   !static_cast<const FSMFullSyncTransaction&>(*Entry).bFromUserLoad;
        };
        PendingTransactions.RemoveAll(IsPlainFullSync);
        List.RemoveAll(IsPlainFullSync);
    }
    TSet<const FSMTransaction_Base*> Handled;
    TArray<FSMActivateStateTransaction> States;
    TArray<FSMTransitionTransaction> Transitions;
    bool bLastWasFullSync = false;
    for (const TSharedPtr<FSMTransaction_Base>& Entry : List)
    {
        const FSMTransaction_Base& Transaction = *Entry;
        Handled.Add(Entry.Get());
        bLastWasFullSync = false;
        if (Transaction.TransactionType == ESMTransactionType::SM_State)
        {
            // Meeting one kind sends the other kind's batch first, which keeps the queue's order.
            // Example: state A, state B, transition T, start gives the batch A and B when T is
            // met, then T when the start is met, then the start.
            SendTransitionBatch(Transitions);
            States.Add(static_cast<const FSMActivateStateTransaction&>(Transaction));
            continue;
        }
        if (Transaction.TransactionType == ESMTransactionType::SM_Transition)
        {
            SendStateBatch(States);
            Transitions.Add(static_cast<const FSMTransitionTransaction&>(Transaction));
            continue;
        }
        // Other types act as a barrier, so everything queued before them is sent first.
        SendStateBatch(States);
        SendTransitionBatch(Transitions);
        switch (Transaction.TransactionType)
        {
        case ESMTransactionType::SM_FullSync:
        {
            const FSMFullSyncTransaction& FullSync = static_cast<const FSMFullSyncTransaction&>(Transaction);
            if (bAuthority)
            {
                RouteFullSync(FullSync);
            }
            else if (bSendingFromTick)
            {
                SERVER_FullSync(FullSync);
            }
            else
            {
                ApplyFullSync(FullSync);
            }
            bLastWasFullSync = true;
            break;
        }
        case ESMTransactionType::SM_Start:
        case ESMTransactionType::SM_Stop:
        case ESMTransactionType::SM_Shutdown:
        {
            // The replay marks are in force only while the entry is handled, so whatever it queues
            // in turn is stamped with the same origin.
            bReplaying = Transaction.bIsReplayed;
            bReplayingFromOwningClient = !bAuthority && GetOwnerRole() == ROLE_AutonomousProxy;
            HandleServerLifeCycle(Transaction);
            bReplaying = false;
            bReplayingFromOwningClient = false;
            break;
        }
        case ESMTransactionType::SM_Initialize:
        {
            const FSMInitializeTransaction& Initialize =
                static_cast<const FSMInitializeTransaction&>(Transaction);
            if (bAuthority)
            {
                if (!IsInitialized())
                {
                    InitializeLocally(Initialize.Context);
                }
            }
            else
            {
                SERVER_Initialize(Initialize);
            }
            break;
        }
        default:
            break;
        }
        if (Transaction.TransactionType == ESMTransactionType::SM_Shutdown && !bAuthority)
        {
            // What was queued behind a client's shutdown waits for the next pass.
            break;
        }
    }
    // Sends what the loop was still collecting when the list ended.
    SendStateBatch(States);
    SendTransitionBatch(Transitions);
    // Removes just the entries this pass handled, by identity; those skipped after a client's
    // shutdown or added meanwhile remain.
    PendingTransactions.RemoveAll([&Handled](const TSharedPtr<FSMTransaction_Base>& Entry)
                                  { return Handled.Contains(Entry.Get()); });

    // A client whose pass ended on a full synchronisation, and whose instance has not started,
    // starts it now. The resulting transaction is queued and waits for a later pass, since this
    // one has finished its loop.
    if (!bAuthority && bLastWasFullSync && bStartOnBeginPlay && R_Instance && !R_Instance->HasStarted() &&
        MayChangeStates())
    {
        NetStart();
    }
    bProcessingTransactions = false;
}

void USMStateMachineComponent::RouteFullSync(const FSMFullSyncTransaction& FullSync)
{
    if (ShouldMulticast(FullSync))
    {
        MULTICAST_FullSync(FullSync);
        return;
    }
    // Only the owning client is called, so the server runs the handler itself to get the same
    // effect a multicast would have had.
    CLIENT_FullSync(FullSync);
    MULTICAST_FullSync_Implementation(FullSync);
}

// Start, stop and shutdown met by the processing pass.
void USMStateMachineComponent::HandleServerLifeCycle(const FSMTransaction_Base& Transaction)
{
    using FCall = void (USMStateMachineComponent::*)(const FSMTransaction_Base&);
    const ESMTransactionType Type = Transaction.TransactionType;
    // Chooses among three handlers of the same signature by type. Anything other than start or
    // stop counts as a shutdown, so callers must pass nothing but these three.
    const auto Pick = [Type](FCall Start, FCall Stop, FCall Shutdown)
    {
        return Type == ESMTransactionType::SM_Start  ? Start
               : Type == ESMTransactionType::SM_Stop ? Stop
                                                     : Shutdown;
    };
    if (HasAuthority())
    {
        if (ShouldMulticast(Transaction))
        {
            (this->*Pick(&USMStateMachineComponent::MULTICAST_Start,
                         &USMStateMachineComponent::MULTICAST_Stop,
                         &USMStateMachineComponent::MULTICAST_Shutdown))(Transaction);
            return;
        }
        (this->*Pick(&USMStateMachineComponent::CLIENT_Start, &USMStateMachineComponent::CLIENT_Stop,
                     &USMStateMachineComponent::CLIENT_Shutdown))(Transaction);
        // The server handles it as a multicast would.
        HandleReceivedLifeCycle(Transaction);
        return;
    }
    // From the tick a client asks the server. In any other pass the change is carried out on the
    // local instance below.
    if (bSendingFromTick)
    {
        (this->*Pick(&USMStateMachineComponent::SERVER_Start, &USMStateMachineComponent::SERVER_Stop,
                     &USMStateMachineComponent::SERVER_Shutdown))(Transaction);
        return;
    }
    if (Type == ESMTransactionType::SM_Shutdown)
    {
        ShutdownLocally();
    }
    else if (Type == ESMTransactionType::SM_Start && R_Instance)
    {
        R_Instance->Start();
    }
    else if (R_Instance)
    {
        R_Instance->Stop();
    }
}

// Sends or applies collected state changes, then empties the caller's batch so it can be filled
// again. An empty batch sends nothing.
void USMStateMachineComponent::SendStateBatch(TArray<FSMActivateStateTransaction>& Batch)
{
    if (Batch.IsEmpty())
    {
        return;
    }
    if (HasAuthority())
    {
        bool bMulticast = false;
        for (FSMActivateStateTransaction& Entry : Batch)
        {
            if (const FSMState_Base* State =
                    R_Instance ? R_Instance->FindStateByGuid(Entry.BaseGuid) : nullptr)
            {
                // The time is read again at sending, because the entry may have waited in the
                // queue while the state ran on. If the state is not found, the queued time stays.
                Entry.TimeInState = State->TimeInState;
            }
            // One entry that needs a multicast sends the whole batch that way, which keeps its
            // order intact.
            bMulticast = bMulticast || ShouldMulticast(Entry);
        }
        if (bMulticast)
        {
            MULTICAST_ActivateStates(Batch);
        }
        else
        {
            CLIENT_ActivateStates(Batch);
            MULTICAST_ActivateStates_Implementation(Batch);
        }
    }
    else if (bSendingFromTick)
    {
        SERVER_ActivateStates(Batch);
    }
    else
    {
        ApplyStateTransactions(Batch);
    }
    Batch.Empty();
}

// Counterpart of SendStateBatch for transitions. On the server it also stamps each entry with the
// current time and with how long the source state was active.
void USMStateMachineComponent::SendTransitionBatch(TArray<FSMTransitionTransaction>& Batch)
{
    if (Batch.IsEmpty())
    {
        return;
    }
    if (HasAuthority())
    {
        const FDateTime Now = FDateTime::UtcNow();
        bool bMulticast = false;
        for (FSMTransitionTransaction& Entry : Batch)
        {
            Entry.Timestamp = Now;
            const FSMTransition* Transition =
                R_Instance ? R_Instance->FindTransitionByGuid(Entry.BaseGuid) : nullptr;
            // Two additional GUIDs name the real ends, the first being the source; otherwise the
            // transition's own source state is used.
            const FSMState_Base* From = Entry.AdditionalGuids.Num() == 2 && R_Instance
                                            ? R_Instance->FindStateByGuid(Entry.AdditionalGuids[0])
                                        : Transition ? Transition->GetFromState()
                                                     : nullptr;
            if (From)
            {
                Entry.ActiveTime = From->TimeInState;
                // When only clients tick, the server's TimeInState may stand still, so the time is
                // taken from the clock instead. A tick is 100 nanoseconds: 25,000,000 ticks times
                // 1e-7 give 2.5 seconds. A start time later than now gives -1.
                if (NetworkTickConfiguration == ESMNetworkConfigurationType::SM_Client &&
                    bCalculateServerTimeForClients)
                {
                    const double Seconds =
                        static_cast<double>((Now - From->GetStartTime()).GetTicks()) * 1e-7;
                    Entry.ActiveTime = Seconds < 0.0 ? -1.0f : static_cast<float>(Seconds);
                }
            }
            bMulticast = bMulticast || ShouldMulticast(Entry);
        }
        if (bMulticast)
        {
            MULTICAST_TakeTransitions(Batch);
        }
        else
        {
            CLIENT_TakeTransitions(Batch);
            MULTICAST_TakeTransitions_Implementation(Batch);
        }
    }
    else if (bSendingFromTick)
    {
        SERVER_TakeTransitions(Batch);
    }
    else
    {
        ApplyTransitionTransactions(Batch);
    }
    Batch.Empty();
}

void USMStateMachineComponent::NetworkSendStep(float DeltaSeconds)
{
    if (!IsConfiguredForNetworking())
    {
        return;
    }
    const AActor* Owner = GetOwner();
    // The owner's frequency wins when enabled; otherwise the server and client settings apply to
    // their own sides.
    float Rate = bUseOwnerNetUpdateFrequency && Owner ? Owner->NetUpdateFrequency
                 : HasAuthority()                     ? ServerNetUpdateFrequency
                                                      : ClientNetUpdateFrequency;
    if (Rate <= 0.0f)
    {
        // A zero or negative rate becomes 0.1 sends per second, one every 10 seconds, which also
        // avoids dividing by zero.
        Rate = 0.1f;
    }
    NetworkUpdateAccumulator += DeltaSeconds;
    // Frame time adds up until one interval has passed. At a rate of 10 the interval is 0.1
    // seconds, so frames of 0.03 seconds send on the fourth, at 0.12; the remainder is dropped,
    // not carried over.
    if (NetworkUpdateAccumulator < 1.0f / Rate)
    {
        return;
    }
    NetworkUpdateAccumulator = 0.0f;
    if (HasAuthority())
    {
        // While the server waits for the owning client, its queue keeps growing and is sent once
        // that client has reported in.
        if (!DefersToRemoteOwner())
        {
            ProcessPendingTransactions();
        }
        return;
    }
    if (!PendingTransactions.IsEmpty())
    {
        // Tells the pass to send entries to the server; without this flag a client applies them to
        // its own instance.
        bSendingFromTick = true;
        ProcessPendingTransactions();
        bSendingFromTick = false;
    }
}

// ---- Received transactions ---------------------------------------------------------------------

bool USMStateMachineComponent::MustHoldReceived() const
{
    // Only clients hold transactions. The last condition keeps the order: once something is
    // waiting, later arrivals must queue behind it even if the instance has become ready.
    return IsConfiguredForNetworking() && !HasAuthority() &&
           (!R_Instance || !bInstanceReady || bTransactionsWaiting);
}

// Returns true when the transaction was stored, in which case the caller must not apply it as
// well. A copy is kept because the received one does not outlast the call.
bool USMStateMachineComponent::HoldReceived(const FSMTransaction_Base& Transaction)
{
    if (!MustHoldReceived())
    {
        return false;
    }
    HeldTransactions.Add(CopyTransaction(Transaction));
    bTransactionsWaiting = true;
    return true;
}

void USMStateMachineComponent::ApplyHeldTransactions()
{
    // The list and the waiting flag are cleared before replaying; otherwise the handlers would see
    // the flag and hold each entry again. If the instance is still not ready, they do hold it
    // again, in the same order.
    TArray<TSharedPtr<FSMTransaction_Base>> Held = MoveTemp(HeldTransactions);
    HeldTransactions.Empty();
    bTransactionsWaiting = false;
    for (const TSharedPtr<FSMTransaction_Base>& Entry : Held)
    {
        switch (Entry->TransactionType)
        {
        case ESMTransactionType::SM_State:
            MULTICAST_ActivateStates_Implementation(
                {static_cast<const FSMActivateStateTransaction&>(*Entry)});
            break;
        case ESMTransactionType::SM_Transition:
            MULTICAST_TakeTransitions_Implementation({static_cast<const FSMTransitionTransaction&>(*Entry)});
            break;
        case ESMTransactionType::SM_FullSync:
            MULTICAST_FullSync_Implementation(static_cast<const FSMFullSyncTransaction&>(*Entry));
            break;
        case ESMTransactionType::SM_Start:
            MULTICAST_Start_Implementation(*Entry);
            break;
        case ESMTransactionType::SM_Stop:
            MULTICAST_Stop_Implementation(*Entry);
            break;
        case ESMTransactionType::SM_Shutdown:
            MULTICAST_Shutdown_Implementation(*Entry);
            break;
        default:
            break;
        }
    }
}

// Tells whether a transaction describes something this machine has already carried out, so it is
// not applied a second time. Example: an owning client acts at once and reports it; when the entry
// comes back without the server-origin mark, the client skips it.
bool USMStateMachineComponent::IsOwnChange(const FSMTransaction_Base& Transaction) const
{
    if (Transaction.bIsReplayed)
    {
        return true;
    }
    if (!IsConfiguredForNetworking() || !MayChangeStatesLocally())
    {
        return false;
    }
    return HasAuthority() ? Transaction.bOriginatedFromServer
                          : IsOwningClient() && !Transaction.bOriginatedFromServer;
}

// Drops the batch during a network shutdown or on a client acting alone, holds it while the
// instance is not ready, and applies it otherwise.
void USMStateMachineComponent::MULTICAST_ActivateStates_Implementation(
    const TArray<FSMActivateStateTransaction>& Transactions)
{
    if (bShuttingDownForNetwork || IsClientActingAlone())
    {
        return;
    }
    if (MustHoldReceived())
    {
        for (const FSMActivateStateTransaction& Transaction : Transactions)
        {
            HoldReceived(Transaction);
        }
        return;
    }
    ApplyStateTransactions(Transactions);
}

// Passes the same three gates as the state handler, so both kinds of change are held and released
// together.
void USMStateMachineComponent::MULTICAST_TakeTransitions_Implementation(
    const TArray<FSMTransitionTransaction>& Transactions)
{
    if (bShuttingDownForNetwork || IsClientActingAlone())
    {
        return;
    }
    if (MustHoldReceived())
    {
        for (const FSMTransitionTransaction& Transaction : Transactions)
        {
            HoldReceived(Transaction);
        }
        return;
    }
    ApplyTransitionTransactions(Transactions);
}

void USMStateMachineComponent::MULTICAST_FullSync_Implementation(const FSMFullSyncTransaction& Transaction)
{
    const bool bAuthority = HasAuthority();
    const bool bMayChange = MayChangeStates();
    const bool bFromServer = Transaction.bOriginatedFromServer;
    // A server takes over the received states only if it may not change states itself or if they
    // come from a user's load. In either case nothing further down applies to it.
    if (bAuthority && (!bFromServer || Transaction.bFromUserLoad || Transaction.bForceFullRefresh) &&
        !Transaction.bIsReplayed)
    {
        if (!bMayChange || Transaction.bFromUserLoad)
        {
            ApplyFullSync(Transaction);
        }
        return;
    }
    if (!Transaction.bForceFullRefresh && (bAuthority || !bFromServer) &&
        ((bAuthority && bFromServer && !bMayChange) || bShuttingDownForNetwork || IsClientActingAlone()))
    {
        return;
    }
    // An owning client that has reported its initialisation and decides its own states ignores
    // plain synchronisations, so the server's older view does not undo its progress. User loads
    // and forced refreshes still get through.
    if (bAuthority ||
        (bInitializationSent && bMayChange && !Transaction.bFromUserLoad && !Transaction.bForceFullRefresh))
    {
        return;
    }
    if (R_Instance && IsValid(R_Instance) && bInstanceReady)
    {
        // A full synchronisation replaces whatever was waiting.
        HeldTransactions.Empty();
        bTransactionsWaiting = false;
        ApplyFullSync(Transaction);
        if (!R_Instance->HasStarted() && bStartOnBeginPlay && MayChangeStatesLocally())
        {
            NetStart();
        }
        return;
    }
    // The instance is not ready, so this snapshot waits. Anything held earlier is dropped, because
    // the snapshot already covers it, and later arrivals queue behind it.
    HeldTransactions.Empty();
    HeldTransactions.Add(CopyTransaction(Transaction));
    bTransactionsWaiting = true;
}

void USMStateMachineComponent::MULTICAST_Start_Implementation(const FSMTransaction_Base& Transaction)
{
    HandleReceivedLifeCycle(Transaction);
}

void USMStateMachineComponent::MULTICAST_Stop_Implementation(const FSMTransaction_Base& Transaction)
{
    HandleReceivedLifeCycle(Transaction);
}

void USMStateMachineComponent::MULTICAST_Shutdown_Implementation(const FSMTransaction_Base& Transaction)
{
    HandleReceivedLifeCycle(Transaction);
}

// Common receiver for start, stop and shutdown. It filters out changes this machine should not
// follow, holds the rest while the instance is not ready, and then carries them out.
void USMStateMachineComponent::HandleReceivedLifeCycle(const FSMTransaction_Base& Transaction)
{
    const bool bAuthority = HasAuthority();
    const bool bFromServer = Transaction.bOriginatedFromServer;
    // On the client side a transaction from the server skips this filter entirely, so even a
    // client acting alone follows the server's start, stop or shutdown.
    if ((bAuthority || !bFromServer) && ((bAuthority && bFromServer && !MayChangeStates()) ||
                                         bShuttingDownForNetwork || IsClientActingAlone()))
    {
        return;
    }
    if (HoldReceived(Transaction))
    {
        return;
    }
    const ESMTransactionType Type = Transaction.TransactionType;
    if (Type == ESMTransactionType::SM_Shutdown)
    {
        // While this flag is up the other handlers ignore incoming changes, so emptying the queue
        // does not alter an instance that is about to go.
        bShuttingDownForNetwork = true;
        ProcessPendingTransactions();
        ShutdownLocally();
        bShuttingDownForNetwork = false;
        return;
    }
    if (!bAuthority && MayChangeStates() && bFromServer)
    {
        // The owning client confirms the server's change back to it.
        const FSMTransaction_Base Echo = LifeCycleTransaction(Type, true);
        Type == ESMTransactionType::SM_Start ? SERVER_Start(Echo) : SERVER_Stop(Echo);
    }
    if (R_Instance)
    {
        Type == ESMTransactionType::SM_Start ? R_Instance->Start() : R_Instance->Stop();
    }
}

// Applies received state changes to the local instance. bReplaying is set for the duration, so
// anything queued as a result is marked as a replay, and the earlier value is put back because
// calls can nest.
void USMStateMachineComponent::ApplyStateTransactions(const TArray<FSMActivateStateTransaction>& Transactions)
{
    if (!R_Instance || !R_Instance->IsInitialized())
    {
        return;
    }
    const bool bWasReplaying = bReplaying;
    bReplaying = true;
    for (const FSMActivateStateTransaction& Transaction : Transactions)
    {
        if (IsOwnChange(Transaction))
        {
            continue;
        }
        FSMState_Base* State = R_Instance->FindStateByGuid(Transaction.BaseGuid);
        if (!State)
        {
            // A state this instance lacks costs only its own entry; the rest of the batch is still
            // applied.
            UE_LOG(LogStateMachineRuntime, Warning,
                   TEXT("%s: state change dropped: the instance has no state %s"), *GetName(),
                   *Transaction.BaseGuid.ToString());
            continue;
        }
        R_Instance->SetStateActiveByGuid(Transaction.BaseGuid, Transaction.bIsActive,
                                         Transaction.bSetAllParents, true);
        // Written after the switch, so the sender's time is the last value set on the state.
        State->SetServerTimeInState(Transaction.TimeInState);
    }
    bReplaying = bWasReplaying;
    // Activations wait for the next update; an instance this component does not tick gets it now.
    const bool bTickedByComponent = IsConfiguredForNetworking()
                                        ? bCanInstanceNetworkTick
                                        : !bLetInstanceManageTick && R_Instance->IsTickable();
    // A delta of zero carries out the pending activations without advancing any time.
    if (R_Instance->HasPendingStateActivations() && !bTickedByComponent)
    {
        R_Instance->Update(0.0f);
    }
}

// Replays received transitions on the local instance. Each needs its transition, both end states
// and the machine that owns the source state; if one is missing, the entry is logged and skipped.
void USMStateMachineComponent::ApplyTransitionTransactions(
    const TArray<FSMTransitionTransaction>& Transactions)
{
    if (!R_Instance || !R_Instance->IsInitialized())
    {
        return;
    }
    const bool bWasReplaying = bReplaying;
    bReplaying = true;
    for (const FSMTransitionTransaction& Transaction : Transactions)
    {
        if (IsOwnChange(Transaction))
        {
            continue;
        }
        FSMTransition* Transition = R_Instance->FindTransitionByGuid(Transaction.BaseGuid);
        // Exactly two additional GUIDs replace the transition's own ends, the first as source and
        // the second as target. Any other number means the ends stored in the transition.
        const bool bOwnEnds = Transaction.AdditionalGuids.Num() != 2;
        FSMState_Base* From = !Transition ? nullptr
                              : bOwnEnds  ? Transition->FromState.Get()
                                          : R_Instance->FindStateByGuid(Transaction.AdditionalGuids[0]);
        FSMState_Base* To = !Transition ? nullptr
                            : bOwnEnds  ? Transition->ToState.Get()
                                        : R_Instance->FindStateByGuid(Transaction.AdditionalGuids[1]);
        FSMStateMachine* Machine = From ? From->GetOwnerNode() : nullptr;
        if (!Transition || !From || !To || !Machine)
        {
            UE_LOG(LogStateMachineRuntime, Warning,
                   TEXT("%s: transition dropped: the instance has no transition %s or its states"),
                   *GetName(), *Transaction.BaseGuid.ToString());
            continue;
        }
        // A source can be listed as active by its machine without having begun. Such an entry is
        // accepted, and the state is begun first so that it is entered before it is left.
        const bool bListed = Machine->GetActiveStates().Contains(From);
        if (!From->IsActive() && !bListed)
        {
            UE_LOG(LogStateMachineRuntime, Warning,
                   TEXT("%s: transition %s dropped: its state %s is not active"), *GetName(),
                   *Transaction.BaseGuid.ToString(), *From->GetNodeName());
            continue;
        }
        if (!From->IsActive())
        {
            From->BeginState();
        }
        // The sender's timestamp goes along with the switch. When it succeeds, the machine is
        // processed once with zero seconds, so the new state is handled now and not at the next
        // tick.
        if (Machine->SwitchThroughTransition(*Transition, From, To, &Transaction, 0.0f,
                                             &Transaction.Timestamp))
        {
            Machine->ProcessStates(0.0f, false, FGuid(), FSMRunContext());
        }
    }
    bReplaying = bWasReplaying;
}

// ---- Server handlers ---------------------------------------------------------------------------

void USMStateMachineComponent::SERVER_Initialize_Implementation(
    const FSMInitializeTransaction& /*Transaction*/)
{
    // Read before the flag below changes the answer. If the server had been waiting, the queue it
    // built up meanwhile is sent at the end.
    const bool bWasDeferring = DefersToRemoteOwner();
    bRemoteOwnerInitialized = true;
    // The server keeps its own context: a client does not choose what the server's instance runs on.
    if (R_Instance && !R_Instance->IsInitialized())
    {
        InitializeLocally(GetContextForInitialization());
    }
    if (bWasDeferring)
    {
        ProcessPendingTransactions();
    }
}

void USMStateMachineComponent::SERVER_Start_Implementation(const FSMTransaction_Base& Transaction)
{
    HandleServerReceivedLifeCycle(Transaction, ESMTransactionType::SM_Start);
}

void USMStateMachineComponent::SERVER_Stop_Implementation(const FSMTransaction_Base& Transaction)
{
    HandleServerReceivedLifeCycle(Transaction, ESMTransactionType::SM_Stop);
}

void USMStateMachineComponent::SERVER_Shutdown_Implementation(const FSMTransaction_Base& Transaction)
{
    HandleServerReceivedLifeCycle(Transaction, ESMTransactionType::SM_Shutdown);
}

// Accepts a client's request only if it fits the present state: a start needs an instance that is
// not running, a stop one that is, and a shutdown just an instance. The transaction's tag must
// also agree with the call it came through.
void USMStateMachineComponent::HandleServerReceivedLifeCycle(const FSMTransaction_Base& Transaction,
                                                             ESMTransactionType Expected)
{
    const bool bRunning = R_Instance && R_Instance->HasStarted();
    const bool bPossible = Transaction.TransactionType == Expected && R_Instance &&
                           (Expected == ESMTransactionType::SM_Start  ? !bRunning
                            : Expected == ESMTransactionType::SM_Stop ? bRunning
                                                                      : true);
    if (!bPossible)
    {
        UE_LOG(LogStateMachineRuntime, Log, TEXT("%s: %s dropped: the instance cannot make this change now"),
               *GetName(), *UEnum::GetValueAsString(Transaction.TransactionType));
        return;
    }
    // Queued before bReplaying is set, so the request itself goes on to the clients as a real
    // change, while anything the instance queues during the change is marked as a replay.
    QueueTransaction(Transaction);
    bReplaying = true;
    if (Expected == ESMTransactionType::SM_Shutdown)
    {
        // The queue is emptied before the instance is dropped, so the shutdown just added is sent
        // while the instance still exists.
        ProcessPendingTransactions();
        ShutdownLocally();
    }
    else
    {
        Expected == ESMTransactionType::SM_Start ? R_Instance->Start() : R_Instance->Stop();
    }
    bReplaying = false;
}

void USMStateMachineComponent::SERVER_Update_Implementation(float DeltaSeconds)
{
    if (R_Instance)
    {
        R_Instance->Update(DeltaSeconds);
    }
}

// The transitions are queued rather than applied here. The server's next pass sends them on, and
// its own handler then applies them, so all machines follow one order.
void USMStateMachineComponent::SERVER_TakeTransitions_Implementation(
    const TArray<FSMTransitionTransaction>& TransitionTransactions)
{
    for (const FSMTransitionTransaction& Transaction : TransitionTransactions)
    {
        QueueTransaction(Transaction);
    }
}

// Follows the same route as the transitions, one queued copy per entry.
void USMStateMachineComponent::SERVER_ActivateStates_Implementation(
    const TArray<FSMActivateStateTransaction>& StateTransactions)
{
    for (const FSMActivateStateTransaction& Transaction : StateTransactions)
    {
        QueueTransaction(Transaction);
    }
}

void USMStateMachineComponent::SERVER_FullSync_Implementation(const FSMFullSyncTransaction& Transaction)
{
    // A plain synchronisation joins the queue, unless it comes from the client the server is still
    // waiting for. That one, like a forced refresh, is applied at once so the server takes on the
    // states directly.
    if ((Transaction.bOriginatedFromServer || !DefersToRemoteOwner()) && !Transaction.bForceFullRefresh)
    {
        QueueTransaction(Transaction);
    }
    else if (!bFullSyncFromServerPending)
    {
        ApplyFullSync(Transaction);
    }
    else if (HasAuthority())
    {
        ConfigureInstanceNetworking();
        bFullSyncFromServerPending = false;
    }
}

void USMStateMachineComponent::SERVER_RequestFullSync_Implementation(bool bForceFullRefresh)
{
    FSMFullSyncTransaction Transaction;
    // Describes the states as they are now. Without an instance there is nothing to describe and
    // the request ends here.
    if (BuildFullSyncTransaction(Transaction))
    {
        Transaction.bForceFullRefresh = bForceFullRefresh;
        QueueTransaction(Transaction);
    }
}

// ---- Full synchronisation ----------------------------------------------------------------------

bool USMStateMachineComponent::BuildFullSyncTransaction(FSMFullSyncTransaction& OutTransaction) const
{
    // Fills the transaction with the path GUID and running time of each state that counts as
    // current. It fails only without an instance; an empty list is a valid result.
    if (!R_Instance)
    {
        return false;
    }
    // The output is reset first, so callers have to set their own marks, such as a user load,
    // after this call.
    OutTransaction = FSMFullSyncTransaction();
    TArray<FSMState_Base*> States;
    const FSMStateMachine& Root = R_Instance->GetRootStateMachine();
    // A running instance reports its active states, nested ones included. One that has not started
    // reports the states it was loaded with.
    if (R_Instance->HasStarted())
    {
        Root.GetAllActiveStates(States);
    }
    else
    {
        Root.GetAllNestedLoadedInitialStates(States);
    }
    for (const FSMState_Base* State : States)
    {
        FSMFullSyncStateTransaction Entry;
        Entry.BaseGuid = State->GetPathGuid();
        Entry.TimeInState = State->TimeInState;
        OutTransaction.ActiveStates.Add(Entry);
    }
    OutTransaction.bHasStarted = R_Instance->HasStarted();
    OutTransaction.bOriginatedFromServer = HasAuthority();
    return true;
}

// Makes the local instance match the sender's. The received states become the loaded initial
// states, and the instance is then restarted, stopped or started, depending on which side was
// running.
void USMStateMachineComponent::ApplyFullSync(const FSMFullSyncTransaction& Transaction)
{
    if (!R_Instance || !R_Instance->IsInitialized())
    {
        return;
    }
    if (Transaction.bForceFullRefresh)
    {
        ConfigureInstanceNetworking();
    }
    // States from an earlier load are removed first; otherwise they would be entered together with
    // the received ones.
    R_Instance->ClearLoadedStates();
    TArray<FSMState_Base*> Initial;
    for (const FSMFullSyncStateTransaction& Entry : Transaction.ActiveStates)
    {
        // An invalid GUID is skipped quietly, while a valid one that finds no state is logged,
        // since that points to differing instances.
        if (!Entry.BaseGuid.IsValid())
        {
            continue;
        }
        FSMState_Base* State = R_Instance->FindStateByGuid(Entry.BaseGuid);
        if (!State)
        {
            UE_LOG(LogStateMachineRuntime, Warning,
                   TEXT("%s: full synchronisation entry dropped: the instance has no state %s"), *GetName(),
                   *Entry.BaseGuid.ToString());
            continue;
        }
        Initial.AddUnique(State);
        State->SetServerTimeInState(Entry.TimeInState);
    }
    // Kept as a callable because it is needed twice: once now, and again inside the restart of the
    // root machine. The membership test makes repeating it harmless, and referenced machines are
    // passed over.
    const auto SetInitialStates = [&Initial]()
    {
        for (FSMState_Base* State : Initial)
        {
            FSMStateMachine* Machine = State->GetOwnerNode();
            if (Machine && !Machine->IsReference() && Machine->States.Contains(State) &&
                !Machine->LoadedInitialStates.Contains(State))
            {
                Machine->LoadedInitialStates.Add(State);
            }
        }
    };
    SetInitialStates();
    if (R_Instance->HasStarted())
    {
        if (Transaction.bHasStarted)
        {
            // The root machine leaves its states and enters the synchronised ones; the instance
            // itself keeps running (no stop and start for its listeners).
            R_Instance->RestartRootStateMachine(SetInitialStates);
        }
        else
        {
            R_Instance->Stop();
        }
    }
    else if (Transaction.bHasStarted)
    {
        // With no state to enter, the instance is only marked as running, which matches the sender
        // without going through Start.
        if (Initial.IsEmpty())
        {
            R_Instance->MarkAsStarted();
        }
        else
        {
            R_Instance->Start();
        }
    }
    if (HasAuthority())
    {
        // A server that has taken over states does not need the first-start exchange any more. A
        // client notes instead that the awaited synchronisation has arrived.
        bStateSentToServer = true;
    }
    else
    {
        bFullSyncFromServerPending = false;
    }
}

// ---- Replication -------------------------------------------------------------------------------

void USMStateMachineComponent::PreReplication(UNetConnection& Connection)
{
    // Connections stand in for channels here: the first replication to a connection is what makes
    // it count as new.
    if (bAutomaticallyHandleNewConnections)
    {
        HandleNewChannel(&Connection);
    }
}

bool USMStateMachineComponent::HandleNewChannel(UObject* Channel)
{
    // A channel that is refused because the instance is not ready is not recorded, so it is tried
    // again at the next replication. A known one returns false, which limits the catch-up below to
    // once per channel.
    if (!Channel || !bInstanceReady || !R_Instance || !IsRegistered() || !GetIsReplicated() ||
        CurrentActorChannels.Contains(Channel))
    {
        return false;
    }
    CurrentActorChannels.Add(Channel);
    if (HasAuthority() && R_Instance->HasStarted())
    {
        // The new connection has not seen what happened so far.
        SERVER_RequestFullSync(false);
    }
    // Null asks for a clean-up of channels that are no longer valid, so the set does not grow with
    // connections that have closed.
    RemoveActorChannel(nullptr);
    return true;
}

void USMStateMachineComponent::RemoveActorChannel(UObject* Channel)
{
    if (Channel)
    {
        CurrentActorChannels.Remove(Channel);
        return;
    }
    // Stale entries are collected first, because removing them during the loop would disturb the
    // iteration.
    TArray<UObject*> Gone;
    for (UObject* Known : CurrentActorChannels)
    {
        if (!IsValid(Known))
        {
            Gone.Add(Known);
        }
    }
    for (UObject* Known : Gone)
    {
        CurrentActorChannels.Remove(Known);
    }
}

// Runs on a client when the replicated pointer changes. A null means the server let its instance
// go, so a ready component shuts down too; otherwise the client prepares the new instance.
void USMStateMachineComponent::REP_OnInstanceLoaded()
{
    if (!R_Instance)
    {
        if (bInstanceReady)
        {
            ShutdownLocally();
        }
        return;
    }
    R_Instance->ComponentOwner = this;
    // A client that does not own the actor initialises its copy only when proxies are included or
    // everything is multicast; otherwise no transactions are meant for it.
    const bool bHandled = bIncludeSimulatedProxies || bAlwaysMulticast || IsOwningClient();
    if (!bHandled)
    {
        return;
    }
    R_Instance->bTickRegistered = bLetInstanceManageTick;
    // The replicated initialisation waits for every replicated reference.
    R_Instance->WaitForReplicatedReferences(
        [Component = TWeakObjectPtr<USMStateMachineComponent>(this)]()
        {
            if (USMStateMachineComponent* Alive = Component.Get())
            {
                Alive->ReplicatedInitialize();
            }
        });
}

// Initialises the replicated instance on a client. An instance that is already initialised is left
// alone, so a repeated notification does no harm.
void USMStateMachineComponent::ReplicatedInitialize()
{
    UWorld* World = GetWorld();
    if (!R_Instance || !IsValid(R_Instance) || !World || R_Instance->IsInitialized())
    {
        return;
    }
    // The instance can arrive before play begins in the world; the call then puts itself off by
    // one tick until it has.
    if (!World->HasBegunPlay())
    {
        World->GetTimerManager().SetTimerForNextTick(this, &USMStateMachineComponent::ReplicatedInitialize);
        return;
    }
    BindInstanceEvents(*R_Instance);
    // The instance's own context is preferred, and the component's usual one is the fallback.
    UObject* Context = R_Instance->GetContext() ? R_Instance->GetContext() : GetContextForInitialization();
    if (ReplicatedInitializationMode == ESMThreadMode::Async)
    {
        bInitializingAsync = true;
        R_Instance->InitializeAsync(
            Context, FOnStateMachineInstanceInitializedAsync::CreateUObject(
                         this, &USMStateMachineComponent::Internal_OnReplicatedInstanceInitialized));
        return;
    }
    R_Instance->Initialize(Context);
    // The synchronous path calls the completion handler itself, so both modes go through the same
    // final steps.
    Internal_OnReplicatedInstanceInitialized(R_Instance);
}

// Order matters here: PostInitialize marks the component ready, the server is told, held
// transactions are applied, and the start comes last. Applied before the component was ready, the
// held entries would just be held again.
void USMStateMachineComponent::Internal_OnReplicatedInstanceInitialized(USMInstance* /*Instance*/)
{
    bInitializingAsync = false;
    PostInitialize();
    // Sent once per component; it ends the server's wait for its owning client. From then on a
    // client that decides its own states also skips plain full synchronisations, including one
    // that is still held.
    if (IsOwningClient() && !bInitializationSent && MayChangeStates())
    {
        bInitializationSent = true;
        SERVER_Initialize(FSMInitializeTransaction(R_Instance ? R_Instance->GetContext() : nullptr));
    }
    ApplyHeldTransactions();
    // A client that owns the state changes starts its instance once it has arrived.
    if (IsOwningClient() && MayChangeStates() && R_Instance && !R_Instance->HasStarted() && bStartOnBeginPlay)
    {
        NetStart();
    }
}

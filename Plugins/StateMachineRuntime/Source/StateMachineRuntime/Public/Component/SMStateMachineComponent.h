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
#pragma once

#include "Components/ActorComponent.h"
#include "Containers/Set.h"
#include "Engine/LatentActionManager.h"
#include "Instance/SMStateMachineInterface.h"
#include "Instance/SMStateMachineNetworkedInterface.h"
#include "SMDelegates.h"
#include "SMRuntimeTypes.h"
#include "Templates/SubclassOf.h"

class AController;
class APawn;
class USMInstance;

class USMStateMachineComponent : public UActorComponent,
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
    void SetCanInstanceNetworkTick(bool bEnabled) { bCanInstanceNetworkTick = bEnabled; }
    // Whether the component's tick drives the instance this frame.
    bool CanInstanceTick() const;
    bool IsInstanceReady() const { return bInstanceReady; }
    // The owner's authority (standalone: always).
    bool HasAuthority() const override;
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

    bool bInitializingAsync = false;
    bool bStartAfterInitialize = false;
    bool bAsyncRequested = false;
    bool bInstanceReady = false;
    float NetworkUpdateAccumulator = 0.0f;
};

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
#pragma once

#include "Components/ActorComponent.h"
#include "Containers/Set.h"
#include "Instance/SMStateMachineInterface.h"
#include "Instance/SMStateMachineNetworkedInterface.h"
#include "SMDelegates.h"
#include "SMRuntimeTypes.h"
#include "Templates/SubclassOf.h"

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
};

#include "Component/SMStateMachineComponent.h"

#include "GameFramework/Actor.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMStateMachineComponent, "/Script/StateMachineRuntime")
{
    const EPropertyFlags Assignable = CPF_BlueprintAssignable;
    const EPropertyFlags Replicated = CPF_Net | CPF_Replicated;
    const EPropertyFlags Edited = CPF_Edit;
    Class.Property(TEXT("OnStateMachineInitializedEvent"),
                   &USMStateMachineComponent::OnStateMachineInitializedEvent, Assignable);
    Class.Property(TEXT("OnStateMachineStartedEvent"), &USMStateMachineComponent::OnStateMachineStartedEvent,
                   Assignable);
    Class.Property(TEXT("OnStateMachineUpdatedEvent"), &USMStateMachineComponent::OnStateMachineUpdatedEvent,
                   Assignable);
    Class.Property(TEXT("OnStateMachineStoppedEvent"), &USMStateMachineComponent::OnStateMachineStoppedEvent,
                   Assignable);
    Class.Property(TEXT("OnStateMachineShutdownEvent"),
                   &USMStateMachineComponent::OnStateMachineShutdownEvent, Assignable);
    Class.Property(TEXT("OnStateMachineTransitionTakenEvent"),
                   &USMStateMachineComponent::OnStateMachineTransitionTakenEvent, Assignable);
    Class.Property(TEXT("OnStateMachineStateChangedEvent"),
                   &USMStateMachineComponent::OnStateMachineStateChangedEvent, Assignable);
    Class.Property(TEXT("OnStateMachineStateStartedEvent"),
                   &USMStateMachineComponent::OnStateMachineStateStartedEvent, Assignable);
    Class.Property(TEXT("CurrentActorChannels"), &USMStateMachineComponent::CurrentActorChannels,
                   CPF_Transient);
    Class.Property(TEXT("bAutomaticallyHandleNewConnections"),
                   &USMStateMachineComponent::bAutomaticallyHandleNewConnections, Edited);
    Class.Property(TEXT("StateMachineClass"), &USMStateMachineComponent::StateMachineClass,
                   Edited | Replicated);
    Class.Property(TEXT("bInitializeOnBeginPlay"), &USMStateMachineComponent::bInitializeOnBeginPlay,
                   Edited | Replicated);
    Class.Property(TEXT("bStartOnBeginPlay"), &USMStateMachineComponent::bStartOnBeginPlay,
                   Edited | Replicated);
    Class.Property(TEXT("bStopOnEndPlay"), &USMStateMachineComponent::bStopOnEndPlay, Edited | Replicated);
    Class.Property(TEXT("BeginPlayInitializationMode"),
                   &USMStateMachineComponent::BeginPlayInitializationMode, Edited | Replicated);
    Class.Property(TEXT("bReuseInstanceAfterShutdown"),
                   &USMStateMachineComponent::bReuseInstanceAfterShutdown, Edited | Replicated);
    Class.Property(TEXT("bLetInstanceManageTick"), &USMStateMachineComponent::bLetInstanceManageTick, Edited);
    Class.Property(TEXT("StateChangeAuthority"), &USMStateMachineComponent::StateChangeAuthority,
                   Edited | Replicated);
    Class.Property(TEXT("NetworkTickConfiguration"), &USMStateMachineComponent::NetworkTickConfiguration,
                   Edited | Replicated);
    Class.Property(TEXT("NetworkStateExecution"), &USMStateMachineComponent::NetworkStateExecution,
                   Edited | Replicated);
    Class.Property(TEXT("bIncludeSimulatedProxies"), &USMStateMachineComponent::bIncludeSimulatedProxies,
                   Edited | Replicated);
    Class.Property(TEXT("ReplicatedInitializationMode"),
                   &USMStateMachineComponent::ReplicatedInitializationMode, Edited | Replicated);
    Class.Property(TEXT("NetworkTransitionEnteredConfiguration"),
                   &USMStateMachineComponent::NetworkTransitionEnteredConfiguration, Edited | Replicated);
    Class.Property(TEXT("bWaitForTransactionsFromServer"),
                   &USMStateMachineComponent::bWaitForTransactionsFromServer, Edited | Replicated);
    Class.Property(TEXT("bHandleControllerChange"), &USMStateMachineComponent::bHandleControllerChange,
                   Edited | Replicated);
    Class.Property(TEXT("bCalculateServerTimeForClients"),
                   &USMStateMachineComponent::bCalculateServerTimeForClients, Edited | Replicated);
    Class.Property(TEXT("bUseOwnerNetUpdateFrequency"),
                   &USMStateMachineComponent::bUseOwnerNetUpdateFrequency, Edited | Replicated);
    Class.Property(TEXT("ServerNetUpdateFrequency"), &USMStateMachineComponent::ServerNetUpdateFrequency,
                   Edited);
    Class.Property(TEXT("ClientNetUpdateFrequency"), &USMStateMachineComponent::ClientNetUpdateFrequency,
                   Edited | Replicated);
    Class.Property(TEXT("bAlwaysMulticast"), &USMStateMachineComponent::bAlwaysMulticast,
                   Edited | Replicated);
    Class.Property(TEXT("ComponentToCopy"), &USMStateMachineComponent::ComponentToCopy, CPF_Transient);
    Class.Property(TEXT("R_Instance"), &USMStateMachineComponent::R_Instance,
                   CPF_Transient | Replicated | CPF_RepNotify);
    Class.Property(TEXT("InstanceTemplate"), &USMStateMachineComponent::InstanceTemplate,
                   Edited | CPF_InstancedReference);
    Class.Property(TEXT("bCanInstanceNetworkTick"), &USMStateMachineComponent::bCanInstanceNetworkTick,
                   CPF_Transient);

    Class.Interface<ISMStateMachineInterface>();
    Class.Interface<ISMStateMachineNetworkedInterface>();

    Class.Function(TEXT("GetContextForInitialization"),
                   &USMStateMachineComponent::GetContextForInitialization, {},
                   FUNC_Event | FUNC_BlueprintEvent);
}

USMStateMachineComponent::USMStateMachineComponent()
{
    SetIsReplicatedByDefault(true);
    PrimaryComponentTick.bCanEverTick = true;
}

UObject* USMStateMachineComponent::GetContextForInitialization()
{
    UObject* Result = nullptr;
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

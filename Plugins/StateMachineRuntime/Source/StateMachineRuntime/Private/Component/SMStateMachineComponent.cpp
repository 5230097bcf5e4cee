#include "Component/SMStateMachineComponent.h"

#include "GameFramework/Actor.h"
#include "SMReflectionHelpers.h"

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
    REFLECT_PROPERTY(Class, ServerNetUpdateFrequency, Edited);
    REFLECT_PROPERTY(Class, ClientNetUpdateFrequency, Edited | Replicated);
    REFLECT_PROPERTY(Class, bAlwaysMulticast, Edited | Replicated);
    REFLECT_PROPERTY(Class, ComponentToCopy, CPF_Transient);
    REFLECT_PROPERTY(Class, R_Instance, CPF_Transient | Replicated | CPF_RepNotify);
    REFLECT_PROPERTY(Class, InstanceTemplate, Edited | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, bCanInstanceNetworkTick, CPF_Transient);

    Class.Interface<ISMStateMachineInterface>();
    Class.Interface<ISMStateMachineNetworkedInterface>();

    REFLECT_FUNCTION(Class, GetContextForInitialization, {}, FUNC_Event | FUNC_BlueprintEvent);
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

#include "Component/SMStateMachineComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "HAL/ThreadingBase.h"
#include "Instance/SMInitializeLatentAction.h"
#include "Instance/SMInputUtils.h"
#include "Instance/SMInstance.h"
#include "SMReflectionHelpers.h"
#include "TimerManager.h"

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
    REFLECT_FUNCTION(Class, SetCanInstanceNetworkTick, {TEXT("bEnabled")}, Callable);
    REFLECT_FUNCTION(Class, CopySettingsFromOtherComponent, {TEXT("OtherComponent")}, Callable);
    REFLECT_FUNCTION(Class, GetTopMostParentActor, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, Internal_OnInstanceInitializedAsync, {TEXT("Instance")}, FUNC_None);
    REFLECT_FUNCTION(Class, OnContextPawnControllerChanged, {TEXT("Pawn"), TEXT("NewController")}, FUNC_None);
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
    SetIsReplicatedByDefault(true);
    PrimaryComponentTick.bCanEverTick = true;
    bWantsInitializeComponent = true;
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

// ---- Life cycle --------------------------------------------------------------------------------

USMInstance* USMStateMachineComponent::CreateInstance(UObject* Context)
{
    UClass* Class = StateMachineClass.Get();
    if (!Class || !Class->IsChildOf(USMInstance::StaticClass()) || !Context)
    {
        return nullptr;
    }
    if (!R_Instance)
    {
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
    if (R_Instance->GetOuter() != Context)
    {
        R_Instance->Rename(nullptr, Context);
    }
    BindInstanceEvents(*R_Instance);
    if (bAsyncRequested)
    {
        bAsyncRequested = false;
        bInitializingAsync = true;
        R_Instance->InitializeAsync(
            Context, FOnStateMachineInstanceInitializedAsync::CreateUObject(
                         this, &USMStateMachineComponent::Internal_OnInstanceInitializedAsync));
        return;
    }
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
                    return Component.IsInitialized() && !Component.GetInstance()->IsInitializingAsync();
                },
                LatentInfo));
    }
    bAsyncRequested = true;
    Initialize(Context);
}

void USMStateMachineComponent::Internal_OnInstanceInitializedAsync(USMInstance* /*Instance*/)
{
    bInitializingAsync = false;
    PostInitialize();
}

void USMStateMachineComponent::PostInitialize()
{
    if (!R_Instance)
    {
        return;
    }
    bCanInstanceNetworkTick = R_Instance->CanEverTick();
    R_Instance->bTickRegistered = bLetInstanceManageTick;
    if (bHandleControllerChange)
    {
        if (UWorld* World = GetWorld())
        {
            World->GetTimerManager().SetTimerForNextTick(this,
                                                         &USMStateMachineComponent::BindControllerChange);
        }
    }
    bInstanceReady = true;
    OnPostInitialize();
    OnStateMachineInitializedEvent.Broadcast(R_Instance);
    if (bStartAfterInitialize)
    {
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
    if (!bHandleControllerChange || !bInstanceReady || !IsConfiguredForNetworking() || !HasAuthority() ||
        !Pawn || static_cast<AActor*>(Pawn) != GetTopMostParentActor())
    {
        return;
    }
    // A networked owner re-applies its instance's network settings for the new controller.
    R_Instance->NetworkInterface = TScriptInterface<ISMStateMachineNetworkedInterface>(this);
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
    if (R_Instance)
    {
        R_Instance->Start();
    }
}

void USMStateMachineComponent::Update(float DeltaSeconds)
{
    if (R_Instance)
    {
        R_Instance->Update(DeltaSeconds);
    }
}

void USMStateMachineComponent::Stop()
{
    if (R_Instance)
    {
        R_Instance->Stop();
    }
}

void USMStateMachineComponent::Restart()
{
    Stop();
    Start();
}

void USMStateMachineComponent::Shutdown()
{
    CurrentActorChannels.Empty();
    bInstanceReady = false;
    FSMInputUtils::UnbindControllerChange(this);
    if (!R_Instance)
    {
        return;
    }
    R_Instance->Shutdown();
    if (!bReuseInstanceAfterShutdown)
    {
        UnbindInstanceEvents(*R_Instance);
        R_Instance = nullptr;
    }
}

bool USMStateMachineComponent::HasAuthority() const
{
    const AActor* Owner = GetOwner();
    return !Owner || Owner->HasAuthority();
}

bool USMStateMachineComponent::IsInitialized() const
{
    return R_Instance && R_Instance->IsInitialized();
}

bool USMStateMachineComponent::IsStateMachineActive() const
{
    return R_Instance && R_Instance->IsActive();
}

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
    if (ComponentToCopy)
    {
        CopySettingsFromOtherComponent(ComponentToCopy);
    }
    if (HasAuthority() && bInitializeOnBeginPlay && !IsConfiguredForNetworking())
    {
        CreateInstance(GetContextForInitialization());
    }
}

void USMStateMachineComponent::BeginPlay()
{
    if (bInitializeOnBeginPlay)
    {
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
    if (bStopOnEndPlay && MayChangeStates())
    {
        Stop();
    }
    UActorComponent::EndPlay(EndPlayReason);
    if (R_Instance && R_Instance->IsInitializingAsync() && IsInGameThread())
    {
        R_Instance->CancelAsyncInitialization();
        bInitializingAsync = false;
    }
}

void USMStateMachineComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                             FActorComponentTickFunction* ThisTickFunction)
{
    if (CanInstanceTick())
    {
        R_Instance->Tick(DeltaTime);
    }
    UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

// ---- Relays ------------------------------------------------------------------------------------

void USMStateMachineComponent::BindInstanceEvents(USMInstance& Instance)
{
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

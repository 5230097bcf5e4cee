/*
 * Carries a component through its life within an owner actor and a world. PostInitProperties ties
 * it to the owner, RegisterComponentWithWorld gives it a world and catches up with an owner
 * already running, and DestroyComponent unwinds the steps taken. The flags bRegistered,
 * bHasBeenInitialized, bHasBegunPlay and bIsBeingDestroyed record how far it has come and guard
 * against repeats. Ticking goes through PrimaryComponentTick, which is enabled and registered only
 * if bCanEverTick is set.
 */
#include "Components/ActorComponent.h"

#include "Engine/LatentActionManager.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/Actor.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FTickFunction, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, TickGroup);
    REFLECT_PROPERTY(Struct, EndTickGroup);
    REFLECT_PROPERTY(Struct, bTickEvenWhenPaused);
    REFLECT_PROPERTY(Struct, bCanEverTick);
    REFLECT_PROPERTY(Struct, bStartWithTickEnabled);
    REFLECT_PROPERTY(Struct, bAllowTickOnDedicatedServer);
    REFLECT_PROPERTY(Struct, bHighPriority);
    REFLECT_PROPERTY(Struct, TickInterval);
}

IMPLEMENT_STRUCT(FActorTickFunction, "/Script/Engine") {}

IMPLEMENT_STRUCT(FActorComponentTickFunction, "/Script/Engine") {}

IMPLEMENT_ENUM(ETickingGroup, "/Script/Engine")
{
    Enum.Value(TG_PrePhysics, "TG_PrePhysics", "Pre Physics");
    Enum.Value(TG_StartPhysics, "TG_StartPhysics", "Start Physics");
    Enum.Value(TG_DuringPhysics, "TG_DuringPhysics", "During Physics");
    Enum.Value(TG_EndPhysics, "TG_EndPhysics", "End Physics");
    Enum.Value(TG_PostPhysics, "TG_PostPhysics", "Post Physics");
    Enum.Value(TG_PostUpdateWork, "TG_PostUpdateWork", "Post Update Work");
    Enum.Value(TG_LastDemotable, "TG_LastDemotable", "Last Demotable");
    Enum.Value(TG_NewlySpawned, "TG_NewlySpawned", "Newly Spawned");
}

IMPLEMENT_ENUM(EComponentCreationMethod, "/Script/Engine")
{
    Enum.Value(EComponentCreationMethod::Native, "Native");
    Enum.Value(EComponentCreationMethod::SimpleConstructionScript, "SimpleConstructionScript");
    Enum.Value(EComponentCreationMethod::UserConstructionScript, "UserConstructionScript");
    Enum.Value(EComponentCreationMethod::Instance, "Instance");
}

IMPLEMENT_CLASS(UActorComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, PrimaryComponentTick);
    REFLECT_PROPERTY(Class, ComponentTags, CPF_Edit);
    REFLECT_PROPERTY(Class, bAutoActivate, CPF_Edit);
    REFLECT_PROPERTY(Class, bAutoRegister);
    REFLECT_PROPERTY(Class, bWantsInitializeComponent);
    REFLECT_PROPERTY(Class, bReplicates);
    REFLECT_PROPERTY(Class, CreationMethod);
    REFLECT_PROPERTY(Class, OnComponentActivated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnComponentDeactivated, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, Activate, {"bReset"});
    REFLECT_FUNCTION(Class, Deactivate);
    REFLECT_FUNCTION(Class, IsActive);
    REFLECT_FUNCTION(Class, SetComponentTickEnabled, {"bEnabled"});
    REFLECT_FUNCTION(Class, ComponentHasTag, {"Tag"});
}

UActorComponent::UActorComponent()
{
    PrimaryComponentTick.TickGroup = TG_DuringPhysics;
    PrimaryComponentTick.bStartWithTickEnabled = true;
    // Ticking is opt-in: a subclass sets this to true in its constructor, or enabling and
    // registering the tick have no effect.
    PrimaryComponentTick.bCanEverTick = false;
}

UActorComponent::UActorComponent(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer)
{
    PrimaryComponentTick.TickGroup = TG_DuringPhysics;
    PrimaryComponentTick.bStartWithTickEnabled = true;
    PrimaryComponentTick.bCanEverTick = false;
}

void UActorComponent::PostInitProperties()
{
    UObject::PostInitProperties();
    PrimaryComponentTick.Target = this;
    // The owner is the nearest actor up the outer chain, so a component nested in another object
    // still finds it. It stays null if there is none, which the getters below allow for.
    OwnerPrivate = GetTypedOuter<AActor>();
    if (OwnerPrivate)
    {
        OwnerPrivate->AddOwnedComponent(this);
    }
}

AActor* UActorComponent::GetOwner() const
{
    return OwnerPrivate;
}

// The world set by registration comes first; before registration and after unregistration the
// answer comes from the owner, or from the outer chain without one.
UWorld* UActorComponent::GetWorld() const
{
    if (WorldPrivate)
    {
        return WorldPrivate;
    }
    return OwnerPrivate ? OwnerPrivate->GetWorld() : UObject::GetWorld();
}

ENetMode UActorComponent::GetNetMode() const
{
    return OwnerPrivate ? OwnerPrivate->GetNetMode() : NM_Standalone;
}

ENetRole UActorComponent::GetOwnerRole() const
{
    return OwnerPrivate ? OwnerPrivate->GetLocalRole() : ROLE_None;
}

bool UActorComponent::ComponentHasTag(FName Tag) const
{
    // An empty name never matches, even if the tag list holds one.
    return !Tag.IsNone() && ComponentTags.Contains(Tag);
}

// ---- Registration ---------------------------------------------------------------------------------

void UActorComponent::RegisterComponent()
{
    AActor* Owner = GetOwner();
    UWorld* World = Owner ? Owner->GetWorld() : UObject::GetWorld();
    if (!World)
    {
        UE_LOG(LogActor, Warning, TEXT("RegisterComponent: %s has no world"), *GetPathName());
        return;
    }
    RegisterComponentWithWorld(World);
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
    // A repeated call, a missing world, a template or a component on its way out all end here
    // without effect.
    if (bRegistered || !InWorld || IsTemplate() || bIsBeingDestroyed || !IsValid(this))
    {
        return;
    }
    WorldPrivate = InWorld;
    // Both fields are set before OnRegister, so overrides can already rely on GetWorld and the
    // registered state.
    bRegistered = true;
    OnRegister();
    AActor* Owner = GetOwner();
    if (!Owner || !Owner->IsActorInitialized())
    {
        // Without an owner, or with one not yet initialized, only the registration itself happens;
        // no activation, play or tick follows from this call.
        return;
    }
    // The owner is past initialisation: catch this component up.
    if (bAutoActivate && !IsActive())
    {
        // Passing true skips the ShouldActivate check.
        Activate(true);
    }
    if (bWantsInitializeComponent && !bHasBeenInitialized)
    {
        InitializeComponent();
    }
    // An owner still inside its own BeginPlay counts too, so a component created there starts at
    // once. One that was unregistered and comes back gets its tick again but no second BeginPlay.
    if (Owner->HasActorBegunPlay() || Owner->IsActorBeginningPlay())
    {
        RegisterComponentTickFunctions(true);
        if (!bHasBegunPlay)
        {
            BeginPlay();
        }
    }
}

void UActorComponent::UnregisterComponent()
{
    if (!bRegistered)
    {
        return;
    }
    // The tick goes first, so it can't run on a half-removed component; the world is cleared last,
    // so OnUnregister overrides can still reach it.
    RegisterComponentTickFunctions(false);
    OnUnregister();
    bRegistered = false;
    WorldPrivate = nullptr;
}

void UActorComponent::OnRegister() {}

void UActorComponent::OnUnregister() {}

// ---- Lifecycle ------------------------------------------------------------------------------------

void UActorComponent::InitializeComponent()
{
    // Overrides need to call this base version: without the flag, DestroyComponent skips
    // UninitializeComponent.
    bHasBeenInitialized = true;
}

void UActorComponent::UninitializeComponent()
{
    bHasBeenInitialized = false;
}

void UActorComponent::ReceiveBeginPlay()
{
    DispatchScriptEvent(this, TEXT("ReceiveBeginPlay"));
}

void UActorComponent::ReceiveEndPlay(EEndPlayReason::Type EndPlayReason)
{
    DispatchScriptEvent(this, TEXT("ReceiveEndPlay"), static_cast<EEndPlayReasonType>(EndPlayReason));
}

void UActorComponent::ReceiveTick(float DeltaSeconds)
{
    DispatchScriptEvent(this, TEXT("ReceiveTick"), DeltaSeconds);
}

void UActorComponent::BeginPlay()
{
    // Set before the script event, so script code already sees a component in play.
    bHasBegunPlay = true;
    ReceiveBeginPlay();
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    ReceiveEndPlay(EndPlayReason);
    if (UWorld* World = GetWorld())
    {
        // Runs after the script event, so timers and latent actions started during ReceiveEndPlay
        // are removed as well and can't fire on a component out of play.
        World->GetTimerManager().ClearAllTimersForObject(this);
        World->GetLatentActionManager().RemoveActionsForObject(this);
    }
    bHasBegunPlay = false;
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                    FActorComponentTickFunction* ThisTickFunction)
{
    (void)TickType;
    (void)ThisTickFunction;
    // The script tick is sent from here, so an override that leaves out the base call silences it.
    ReceiveTick(DeltaTime);
}

void UActorComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    (void)bDestroyingHierarchy;
    if (bIsActive)
    {
        Deactivate();
    }
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
    (void)bPromoteChildren;
    if (bIsBeingDestroyed)
    {
        return;
    }
    // Set before any callback runs, so a callback that destroys the component again returns at
    // once, and so does an attempt to register it.
    bIsBeingDestroyed = true;
    if (bHasBegunPlay)
    {
        EndPlay(EEndPlayReason::Destroyed);
    }
    if (bHasBeenInitialized)
    {
        UninitializeComponent();
    }
    OnComponentDestroyed(false);
    // Owner and world stay available through EndPlay, UninitializeComponent and
    // OnComponentDestroyed, because unregistering and leaving the owner's list come after them.
    UnregisterComponent();
    if (AActor* Owner = GetOwner())
    {
        Owner->RemoveOwnedComponent(this);
    }
    MarkAsGarbage();
}

void UActorComponent::BeginDestroy()
{
    RegisterComponentTickFunctions(false);
    PrimaryComponentTick.UnRegisterTickFunction();
    // A component destroyed through DestroyComponent has left the owner's list already; this
    // covers one that is collected without that call.
    if (OwnerPrivate && !bIsBeingDestroyed)
    {
        OwnerPrivate->RemoveOwnedComponent(this);
    }
    bRegistered = false;
    UObject::BeginDestroy();
}

// ---- Activation -----------------------------------------------------------------------------------

void UActorComponent::Activate(bool bReset)
{
    // ShouldActivate serves both directions: Activate stops when it is false, Deactivate when it
    // is true. A reset bypasses it, so an active component broadcasts its activation again.
    if (!bReset && !ShouldActivate())
    {
        return;
    }
    SetComponentTickEnabled(true);
    SetActiveFlag(true);
    OnComponentActivated.Broadcast(this, bReset);
}

void UActorComponent::Deactivate()
{
    if (ShouldActivate())
    {
        return;
    }
    SetComponentTickEnabled(false);
    SetActiveFlag(false);
    OnComponentDeactivated.Broadcast(this);
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
    if (bNewActive)
    {
        Activate(bReset);
    }
    else
    {
        Deactivate();
    }
}

// ---- Tick -----------------------------------------------------------------------------------------

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
    // Templates are left alone, since they only supply defaults and never tick.
    if (!IsTemplate() && PrimaryComponentTick.bCanEverTick)
    {
        PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
    }
}

void UActorComponent::SetComponentTickInterval(float TickInterval)
{
    PrimaryComponentTick.UpdateTickIntervalAndCoolDown(TickInterval);
}

void UActorComponent::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
    // The dependency is added only when both sides can tick; otherwise the call does nothing.
    if (PrimaryComponentTick.bCanEverTick && PrerequisiteActor &&
        PrerequisiteActor->PrimaryActorTick.bCanEverTick)
    {
        PrimaryComponentTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
    }
}

void UActorComponent::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
    if (PrimaryComponentTick.bCanEverTick && PrerequisiteComponent &&
        PrerequisiteComponent->PrimaryComponentTick.bCanEverTick)
    {
        PrimaryComponentTick.AddPrerequisite(PrerequisiteComponent,
                                             PrerequisiteComponent->PrimaryComponentTick);
    }
}

void UActorComponent::RemoveTickPrerequisiteActor(AActor* PrerequisiteActor)
{
    // Unlike adding, removing doesn't look at bCanEverTick, so a dependency can still be taken out
    // after that flag has changed.
    if (PrerequisiteActor)
    {
        PrimaryComponentTick.RemovePrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
    }
}

void UActorComponent::RemoveTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
    if (PrerequisiteComponent)
    {
        PrimaryComponentTick.RemovePrerequisite(PrerequisiteComponent,
                                                PrerequisiteComponent->PrimaryComponentTick);
    }
}

void UActorComponent::RegisterComponentTickFunctions(bool bRegister)
{
    if (!bRegister)
    {
        PrimaryComponentTick.UnRegisterTickFunction();
        return;
    }
    // An already registered tick is left as it is, so repeated calls are harmless.
    if (!PrimaryComponentTick.bCanEverTick || IsTemplate() || PrimaryComponentTick.IsTickFunctionRegistered())
    {
        return;
    }
    PrimaryComponentTick.Target = this;
    // Either condition enables the tick: one switched on earlier, as by Activate, stays on, and
    // with bStartWithTickEnabled one switched off earlier comes back on. Callers that want it off
    // must disable it afterwards.
    PrimaryComponentTick.SetTickFunctionEnable(PrimaryComponentTick.bStartWithTickEnabled ||
                                               PrimaryComponentTick.IsTickFunctionEnabled());
    PrimaryComponentTick.RegisterTickFunction(GetWorld());
}

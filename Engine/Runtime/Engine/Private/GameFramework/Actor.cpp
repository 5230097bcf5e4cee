/*
 * Carries an actor through its life, from spawn and construction to initialisation, play and
 * destruction, and keeps its owner links and lifespan timer. PostSpawnInitialize places the actor
 * and registers its components; FinishSpawning then runs the construction scripts, and
 * PostActorConstruction goes on to initialise and begin play if the world is ready. On the way
 * out, Destroyed runs RouteEndPlay before it tells scripts and listeners. Flags such as
 * bPendingFinishSpawning, bActorInitialized and ActorBeginPlayState keep the stages in order.
 * Script events and virtual methods can destroy the actor midway, so validity is tested again
 * between steps.
 */
#include "GameFramework/Actor.h"

#include "Components/ActorComponent.h"
#include "Components/InputComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/LatentActionManager.h"
#include "Engine/Level.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/Controller.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/WorldSettings.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AActor, "/Script/Engine")
{
    AActor::RegisterReflection(Class);
}

// Strings in braces name a function's parameters, so they have to follow the C++ signature when it
// changes.
void AActor::RegisterReflection(TClassBuilder<AActor>& Class)
{
    REFLECT_PROPERTY(Class, PrimaryActorTick);
    REFLECT_PROPERTY(Class, CustomTimeDilation, CPF_Edit);
    REFLECT_PROPERTY(Class, Tags, CPF_Edit);
    REFLECT_PROPERTY(Class, InitialLifeSpan, CPF_Edit);
    REFLECT_PROPERTY(Class, bCanBeDamaged, CPF_Edit);
    REFLECT_PROPERTY(Class, bReplicates);
    REFLECT_PROPERTY(Class, bHidden, CPF_Edit);
    REFLECT_PROPERTY(Class, bActorEnableCollision);
    REFLECT_PROPERTY(Class, SpawnCollisionHandlingMethod);
    REFLECT_PROPERTY(Class, RootComponent);
    REFLECT_PROPERTY(Class, Owner);
    REFLECT_PROPERTY(Class, Instigator);
    REFLECT_PROPERTY(Class, InputComponent);
    REFLECT_PROPERTY(Class, OnDestroyed, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnEndPlay, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnActorBeginOverlap, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnActorEndOverlap, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, K2_DestroyActor);
    REFLECT_FUNCTION(Class, K2_GetActorLocation);
    REFLECT_FUNCTION(Class, K2_GetActorRotation);
    REFLECT_FUNCTION(Class, GetActorForwardVector);
    REFLECT_FUNCTION(Class, SetActorHiddenInGame, {"bNewHidden"});
    REFLECT_FUNCTION(Class, SetActorTickEnabled, {"bEnabled"});
    REFLECT_FUNCTION(Class, ActorHasTag, {"Tag"});
    REFLECT_FUNCTION(Class, SetLifeSpan, {"InLifespan"});
    REFLECT_FUNCTION(Class, K2_OnReset, {}, FUNC_BlueprintEvent);
}

AActor::AActor()
{
    PrimaryActorTick.TickGroup = TG_PrePhysics;
    // While this is false RegisterActorTickFunctions returns before registering, so a subclass
    // that wants Tick has to set it before play begins.
    PrimaryActorTick.bCanEverTick = false;
    PrimaryActorTick.bStartWithTickEnabled = true;
    PrimaryActorTick.Target = this;
}

// Sets the same tick defaults as the default constructor; a change has to be made in both, or the
// defaults would depend on how the object was made.
AActor::AActor(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer)
{
    PrimaryActorTick.TickGroup = TG_PrePhysics;
    PrimaryActorTick.bCanEverTick = false;
    PrimaryActorTick.bStartWithTickEnabled = true;
    PrimaryActorTick.Target = this;
}

// ---- World ------------------------------------------------------------------------------------------

ULevel* AActor::GetLevel() const
{
    return GetTypedOuter<ULevel>();
}

ENetMode AActor::GetNetMode() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetNetMode() : NM_Standalone;
}

UNetConnection* AActor::GetNetConnection() const
{
    if (UNetConnection* Connection = OwningConnection.Get())
    {
        return Connection;
    }
    // Without a connection of its own, the actor uses that of its nearest owner that has one.
    // SetOwner refuses ownership loops, so the recursion ends at an actor with no owner.
    return Owner && Owner != this ? Owner->GetNetConnection() : nullptr;
}

void AActor::SetNetConnection(UNetConnection* Connection)
{
    OwningConnection = Connection;
}

UWorld* AActor::GetWorld() const
{
    // A template reports no world before its level is looked at, and the world-dependent methods
    // here then take their null path.
    if (IsTemplate())
    {
        return nullptr;
    }
    const ULevel* Level = GetLevel();
    return Level ? Level->OwningWorld : nullptr;
}

UGameInstance* AActor::GetGameInstance() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetGameInstance() : nullptr;
}

UObject* AActor::GetGameInstanceAsObject() const
{
    return GetGameInstance();
}

FTimerManager& AActor::GetWorldTimerManager() const
{
    if (UWorld* World = GetWorld())
    {
        return World->GetTimerManager();
    }
    UE_LOG(LogActor, Error, TEXT("%s has no world: its timers go to a manager that never ticks"),
           *GetPathName());
    // The method returns a reference and so needs an object to hand back; this one is shared by
    // all actors that have no world.
    static FTimerManager DetachedTimerManager;
    return DetachedTimerManager;
}

// ---- Spawning and construction --------------------------------------------------------------------

void AActor::ApplySpawnTransform(const FTransform& SpawnTransform, ESpawnActorScaleMethod ScaleMethod)
{
    if (!RootComponent)
    {
        return;
    }
    FVector Scale = SpawnTransform.GetScale3D();
    if (ScaleMethod != ESpawnActorScaleMethod::OverrideRootScale)
    {
        // Scales multiply per axis: a template root scale of (2, 2, 2) and a spawn scale of (1, 1,
        // 3) give (2, 2, 6). With OverrideRootScale the spawn scale is used alone.
        Scale = Scale * TemplateRootScale;
    }
    RootComponent->SetWorldTransform(
        FTransform(SpawnTransform.GetRotation(), SpawnTransform.GetTranslation(), Scale));
}

// With bDeferConstruction the actor stays pending, so the caller can set properties before calling
// FinishSpawning itself; until then RouteActorInitialize refuses to run.
void AActor::PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, APawn* InInstigator,
                                 bool bDeferConstruction, ESpawnActorScaleMethod ScaleMethod)
{
    SetOwner(InOwner);
    Instigator = InInstigator;
    // Saved before ApplySpawnTransform overwrites the root's scale, because FinishSpawning may
    // apply a transform again. With a template scale of 2 and a spawn scale of 3 both passes give
    // 6, where reading the root again would give 18.
    TemplateRootScale = RootComponent ? RootComponent->GetRelativeScale3D() : FVector::OneVector;
    DeferredSpawnTransform = SpawnTransform;
    DeferredScaleMethod = ScaleMethod;
    ApplySpawnTransform(SpawnTransform, ScaleMethod);
    // Components register after the root is placed, so they enter the world at the spawn transform
    // and not at the template's.
    RegisterAllComponents();
    PostActorCreated();
    // PostActorCreated can destroy the actor. The pending flag is then not set, so a later
    // FinishSpawning does nothing.
    if (!IsValid(this))
    {
        return;
    }
    bPendingFinishSpawning = true;
    if (!bDeferConstruction)
    {
        FinishSpawning(SpawnTransform, true);
    }
}

void AActor::FinishSpawning(const FTransform& Transform, bool bIsDefaultTransform)
{
    if (!bPendingFinishSpawning || bHasFinishedSpawning)
    {
        return;
    }
    // Cleared before construction because RouteActorInitialize, reached through
    // PostActorConstruction, returns while the actor is still pending.
    bPendingFinishSpawning = false;
    bHasFinishedSpawning = true;
    // A deferred spawn may finish elsewhere than it began; the root is placed again only if the
    // transform differs from the one applied first.
    if (!bIsDefaultTransform && !Transform.Equals(DeferredSpawnTransform))
    {
        ApplySpawnTransform(Transform, DeferredScaleMethod);
    }
    FinishActorConstruction(RootComponent ? RootComponent->GetComponentTransform() : Transform);
}

void AActor::FinishActorConstruction(const FTransform& Transform)
{
    ExecuteConstruction(Transform);
    if (!IsValid(this))
    {
        return;
    }
    PostActorConstruction();
}

void AActor::PostActorConstruction()
{
    UWorld* World = GetWorld();
    const ULevel* Level = GetLevel();
    if (!World || !World->AreActorsInitialized() || !Level || !Level->bIsVisible)
    {
        // The world initialises this actor with the others of its level: at
        // InitializeActorsForPlay, or when a streamed level is made visible.
        return;
    }
    RouteActorInitialize();
    // Initialisation may have destroyed the actor. If the world has not begun play, the actor
    // stays initialised and waits for a later DispatchBeginPlay.
    if (IsValid(this) && !bActorIsBeingDestroyed && World->HasBegunPlay())
    {
        DispatchBeginPlay();
    }
}

void AActor::ExecuteConstruction(const FTransform& Transform)
{
    // The flag spans both the native and the script hook, so a RerunConstructionScripts call from
    // inside either returns at once instead of recursing.
    bRunningUserConstructionScript = true;
    OnConstruction(Transform);
    UserConstructionScript();
    bRunningUserConstructionScript = false;
}

void AActor::RerunConstructionScripts()
{
    if (!bHasFinishedSpawning || bActorIsBeingDestroyed || bRunningUserConstructionScript || !IsValid(this))
    {
        return;
    }
    // Components made by the previous run go first, otherwise each rerun would add another set.
    DestroyConstructedComponents();
    ExecuteConstruction(RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity);
}

void AActor::DestroyConstructedComponents()
{
    // Walks a copy, since destroying a component can lead to RemoveOwnedComponent and change
    // OwnedComponents during the loop.
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (IsValid(Component) &&
            Component->CreationMethod == EComponentCreationMethod::UserConstructionScript)
        {
            Component->DestroyComponent();
        }
    }
}

void AActor::Reset()
{
    K2_OnReset();
}

void AActor::K2_OnReset()
{
    DispatchScriptEvent(this, TEXT("K2_OnReset"));
}

void AActor::OnConstruction(const FTransform& Transform)
{
    (void)Transform;
}

void AActor::UserConstructionScript()
{
    DispatchScriptEvent(this, TEXT("UserConstructionScript"));
}

void AActor::RouteActorInitialize()
{
    if (bActorInitialized || bPendingFinishSpawning || !IsValid(this))
    {
        return;
    }
    PreInitializeComponents();
    if (!IsValid(this))
    {
        return;
    }
    InitializeComponents();
    if (!IsValid(this))
    {
        return;
    }
    PostInitializeComponents();
    // Set here as well as in PostInitializeComponents, so an override that does not call the base
    // method still leaves the actor initialised, as DispatchBeginPlay requires.
    bActorInitialized = true;
}

void AActor::PreInitializeComponents() {}

void AActor::InitializeComponents()
{
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (!IsValid(Component) || !Component->IsRegistered())
        {
            continue;
        }
        // Activation comes before InitializeComponent, so a component can already be active when
        // it is initialised. Components already active or initialised are left as they are.
        if (Component->bAutoActivate && !Component->IsActive())
        {
            Component->Activate(true);
        }
        if (Component->bWantsInitializeComponent && !Component->HasBeenInitialized())
        {
            Component->InitializeComponent();
        }
    }
}

void AActor::UninitializeComponents()
{
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        // Tests for null and not IsValid, so a component already marked as garbage still gets the
        // call that pairs with its InitializeComponent.
        if (Component && Component->HasBeenInitialized())
        {
            Component->UninitializeComponent();
        }
    }
}

void AActor::PostInitializeComponents()
{
    bActorInitialized = true;
}

// ---- Begin and end play -----------------------------------------------------------------------------

void AActor::DispatchBeginPlay(bool bFromLevelStreaming)
{
    (void)bFromLevelStreaming;
    UWorld* World = GetWorld();
    if (!World || ActorBeginPlayState != EActorBeginPlayState::HasNotBegunPlay || !bActorInitialized ||
        bActorIsBeingDestroyed || !IsValid(this))
    {
        return;
    }
    // This middle state blocks a nested DispatchBeginPlay while BeginPlay runs.
    ActorBeginPlayState = EActorBeginPlayState::BeginningPlay;
    BeginPlay();
    // EndPlay called from inside BeginPlay puts the state back to HasNotBegunPlay; the test keeps
    // that from being overwritten.
    if (ActorBeginPlayState == EActorBeginPlayState::BeginningPlay)
    {
        ActorBeginPlayState = EActorBeginPlayState::HasBegunPlay;
    }
    if (bActorWantsDestroyDuringBeginPlay)
    {
        // Cleared before Destroy so that the postponed request is acted on once.
        bActorWantsDestroyDuringBeginPlay = false;
        Destroy();
    }
}

void AActor::ReceiveBeginPlay()
{
    DispatchScriptEvent(this, TEXT("ReceiveBeginPlay"));
}

void AActor::BeginPlay()
{
    SetLifeSpan(InitialLifeSpan);
    // Passes false for components because the loop below registers each one's ticks just before
    // its own BeginPlay.
    RegisterAllActorTickFunctions(true, false);
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (IsValid(Component) && Component->IsRegistered() && !Component->HasBegunPlay())
        {
            Component->RegisterAllComponentTickFunctions(true);
            Component->BeginPlay();
        }
    }
    // The script event comes last, so scripts find the components already in play.
    ReceiveBeginPlay();
}

void AActor::ReceiveEndPlay(EEndPlayReason::Type EndPlayReason)
{
    DispatchScriptEvent(this, TEXT("ReceiveEndPlay"), static_cast<EEndPlayReasonType>(EndPlayReason));
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (ActorBeginPlayState != EActorBeginPlayState::HasNotBegunPlay)
    {
        // Reset before the events go out, so an EndPlay call made by a listener does not send them
        // twice.
        ActorBeginPlayState = EActorBeginPlayState::HasNotBegunPlay;
        ReceiveEndPlay(EndPlayReason);
        OnEndPlay.Broadcast(this, static_cast<EEndPlayReasonType>(EndPlayReason));
        const TArray<UActorComponent*> Components = OwnedComponents;
        for (UActorComponent* Component : Components)
        {
            if (Component && Component->HasBegunPlay())
            {
                Component->EndPlay(EndPlayReason);
            }
        }
    }
    if (EndPlayReason == EEndPlayReason::RemovedFromWorld)
    {
        for (UActorComponent* Component : OwnedComponents)
        {
            if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
            {
                Primitive->ClearComponentOverlaps();
            }
        }
        // An actor that leaves with its level may come back; clearing the flag lets
        // RouteActorInitialize run on it again.
        bActorInitialized = false;
    }
    ClearLifeSpanTimer();
    UninitializeComponents();
}

void AActor::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // An actor that was initialised but has not begun play still goes through EndPlay, because its
    // components need UninitializeComponents.
    if (bActorInitialized || ActorBeginPlayState != EActorBeginPlayState::HasNotBegunPlay)
    {
        EndPlay(EndPlayReason);
    }
    RegisterAllActorTickFunctions(false, true);
    if (UWorld* World = GetWorld())
    {
        // Done after EndPlay, so timers and latent actions started by end-play handlers are
        // removed too.
        World->GetTimerManager().ClearAllTimersForObject(this);
        World->GetLatentActionManager().RemoveActionsForObject(this);
    }
}

void AActor::ReceiveDestroyed()
{
    DispatchScriptEvent(this, TEXT("ReceiveDestroyed"));
}

void AActor::Destroyed()
{
    RouteEndPlay(EEndPlayReason::Destroyed);
    ReceiveDestroyed();
    OnDestroyed.Broadcast(this);
}

void AActor::FellOutOfWorld(const UDamageType& DamageType)
{
    (void)DamageType;
    SetActorHiddenInGame(true);
    SetActorEnableCollision(false);
    Destroy();
}

bool AActor::CheckStillInWorld()
{
    if (!IsValid(this) || bActorIsBeingDestroyed)
    {
        return false;
    }
    const UWorld* World = GetWorld();
    const AWorldSettings* Settings = World ? World->GetWorldSettings(false, false) : nullptr;
    // Only a height strictly below the limit counts as fallen: with KillZ at -1000, an actor at
    // -1000 stays and one at -1001 is removed. Without a world or settings, or with the checks
    // off, the actor counts as inside.
    if (!Settings || !Settings->bEnableWorldBoundsChecks || GetActorLocation().Z >= Settings->KillZ)
    {
        return true;
    }
    FellOutOfWorld(*GetDefault<UDamageType>());
    return false;
}

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
    // A second call while destruction is under way reports success and changes nothing.
    if (bActorIsBeingDestroyed)
    {
        return true;
    }
    if (UWorld* World = GetWorld())
    {
        return World->DestroyActor(this, bNetForce, bShouldModifyLevel);
    }
    // An actor outside any world simply goes away.
    bActorIsBeingDestroyed = true;
    MarkAsGarbage();
    return true;
}

void AActor::SetLifeSpan(float InLifespan)
{
    // The old timer goes first, so a new lifespan replaces the earlier one, and a value of 0 or
    // less just cancels it.
    ClearLifeSpanTimer();
    if (InLifespan <= 0.0f || !GetWorld())
    {
        return;
    }
    GetWorldTimerManager().SetTimer(TimerHandle_LifeSpanExpired, this, &AActor::LifeSpanExpired, InLifespan,
                                    false);
}

float AActor::GetLifeSpan() const
{
    UWorld* World = GetWorld();
    if (!World || !TimerHandle_LifeSpanExpired.IsValid())
    {
        return 0.0f;
    }
    const float Remaining = World->GetTimerManager().GetTimerRemaining(TimerHandle_LifeSpanExpired);
    // A negative remaining time is reported as 0, the same answer as for no lifespan.
    return Remaining > 0.0f ? Remaining : 0.0f;
}

void AActor::ClearLifeSpanTimer()
{
    if (!TimerHandle_LifeSpanExpired.IsValid())
    {
        return;
    }
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(TimerHandle_LifeSpanExpired);
    }
    TimerHandle_LifeSpanExpired.Invalidate();
}

void AActor::LifeSpanExpired()
{
    // The timer does not loop and has just fired, so its handle is dropped first and EndPlay finds
    // nothing to clear.
    TimerHandle_LifeSpanExpired.Invalidate();
    Destroy();
}

void AActor::BeginDestroy()
{
    // Reached without Destroy (the actor was marked as garbage directly, or its world goes).
    PrimaryActorTick.UnRegisterTickFunction();
    if (Owner)
    {
        // Both directions of the owner link are cut, or the owner's Children and the children's
        // Owner would go on pointing to a destroyed object.
        Owner->Children.Remove(this);
        Owner = nullptr;
    }
    for (AActor* Child : Children)
    {
        if (Child && Child->Owner == this)
        {
            // Written directly because SetOwner(nullptr) would remove the child from Children
            // during this loop.
            Child->Owner = nullptr;
        }
    }
    Children.Reset();
    if (ULevel* Level = GetLevel())
    {
        Level->RemoveActor(this);
    }
    UObject::BeginDestroy();
}

// ---- Owner ------------------------------------------------------------------------------------------

void AActor::SetOwner(AActor* NewOwner)
{
    if (Owner == NewOwner)
    {
        return;
    }
    // Walks up from the proposed owner. If A owns B, calling SetOwner(B) on A checks B, then B's
    // owner A, and is refused; an actor proposed as its own owner is refused at the first step.
    for (const AActor* Check = NewOwner; Check; Check = Check->Owner)
    {
        if (Check == this)
        {
            UE_LOG(LogActor, Warning, TEXT("SetOwner: %s cannot own its own owner %s"), *GetPathName(),
                   *GetPathNameSafe(NewOwner));
            return;
        }
    }
    if (Owner)
    {
        Owner->Children.Remove(this);
    }
    Owner = NewOwner;
    if (Owner)
    {
        Owner->Children.AddUnique(this);
    }
}

AController* AActor::GetInstigatorController() const
{
    return Instigator ? Instigator->GetController() : nullptr;
}

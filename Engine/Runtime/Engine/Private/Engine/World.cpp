/*
 * Runs a world from creation through play to teardown, spawning actors, streaming levels and
 * advancing time along the way. CreateWorld prepares the persistent level, settings and
 * subsystems; SetGameMode, InitializeActorsForPlay and BeginPlay then follow in that order. Levels
 * is the list these steps share, and bActorsInitialized and bBegunPlay let a level added later
 * catch up with the world. Once bIsTearingDown is set, SpawnActor, Tick and BeginPlay return
 * early.
 */
#include "Engine/World.h"

#include "AI/Navigation/AvoidanceManager.h"
#include "Engine/CollisionScene.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LatentActionManager.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetDriver.h"
#include "Engine/TickTaskManager.h"
#include "EngineGlobals.h"
#include "EngineLogs.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "PhysicsEngine/PhysicsScene.h"
#include "Tickable.h"
#include "TimerManager.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

// These delegates are static, so one subscription hears every world; the broadcasts below pass the
// world along so that a handler can tell which one it was.
FWorldDelegates::FWorldEvent FWorldDelegates::OnPostWorldInitialization;
FWorldDelegates::FWorldEvent FWorldDelegates::OnWorldBeginTearDown;
FWorldDelegates::FWorldCleanupEvent FWorldDelegates::OnWorldCleanup;
FWorldDelegates::FWorldCleanupEvent FWorldDelegates::OnPostWorldCleanup;
FWorldDelegates::FOnWorldTickStart FWorldDelegates::OnWorldTickStart;
FWorldDelegates::FOnWorldTickStart FWorldDelegates::OnWorldPreActorTick;
FWorldDelegates::FOnWorldTickStart FWorldDelegates::OnWorldPostActorTick;
FWorldDelegates::FOnLevelChanged FWorldDelegates::LevelAddedToWorld;
FWorldDelegates::FOnLevelChanged FWorldDelegates::LevelRemovedFromWorld;
FWorldDelegates::FOnWorldInitializedActors FWorldDelegates::OnWorldInitializedActors;
FWorldDelegates::FPreLoadMapDelegate FWorldDelegates::PreLoadMap;
FWorldDelegates::FPostLoadMapDelegate FWorldDelegates::PostLoadMapWithWorld;

namespace
{
constexpr float DefaultWorldGravityZ = -980.0f;
// Bounds the passes of FlushLevelStreaming, so levels that keep reporting progress cannot hold it
// for ever.
constexpr int32 MaxFlushIterations = 64;

// Keeps what follows the last slash: /Game/Maps/Arena gives Arena, and a name without a slash
// comes back whole.
FString ShortNameOfPackage(const FString& PackageName)
{
    int32 Slash = INDEX_NONE;
    return PackageName.FindLastChar('/', Slash) ? PackageName.Mid(Slash + 1) : PackageName;
}

// Incremented before use, so the first unnamed world becomes /Temp/Untitled_1.
int32 GUntitledWorldCounter = 0;
} // namespace

IMPLEMENT_CLASS(UWorld, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, PersistentLevel, CPF_Transient);
}

// The timer, latent action and tick managers exist from the start, so the code below uses them
// without null checks; the collision and physics scenes are made on first request.
UWorld::UWorld()
    : TimerManager(MakeUnique<FTimerManager>()), LatentActionManager(MakeUnique<FLatentActionManager>()),
      TickTaskManager(MakeUnique<FTickTaskManager>(this))
{
}

// Defaulted here, where the manager and scene types are complete, since a unique pointer needs the
// full type to delete what it owns.
UWorld::~UWorld() = default;

// Creates the manager on first use with this world as its outer. A world already marked as garbage
// makes no new one, so the result can be null.
UAvoidanceManager* UWorld::GetAvoidanceManager() const
{
    if (!AvoidanceManager && IsValid(this))
    {
        AvoidanceManager =
            NewObject<UAvoidanceManager>(const_cast<UWorld*>(this), FName(TEXT("AvoidanceManager")));
    }
    return AvoidanceManager;
}

FCollisionScene& UWorld::GetCollisionScene() const
{
    if (!CollisionScene)
    {
        CollisionScene = MakeUnique<FCollisionScene>();
    }
    return *CollisionScene;
}

// Makes the scene on demand, and only for a valid world whose settings enable rigid bodies, so
// callers must handle null. A refusal is not remembered: if bEnableRigidBodies is turned on later,
// the next call makes the scene. Turning it off does not remove an existing one.
FPhysicsScene* UWorld::GetPhysicsScene() const
{
    // During teardown the scene is returned as it stands, null or not, so late callers do not
    // build one for a world that is going.
    if (PhysicsScene || bIsTearingDown)
    {
        return PhysicsScene.Get();
    }
    const AWorldSettings* Settings = GetWorldSettings(false, false);
    if (!Settings || !Settings->bEnableRigidBodies || !IsValid(this))
    {
        return nullptr;
    }
    PhysicsScene = MakeUnique<FPhysicsScene>(const_cast<UWorld*>(this));
    // The scene is stored before this call, so a GetPhysicsScene reached from it returns this one
    // instead of building another.
    PhysicsScene->AddRegisteredComponents();
    return PhysicsScene.Get();
}

// ---- Creation ---------------------------------------------------------------------------------------

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, const FString& PackageName,
                            TSubclassOf<AWorldSettings> WorldSettingsClass, UGameInstance* InGameInstance,
                            TFunction<void(AWorldSettings*)> SetupWorldSettings)
{
    const FString FinalPackageName = PackageName.IsEmpty()
                                         ? FString::Printf(TEXT("/Temp/Untitled_%d"), ++GUntitledWorldCounter)
                                         : PackageName;
    UPackage* Package = CreatePackage(*FinalPackageName);
    if (!Package)
    {
        UE_LOG(LogWorld, Error, TEXT("CreateWorld: cannot make the package %s"), *FinalPackageName);
        return nullptr;
    }
    // The world takes the short package name, which is also what GetMapName reports.
    UWorld* World = NewObject<UWorld>(Package, FName(*ShortNameOfPackage(FinalPackageName)));
    if (!World)
    {
        UE_LOG(LogWorld, Error, TEXT("CreateWorld: a world of %s is still alive"), *FinalPackageName);
        return nullptr;
    }
    // Set before InitializeNewWorld, because the settings actor, subsystems and handlers it runs
    // may already ask for the type, game instance or URL.
    World->WorldType = InWorldType;
    World->OwningGameInstance = InGameInstance;
    World->URL.Map = FinalPackageName;
    World->InitializeNewWorld(WorldSettingsClass, SetupWorldSettings);
    return World;
}

// The order matters: the level must exist before an actor can be spawned into it, and the settings
// must be stored before subsystems start, because pause, dilation, gravity and physics read them
// through GetWorldSettings.
void UWorld::InitializeNewWorld(TSubclassOf<AWorldSettings> WorldSettingsClass,
                                const TFunction<void(AWorldSettings*)>& SetupWorldSettings)
{
    PersistentLevel = NewObject<ULevel>(this, FName(TEXT("PersistentLevel")));
    PersistentLevel->OwningWorld = this;
    PersistentLevel->bIsPersistent = true;
    // Marked visible directly rather than through AddToWorld, so LevelAddedToWorld is not
    // broadcast for the persistent level.
    PersistentLevel->bIsVisible = true;
    PersistentLevel->PackageName = GetOutermost()->GetName();
    Levels.Add(PersistentLevel);

    FActorSpawnParameters Params;
    Params.Name = FName(TEXT("WorldSettings"));
    if (SetupWorldSettings)
    {
        // SpawnActor calls this before PostSpawnInitialize, so the caller's values are in place
        // when the settings actor initializes. The captured reference stays valid because both
        // spawns finish within this function.
        Params.CustomPreSpawnInitalization = [&SetupWorldSettings](AActor* Actor)
        {
            if (AWorldSettings* Settings = Cast<AWorldSettings>(Actor))
            {
                SetupWorldSettings(Settings);
            }
        };
    }
    UClass* SettingsClass = WorldSettingsClass ? WorldSettingsClass.Get() : AWorldSettings::StaticClass();
    AWorldSettings* Settings = Cast<AWorldSettings>(SpawnActor(SettingsClass, nullptr, Params));
    if (!Settings)
    {
        UE_LOG(LogWorld, Error, TEXT("%s: the world settings class %s failed; using AWorldSettings"),
               *GetPathName(), *GetNameSafe(SettingsClass));
        // A different name is used because the failed attempt may still hold the first one. The
        // setup callback runs for the fallback too.
        Params.Name = FName(TEXT("WorldSettings_Default"));
        Settings = Cast<AWorldSettings>(SpawnActor(AWorldSettings::StaticClass(), nullptr, Params));
    }
    // Until this assignment GetWorldSettings returns null, and code run by the spawn sees the
    // default gravity and a dilation of 1.
    PersistentLevel->WorldSettings = Settings;
    InitializeSubsystems();
    FWorldDelegates::OnPostWorldInitialization.Broadcast(this);
}

void UWorld::InitializeSubsystems()
{
    SubsystemCollection.Initialize(this);
    // PostInitialize gets its own pass after Initialize has returned, so a subsystem can look up
    // the others from there.
    for (USubsystem* Subsystem : SubsystemCollection.GetSubsystems())
    {
        if (UWorldSubsystem* WorldSubsystem = Cast<UWorldSubsystem>(Subsystem))
        {
            WorldSubsystem->PostInitialize();
        }
    }
}

// True only when this call created the game mode. A non-game world, a world that already has a
// game mode and a failed creation all give false.
bool UWorld::SetGameMode(const FURL& InURL)
{
    if (!IsGameWorld() || AuthorityGameMode)
    {
        return false;
    }
    if (OwningGameInstance)
    {
        AuthorityGameMode = OwningGameInstance->CreateGameModeForURL(InURL, this);
    }
    else
    {
        FActorSpawnParameters Params;
        Params.Name = FName(TEXT("GameMode"));
        // Lets CheckSpawnName choose another name if this one is taken, instead of failing the
        // spawn.
        Params.NameMode = ESpawnActorNameMode::Requested;
        AuthorityGameMode = Cast<AGameModeBase>(SpawnActor(AGameModeBase::StaticClass(), nullptr, Params));
    }
    return AuthorityGameMode != nullptr;
}

// Takes effect once per world. InitGame runs before the levels initialize their actors, so the
// game mode has seen the URL options by then.
void UWorld::InitializeActorsForPlay(const FURL& InURL, bool bResetTime)
{
    if (bActorsInitialized)
    {
        return;
    }
    URL = InURL;
    if (bResetTime)
    {
        TimeSeconds = 0.0;
        UnpausedTimeSeconds = 0.0;
        RealTimeSeconds = 0.0;
        AudioTimeSeconds = 0.0;
    }
    if (AuthorityGameMode && !AuthorityGameMode->IsActorInitialized())
    {
        FString Error;
        AuthorityGameMode->InitGame(GetMapName(), InURL.GetOptionsString(), Error);
        // An error from InitGame is only logged; the actors are still initialized.
        if (!Error.IsEmpty())
        {
            UE_LOG(LogWorld, Warning, TEXT("InitGame of %s: %s"), *GetMapName(), *Error);
        }
    }
    // Walked by index because initializing actors may add levels; one appended meanwhile is
    // reached by this same loop.
    for (int32 Index = 0; Index < Levels.Num(); ++Index)
    {
        Levels[Index]->RouteActorInitialize();
    }
    // Set after the loop. If it were set before, a level added during the loop would be
    // initialized by AddToWorld and again by the loop.
    bActorsInitialized = true;
    FWorldDelegates::OnWorldInitializedActors.Broadcast(FActorsInitializedParams(this, bResetTime));
}

// Subsystems start first, then the broadcast goes out, then the game mode starts play, and last
// come the levels' actors.
void UWorld::BeginPlay()
{
    if (bBegunPlay || bIsTearingDown)
    {
        return;
    }
    // Kept in a local array so that changes to the collection during OnWorldBeginPlay do not
    // disturb the walk; IsValid skips subsystems that died meanwhile.
    const TArray<USubsystem*> Subsystems = SubsystemCollection.GetSubsystems();
    for (USubsystem* Subsystem : Subsystems)
    {
        if (UWorldSubsystem* WorldSubsystem = Cast<UWorldSubsystem>(Subsystem); IsValid(WorldSubsystem))
        {
            WorldSubsystem->OnWorldBeginPlay(*this);
        }
    }
    OnWorldBeginPlay.Broadcast();
    if (AuthorityGameMode)
    {
        AuthorityGameMode->StartPlay();
    }
    // A game mode that did not start play (or no game mode) still leaves the world begun.
    BeginPlayOfActors();
}

void UWorld::BeginPlayOfActors()
{
    // StartPlay may already have led here, in which case the call at the end of BeginPlay does
    // nothing.
    if (bBegunPlay)
    {
        return;
    }
    // Set before the dispatch, so a nested call returns at once and AddToWorld starts play for
    // levels that arrive from now on.
    bBegunPlay = true;
    for (int32 Index = 0; Index < Levels.Num(); ++Index)
    {
        // A level that is not visible yet gets its begin play from AddToWorld.
        if (Levels[Index]->bIsVisible)
        {
            Levels[Index]->DispatchBeginPlay(false);
        }
    }
}

// Ends play for the actors, releases the local players, then shuts down subsystems and managers. A
// call after a finished cleanup does nothing, so DestroyWorld may follow an explicit CleanupWorld.
void UWorld::CleanupWorld(EEndPlayReason::Type EndPlayReason, bool bSessionEnded)
{
    if (bCleanedUp)
    {
        return;
    }
    // Set first, so that end play code and handlers can no longer spawn actors or cause a physics
    // scene to be made.
    bIsTearingDown = true;
    FWorldDelegates::OnWorldBeginTearDown.Broadcast(this);
    // Goes backwards, so streamed levels end play before the persistent level, which was added
    // first. A level that removes itself from the list does not make the loop skip another.
    for (int32 Index = Levels.Num() - 1; Index >= 0; --Index)
    {
        Levels[Index]->RouteActorEndPlay(EndPlayReason);
    }
    if (OwningGameInstance)
    {
        for (ULocalPlayer* Player : OwningGameInstance->GetLocalPlayers())
        {
            // Only controllers of this world are released; a player may already hold one that
            // belongs to another world.
            if (Player && Player->PlayerController && Player->PlayerController->GetWorld() == this)
            {
                Player->SwitchController(nullptr);
            }
        }
    }
    // Cleanup handlers still find the world's subsystems; they are torn down right after.
    FWorldDelegates::OnWorldCleanup.Broadcast(this, bSessionEnded, true);
    SubsystemCollection.Deinitialize();
    // The managers are emptied after the subsystems, whose shutdown may still touch their own
    // timers or ticks.
    LatentActionManager->Clear();
    TimerManager->ClearAllTimers();
    TickTaskManager->UnregisterAll();
    // Set before the last broadcast, so a handler that calls CleanupWorld again returns at once.
    bCleanedUp = true;
    FWorldDelegates::OnPostWorldCleanup.Broadcast(this, bSessionEnded, true);
}

// Cleans up while the game instance still points at this world, then clears that pointer only if
// it has not moved on to another world.
void UWorld::DestroyWorld()
{
    CleanupWorld(EEndPlayReason::Quit, true);
    if (OwningGameInstance && OwningGameInstance->GetWorld() == this)
    {
        OwningGameInstance->SetCurrentWorld(nullptr);
    }
    MarkAsGarbage();
}

void UWorld::BeginDestroy()
{
    // Everything in the world is going: nothing may stay registered with its managers.
    bIsTearingDown = true;
    // Repeated here because a world can be collected without having gone through CleanupWorld.
    TickTaskManager->UnregisterAll();
    LatentActionManager->Clear();
    UObject::BeginDestroy();
}

// ---- Identity and levels --------------------------------------------------------------------------

bool UWorld::IsGameWorld() const
{
    // Any other type counts as not a game world, so SetGameMode refuses it a game mode.
    return WorldType == EWorldType::Game || WorldType == EWorldType::PIE ||
           WorldType == EWorldType::GamePreview || WorldType == EWorldType::GameRPC;
}

FString UWorld::GetMapName() const
{
    const UPackage* Package = GetOutermost();
    return Package ? ShortNameOfPackage(Package->GetName()) : GetName();
}

AWorldSettings* UWorld::GetWorldSettings(bool bCheckStreamingPersistent, bool bChecked) const
{
    (void)bCheckStreamingPersistent;
    (void)bChecked;
    // Both arguments are ignored. The result can be null, hence the fallbacks in the getters for
    // time and gravity.
    return PersistentLevel ? PersistentLevel->WorldSettings : nullptr;
}

ALevelScriptActor* UWorld::GetLevelScriptActor(ULevel* OwnerLevel) const
{
    // A null level stands for the persistent one.
    const ULevel* Level = OwnerLevel ? OwnerLevel : PersistentLevel;
    return Level ? Level->LevelScriptActor : nullptr;
}

// Replaces the contents of the array. Level lists can hold empty slots and dying actors between
// compactions, and both are left out.
void UWorld::GetAllActors(TArray<AActor*>& OutActors) const
{
    OutActors.Reset();
    for (const ULevel* Level : Levels)
    {
        if (!Level)
        {
            continue;
        }
        for (AActor* Actor : Level->Actors)
        {
            if (IsValid(Actor) && !Actor->IsActorBeingDestroyed())
            {
                OutActors.Add(Actor);
            }
        }
    }
}

// ---- Controllers ------------------------------------------------------------------------------------

void UWorld::AddController(AController* Controller)
{
    if (!Controller)
    {
        return;
    }
    // Registering twice leaves one entry. Player controllers go into both lists, and the second
    // one serves the player lookups and the camera update in Tick.
    ControllerList.AddUnique(Controller);
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
    {
        PlayerControllerList.AddUnique(PlayerController);
    }
}

void UWorld::RemoveController(AController* Controller)
{
    ControllerList.Remove(Controller);
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
    {
        PlayerControllerList.Remove(PlayerController);
    }
}

// The entries are weak, so a destroyed controller can linger in the list. Three entries of which
// one is stale give 2.
int32 UWorld::GetNumPlayerControllers() const
{
    int32 Count = 0;
    for (const TWeakObjectPtr<APlayerController>& Controller : PlayerControllerList)
    {
        Count += Controller.IsValid() ? 1 : 0;
    }
    return Count;
}

APlayerController* UWorld::GetFirstPlayerController() const
{
    for (const TWeakObjectPtr<APlayerController>& Controller : PlayerControllerList)
    {
        if (APlayerController* Found = Controller.Get())
        {
            return Found;
        }
    }
    return nullptr;
}

// Passes over controllers whose Player is not a local player, so the result may belong to a
// different controller than GetFirstPlayerController returns.
ULocalPlayer* UWorld::GetFirstLocalPlayerFromController() const
{
    for (const TWeakObjectPtr<APlayerController>& Controller : PlayerControllerList)
    {
        const APlayerController* Found = Controller.Get();
        if (ULocalPlayer* LocalPlayer = Found ? Cast<ULocalPlayer>(Found->Player) : nullptr)
        {
            return LocalPlayer;
        }
    }
    return nullptr;
}

// ---- Time -------------------------------------------------------------------------------------------

bool UWorld::IsPaused() const
{
    // Either a pausing player state or a pause without one is enough. A world without settings
    // counts as running.
    const AWorldSettings* Settings = GetWorldSettings();
    return Settings &&
           (Settings->GetPauserPlayerState() != nullptr || Settings->IsPausedWithoutPlayerState());
}

float UWorld::GetEffectiveTimeDilation() const
{
    const AWorldSettings* Settings = GetWorldSettings();
    return Settings ? Settings->GetEffectiveTimeDilation() : 1.0f;
}

float UWorld::GetGravityZ() const
{
    const AWorldSettings* Settings = GetWorldSettings();
    return Settings ? Settings->GetGravityZ() : DefaultWorldGravityZ;
}

// Ignores the world settings, unlike GetGravityZ.
float UWorld::GetDefaultGravityZ() const
{
    return DefaultWorldGravityZ;
}

// ---- Spawning ---------------------------------------------------------------------------------------

bool UWorld::CheckSpawnName(ULevel* Level, FActorSpawnParameters& Params, UClass* Class) const
{
    // Decides whether the spawn may use the requested name, and may replace it in Params. Without
    // a name there is nothing to clash with.
    if (Params.Name.IsNone())
    {
        return true;
    }
    const UObject* Existing = StaticFindObjectFast(nullptr, Level, Params.Name);
    // An object already marked as garbage does not block its name.
    if (!Existing || Existing->IsGarbage())
    {
        return true;
    }
    switch (Params.NameMode)
    {
    case ESpawnActorNameMode::Required_Fatal:
        UE_LOG(LogSpawn, Fatal, TEXT("SpawnActor: the name %s is already in use in %s"),
               *Params.Name.ToString(), *Level->GetPathName());
        return false;
    case ESpawnActorNameMode::Required_ErrorAndReturnNull:
        UE_LOG(LogSpawn, Error, TEXT("SpawnActor: the name %s is already in use in %s"),
               *Params.Name.ToString(), *Level->GetPathName());
        return false;
    case ESpawnActorNameMode::Required_ReturnNull:
        return false;
    case ESpawnActorNameMode::Requested:
        // Writes to Params, which is why SpawnActor hands over its own copy of the caller's
        // parameters.
        Params.Name = MakeUniqueObjectName(Level, Class, Params.Name);
        return true;
    }
    return false;
}

AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation,
                           const FActorSpawnParameters& SpawnParameters)
{
    // A null location or rotation leaves that part of the transform at identity.
    FTransform Transform;
    if (Location)
    {
        Transform.SetLocation(*Location);
    }
    if (Rotation)
    {
        Transform.SetRotation(FQuat(*Rotation));
    }
    return SpawnActor(Class, &Transform, SpawnParameters);
}

// The other spawn functions end up here. The checks come first and create nothing; after that the
// actor is made, listed in its level, configured, initialized and announced, in that order. Null
// means that the spawn failed.
AActor* UWorld::SpawnActor(UClass* Class, const FTransform* Transform,
                           const FActorSpawnParameters& SpawnParameters)
{
    if (!Class)
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because no class was specified"));
        return nullptr;
    }
    if (!Class->IsChildOf(AActor::StaticClass()))
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because %s is not an actor class"),
               *Class->GetName());
        return nullptr;
    }
    // An abstract class such as ATriggerBase cannot be spawned, but its concrete subclass
    // ATriggerBox can.
    if (Class->HasAnyClassFlags(CLASS_Abstract | CLASS_Deprecated))
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because class %s is abstract or deprecated"),
               *Class->GetName());
        return nullptr;
    }
    if (bIsTearingDown)
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor of %s failed because %s is being torn down"),
               *Class->GetName(), *GetMapName());
        return nullptr;
    }
    FActorSpawnParameters Params = SpawnParameters;
    ULevel* Level = Params.OverrideLevel ? Params.OverrideLevel : PersistentLevel;
    if (!Level)
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor of %s failed because the world has no level"),
               *Class->GetName());
        return nullptr;
    }
    // The new actor takes its initial values from the template, so the template must be of the
    // spawned class or a subclass.
    if (Params.Template && !Params.Template->IsA(Class))
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because template %s is not a %s"),
               *Params.Template->GetName(), *Class->GetName());
        return nullptr;
    }
    if (!CheckSpawnName(Level, Params, Class))
    {
        return nullptr;
    }
    AActor* Actor = NewObject<AActor>(Level, Class, Params.Name, Params.ObjectFlags, Params.Template);
    if (!Actor)
    {
        return nullptr;
    }
    // Listed before the callback and initialization run, so that code can already find the actor
    // through its level.
    Level->AddActor(Actor);
    if (Params.CustomPreSpawnInitalization)
    {
        Params.CustomPreSpawnInitalization(Actor);
    }
    const FTransform UserTransform = Transform ? *Transform : FTransform::Identity;
    ESpawnActorScaleMethod ScaleMethod = Params.TransformScaleMethod;
    // The default resolves to multiplying: a root scale of 2 and a spawn scale of 3 give 6.
    if (ScaleMethod == ESpawnActorScaleMethod::SelectDefaultAtRuntime)
    {
        ScaleMethod = ESpawnActorScaleMethod::MultiplyWithRoot;
    }
    Actor->PostSpawnInitialize(UserTransform, Params.Owner, Params.Instigator, Params.bDeferConstruction,
                               ScaleMethod);
    // Initialization may destroy the actor. The caller then gets null, and no spawn is announced.
    if (!IsValid(Actor))
    {
        return nullptr;
    }
    // Also sent for deferred spawns, whose construction is still unfinished at this point.
    BroadcastActorSpawned(Actor);
    return Actor;
}

// Takes the same path as SpawnActor but holds construction back, so the caller can set properties
// and must then finish the spawn.
AActor* UWorld::SpawnActorDeferredInternal(UClass* Class, const FTransform& Transform, AActor* Owner,
                                           APawn* Instigator,
                                           ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
                                           ESpawnActorScaleMethod TransformScaleMethod)
{
    FActorSpawnParameters Params;
    Params.Owner = Owner;
    Params.Instigator = Instigator;
    Params.SpawnCollisionHandlingOverride = CollisionHandlingOverride;
    Params.TransformScaleMethod = TransformScaleMethod;
    Params.bDeferConstruction = true;
    return SpawnActor(Class, &Transform, Params);
}

// True means the actor is destroyed, on its way out, or marked to be destroyed after its begin
// play; only a null actor gives false.
bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
    (void)bNetForce;
    (void)bShouldModifyLevel;
    if (!Actor)
    {
        return false;
    }
    if (Actor->bActorIsBeingDestroyed || Actor->IsGarbage())
    {
        return true;
    }
    if (Actor->IsActorBeginningPlay())
    {
        // Finished once its begin play returns.
        Actor->bActorWantsDestroyDuringBeginPlay = true;
        return true;
    }
    // Set before Destroyed runs, so a nested DestroyActor on this actor returns early instead of
    // repeating the teardown.
    Actor->bActorIsBeingDestroyed = true;
    Actor->Destroyed();

    // Collected first because detaching changes the attachment list. Attached actors stay in the
    // world, where they were.
    TArray<AActor*> Attached;
    Actor->GetAttachedActors(Attached);
    for (AActor* Child : Attached)
    {
        Child->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
    }
    Actor->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
    // Copied because clearing a child's owner edits Children. Owned actors lose their owner but
    // are not destroyed.
    const TArray<AActor*> OwnedActors = Actor->Children;
    for (AActor* Child : OwnedActors)
    {
        Child->SetOwner(nullptr);
    }
    Actor->SetOwner(nullptr);
    if (ULevel* Level = Actor->GetLevel())
    {
        Level->RemoveActor(Actor);
    }
    // Handlers receive an actor that has left its level but is not yet garbage, so they can still
    // read it.
    BroadcastActorDestroyed(Actor);
    Actor->UnregisterAllComponents();
    // Components are marked along with the actor, so weak pointers to them stop resolving too.
    for (UActorComponent* Component : Actor->GetComponents())
    {
        if (Component)
        {
            Component->MarkAsGarbage();
        }
    }
    Actor->MarkAsGarbage();
    return true;
}

// The handle is needed to unsubscribe through RemoveOnActorSpawnedHandler.
FDelegateHandle UWorld::AddOnActorSpawnedHandler(const FOnActorSpawned::FDelegate& InHandler)
{
    return OnActorSpawned.Add(InHandler);
}

void UWorld::RemoveOnActorSpawnedHandler(FDelegateHandle InHandle)
{
    OnActorSpawned.Remove(InHandle);
}

FDelegateHandle UWorld::AddOnActorDestroyedHandler(const FOnActorDestroyed::FDelegate& InHandler)
{
    return OnActorDestroyed.Add(InHandler);
}

void UWorld::RemoveOnActorDestroyedHandler(FDelegateHandle InHandle)
{
    OnActorDestroyed.Remove(InHandle);
}

void UWorld::BroadcastActorSpawned(AActor* Actor)
{
    OnActorSpawned.Broadcast(Actor);
}

void UWorld::BroadcastActorDestroyed(AActor* Actor)
{
    OnActorDestroyed.Broadcast(Actor);
}

// ---- Streaming ----------------------------------------------------------------------------------------

void UWorld::AddStreamingLevel(ULevelStreaming* StreamingLevel)
{
    if (StreamingLevel)
    {
        StreamingLevels.AddUnique(StreamingLevel);
    }
}

// Only drops the entry; a level that is already shown stays until RemoveFromWorld is called for
// it.
bool UWorld::RemoveStreamingLevel(ULevelStreaming* StreamingLevel)
{
    return StreamingLevels.Remove(StreamingLevel) > 0;
}

ULevelStreaming* UWorld::FindStreamingLevel(const FString& PackageName) const
{
    if (PackageName.IsEmpty())
    {
        return nullptr;
    }
    // The leading slash makes a short name match whole path parts: Arena finds /Game/Maps/Arena
    // but not /Game/Maps/BigArena. Case does not matter.
    const FString Suffix = PackageName.StartsWith(TEXT("/")) ? PackageName : FString(TEXT("/")) + PackageName;
    for (ULevelStreaming* StreamingLevel : StreamingLevels)
    {
        if (!StreamingLevel)
        {
            continue;
        }
        const FString Candidate = StreamingLevel->GetWorldAssetPackageName();
        if (Candidate.Equals(PackageName, ESearchCase::IgnoreCase) ||
            Candidate.EndsWith(*Suffix, ESearchCase::IgnoreCase))
        {
            return StreamingLevel;
        }
    }
    return nullptr;
}

void UWorld::UpdateLevelStreaming()
{
    // Walked by index because an update may change the list.
    for (int32 Index = 0; Index < StreamingLevels.Num(); ++Index)
    {
        if (ULevelStreaming* StreamingLevel = StreamingLevels[Index])
        {
            StreamingLevel->UpdateStreamingState(false);
        }
    }
}

// Repeats full passes until one reports no progress, since a level may need several steps to reach
// its wanted state. It gives up after 64 passes, so returning does not prove that all levels have
// settled.
void UWorld::FlushLevelStreaming(EFlushLevelStreamingType FlushType)
{
    if (FlushType == EFlushLevelStreamingType::None)
    {
        return;
    }
    for (int32 Iteration = 0; Iteration < MaxFlushIterations; ++Iteration)
    {
        bool bProgress = false;
        for (int32 Index = 0; Index < StreamingLevels.Num(); ++Index)
        {
            ULevelStreaming* StreamingLevel = StreamingLevels[Index];
            if (!StreamingLevel)
            {
                continue;
            }
            // A visibility flush passes over levels that are not loaded, so it does not drive
            // their loading.
            if (FlushType == EFlushLevelStreamingType::Visibility && !StreamingLevel->IsLevelLoaded())
            {
                continue;
            }
            bProgress |= StreamingLevel->UpdateStreamingState(false);
        }
        if (!bProgress)
        {
            return;
        }
    }
}

// Counts a mismatch in either direction, a level waiting to be shown or to be hidden, but only for
// loaded levels.
bool UWorld::IsVisibilityRequestPending() const
{
    for (const ULevelStreaming* StreamingLevel : StreamingLevels)
    {
        if (StreamingLevel && StreamingLevel->IsLevelLoaded() &&
            StreamingLevel->ShouldBeVisible() != StreamingLevel->IsLevelVisible())
        {
            return true;
        }
    }
    return false;
}

// Brings a level up to the stage the world has reached. Before InitializeActorsForPlay it is
// merely listed and picked up by the world's own loops; in a running world it is initialized and
// started here.
void UWorld::AddToWorld(ULevel* Level)
{
    if (!Level || Level->bIsVisible)
    {
        return;
    }
    Levels.AddUnique(Level);
    // Set before any actor code runs, so a nested AddToWorld for this level returns at once.
    Level->bIsVisible = true;
    if (bActorsInitialized)
    {
        Level->RouteActorInitialize();
    }
    if (bBegunPlay)
    {
        Level->DispatchBeginPlay(true);
    }
    FWorldDelegates::LevelAddedToWorld.Broadcast(Level, this);
}

// Actors end play while their level is still visible and listed; the broadcast follows once it has
// left the list.
void UWorld::RemoveFromWorld(ULevel* Level)
{
    if (!Level || !Level->bIsVisible)
    {
        return;
    }
    Level->RouteActorEndPlay(EEndPlayReason::RemovedFromWorld);
    Level->bIsVisible = false;
    Levels.Remove(Level);
    FWorldDelegates::LevelRemovedFromWorld.Broadcast(Level, this);
}

// ---- Frame --------------------------------------------------------------------------------------------

void UWorld::RunTickGroup(ETickingGroup Group)
{
    TickTaskManager->RunGroup(Group);
}

ENetMode UWorld::GetNetMode() const
{
    return NetDriver ? NetDriver->GetNetMode() : NM_Standalone;
}

// Runs one frame: incoming network data, streaming, clocks, tick groups with physics, timers,
// tickable objects, latent actions, cameras, late tick groups and outgoing network data.
void UWorld::Tick(ELevelTick TickType, double DeltaSeconds)
{
    if (bIsTearingDown || bInTick)
    {
        return;
    }
    // Blocks a nested Tick, which would compact actor lists that an outer loop may be walking.
    bInTick = true;
    // Between frames nothing walks the levels' actors, so their holes can go now.
    for (ULevel* Level : Levels)
    {
        if (Level)
        {
            Level->CompactActors();
        }
    }
    // Gets the undilated delta and the caller's tick type, while the two actor tick broadcasts get
    // dilated time and the pause type.
    FWorldDelegates::OnWorldTickStart.Broadcast(this, TickType, static_cast<float>(DeltaSeconds));
    if (NetDriver)
    {
        NetDriver->TickDispatch();
    }
    UpdateLevelStreaming();

    // Read once for the whole frame, so a pause set by a ticking actor takes hold in the next
    // frame.
    const bool bPaused = IsPaused();
    // With a delta of 0.02 and a dilation of 0.5, RealTimeSeconds grows by 0.02 and
    // UnpausedTimeSeconds by 0.01, paused or not; TimeSeconds and AudioTimeSeconds grow by 0.01
    // only when not paused. The clocks add the double, which keeps long sums from losing small
    // steps.
    const double PreciseDilatedDelta = DeltaSeconds * static_cast<double>(GetEffectiveTimeDilation());
    const float DilatedDelta = static_cast<float>(PreciseDilatedDelta);
    DeltaRealTimeSeconds = static_cast<float>(DeltaSeconds);
    DeltaTimeSeconds = DilatedDelta;
    RealTimeSeconds += DeltaSeconds;
    UnpausedTimeSeconds += PreciseDilatedDelta;
    if (!bPaused)
    {
        TimeSeconds += PreciseDilatedDelta;
        AudioTimeSeconds += PreciseDilatedDelta;
    }
    // Tick groups still run during a pause; this type tells them apart from a normal frame.
    const ELevelTick EffectiveTickType = bPaused ? LEVELTICK_PauseTick : TickType;

    FWorldDelegates::OnWorldPreActorTick.Broadcast(this, EffectiveTickType, DilatedDelta);
    // Tick groups run between BeginFrame and EndFrame, including the two late ones after the
    // cameras.
    TickTaskManager->BeginFrame(EffectiveTickType, DilatedDelta, GFrameCounter);
    for (int32 Group = TG_PrePhysics; Group <= TG_PostPhysics; ++Group)
    {
        TickTaskManager->RunGroup(static_cast<ETickingGroup>(Group));
        // Rigid bodies step once what moves before physics has moved, and write back before what
        // moves during and after physics.
        if (Group == TG_PrePhysics && !bPaused)
        {
            if (FPhysicsScene* Scene = GetPhysicsScene())
            {
                Scene->Tick(DilatedDelta);
            }
        }
    }
    // Timers fire after the physics groups, so their callbacks see where things moved this frame.
    if (!bPaused)
    {
        TimerManager->Tick(PreciseDilatedDelta);
    }
    // Objects that belong to no world are ticked by the engine's game world alone, so several
    // ticking worlds do not tick them repeatedly.
    const bool bTickObjectsOfNoWorld = GEngine && GEngine->GetGameWorld() == this;
    FTickableGameObject::TickObjects(this, bTickObjectsOfNoWorld, bPaused, DilatedDelta);
    if (!bPaused)
    {
        LatentActionManager->ProcessLatentActions(nullptr, DilatedDelta);
    }
    // Cameras last, once everything they may follow has moved.
    for (const TWeakObjectPtr<APlayerController>& Controller : PlayerControllerList)
    {
        if (APlayerController* PC = Controller.Get())
        {
            PC->UpdateCameraManager(DilatedDelta);
        }
    }
    // These groups wait for the cameras, so their work can use this frame's final view.
    TickTaskManager->RunGroup(TG_PostUpdateWork);
    TickTaskManager->RunGroup(TG_LastDemotable);
    TickTaskManager->EndFrame();
    FWorldDelegates::OnWorldPostActorTick.Broadcast(this, EffectiveTickType, DilatedDelta);
    // Flushed after all ticking, so what the frame changed can go out in the same frame.
    if (NetDriver)
    {
        NetDriver->TickFlush();
    }
    bInTick = false;
}

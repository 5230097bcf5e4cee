// UWorld: one running map: its persistent level and streaming levels, world settings, level
// script, game mode, players, world subsystems, and its own time, tick manager, timer manager and
// latent actions.
//
// Rules a caller must know:
// - The engine (UEngine::LoadMap) makes and tears down game worlds; tests may make a bare one
//   with UWorld::CreateWorld and drive it with Tick.
// - The world lives in the package of its map ("/Game/Maps/Foo") under the map's short name;
//   GetMapName answers "Foo", GetOutermost()->GetName() "/Game/Maps/Foo".
// - Time: GetTimeSeconds is game time (delta x global dilation, stopped while paused);
//   GetUnpausedTimeSeconds is dilated but runs while paused; GetRealTimeSeconds is undilated.
// - Tick order of one frame: streaming updates; time; tick groups pre-physics to post-physics;
//   the timer manager (not while paused); tickable objects and tickable world subsystems; latent
//   actions (not while paused); the player controllers' camera managers; post-update-work and
//   last-demotable groups.
// - SpawnActor returns null (logged) for a null or abstract class, a class that is not an actor,
//   a name already in use, or a world being torn down.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Subsystems/SubsystemCollection.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/Function.h"
#include "Templates/SubclassOf.h"
#include "Templates/UniquePtr.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class APawn;
class AController;
class APlayerController;
class AGameModeBase;
class AGameStateBase;
class AWorldSettings;
class ALevelScriptActor;
class ULevel;
class ULevelStreaming;
class UGameInstance;
class ULocalPlayer;
class FTimerManager;
class FLatentActionManager;
class FTickTaskManager;
class FCollisionScene;
class FPhysicsScene;
class UAvoidanceManager;
class UNetDriver;
struct FHitResult;
struct FOverlapResult;
struct FCollisionShape;
struct FCollisionQueryParams;
struct FCollisionObjectQueryParams;
struct FCollisionResponseParams;
struct FComponentQueryParams;
class UPrimitiveComponent;

// How SpawnActor treats a name that is taken.
enum class ESpawnActorNameMode : uint8
{
    Required_Fatal,
    Required_ErrorAndReturnNull,
    Required_ReturnNull,
    // Use the name if free, else make a unique one from it.
    Requested,
};

struct ENGINE_API FActorSpawnParameters
{
    FName Name;
    // An actor whose property values the new one copies instead of the class defaults.
    AActor* Template = nullptr;
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;
    ULevel* OverrideLevel = nullptr;
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride =
        ESpawnActorCollisionHandlingMethod::Undefined;
    ESpawnActorScaleMethod TransformScaleMethod = ESpawnActorScaleMethod::MultiplyWithRoot;
    ESpawnActorNameMode NameMode = ESpawnActorNameMode::Required_ErrorAndReturnNull;
    // Construction stops before OnConstruction: the caller sets properties then calls FinishSpawning.
    bool bDeferConstruction = false;
    bool bNoFail = false;
    EObjectFlags ObjectFlags = RF_NoFlags;
    // Runs on the new actor before its components are registered and its construction runs.
    TFunction<void(AActor*)> CustomPreSpawnInitalization;
};

enum class EFlushLevelStreamingType : uint8
{
    None,
    // Everything pending: loads, unloads and visibility changes.
    Full,
    // Only visibility changes of levels already loaded.
    Visibility,
};

DECLARE_MULTICAST_DELEGATE_OneParam(FOnActorSpawned, AActor*);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnActorDestroyed, AActor*);
DECLARE_MULTICAST_DELEGATE(FOnWorldBeginPlay);

class ENGINE_API UWorld : public UObject
{
    DECLARE_CLASS(UWorld, UObject)
public:
    UWorld();
    ~UWorld() override;

    // ---- Creation and teardown ----------------------------------------------------------------
    // Makes a world in the package PackageName ("/Game/Maps/Foo"; default "/Temp/Untitled_N")
    // with a persistent level, world settings of the given class (AWorldSettings when null) and
    // world subsystems. Not yet begun play.
    // SetupWorldSettings runs on the new world settings before their construction and before the
    // subsystems are made (so ShouldCreateSubsystem sees the map's values).
    static UWorld* CreateWorld(EWorldType::Type InWorldType, const FString& PackageName = FString(),
                               TSubclassOf<AWorldSettings> WorldSettingsClass = nullptr,
                               UGameInstance* InGameInstance = nullptr,
                               TFunction<void(AWorldSettings*)> SetupWorldSettings = nullptr);
    // Spawns the game mode for the URL's options and the world settings' choice (see
    // UGameInstance::CreateGameModeForURL).
    bool SetGameMode(const FURL& InURL);
    void SetGameModeInstance(AGameModeBase* InGameMode) { AuthorityGameMode = InGameMode; }
    // What FWorldDelegates::OnWorldInitializedActors tells: the world whose actors were just
    // initialised and whether its time was reset for play.
    struct FActorsInitializedParams
    {
        FActorsInitializedParams(UWorld* InWorld, bool bInResetTime) : World(InWorld), ResetTime(bInResetTime)
        {
        }
        UWorld* World = nullptr;
        bool ResetTime = false;
    };
    // Initialises every actor (game mode InitGame first), marks the actors initialised and
    // raises FWorldDelegates::OnWorldInitializedActors; a second call does nothing.
    void InitializeActorsForPlay(const FURL& InURL, bool bResetTime = true);
    // Subsystems' OnWorldBeginPlay, then the game mode's StartPlay (or the actors directly).
    void BeginPlay();
    // Marks the world as begun and begins play of every actor of its visible levels (the world
    // settings' NotifyBeginPlay calls it).
    void BeginPlayOfActors();
    // Ends play of every actor with the reason, deinitialises the subsystems and broadcasts the
    // cleanup. Safe to call twice.
    void CleanupWorld(EEndPlayReason::Type EndPlayReason = EEndPlayReason::Quit, bool bSessionEnded = true);
    // Cleanup, then marks the world and everything in it as garbage.
    void DestroyWorld();
    bool IsTearingDown() const { return bIsTearingDown; }

    // ---- Identity -----------------------------------------------------------------------------
    EWorldType::Type WorldType = EWorldType::None;
    FURL URL;
    bool IsGameWorld() const;
    bool IsPlayInEditor() const { return WorldType == EWorldType::PIE; }
    // The short map name ("Foo").
    FString GetMapName() const;
    UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }
    // Standalone without a net driver, else the driver's mode.
    ENetMode GetNetMode() const;
    bool IsNetMode(ENetMode Mode) const { return Mode == GetNetMode(); }
    // The world's net layer (UNetDriver::CreateForWorld); null in a standalone world.
    NOT_OWNED UNetDriver* NetDriver = nullptr;

    // ---- Levels -------------------------------------------------------------------------------
    ULevel* PersistentLevel = nullptr;
    ULevel* GetCurrentLevel() const { return PersistentLevel; }
    // The persistent level, then every visible streamed level.
    const TArray<ULevel*>& GetLevels() const { return Levels; }
    AWorldSettings* GetWorldSettings(bool bCheckStreamingPersistent = false, bool bChecked = true) const;
    ALevelScriptActor* GetLevelScriptActor(ULevel* OwnerLevel = nullptr) const;

    // ---- Game framework -----------------------------------------------------------------------
    UGameInstance* GetGameInstance() const { return OwningGameInstance; }
    template <class T> T* GetGameInstance() const;
    void SetGameInstance(UGameInstance* NewGameInstance) { OwningGameInstance = NewGameInstance; }
    AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
    template <class T> T* GetAuthGameMode() const;
    AGameStateBase* GetGameState() const { return GameState; }
    template <class T> T* GetGameState() const;
    void SetGameState(AGameStateBase* NewGameState) { GameState = NewGameState; }

    // Controllers in the order they were added; PlayerControllers are the subset with a player.
    void AddController(AController* Controller);
    void RemoveController(AController* Controller);
    const TArray<TWeakObjectPtr<APlayerController>>& GetPlayerControllers() const
    {
        return PlayerControllerList;
    }
    const TArray<TWeakObjectPtr<AController>>& GetControllers() const { return ControllerList; }
    int32 GetNumPlayerControllers() const;
    APlayerController* GetFirstPlayerController() const;
    template <class T> T* GetFirstPlayerController() const;
    ULocalPlayer* GetFirstLocalPlayerFromController() const;

    // ---- Time ---------------------------------------------------------------------------------
    double GetTimeSeconds() const { return TimeSeconds; }
    double GetUnpausedTimeSeconds() const { return UnpausedTimeSeconds; }
    double GetRealTimeSeconds() const { return RealTimeSeconds; }
    double GetAudioTimeSeconds() const { return AudioTimeSeconds; }
    float GetDeltaSeconds() const { return DeltaTimeSeconds; }
    float GetDeltaRealSeconds() const { return DeltaRealTimeSeconds; }
    double TimeSince(double Time) const { return TimeSeconds - Time; }
    bool IsPaused() const;
    bool HasBegunPlay() const { return bBegunPlay; }
    bool AreActorsInitialized() const { return bActorsInitialized; }
    // The world settings' effective global time dilation (1 without world settings).
    float GetEffectiveTimeDilation() const;
    float GetGravityZ() const;
    float GetDefaultGravityZ() const;

    // ---- Collision queries (WorldCollision.cpp) -----------------------------------------------
    // Engine semantics: by channel, a component blocks or overlaps by the lower of its response to
    // the channel and the query's response to its object type; by object type, a matching
    // component blocks a single query and overlaps a multi one; by profile, the profile's object
    // type and responses make the query. Single queries answer the first block; multi queries
    // answer the overlaps before it and the block, nearest first. Sweeps of a zero-length path
    // report what overlaps the shape at the start. Test queries answer whether a block exists.
    // Made on first use: a world that never holds a collider (such as the default world object)
    // skips the scene's set-up, a large part of start-up.
    FCollisionScene& GetCollisionScene() const;
    // The world's rigid bodies and joints: made on first use while the world settings enable rigid
    // bodies (with every primitive and constraint registered so far), null otherwise and while the
    // world tears down. Stepped after TG_PrePhysics, not while paused.
    FPhysicsScene* GetPhysicsScene() const;
    // The world's reciprocal velocity avoidance (character movement's bUseRVOAvoidance), made on
    // first use, inside the world.
    UAvoidanceManager* GetAvoidanceManager() const;
    bool LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                                const FCollisionQueryParams& Params,
                                const FCollisionResponseParams& ResponseParam) const;
    bool LineTraceTestByChannel(const FVector& Start, const FVector& End,
                                ECollisionChannel TraceChannel) const;
    bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                  const FCollisionResponseParams& ResponseParam) const;
    bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  ECollisionChannel TraceChannel, const FCollisionQueryParams& Params) const;
    bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  ECollisionChannel TraceChannel) const;
    bool LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                 ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                 const FCollisionResponseParams& ResponseParam) const;
    bool LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                 ECollisionChannel TraceChannel, const FCollisionQueryParams& Params) const;
    bool LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                 ECollisionChannel TraceChannel) const;
    bool LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                     const FCollisionObjectQueryParams& ObjectQueryParams,
                                     const FCollisionQueryParams& Params) const;
    bool LineTraceMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                    const FCollisionObjectQueryParams& ObjectQueryParams,
                                    const FCollisionQueryParams& Params) const;
    bool LineTraceSingleByProfile(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  FName ProfileName, const FCollisionQueryParams& Params) const;
    bool LineTraceMultiByProfile(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                 FName ProfileName, const FCollisionQueryParams& Params) const;
    bool SweepTestByChannel(const FVector& Start, const FVector& End, const FQuat& Rot,
                            ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                            const FCollisionQueryParams& Params,
                            const FCollisionResponseParams& ResponseParam) const;
    bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
                              ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                              const FCollisionQueryParams& Params,
                              const FCollisionResponseParams& ResponseParam) const;
    bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
                              ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                              const FCollisionQueryParams& Params) const;
    bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
                              ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape) const;
    bool SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                             const FQuat& Rot, ECollisionChannel TraceChannel,
                             const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                             const FCollisionResponseParams& ResponseParam) const;
    bool SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                             const FQuat& Rot, ECollisionChannel TraceChannel,
                             const FCollisionShape& CollisionShape,
                             const FCollisionQueryParams& Params) const;
    bool SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                             const FQuat& Rot, ECollisionChannel TraceChannel,
                             const FCollisionShape& CollisionShape) const;
    bool SweepSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                 const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
                                 const FCollisionShape& CollisionShape,
                                 const FCollisionQueryParams& Params) const;
    bool SweepMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
                                const FCollisionShape& CollisionShape,
                                const FCollisionQueryParams& Params) const;
    bool SweepSingleByProfile(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
                              FName ProfileName, const FCollisionShape& CollisionShape,
                              const FCollisionQueryParams& Params) const;
    bool SweepMultiByProfile(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                             const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape,
                             const FCollisionQueryParams& Params) const;
    bool OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
                                      const FCollisionShape& CollisionShape,
                                      const FCollisionQueryParams& Params,
                                      const FCollisionResponseParams& ResponseParam) const;
    bool OverlapAnyTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
                                 const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                                 const FCollisionResponseParams& ResponseParam) const;
    bool OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
                               ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                               const FCollisionQueryParams& Params,
                               const FCollisionResponseParams& ResponseParam) const;
    bool OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
                               ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                               const FCollisionQueryParams& Params) const;
    bool OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
                               ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape) const;
    bool OverlapAnyTestByObjectType(const FVector& Pos, const FQuat& Rot,
                                    const FCollisionObjectQueryParams& ObjectQueryParams,
                                    const FCollisionShape& CollisionShape,
                                    const FCollisionQueryParams& Params) const;
    bool OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
                                  const FCollisionObjectQueryParams& ObjectQueryParams,
                                  const FCollisionShape& CollisionShape,
                                  const FCollisionQueryParams& Params) const;
    bool OverlapMultiByProfile(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
                               FName ProfileName, const FCollisionShape& CollisionShape,
                               const FCollisionQueryParams& Params) const;
    bool ComponentOverlapMulti(TArray<FOverlapResult>& OutOverlaps, const UPrimitiveComponent* PrimComp,
                               const FVector& Pos, const FQuat& Rot,
                               const FComponentQueryParams& Params) const;

    // ---- Spawning -----------------------------------------------------------------------------
    AActor* SpawnActor(UClass* Class, const FVector* Location = nullptr, const FRotator* Rotation = nullptr,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    AActor* SpawnActor(UClass* Class, const FTransform* Transform,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    template <class T> T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(T::StaticClass(), nullptr, nullptr, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class, nullptr, nullptr, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FTransform& Transform,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
    }
    // Spawns without running construction; the caller finishes with FinishSpawning(Transform).
    template <class T>
    T*
    SpawnActorDeferred(UClass* Class, const FTransform& Transform, AActor* Owner = nullptr,
                       APawn* Instigator = nullptr,
                       ESpawnActorCollisionHandlingMethod CollisionHandlingOverride =
                           ESpawnActorCollisionHandlingMethod::Undefined,
                       ESpawnActorScaleMethod TransformScaleMethod = ESpawnActorScaleMethod::MultiplyWithRoot)
    {
        return Cast<T>(SpawnActorDeferredInternal(Class, Transform, Owner, Instigator,
                                                  CollisionHandlingOverride, TransformScaleMethod));
    }
    bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

    FDelegateHandle AddOnActorSpawnedHandler(const FOnActorSpawned::FDelegate& InHandler);
    void RemoveOnActorSpawnedHandler(FDelegateHandle InHandle);
    FDelegateHandle AddOnActorDestroyedHandler(const FOnActorDestroyed::FDelegate& InHandler);
    void RemoveOnActorDestroyedHandler(FDelegateHandle InHandle);
    FOnWorldBeginPlay OnWorldBeginPlay;

    // ---- Managers -----------------------------------------------------------------------------
    FTimerManager& GetTimerManager() const { return *TimerManager; }
    FLatentActionManager& GetLatentActionManager() const { return *LatentActionManager; }
    FTickTaskManager& GetTickTaskManager() const { return *TickTaskManager; }

    // ---- Subsystems ---------------------------------------------------------------------------
    UWorldSubsystem* GetSubsystemBase(TSubclassOf<UWorldSubsystem> SubsystemClass) const
    {
        return SubsystemCollection.GetSubsystemBase(SubsystemClass);
    }
    template <class T> T* GetSubsystem() const { return SubsystemCollection.GetSubsystem<T>(); }
    template <class T> static T* GetSubsystem(const UWorld* World)
    {
        return World ? World->GetSubsystem<T>() : nullptr;
    }
    const TArray<USubsystem*>& GetSubsystemArray() const { return SubsystemCollection.GetSubsystems(); }

    // ---- Streaming ----------------------------------------------------------------------------
    const TArray<ULevelStreaming*>& GetStreamingLevels() const { return StreamingLevels; }
    void AddStreamingLevel(ULevelStreaming* StreamingLevel);
    bool RemoveStreamingLevel(ULevelStreaming* StreamingLevel);
    // The streaming level whose package is PackageName (full or short name); null when none.
    ULevelStreaming* FindStreamingLevel(const FString& PackageName) const;
    // One step of every streaming level (the engine loop calls it once per frame).
    void UpdateLevelStreaming();
    // Steps the streaming levels until nothing of the kind is pending.
    void FlushLevelStreaming(EFlushLevelStreamingType FlushType = EFlushLevelStreamingType::Full);
    bool IsVisibilityRequestPending() const;
    // Makes a loaded streamed level part of the world (its actors begin play once the world has).
    void AddToWorld(ULevel* Level);
    // Ends play of a streamed level's actors and takes the level out of the world's list.
    void RemoveFromWorld(ULevel* Level);

    // ---- Frame --------------------------------------------------------------------------------
    // DeltaSeconds is real time; world time is kept in double precision.
    void Tick(ELevelTick TickType, double DeltaSeconds);
    // Runs one tick group of this world's tick manager (the frame does this itself).
    void RunTickGroup(ETickingGroup Group);

    void BeginDestroy() override;

    // The persistent level's actors that have not ended play, plus those of visible levels.
    void GetAllActors(TArray<AActor*>& OutActors) const;

    // Used by the engine.
    void InitializeNewWorld(TSubclassOf<AWorldSettings> WorldSettingsClass,
                            const TFunction<void(AWorldSettings*)>& SetupWorldSettings = nullptr);

private:
    friend class ULevel;
    friend class AActor;
    friend class ULevelStreaming;
    friend class UEngine;

    AActor* SpawnActorDeferredInternal(UClass* Class, const FTransform& Transform, AActor* Owner,
                                       APawn* Instigator,
                                       ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
                                       ESpawnActorScaleMethod TransformScaleMethod);
    bool CheckSpawnName(ULevel* Level, FActorSpawnParameters& Params, UClass* Class) const;
    void AdvanceTime(ELevelTick TickType, float DeltaSeconds);
    void InitializeSubsystems();
    void BroadcastActorSpawned(AActor* Actor);
    void BroadcastActorDestroyed(AActor* Actor);
    void ProcessLevelStreamingStep(bool bBlockingOnly);

    NOT_OWNED TArray<ULevel*> Levels;
    NOT_OWNED TArray<ULevelStreaming*> StreamingLevels;
    NOT_OWNED UGameInstance* OwningGameInstance = nullptr;
    NOT_OWNED AGameModeBase* AuthorityGameMode = nullptr;
    NOT_OWNED AGameStateBase* GameState = nullptr;
    TArray<TWeakObjectPtr<AController>> ControllerList;
    TArray<TWeakObjectPtr<APlayerController>> PlayerControllerList;

    FSubsystemCollection<UWorldSubsystem> SubsystemCollection;
    TUniquePtr<FTimerManager> TimerManager;
    TUniquePtr<FLatentActionManager> LatentActionManager;
    TUniquePtr<FTickTaskManager> TickTaskManager;
    mutable TUniquePtr<FCollisionScene> CollisionScene;
    mutable TUniquePtr<FPhysicsScene> PhysicsScene;
    mutable NOT_OWNED UAvoidanceManager* AvoidanceManager = nullptr;
    FOnActorSpawned OnActorSpawned;
    FOnActorDestroyed OnActorDestroyed;

    double TimeSeconds = 0.0;
    double UnpausedTimeSeconds = 0.0;
    double RealTimeSeconds = 0.0;
    double AudioTimeSeconds = 0.0;
    float DeltaTimeSeconds = 0.0f;
    float DeltaRealTimeSeconds = 0.0f;
    bool bBegunPlay = false;
    bool bActorsInitialized = false;
    bool bIsTearingDown = false;
    bool bCleanedUp = false;
    bool bInTick = false;
};

// Notifications about worlds and map loading.
struct ENGINE_API FWorldDelegates
{
    DECLARE_MULTICAST_DELEGATE_OneParam(FWorldEvent, UWorld*);
    DECLARE_MULTICAST_DELEGATE_ThreeParams(FWorldCleanupEvent, UWorld* /*World*/, bool /*bSessionEnded*/,
                                           bool /*bCleanupResources*/);
    DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnWorldTickStart, UWorld*, ELevelTick, float);
    DECLARE_MULTICAST_DELEGATE_TwoParams(FOnLevelChanged, ULevel*, UWorld*);
    DECLARE_MULTICAST_DELEGATE_OneParam(FPreLoadMapDelegate, const FString& /*MapName*/);
    DECLARE_MULTICAST_DELEGATE_OneParam(FPostLoadMapDelegate, UWorld* /*LoadedWorld*/);
    DECLARE_MULTICAST_DELEGATE_OneParam(FOnWorldInitializedActors, const UWorld::FActorsInitializedParams&);

    // After a world's levels, world settings and subsystems exist.
    static FWorldEvent OnPostWorldInitialization;
    // When a world starts being torn down, before its actors end play.
    static FWorldEvent OnWorldBeginTearDown;
    // After the actors ended play, before the subsystems deinitialise (a subsystem can still drop
    // what it keeps for this world); OnPostWorldCleanup follows once they have.
    static FWorldCleanupEvent OnWorldCleanup;
    static FWorldCleanupEvent OnPostWorldCleanup;
    static FOnWorldTickStart OnWorldTickStart;
    static FOnWorldTickStart OnWorldPreActorTick;
    static FOnWorldTickStart OnWorldPostActorTick;
    static FOnLevelChanged LevelAddedToWorld;
    static FOnLevelChanged LevelRemovedFromWorld;
    // A world's actors were initialised for play (map load: after the game mode's InitGame and
    // the placed actors' initialisation, before the player controllers and begin play).
    static FOnWorldInitializedActors OnWorldInitializedActors;
    // Map loading (the engine's PreLoadMap / PostLoadMapWithWorld): before a map loads, with the
    // name it was asked for; after the new world has begun play.
    static FPreLoadMapDelegate PreLoadMap;
    static FPostLoadMapDelegate PostLoadMapWithWorld;
};

// The typed getters need the class header of T (and of the stored type) where they are used.
template <class T> T* UWorld::GetGameInstance() const
{
    return Cast<T>(OwningGameInstance);
}
template <class T> T* UWorld::GetAuthGameMode() const
{
    return Cast<T>(AuthorityGameMode);
}
template <class T> T* UWorld::GetGameState() const
{
    return Cast<T>(GameState);
}
template <class T> T* UWorld::GetFirstPlayerController() const
{
    return Cast<T>(GetFirstPlayerController());
}

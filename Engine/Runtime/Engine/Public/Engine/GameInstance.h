// UGameInstance: the game's one long-lived object: made when the engine starts, alive across
// every map, shut down when the game ends. Owns the game-instance subsystems and local players.
//
// Rules a caller must know:
// - Init (override: call Super::Init first) makes the game-instance subsystems; Shutdown
//   (override: call Super::Shutdown last) deinitialises them in reverse order and removes the
//   local players. OnStart runs once, after the start map has begun play.
// - GetWorld answers the engine's current game world (null between maps and before the first).
// - RegisterReferencedObject keeps an object listed as used by the game instance (async actions
//   do this until they are ready to be destroyed).
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "Templates/SubclassOf.h"
#include "Templates/UniquePtr.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

class UEngine;
class UWorld;
class ULocalPlayer;
class APawn;
class AController;
class APlayerController;
class AGameModeBase;
class FTimerManager;
class FLatentActionManager;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnPawnControllerChanged, APawn*, Pawn, AController*,
                                             Controller);

class ENGINE_API UGameInstance : public UObject
{
    DECLARE_CLASS(UGameInstance, UObject)
public:
    UGameInstance();
    ~UGameInstance() override;

    // ---- Lifecycle ----------------------------------------------------------------------------
    virtual void Init();
    virtual void Shutdown();
    virtual void OnStart() {}
    // Creates the first local player, opens the start map and calls OnStart. Used by the engine.
    virtual void StartGameInstance(const FString& StartMap);
    bool IsInitialized() const { return bInitialized; }

    UWorld* GetWorld() const override { return CurrentWorld; }
    UEngine* GetEngine() const;
    void SetCurrentWorld(UWorld* World) { CurrentWorld = World; }

    // ---- Players ------------------------------------------------------------------------------
    ULocalPlayer* CreateInitialPlayer(FString& OutError);
    ULocalPlayer* CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnPlayerController);
    bool RemoveLocalPlayer(ULocalPlayer* ExistingPlayer);
    const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
    int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }
    ULocalPlayer* GetLocalPlayerByIndex(int32 Index) const;
    ULocalPlayer* GetFirstGamePlayer() const { return GetLocalPlayerByIndex(0); }
    APlayerController* GetFirstLocalPlayerController(const UWorld* World = nullptr) const;

    // ---- Game mode ----------------------------------------------------------------------------
    // Spawns the game mode for a new world: the URL's ?game= class, else the world settings'
    // DefaultGameMode, else the map's, else the project's GlobalDefaultGameMode, else
    // AGameModeBase; then OverrideGameModeClass has the last word.
    virtual AGameModeBase* CreateGameModeForURL(const FURL& InURL, UWorld* InWorld);
    virtual TSubclassOf<AGameModeBase> OverrideGameModeClass(TSubclassOf<AGameModeBase> GameModeClass,
                                                             const FString& MapName, const FString& Options,
                                                             const FString& Portal) const;

    // ---- Subsystems ---------------------------------------------------------------------------
    UGameInstanceSubsystem* GetSubsystemBase(TSubclassOf<UGameInstanceSubsystem> SubsystemClass) const
    {
        return SubsystemCollection.GetSubsystemBase(SubsystemClass);
    }
    template <class T> T* GetSubsystem() const { return SubsystemCollection.GetSubsystem<T>(); }
    template <class T> static T* GetSubsystem(const UGameInstance* GameInstance)
    {
        return GameInstance ? GameInstance->GetSubsystem<T>() : nullptr;
    }
    const TArray<USubsystem*>& GetSubsystemArray() const { return SubsystemCollection.GetSubsystems(); }

    // ---- Services -----------------------------------------------------------------------------
    // Timers on real time (not paused, not dilated), ticked once per frame after the worlds.
    FTimerManager& GetTimerManager() const { return *TimerManager; }
    FLatentActionManager& GetLatentActionManager() const { return *LatentActionManager; }
    void RegisterReferencedObject(UObject* ObjectToReference);
    void UnregisterReferencedObject(UObject* ObjectToReference);
    bool IsReferencedObject(const UObject* Object) const;
    bool IsDedicatedServerInstance() const { return false; }

    // Broadcast whenever a pawn gets or loses its controller.
    FOnPawnControllerChanged OnPawnControllerChangedDelegates;

    void BeginDestroy() override;

private:
    NOT_OWNED UWorld* CurrentWorld = nullptr;
    NOT_OWNED TArray<ULocalPlayer*> LocalPlayers;
    TArray<FWeakObjectPtr> ReferencedObjects;
    FSubsystemCollection<UGameInstanceSubsystem> SubsystemCollection;
    TUniquePtr<FTimerManager> TimerManager;
    TUniquePtr<FLatentActionManager> LatentActionManager;
    bool bInitialized = false;
    bool bShutDown = false;
};

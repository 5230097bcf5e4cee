// AGameModeBase: the rules of the running map: which classes make up the game (game state, player
// controller, player state, default pawn, camera via the controller), how players join and get
// their pawns, and who may pause.
//
// Rules a caller must know:
// - The engine spawns one per world (UGameInstance::CreateGameModeForURL), then InitGame with the
//   map name and options, then (while the world starts) Login/PostLogin for each local player,
//   which spawns its player controller and, through RestartPlayer, its default pawn at a player
//   start; then StartPlay begins play of the world.
// - SetPause asks AllowPausing (override to refuse); the world is paused while any pauser is held.
#pragma once

#include "Delegates/DelegateMacros.h"
#include "GameFramework/Info.h"
#include "GameFramework/PlayerController.h"
#include "Templates/SubclassOf.h"

class AGameStateBase;
class APlayerState;
class APawn;
class APlayerStart;
class UPlayer;

class ENGINE_API AGameModeBase : public AInfo
{
    DECLARE_CLASS(AGameModeBase, AInfo)
public:
    AGameModeBase();
    explicit AGameModeBase(const FObjectInitializer& ObjectInitializer);

    TSubclassOf<AGameStateBase> GameStateClass;
    TSubclassOf<APlayerController> PlayerControllerClass;
    TSubclassOf<APlayerState> PlayerStateClass;
    TSubclassOf<APawn> DefaultPawnClass;
    bool bPauseable = true;
    bool bStartPlayersAsSpectators = false;
    // The options of the URL the map was opened with ("?A=1?B").
    FString OptionsString;
    AGameStateBase* GameState = nullptr;

    // ---- Start ----------------------------------------------------------------------------------
    virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage);
    virtual void InitGameState();
    virtual void StartPlay();
    virtual bool HasMatchStarted() const;
    void PreInitializeComponents() override;

    // ---- Players --------------------------------------------------------------------------------
    virtual APlayerController* Login(UPlayer* NewPlayer, const FString& Portal, const FString& Options,
                                     FString& ErrorMessage);
    virtual void PostLogin(APlayerController* NewPlayer);
    virtual void Logout(AController* Exiting);
    virtual APlayerController* SpawnPlayerController(const FVector& SpawnLocation,
                                                     const FRotator& SpawnRotation);
    virtual void HandleStartingNewPlayer(APlayerController* NewPlayer);
    virtual void RestartPlayer(AController* NewPlayer);
    virtual void RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot);
    virtual APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);
    virtual APawn* SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);
    virtual void FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation);
    virtual UClass* GetDefaultPawnClassForController(AController* InController);
    virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = FString());
    virtual AActor* ChoosePlayerStart(AController* Player);
    virtual bool PlayerCanRestart(APlayerController* Player);
    virtual void InitStartSpot(AActor* StartSpot, AController* NewPlayer)
    {
        (void)StartSpot;
        (void)NewPlayer;
    }
    int32 GetNumPlayers() const;

    // ---- Pause ----------------------------------------------------------------------------------
    virtual bool SetPause(APlayerController* PC, FCanUnpause CanUnpauseDelegate = FCanUnpause());
    // Releases the pausers that agree (CanUnpause); unpauses when none is left. True when the
    // game is no longer paused afterwards.
    virtual bool ClearPause();
    virtual bool AllowPausing(APlayerController* PC = nullptr);
    virtual bool IsPaused() const;
    void ForceClearUnpauseDelegates(AActor* PauseActor);

    // ---- Queries --------------------------------------------------------------------------------
    AGameStateBase* GetGameState() const { return GameState; }
    template <class T> T* GetGameState() const { return Cast<T>(GameState); }

private:
    struct FPauser
    {
        TWeakObjectPtr<APlayerController> PlayerController;
        FCanUnpause CanUnpause;
    };
    TArray<FPauser> Pausers;
    int32 NextPlayerId = 256;
};

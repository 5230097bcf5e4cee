// AGameStateBase: the shared state of the running game: the game mode's class, the player
// states, whether play has begun, and the world's time as the server sees it.
#pragma once

#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"

class AGameModeBase;
class APlayerState;

class ENGINE_API AGameStateBase : public AInfo
{
    DECLARE_CLASS(AGameStateBase, AInfo)
public:
    AGameStateBase();
    explicit AGameStateBase(const FObjectInitializer& ObjectInitializer);

    TSubclassOf<AGameModeBase> GameModeClass;
    AGameModeBase* AuthorityGameMode = nullptr;
    TArray<APlayerState*> PlayerArray;

    // Begins play of the world (world settings' NotifyBeginPlay); called by the game mode's StartPlay.
    virtual void HandleBeginPlay();
    bool HasBegunPlay() const;
    bool HasMatchStarted() const { return HasBegunPlay(); }
    double GetServerWorldTimeSeconds() const;
    virtual void AddPlayerState(APlayerState* PlayerState);
    virtual void RemovePlayerState(APlayerState* PlayerState);
    AGameModeBase* GetDefaultGameMode() const;

    void PostInitializeComponents() override;
};

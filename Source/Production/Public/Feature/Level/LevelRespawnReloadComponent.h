// ULevelRespawnReloadComponent: keeps the linked sub-levels of "owner" sub-levels loaded while
// their owner is, and reloads every linked sub-level when the player respawns, so that their
// contents start over.
//
// Rules a caller must know:
// - The level script hands it every request the queue accepted (HandleLevelEnqueued); it queues
//   the linked requests through the same queue, so they run after the owner's.
// - Owner names are package names compared without regard to case.
// - It is bound to at most one player's respawn event at a time. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class ULevelStreamingQueueComponent;

class PRODUCTION_API ULevelRespawnReloadComponent : public UActorComponent
{
    DECLARE_CLASS(ULevelRespawnReloadComponent, UActorComponent)
public:
    ULevelRespawnReloadComponent();
    explicit ULevelRespawnReloadComponent(const FObjectInitializer& ObjectInitializer);

    void HandleLevelEnqueued(const FLevelToLoad& Entry, ACharacterPlayerBase* Player, bool bDisableInput);
    void HandlePlayerRespawned();
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    ULevelStreamingQueueComponent* Queue = nullptr;
    TArray<FLevelsToReloadWhenPlayerRespawn> LevelsToReloadByOwner;
    TArray<TSoftObjectPtr<UWorld>> TrackedLevels;
    TWeakObjectPtr<ACharacterPlayerBase> RespawnPlayer;

private:
    TArray<TSoftObjectPtr<UWorld>> CollectLinkedLevels(const FString& OwnerPackage) const;
    void BindRespawnPlayer(ACharacterPlayerBase* Player);
    void UnbindRespawnPlayer();
    void QueueLinked(const TSoftObjectPtr<UWorld>& Level, ELevelLoadOperation Operation,
                     ACharacterPlayerBase* Player, bool bDisableInput);
};

/*
 * Queues extra levels along with the level that owns them, and reloads them when the player
 * respawns. HandleLevelEnqueued looks up the levels linked to each queued entry, and TrackedLevels
 * remembers which of them were requested for loading. On respawn each tracked level is unloaded
 * and then loaded again through the same queue. Queue and LevelsToReloadByOwner must be set from
 * outside before any of this takes effect.
 */
#include "Feature/Level/LevelRespawnReloadComponent.h"

#include "Engine/World.h"
#include "Feature/Level/LevelStreamingQueueComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULevelRespawnReloadComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Queue, CPF_Transient);
    REFLECT_PROPERTY(Class, LevelsToReloadByOwner, CPF_Transient);
    REFLECT_PROPERTY(Class, TrackedLevels, CPF_Transient);
    REFLECT_PROPERTY(Class, RespawnPlayer, CPF_Transient);
    REFLECT_FUNCTION(Class, HandlePlayerRespawned);
}

ULevelRespawnReloadComponent::ULevelRespawnReloadComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

ULevelRespawnReloadComponent::ULevelRespawnReloadComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = false;
}

TArray<TSoftObjectPtr<UWorld>>
ULevelRespawnReloadComponent::CollectLinkedLevels(const FString& OwnerPackage) const
{
    TArray<TSoftObjectPtr<UWorld>> Linked;
    for (const FLevelsToReloadWhenPlayerRespawn& Rule : LevelsToReloadByOwner)
    {
        // Package names are compared without regard to case. Several rules may name the same
        // owner; their lists are joined in order, duplicates included.
        if (LevelLoad::GetPackageName(Rule.OwnerLevel).Equals(OwnerPackage, ESearchCase::IgnoreCase))
        {
            Linked.Append(Rule.LevelsToReload);
        }
    }
    return Linked;
}

// Dereferences Queue unchecked, so callers must have tested it first, as both handlers here do.
void ULevelRespawnReloadComponent::QueueLinked(const TSoftObjectPtr<UWorld>& Level,
                                               ELevelLoadOperation Operation, ACharacterPlayerBase* Player,
                                               bool bDisableInput)
{
    FLevelToLoad Entry;
    Entry.LevelToLoad = Level;
    Entry.LoadOperation = Operation;
    Entry.DelayLoadUnLoad = 0.0f;
    Entry.bCollectGarbage = true;
    Queue->Enqueue(Entry, Player, bDisableInput);
}

void ULevelRespawnReloadComponent::HandleLevelEnqueued(const FLevelToLoad& Entry,
                                                       ACharacterPlayerBase* Player, bool bDisableInput)
{
    if (LevelsToReloadByOwner.IsEmpty() || !Queue)
    {
        return;
    }
    const TArray<TSoftObjectPtr<UWorld>> Linked =
        CollectLinkedLevels(LevelLoad::GetPackageName(Entry.LevelToLoad));
    // Any operation other than Load counts as an unload of the owner. Its linked levels leave
    // TrackedLevels, so a respawn no longer brings them back and a later load of the owner queues
    // them afresh.
    if (Entry.LoadOperation != ELevelLoadOperation::Load)
    {
        for (const TSoftObjectPtr<UWorld>& Level : Linked)
        {
            TrackedLevels.Remove(Level);
            QueueLinked(Level, ELevelLoadOperation::Unload, Player, bDisableInput);
        }
        return;
    }
    for (const TSoftObjectPtr<UWorld>& Level : Linked)
    {
        if (TrackedLevels.Contains(Level))
        {
            continue;
        }
        // Added before queueing, because the request comes back into HandleLevelEnqueued. If A
        // links B and B links A, loading A queues B, B queues A, and the check above then stops at
        // B.
        TrackedLevels.Add(Level);
        if (Player && Player != RespawnPlayer.Get())
        {
            BindRespawnPlayer(Player);
        }
        QueueLinked(Level, ELevelLoadOperation::Load, Player, bDisableInput);
    }
}

void ULevelRespawnReloadComponent::BindRespawnPlayer(ACharacterPlayerBase* Player)
{
    // Only one player is followed at a time, so the old binding goes before the new one is made.
    UnbindRespawnPlayer();
    Player->OnRespawnPlayer.AddUniqueDynamic(this, &ULevelRespawnReloadComponent::HandlePlayerRespawned);
    RespawnPlayer = Player;
}

void ULevelRespawnReloadComponent::UnbindRespawnPlayer()
{
    if (ACharacterPlayerBase* Previous = RespawnPlayer.Get())
    {
        Previous->OnRespawnPlayer.RemoveDynamic(this, &ULevelRespawnReloadComponent::HandlePlayerRespawned);
    }
    // Also clears a stale reference when the player has already been destroyed and there was
    // nothing to unbind.
    RespawnPlayer.Reset();
}

void ULevelRespawnReloadComponent::HandlePlayerRespawned()
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    if (!Player || !Queue)
    {
        return;
    }
    // A copy: the requests below come back through HandleLevelEnqueued.
    const TArray<TSoftObjectPtr<UWorld>> Levels = TrackedLevels;
    // All unloads are queued ahead of all loads: with X and Y tracked the order is unload X,
    // unload Y, load X, load Y.
    for (const TSoftObjectPtr<UWorld>& Level : Levels)
    {
        QueueLinked(Level, ELevelLoadOperation::Unload, Player, false);
    }
    for (const TSoftObjectPtr<UWorld>& Level : Levels)
    {
        QueueLinked(Level, ELevelLoadOperation::Load, Player, false);
    }
}

void ULevelRespawnReloadComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    UnbindRespawnPlayer();
    Super::EndPlay(EndPlayReason);
}

/*
 * Connects the run to the combat room inside the placed chunks and fills that room with waves.
 * BindCombatRoom searches the loaded levels, so it has to run once the chunks are loaded; it keeps
 * the room in BoundCombatRoom and listens for its end, which is passed on through
 * OnCombatRoomEnded. BuildRoomWaves then works on the bound room and fails without one.
 * UnbindCombatRoom takes the listener off again.
 */
#include "Feature/Roguelike/Combat/RoguelikeCombatManager.h"

#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Encounter/RandomWave/RoguelikeRoomCutscenes.h"
#include "Feature/Encounter/RandomWave/RoguelikeWaveBuilder.h"
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoguelikeCombat, Log, All);

IMPLEMENT_CLASS(URoguelikeCombatManager, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnCombatRoomEnded, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, CombatConfig, CPF_Transient);
    REFLECT_PROPERTY(Class, BoundCombatRoom, CPF_Transient);
    REFLECT_FUNCTION(Class, OnBoundCombatRoomEnded, {});
    REFLECT_FUNCTION(Class, UnbindCombatRoom, {}, FUNC_BlueprintCallable);
}

UWorld* URoguelikeCombatManager::GetWorld() const
{
    const URoguelikeSubsystem* Owner = Cast<URoguelikeSubsystem>(GetOuter());
    return Owner ? Owner->GetActiveWorld() : nullptr;
}

// Binds the first combat room found, in chunk, level and actor order, and stops there. Finding the
// room that is already bound changes nothing.
void URoguelikeCombatManager::BindCombatRoom(const TArray<PlacedChunk>& PlacedChunks)
{
    for (const PlacedChunk& Chunk : PlacedChunks)
    {
        for (const TWeakObjectPtr<ULevelStreaming>& Streaming : Chunk.StreamingLevels)
        {
            // A level that is gone or not loaded yet is passed over, so a room inside it is not
            // found by this call.
            const ULevel* Level = Streaming.IsValid() ? Streaming->GetLoadedLevel() : nullptr;
            if (!Level)
            {
                continue;
            }
            for (AActor* Actor : Level->Actors)
            {
                ACombatRoom* Room = Cast<ACombatRoom>(Actor);
                if (!Room)
                {
                    continue;
                }
                if (BoundCombatRoom.Get() != Room)
                {
                    // The old room is let go first, otherwise its end would still be reported as
                    // the end of the current one.
                    UnbindCombatRoom();
                    FScriptDelegate Ended;
                    Ended.BindUFunction(this, TEXT("OnBoundCombatRoomEnded"));
                    Room->OnCombatRoomEnd.AddUnique(Ended);
                    BoundCombatRoom = Room;
                }
                return;
            }
        }
    }
    // Reached when no room was found. The text lists the searched chunks with their maps, which
    // shows whether the wrong map was placed or a level had gone.
    FString Chunks;
    for (const PlacedChunk& Chunk : PlacedChunks)
    {
        for (const TWeakObjectPtr<ULevelStreaming>& Streaming : Chunk.StreamingLevels)
        {
            Chunks += FString::Printf(
                TEXT("%s%s (%s)"), Chunks.IsEmpty() ? TEXT("") : TEXT(", "), *Chunk.ChunkId.ToString(),
                Streaming.IsValid() ? *Streaming->PackageNameToLoad.ToString() : TEXT("gone"));
        }
    }
    UE_LOG(LogRoguelikeCombat, Warning,
           TEXT("[BindCombatRoom] no combat room in the placed chunks' maps (%s): the room can never end"),
           Chunks.IsEmpty() ? TEXT("none placed") : *Chunks);
}

void URoguelikeCombatManager::UnbindCombatRoom()
{
    if (ACombatRoom* Room = BoundCombatRoom.Get())
    {
        // The name must match the one used for binding, since the delegate is removed by object
        // and function name.
        Room->OnCombatRoomEnd.Remove(this, TEXT("OnBoundCombatRoomEnded"));
    }
    BoundCombatRoom.Reset();
}

void URoguelikeCombatManager::OnBoundCombatRoomEnded()
{
    OnCombatRoomEnded.Broadcast();
}

bool URoguelikeCombatManager::BuildRoomWaves(const TArray<int32>& DifficultyLevels, bool bStalkerRoom,
                                             bool bFirstRoom, bool bEliteRoom)
{
    // Set before the checks, so a first-room request that fails here stays pending; it is cleared
    // below once the first-room wave is built.
    bFirstRoomPending = bFirstRoom;
    ACombatRoom* Room = BoundCombatRoom.Get();
    if (!Room || !CombatConfig)
    {
        return false;
    }
    const RoguelikeWaveBuilder Builder(CombatConfig, RandomStream);
    const ::CombatRoomData& RoomData = Room->GetCombatRoomData();
    TArray<::Wave> Waves;
    // The first-room wave draws its spawn rows as it is built.
    const bool bFirstWaveBuilt = bFirstRoom && Builder.BuildFirstCombatRoomWave(RoomData, Waves);
    // Also covers a first room whose special wave could not be built. Difficulty levels {2, 3}
    // give two waves, in that order.
    if (!bFirstWaveBuilt)
    {
        for (const int32 Level : DifficultyLevels)
        {
            Waves.AddDefaulted_GetRef().SpawnParameters = Builder.BuildRoguelikeWaves(Level);
        }
    }
    // A room flagged as both stalker and elite counts as stalker.
    const ERoguelikeStampType StampType = bStalkerRoom  ? ERoguelikeStampType::Stalker
                                          : bEliteRoom ? ERoguelikeStampType::Elite
                                                       : ERoguelikeStampType::None;
    const RoguelikeStampEnemyEntry* Stamp = Builder.AddStampWave(StampType, Waves);
    if (bFirstWaveBuilt)
    {
        bFirstRoomPending = false;
    }
    // The first-room wave at index 0 already has its spawn rows, and a second draw would replace
    // them. With two waves, just index 1 is handled in that case, otherwise 0 and 1.
    for (int32 Index = bFirstWaveBuilt ? 1 : 0; Index < Waves.Num(); ++Index)
    {
        Builder.AssignRandomSpawnLocationIDs(RoomData, Waves[Index]);
    }
    // The room's authored waves give way to the drawn ones (its runtime waves are made again).
    Room->ReplaceWaveList(Waves);
    if (Stamp)
    {
        // The cutscenes are tied to the last wave in the list, so no wave may be added between
        // AddStampWave and this call.
        ApplyRoguelikeRoomCutscenes(Room, *Stamp, Waves.Num() - 1);
    }
    // True when at least one wave has something to spawn. The room's list has been replaced by
    // now, whatever the result.
    return Waves.ContainsByPredicate([](const ::Wave& Wave) { return !Wave.SpawnParameters.IsEmpty(); });
}

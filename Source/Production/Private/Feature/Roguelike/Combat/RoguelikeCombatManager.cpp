#include "Feature/Roguelike/Combat/RoguelikeCombatManager.h"

#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Encounter/RandomWave/RoguelikeRoomCutscenes.h"
#include "Feature/Encounter/RandomWave/RoguelikeRoomWaveBuilder.h"
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"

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

void URoguelikeCombatManager::BindCombatRoom(const TArray<PlacedChunk>& PlacedChunks)
{
    for (const PlacedChunk& Chunk : PlacedChunks)
    {
        for (const TWeakObjectPtr<ULevelStreaming>& Streaming : Chunk.StreamingLevels)
        {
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
}

void URoguelikeCombatManager::UnbindCombatRoom()
{
    if (ACombatRoom* Room = BoundCombatRoom.Get())
    {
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
    bFirstRoomPending = bFirstRoom;
    ACombatRoom* Room = BoundCombatRoom.Get();
    if (!Room || !CombatConfig)
    {
        return false;
    }
    const RoguelikeRoomWaveBuilder Builder(CombatConfig, RandomStream);
    TArray<::Wave> Waves;
    bool bFirstWaveBuilt = false;
    if (bFirstRoom)
    {
        ::Wave First;
        bFirstWaveBuilt = Builder.BuildFirstCombatRoomWave(First);
        if (bFirstWaveBuilt)
        {
            Waves.Add(First);
        }
    }
    if (!bFirstWaveBuilt)
    {
        for (const int32 Level : DifficultyLevels)
        {
            Waves.Add(Builder.BuildRoguelikeWaves(Level));
        }
    }
    const RoguelikeStampEnemyEntry* Stamp =
        bStalkerRoom || bEliteRoom ? Builder.AddStampWave(Waves, bStalkerRoom) : nullptr;
    if (bFirstWaveBuilt)
    {
        bFirstRoomPending = false;
    }
    Builder.AssignRandomSpawnLocationIDs(*Room, Waves);
    // The room's authored waves give way to the drawn ones.
    Room->CombatRoomData.WaveList = Waves;
    if (Stamp)
    {
        ApplyRoguelikeRoomCutscenes(Room, *Stamp, Waves.Num() - 1);
    }
    return Waves.ContainsByPredicate([](const ::Wave& Wave) { return !Wave.SpawnParameters.IsEmpty(); });
}

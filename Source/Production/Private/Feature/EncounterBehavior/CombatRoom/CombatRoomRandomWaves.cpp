// The combat room's loop settings and random waves: the stage run's loop chooses the pool, the
// run's seed and the room's identifier seed the draw.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Feature/Encounter/RandomWave/RoguelikeRoomCutscenes.h"
#include "Feature/Encounter/RandomWave/RoguelikeWaveBuilder.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Math/RandomStream.h"
#include "Templates/TypeHash.h"

#include <cstdlib>

DEFINE_LOG_CATEGORY_STATIC(LogCombatRoomRandomWaves, Log, All);

namespace
{
// The entry for loop L of N entries: min(L, N) - 1, the first for L <= 1; null without entries.
template <class T> const T* ChooseForLoop(const TArray<T>& Entries, int32 Loop)
{
    if (Entries.IsEmpty())
    {
        return nullptr;
    }
    return &Entries[Loop <= 1 ? 0 : FMath::Min(Loop, Entries.Num()) - 1];
}
} // namespace

int32 ACombatRoom::GetRandomWaveSeed(int32 RunSeed, FName RoomUniqueID)
{
    return int32(HashCombine(uint32(RunSeed), GetTypeHash(RoomUniqueID.ToString())));
}

void ACombatRoom::SelectLoopSettings()
{
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    const int32 Loop = StageRun ? StageRun->GetLoop() : 1;
    const CombatRoomRandomEnemyPoolLoop* Pool = ChooseForLoop(RandomEnemyPool.Loops, Loop);
    ActiveRandomEnemyPool = Pool ? *Pool : CombatRoomRandomEnemyPoolLoop();
    const CombatRoomLoopSettings* Settings = ChooseForLoop(LoopSettings, Loop);
    ActiveLoopSettings = Settings ? *Settings : CombatRoomLoopSettings();
    bLoopBossApplied = false;
}

void ACombatRoom::BuildRandomWaves()
{
    if (!ActiveRandomEnemyPool.EnemyPool)
    {
        if (!ActiveRandomEnemyPool.WaveDifficulties.IsEmpty())
        {
            UE_LOG(LogCombatRoomRandomWaves, Warning,
                   TEXT("Combat room %s: its random pool has difficulties but no config; the authored waves stay"),
                   *UniqueID.ToString());
        }
        return;
    }
    if (ActiveRandomEnemyPool.WaveDifficulties.IsEmpty())
    {
        return;
    }
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    const int32 Seed = StageRun && StageRun->IsRunActive()
                           ? GetRandomWaveSeed(StageRun->GetRunState().Seed, UniqueID)
                           : int32(std::rand());
    FRandomStream Stream(Seed);
    const RoguelikeWaveBuilder Builder(ActiveRandomEnemyPool.EnemyPool, Stream);
    RoguelikeWaveBuildResult Result =
        Builder.BuildWaves(CombatRoomData, ActiveRandomEnemyPool, RandomEnemyPool.Stamp, ActiveLoopSettings.SpawnBudget);
    if (!Result.bHasEnemies && !Result.bHasStamp)
    {
        UE_LOG(LogCombatRoomRandomWaves, Log, TEXT("Combat room %s drew no enemies: the authored waves stay"),
               *UniqueID.ToString());
        return;
    }
    CombatRoomData.WaveList = MoveTemp(Result.Waves);
    if (Result.bHasStamp)
    {
        // The stamp enemy's wave is the last one: its introduction and farewell become the room's.
        ApplyRoguelikeRoomCutscenes(this, Result.StampEntry, CombatRoomData.WaveList.Num() - 1);
    }
}

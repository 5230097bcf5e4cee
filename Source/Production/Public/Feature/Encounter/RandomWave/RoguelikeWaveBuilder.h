// The random waves of a combat room: the enemy pool a room draws from on each loop of a run
// (CombatRoomRandomEnemyPool), and RoguelikeWaveBuilder, which draws waves, the extra elite or
// stalker wave and the first room's wave from a URoguelikeCombatConfig.
//
// Rules a caller must know:
// - Every draw of a builder comes from the one stream it was given, in this order: per drawn
//   wave its count and then its enemies, then the stamp, then the spawn rows wave by wave and
//   entry by entry; one seed gives one result.
// - A difficulty value of -1 keeps the authored wave of that position with its spawn rows; a
//   difficulty that no entry of the config has gives an empty wave.
// - Only classes with a class default are drawn; an entry without one is logged and skipped.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Math/RandomStream.h"
#include "Templates/SubclassOf.h"

class ACharacterAIBase;

// The pool of one loop: the config the waves are drawn from and one difficulty per wave (-1:
// the authored wave stays).
struct PRODUCTION_API CombatRoomRandomEnemyPoolLoop
{
    DECLARE_STRUCT(CombatRoomRandomEnemyPoolLoop)
    URoguelikeCombatConfig* EnemyPool = nullptr;
    TArray<int32> WaveDifficulties;
};

// A room's random pools by loop and the special enemy added as its last wave.
struct PRODUCTION_API CombatRoomRandomEnemyPool
{
    DECLARE_STRUCT(CombatRoomRandomEnemyPool)
    TArray<CombatRoomRandomEnemyPoolLoop> Loops;
    ERoguelikeStampType Stamp = ERoguelikeStampType::None;
    // Kept so that older content loads; nothing reads them.
    URoguelikeCombatConfig* EnemyPool = nullptr;
    TArray<int32> WaveDifficulties;
};

// What BuildWaves drew.
struct PRODUCTION_API RoguelikeWaveBuildResult
{
    TArray<::Wave> Waves;
    // The stamp enemy chosen; unset (bHasStamp false) when none was added.
    bool bHasStamp = false;
    RoguelikeStampEnemyEntry StampEntry;
    bool bHasEnemies = false;
};

class PRODUCTION_API RoguelikeWaveBuilder
{
public:
    RoguelikeWaveBuilder(const URoguelikeCombatConfig* InConfig, FRandomStream& InStream)
        : Config(InConfig), Stream(InStream)
    {
    }

    // One wave per difficulty of PoolLoop, then the stamp wave, then the spawn rows of the drawn
    // waves; SpawnBudget above 0 replaces every difficulty's own budget.
    RoguelikeWaveBuildResult BuildWaves(const ::CombatRoomData& CombatRoomData,
                                        const CombatRoomRandomEnemyPoolLoop& PoolLoop, ERoguelikeStampType Stamp,
                                        float SpawnBudget);
    // The spawn entries of one wave of the difficulty (none without such a difficulty).
    TArray<::SpawnParameter> BuildRoguelikeWaves(int32 DifficultyLevel, float SpawnBudget);
    // Adds the elite or stalker wave of one drawn candidate; the wave before it then waits until
    // it is cleared. False (nothing added) for no stamp or no valid candidate.
    bool AppendStampWave(ERoguelikeStampType Stamp, TArray<::Wave>& Waves, RoguelikeStampEnemyEntry* OutEntry);
    // Appends one wave of the config's first-room enemies; false when none could be built.
    bool BuildFirstRoomWave(const ::CombatRoomData& CombatRoomData, TArray<::Wave>& Waves);
    // Each entry of the wave, in order, gets a drawn spawn-transform list's ID, unless the room uses
    // its spawn points or has no lists.
    void AssignRandomSpawnLocationIDs(const ::CombatRoomData& CombatRoomData, ::Wave& Wave);

private:
    const URoguelikeCombatConfig* Config = nullptr;
    FRandomStream& Stream;
};

// The config entry describing EnemyClass: the first of the same class in WaveEnemies,
// EliteRoomEnemies, StalkerRoomEnemies, EliteEnemies, StalkerEnemies; null for none.
PRODUCTION_API const RoguelikeEnemyEntry* FindEnemyEntryForClass(const URoguelikeCombatConfig* Config,
                                                                 TSubclassOf<ACharacterAIBase> EnemyClass);
// Rounded to the nearest integer, halves up.
PRODUCTION_API int32 RoundSpawnBudget(float Budget);

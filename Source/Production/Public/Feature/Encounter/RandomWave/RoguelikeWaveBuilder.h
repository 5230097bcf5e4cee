// The random waves of combat rooms: the enemy pool a room draws from on each loop of a run
// (CombatRoomRandomEnemyPool), and RoguelikeWaveBuilder, which draws waves, the extra elite or
// stalker wave and the first room's wave from a URoguelikeCombatConfig. The combat room's own
// random waves and the roguelike run's rooms both draw through this one builder.
//
// Rules a caller must know:
// - DrawIndex(N): one step of the stream, trunc(fraction x N) (0 when N is 0 or less).
// - Every draw of a builder comes from the one stream it was given, in this order: per drawn
//   wave its count and then its enemies, then the stamp, then the spawn rows wave by wave and
//   entry by entry; one seed gives one result. The first-room wave draws its rows as it is built.
// - A budget is rounded halves up; below 1 the wave is empty. A difficulty value of -1 keeps the
//   authored wave of that position with its spawn rows (BuildWaves); a difficulty that no entry
//   of the config has gives an empty wave (logged).
// - Only classes with a class default are drawn, as wave enemies and as stamp enemies; wave
//   entries with a cost of 0 or less are never drawn. Draws that cost more than is left, or that
//   pass the cap of one character type (matched through the tag hierarchy), are refused, within
//   an attempt limit. Duplicates are allowed.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "GameplayTagContainer.h"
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

// A wave enemy that may be drawn, with the character types of its class.
struct PRODUCTION_API RoguelikeWaveCandidate
{
    const RoguelikeEnemyEntry* Entry = nullptr;
    FGameplayTagContainer CharacterTypes;
};

class PRODUCTION_API RoguelikeWaveBuilder
{
public:
    RoguelikeWaveBuilder(const URoguelikeCombatConfig* InConfig, FRandomStream& InStream)
        : Config(InConfig), Stream(InStream)
    {
    }

    // One step of the stream: an index in 0..N-1.
    int32 DrawIndex(int32 N) const;

    // One wave per difficulty of PoolLoop, then the stamp wave, then the spawn rows of the drawn
    // waves; SpawnBudget above 0 replaces every difficulty's own budget.
    RoguelikeWaveBuildResult BuildWaves(const ::CombatRoomData& CombatRoomData,
                                        const CombatRoomRandomEnemyPoolLoop& PoolLoop, ERoguelikeStampType Stamp,
                                        float SpawnBudget) const;
    // The spawn entries of one wave of the difficulty (none without such a difficulty); a
    // SpawnBudget above 0 replaces the difficulty's own budget.
    TArray<::SpawnParameter> BuildRoguelikeWaves(int32 DifficultyLevel, float SpawnBudget = 0.0f) const;
    // The entries chosen for the budget, in the order drawn.
    TArray<const RoguelikeEnemyEntry*> SelectEnemiesForBudget(const RoguelikeDifficultyEntry& Difficulty,
                                                              const TArray<RoguelikeWaveCandidate>& Candidates,
                                                              int32 Budget) const;
    // Adds the elite or stalker wave of one drawn candidate; the wave before it then waits until
    // it is cleared. Null (nothing added) for no stamp or no candidate; else the entry chosen.
    const RoguelikeStampEnemyEntry* AddStampWave(ERoguelikeStampType Stamp, TArray<::Wave>& Waves) const;
    // Appends one wave of the config's first-room enemies, each with the montage of its class's
    // entry, and draws that wave's spawn rows; false when none could be built.
    bool BuildFirstCombatRoomWave(const ::CombatRoomData& CombatRoomData, TArray<::Wave>& Waves) const;
    // Each entry of the wave, in order, gets a drawn spawn-transform list's ID, unless the room uses
    // its spawn points or has no lists.
    void AssignRandomSpawnLocationIDs(const ::CombatRoomData& CombatRoomData, ::Wave& Wave) const;

    // The stamp entries that may be drawn: those whose class has a class default.
    static TArray<const RoguelikeStampEnemyEntry*> StampCandidates(const TArray<RoguelikeStampEnemyEntry>& Entries);
    static bool HasUsableStampEntry(const TArray<RoguelikeStampEnemyEntry>& Entries)
    {
        return !StampCandidates(Entries).IsEmpty();
    }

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

// RoguelikeRoomWaveBuilder: draws a combat room's waves from a roguelike combat configuration against
// a spawn budget, the fixed first-room wave and the elite or stalker stamp wave, and gives every
// spawn a random spawn location of the room. Every draw advances the stream it was given, so the
// waves follow from the stream's seed.
//
// Rules a caller must know:
// - DrawIndex(N): one stream step, trunc(fraction x N).
// - A difficulty level no entry matches, or a budget that rounds (halves up) below 1, gives an
//   empty wave; entries without a class or with a cost of 0 or less are never drawn.
// - The enemy count is drawn from the difficulty's range (its Min when Max is below Min); draws
//   that cost more than is left, or that pass the cap of one character type (matched through the
//   tag hierarchy), are refused, within an attempt limit. Duplicates are allowed.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "GameplayTagContainer.h"
#include "Math/RandomStream.h"

class ACombatRoom;
class URoguelikeCombatConfig;
struct RoguelikeDifficultyEntry;
struct RoguelikeEnemyEntry;
struct RoguelikeStampEnemyEntry;

// A wave enemy that may be drawn, with the character types of its class.
struct PRODUCTION_API RoguelikeWaveCandidate
{
    const RoguelikeEnemyEntry* Entry = nullptr;
    FGameplayTagContainer CharacterTypes;
};

struct PRODUCTION_API RoguelikeRoomWaveBuilder
{
    const URoguelikeCombatConfig* CombatConfig = nullptr;
    FRandomStream& Stream;

    RoguelikeRoomWaveBuilder(const URoguelikeCombatConfig* InConfig, FRandomStream& InStream)
        : CombatConfig(InConfig), Stream(InStream)
    {
    }

    int32 DrawIndex(int32 N) const;
    // One wave of the difficulty level (BudgetOverride above 0 replaces the entry's budget).
    ::Wave BuildRoguelikeWaves(int32 DifficultyLevel, float BudgetOverride = 0.0f) const;
    // The entries chosen for the budget, in the order drawn.
    TArray<const RoguelikeEnemyEntry*>
    SelectEnemiesForBudget(const RoguelikeDifficultyEntry& Difficulty,
                           const TArray<RoguelikeWaveCandidate>& Candidates, int32 Budget) const;
    // One spawn per first-room enemy class, with the spawn montage of its wave entry; false when
    // there is none.
    bool BuildFirstCombatRoomWave(::Wave& OutWave) const;
    // Appends a wave of one stamp enemy drawn from the stalker or elite pool (the wave before it
    // then ends when its last member is down); null when the pool has no usable entry.
    const RoguelikeStampEnemyEntry* AddStampWave(TArray<::Wave>& InOutWaves, bool bStalker) const;
    // Unless the room spawns at spawn-point actors or has no spawn locations, every spawn gets the
    // identifier of a drawn location.
    void AssignRandomSpawnLocationIDs(const ACombatRoom& Room, TArray<::Wave>& InOutWaves) const;

    // Budgets are rounded halves up.
    static int32 RoundBudget(float Budget);
    static bool HasUsableStampEntry(const TArray<RoguelikeStampEnemyEntry>& Entries);
};

/*
 * Builds the waves of a roguelike combat room from the config's lists, using one random stream for
 * every choice. A normal wave is bought with a budget set by the difficulty, the first room uses a
 * fixed list, and a stamp wave with a single elite or stalker enemy can be appended. Spawn
 * locations are drawn separately for waves that already exist. Each draw advances the stream, so
 * adding, dropping or reordering draws changes all later results for the same seed.
 */
#include "Feature/Encounter/RandomWave/RoguelikeRoomWaveBuilder.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/SpawnParameter.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Enemy/CharacterAIBase.h"

#include <limits>

namespace
{
SpawnParameter SpawnOf(const RoguelikeEnemyEntry& Entry)
{
    SpawnParameter Spawn;
    BuildSpawnInstanceFromClass(Entry.CharacterAIClass, Spawn);
    Spawn.SpawnAnimMontage = Entry.SpawnAnimMontage;
    Spawn.IntroLevelSequence = Entry.IntroLevelSequence;
    return Spawn;
}
} // namespace

int32 RoguelikeRoomWaveBuilder::DrawIndex(int32 N) const
{
    // The fraction is at least 0 and below 1, so the result runs from 0 to N - 1: with N = 4, 0.75
    // gives 3. N = 0 gives 0, which is no valid index, so callers must rule out empty arrays
    // first.
    return static_cast<int32>(Stream.GetFraction() * static_cast<float>(N));
}

int32 RoguelikeRoomWaveBuilder::RoundBudget(float Budget)
{
    // Rounds halves up: 2.5 becomes 3 and 2.4 becomes 2. A budget of 0.4 becomes 0, which yields
    // an empty wave.
    return static_cast<int32>(FMath::FloorToFloat(Budget + 0.5f));
}

bool RoguelikeRoomWaveBuilder::HasUsableStampEntry(const TArray<RoguelikeStampEnemyEntry>& Entries)
{
    // Uses the same test as AddStampWave, so a list that passes here has at least one entry to
    // draw from there.
    return Entries.ContainsByPredicate([](const RoguelikeStampEnemyEntry& Entry)
                                       { return Entry.CharacterAIClass != nullptr; });
}

::Wave RoguelikeRoomWaveBuilder::BuildRoguelikeWaves(int32 DifficultyLevel, float BudgetOverride) const
{
    ::Wave Result;
    if (!CombatConfig || CombatConfig->WaveEnemies.IsEmpty())
    {
        return Result;
    }
    const RoguelikeDifficultyEntry* Difficulty =
        CombatConfig->Difficulties.FindByPredicate([DifficultyLevel](const RoguelikeDifficultyEntry& Entry)
                                                   { return Entry.DifficultyLevel == DifficultyLevel; });
    if (!Difficulty)
    {
        return Result;
    }
    // An override of zero or less means "none", and the difficulty's own budget applies.
    const int32 Budget = RoundBudget(BudgetOverride > 0.0f ? BudgetOverride : Difficulty->SpawnBudget);
    if (Budget < 1)
    {
        return Result;
    }
    TArray<RoguelikeWaveCandidate> Candidates;
    for (const RoguelikeEnemyEntry& Entry : CombatConfig->WaveEnemies)
    {
        const ACharacterAIBase* Defaults =
            Entry.CharacterAIClass ? Entry.CharacterAIClass.GetDefaultObject() : nullptr;
        // A free entry would never use up the budget, and a negative cost would raise it, so
        // neither may become a candidate.
        if (!Defaults || Entry.SpawnCost <= 0)
        {
            continue;
        }
        RoguelikeWaveCandidate Candidate;
        // Points into the config's own array, which must not change while the candidates are in
        // use.
        Candidate.Entry = &Entry;
        Candidate.CharacterTypes = Defaults->CharacterTypes;
        Candidates.Add(Candidate);
    }
    for (const RoguelikeEnemyEntry* Chosen : SelectEnemiesForBudget(*Difficulty, Candidates, Budget))
    {
        Result.SpawnParameters.Add(SpawnOf(*Chosen));
    }
    return Result;
}

TArray<const RoguelikeEnemyEntry*>
RoguelikeRoomWaveBuilder::SelectEnemiesForBudget(const RoguelikeDifficultyEntry& Difficulty,
                                             const TArray<RoguelikeWaveCandidate>& Candidates,
                                             int32 Budget) const
{
    TArray<const RoguelikeEnemyEntry*> Chosen;
    const bool bCapped = Difficulty.bLimitCharacterType && Difficulty.LimitedCharacterType.IsValid();
    // Cheapest candidate price. Once the budget falls below it nothing can be bought, and the
    // drawing can stop early.
    int32 MinCost = std::numeric_limits<int32>::max();
    for (const RoguelikeWaveCandidate& Candidate : Candidates)
    {
        MinCost = FMath::Min(MinCost, Candidate.Entry->SpawnCost);
    }
    const ::IntRange& Count = Difficulty.EnemyCount;
    // Draws from Min to Max, both included: for 2 to 4, DrawIndex(3) adds 0, 1 or 2. If Max is
    // below Min, Min is used and no draw is made.
    const int32 Target =
        Count.Max >= Count.Min ? Count.Min + DrawIndex(Count.Max - Count.Min + 1) : Count.Min;
    const int32 N = Candidates.Num();
    // Bounds the loop when only refused candidates remain, such as when the capped type is full
    // and the rest cost too much. A target of 4 with 5 candidates allows 40 attempts. The 64-bit
    // type keeps the product from overflowing.
    const int64 AttemptLimit = static_cast<int64>(Target) * FMath::Max(1, N) * 2;
    int64 Attempts = 0;
    int32 CappedChosen = 0;
    while (Chosen.Num() < Target)
    {
        // The N == 0 test also protects the DrawIndex call below from indexing an empty array.
        if (N == 0 || Attempts >= AttemptLimit || Budget < MinCost)
        {
            break;
        }
        // Nothing is removed after a draw, so one entry can be chosen several times in a wave.
        const RoguelikeWaveCandidate& Candidate = Candidates[DrawIndex(N)];
        const bool bOfCappedType =
            bCapped && Candidate.CharacterTypes.HasTag(Difficulty.LimitedCharacterType);
        // A refused draw costs an attempt but no budget. A maximum of 0 keeps the capped type out
        // entirely.
        if (Candidate.Entry->SpawnCost > Budget ||
            (bOfCappedType && CappedChosen >= Difficulty.MaxOfLimitedCharacterType))
        {
            ++Attempts;
            continue;
        }
        Chosen.Add(Candidate.Entry);
        CappedChosen += bOfCappedType ? 1 : 0;
        // With a budget of 10, picks costing 4, 3 and 3 leave 6, 3 and 0, and the wave ends at
        // three enemies even if the target was five.
        Budget -= Candidate.Entry->SpawnCost;
        if (Budget < 1)
        {
            break;
        }
        ++Attempts;
    }
    return Chosen;
}

bool RoguelikeRoomWaveBuilder::BuildFirstCombatRoomWave(::Wave& OutWave) const
{
    if (!CombatConfig || CombatConfig->FirstCombatRoomEnemies.IsEmpty())
    {
        return false;
    }
    ::Wave First;
    for (const TSubclassOf<ACharacterAIBase>& EnemyClass : CombatConfig->FirstCombatRoomEnemies)
    {
        SpawnParameter Spawn;
        if (!BuildSpawnInstanceFromClass(EnemyClass, Spawn))
        {
            continue;
        }
        // The first room lists bare classes, so the spawn montage is borrowed from the first wave
        // entry of the same class, if there is one.
        if (const RoguelikeEnemyEntry* Entry = CombatConfig->WaveEnemies.FindByPredicate(
                [&EnemyClass](const RoguelikeEnemyEntry& Candidate)
                { return Candidate.CharacterAIClass == EnemyClass; }))
        {
            Spawn.SpawnAnimMontage = Entry->SpawnAnimMontage;
        }
        First.SpawnParameters.Add(Spawn);
    }
    if (First.SpawnParameters.IsEmpty())
    {
        return false;
    }
    // Written only on success; on a false return the caller's wave is unchanged.
    OutWave = First;
    return true;
}

const RoguelikeStampEnemyEntry* RoguelikeRoomWaveBuilder::AddStampWave(TArray<::Wave>& InOutWaves,
                                                                   bool bStalker) const
{
    if (!CombatConfig)
    {
        return nullptr;
    }
    const TArray<RoguelikeStampEnemyEntry>& Pool =
        bStalker ? CombatConfig->StalkerEnemies : CombatConfig->EliteEnemies;
    TArray<const RoguelikeStampEnemyEntry*> Usable;
    for (const RoguelikeStampEnemyEntry& Entry : Pool)
    {
        if (Entry.CharacterAIClass)
        {
            Usable.Add(&Entry);
        }
    }
    if (Usable.IsEmpty())
    {
        return nullptr;
    }
    const RoguelikeStampEnemyEntry* Stamp = Usable[DrawIndex(Usable.Num())];
    if (!InOutWaves.IsEmpty())
    {
        // Has to happen before the stamp wave is added, while Last() is still the wave ahead of
        // it. Its amount for the next wave is fixed at 0, whatever it held before.
        InOutWaves.Last().bOverrideNextWaveConditionAmount = true;
        InOutWaves.Last().NextWaveConditionAmount = 0;
    }
    ::Wave StampWave;
    StampWave.SpawnParameters.Add(SpawnOf(*Stamp));
    InOutWaves.Add(StampWave);
    // Points into the config's list and is valid only as long as that list is unchanged. The stamp
    // wave itself is now the last in InOutWaves.
    return Stamp;
}

void RoguelikeRoomWaveBuilder::AssignRandomSpawnLocationIDs(const ACombatRoom& Room,
                                                        TArray<::Wave>& InOutWaves) const
{
    const ::CombatRoomData& Data = Room.GetCombatRoomData();
    // Rooms that use spawn point actors keep the IDs they have. An empty transform list must stop
    // here, because the draw below would index into it.
    if (Data.bUseSpawnPointActor || Data.SpawnTransforms.IsEmpty())
    {
        return;
    }
    for (::Wave& Wave : InOutWaves)
    {
        for (SpawnParameter& Spawn : Wave.SpawnParameters)
        {
            // Each spawn draws on its own, so two enemies of a wave can get the same location.
            Spawn.SpawnLocationID = Data.SpawnTransforms[DrawIndex(Data.SpawnTransforms.Num())].ID;
        }
    }
}

/*
 * Turns a pool configuration into the enemy waves of a combat room. BuildWaves goes through the
 * loop's difficulties, keeps or redraws each wave, appends an optional stamp wave and then gives
 * out spawn locations; BuildFirstCombatRoomWave instead builds one wave from a fixed class list.
 * The random choices go through DrawIndex on one shared stream, so adding, dropping or reordering
 * a draw changes the results that follow it. Chosen entries are passed around as pointers into the
 * config's arrays, which must stay unmodified while a build runs.
 */
#include "Feature/Encounter/RandomWave/RoguelikeWaveBuilder.h"

#include "Feature/Encounter/CombatRoom/SpawnParameter.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

#include <cmath>
#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogRoguelikeWaves, Log, All);

IMPLEMENT_STRUCT(CombatRoomRandomEnemyPoolLoop, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, EnemyPool, Flags);
    REFLECT_PROPERTY(Struct, WaveDifficulties, Flags);
}

IMPLEMENT_STRUCT(CombatRoomRandomEnemyPool, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Loops, Flags);
    REFLECT_PROPERTY(Struct, Stamp, Flags);
    REFLECT_PROPERTY(Struct, EnemyPool, CPF_Edit);
    REFLECT_PROPERTY(Struct, WaveDifficulties, CPF_Edit);
}

namespace
{
// Null for a null class, so callers can test class and default object in one go.
const ACharacterAIBase* ClassDefault(TSubclassOf<ACharacterAIBase> Class)
{
    return Class ? Class->GetDefaultObject<ACharacterAIBase>() : nullptr;
}

FString ConfigName(const URoguelikeCombatConfig* Config)
{
    return Config ? Config->GetName() : FString(TEXT("(none)"));
}

// A spawn entry of the enemy entry's class with its montage and intro; false (logged) when the
// class has no class default.
bool BuildEntry(const RoguelikeEnemyEntry& Enemy, const URoguelikeCombatConfig* Config, ::SpawnParameter& Out)
{
    if (!BuildSpawnInstanceFromClass(Enemy.CharacterAIClass, Out))
    {
        UE_LOG(LogRoguelikeWaves, Warning, TEXT("Enemy pool %s: an entry has no enemy class with a class default"),
               *ConfigName(Config));
        return false;
    }
    // Each chosen enemy gets an entry of its own: drawing the same enemy three times gives three
    // entries of amount 1, and each can then receive its own location.
    Out.SpawnAmount = 1;
    Out.SpawnAnimMontage = Enemy.SpawnAnimMontage;
    Out.IntroLevelSequence = Enemy.IntroLevelSequence;
    return true;
}
} // namespace

// Rounds halves upwards: 2.5 becomes 3 and 2.4 becomes 2. The sum is done in double because in
// float a value just under 0.5 could round up to 1 when 0.5 is added.
int32 RoundSpawnBudget(float Budget)
{
    return int32(std::floor(double(Budget) + 0.5));
}

int32 RoguelikeWaveBuilder::DrawIndex(int32 N) const
{
    // The stream steps even for an empty range, so that every draw of the order costs one step.
    const float Fraction = Stream.GetFraction();
    return N > 0 ? int32(Fraction * float(N)) : 0;
}

// Draws the spawn entries of one wave; an empty array is the answer to a missing config, an
// unknown difficulty or a budget that rounds below 1.
TArray<::SpawnParameter> RoguelikeWaveBuilder::BuildRoguelikeWaves(int32 DifficultyLevel, float SpawnBudget) const
{
    TArray<::SpawnParameter> Entries;
    if (!Config || Config->WaveEnemies.IsEmpty())
    {
        return Entries;
    }
    const RoguelikeDifficultyEntry* Difficulty = Config->Difficulties.FindByPredicate(
        [DifficultyLevel](const RoguelikeDifficultyEntry& Entry) { return Entry.DifficultyLevel == DifficultyLevel; });
    if (!Difficulty)
    {
        UE_LOG(LogRoguelikeWaves, Warning, TEXT("Enemy pool %s has no difficulty %d: the wave is empty"),
               *Config->GetName(), DifficultyLevel);
        return Entries;
    }
    // A positive SpawnBudget replaces the difficulty's own. The choice is made before rounding, so
    // an override of 0.4 becomes 0 and gives an empty wave rather than falling back.
    const int32 Budget = RoundSpawnBudget(SpawnBudget > 0.0f ? SpawnBudget : Difficulty->SpawnBudget);
    if (Budget < 1)
    {
        return Entries;
    }
    TArray<RoguelikeWaveCandidate> Candidates;
    for (const RoguelikeEnemyEntry& Enemy : Config->WaveEnemies)
    {
        const ACharacterAIBase* Defaults = ClassDefault(Enemy.CharacterAIClass);
        if (!Defaults)
        {
            if (Enemy.CharacterAIClass)
            {
                UE_LOG(LogRoguelikeWaves, Warning, TEXT("Enemy pool %s: %s has no class default and is never drawn"),
                       *Config->GetName(), *Enemy.CharacterAIClass->GetName());
            }
            continue;
        }
        // Only positive costs take part: a zero cost would be free, and a negative one would raise
        // the remaining budget with each draw.
        if (Enemy.SpawnCost > 0)
        {
            Candidates.Add({&Enemy, Defaults->CharacterTypes});
        }
    }
    for (const RoguelikeEnemyEntry* Chosen : SelectEnemiesForBudget(*Difficulty, Candidates, Budget))
    {
        ::SpawnParameter Entry;
        if (BuildEntry(*Chosen, Config, Entry))
        {
            Entries.Add(Entry);
        }
    }
    return Entries;
}

// Draws with replacement until the target count is reached, the budget cannot pay for the cheapest
// candidate or the attempts run out. With costs 3 and 5, budget 10 and target 4, drawing 5 and
// then 3 leaves 2, so the wave ends with two enemies.
TArray<const RoguelikeEnemyEntry*>
RoguelikeWaveBuilder::SelectEnemiesForBudget(const RoguelikeDifficultyEntry& Difficulty,
                                             const TArray<RoguelikeWaveCandidate>& Candidates, int32 Budget) const
{
    TArray<const RoguelikeEnemyEntry*> Chosen;
    // The cap needs both the switch and a valid tag; otherwise CappedChosen stays 0 and no draw is
    // refused on account of its type.
    const bool bCapped = Difficulty.bLimitCharacterType && Difficulty.LimitedCharacterType.IsValid();
    int32 Cheapest = std::numeric_limits<int32>::max();
    for (const RoguelikeWaveCandidate& Candidate : Candidates)
    {
        Cheapest = FMath::Min(Cheapest, Candidate.Entry->SpawnCost);
    }
    // The asset's load puts the count within range; a difficulty made elsewhere is held there too,
    // so the draw's arithmetic cannot overflow.
    const int32 Min = FMath::Clamp(Difficulty.EnemyCount.Min, 0, URoguelikeCombatConfig::MaxEnemiesPerWave);
    const int32 Max = FMath::Clamp(Difficulty.EnemyCount.Max, 0, URoguelikeCombatConfig::MaxEnemiesPerWave);
    // Both ends are included: for 2 to 5, DrawIndex(4) adds 0 to 3. If Max is below Min, Min is
    // taken and the stream does not step.
    const int32 Target = Max < Min ? Min : Min + DrawIndex(Max - Min + 1);
    const int32 N = Candidates.Num();
    // Ends the loop when the candidates left are affordable but barred by the type cap. A target
    // of 3 with 4 candidates allows 24 draws, successful ones included.
    const int64 MaxAttempts = int64(Target) * FMath::Max(N, 1) * 2;
    int64 Attempts = 0;
    int32 CappedChosen = 0;
    while (Chosen.Num() < Target)
    {
        // Tested before the draw, as an empty candidate list has no element to index.
        if (N == 0 || Attempts >= MaxAttempts || Budget < Cheapest)
        {
            break;
        }
        const RoguelikeWaveCandidate& Candidate = Candidates[DrawIndex(N)];
        // HasTag matches the tag itself and every child of it.
        const bool bOfCappedType = bCapped && Candidate.CharacterTypes.HasTag(Difficulty.LimitedCharacterType);
        // A refused draw uses up an attempt but leaves the budget and the counts alone.
        if (Candidate.Entry->SpawnCost > Budget ||
            (bOfCappedType && CappedChosen >= Difficulty.MaxOfLimitedCharacterType))
        {
            ++Attempts;
            continue;
        }
        Chosen.Add(Candidate.Entry);
        CappedChosen += bOfCappedType ? 1 : 0;
        Budget -= Candidate.Entry->SpawnCost;
        if (Budget < 1)
        {
            break;
        }
        ++Attempts;
    }
    return Chosen;
}

// Filters out entries that cannot be spawned before the draw, so the remaining ones have equal
// shares. The pointers refer into Entries, which must outlive them.
TArray<const RoguelikeStampEnemyEntry*>
RoguelikeWaveBuilder::StampCandidates(const TArray<RoguelikeStampEnemyEntry>& Entries)
{
    TArray<const RoguelikeStampEnemyEntry*> Candidates;
    for (const RoguelikeStampEnemyEntry& Entry : Entries)
    {
        if (ClassDefault(Entry.CharacterAIClass))
        {
            Candidates.Add(&Entry);
        }
    }
    return Candidates;
}

// Appends a wave with a single stamp enemy and returns its config entry. On null, Waves is
// unchanged. Stamp enemies are not charged to the spawn budget.
const RoguelikeStampEnemyEntry* RoguelikeWaveBuilder::AddStampWave(ERoguelikeStampType Stamp,
                                                                   TArray<::Wave>& Waves) const
{
    if (Stamp == ERoguelikeStampType::None || !Config)
    {
        return nullptr;
    }
    // Any stamp other than None and Elite draws from the stalker list.
    const TArray<const RoguelikeStampEnemyEntry*> Candidates =
        StampCandidates(Stamp == ERoguelikeStampType::Elite ? Config->EliteEnemies : Config->StalkerEnemies);
    if (Candidates.IsEmpty())
    {
        return nullptr;
    }
    const RoguelikeStampEnemyEntry* Chosen = Candidates[DrawIndex(Candidates.Num())];
    ::SpawnParameter Entry;
    if (!BuildEntry(*Chosen, Config, Entry))
    {
        return nullptr;
    }
    // The wave that was last now has a successor, so its condition for moving on is set
    // explicitly. This must come before the append, after which Last() would be the stamp wave
    // itself.
    if (!Waves.IsEmpty())
    {
        Waves.Last().bOverrideNextWaveConditionAmount = true;
        Waves.Last().NextWaveConditionAmount = 0;
    }
    Waves.AddDefaulted_GetRef().SpawnParameters = {Entry};
    return Chosen;
}

// Builds one wave with an enemy for each listed class, repeats included, and skips classes that
// cannot be spawned. If none is left it returns false and does not touch Waves.
bool RoguelikeWaveBuilder::BuildFirstCombatRoomWave(const ::CombatRoomData& CombatRoomData,
                                                    TArray<::Wave>& Waves) const
{
    if (!Config || Config->FirstCombatRoomEnemies.IsEmpty())
    {
        return false;
    }
    ::Wave First;
    for (const TSubclassOf<ACharacterAIBase>& Class : Config->FirstCombatRoomEnemies)
    {
        ::SpawnParameter Entry;
        if (!BuildSpawnInstanceFromClass(Class, Entry))
        {
            UE_LOG(LogRoguelikeWaves, Warning, TEXT("Enemy pool %s: a first-room enemy has no class default"),
                   *Config->GetName());
            continue;
        }
        Entry.SpawnAmount = 1;
        // The fixed list holds classes alone, so the montage is borrowed from a config entry of
        // the same class. A class without one still spawns.
        if (const RoguelikeEnemyEntry* Known = FindEnemyEntryForClass(Config, Class))
        {
            Entry.SpawnAnimMontage = Known->SpawnAnimMontage;
        }
        First.SpawnParameters.Add(Entry);
    }
    if (First.SpawnParameters.IsEmpty())
    {
        return false;
    }
    // Locations are written to the element stored in Waves, since First is copied into it.
    AssignRandomSpawnLocationIDs(CombatRoomData, Waves.Add_GetRef(First));
    return true;
}

void RoguelikeWaveBuilder::AssignRandomSpawnLocationIDs(const ::CombatRoomData& CombatRoomData, ::Wave& Wave) const
{
    // Without a transform to choose from, or when spawn point actors are in use, the IDs keep
    // their values and the stream does not step.
    if (CombatRoomData.bUseSpawnPointActor || CombatRoomData.SpawnTransforms.IsEmpty())
    {
        return;
    }
    for (::SpawnParameter& Entry : Wave.SpawnParameters)
    {
        // Locations are drawn independently, so two entries may share one.
        Entry.SpawnLocationID = CombatRoomData.SpawnTransforms[DrawIndex(CombatRoomData.SpawnTransforms.Num())].ID;
    }
}

// Wave N follows WaveDifficulties[N]. With {2, -1}, wave 0 is drawn at difficulty 2 and wave 1 is
// the room's own wave, or an empty one if the room has none at that index.
RoguelikeWaveBuildResult RoguelikeWaveBuilder::BuildWaves(const ::CombatRoomData& CombatRoomData,
                                                          const CombatRoomRandomEnemyPoolLoop& PoolLoop,
                                                          ERoguelikeStampType Stamp, float SpawnBudget) const
{
    RoguelikeWaveBuildResult Result;
    const TArray<int32>& Difficulties = PoolLoop.WaveDifficulties;
    for (int32 Index = 0; Index < Difficulties.Num(); ++Index)
    {
        ::Wave Wave = CombatRoomData.WaveList.IsValidIndex(Index) ? CombatRoomData.WaveList[Index] : ::Wave();
        // A redraw replaces the spawn parameters alone; other settings of the room's wave are
        // kept.
        if (Difficulties[Index] != -1)
        {
            Wave.SpawnParameters = BuildRoguelikeWaves(Difficulties[Index], SpawnBudget);
        }
        // Counted before the stamp wave is added, so bHasEnemies describes the pool's waves and
        // bHasStamp reports the stamp separately. Empty waves are added too, which keeps indexes
        // in step with Difficulties.
        Result.bHasEnemies |= !Wave.SpawnParameters.IsEmpty();
        Result.Waves.Add(MoveTemp(Wave));
    }
    if (const RoguelikeStampEnemyEntry* Chosen = AddStampWave(Stamp, Result.Waves))
    {
        Result.bHasStamp = true;
        Result.StampEntry = *Chosen;
    }
    for (int32 Index = 0; Index < Result.Waves.Num(); ++Index)
    {
        // Waves marked -1 keep the locations set in the room. The stamp wave lies past the end of
        // Difficulties, so the index test lets it through to get a location.
        if (!Difficulties.IsValidIndex(Index) || Difficulties[Index] != -1)
        {
            AssignRandomSpawnLocationIDs(CombatRoomData, Result.Waves[Index]);
        }
    }
    return Result;
}

// Looks for an exact class match, not a subclass. Lists are ranked in the order given below, so a
// class in both WaveEnemies and EliteEnemies yields its WaveEnemies entry.
const RoguelikeEnemyEntry* FindEnemyEntryForClass(const URoguelikeCombatConfig* Config,
                                                  TSubclassOf<ACharacterAIBase> EnemyClass)
{
    if (!Config || !EnemyClass)
    {
        return nullptr;
    }
    // Generic because the lists differ in element type; the explicit return type turns each hit
    // into a pointer to the common entry type.
    const auto Find = [&EnemyClass](const auto& List) -> const RoguelikeEnemyEntry*
    {
        for (const auto& Entry : List)
        {
            if (Entry.CharacterAIClass == EnemyClass)
            {
                return &Entry;
            }
        }
        return nullptr;
    };
    for (const RoguelikeEnemyEntry* Found :
         {Find(Config->WaveEnemies), Find(Config->EliteRoomEnemies), Find(Config->StalkerRoomEnemies),
          Find(Config->EliteEnemies), Find(Config->StalkerEnemies)})
    {
        if (Found)
        {
            return Found;
        }
    }
    return nullptr;
}

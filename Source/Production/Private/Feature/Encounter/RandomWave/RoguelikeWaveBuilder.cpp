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
const ACharacterAIBase* ClassDefault(TSubclassOf<ACharacterAIBase> Class)
{
    return Class ? Class->GetDefaultObject<ACharacterAIBase>() : nullptr;
}

// An entry of a pool built from the enemy entry's class with its montage and intro; false (logged)
// when the class has no class default.
bool BuildEntry(const RoguelikeEnemyEntry& Enemy, const URoguelikeCombatConfig* Config, ::SpawnParameter& Out)
{
    if (!BuildSpawnInstanceFromClass(Enemy.CharacterAIClass, Out))
    {
        UE_LOG(LogRoguelikeWaves, Warning, TEXT("Enemy pool %s: an entry has no enemy class with a class default"),
               Config ? *Config->GetName() : TEXT("(none)"));
        return false;
    }
    Out.SpawnAmount = 1;
    Out.SpawnAnimMontage = Enemy.SpawnAnimMontage;
    Out.IntroLevelSequence = Enemy.IntroLevelSequence;
    return true;
}
} // namespace

int32 RoundSpawnBudget(float Budget)
{
    return int32(std::floor(double(Budget) + 0.5));
}

TArray<::SpawnParameter> RoguelikeWaveBuilder::BuildRoguelikeWaves(int32 DifficultyLevel, float SpawnBudget)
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
    int32 Budget = RoundSpawnBudget(SpawnBudget > 0.0f ? SpawnBudget : Difficulty->SpawnBudget);
    if (Budget < 1)
    {
        return Entries;
    }
    TArray<const RoguelikeEnemyEntry*> Candidates;
    int32 Cheapest = std::numeric_limits<int32>::max();
    for (const RoguelikeEnemyEntry& Enemy : Config->WaveEnemies)
    {
        if (ClassDefault(Enemy.CharacterAIClass) && Enemy.SpawnCost > 0)
        {
            Candidates.Add(&Enemy);
            Cheapest = FMath::Min(Cheapest, Enemy.SpawnCost);
        }
    }
    const IntRange& Count = Difficulty->EnemyCount;
    const int32 Target = Count.Max < Count.Min ? Count.Min : Count.Min + Stream.RandHelper(Count.Max - Count.Min + 1);
    const bool bLimit = Difficulty->bLimitCharacterType && Difficulty->LimitedCharacterType.IsValid();
    const int64 MaxAttempts = int64(Target) * FMath::Max(Candidates.Num(), 1) * 2;
    int64 Attempts = 0;
    int32 Picked = 0;
    int32 LimitedPicked = 0;
    while (Picked < Target)
    {
        if (Candidates.IsEmpty() || Attempts >= MaxAttempts || Budget < Cheapest)
        {
            break;
        }
        const RoguelikeEnemyEntry& Candidate = *Candidates[Stream.RandHelper(Candidates.Num())];
        const bool bIsLimited =
            bLimit && ClassDefault(Candidate.CharacterAIClass)->CharacterTypes.HasTag(Difficulty->LimitedCharacterType);
        if ((bIsLimited && LimitedPicked >= Difficulty->MaxOfLimitedCharacterType) || Candidate.SpawnCost > Budget)
        {
            ++Attempts;
            continue;
        }
        ::SpawnParameter Entry;
        if (BuildEntry(Candidate, Config, Entry))
        {
            Entries.Add(Entry);
        }
        ++Picked;
        LimitedPicked += bIsLimited ? 1 : 0;
        Budget -= Candidate.SpawnCost;
        ++Attempts;
        if (Budget <= 0)
        {
            break;
        }
    }
    return Entries;
}

bool RoguelikeWaveBuilder::AppendStampWave(ERoguelikeStampType Stamp, TArray<::Wave>& Waves,
                                           RoguelikeStampEnemyEntry* OutEntry)
{
    if (Stamp == ERoguelikeStampType::None || !Config)
    {
        return false;
    }
    const TArray<RoguelikeStampEnemyEntry>& Pool =
        Stamp == ERoguelikeStampType::Elite ? Config->EliteEnemies : Config->StalkerEnemies;
    TArray<const RoguelikeStampEnemyEntry*> Candidates;
    for (const RoguelikeStampEnemyEntry& Entry : Pool)
    {
        if (ClassDefault(Entry.CharacterAIClass))
        {
            Candidates.Add(&Entry);
        }
    }
    if (Candidates.IsEmpty())
    {
        return false;
    }
    const RoguelikeStampEnemyEntry& Chosen = *Candidates[Stream.RandHelper(Candidates.Num())];
    ::SpawnParameter Entry;
    if (!BuildEntry(Chosen, Config, Entry))
    {
        return false;
    }
    if (!Waves.IsEmpty())
    {
        Waves.Last().bOverrideNextWaveConditionAmount = true;
        Waves.Last().NextWaveConditionAmount = 0;
    }
    ::Wave& Added = Waves.AddDefaulted_GetRef();
    Added.SpawnParameters = {Entry};
    if (OutEntry)
    {
        *OutEntry = Chosen;
    }
    return true;
}

bool RoguelikeWaveBuilder::BuildFirstRoomWave(const ::CombatRoomData& CombatRoomData, TArray<::Wave>& Waves)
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
    ::Wave& Added = Waves.Add_GetRef(First);
    AssignRandomSpawnLocationIDs(CombatRoomData, Added);
    return true;
}

void RoguelikeWaveBuilder::AssignRandomSpawnLocationIDs(const ::CombatRoomData& CombatRoomData, ::Wave& Wave)
{
    if (CombatRoomData.bUseSpawnPointActor || CombatRoomData.SpawnTransforms.IsEmpty())
    {
        return;
    }
    for (::SpawnParameter& Entry : Wave.SpawnParameters)
    {
        Entry.SpawnLocationID = CombatRoomData.SpawnTransforms[Stream.RandHelper(CombatRoomData.SpawnTransforms.Num())].ID;
    }
}

RoguelikeWaveBuildResult RoguelikeWaveBuilder::BuildWaves(const ::CombatRoomData& CombatRoomData,
                                                          const CombatRoomRandomEnemyPoolLoop& PoolLoop,
                                                          ERoguelikeStampType Stamp, float SpawnBudget)
{
    RoguelikeWaveBuildResult Result;
    const TArray<int32>& Difficulties = PoolLoop.WaveDifficulties;
    for (int32 Index = 0; Index < Difficulties.Num(); ++Index)
    {
        ::Wave Wave = CombatRoomData.WaveList.IsValidIndex(Index) ? CombatRoomData.WaveList[Index] : ::Wave();
        if (Difficulties[Index] != -1)
        {
            Wave.SpawnParameters = BuildRoguelikeWaves(Difficulties[Index], SpawnBudget);
        }
        Result.bHasEnemies |= !Wave.SpawnParameters.IsEmpty();
        Result.Waves.Add(MoveTemp(Wave));
    }
    Result.bHasStamp = AppendStampWave(Stamp, Result.Waves, &Result.StampEntry);
    for (int32 Index = 0; Index < Result.Waves.Num(); ++Index)
    {
        if (!Difficulties.IsValidIndex(Index) || Difficulties[Index] != -1)
        {
            AssignRandomSpawnLocationIDs(CombatRoomData, Result.Waves[Index]);
        }
    }
    return Result;
}

const RoguelikeEnemyEntry* FindEnemyEntryForClass(const URoguelikeCombatConfig* Config,
                                                  TSubclassOf<ACharacterAIBase> EnemyClass)
{
    if (!Config || !EnemyClass)
    {
        return nullptr;
    }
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

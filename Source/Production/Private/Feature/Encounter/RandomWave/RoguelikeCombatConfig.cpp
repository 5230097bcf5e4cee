/*
 * Describes the data behind randomly built combat rooms and checks it when the asset loads. The
 * structs hold enemy entries, entries with cutscenes and difficulty levels, and
 * URoguelikeCombatConfig gathers them in lists. PostLoad walks the lists, notes unset classes and
 * passes numeric fields to the checker with their bounds and defaults. RoguelikeRoomWaveBuilder
 * later reads the same lists to build waves.
 */
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"

#include "Animation/AnimMontage.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Settings/LoadedValueCheck.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(RoguelikeEnemyEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CharacterAIClass, Flags);
    REFLECT_PROPERTY(Struct, bSpawnsAlone, Flags);
    REFLECT_PROPERTY(Struct, SpawnCost, Flags);
    REFLECT_PROPERTY(Struct, TokensAddedOnDeath, Flags);
    REFLECT_PROPERTY(Struct, TokenCooldownRemovedOnDeath, Flags);
    REFLECT_PROPERTY(Struct, SpawnAnimMontage, Flags);
    REFLECT_PROPERTY(Struct, IntroLevelSequence, Flags);
}

// Registers only the two cutscenes added here; the class, cost and token fields come from
// RoguelikeEnemyEntry.
IMPLEMENT_STRUCT(RoguelikeStampEnemyEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, IntroCutscene, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, OutroCutscene, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(RoguelikeDifficultyEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DifficultyLevel, Flags);
    REFLECT_PROPERTY(Struct, SpawnBudget, Flags);
    REFLECT_PROPERTY(Struct, EnemyCount, Flags);
    REFLECT_PROPERTY(Struct, bLimitCharacterType, Flags);
    REFLECT_PROPERTY(Struct, LimitedCharacterType, Flags);
    REFLECT_PROPERTY(Struct, MaxOfLimitedCharacterType, Flags);
}

IMPLEMENT_CLASS(URoguelikeCombatConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FirstCombatRoomEnemies, Flags);
    REFLECT_PROPERTY(Class, bPrePlaceEnemiesAtLevelReady, Flags);
    REFLECT_PROPERTY(Class, WaveEnemies, Flags);
    REFLECT_PROPERTY(Class, EliteRoomEnemies, Flags);
    REFLECT_PROPERTY(Class, StalkerRoomEnemies, Flags);
    REFLECT_PROPERTY(Class, EliteEnemies, Flags);
    REFLECT_PROPERTY(Class, StalkerEnemies, Flags);
    REFLECT_PROPERTY(Class, Difficulties, Flags);
}

namespace
{
// A template, because an array of stamp entries cannot be passed as an array of the base entry,
// although each element can be used as one.
template <class TEntry>
void CheckEnemyEntries(FLoadedValueCheck& Check, const TCHAR* ListName, TArray<TEntry>& Entries)
{
    // A default-constructed entry supplies the fallback values, so they cannot drift from the
    // defaults declared in the struct.
    const RoguelikeEnemyEntry Defaults;
    for (int32 Index = 0; Index < Entries.Num(); ++Index)
    {
        RoguelikeEnemyEntry& Entry = Entries[Index];
        // Names the exact element in a report: index 2 of the wave list gives "WaveEnemies[2]", to
        // which the field name is added.
        const FString Field = FString::Printf(TEXT("%s[%d]"), ListName, Index);
        if (!Entry.CharacterAIClass)
        {
            // The entry stays in the list, since removing it would shift the indexes of those
            // after it. The wave builder passes over entries without a class.
            Check.Note(Field + TEXT(".CharacterAIClass"), TEXT("is not set: the entry never spawns"));
        }
        Check.Range(Field + TEXT(".TokensAddedOnDeath"), Entry.TokensAddedOnDeath, 0,
                    URoguelikeCombatConfig::MaxTokensPerEntry, Defaults.TokensAddedOnDeath);
        Check.Range(Field + TEXT(".TokenCooldownRemovedOnDeath"), Entry.TokenCooldownRemovedOnDeath, 0.0f,
                    3600.0f, Defaults.TokenCooldownRemovedOnDeath);
    }
}
} // namespace

void URoguelikeCombatConfig::PostLoad()
{
    Super::PostLoad();
    // Kept in a local variable because the checker receives a pointer to its characters, which
    // must stay valid while the checks run.
    const FString Asset = GetPathName();
    FLoadedValueCheck Check(*Asset);
    // These elements are plain classes with no numeric fields, so being set is all there is to
    // check.
    for (int32 Index = 0; Index < FirstCombatRoomEnemies.Num(); ++Index)
    {
        if (!FirstCombatRoomEnemies[Index])
        {
            Check.Note(FString::Printf(TEXT("FirstCombatRoomEnemies[%d]"), Index),
                       TEXT("is not set: the first room spawns one enemy fewer"));
        }
    }
    CheckEnemyEntries(Check, TEXT("WaveEnemies"), WaveEnemies);
    CheckEnemyEntries(Check, TEXT("EliteRoomEnemies"), EliteRoomEnemies);
    CheckEnemyEntries(Check, TEXT("StalkerRoomEnemies"), StalkerRoomEnemies);
    CheckEnemyEntries(Check, TEXT("EliteEnemies"), EliteEnemies);
    CheckEnemyEntries(Check, TEXT("StalkerEnemies"), StalkerEnemies);
    const RoguelikeDifficultyEntry Defaults;
    for (int32 Index = 0; Index < Difficulties.Num(); ++Index)
    {
        RoguelikeDifficultyEntry& Entry = Difficulties[Index];
        const FString Field = FString::Printf(TEXT("Difficulties[%d]"), Index);
        Check.Range(Field + TEXT(".SpawnBudget"), Entry.SpawnBudget, 0.0f, 1.0e6f, Defaults.SpawnBudget);
        // Min and Max are checked separately, each from 0 to MaxEnemiesPerWave, and not against
        // each other. With Min 5 and Max 3 both pass, and the wave builder then uses Min.
        Check.Range(Field + TEXT(".EnemyCount.Min"), Entry.EnemyCount.Min, 0, MaxEnemiesPerWave,
                    Defaults.EnemyCount.Min);
        Check.Range(Field + TEXT(".EnemyCount.Max"), Entry.EnemyCount.Max, 0, MaxEnemiesPerWave,
                    Defaults.EnemyCount.Max);
        Check.Range(Field + TEXT(".MaxOfLimitedCharacterType"), Entry.MaxOfLimitedCharacterType, 0,
                    MaxEnemiesPerWave, Defaults.MaxOfLimitedCharacterType);
    }
}

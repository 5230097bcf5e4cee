/*
 * Drives the room wave builder with fixed random seeds and checks how many enemies it draws, what
 * they cost and how waves are put together. Selection is tested first, on hand-made candidates
 * with no config, so budget and type cap can be seen apart from the rest. The last test goes
 * through a config object and the running engine fixture, from difficulty lookup to the first-room
 * wave and the stamp wave. Each seed loop makes a new stream for each seed, because builders draw
 * from the stream they are given.
 */
#include "Feature/Encounter/RandomWave/RoguelikeRoomWaveBuilder.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "GameplayTagsManager.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Gives the entry a class because an entry without one is not drawn, as the last test here shows.
RoguelikeEnemyEntry Enemy(int32 Cost)
{
    RoguelikeEnemyEntry Entry;
    Entry.CharacterAIClass = ACharacterAIBase::StaticClass();
    Entry.SpawnCost = Cost;
    return Entry;
}

// The level is fixed at 1, so a request for level 2 finds nothing in a config filled from here.
RoguelikeDifficultyEntry Difficulty(int32 Min, int32 Max, float Budget)
{
    RoguelikeDifficultyEntry Entry;
    Entry.DifficultyLevel = 1;
    Entry.EnemyCount.Min = Min;
    Entry.EnemyCount.Max = Max;
    Entry.SpawnBudget = Budget;
    return Entry;
}

// Dereferences the chosen pointers, so the entries they point to must still be alive.
int32 Cost(const TArray<const RoguelikeEnemyEntry*>& Chosen)
{
    int32 Sum = 0;
    for (const RoguelikeEnemyEntry* Entry : Chosen)
    {
        Sum += Entry->SpawnCost;
    }
    return Sum;
}
} // namespace

TEST(RoguelikeRoomWaveBuilder, TheBudgetBoundsTheEnemiesDrawn)
{
    const RoguelikeEnemyEntry Two = Enemy(2);
    const RoguelikeEnemyEntry Three = Enemy(3);
    // Candidates hold addresses of the entries above, which is why those are named locals. The
    // empty braces are the character types.
    const TArray<RoguelikeWaveCandidate> Candidates = {{&Two, {}}, {&Three, {}}};
    for (int32 Seed = 0; Seed < 40; ++Seed)
    {
        FRandomStream Stream(Seed);
        const RoguelikeRoomWaveBuilder Builder(nullptr, Stream);
        // Budget 5 always allows two enemies: after a 3 there is 2 left, which only the cheaper
        // one fits; after a 2 there is 3 left, which fits either.
        const TArray<const RoguelikeEnemyEntry*> Chosen =
            Builder.SelectEnemiesForBudget(Difficulty(2, 2, 5.0f), Candidates, 5);
        EXPECT_EQ(Chosen.Num(), 2) << Seed;
        EXPECT_LE(Cost(Chosen), 5) << Seed << ": 3 + 3 is refused";
    }
    // Max below Min: exactly Min.
    FRandomStream Stream(3);
    const RoguelikeRoomWaveBuilder Builder(nullptr, Stream);
    // Three enemies of cost 2 take 6 of the 10, so the count sets the limit here and not the
    // budget.
    EXPECT_EQ(Builder.SelectEnemiesForBudget(Difficulty(3, 1, 10.0f), {{&Two, {}}}, 10).Num(), 3);
    EXPECT_TRUE(Builder.SelectEnemiesForBudget(Difficulty(3, 3, 10.0f), {}, 10).IsEmpty()) << "no candidates";
    EXPECT_TRUE(Builder.SelectEnemiesForBudget(Difficulty(2, 2, 1.0f), {{&Two, {}}}, 1).IsEmpty())
        << "nothing affordable";
}

TEST(RoguelikeRoomWaveBuilder, AtMostTheCapOfOneCharacterTypeIsDrawn)
{
    UGameplayTagsManager& Tags = UGameplayTagsManager::Get();
    const FGameplayTag Heavy = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeWave.Heavy"));
    const FGameplayTag Brute = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeWave.Heavy.Brute"));
    const RoguelikeEnemyEntry A = Enemy(1);
    const RoguelikeEnemyEntry B = Enemy(1);
    const RoguelikeEnemyEntry Light = Enemy(1);
    FGameplayTagContainer HeavyTypes;
    HeavyTypes.AddTag(Heavy);
    FGameplayTagContainer BruteTypes;
    BruteTypes.AddTag(Brute);
    const TArray<RoguelikeWaveCandidate> Candidates = {{&A, HeavyTypes}, {&B, BruteTypes}, {&Light, {}}};
    RoguelikeDifficultyEntry Capped = Difficulty(5, 5, 10.0f);
    Capped.bLimitCharacterType = true;
    Capped.LimitedCharacterType = Heavy;
    // Both A and B fall under the capped tag, so one wave may hold A or B but not the two
    // together, nor one of them twice.
    Capped.MaxOfLimitedCharacterType = 1;
    for (int32 Seed = 0; Seed < 30; ++Seed)
    {
        FRandomStream Stream(Seed);
        const RoguelikeRoomWaveBuilder Builder(nullptr, Stream);
        const TArray<const RoguelikeEnemyEntry*> Chosen =
            Builder.SelectEnemiesForBudget(Capped, Candidates, 10);
        const int32 OfHeavy = Chosen
                                  .FilterByPredicate([&](const RoguelikeEnemyEntry* Entry)
                                                     { return Entry == &A || Entry == &B; })
                                  .Num();
        EXPECT_LE(OfHeavy, 1) << Seed << ": a child tag counts for its parent";
        // Only a lower bound is checked, not the five asked for.
        EXPECT_GE(Chosen.Num(), 1) << Seed;
    }
}

TEST(RoguelikeRoomWaveBuilder, WavesFollowTheDifficultyAndTheRoundedBudget)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    URoguelikeCombatConfig* Config = NewObject<URoguelikeCombatConfig>();
    Config->WaveEnemies = {Enemy(1), Enemy(0)};
    // The entry now has cost 0 and no class. Were it a candidate, it could be drawn for free and
    // push the counts below past the budget.
    Config->WaveEnemies[1].CharacterAIClass = nullptr;
    const struct
    {
        float Budget;
        int32 Enemies;
    } Cases[] = {{1.4f, 1}, {0.5f, 1}, {0.49f, 0}, {2.6f, 3}};
    for (const auto& Case : Cases)
    {
        Config->Difficulties = {Difficulty(5, 5, Case.Budget)};
        FRandomStream Stream(1);
        const RoguelikeRoomWaveBuilder Builder(Config, Stream);
        // Five are asked for at cost 1 each, so the rounded budget is the count: 1.4 gives 1, 0.5
        // gives 1, 0.49 gives 0 and 2.6 gives 3.
        EXPECT_EQ(Builder.BuildRoguelikeWaves(1).SpawnParameters.Num(), Case.Enemies) << Case.Budget;
        EXPECT_TRUE(Builder.BuildRoguelikeWaves(2).SpawnParameters.IsEmpty()) << "no such difficulty";
    }
    EXPECT_EQ(RoguelikeRoomWaveBuilder::RoundBudget(2.5f), 3);

    // The fixed first wave needs first-room enemies; stamps need a usable entry.
    FRandomStream Stream(9);
    const RoguelikeRoomWaveBuilder Builder(Config, Stream);
    ::Wave First;
    EXPECT_FALSE(Builder.BuildFirstCombatRoomWave(First));
    // Set after the builder was made; the builder must see the config's present state for the next
    // call to succeed.
    Config->FirstCombatRoomEnemies = {ACharacterAIBase::StaticClass(), ACharacterAIBase::StaticClass()};
    ASSERT_TRUE(Builder.BuildFirstCombatRoomWave(First));
    EXPECT_EQ(First.SpawnParameters.Num(), 2);
    TArray<::Wave> Waves = {First};
    EXPECT_EQ(Builder.AddStampWave(Waves, true), nullptr) << "no stalker entries";
    Config->EliteEnemies.AddDefaulted();
    Config->EliteEnemies[0].CharacterAIClass = ACharacterAIBase::StaticClass();
    // The result points into the config's own array, so resizing that array would leave it
    // dangling.
    EXPECT_EQ(Builder.AddStampWave(Waves, false), &Config->EliteEnemies[0]);
    ASSERT_EQ(Waves.Num(), 2);
    EXPECT_TRUE(Waves[0].bOverrideNextWaveConditionAmount);
    EXPECT_EQ(Waves[0].NextWaveConditionAmount, 0) << "the stamp wave follows the last member's fall";
    EXPECT_EQ(Waves[1].SpawnParameters.Num(), 1);
}

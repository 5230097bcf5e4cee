// Random waves: the draw of a fixed config from a fixed seed, the kept and replaced waves, the
// stamp wave, the budget and the first room's wave; the selection against a budget and a type cap.
#include "Feature/Encounter/RandomWave/RoguelikeWaveBuilder.h"

#include "Animation/AnimMontage.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/SpawnParameter.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "GameplayTagsManager.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Five separate classes let a drawn entry be recognised by class name or class pointer. Only this
// one carries the fire type that difficulty 1 limits.
class AWaveTestA : public ACharacterAIBase
{
    DECLARE_CLASS(AWaveTestA, ACharacterAIBase)
public:
    // Tagging in the constructor puts the type on the class's default object too, so it belongs to
    // the class and not just to a spawned enemy.
    AWaveTestA() { CharacterTypes.AddTag(TAG_Character_Type_Fire); }
};
class AWaveTestB : public ACharacterAIBase
{
    DECLARE_CLASS(AWaveTestB, ACharacterAIBase)
};
class AWaveTestC : public ACharacterAIBase
{
    DECLARE_CLASS(AWaveTestC, ACharacterAIBase)
};
class AWaveTestE1 : public ACharacterAIBase
{
    DECLARE_CLASS(AWaveTestE1, ACharacterAIBase)
};
class AWaveTestE2 : public ACharacterAIBase
{
    DECLARE_CLASS(AWaveTestE2, ACharacterAIBase)
};

// What a wave drew: per entry its enemy class name and spawn row, joined by spaces.
FString Describe(const Wave& Drawn)
{
    TArray<FString> Out;
    for (const SpawnParameter& Entry : Drawn.SpawnParameters)
    {
        // The cast gives null when an entry has no spawner or one of another kind; such entries
        // are described as authored.
        const USpawnInstanceCharacterAI* Spawner = Cast<USpawnInstanceCharacterAI>(Entry.Spawner);
        const FString Class = Spawner && Spawner->CharacterAIClass ? Spawner->CharacterAIClass->GetName() : TEXT("authored");
        Out.Add(Class + TEXT("@") + Entry.SpawnLocationID.ToString());
    }
    return FString::Join(Out, TEXT(" "));
}

// Holds one config, one room and one loop that the tests adjust before building. The expected
// draws depend on the order and costs set up here, so changing either changes which enemies a seed
// gives.
class RoguelikeWaveBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // config.
        ASSERT_TRUE(Game.IsReady());
        Config = NewObject<URoguelikeCombatConfig>();
        const auto Enemy = [](UClass* Class, int32 Cost)
        {
            RoguelikeEnemyEntry Entry;
            Entry.CharacterAIClass = Class;
            Entry.SpawnCost = Cost;
            return Entry;
        };
        // The costs 1, 2 and 3 are repeated by hand in the budget test, which works out a wave's
        // cost from its classes. Keep the two in step.
        Config->WaveEnemies = {Enemy(AWaveTestA::StaticClass(), 1), Enemy(AWaveTestB::StaticClass(), 2),
                               Enemy(AWaveTestC::StaticClass(), 3)};
        for (UClass* Class : {AWaveTestE1::StaticClass(), AWaveTestE2::StaticClass()})
        {
            RoguelikeStampEnemyEntry Elite;
            Elite.CharacterAIClass = Class;
            Config->EliteEnemies.Add(Elite);
        }
        // Two or three enemies for a budget of 4, with at most one of the fire type. B and A
        // together cost 3 and fit; two of A would break the cap.
        RoguelikeDifficultyEntry One;
        One.DifficultyLevel = 1;
        One.SpawnBudget = 4.0f;
        One.EnemyCount = {2, 3};
        One.bLimitCharacterType = true;
        One.LimitedCharacterType = TAG_Character_Type_Fire;
        One.MaxOfLimitedCharacterType = 1;
        RoguelikeDifficultyEntry Two;
        Two.DifficultyLevel = 2;
        // Rounds to 7, so C, B and B at 3 + 2 + 2 fit exactly; a budget cut down to 6 would refuse
        // them. No type cap is set, so A may appear twice.
        Two.SpawnBudget = 6.5f;
        Two.EnemyCount = {3, 4};
        Config->Difficulties = {One, Two};

        // One authored wave with one entry that has a row name but no spawner, which is how the
        // tests tell it from a drawn entry.
        Room.WaveList = {Wave()};
        SpawnParameter Authored;
        Authored.SpawnLocationID = FName(TEXT("Authored0"));
        Room.WaveList[0].SpawnParameters = {Authored};
        // Drawn entries take their row from these three names. The transforms are all the same,
        // since the tests look only at the row's ID.
        for (const TCHAR* Row : {TEXT("Left"), TEXT("Right"), TEXT("Back")})
        {
            AISpawnPoints& List = Room.SpawnTransforms.AddDefaulted_GetRef();
            List.ID = FName(Row);
            List.SpawnTransform = {FTransform::Identity};
        }
        Loop.EnemyPool = Config;
    }

    // Makes a new stream on each call, so two calls with equal arguments must agree. A budget of 0
    // leaves the difficulty's own budget in force: the expected waves cost more than nothing.
    RoguelikeWaveBuildResult Build(int32 Seed, ERoguelikeStampType Stamp = ERoguelikeStampType::None,
                                   float Budget = 0.0f)
    {
        FRandomStream Stream(Seed);
        RoguelikeWaveBuilder Builder(Config, Stream);
        return Builder.BuildWaves(Room, Loop, Stamp, Budget);
    }

    // Declared first so that it is built before the other members and destroyed after them; the
    // config is an engine object created while it runs.
    FEngineTestFixture Game;
    URoguelikeCombatConfig* Config = nullptr;
    CombatRoomData Room;
    CombatRoomRandomEnemyPoolLoop Loop;
};
} // namespace

// Placed outside the unnamed namespace, whose names can still be used in the rest of this source
// file. The registered name drops the leading A, so the text form is WaveTestA.
IMPLEMENT_CLASS(AWaveTestA, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AWaveTestB, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AWaveTestC, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AWaveTestE1, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AWaveTestE2, "/Script/ProductionTests") {}

TEST_F(RoguelikeWaveBuilderTest, ARunSeedAndARoomIdentifierDrawTheSameWavesEveryTime)
{
    // -1 keeps the authored wave, while 1 and 2 name difficulty levels. With the stamp wave that
    // makes four waves.
    Loop.WaveDifficulties = {-1, 1, 2};
    const FName RoomID(TEXT("Map_Room_0123456789ABCDEF0123456789ABCDEF"));
    const int32 Seed = ACombatRoom::GetRandomWaveSeed(7, RoomID);
    EXPECT_EQ(Seed, 421514062) << "the run seed combined with the hash of the identifier's text";
    // The second wave costs 2 + 1 = 3 of 4 and holds one fire enemy. The third costs 3 + 1 + 1 = 5
    // of 7 and holds two, which level 2 allows. These strings pin the order of the draws as well
    // as their results, so an added, dropped or moved draw changes them.
    const TArray<FString> Expected = {
        TEXT("authored@Authored0"),
        TEXT("WaveTestB@Left WaveTestA@Back"),
        TEXT("WaveTestC@Right WaveTestA@Back WaveTestA@Right"),
        TEXT("WaveTestE2@Left"),
    };
    // The second run uses the same room, loop and config objects, so it would also show a build
    // that changes its inputs.
    for (int32 Run = 0; Run < 2; ++Run)
    {
        SCOPED_TRACE(Run);
        const RoguelikeWaveBuildResult Result = Build(Seed, ERoguelikeStampType::Elite);
        // Fatal on purpose, because the loop below indexes both arrays with the same range.
        ASSERT_EQ(Result.Waves.Num(), Expected.Num());
        for (int32 Index = 0; Index < Expected.Num(); ++Index)
        {
            EXPECT_EQ(Describe(Result.Waves[Index]), Expected[Index]) << "wave " << Index;
        }
        EXPECT_TRUE(Result.bHasEnemies);
        ASSERT_TRUE(Result.bHasStamp);
        // The reported stamp entry must be the same enemy that the last wave spawns.
        EXPECT_EQ(Result.StampEntry.CharacterAIClass.Get(), AWaveTestE2::StaticClass());
        // Index 2 is the last ordinary wave, the one right before the stamp. An amount of 0 lets
        // the next wave start when none of its enemies remain.
        EXPECT_TRUE(Result.Waves[2].bOverrideNextWaveConditionAmount);
        EXPECT_EQ(Result.Waves[2].NextWaveConditionAmount, 0) << "the stamp follows only a cleared wave";
        for (const SpawnParameter& Entry : Result.Waves[1].SpawnParameters)
        {
            EXPECT_EQ(Entry.SpawnAmount, 1);
        }
    }
    // Same run seed, different room identifier: only the identifier can cause the difference.
    const int32 OtherSeed = ACombatRoom::GetRandomWaveSeed(7, FName(TEXT("Map_Room_FEDCBA9876543210FEDCBA9876543210")));
    EXPECT_EQ(OtherSeed, 1657672133);
    const RoguelikeWaveBuildResult Other = Build(OtherSeed, ERoguelikeStampType::Elite);
    ASSERT_EQ(Other.Waves.Num(), 4);
    // This wave costs 3 + 2 + 2 = 7, the whole of the 6.5 budget after rounding.
    EXPECT_EQ(Describe(Other.Waves[2]), FString(TEXT("WaveTestC@Right WaveTestB@Back WaveTestB@Left")))
        << "another room draws differently";
}

TEST_F(RoguelikeWaveBuilderTest, KeptReplacedAndDefaultWaves)
{
    // Marks the authored wave, so that a wave copied from it can be told from one made from the
    // default. This works as long as the default delay is not 2 itself.
    Room.WaveList[0].SpawnDelay = 2.0f;
    struct FCase
    {
        const char* Name;
        TArray<int32> Difficulties;
        int32 Waves;
        bool bHasEnemies;
    };
    // In the first case one enemy, the authored one, is enough for the result to count as having
    // enemies although the second wave is empty. In the second case the list has three
    // difficulties for one authored wave, so indices 1 and 2 have nothing to start from but the
    // default.
    const FCase Cases[] = {
        {"-1 keeps the authored wave with its rows; 3 is no difficulty: an empty wave", {-1, 3}, 2, true},
        {"a longer list starts the extra waves from the default wave", {1, 2, 1}, 3, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Loop.WaveDifficulties = Case.Difficulties;
        const RoguelikeWaveBuildResult Result = Build(11);
        ASSERT_EQ(Result.Waves.Num(), Case.Waves);
        EXPECT_EQ(Result.bHasEnemies, Case.bHasEnemies);
        EXPECT_FALSE(Result.bHasStamp);
        // Holds for a replaced wave too: in the second case the enemies of wave 0 are drawn anew,
        // yet the authored delay stays.
        EXPECT_FLOAT_EQ(Result.Waves[0].SpawnDelay, 2.0f) << "the first wave starts from the authored one";
        for (int32 Index = 1; Index < Result.Waves.Num(); ++Index)
        {
            EXPECT_FLOAT_EQ(Result.Waves[Index].SpawnDelay, Wave().SpawnDelay) << Index;
        }
    }
    Loop.WaveDifficulties = {-1, 3};
    EXPECT_EQ(Describe(Build(11).Waves[0]), FString(TEXT("authored@Authored0")));
    // An unknown difficulty still takes up its place in the list; it yields a wave without entries
    // and is not left out.
    EXPECT_TRUE(Build(11).Waves[1].SpawnParameters.IsEmpty());
}

TEST_F(RoguelikeWaveBuilderTest, AStampAddsOneWaveOfOneCandidateOrNothing)
{
    // One kept wave, so a stamp wave can only be at index 1.
    Loop.WaveDifficulties = {-1};
    RoguelikeStampEnemyEntry Stalker;
    Stalker.CharacterAIClass = AWaveTestC::StaticClass();
    // Three equal candidates make the outcome the same whichever is drawn, and show that the stamp
    // takes one and not the whole list.
    Config->StalkerEnemies = {Stalker, Stalker, Stalker};
    const RoguelikeWaveBuildResult Stalked = Build(5, ERoguelikeStampType::Stalker);
    ASSERT_EQ(Stalked.Waves.Num(), 2);
    EXPECT_EQ(Stalked.Waves[1].SpawnParameters.Num(), 1);
    EXPECT_EQ(Stalked.Waves[0].NextWaveConditionAmount, 0);
    EXPECT_TRUE(Stalked.bHasStamp);

    // The list is not empty here, but its default-made entry does not count as a candidate.
    Config->StalkerEnemies = {RoguelikeStampEnemyEntry()};
    const RoguelikeWaveBuildResult None = Build(5, ERoguelikeStampType::Stalker);
    EXPECT_EQ(None.Waves.Num(), 1) << "no valid candidate adds nothing";
    EXPECT_FALSE(None.bHasStamp);
    // Without a stamp the last wave keeps its own condition. Overriding it anyway would change how
    // a plain room moves on.
    EXPECT_FALSE(None.Waves[0].bOverrideNextWaveConditionAmount);
}

TEST_F(RoguelikeWaveBuilderTest, TheBudgetIsRoundedHalfUpAndCapsTheDraw)
{
    EXPECT_EQ(RoundSpawnBudget(2.5f), 3);
    EXPECT_EQ(RoundSpawnBudget(2.49f), 2);
    EXPECT_EQ(RoundSpawnBudget(0.4f), 0);
    // Asks for far more enemies than the budget can buy, so the budget is what ends the draw: 3
    // points buy at most three of cost 1.
    Config->Difficulties[1].EnemyCount = {10, 10};
    for (int32 Seed = 0; Seed < 20; ++Seed)
    {
        FRandomStream Stream(Seed);
        RoguelikeWaveBuilder Builder(Config, Stream);
        int32 Cost = 0;
        // The second argument replaces the difficulty's 6.5. It is rounded the same way, so 2.5
        // gives 3.
        const TArray<SpawnParameter> Entries = Builder.BuildRoguelikeWaves(2, 2.5f);
        for (const SpawnParameter& Entry : Entries)
        {
            // Uses the cast result unchecked, which relies on drawn entries having this kind of
            // spawner with its class set.
            const UClass* Class = Cast<USpawnInstanceCharacterAI>(Entry.Spawner)->CharacterAIClass.Get();
            Cost += Class == AWaveTestA::StaticClass() ? 1 : Class == AWaveTestB::StaticClass() ? 2 : 3;
        }
        EXPECT_LE(Cost, 3) << "the loop's budget 2.5 gives 3, whatever the difficulty's own";
        // Cost 1 fits into 3, so at least one enemy can always be paid for.
        EXPECT_FALSE(Entries.IsEmpty());
    }
    FRandomStream Stream(1);
    RoguelikeWaveBuilder Builder(Config, Stream);
    // 0.4 rounds to 0, less than the cheapest cost of 1. Since it is above zero it still counts as
    // a given budget, with no return to the difficulty's 6.5.
    EXPECT_TRUE(Builder.BuildRoguelikeWaves(2, 0.4f).IsEmpty()) << "a budget below 1 draws nothing";
}

TEST_F(RoguelikeWaveBuilderTest, TheFirstRoomWaveAndTheEntryOfAClass)
{
    // The null sits between two valid classes, so stopping at it would give one entry where two
    // are expected.
    Config->FirstCombatRoomEnemies = {AWaveTestB::StaticClass(), nullptr, AWaveTestA::StaticClass()};
    TArray<Wave> Waves;
    FRandomStream Stream(3);
    RoguelikeWaveBuilder Builder(Config, Stream);
    ASSERT_TRUE(Builder.BuildFirstCombatRoomWave(Room, Waves));
    ASSERT_EQ(Waves.Num(), 1);
    EXPECT_EQ(Waves[0].SpawnParameters.Num(), 2) << "the entry without a class is skipped";
    EXPECT_FALSE(Waves[0].SpawnParameters[0].SpawnLocationID.IsNone()) << "its rows are drawn";

    // Searches the wave list and the elite list and returns the address of the entry inside the
    // config, so the comparison is by identity and not by equal content.
    EXPECT_EQ(FindEnemyEntryForClass(Config, AWaveTestC::StaticClass()), &Config->WaveEnemies[2]);
    EXPECT_EQ(FindEnemyEntryForClass(Config, AWaveTestE1::StaticClass()), &Config->EliteEnemies[0]);
    EXPECT_EQ(FindEnemyEntryForClass(Config, nullptr), nullptr);
    Config->FirstCombatRoomEnemies.Reset();
    // The array still holds the wave from the earlier call, so the return value, not the array,
    // tells whether a wave was built.
    EXPECT_FALSE(Builder.BuildFirstCombatRoomWave(Room, Waves));
}

TEST_F(RoguelikeWaveBuilderTest, TheFirstRoomMontageComesFromTheFirstListThatKnowsTheClass)
{
    UAnimMontage* WaveMontage = NewObject<UAnimMontage>();
    UAnimMontage* EliteMontage = NewObject<UAnimMontage>();
    // Index 1 is the entry for B and elite index 0 the one for E1, matching the first two classes
    // in the first-room list below. E2 is also in the elite list but gets no montage.
    Config->WaveEnemies[1].SpawnAnimMontage = WaveMontage;
    Config->EliteEnemies[0].SpawnAnimMontage = EliteMontage;
    Config->FirstCombatRoomEnemies = {AWaveTestB::StaticClass(), AWaveTestE1::StaticClass(),
                                      AWaveTestE2::StaticClass()};
    TArray<Wave> Waves;
    FRandomStream Stream(3);
    const RoguelikeWaveBuilder Builder(Config, Stream);
    ASSERT_TRUE(Builder.BuildFirstCombatRoomWave(Room, Waves));
    // The checks by index below also need the entries to keep the order of the first-room list.
    ASSERT_EQ(Waves[0].SpawnParameters.Num(), 3);
    EXPECT_EQ(Waves[0].SpawnParameters[0].SpawnAnimMontage, WaveMontage);
    EXPECT_EQ(Waves[0].SpawnParameters[1].SpawnAnimMontage, EliteMontage) << "an elite is found in the elite list";
    EXPECT_EQ(Waves[0].SpawnParameters[2].SpawnAnimMontage, nullptr) << "its entry has no montage";
    for (const SpawnParameter& Entry : Waves[0].SpawnParameters)
    {
        EXPECT_EQ(Entry.SpawnAmount, 1);
    }
}

// The draw rule, stepped out by hand from seed 1: each step is seed * 196314165 + 907633515
// (mod 2^32); the fraction is (seed >> 9) / 2^23, truncated after multiplying by N.
//   1103947680 -> 2156147 / 2^23 = 0.2570 -> x10 = 2
//   1372837771 -> 2681323 / 2^23 = 0.3196 -> x4  = 1
//    290041650 ->  566487 / 2^23 = 0.0675 -> x20 = 1
//   1856401605 -> an empty range still takes its step and gives 0
//   1098076212 -> 2144680 / 2^23 = 0.2557 -> x8  = 2
TEST(RoguelikeWaveDraws, EveryDrawIsOneStepOfTheStreamTruncated)
{
    FRandomStream Stream(1);
    // Drawing an index needs only the stream, so no config is given.
    const RoguelikeWaveBuilder Builder(nullptr, Stream);
    EXPECT_EQ(Builder.DrawIndex(10), 2);
    EXPECT_EQ(Builder.DrawIndex(4), 1);
    EXPECT_EQ(Builder.DrawIndex(20), 1);
    EXPECT_EQ(Builder.DrawIndex(0), 0);
    // The builder works on the caller's stream and not on a copy, so its steps show here. Four
    // draws were made, and the seed is the fourth value listed above.
    EXPECT_EQ(Stream.GetCurrentSeed(), 1856401605);
    EXPECT_EQ(Builder.DrawIndex(8), 2);
}

namespace
{
// The base class is enough for tests that compare costs or entry addresses and never look at the
// class drawn.
RoguelikeEnemyEntry CostedEnemy(int32 Cost)
{
    RoguelikeEnemyEntry Entry;
    Entry.CharacterAIClass = ACharacterAIBase::StaticClass();
    Entry.SpawnCost = Cost;
    return Entry;
}

// Takes the limits as given, even when Max is below Min or both are extreme, so tests can pass
// ranges a valid config would not have.
RoguelikeDifficultyEntry Level1(int32 Min, int32 Max, float Budget)
{
    RoguelikeDifficultyEntry Entry;
    Entry.DifficultyLevel = 1;
    Entry.EnemyCount.Min = Min;
    Entry.EnemyCount.Max = Max;
    Entry.SpawnBudget = Budget;
    return Entry;
}

// Counts an entry as often as it was chosen, since the same pointer can appear more than once.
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

TEST(RoguelikeWaveSelection, TheBudgetBoundsTheEnemiesDrawn)
{
    // These must outlive the candidates and the results, which hold only pointers to them.
    const RoguelikeEnemyEntry Two = CostedEnemy(2);
    const RoguelikeEnemyEntry Three = CostedEnemy(3);
    const TArray<RoguelikeWaveCandidate> Candidates = {{&Two, {}}, {&Three, {}}};
    for (int32 Seed = 0; Seed < 40; ++Seed)
    {
        FRandomStream Stream(Seed);
        const RoguelikeWaveBuilder Builder(nullptr, Stream);
        const TArray<const RoguelikeEnemyEntry*> Chosen =
            Builder.SelectEnemiesForBudget(Level1(2, 2, 5.0f), Candidates, 5);
        // Two are always affordable: the dearest first pick leaves 5 - 3 = 2, just enough for the
        // cheaper enemy.
        EXPECT_EQ(Chosen.Num(), 2) << Seed;
        EXPECT_LE(Cost(Chosen), 5) << Seed << ": 3 + 3 is refused";
    }
    // Max below Min: exactly Min.
    FRandomStream Stream(3);
    const RoguelikeWaveBuilder Builder(nullptr, Stream);
    // One candidate drawn three times at cost 2 uses 6 of 10, which also shows that a candidate
    // may repeat within a wave.
    EXPECT_EQ(Builder.SelectEnemiesForBudget(Level1(3, 1, 10.0f), {{&Two, {}}}, 10).Num(), 3);
    EXPECT_TRUE(Builder.SelectEnemiesForBudget(Level1(3, 3, 10.0f), {}, 10).IsEmpty()) << "no candidates";
    EXPECT_TRUE(Builder.SelectEnemiesForBudget(Level1(2, 2, 1.0f), {{&Two, {}}}, 1).IsEmpty())
        << "nothing affordable";
}

// A difficulty made in code, not checked by a load: the count is held within what one wave may
// ask (its arithmetic overflowed with a minimum of minus two billion).
TEST(RoguelikeWaveSelection, ACountFarOutOfRangeIsHeldWithinTheWaveLimit)
{
    const RoguelikeEnemyEntry One = CostedEnemy(1);
    FRandomStream Stream(5);
    const RoguelikeWaveBuilder Builder(nullptr, Stream);
    constexpr int32 Lowest = std::numeric_limits<int32>::min();
    constexpr int32 Highest = std::numeric_limits<int32>::max();
    // Both ends are negative, so the count comes down to none although the budget would pay for
    // ten.
    EXPECT_TRUE(Builder.SelectEnemiesForBudget(Level1(Lowest, -1, 10.0f), {{&One, {}}}, 10).IsEmpty());
    // The range spans all of int32, so the count drawn may be anything up to the limit; only the
    // upper bound can be checked.
    EXPECT_LE(Builder.SelectEnemiesForBudget(Level1(Lowest, Highest, 1.0e6f), {{&One, {}}}, 1000000).Num(),
              URoguelikeCombatConfig::MaxEnemiesPerWave);
    // With both ends above the limit no choice is left, and the count is exactly the limit. The
    // budget of a million at cost 1 is there so that money does not stop the draw first.
    EXPECT_EQ(Builder.SelectEnemiesForBudget(Level1(Highest, Highest, 1.0e6f), {{&One, {}}}, 1000000).Num(),
              URoguelikeCombatConfig::MaxEnemiesPerWave);
}

TEST(RoguelikeWaveSelection, AtMostTheCapOfOneCharacterTypeIsDrawn)
{
    UGameplayTagsManager& Tags = UGameplayTagsManager::Get();
    const FGameplayTag Heavy = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeWave.Heavy"));
    const FGameplayTag Brute = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeWave.Heavy.Brute"));
    const RoguelikeEnemyEntry A = CostedEnemy(1);
    const RoguelikeEnemyEntry B = CostedEnemy(1);
    const RoguelikeEnemyEntry Light = CostedEnemy(1);
    // A carries the limited tag itself and B only its child, so the cap has to match tags by
    // hierarchy to catch both.
    FGameplayTagContainer HeavyTypes;
    HeavyTypes.AddTag(Heavy);
    FGameplayTagContainer BruteTypes;
    BruteTypes.AddTag(Brute);
    const TArray<RoguelikeWaveCandidate> Candidates = {{&A, HeavyTypes}, {&B, BruteTypes}, {&Light, {}}};
    RoguelikeDifficultyEntry Capped = Level1(5, 5, 10.0f);
    Capped.bLimitCharacterType = true;
    Capped.LimitedCharacterType = Heavy;
    Capped.MaxOfLimitedCharacterType = 1;
    for (int32 Seed = 0; Seed < 30; ++Seed)
    {
        FRandomStream Stream(Seed);
        const RoguelikeWaveBuilder Builder(nullptr, Stream);
        const TArray<const RoguelikeEnemyEntry*> Chosen =
            Builder.SelectEnemiesForBudget(Capped, Candidates, 10);
        // Compares addresses because the three entries have equal class and cost; nothing else in
        // them tells which was drawn.
        const int32 OfHeavy = Chosen
                                  .FilterByPredicate([&](const RoguelikeEnemyEntry* Entry)
                                                     { return Entry == &A || Entry == &B; })
                                  .Num();
        EXPECT_LE(OfHeavy, 1) << Seed << ": a child tag counts for its parent";
        EXPECT_GE(Chosen.Num(), 1) << Seed;
    }
}

TEST(RoguelikeWaveSelection, WavesFollowTheDifficultyAndTheRoundedBudget)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    URoguelikeCombatConfig* Config = NewObject<URoguelikeCombatConfig>();
    Config->WaveEnemies = {CostedEnemy(1), CostedEnemy(0)};
    // A free entry without a class. If it were drawn, the 0.49 case would not come out empty.
    Config->WaveEnemies[1].CharacterAIClass = nullptr;
    const struct
    {
        // Each enemy costs 1 and five are asked for, so the expected count equals the rounded
        // budget.
        float Budget;
        int32 Enemies;
    } Cases[] = {{1.4f, 1}, {0.5f, 1}, {0.49f, 0}, {2.6f, 3}};
    for (const auto& Case : Cases)
    {
        Config->Difficulties = {Level1(5, 5, Case.Budget)};
        FRandomStream Stream(1);
        const RoguelikeWaveBuilder Builder(Config, Stream);
        EXPECT_EQ(Builder.BuildRoguelikeWaves(1).Num(), Case.Enemies) << Case.Budget;
        EXPECT_TRUE(Builder.BuildRoguelikeWaves(2).IsEmpty()) << "no such difficulty";
    }
    EXPECT_EQ(RoundSpawnBudget(2.5f), 3);

    // The fixed first wave needs first-room enemies; stamps need a usable entry.
    FRandomStream Stream(9);
    const RoguelikeWaveBuilder Builder(Config, Stream);
    // A room without spawn rows: the first wave must still be built with both its entries.
    const CombatRoomData NoRows;
    TArray<::Wave> Waves;
    EXPECT_FALSE(Builder.BuildFirstCombatRoomWave(NoRows, Waves));
    Config->FirstCombatRoomEnemies = {ACharacterAIBase::StaticClass(), ACharacterAIBase::StaticClass()};
    ASSERT_TRUE(Builder.BuildFirstCombatRoomWave(NoRows, Waves));
    ASSERT_EQ(Waves.Num(), 1);
    EXPECT_EQ(Waves[0].SpawnParameters.Num(), 2);
    // Fails without adding a wave, which the count of two after the next call depends on.
    EXPECT_EQ(Builder.AddStampWave(ERoguelikeStampType::Stalker, Waves), nullptr) << "no stalker entries";
    Config->EliteEnemies.AddDefaulted();
    Config->EliteEnemies[0].CharacterAIClass = ACharacterAIBase::StaticClass();
    // Succeeds with the same builder because the config is read at the time of the call. The
    // stalker list is still empty, so the stamp type decides which list is used.
    EXPECT_EQ(Builder.AddStampWave(ERoguelikeStampType::Elite, Waves), &Config->EliteEnemies[0]);
    ASSERT_EQ(Waves.Num(), 2);
    EXPECT_TRUE(Waves[0].bOverrideNextWaveConditionAmount);
    EXPECT_EQ(Waves[0].NextWaveConditionAmount, 0) << "the stamp wave follows the last member's fall";
    EXPECT_EQ(Waves[1].SpawnParameters.Num(), 1);
}

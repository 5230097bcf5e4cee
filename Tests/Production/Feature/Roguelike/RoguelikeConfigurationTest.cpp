/*
 * Pins what the roguelike types start with, what the settings object answers and what a saved run
 * keeps. The fixture's tests edit the one shared default object of the settings in place, so the
 * fixture copies four of its fields beforehand and writes them back afterwards. It also notes the
 * path of each asset registered through it, and teardown takes those paths out of the registry
 * again. The tests on records leave the settings unchanged and run without the fixture; one of
 * them sends a filled run state through a save slot and compares what comes back.
 */
#include "../GameCore/GameCoreTestSupport.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Feature/Roguelike/RoguelikeRewardConfig.h"
#include "Feature/Roguelike/RoguelikeRunConfig.h"
#include "Feature/Roguelike/RoguelikeRunSaveGame.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeDebug.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeKeyCounter.h"
#include "NativeGameplayTags.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(OptionTag, "Player.Skill.Passive.RogueConfigTest");

// Puts the settings back as they were.
class RoguelikeConfiguration : public ::testing::Test
{
protected:
    // Runs before each test of the fixture. The assignment goes through FSaved's own operator, so
    // just the four fields listed there are kept; a test that edits another setting needs that
    // field added to FSaved and to TearDown.
    void SetUp() override { Saved = *GetDefault<URoguelikeSettings>(); }
    void TearDown() override
    {
        // The default object outlives the test, so an edit left in it would be seen by later tests
        // in the same process.
        URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
        Settings->RunConfigs = Saved.RunConfigs;
        Settings->KeyCounterWidgetClass = Saved.KeyCounterWidgetClass;
        Settings->DefaultChunkHistoryDepth = Saved.DefaultChunkHistoryDepth;
        Settings->RewardConfig = Saved.RewardConfig;
        for (const TCHAR* Path : RegisteredPaths)
        {
            FAssetRegistry::Get().Unregister(FSoftObjectPath(Path));
        }
    }

    // Creates an asset of class T and makes it findable under Path. The path does not carry the
    // class, which is how a test can put an asset of the wrong class behind a run's name.
    template <class T> T* Register(const TCHAR* Path)
    {
        T* Asset = NewObject<T>();
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(Path), Asset);
        // Stores the pointer and not the text, so Path has to stay valid until TearDown has run.
        // String literals do.
        RegisteredPaths.Add(Path);
        return Asset;
    }

    struct FSaved
    {
        TMap<FName, TSoftObjectPtr<URoguelikeRunConfig>> RunConfigs;
        TSoftClassPtr<UWidgetRoguelikeKeyCounter> KeyCounterWidgetClass;
        TMap<ERoguelikeChunkType, int32> DefaultChunkHistoryDepth;
        TSoftObjectPtr<URoguelikeRewardConfig> RewardConfig;
        // Takes the settings object itself, which lets SetUp copy plain fields without ever
        // holding a second URoguelikeSettings.
        FSaved& operator=(const URoguelikeSettings& Settings)
        {
            RunConfigs = Settings.RunConfigs;
            KeyCounterWidgetClass = Settings.KeyCounterWidgetClass;
            DefaultChunkHistoryDepth = Settings.DefaultChunkHistoryDepth;
            RewardConfig = Settings.RewardConfig;
            return *this;
        }
    };
    FSaved Saved;
    TArray<const TCHAR*> RegisteredPaths;
};
} // namespace

TEST(RoguelikeRecords, DefaultsAreTheResetStateAndSpawnNothing)
{
    const RoguelikeRunState State;
    EXPECT_EQ(State.StateVersion, 7);
    EXPECT_EQ(State.PendingRewardType, ERoguelikeRoomType::Max);
    EXPECT_EQ(State.PendingRewardPickCount, 1);
    // Health and Qi start at -1 and not at 0, so a state nobody has filled differs from one that
    // stores zero.
    EXPECT_EQ(State.CurrentHealth, -1);
    EXPECT_EQ(State.CurrentQi, -1);
    EXPECT_FALSE(State.bRunInProgress);
    EXPECT_EQ(State.RunStartTimestamp, FDateTime());

    const RoguelikeDifficultyEntry Difficulty;
    EXPECT_EQ(Difficulty.DifficultyLevel, 1);
    EXPECT_EQ(Difficulty.SpawnBudget, 0.0f);
    EXPECT_EQ(Difficulty.EnemyCount.Min, 0);
    EXPECT_EQ(Difficulty.EnemyCount.Max, 1);
    const RoguelikeDoorChoiceData Door;
    EXPECT_EQ(Door.RoomType, ERoguelikeRoomType::Charm);
    EXPECT_EQ(Door.Stamp, ERoguelikeStampType::None);
    EXPECT_EQ(RoguelikeRewardHistoryEntry().RoomIndex, -1);
    // Pins the number behind Max, so a change in the enum's numbering shows up here.
    EXPECT_EQ(static_cast<uint8>(ERoguelikeChunkType::Max), 9);

    const URoguelikeRewardConfig* Rewards = GetDefault<URoguelikeRewardConfig>();
    EXPECT_FLOAT_EQ(Rewards->ThreeDoorChance, 0.7f);
    EXPECT_EQ(Rewards->RewardHistoryDepth, 1);
    EXPECT_EQ(Rewards->StalkerRewardMultiplier, 5);
    EXPECT_TRUE(GetDefault<URoguelikeCombatConfig>()->bPrePlaceEnemiesAtLevelReady);
    EXPECT_FLOAT_EQ(GetDefault<URoguelikeSettings>()->GetTransitionFadeDuration(), 0.5f);
}

TEST_F(RoguelikeConfiguration, GettersAnswerOnlyWhatIsOfTheExpectedType)
{
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    Settings->DefaultChunkHistoryDepth = {{ERoguelikeChunkType::Combat, 2}};
    EXPECT_EQ(Settings->GetDefaultChunkHistoryDepth(ERoguelikeChunkType::Combat), 2);
    // The map holds an entry for Combat alone, so Boss takes the path of a missing key and gets 0.
    EXPECT_EQ(Settings->GetDefaultChunkHistoryDepth(ERoguelikeChunkType::Boss), 0) << "a type without depth";

    // A run config, an asset of another class under a run's name, and an unknown run.
    URoguelikeRunConfig* Run = Register<URoguelikeRunConfig>(TEXT("/Game/Data/DA_RogueTestRun.DA_RogueTestRun"));
    Register<URoguelikeBiomeConfig>(TEXT("/Game/Data/DA_RogueTestBiome.DA_RogueTestBiome"));
    Settings->RunConfigs = {
        {TEXT("Run"), TSoftObjectPtr<URoguelikeRunConfig>(FSoftObjectPath(TEXT("/Game/Data/DA_RogueTestRun.DA_RogueTestRun")))},
        {TEXT("Biome"),
         TSoftObjectPtr<URoguelikeRunConfig>(FSoftObjectPath(TEXT("/Game/Data/DA_RogueTestBiome.DA_RogueTestBiome")))},
    };
    EXPECT_EQ(Settings->GetRunConfig(TEXT("Run")), Run);
    // The soft pointer's template type does not check what the path leads to. The biome asset is
    // registered, yet the getter must give null because it is not a run config.
    EXPECT_EQ(Settings->GetRunConfig(TEXT("Biome")), nullptr);
    EXPECT_EQ(Settings->GetRunConfig(TEXT("Unknown")), nullptr);
    EXPECT_EQ(Settings->GetRewardConfig(), nullptr) << "unset";

    // A widget class: the named one or a class derived from it, never an unrelated widget class.
    Settings->KeyCounterWidgetClass = TSoftClassPtr<UWidgetRoguelikeKeyCounter>(UWidgetRoguelikeDebug::StaticClass());
    // A soft class pointer can be filled with an unrelated class, so the getter has to check the
    // parent class when it is called.
    EXPECT_EQ(Settings->GetKeyCounterWidgetClass(), nullptr);
    // Built once per process and then reused. The root set keeps the class from being garbage
    // collected, since a static pointer alone does not hold it.
    static UClass* Derived = []
    {
        UClass* Made = FGeneratedClassBuilder(UWidgetRoguelikeKeyCounter::StaticClass(), TEXT("WBP_RogueTestKeys_C")).Finish();
        Made->AddToRoot();
        return Made;
    }();
    Settings->KeyCounterWidgetClass = TSoftClassPtr<UWidgetRoguelikeKeyCounter>(Derived);
    EXPECT_EQ(Settings->GetKeyCounterWidgetClass(), Derived);
}

TEST(RoguelikeRecords, TheRunSlotKeepsTheWholeStateByName)
{
    FGameRuns Runs;
    URoguelikeRunSaveGame* Save = NewObject<URoguelikeRunSaveGame>();
    // A reference into the save object: the assignments below change what WriteSlot is given. A
    // copy would leave the slot with default values.
    RoguelikeRunState& State = Save->RunState;
    State.bRunInProgress = true;
    State.Keys = 3;
    State.PendingRewardType = ERoguelikeRoomType::IgniteSkill;
    State.PendingRewardOptions = {OptionTag.GetTag()};
    State.RecentRewardTypes.Add({ERoguelikeRoomType::Heal, 4});
    State.TimesTakenThisRun.Add(ERoguelikeRoomType::Key, 2);
    // A negative seed shows that the sign survives the slot.
    State.RunSeed = -12345;
    State.CurrentHealth = 11;
    State.RunStartTimestamp = FDateTime(2026, 12, 28, 7, 30, 0);
    State.ExpAtRunStart = 900;
    ASSERT_TRUE(FProductionSaveSlots::WriteSlot(Save, TEXT("Slot1_Run")));
    const URoguelikeRunSaveGame* Loaded = Cast<URoguelikeRunSaveGame>(FProductionSaveSlots::LoadSlot(TEXT("Slot1_Run")));
    // Cast gives null for a missing object as well as for one of another class, and the test has
    // to stop before Loaded is read.
    ASSERT_NE(Loaded, nullptr);
    const RoguelikeRunState& Back = Loaded->RunState;
    EXPECT_EQ(Back.StateVersion, 7);
    EXPECT_TRUE(Back.bRunInProgress);
    EXPECT_EQ(Back.Keys, 3);
    EXPECT_EQ(Back.PendingRewardType, ERoguelikeRoomType::IgniteSkill);
    EXPECT_EQ(Back.PendingRewardOptions, TArray<FGameplayTag>{OptionTag.GetTag()});
    ASSERT_EQ(Back.RecentRewardTypes.Num(), 1);
    EXPECT_EQ(Back.RecentRewardTypes[0].RoomIndex, 4);
    // FindRef answers 0 for a missing key, so a lost entry fails as 0 against 2.
    EXPECT_EQ(Back.TimesTakenThisRun.FindRef(ERoguelikeRoomType::Key), 2);
    EXPECT_EQ(Back.RunSeed, -12345);
    EXPECT_EQ(Back.CurrentHealth, 11);
    // Never assigned above, so it must return with its default, next to CurrentHealth, which was
    // set to 11.
    EXPECT_EQ(Back.CurrentQi, -1);
    EXPECT_EQ(Back.RunStartTimestamp, FDateTime(2026, 12, 28, 7, 30, 0));
    EXPECT_EQ(Back.ExpAtRunStart, 900);
}

// The "StageRun." console commands on a game in the stage-run test hub: one answer line each,
// their argument rules, the status line, the buy commands' refusals and the skip to the hub
// (its slot check and the allowance it gives back on every way out).
#include "../StageRunBehavior/StageRunTestWorld.h"

#include "EngineLoop.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/GameCore/ChaptersDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameCore/StageShopCatalog.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Logging/OutputDeviceRedirector.h"
#include "Misc/OutputDevice.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/AssetRegistry.h"

#include <gtest/gtest.h>

using namespace StageRunTestTags;

namespace
{
// One constant names the key for registering, configuring and unregistering, so the three cannot
// drift apart.
constexpr const TCHAR* ChaptersPath = TEXT("/Game/Data/DA_StageRunConsoleChapters.DA_StageRunConsoleChapters");

// Chapters "Intro" (two plain levels) and "Hub" (the test hub), starting at StartChapter.
class FScopedHubChapters
{
public:
    // The initializer list copies the two config values before the body overwrites them. The
    // config is the class's mutable default object, so the change reaches all code that reads it
    // until the destructor runs.
    explicit FScopedHubChapters(const TCHAR* StartChapter)
        : Config(GetMutableDefault<UConfigGame>()), PreviousChapters(Config->ChaptersDataAsset),
          PreviousStart(Config->StartChapterName)
    {
        Chapters = NewObject<UChaptersDataAsset>();
        // Intro stands before Hub, so a skip that starts at Intro must leave a whole chapter
        // behind before it arrives. Hub has a single level, which is why a successful skip ends at
        // level index 0.
        Chapters->Chapters = {Chapter(TEXT("Intro"), {TEXT("/Game/Maps/SkipIntro0"), TEXT("/Game/Maps/SkipIntro1")}),
                              Chapter(TEXT("Hub"), {StageRunTestMaps::Hub})};
        // The asset is made in memory, so it is registered under the path before the config's soft
        // pointer names that path.
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ChaptersPath), Chapters);
        Config->ChaptersDataAsset = TSoftObjectPtr<UChaptersDataAsset>(FSoftObjectPath(ChaptersPath));
        // The name is not checked against the two chapters, which lets a test pass "Nowhere" to
        // get a start chapter that cannot be found.
        Config->StartChapterName = FName(StartChapter);
    }
    ~FScopedHubChapters()
    {
        // The config goes back to its former values first, so it no longer names the path when the
        // asset is unregistered and marked as garbage.
        Config->ChaptersDataAsset = PreviousChapters;
        Config->StartChapterName = PreviousStart;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ChaptersPath));
        Chapters->MarkAsGarbage();
    }
    // A copy would restore the config and unregister the path a second time, so copying is ruled
    // out.
    FScopedHubChapters(const FScopedHubChapters&) = delete;
    FScopedHubChapters& operator=(const FScopedHubChapters&) = delete;

private:
    static LevelInChapter Chapter(const TCHAR* Name, const TArray<const TCHAR*>& Packages)
    {
        LevelInChapter Result;
        Result.ChapterName = FName(Name);
        for (const TCHAR* Package : Packages)
        {
            // The reference points into the array and holds until the next element is added, so
            // each pass fetches its own.
            LevelProperty& Level = Result.Levels.AddDefaulted_GetRef();
            Level.Level = StageRunTestMapRef(Package);
            Level.LevelName = FName(Package);
        }
        return Result;
    }

    // Declared ahead of the Previous fields because their initializers read through it, and
    // members are initialized in declaration order.
    UConfigGame* Config;
    TSoftObjectPtr<UChaptersDataAsset> PreviousChapters;
    FName PreviousStart;
    UChaptersDataAsset* Chapters = nullptr;
};

// Starts a stage-run world with a shop catalog for each test and feeds it console lines through
// the engine loop. Tests judge a command by the log text that Run returns and by the progression
// data it leaves behind.
class StageRunConsoleCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The catalog is set up before the world starts. Its pointer is kept so that a test can
        // still change tiers and limits afterwards.
        Shop = World.WithShopCatalog();
        // A failed assertion here ends SetUp and skips the test body, so no test runs with a null
        // StageRun.
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
    }
    void TearDown() override { World.Stop(); }

    // Runs the line and answers the log it added; every line answers exactly once.
    FString Run(const TCHAR* Line)
    {
        // The answer count and the log length are taken before the line runs, since both go on
        // growing through the whole test.
        const int32 Before = GameConsoleVariables::GetAnswerCount();
        const int32 LogBefore = World.Runs.Log().Text().Len();
        World.Runs.GetLoop().Exec(Line, *GLog);
        EXPECT_EQ(GameConsoleVariables::GetAnswerCount(), Before + 1) << Line;
        // Cutting off the older text keeps a Contains check from matching the answer of an earlier
        // command. The rest is everything logged during the line, not just the answer itself.
        return World.Runs.Log().Text().Mid(LogBefore);
    }
    void StartRun()
    {
        // A failed assertion returns from this helper alone and the calling test goes on, so later
        // checks may fail as well.
        ASSERT_TRUE(StageRun->StartRun(Main()));
        // Drops the travel that the start may have asked for, so the test stays in the present
        // world.
        StageRun->ClearPendingTravel();
    }

    FStageRunTestWorld World;
    UStageShopCatalog* Shop = nullptr;
    UStageRunSubsystem* StageRun = nullptr;
};
} // namespace

TEST_F(StageRunConsoleCommandsTest, EveryCommandAnswersOnceWithOrWithoutItsArguments)
{
    // The list mixes missing arguments, unknown stages, a value that is no number (SetLoop x) and
    // a slot name with a path in it. All lines run in one world, so whatever one command changes
    // is still there for the next.
    const TCHAR* const Lines[] = {
        TEXT("StageRun.Start"), TEXT("StageRun.Start Stage.Nowhere"), TEXT("StageRun.Status"),
        TEXT("StageRun.AddXP"), TEXT("StageRun.AddXP 10"), TEXT("StageRun.AddBankedXP"), TEXT("StageRun.AddBankedXP 0"),
        TEXT("StageRun.Complete"), TEXT("StageRun.Fail"), TEXT("StageRun.Pick"), TEXT("StageRun.Buy"),
        TEXT("StageRun.Buy Stage.Nowhere temp"), TEXT("StageRun.BuyRevive"), TEXT("StageRun.BuyIgniteStack"),
        TEXT("StageRun.UnlockRevive 0"), TEXT("StageRun.SetRevive"), TEXT("StageRun.SetIgniteStacks"),
        TEXT("StageRun.SetIgniteStacks 2"), TEXT("StageRun.ClearStage"), TEXT("StageRun.SetLoop x"),
        TEXT("StageRun.AddExtraIgniteSlots"), TEXT("StageRun.SetExtraIgniteSlots"), TEXT("StageRun.AddExtraInstantSlots"),
        TEXT("StageRun.SetExtraInstantSlots 0"), TEXT("StageRun.AddExtraCharmSlots"), TEXT("StageRun.SetExtraCharmSlots 0"),
        TEXT("StageRun.SkipToHub ../x"), TEXT("StageRun.End"), TEXT("StageRun.QuitAndContinue")};
    for (const TCHAR* Line : Lines)
    {
        // The returned text is ignored because the check for exactly one answer sits inside Run.
        Run(Line);
    }
}

TEST_F(StageRunConsoleCommandsTest, TheStatusLineNamesTheRunAndItsSideSlot)
{
    StartRun();
    // The wallet is written straight into the live state, so the expected "wallet 12" does not
    // depend on how XP is granted.
    World.LiveState().RunXPWallet = 12;
    const FString Log = Run(TEXT("StageRun.Status"));
    EXPECT_TRUE(Log.Contains(*(FString(TEXT("run active stage ")) + Main().ToString()))) << *Log;
    EXPECT_TRUE(Log.Contains(TEXT("wallet 12"))) << *Log;
    EXPECT_TRUE(Log.Contains(TEXT("side slot Slot1_StageRun version 6"))) << *Log;

    // Only the slot on disk goes away and the run is not ended. The second status must therefore
    // look at the disk to answer "none", while the version stays 6.
    ASSERT_TRUE(FProductionSaveSlots::DeleteSlot(TEXT("Slot1_StageRun")));
    const FString Gone = Run(TEXT("StageRun.Status"));
    EXPECT_TRUE(Gone.Contains(TEXT("side slot none version 6"))) << "no slot on disk is named: " << *Gone;
}

TEST_F(StageRunConsoleCommandsTest, TheProgressionCommandsClampTheirArguments)
{
    // The tier count and the initial maximum are both 3, so 99 is cut to 3 whichever of the two
    // sets the limit.
    Shop->RevivePointTiers.SetNum(3);
    Shop->InitialMaxRevivePoints = 3;
    Run(TEXT("StageRun.SetRevive 99"));
    EXPECT_EQ(World.Progression().RevivePoints, 3) << "capped at the maximum";
    // The points stand at 3 here, so reading 0 shows that -2 was written as 0 and not ignored.
    Run(TEXT("StageRun.SetRevive -2"));
    EXPECT_EQ(World.Progression().RevivePoints, 0);

    // Compared with its own earlier value, so the check does not rely on what a new game starts
    // with.
    const int32 Unlocks = World.Progression().RevivePointCapacityUnlocks;
    Run(TEXT("StageRun.UnlockRevive 0"));
    EXPECT_EQ(World.Progression().RevivePointCapacityUnlocks, Unlocks) << "0 does nothing";

    Run(*(FString(TEXT("StageRun.ClearStage ")) + Second().ToString()));
    EXPECT_EQ(World.Progression().StageProgress.FindRef(Second()).ClearCount, 1) << "no count: 1";
    // The count is already 1 from the line before, so a 0 afterwards proves that the negative
    // count took effect.
    Run(*(FString(TEXT("StageRun.ClearStage ")) + Second().ToString() + TEXT(" -3")));
    EXPECT_EQ(World.Progression().StageProgress.FindRef(Second()).ClearCount, 0) << "a negative count: 0";

    // Two grants, 10 and then 5, must sum to 15. A command that replaced the amount would leave 5.
    Run(TEXT("StageRun.AddBankedXP 10"));
    Run(TEXT("StageRun.AddBankedXP 5"));
    EXPECT_EQ(World.Game->GetProgressionDataRef().Currencies.FindRef(EPlayerCurrencyType::Exp), 15);
}

TEST_F(StageRunConsoleCommandsTest, TheBuyCommandsAnswerTheirRefusal)
{
    // No run has been started yet, so the missing run is the reason given before any offer is
    // looked at.
    const FString First = Run(TEXT("StageRun.BuyRevive"));
    EXPECT_TRUE(First.Contains(TEXT("not bought: NoActiveRun"))) << *First;
    EXPECT_TRUE(Run(TEXT("StageRun.BuyIgniteStack")).Contains(TEXT("not bought: NoActiveRun")));
    // Only the refusal is checked here, not its reason. The kind is in capitals, unlike the
    // lower-case "temp" used elsewhere.
    EXPECT_TRUE(Run(*(FString(TEXT("StageRun.Buy ")) + PickA().ToString() + TEXT(" TEMPORARY"))).Contains(TEXT("not bought")));
    StartRun();
    EXPECT_TRUE(Run(TEXT("StageRun.BuyRevive")).Contains(TEXT("not bought: NotOffered"))) << "the catalog has no tier";
}

TEST_F(StageRunConsoleCommandsTest, SkipToHubRefusesAnOutsideSlotNameWithItsReason)
{
    // The chapters are valid, so the slot name is the one thing left to refuse.
    FScopedHubChapters Chapters(TEXT("Intro"));
    // One name climbs out of its folder with "../", the other is the name of the run's own side
    // slot.
    for (const TCHAR* Line : {TEXT("StageRun.SkipToHub ../x"), TEXT("StageRun.SkipToHub Slot1_StageRun")})
    {
        const FString Log = Run(Line);
        EXPECT_TRUE(Log.Contains(TEXT("StageRun.SkipToHub: refused: the slot"))) << *Log;
        EXPECT_FALSE(StageRun->bAllowChapterProgressInStage);
    }
    EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(TEXT("../x")));
}

TEST_F(StageRunConsoleCommandsTest, SkipToHubWalksTheChaptersToTheHubAndGivesTheAllowanceBackOnEveryReturn)
{
    {
        // Each case has its own scope. The first object must be gone before the second is made,
        // because both register the same path and the second would otherwise save the first one's
        // settings as the previous ones.
        FScopedHubChapters Chapters(TEXT("Intro"));
        // Called on the subsystem instead of through the console, so that the returned result can
        // be checked directly.
        ASSERT_TRUE(StageRun->SkipToHub(TEXT("SaveSlot2")));
        EXPECT_FALSE(StageRun->bAllowChapterProgressInStage) << "given back after the success";
        const ChapterProgressionSaveData Position = World.Game->GetCurrentChapterProgressionSaveData();
        EXPECT_EQ(Position.ChapterName, FName(TEXT("Hub")));
        EXPECT_EQ(Position.LevelIndex, 0);
        EXPECT_EQ(World.Game->GetCurrentSlotName(), FName(TEXT("SaveSlot2")));
        EXPECT_TRUE(World.PendingTravel().Contains(TEXT("StageRunTestWorld_Hub")));
        // The travel to the hub was only requested. Clearing it lets the second case begin without
        // a pending travel.
        StageRun->ClearPendingTravel();
    }
    {
        // A start chapter that does not exist: no new game, and the allowance is given back.
        FScopedHubChapters Chapters(TEXT("Nowhere"));
        // The slot name has the same form as the accepted SaveSlot2, so the refusal comes from the
        // start chapter.
        EXPECT_FALSE(StageRun->SkipToHub(TEXT("SaveSlot3")));
        EXPECT_FALSE(StageRun->bAllowChapterProgressInStage) << "given back after the refusal";
        EXPECT_TRUE(StageRun->GetLastSkipToHubRefusal().Contains(TEXT("no new game"))) << *StageRun->GetLastSkipToHubRefusal();
    }
}

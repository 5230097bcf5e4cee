/*
 * Drives the game's analytics calls in a running game and checks what arrives in the plug-in's
 * local event store. The base fixture starts the game and turns each stored JSON line into a short
 * string, so a test can compare ids, values and order at once. Further fixtures build on it, first
 * with a combat room and a player, then with an enemy whose hits are classified. Time passes only
 * when a test advances the game loop, which makes durations and press windows repeatable. The
 * plug-in state and the action switch are static and outlive a game, so they are reset around the
 * tests.
 */
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "../GameCore/GameCoreTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Engine/GameInstance.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Analytics/CrashReportContext.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Encounter/CombatRoom/CombatRoomProgressEvents.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/Bomb.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "GameAnalytics.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogCapture.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "NativeGameplayTags.h"
#include "UINavComponent.h"
#include "UINavPCComponent.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

// Navigable menus of one button, named as the game's menu classes are.
class UWBP_PauseMenu : public UUINavWidget
{
    DECLARE_CLASS(UWBP_PauseMenu, UUINavWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The root widget is itself the single navigable button, which is why one section is
        // enough.
        Tree.RootWidget =
            Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), TEXT("Button"));
        NumberOfSections = 1;
    }
};
IMPLEMENT_CLASS(UWBP_PauseMenu, "/Script/ProductionTests") {}

class UW_Options : public UWBP_PauseMenu
{
    // Inherits the widget tree and differs only in its class name. Events name the two menus
    // Options and PauseMenu, without the W_ and WBP_ prefixes.
    DECLARE_CLASS(UW_Options, UWBP_PauseMenu)
};
IMPLEMENT_CLASS(UW_Options, "/Script/ProductionTests") {}

namespace
{
// A running game whose analytics events are read back from the plug-in's local store.
class FGameAnalyticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset has to come before the start, or the new game would meet the state an earlier
        // test left in the plug-in. The asserts matter to later code too: tests call through
        // GetInstance() without checking it, and a fatal failure here keeps the test body from
        // running.
        UGameAnalytics::Reset();
        UGameAnalyticsSubsystem::bActionEventsEnabled = true;
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        ASSERT_NE(UGameAnalyticsSubsystem::GetInstance(), nullptr);
        ASSERT_TRUE(UGameAnalyticsSubsystem::GetInstance()->IsAnalyticsInitialized());
    }
    void TearDown() override
    {
        // The game stops before the static state is cleared, the reverse of the order in SetUp.
        // The switch is set again because one test turns it off and does not restore it itself.
        Runs.Stop();
        UGameAnalytics::Reset();
        UGameAnalyticsSubsystem::bActionEventsEnabled = true;
    }

    // Every stored event as "type|id-or-strings|value", in order.
    TArray<FString> Events()
    {
        FString Text;
        // The result is not checked, since a test may ask before anything has been stored. Text
        // then stays empty and the list comes back empty, which is what tests of silent calls
        // compare with.
        Runs.FileSystem().LoadFileToString(Text, UGameAnalytics::GetEventStorePath());
        TArray<FString> Lines;
        Text.ParseIntoArrayLines(Lines, true);
        TArray<FString> Out;
        for (const FString& Line : Lines)
        {
            // Each line is a JSON object of its own. A malformed line makes parse throw, which
            // fails the test instead of being skipped.
            const nlohmann::json Event = nlohmann::json::parse(Line.ToStdString());
            std::string Described = Event["type"].get<std::string>();
            if (Event.contains("eventId"))
            {
                Described += "|" + Event["eventId"].get<std::string>();
            }
            if (Event.contains("status"))
            {
                // Unused progression parts are empty but keep their commas: a level start reads
                // "progression|1:Level01,,". The leading number is the status, which is 1 for a
                // start, 2 for a completion and 3 for a failure in the expectations below.
                Described += "|" + std::to_string(Event["status"].get<int>()) + ":" +
                             Event["progression01"].get<std::string>() + "," +
                             Event["progression02"].get<std::string>() + "," +
                             Event["progression03"].get<std::string>();
            }
            if (Event.contains("value"))
            {
                // Values are written as whole hundredths, so that no float formatting enters the
                // comparison: 75 seconds read 7500. Adding 0.5 before the cut rounds to the
                // nearest hundredth, which holds for values of zero and above.
                Described += "|" + std::to_string(int(Event["value"].get<double>() * 100.0 + 0.5));
            }
            if (Event.contains("score"))
            {
                Described += "|score " + std::to_string(Event["score"].get<int>());
            }
            if (Event.contains("message"))
            {
                Described += "|" + Event["message"].get<std::string>();
            }
            Out.Add(FString(Described.c_str()));
        }
        return Out;
    }

    FGameRuns Runs;
};

TEST(GameAnalyticsSafeEventId, KeepsSafeCharactersTrimsAndReplacesTheRest)
{
    struct FCase
    {
        const char* Input;
        const char* Expected;
    };
    // Slash, colon and comma become underscores; a colon would otherwise add a level to the id.
    // Replacement goes by character and not by byte: the two-byte accented letters each give one
    // underscore. That literal is split because a following "e" would be read as another hex digit
    // of the escape. The last input has 70 characters and is cut to 64.
    const FCase Cases[] = {
        {"", "None"},
        {"   ", "None"},
        {"  Boss (Phase 2)! Why? ", "Boss (Phase 2)! Why?"},
        {"Sword/Shield", "Sword_Shield"},
        {"\xC3\x89p\xC3\xA9"
         "e",
         "_p_e"},
        {"a:b,c", "a_b_c"},
        {"0123456789012345678901234567890123456789012345678901234567890123456789",
         "0123456789012345678901234567890123456789012345678901234567890123"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(UGameAnalyticsSubsystem::ToSafeEventId(Case.Input), FString(Case.Expected)) << Case.Input;
    }
}

TEST_F(FGameAnalyticsTest, AShopPurchaseOfThisGamesStageRunIsSent)
{
    UStageRunSubsystem* StageRun = Runs.GameInstance()->GetSubsystem<UStageRunSubsystem>();
    ASSERT_NE(StageRun, nullptr);
    // The delegate is static and so shared by all games in the process. It passes the sending
    // subsystem along, and that is what lets the listener tell its own game's purchases from
    // others. The price becomes the last part of the id, not an event value.
    UStageRunSubsystem::OnAnyShopItemBought().Broadcast(*StageRun, TEXT("RevivePoint"), 30);
    // Another game's stage run is not this game's to report.
    UStageRunSubsystem* Other = NewObject<UStageRunSubsystem>();
    // Created without this game's instance as its outer, so it stands for a run that belongs
    // elsewhere.
    UStageRunSubsystem::OnAnyShopItemBought().Broadcast(*Other, TEXT("IgniteStack"), 40);
    const TArray<FString> Stored = Events();
    EXPECT_TRUE(Stored.Contains(TEXT("design|Shop:ItemBought:RevivePoint:30"))) << *FString::Join(Stored, TEXT(", "));
    EXPECT_FALSE(Stored.ContainsByPredicate([](const FString& E) { return E.Contains(TEXT("IgniteStack")); }));
}

TEST_F(FGameAnalyticsTest, EventsReachTheStoreWithTheirIdsStringsAndValues)
{
    UGameAnalyticsSubsystem::SendActionEvent(TEXT("Ignite"));
    // The switch covers plain action events only. QiDrain is dropped from here on, while
    // IgniteSkill with its count and the level's TotalPlayTime still arrive.
    UGameAnalyticsSubsystem::bActionEventsEnabled = false;
    UGameAnalyticsSubsystem::SendActionEvent(TEXT("QiDrain"));
    UGameAnalyticsSubsystem::SendActionEventWithCount(TEXT("IgniteSkill"), 3);
    UGameAnalyticsSubsystem::SendActionEvent(TEXT("   "));
    UGameAnalyticsSubsystem::SendTutorialAction(TEXT("Dodge01"));
    // The name is trimmed before it is sent, so it matches the Level01 of the completion.
    UGameAnalyticsSubsystem::SendLevelStart(TEXT("  Level01 "));
    // Completing a level sends no progression event, only the play time without cutscenes: 120 -
    // 20 = 100, shown as 10000.
    UGameAnalyticsSubsystem::SendLevelCompleted(TEXT("Level01"), 120, 20);
    UGameAnalyticsSubsystem::SendCombatRoomStart(TEXT("Level01"), TEXT("Room A/1"), 1);
    // Wave numbers start at 1 in these calls, so wave 0 is refused and leaves no event.
    UGameAnalyticsSubsystem::SendCombatRoomStart(TEXT("Level01"), TEXT("Room A/1"), 0);
    // The score is the time without cutscenes, 95 - 20 = 75.
    UGameAnalyticsSubsystem::SendCombatRoomComplete(TEXT("Level01"), TEXT("Room A/1"), 2, 95.0f, 20.0f);
    // A blank boss name sends nothing at all; it is not replaced by "None" as ToSafeEventId would
    // do.
    UGameAnalyticsSubsystem::SendBossFail(TEXT("Level01"), TEXT("Room B"), TEXT(" "), 1.0f, 0.0f);
    // The score is rounded, not cut: 12.5 gives 13. Victory is stored as status 2 and Abandoned as
    // 3, while None has no status and sends nothing.
    UGameAnalyticsSubsystem::SendStageRunEnd(TEXT("Stage 1"), EStageRunOutcome::Victory, 12.5f);
    UGameAnalyticsSubsystem::SendStageRunEnd(TEXT("Stage 1"), EStageRunOutcome::Abandoned, 3.0f);
    UGameAnalyticsSubsystem::SendStageRunEnd(TEXT("Stage 1"), EStageRunOutcome::None, 3.0f);
    UGameAnalyticsSubsystem::SendShopItemBought(TEXT("Qi Potion+"), 30);
    UGameAnalyticsSubsystem::SendCharmPicked(TEXT("Iron Will"));
    UGameAnalyticsSubsystem::SendArenaEnd(Runs.World(), 3, 100); // no arena session: nothing

    // The whole list is compared, so a call that must stay silent is checked as well: an extra
    // event anywhere would shift the rest.
    EXPECT_EQ(Events(), (TArray<FString>{
                            TEXT("design|Ignite"),
                            TEXT("design|IgniteSkill|300"),
                            TEXT("design|design:tutorial:Dodge01"),
                            TEXT("progression|1:Level01,,"),
                            TEXT("design|TotalPlayTime|10000"),
                            TEXT("progression|1:Level01,Room A_1,Wave_1"),
                            TEXT("progression|2:Level01,Room A_1,Wave_2|score 75"),
                            TEXT("progression|2:Run,Stage 1,|score 13"),
                            TEXT("progression|3:Run,Stage 1,|score 3"),
                            TEXT("design|Shop:ItemBought:Qi Potion_:30"),
                            TEXT("design|RogueliteChoice:CharmPicked:Iron Will"),
                        }));
    // The level and action events also write their diagnostic lines.
    EXPECT_TRUE(Runs.Log().Contains(TEXT("On take Action: IgniteSkill, Count  3.000000")));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("On level start Level01")));
    EXPECT_TRUE(Runs.Log().Contains(
        TEXT("On level completed Level01, total play time 120, cutscene time 20, SentTotalTime 100")));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("On take Action: TotalPlayTime, Count  100.000000")));
}

TEST_F(FGameAnalyticsTest, ArenaSessionSendsItsEndOnce)
{
    // Starting a session stores nothing by itself; it only begins the timing. The three events all
    // come from the first end, and the second end finds no session left.
    UGameAnalyticsSubsystem::SendArenaStart(Runs.World());
    Runs.GetLoop().AdvanceSeconds(2.0);
    UGameAnalyticsSubsystem::SendArenaEnd(Runs.World(), 4, 250);
    UGameAnalyticsSubsystem::SendArenaEnd(Runs.World(), 4, 250);
    const TArray<FString> Stored = Events();
    ASSERT_EQ(Stored.Num(), 3);
    EXPECT_EQ(Stored[0], TEXT("design|Arena:End:WaveReached|400"));
    // Two seconds read about 200. Only the leading digit is compared, which leaves room for the
    // frames that make up the wait.
    EXPECT_TRUE(Stored[1].StartsWith(TEXT("design|Arena:End:DurationSeconds|2")));
    EXPECT_EQ(Stored[2], TEXT("design|Arena:End:TotalScore|25000"));
}

TEST_F(FGameAnalyticsTest, MenuOpenedTwiceClosesOnceWithTheTimeSinceTheFirstOpen)
{
    UGameAnalyticsSubsystem::NotifyUIOpened(TEXT("Inventory Menu"));
    Runs.GetLoop().AdvanceSeconds(1.0);
    // The same menu in another case counts as already open, so it neither sends a second event nor
    // restarts the clock. The close therefore reports 1.0 + 0.5 = 1.5 seconds, where a restarted
    // clock would give 0.5.
    UGameAnalyticsSubsystem::NotifyUIOpened(TEXT("inventory menu"));
    Runs.GetLoop().AdvanceSeconds(0.5);
    UGameAnalyticsSubsystem::NotifyUIClosed(TEXT("Inventory Menu"));
    // Closing ends the timing, so a second close has nothing to report, and neither has a menu
    // that was not opened.
    UGameAnalyticsSubsystem::NotifyUIClosed(TEXT("Inventory Menu"));
    UGameAnalyticsSubsystem::NotifyUIClosed(TEXT("Never Opened"));
    const TArray<FString> Stored = Events();
    ASSERT_EQ(Stored.Num(), 2);
    EXPECT_EQ(Stored[0], TEXT("design|UI:Open:Inventory Menu"));
    EXPECT_TRUE(Stored[1].StartsWith(TEXT("design|UI:Close:Inventory Menu|15"))) << Stored[1].ToStdString();
}

TEST_F(FGameAnalyticsTest, LateDefencePressWithinTheWindowReportsAnAttempt)
{
    UGameAnalyticsSubsystem::RecordUndefendedHit(TEXT("RoomA"), TEXT("Soldier"));
    Runs.GetLoop().AdvanceSeconds(0.15);
    // A defence press does not say whether a block or a deflect was meant, so it reports an
    // attempt at both. It comes 0.15 s after the hit, inside the window for late presses.
    UGameAnalyticsSubsystem::RecordDefendPress();
    UGameAnalyticsSubsystem::RecordUndefendedHit(TEXT("RoomA"), TEXT("Soldier"));
    Runs.GetLoop().AdvanceSeconds(0.3);
    // 0.3 s after the second hit is too late, so this press adds nothing. The press 0.1 s after
    // the Archer's hit counts and carries that enemy's name.
    UGameAnalyticsSubsystem::RecordDodgePress();
    UGameAnalyticsSubsystem::RecordUndefendedHit(TEXT("RoomA"), TEXT("Archer"));
    Runs.GetLoop().AdvanceSeconds(0.1);
    UGameAnalyticsSubsystem::RecordDodgePress();
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("design|Combat:RoomA:Soldier:Deflect:Attempt"),
                                         TEXT("design|Combat:RoomA:Soldier:Block:Attempt"),
                                         TEXT("design|Combat:RoomA:Archer:PerfectDodge:Attempt")}))
        << "a hit at the very start of the clock counts as well";
}

TEST_F(FGameAnalyticsTest, StoreCarriesSessionAndBuildAndNeverTheKeys)
{
    UGameAnalyticsSubsystem::SendDesignEvent(TEXT("Probe"));
    FString Text;
    ASSERT_TRUE(Runs.FileSystem().LoadFileToString(Text, UGameAnalytics::GetEventStorePath()));
    // Parsing the whole store as one object works only while it holds exactly one event, because
    // the parser rejects further text after the object. Starting the game must therefore store
    // nothing of its own.
    const nlohmann::json Event = nlohmann::json::parse(Text.ToStdString());
    EXPECT_FALSE(Event["session"].get<std::string>().empty());
    EXPECT_TRUE(Event.contains("build"));
    // Searched in the raw text and without regard to case, so that field names are covered as well
    // as values.
    EXPECT_FALSE(Text.Contains(TEXT("Key"), ESearchCase::IgnoreCase));
}
} // namespace

TEST(GameAnalyticsKeys, KeysFromTheEnvironmentReachNeitherTheStoreNorTheLog)
{
    // Made-up values of the right shape, only for this test.
    const char* GameKey = "00112233445566778899aabbccddeeff";
    const char* SecretKey = "ffeeddccbbaa99887766554433221100ffeeddcc";
    // The variables are set before the reset and the start, so that the new game finds them. They
    // belong to the whole process and have to be removed again, or later tests would run with keys
    // configured.
    setenv("GAMEANALYTICS_GAME_KEY", GameKey, 1);
    setenv("GAMEANALYTICS_SECRET_KEY", SecretKey, 1);
    UGameAnalytics::Reset();
    {
        // The inner block ends this game's lifetime before the variables are removed and the
        // plug-in is reset.
        FGameRuns Runs;
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        EXPECT_TRUE(UGameAnalytics::HasValidKeys());
        UGameAnalyticsSubsystem::SendDesignEvent(TEXT("Probe"));
        FString Store;
        Runs.FileSystem().LoadFileToString(Store, UGameAnalytics::GetEventStorePath());
        // Needed for the checks below to mean anything: an empty or unreadable store would pass
        // them too.
        EXPECT_FALSE(Store.IsEmpty());
        EXPECT_FALSE(Store.Contains(GameKey));
        EXPECT_FALSE(Store.Contains(SecretKey));
        EXPECT_FALSE(Runs.Log().Contains(SecretKey));
        EXPECT_FALSE(Runs.Log().Contains(GameKey));
    }
    unsetenv("GAMEANALYTICS_GAME_KEY");
    unsetenv("GAMEANALYTICS_SECRET_KEY");
    UGameAnalytics::Reset();
}

TEST(GameAnalyticsKeys, NoKeysAreToldOnceAtLogAndMalformedKeysWarnEachTime)
{
    struct Case
    {
        const TCHAR* GameKey;
        const TCHAR* SecretKey;
        const TCHAR* Expected;
    };
    // The rows depend on their order. The notice about missing keys is given once per reset, so
    // the second row expects silence. Malformed keys warn each time, whether one key or both are
    // wrong, and an empty secret next to a bad game key counts as malformed, not as missing.
    const Case Cases[] = {
        {TEXT(""), TEXT(""), TEXT("LogGameAnalytics: No analytics keys are configured")},
        {TEXT(""), TEXT(""), nullptr},
        {TEXT("00112233445566778899aabbccddeeff"), TEXT("too short"),
         TEXT("LogGameAnalytics: Warning: The analytics keys are malformed")},
        {TEXT("not hex"), TEXT(""), TEXT("LogGameAnalytics: Warning: The analytics keys are malformed")},
    };
    // Reset once before the loop and not inside it; otherwise the second row would see the notice
    // again.
    UGameAnalytics::Reset();
    for (const Case& Each : Cases)
    {
        // A new capture for each row, so that the counts below concern this one call.
        FScopedLogCapture Log;
        UGameAnalytics::Initialize(Each.GameKey, Each.SecretKey);
        EXPECT_FALSE(UGameAnalytics::HasValidKeys());
        if (Each.Expected)
        {
            EXPECT_EQ(Log.Num(), 1) << Each.GameKey << " / " << Each.SecretKey << ": " << *Log.Text();
            EXPECT_TRUE(Log.Contains(Each.Expected)) << *Log.Text();
        }
        else
        {
            EXPECT_EQ(Log.Num(), 0) << "no keys are told once: " << *Log.Text();
        }
    }
    UGameAnalytics::Reset();
}

TEST(GameAnalyticsModule, WithoutThePlugInNothingIsInitialisedOrSent)
{
    // The pointer is kept because the same module has to be registered again at the end. Without
    // that, later tests in this process would get no analytics subsystem.
    IModuleInterface* Module = FModuleManager::Get().GetModule(FName("GameAnalytics"));
    ASSERT_NE(Module, nullptr);
    FModuleManager::Get().UnregisterModule(FName("GameAnalytics"));
    UGameAnalytics::Reset();
    {
        FGameRuns Runs;
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        // The subsystem is not created without the module. The static send functions must cope
        // with the missing instance and simply do nothing.
        EXPECT_EQ(UGameAnalyticsSubsystem::GetInstance(), nullptr);
        UGameAnalyticsSubsystem::SendDesignEvent(TEXT("Probe"));
        EXPECT_FALSE(Runs.FileSystem().FileExists(UGameAnalytics::GetEventStorePath()));
    }
    FModuleManager::Get().RegisterModule(FName("GameAnalytics"), *Module);
}

TEST_F(FGameAnalyticsTest, NavigableMenusAreTimedFromTheFrameAfterTheyBecomeActive)
{
    APlayerController* Controller = Runs.GameInstance()->GetFirstLocalPlayerController();
    ASSERT_NE(Controller, nullptr);
    // The game's controller brings its own navigation component; the engine's gets one here.
    UUINavPCComponent* NavPC = Controller->FindComponentByClass<UUINavPCComponent>();
    if (!NavPC)
    {
        NavPC = NewObject<UUINavPCComponent>(Controller);
        NavPC->RegisterComponent();
    }
    // Both widgets are created up front but count as open only once the navigation component makes
    // them active.
    UUINavWidget* Pause = CreateWidget<UWBP_PauseMenu>(Controller, UWBP_PauseMenu::StaticClass());
    UUINavWidget* Options = CreateWidget<UW_Options>(Controller, UW_Options::StaticClass());

    // Two changes within one frame make one scan: both menus open, the pause menu stays under.
    NavPC->GoToBuiltWidget(Pause);
    NavPC->GoToBuiltWidget(Options);
    // A change of menu is noted at first and evaluated in the next frame, so nothing is stored
    // yet.
    EXPECT_TRUE(Events().IsEmpty());
    Runs.GetLoop().TickFrames(1);
    // The active menu is reported first and then the one beneath it, although the pause menu was
    // entered first.
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("design|UI:Open:Options"), TEXT("design|UI:Open:PauseMenu")}));

    Runs.GetLoop().AdvanceSeconds(1.0);
    // Going back from Options makes the pause menu active again. It was open all along, so this
    // sends only the close of Options and no new open event.
    NavPC->MenuReturn();
    Runs.GetLoop().TickFrames(1);
    // The pause menu has no menu under it, so returning from it leaves no active widget, as the
    // last check confirms.
    Pause->ReturnToParent();
    Runs.GetLoop().TickFrames(1);
    const TArray<FString> Stored = Events();
    ASSERT_EQ(Stored.Num(), 4);
    // The menus were open for one second plus a few frames. The prefix 10 accepts 1.00 to 1.09
    // seconds, which covers the extra frame of the pause menu as well.
    EXPECT_TRUE(Stored[2].StartsWith(TEXT("design|UI:Close:Options|10"))) << Stored[2].ToStdString();
    EXPECT_TRUE(Stored[3].StartsWith(TEXT("design|UI:Close:PauseMenu|10"))) << Stored[3].ToStdString();
    EXPECT_EQ(NavPC->GetActiveWidget(), nullptr);
}

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_AnalyticsTest_Stage, "AnalyticsTest.Stage01");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_AnalyticsTest_Skill, "AnalyticsTest.Skill.Whirl");

// The cutscene time a playing cutscene would add to the manager's total.
struct FCutsceneClock : UCutSceneManager
{
    static void Add(UCutSceneManager& Manager, float Seconds)
    {
        // TotalCutsceneTime is reached through a pointer to member named by way of the derived
        // struct, which C++ allows even for a protected member. The pointer's type is that of the
        // base class, so it works on the game's real manager; no FCutsceneClock object is ever
        // created.
        Manager.*(&FCutsceneClock::TotalCutsceneTime) += Seconds;
    }
};

// A stage run in progress, as starting one leaves the subsystem.
struct FStageRunInProgress : UStageRunSubsystem
{
    static void Start(UStageRunSubsystem& StageRun, FGameplayTag StageId)
    {
        // The same access by pointer to member as in FCutsceneClock. Only the active flag and the
        // stage id are set, so nothing that a real start would do takes place. ResetRunState
        // undoes it.
        StageRun.*(&FStageRunInProgress::bRunActive) = true;
        (StageRun.*(&FStageRunInProgress::State)).StageId = StageId;
    }
};

// A running game with a combat room, and the player fighting in it.
class FGameAnalyticsCombatRoomTest : public FGameAnalyticsTest
{
protected:
    void SetUp() override
    {
        FGameAnalyticsTest::SetUp();
        // The slash in the id is there on purpose: expected events and room lines show "Room A_1",
        // which proves that the name was made safe.
        Room = SpawnRoom(TEXT("Room A/1"));
        Player = Runs.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Player->CurrentCombatRoom = Room;
        Cutscenes = UCutSceneManager::Get(Runs.World());
        ASSERT_NE(Cutscenes, nullptr);
    }

    ACombatRoom* SpawnRoom(const TCHAR* UniqueID)
    {
        ACombatRoom* NewRoom = Runs.World()->SpawnActor<ACombatRoom>();
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_NE(NewRoom, nullptr);
        NewRoom->UniqueID = FName(UniqueID);
        // The index starts at 0, while events and the crash line count waves from 1.
        NewRoom->CurrentWaveIndex = 0;
        return NewRoom;
    }

    // The events stored since the last call, one per line.
    std::string NewEvents()
    {
        const TArray<FString> All = Events();
        std::string Out;
        // The store is read in full each time, and Seen marks where the last call stopped. A call
        // whose result is ignored therefore discards the events so far.
        for (int32 Index = Seen; Index < All.Num(); ++Index)
        {
            Out += (Out.empty() ? "" : "\n") + All[Index].ToStdString();
        }
        Seen = All.Num();
        return Out;
    }

    const FString& CrashRoomLine() const
    {
        // This is the line a crash report would carry right now. It is empty while no room is
        // being fought in.
        return UGameAnalyticsSubsystem::GetInstance()->GetCrashContext()->GetRoomLine();
    }

    ACombatRoom* Room = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    UCutSceneManager* Cutscenes = nullptr;
    int32 Seen = 0;
};

TEST_F(FGameAnalyticsCombatRoomTest, WaveDurationIsWorldTimeLessTheCutscenesPlayedMeanwhile)
{
    struct FCase
    {
        double Seconds;
        float CutsceneSeconds;
        const TCHAR* Expected;
    };
    // In the first row 95 - 20 = 75 seconds remain, shown as 7500. The last row would give 1 - 5 =
    // -4 and is held at 0.
    const FCase Cases[] = {
        {95.0, 20.0f, TEXT("design|CombatRoom_Duration:Room A_1:1:Win|7500")},
        {2.0, 0.0f, TEXT("design|CombatRoom_Duration:Room A_1:1:Win|200")},
        // More cutscene time than time passed (the total jumped): never below zero.
        {1.0, 5.0f, TEXT("design|CombatRoom_Duration:Room A_1:1:Win|0")},
    };
    for (const FCase& Case : Cases)
    {
        FCutsceneClock::Add(*Cutscenes, 3.0f); // cutscenes before the wave do not count
        // The cutscene total has to be noted at this moment. The manager's total keeps growing
        // over the rows, and only its growth during the wave is subtracted.
        UGameAnalyticsSubsystem::OnWaveSpawned(Room);
        Runs.GetLoop().AdvanceSeconds(Case.Seconds);
        FCutsceneClock::Add(*Cutscenes, Case.CutsceneSeconds);
        UGameAnalyticsSubsystem::OnCombatRoomStateEntered(Room, ECombatRoomState::EndWave, 0);
        EXPECT_EQ(NewEvents(), FString(Case.Expected).ToStdString()) << Case.Seconds;
    }
}

TEST_F(FGameAnalyticsCombatRoomTest, WaveEndsWonAtTheEndOfTheWaveAndLostWhenThePlayerDies)
{
    UGameAnalyticsSubsystem::OnWaveSpawned(Room);
    // The crash line is set as soon as the wave spawns, so that a crash during the fight can name
    // its place.
    EXPECT_EQ(CrashRoomLine(), FString(TEXT(" Room=Room A_1 Wave=1")));
    Runs.GetLoop().AdvanceSeconds(4.0);
    UGameAnalyticsSubsystem::OnCombatRoomStateEntered(Room, ECombatRoomState::EndWave, 0);
    // The wave is over: neither a second end nor a death reports it again.
    UGameAnalyticsSubsystem::OnCombatRoomStateEntered(Room, ECombatRoomState::EndWave, 0);
    // No Lose event may follow here: the end of the wave has already been reported and no wave is
    // being timed.
    UGameAnalyticsSubsystem::OnPlayerDied(Player);

    Room->CurrentWaveIndex = 1;
    UGameAnalyticsSubsystem::OnWaveSpawned(Room);
    EXPECT_EQ(CrashRoomLine(), FString(TEXT(" Room=Room A_1 Wave=2")));
    // The room moves on before the player dies: the death closes the wave that was timed.
    Room->CurrentWaveIndex = 2;
    Runs.GetLoop().AdvanceSeconds(3.0);
    UGameAnalyticsSubsystem::OnPlayerDied(Player);
    // The death has closed this wave as lost, so its regular end adds no Win.
    UGameAnalyticsSubsystem::OnCombatRoomStateEntered(Room, ECombatRoomState::EndWave, 1);

    EXPECT_EQ(Events(), (TArray<FString>{TEXT("design|CombatRoom_Duration:Room A_1:1:Win|400"),
                                         TEXT("design|CombatRoom_Duration:Room A_1:2:Lose|300")}));
    // The line keeps the wave noted at the spawn, although the room's own index is already 2 and
    // would read as wave 3. It outlasts the player's death and goes only when the room ends.
    EXPECT_EQ(CrashRoomLine(), FString(TEXT(" Room=Room A_1 Wave=2")));
    UGameAnalyticsSubsystem::OnCombatRoomStateEntered(Room, ECombatRoomState::EndCombatRoom, -1);
    EXPECT_EQ(CrashRoomLine(), FString());
}

TEST_F(FGameAnalyticsCombatRoomTest, TheWaveARoomAnnouncesStartsItsTiming)
{
    // These calls go through the progress event, not through OnWaveSpawned directly, and so show
    // that the subsystem listens to it. Of the two kinds sent here, only WaveStarted begins the
    // timing.
    FCombatRoomProgressEvents::Broadcast(Room, ECombatRoomProgress::Started, 0);
    EXPECT_EQ(CrashRoomLine(), FString()) << "the room's start is not a wave";
    FCombatRoomProgressEvents::Broadcast(Room, ECombatRoomProgress::WaveStarted, 0);
    EXPECT_EQ(CrashRoomLine(), FString(TEXT(" Room=Room A_1 Wave=1")));
    Runs.GetLoop().AdvanceSeconds(2.0);
    UGameAnalyticsSubsystem::OnCombatRoomStateEntered(Room, ECombatRoomState::EndWave, 0);
    EXPECT_EQ(Events(), TArray<FString>{TEXT("design|CombatRoom_Duration:Room A_1:1:Win|200")});
}

TEST_F(FGameAnalyticsCombatRoomTest, OnlyTheTimedRoomReportsAndAResetForgetsIt)
{
    ACombatRoom* Other = SpawnRoom(TEXT("Room B"));
    UGameAnalyticsSubsystem::OnWaveSpawned(Room);
    Runs.GetLoop().AdvanceSeconds(1.0);
    // Neither another room nor a null room may end the wave that is being timed.
    UGameAnalyticsSubsystem::OnCombatRoomStateEntered(Other, ECombatRoomState::EndWave, 0);
    UGameAnalyticsSubsystem::OnCombatRoomStateEntered(nullptr, ECombatRoomState::EndWave, 0);
    // Resetting a different room clears the crash line but leaves the timing alone. That is why
    // the end of the wave just below still reports its one second as a win.
    UGameAnalyticsSubsystem::OnCombatRoomReset(Other);
    EXPECT_EQ(CrashRoomLine(), FString()) << "a reset clears the room line";
    UGameAnalyticsSubsystem::OnCombatRoomStateEntered(Room, ECombatRoomState::EndWave, 0);

    UGameAnalyticsSubsystem::OnWaveSpawned(Room);
    // Now the timed room itself is reset, which forgets the wave. The death and the wave end that
    // follow have nothing to report.
    UGameAnalyticsSubsystem::OnCombatRoomReset(Room);
    UGameAnalyticsSubsystem::OnPlayerDied(Player);
    UGameAnalyticsSubsystem::OnCombatRoomStateEntered(Room, ECombatRoomState::EndWave, 0);
    // Without a timed room, a call without a room must not count as "the timed room".
    UGameAnalyticsSubsystem::SendCombatRoomDuration(nullptr, 0, true);
    UGameAnalyticsSubsystem::OnWaveSpawned(nullptr);

    EXPECT_EQ(Events(), TArray<FString>{TEXT("design|CombatRoom_Duration:Room A_1:1:Win|100")});
}

TEST_F(FGameAnalyticsCombatRoomTest, AbandonedStageRunLosesTheWaveBeforeTheRunFails)
{
    UGameAnalyticsSubsystem::OnWaveSpawned(Room);
    Runs.GetLoop().AdvanceSeconds(1.0);
    // A failed run does not touch the wave, which goes on being timed.
    UGameAnalyticsSubsystem::SendStageRunEnd(TEXT("Stage 1"), EStageRunOutcome::Failed, 2.0f);
    Runs.GetLoop().AdvanceSeconds(1.0);
    // Abandoning first closes the open wave as lost, with 1 + 1 = 2 seconds, and then reports the
    // run. The second call finds no wave open and sends the run event alone.
    UGameAnalyticsSubsystem::SendStageRunEnd(TEXT("Stage 1"), EStageRunOutcome::Abandoned, 3.0f);
    UGameAnalyticsSubsystem::SendStageRunEnd(TEXT("Stage 1"), EStageRunOutcome::Abandoned, 3.0f);
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("progression|3:Run,Stage 1,|score 2"),
                                         TEXT("design|CombatRoom_Duration:Room A_1:1:Lose|200"),
                                         TEXT("progression|3:Run,Stage 1,|score 3"),
                                         TEXT("progression|3:Run,Stage 1,|score 3")}));
}

TEST_F(FGameAnalyticsCombatRoomTest, ReviveChoiceNamesStageAreaAndWave)
{
    struct FCase
    {
        bool bStageRun;
        bool bInRoom;
        int32 WaveIndex;
        bool bArena;
        bool bUsed;
        const TCHAR* Expected;
    };
    // The id names stage, area and wave, with "None" for a part that is missing. The area is the
    // room if there is one, else the arena, so the last row names the room although both are set.
    // Only a room has a wave: index 1 reads as 2, and the arena gives None.
    const FCase Cases[] = {
        {false, false, 0, false, true, TEXT("design|ReviveChoice:None:None:None:Used")},
        {true, true, 1, false, false, TEXT("design|ReviveChoice:AnalyticsTest.Stage01:Room A_1:2:Declined")},
        {false, false, 0, true, true, TEXT("design|ReviveChoice:None:Arena:None:Used")},
        {false, true, 0, true, true, TEXT("design|ReviveChoice:None:Room A_1:1:Used")},
    };
    UStageRunSubsystem* StageRun = Runs.GameInstance()->GetSubsystem<UStageRunSubsystem>();
    ASSERT_NE(StageRun, nullptr);
    UGameAnalyticsSubsystem* Analytics = UGameAnalyticsSubsystem::GetInstance();
    for (const FCase& Case : Cases)
    {
        // Clears the stage set by the row before; without it the third row would still name
        // Stage01.
        StageRun->ResetRunState();
        if (Case.bStageRun)
        {
            FStageRunInProgress::Start(*StageRun, TAG_AnalyticsTest_Stage);
        }
        Player->CurrentCombatRoom = Case.bInRoom ? Room : nullptr;
        Room->CurrentWaveIndex = Case.WaveIndex;
        // Set directly, since only the naming of the area is tested here and no arena session
        // needs to be timed.
        Analytics->bArenaActive = Case.bArena;
        UGameAnalyticsSubsystem::SendReviveChoice(Player, Case.bUsed);
        EXPECT_EQ(NewEvents(), FString(Case.Expected).ToStdString());
    }
    StageRun->ResetRunState();
}

TEST_F(FGameAnalyticsTest, SkillUsageCountsIgniteSkillsOnceAndTellsWhetherTheQiBarCracked)
{
    UIgniteSkillInfo* Ignite = NewObject<UIgniteSkillInfo>();
    Ignite->SkillTag = TAG_AnalyticsTest_Skill;
    UInstantSkillInfo* Instant = NewObject<UInstantSkillInfo>();
    Instant->SkillTag = TAG_AnalyticsTest_Skill;

    UGameAnalyticsSubsystem::SendIgniteSkillUsage(Ignite, 0);
    // Only the call with 0 is counted. A later one belongs to a use that has already been
    // reported, and a missing skill is ignored.
    UGameAnalyticsSubsystem::SendIgniteSkillUsage(Ignite, 1);
    UGameAnalyticsSubsystem::SendIgniteSkillUsage(nullptr, 0);
    // The flag comes from the player's own rule for the Qi bar, not from a fixed true or false.
    // With 1 and 3 unchanged, the last argument alone decides whether the bar cracks.
    UGameAnalyticsSubsystem::SendInstantSkillUsage(
        Instant, ACharacterPlayerBase::ResolveQiBarStatus(1, 3, true) == EPlayerQiBarStatus::Crack);
    UGameAnalyticsSubsystem::SendInstantSkillUsage(
        Instant, ACharacterPlayerBase::ResolveQiBarStatus(1, 3, false) == EPlayerQiBarStatus::Crack);
    UGameAnalyticsSubsystem::SendInstantSkillUsage(nullptr, true);

    EXPECT_EQ(Events(), (TArray<FString>{TEXT("design|SkillUsage:AnalyticsTest.Skill.Whirl"),
                                         TEXT("design|SkillUsage:AnalyticsTest.Skill.Whirl:True"),
                                         TEXT("design|SkillUsage:AnalyticsTest.Skill.Whirl:False")}));
}
} // namespace

// A projectile as content names its classes.
class ABP_Arrow_C : public AActor
{
    // Event ids show this class as BP_Arrow, without the leading A and the trailing _C.
    DECLARE_CLASS(ABP_Arrow_C, AActor)
};
IMPLEMENT_CLASS(ABP_Arrow_C, "/Script/ProductionTests") {}

namespace
{
// The player fighting in a room against an enemy whose configuration is "Soldier".
class FGameAnalyticsHitTest : public FGameAnalyticsCombatRoomTest
{
protected:
    void SetUp() override
    {
        FGameAnalyticsCombatRoomTest::SetUp();
        Enemy = Runs.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        // Combat events name the enemy by this id and not by its class.
        Enemy->CharacterConfigID = TEXT("Soldier");
    }

    // Returned by value, so each test can change its copy without affecting the next hit.
    DamageProperty EnemyHit() const
    {
        DamageProperty Damage;
        Damage.DamageOwner = Enemy;
        Damage.AttackDamage = 10.0f;
        return Damage;
    }

    void Resolve(EDamageResolve Resolve, bool bIntercepted = false)
    {
        DamageResult Result(Player, EnemyHit());
        // The outcome is set by hand and not worked out by the combat code, so these tests cover
        // only how a given outcome is reported.
        Result.Resolve = Resolve;
        Result.bIsIntercepted = bIntercepted;
        UGameAnalyticsSubsystem::OnPlayerHitResolved(Player, EnemyHit(), Result);
    }

    ACharacterAIBase* Enemy = nullptr;
};
} // namespace

TEST_F(FGameAnalyticsHitTest, ResolvedHitsReportTheDefenceTheyMet)
{
    // This string hides the fixture member Room inside the test; the room itself is still used
    // through the player.
    const std::string Room = "design|Combat:Room A_1:Soldier:";
    struct FCase
    {
        EDamageResolve Resolve;
        std::vector<std::string> Expected;
    };
    // Outcomes of a guard count as an attempt at both Deflect and Block, and at most one of the
    // two succeeds. A broken guard has the attempts without a success. An ordinary hit reports
    // nothing here, since no press was recorded before it.
    const FCase Cases[] = {
        {EDamageResolve::Blocked, {"Deflect:Attempt", "Block:Attempt", "Block:Success"}},
        {EDamageResolve::Deflected, {"Deflect:Attempt", "Block:Attempt", "Deflect:Success"}},
        {EDamageResolve::Parried, {"Deflect:Attempt", "Block:Attempt", "Deflect:Success"}},
        {EDamageResolve::DodgePerfect, {"PerfectDodge:Attempt", "PerfectDodge:Success"}},
        {EDamageResolve::GuardBreak, {"Deflect:Attempt", "Block:Attempt"}},
        {EDamageResolve::GuardBreakRebound, {"Deflect:Attempt", "Block:Attempt"}},
        {EDamageResolve::Hit, {}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(int(Case.Resolve));
        Resolve(Case.Resolve);
        std::string Expected;
        for (const std::string& Event : Case.Expected)
        {
            Expected += (Expected.empty() ? "" : "\n") + Room + Event;
        }
        EXPECT_EQ(NewEvents(), Expected);
    }

    // Not classified: an intercepted hit, a hit of no enemy, the hit after a guard's own deflect.
    Resolve(EDamageResolve::Blocked, true);
    DamageProperty OwnHit = EnemyHit();
    // The player as the owner of the damage means there is no enemy to name in the id.
    OwnHit.DamageOwner = Player;
    DamageResult OwnResult(Player, OwnHit);
    OwnResult.Resolve = EDamageResolve::Blocked;
    UGameAnalyticsSubsystem::OnPlayerHitResolved(Player, OwnHit, OwnResult);
    // The skip is used up by the next resolved hit, which is why the blocked hit below stays
    // silent and the perfect dodge after it is reported again.
    UGameAnalyticsSubsystem::SkipNextDefenceEvent();
    Resolve(EDamageResolve::Blocked);
    EXPECT_EQ(NewEvents(), "");
    Resolve(EDamageResolve::DodgePerfect);
    EXPECT_EQ(NewEvents(), Room + "PerfectDodge:Attempt\n" + Room + "PerfectDodge:Success")
        << "the skip holds for one hit only";
}

TEST_F(FGameAnalyticsHitTest, PressesBeforeAnOrdinaryHitAndLatePressesAfterItAreAttempts)
{
    const std::string Room = "design|Combat:Room A_1:Soldier:";
    const std::string Dodge = Room + "PerfectDodge:Attempt";
    const std::string Defend = Room + "Deflect:Attempt\n" + Room + "Block:Attempt";
    enum class EPress
    {
        None,
        Dodge,
        Defend,
    };
    struct FCase
    {
        const char* Name;
        EPress First;
        EPress Second;
        double PressToHit;
        std::string AtHit;
        double HitToLatePress;
        EPress Late;
        std::string AtLatePress;
    };
    // The first press is 0.05 s older at the hit than PressToHit says: 0.5 means 0.55 s, within
    // 0.8, and 0.9 means 0.95 s, too early. In the first two rows the late press also falls within
    // 0.2 s but adds nothing, because the hit already had its attempt. A hit is thus credited to
    // one press at most.
    const FCase Cases[] = {
        {"dodge within 0.8 s", EPress::Dodge, EPress::None, 0.5, Dodge, 0.1, EPress::Defend, ""},
        {"defend within 0.8 s", EPress::Defend, EPress::None, 0.5, Defend, 0.1, EPress::Dodge, ""},
        {"the newer press counts: defend", EPress::Dodge, EPress::Defend, 0.3, Defend, 0.0, EPress::None, ""},
        {"the newer press counts: dodge", EPress::Defend, EPress::Dodge, 0.3, Dodge, 0.0, EPress::None, ""},
        {"too early, then late within 0.2 s", EPress::Dodge, EPress::None, 0.9, "", 0.15, EPress::Defend,
         Defend},
        {"too early, then too late", EPress::Defend, EPress::None, 0.9, "", 0.3, EPress::Dodge, ""},
        {"no press, late dodge", EPress::None, EPress::None, 0.0, "", 0.1, EPress::Dodge, Dodge},
    };
    auto Press = [](EPress Kind)
    {
        if (Kind == EPress::Dodge)
        {
            UGameAnalyticsSubsystem::RecordDodgePress();
        }
        else if (Kind == EPress::Defend)
        {
            UGameAnalyticsSubsystem::RecordDefendPress();
        }
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Far from any earlier press.
        Runs.GetLoop().AdvanceSeconds(2.0);
        // The two seconds also outlast the 0.2 s window after the previous row's hit, so this
        // press cannot count as a late answer to it.
        Press(Case.First);
        Runs.GetLoop().AdvanceSeconds(0.05);
        Press(Case.Second);
        // Drops whatever is stored so far, so that the next check sees only what the hit itself
        // sends.
        NewEvents();
        Runs.GetLoop().AdvanceSeconds(Case.PressToHit);
        Resolve(EDamageResolve::Hit);
        EXPECT_EQ(NewEvents(), Case.AtHit);
        Runs.GetLoop().AdvanceSeconds(Case.HitToLatePress);
        Press(Case.Late);
        EXPECT_EQ(NewEvents(), Case.AtLatePress);
    }
}

TEST_F(FGameAnalyticsHitTest, DefendedHitDropsTheHitStillWaitingForALatePress)
{
    Resolve(EDamageResolve::Hit);
    // An ordinary hit waits for a late press. The perfect dodge that follows it clears this wait,
    // so the defence press 0.1 s later, although inside the window, must not be credited to the
    // older hit.
    Resolve(EDamageResolve::DodgePerfect);
    NewEvents();
    Runs.GetLoop().AdvanceSeconds(0.1);
    UGameAnalyticsSubsystem::RecordDefendPress();
    EXPECT_EQ(NewEvents(), "");
}

TEST_F(FGameAnalyticsHitTest, DamageEventNamesTheEnemyAndItsAttackAndWhetherItKilled)
{
    // The name becomes the last but one part of the id, with its slash replaced: "Slash Heavy_2".
    UObject* Slash = NewObject<UObject>(nullptr, FName(TEXT("Slash Heavy/2")));
    AActor* Arrow = Runs.World()->SpawnActor<ABP_Arrow_C>();
    ABomb* ThrownBomb = Runs.World()->SpawnActor<ABomb>();
    ABomb* LooseBomb = Runs.World()->SpawnActor<ABomb>();
    ASSERT_NE(Arrow, nullptr);
    ASSERT_NE(ThrownBomb, nullptr);
    ASSERT_NE(LooseBomb, nullptr);
    // A bomb is traced to its enemy through its owner. LooseBomb gets none and so serves as the
    // bomb nobody threw.
    ThrownBomb->SetOwner(Enemy);
    const std::string Combat = "design|Combat:Room A_1:Soldier:";
    struct FCase
    {
        const char* Name;
        AActor* Owner;
        UObject* Attack;
        AActor* Projectile;
        AActor* Source;
        bool bRaw;
        bool bLethal;
        std::string Expected;
    };
    // The rows fix what names the attack: the animation comes before the projectile, and the
    // projectile before the bomb given as damage source. A thrown bomb leads to its thrower even
    // if the damage names the player or nobody as owner. Without an enemy or without anything to
    // name the attack, no event is sent, and raw hit point damage is left out even when both are
    // known.
    const FCase Cases[] = {
        {"enemy attack", Enemy, Slash, nullptr, nullptr, false, false, Combat + "Slash Heavy_2:False"},
        {"lethal enemy attack", Enemy, Slash, Arrow, nullptr, false, true, Combat + "Slash Heavy_2:True"},
        {"enemy projectile", Enemy, nullptr, Arrow, ThrownBomb, false, false, Combat + "BP_Arrow:False"},
        {"enemy without attack", Enemy, nullptr, nullptr, nullptr, false, false, ""},
        {"thrown bomb", Player, nullptr, nullptr, ThrownBomb, false, true, Combat + "Bomb:True"},
        {"bomb as projectile", nullptr, nullptr, ThrownBomb, nullptr, false, false, Combat + "Bomb:False"},
        {"bomb nobody threw", Player, nullptr, nullptr, LooseBomb, false, false, ""},
        {"projectile of no enemy", Player, Slash, Arrow, nullptr, false, false, ""},
        {"raw hit points", Enemy, Slash, nullptr, nullptr, true, false, ""},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        DamageProperty Damage;
        Damage.DamageOwner = Case.Owner;
        Damage.SourceAnimation = Case.Attack;
        Damage.ProjectileDamageActor = Case.Projectile;
        Damage.DamageSource = Case.Source;
        Damage.bIsRawHitPointDamage = Case.bRaw;
        UGameAnalyticsSubsystem::OnPlayerDamaged(Player, Damage, Case.bLethal);
        EXPECT_EQ(NewEvents(), Case.Expected);
    }
    DamageProperty Damage = EnemyHit();
    Damage.SourceAnimation = Slash;
    // The same damage with a valid player would be reported, so only the missing player explains
    // the silence.
    UGameAnalyticsSubsystem::OnPlayerDamaged(nullptr, Damage, false);
    EXPECT_EQ(NewEvents(), "") << "no player";
}

TEST_F(FGameAnalyticsHitTest, HitPointDamageReachingThePlayerIsReportedWithItsLethality)
{
    UObject* Slash = NewObject<UObject>(nullptr, FName(TEXT("Slash")));
    Player->SetHitPoint(50.0f);
    struct FCase
    {
        float Damage;
        bool bCanTakeHitPointDamage;
        std::string Expected;
    };
    // The rows share one player and depend on their order. The first takes 20 of 50 points and
    // leaves the player alive, and the 50 of the second are more than what remains. The last would
    // be enough to kill from full health, but hit point damage is switched off and nothing is
    // reported.
    const FCase Cases[] = {
        {20.0f, true, "design|Combat:Room A_1:Soldier:Slash:False"},
        {50.0f, true, "design|Combat:Room A_1:Soldier:Slash:True"},
        {0.5f, true, ""},
        {80.0f, false, ""},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Damage);
        Player->SetCanTakeHitPointDamage(Case.bCanTakeHitPointDamage);
        DamageProperty Damage = EnemyHit();
        Damage.AttackDamage = Case.Damage;
        Damage.SourceAnimation = Slash;
        DamageResult Result(Player, Damage);
        // Goes through the player's real damage handling and not straight to OnPlayerDamaged, so
        // it also tests that this code reports the hit and works out whether it was lethal.
        Player->ReceiveDamage(FHitResult(), Damage, Result);
        EXPECT_EQ(NewEvents(), Case.Expected);
    }
    Player->SetCanTakeHitPointDamage(true);
}

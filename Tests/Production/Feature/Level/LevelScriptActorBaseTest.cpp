/*
 * Drives a level script through its queue of sub-level requests inside a running test game and
 * checks streaming states, player input, broadcast events and saved records. The queue tests share
 * a fixture that starts the game, lets it settle and only then binds a listener, whose events
 * collect in one file-wide log. A request enters through OnLoadLevel or OnLoadLevels, waits in the
 * queue component and is worked off as frames are ticked. The other tests build their own game,
 * because they must change the script's settings before play starts.
 */
#include "Feature/Level/LevelScriptActorBase.h"

#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Level/LevelRespawnReloadComponent.h"
#include "Feature/Level/LevelStreamingQueueComponent.h"
#include "Feature/Level/LevelStreamingSaveComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "LevelTestSupport.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Lives at file scope so that the listener and the test bodies can both reach it. It outlasts a
// single test, so the fixture clears it before and after each one.
FEventLog GLevelEvents;

// Records the level script's two drain events.
class ULevelEventListener : public UObject
{
    DECLARE_CLASS(ULevelEventListener, UObject)
public:
    void HandleLoadSuccess() { GLevelEvents.Add(TEXT("LoadSuccess")); }
    void HandleDefaultLevels() { GLevelEvents.Add(TEXT("DefaultLevels")); }

    // Events broadcast before this call are not recorded, so the fixture binds while the script is
    // idle and before the first request of a test.
    void Listen(ALevelScriptActorBase& Script)
    {
        // Dynamic delegates find their target by function name, which is why both handlers are
        // also named in the reflection block below the class.
        Script.OnLoadSuccessDelegate.AddDynamic(this, &ULevelEventListener::HandleLoadSuccess);
        Script.OnLoadDefaultLevelSuccessDelegate.AddDynamic(this, &ULevelEventListener::HandleDefaultLevels);
    }
};

// A null level reads as Unload. An expected Unload alone therefore does not show that the map has
// the level, while Load and Hide do.
ELevelLoadState StateOf(const ULevelStreaming* Streaming)
{
    return Streaming ? LevelLoad::GetStreamingState(*Streaming) : ELevelLoadState::Unload;
}

class LevelStreamingQueueTest : public ::testing::Test
{
protected:
    // A failed ASSERT here returns from SetUp and gtest then skips the test body, so the bodies
    // can use Script, Player and Queue without checking them again.
    void SetUp() override
    {
        GLevelEvents.Reset();
        ASSERT_TRUE(Game.Start());
        Script = Game.LevelScript();
        Player = Game.Player();
        ASSERT_NE(Script, nullptr);
        ASSERT_NE(Player, nullptr);
        // Startup work gets two frames to finish. The queue must be idle before the listener is
        // bound, or a run left over from the start would add its events to those counted by the
        // tests.
        Game.TickFrames(2);
        ASSERT_FALSE(Script->IsLoading()) << "the map has no default sub-levels";
        Listener = NewObject<ULevelEventListener>(Script);
        Listener->Listen(*Script);
        Queue = Script->GetStreamingQueueComponent();
    }
    void TearDown() override { GLevelEvents.Reset(); }

    // Sends one request on behalf of the fixture's player. By default it neither disables input
    // nor waits, so a test spells out only what it is about. It does not tick: whatever is true
    // right after it happened within the call.
    void Load(const TCHAR* Level, ELevelLoadOperation Operation = ELevelLoadOperation::Load,
              bool bDisableInput = false, float Delay = 0.0f)
    {
        Script->OnLoadLevel(LevelRef(Level), Operation, Player, bDisableInput, Delay, true);
    }

    // Declared in the fixture, so each test gets a fresh game that is stopped by the destructor
    // after TearDown. The raw pointers below refer to objects of that running game and are valid
    // only while it runs.
    FLevelTestGame Game;
    ALevelScriptActorBase* Script = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    ULevelEventListener* Listener = nullptr;
    ULevelStreamingQueueComponent* Queue = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ULevelEventListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleLoadSuccess);
    REFLECT_FUNCTION(Class, HandleDefaultLevels);
}

// No frame is ticked in this test, so each drain must happen inside OnLoadLevel itself. A request
// that has no streaming work still counts as a run: it raises the success event and gives input
// back.
TEST_F(LevelStreamingQueueTest, RequestsWithNothingToDoDrainWithinTheCall)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Level;
        ELevelLoadOperation Operation;
    };
    const FCase Cases[] = {
        {"unload of an unloaded level", LevelTestMaps::SubA, ELevelLoadOperation::Unload},
        {"prepare-to-unload of an unloaded level", LevelTestMaps::SubA, ELevelLoadOperation::PrepareToUnload},
        {"a level the map does not have", TEXT("/Game/Maps/LevelTest_Nowhere"), ELevelLoadOperation::Load},
        {"an always-loaded level", LevelTestMaps::Always, ELevelLoadOperation::Unload},
    };
    // The log is not cleared between cases, so the expected count grows with them: 1 LoadSuccess
    // after the first case, 4 after the last.
    int32 Drains = 0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Input is asked to be disabled in each case. Without that, the input check below would
        // pass even if the drain never restored it.
        Load(Case.Level, Case.Operation, true);
        ++Drains;
        EXPECT_FALSE(Script->IsLoading());
        EXPECT_FALSE(Player->IsAllInputDisabled()) << "input back on at the drain";
        EXPECT_EQ(GLevelEvents.Filter(TEXT("LoadSuccess")).Num(), Drains);
    }
    EXPECT_EQ(GLevelEvents.Filter(TEXT("DefaultLevels")).Num(), 1) << "only the first drain of the map";
    // The first drain raises both events, and the one for the default levels has to come first.
    EXPECT_EQ(GLevelEvents.Events[0], FString(TEXT("DefaultLevels"))) << *GLevelEvents.Join();
}

// Four requests go in and three stay. The second repeats the level and operation of the first and
// is dropped, while the fourth names the same level with another operation and is kept, so the
// level alone does not make a duplicate.
TEST_F(LevelStreamingQueueTest, DuplicatesAreDroppedAndRequestsRunOneAtATime)
{
    Load(LevelTestMaps::SubA, ELevelLoadOperation::Load, true, 0.5f);
    Load(LevelTestMaps::SubA, ELevelLoadOperation::Load, true, 0.5f);
    Load(LevelTestMaps::SubB, ELevelLoadOperation::Load, true, 0.5f);
    Load(LevelTestMaps::SubA, ELevelLoadOperation::Unload, true, 0.0f);
    ASSERT_EQ(Queue->GetQueue().Num(), 3) << "the head counts as queued";
    EXPECT_EQ(Queue->GetQueue()[2].LoadOperation, ELevelLoadOperation::Unload);

    ULevelStreaming* SubA = Game.Streaming(LevelTestMaps::SubA);
    ULevelStreaming* SubB = Game.Streaming(LevelTestMaps::SubB);
    ASSERT_NE(SubA, nullptr);
    ASSERT_NE(SubB, nullptr);
    // Record the order in which the two levels change state.
    TArray<FString> Order;
    // The starting states are taken before the first tick, so that only real changes are logged
    // and not the state each level began in.
    ELevelLoadState LastA = StateOf(SubA);
    ELevelLoadState LastB = StateOf(SubB);
    // The frame limit ends the loop if the queue never drains. The IsLoading check after the loop
    // then reports it instead of the test hanging.
    for (int32 Frame = 0; Frame < 200 && Script->IsLoading(); ++Frame)
    {
        // Checked before each tick while the run is still going, so input must stay off across the
        // gaps between requests and not just during the first one.
        EXPECT_TRUE(Player->IsAllInputDisabled());
        // Both levels may be wanted at the same time once one of them is loaded, as when SubB
        // starts after SubA is done. The check fails only when both are wanted and neither has
        // arrived yet.
        EXPECT_FALSE(SubA->ShouldBeLoaded() && SubB->ShouldBeLoaded() &&
                     StateOf(SubB) != ELevelLoadState::Load && StateOf(SubA) != ELevelLoadState::Load)
            << "two requests in flight at once";
        Game.TickFrames(1);
        if (StateOf(SubA) != LastA)
        {
            LastA = StateOf(SubA);
            Order.Add(FString::Printf(TEXT("A:%d"), static_cast<int32>(LastA)));
        }
        if (StateOf(SubB) != LastB)
        {
            LastB = StateOf(SubB);
            Order.Add(FString::Printf(TEXT("B:%d"), static_cast<int32>(LastB)));
        }
    }
    EXPECT_FALSE(Script->IsLoading());
    // One entry for each kept request, in the order they were queued: SubA loads, SubB loads, SubA
    // unloads. An extra entry would mean a level passed through another state on the way, and a
    // swapped one that the queue was reordered.
    EXPECT_EQ(Order, (TArray<FString>{TEXT("A:0"), TEXT("B:0"), TEXT("A:1")}))
        << *FString::Join(Order, TEXT(", "));
    EXPECT_FALSE(Player->IsAllInputDisabled()) << "disabled once for the run, enabled once at the drain";
    EXPECT_EQ(GLevelEvents.Filter(TEXT("LoadSuccess")).Num(), 1);
}

// The run starts with input on, and a list sent later joins the same run. Input that the list
// turned off must come back at the common drain, although the request that began the run never
// disabled it.
TEST_F(LevelStreamingQueueTest, ListsJoinARunningRunAndDisableInputOnce)
{
    Load(LevelTestMaps::SubA, ELevelLoadOperation::Load, false, 0.0f);
    EXPECT_FALSE(Player->IsAllInputDisabled());
    FLevelToLoad B;
    B.LevelToLoad = LevelRef(LevelTestMaps::SubB);
    B.DelayLoadUnLoad = 0.0f;
    // Left as constructed, so it names no level. It sits between two equal entries to show that
    // skipping it does not stop the rest of the list from being read.
    FLevelToLoad NoLevel;
    Script->OnLoadLevels({B, NoLevel, B}, Player, true);
    // SubA is still at the head, so the three list entries add just one: SubA and SubB make 2.
    EXPECT_EQ(Queue->GetQueue().Num(), 2) << "the duplicate and the entry without a level are skipped";
    EXPECT_TRUE(Player->IsAllInputDisabled()) << "a list may disable input of a running run";
    // An empty list and a list without a player arrive in the middle of the run. Neither may stall
    // it or keep input off, which the wait and the checks below show.
    Script->OnLoadLevels({}, Player, true);
    Script->OnLoadLevels({B}, nullptr, true);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_FALSE(Player->IsAllInputDisabled());
    EXPECT_EQ(StateOf(Game.Streaming(LevelTestMaps::SubB)), ELevelLoadState::Load);
}

// Walks one level through its states, each step relying on the one before: unloaded, hidden, still
// hidden, visible, hidden again. The same operation, prepare-to-unload, is sent twice and does
// work only when the level is visible.
TEST_F(LevelStreamingQueueTest, HideAndPrepareToUnloadFollowTheLevelsState)
{
    ULevelStreaming* SubA = Game.Streaming(LevelTestMaps::SubA);
    Load(LevelTestMaps::SubA, ELevelLoadOperation::Hide);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_EQ(StateOf(SubA), ELevelLoadState::Hide) << "hide of an unloaded level loads it hidden";
    Load(LevelTestMaps::SubA, ELevelLoadOperation::PrepareToUnload);
    // Read without a tick in between, so the request must have ended within the call. The matching
    // check further down expects the opposite for a visible level, which needs frames to be
    // hidden.
    EXPECT_FALSE(Script->IsLoading()) << "prepare-to-unload of a hidden level does nothing";
    Load(LevelTestMaps::SubA, ELevelLoadOperation::Load);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    ASSERT_EQ(StateOf(SubA), ELevelLoadState::Load);
    Load(LevelTestMaps::SubA, ELevelLoadOperation::PrepareToUnload);
    EXPECT_TRUE(Script->IsLoading());
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_EQ(StateOf(SubA), ELevelLoadState::Hide) << "prepare-to-unload of a visible level hides it";
}

// A refused request differs from one with nothing to do: the latter drains and raises events,
// while this one leaves no trace at all.
TEST_F(LevelStreamingQueueTest, NullPlayerQueuesNothing)
{
    Script->OnLoadLevel(LevelRef(LevelTestMaps::SubA), ELevelLoadOperation::Load, nullptr, true, 0.0f, true);
    EXPECT_TRUE(Queue->GetQueue().IsEmpty());
    // An empty queue alone would also fit a request that drained at once. The empty log rules that
    // out.
    EXPECT_TRUE(GLevelEvents.Events.IsEmpty());
}

// Hidden and visible levels are kept as records in the order of their requests, while an unloaded
// level is stored by having no record.
TEST_F(LevelStreamingQueueTest, AcceptedRequestsAreRecordedInTheLevelRecord)
{
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    Load(LevelTestMaps::SubA, ELevelLoadOperation::Hide);
    Load(LevelTestMaps::SubB, ELevelLoadOperation::Load);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    const TArray<LevelToLoadSaveData>& Records = GameInstance->CurrentLevelProgressionSaveData.LevelToLoads;
    ASSERT_EQ(Records.Num(), 2);
    EXPECT_EQ(Records[0].Level, LevelRef(LevelTestMaps::SubA));
    EXPECT_EQ(Records[0].LoadState, ELevelLoadState::Hide);
    EXPECT_EQ(Records[1].LoadState, ELevelLoadState::Load);
    Load(LevelTestMaps::SubA, ELevelLoadOperation::PrepareToUnload);
    // No frame has run since the request, so the record changes when the request is accepted. SubA
    // is already hidden and has nothing left to stream, yet its record goes and the count falls
    // from 2 to 1.
    EXPECT_EQ(GameInstance->CurrentLevelProgressionSaveData.LevelToLoads.Num(), 1)
        << "prepare-to-unload records the level as unloaded";
}

// ---- Saved and default sub-levels ----------------------------------------------------------------

TEST(LevelStreamingSave, SavedStatesOfThisMapReplaceTheDefaults)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* CheckpointMap;
        bool bEnableSaveAndLoad;
        ELevelLoadState ExpectedA;
        ELevelLoadState ExpectedB;
        // The setup writes 2 records, for SubB and for the unknown level. Loading the default SubA
        // adds a third when saving is on, so 3 means defaults with recording and 2 means either
        // saved states or defaults without recording.
        int32 ExpectedRecords;
    };
    // The saved record hides SubB and names a level the map does not have (skipped, kept); the
    // defaults load SubA (recorded while saving is on).
    const FCase Cases[] = {
        {"checkpoint in this map", TEXT("LevelTest_Main"), true, ELevelLoadState::Unload,
         ELevelLoadState::Hide, 2},
        {"checkpoint in another map", TEXT("LevelTest_Second"), true, ELevelLoadState::Load,
         ELevelLoadState::Unload, 3},
        {"no checkpoint", nullptr, true, ELevelLoadState::Load, ELevelLoadState::Unload, 3},
        {"saving switched off", TEXT("LevelTest_Main"), false, ELevelLoadState::Load, ELevelLoadState::Unload,
         2},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Built inside the loop so that each case gets its own game. Its destructor stops the game
        // and drops the setup function before the next case begins.
        FLevelTestGame Game(
            [&Case](ALevelScriptActorBase& Script)
            {
                Script.DefaultLoadLevels = {LevelRef(LevelTestMaps::SubA)};
                Script.bEnableSaveAndLoadLevelSaveData = Case.bEnableSaveAndLoad;
                // The setup runs while the game is still starting, so the game instance is taken
                // from its static accessor and not through Game. A failed ASSERT leaves just this
                // lambda.
                UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
                ASSERT_NE(GameInstance, nullptr);
                GameInstance->CurrentLevelProgressionSaveData.CheckPointData.LevelName =
                    Case.CheckpointMap ? FName(Case.CheckpointMap) : FName();
                GameInstance->CurrentLevelProgressionSaveData.LevelToLoads.Reset();
                // Written straight into the game instance, which stores it even in the case where
                // the level script has saving switched off.
                GameInstance->SetLevelLoadState(LevelRef(LevelTestMaps::SubB), ELevelLoadState::Hide);
                GameInstance->SetLevelLoadState(LevelRef(TEXT("/Game/Maps/LevelTest_Nowhere")),
                                                ELevelLoadState::Load);
            });
        ASSERT_TRUE(Game.Start());
        // An idle queue makes TickUntilQueueIdle return at once. One frame goes by first so that
        // the saved or default levels have been requested before the wait begins.
        Game.TickFrames(1);
        ASSERT_TRUE(Game.TickUntilQueueIdle());
        const ULevelStreamingSaveComponent* Save = Game.LevelScript()->GetStreamingSaveComponent();
        // Holds in all four cases: the flag tells that the starting levels were dealt with, not
        // whether they came from the save or from the defaults.
        EXPECT_TRUE(Save->bLevelsRequested);
        EXPECT_EQ(StateOf(Game.Streaming(LevelTestMaps::SubA)), Case.ExpectedA);
        EXPECT_EQ(StateOf(Game.Streaming(LevelTestMaps::SubB)), Case.ExpectedB);
        EXPECT_FALSE(Game.Player()->IsAllInputDisabled());
        EXPECT_EQ(Game.Runs().GameInstance()->CurrentLevelProgressionSaveData.LevelToLoads.Num(),
                  Case.ExpectedRecords);
    }
}

// The switch affects the record and not the streaming: the request is accepted and runs to its
// end, but leaves nothing in the progression data.
TEST(LevelStreamingSave, RecordOnlyChangesWhileSavingIsOn)
{
    FLevelTestGame Game([](ALevelScriptActorBase& Script)
                        { Script.bEnableSaveAndLoadLevelSaveData = false; });
    ASSERT_TRUE(Game.Start());
    Game.LevelScript()->OnLoadLevel(LevelRef(LevelTestMaps::SubA), ELevelLoadOperation::Load, Game.Player(),
                                    false, 0.0f, true);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_TRUE(Game.Runs().GameInstance()->CurrentLevelProgressionSaveData.LevelToLoads.IsEmpty());
}

// ---- Respawn reload ------------------------------------------------------------------------------

TEST(LevelRespawnReload, LinkedLevelsFollowTheirOwnerAndReloadOnRespawn)
{
    FLevelTestGame Game(
        [](ALevelScriptActorBase& Script)
        {
            FLevelsToReloadWhenPlayerRespawn Rule;
            // The owner written in another case: owners match without regard to case.
            Rule.OwnerLevel =
                TSoftObjectPtr<UWorld>(FSoftObjectPath(TEXT("/Game/Maps/leveltest_owner.LevelTest_Owner")));
            Rule.LevelsToReload = {LevelRef(LevelTestMaps::Linked)};
            Script.LevelsToReloadWhenPlayerRespawn = {Rule};
        });
    ASSERT_TRUE(Game.Start());
    ALevelScriptActorBase* Script = Game.LevelScript();
    ACharacterPlayerBase* Player = Game.Player();
    const ULevelRespawnReloadComponent* Respawn = Script->GetRespawnReloadComponent();
    ULevelStreaming* Linked = Game.Streaming(LevelTestMaps::Linked);

    Script->OnLoadLevel(LevelRef(LevelTestMaps::Owner), ELevelLoadOperation::Load, Player, false, 0.0f, true);
    // Counted before any tick, while the owner is still at the head: one request was made and the
    // rule added the second.
    ASSERT_EQ(Script->GetStreamingQueueComponent()->GetQueue().Num(), 2)
        << "the linked level queued after its owner";
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_EQ(StateOf(Linked), ELevelLoadState::Load);
    EXPECT_EQ(Respawn->TrackedLevels.Num(), 1);
    EXPECT_EQ(Respawn->RespawnPlayer.Get(), Player);

    // A respawn unloads and reloads the linked level: its contents start over.
    TArray<ELevelLoadState> States;
    // Broadcasts the player's delegate directly, so the reload is tested without having to kill
    // and revive the character.
    Player->OnRespawnPlayer.Broadcast();
    for (int32 Frame = 0; Frame < 100 && Script->IsLoading(); ++Frame)
    {
        Game.TickFrames(1);
        // Keeps a state only when it differs from the last one, so the list holds the sequence of
        // changes and not one entry per frame.
        if (States.IsEmpty() || States.Last() != StateOf(Linked))
        {
            States.Add(StateOf(Linked));
        }
    }
    // The linked level is loaded both before and after the respawn, so its final state proves
    // nothing by itself. Having seen Unload on the way is what shows the reload; if no run had
    // started, the list would be empty and this would fail.
    EXPECT_TRUE(States.Contains(ELevelLoadState::Unload));
    EXPECT_EQ(StateOf(Linked), ELevelLoadState::Load);
    EXPECT_FALSE(Player->IsAllInputDisabled()) << "the reload leaves input on";

    Script->OnLoadLevel(LevelRef(LevelTestMaps::Owner), ELevelLoadOperation::Unload, Player, false, 0.0f,
                        true);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_EQ(StateOf(Linked), ELevelLoadState::Unload);
    EXPECT_TRUE(Respawn->TrackedLevels.IsEmpty());
}

// ---- Played time ---------------------------------------------------------------------------------

TEST(LevelAnalytics, PlayedTimeAddsTheSavedTimeOfAContinuedGame)
{
    FLevelTestGame Game(
        [](ALevelScriptActorBase& Script)
        {
            Script.AnalyticsLevelID = TEXT("Level_Test");
            UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
            UMainSaveGame* Save = NewObject<UMainSaveGame>(GameInstance);
            Save->SetIsNewGameSave(false);
            Save->SetPlayedTime(100.0f);
            GameInstance->CurrentSaveGameData = Save;
        });
    ASSERT_TRUE(Game.Start());
    ALevelScriptActorBase* Script = Game.LevelScript();
    EXPECT_EQ(Script->GetAnalyticsLevelId(), FString(TEXT("Level_Test")));
    Game.Runs().GetLoop().AdvanceSeconds(2.5);
    // Read once, and no frame is ticked afterwards, so the clock cannot move between this value
    // and the calls below.
    const double RealTime = Game.World()->GetRealTimeSeconds();

    struct FCase
    {
        const char* Name;
        bool bIncludeLastPlayedTime;
        bool bUpdatePlayedTime;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"before any update", true, false, 100},
        {"this map's time only", false, true, static_cast<int32>(RealTime)},
        {"with the saved time", true, true, static_cast<int32>(RealTime + 100.0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(
            Script->GetTotalPlayedTimeOfThisLevel(Case.bIncludeLastPlayedTime, true, Case.bUpdatePlayedTime),
            Case.Expected);
    }
    Game.Runs().GameInstance()->CurrentSaveGameData = nullptr;
}

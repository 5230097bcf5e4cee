/*
 * Runs the asynchronous level actions and the matching library calls against a started test game,
 * and checks which events they raise, in what order and when. A listener is bound to an action
 * before Activate, since an action may end inside that call, and writes what it hears to a
 * file-wide log. The load actions feed the level script's queue and end when it drains, or are
 * cancelled if the player or script they need is absent. The find action instead searches the
 * world at a fixed interval until it succeeds or gives up.
 */
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Feature/Level/FindActorOfClassAsync.h"
#include "Feature/Level/LevelStreamingQueueComponent.h"
#include "Feature/Level/LoadLevelsAsync.h"
#include "Feature/Level/LoadSublevelSteamings.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerStart.h"
#include "Kismet/GameplayStatics.h"
#include "LevelTestSupport.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the listeners and the tests, and emptied around each test. Tests that loop over cases
// also clear it per case, so each case compares against the full log.
FEventLog GActionEvents;

// Records the output events of the actions.
class UActionListener : public UObject
{
    DECLARE_CLASS(UActionListener, UObject)
public:
    void HandleFinished() { GActionEvents.Add(TEXT("Finished")); }
    void HandleCancelled() { GActionEvents.Add(TEXT("Cancelled")); }
    void HandleCompleted() { GActionEvents.Add(TEXT("Completed")); }
    // The find action is freed once it ended: its attempts are read when it reports.
    void HandleFound() { Report(TEXT("Found")); }
    void HandleFail() { Report(TEXT("Fail")); }
    void Report(const TCHAR* Event)
    {
        GActionEvents.Add(Event);
        // If the action is already gone the weak pointer gives null and the count becomes
        // INDEX_NONE, which matches none of the expected counts.
        const UFindActorOfClassAsync* Action = Watched.Get();
        AttemptsAtEnd = Action ? Action->Attempts : INDEX_NONE;
    }
    TWeakObjectPtr<UFindActorOfClassAsync> Watched;
    int32 AttemptsAtEnd = INDEX_NONE;

    // A template because the two load actions are separate classes that offer the same three
    // delegates. The find action has other delegates and is bound by hand in its test.
    template <class TAction> void Listen(TAction& Action)
    {
        Action.OnFinished.AddDynamic(this, &UActionListener::HandleFinished);
        Action.OnCancelled.AddDynamic(this, &UActionListener::HandleCancelled);
        Action.OnCompleted.AddDynamic(this, &UActionListener::HandleCompleted);
    }
};

// A missing level counts as unloaded, so a null pointer never has to be handled by the tests.
ELevelLoadState StateOf(const ULevelStreaming* Streaming)
{
    return Streaming ? LevelLoad::GetStreamingState(*Streaming) : ELevelLoadState::Unload;
}

class LevelActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GActionEvents.Reset();
        ASSERT_TRUE(Game.Start());
        Game.TickFrames(2);
        Listener = NewObject<UActionListener>(Game.World());
    }
    void TearDown() override { GActionEvents.Reset(); }

    FLevelTestGame Game;
    UActionListener* Listener = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UActionListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleFinished);
    REFLECT_FUNCTION(Class, HandleCancelled);
    REFLECT_FUNCTION(Class, HandleCompleted);
    REFLECT_FUNCTION(Class, HandleFound);
    REFLECT_FUNCTION(Class, HandleFail);
}

// The action waits for the whole queue and not just its own level. SubB is queued first, so
// Finished may come only after both levels reached their states, and Completed follows it.
TEST_F(LevelActionTest, FinishesWhenTheWholeQueueRanEmpty)
{
    // Another request is already running: the action waits for it too.
    Game.LevelScript()->OnLoadLevel(LevelRef(LevelTestMaps::SubB), ELevelLoadOperation::Load, Game.Player(),
                                    false, 0.0f, true);
    ULoadLevelsAsync* Action = ULoadLevelsAsync::LoadLevelsAsync(
        Game.World(), {LevelRef(LevelTestMaps::SubA)}, ELevelLoadState::Hide, true, 0.0f, true);
    ASSERT_NE(Action, nullptr);
    Listener->Listen(*Action);
    Action->Activate();
    EXPECT_TRUE(GActionEvents.Events.IsEmpty());
    // Taken before the wait because the action may be destroyed once it has finished. After that
    // the raw pointer must not be used, while the weak one can still be asked.
    const TWeakObjectPtr<ULoadLevelsAsync> Weak(Action);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_EQ(GActionEvents.Events, TArray<FString>({TEXT("Finished"), TEXT("Completed")}));
    EXPECT_EQ(StateOf(Game.Streaming(LevelTestMaps::SubA)), ELevelLoadState::Hide);
    EXPECT_EQ(StateOf(Game.Streaming(LevelTestMaps::SubB)), ELevelLoadState::Load);
    EXPECT_FALSE(Weak.IsValid()) << "ready to destroy";
}

// The action ends at the first drain it sees. SubA's request drains the idle queue before SubB is
// even queued, so both events arrive within Activate, and SubB then loads as a run of its own.
TEST_F(LevelActionTest, FirstLevelWithNothingToDoFinishesWithinActivateAndTheRestStillRuns)
{
    ULoadSublevelSteamings* Action = ULoadSublevelSteamings::LoadLevelSteamings(
        Game.World(), {LevelRef(LevelTestMaps::SubA), LevelRef(LevelTestMaps::SubB)}, false, false, 0.0f);
    ASSERT_NE(Action, nullptr);
    // SubA is already visible: its request drains the idle queue at once.
    ULevelStreaming* SubA = Game.Streaming(LevelTestMaps::SubA);
    // Sets the streaming flags directly and bypasses the queue, so the level becomes visible while
    // the script stays idle. A run still going would keep SubA's request from draining at once.
    SubA->SetShouldBeLoaded(true);
    SubA->SetShouldBeVisible(true);
    Game.TickFrames(3);
    ASSERT_EQ(StateOf(SubA), ELevelLoadState::Load);
    Listener->Listen(*Action);
    Action->Activate();
    EXPECT_EQ(GActionEvents.Events, TArray<FString>({TEXT("Finished"), TEXT("Completed")}));
    EXPECT_TRUE(Game.LevelScript()->IsLoading()) << "SubB was queued after the action finished";
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_EQ(StateOf(Game.Streaming(LevelTestMaps::SubB)), ELevelLoadState::Load);
    // SubB's drain comes after the action has ended and must not raise a second pair of events.
    EXPECT_EQ(GActionEvents.Num(), 2);
}

// The two cases take away the things the action depends on, one at a time. It must then report
// Cancelled and Completed before Activate returns, with no frame ticked.
TEST_F(LevelActionTest, MissingPlayerOrLevelScriptEndsTheActionAsCancelled)
{
    struct FCase
    {
        const char* Name;
        bool bDestroyPlayer;
        const TCHAR* Map;
    };
    const FCase Cases[] = {
        {"no player character", true, LevelTestMaps::Main},
        {"not the game's level script", false, GameCoreTestMaps::Play},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        GActionEvents.Reset();
        ASSERT_TRUE(Game.Runs().TravelTo(Case.Map));
        if (Case.bDestroyPlayer && Game.Player())
        {
            Game.Player()->Destroy();
        }
        // The fixture's listener was created in the world of the first map, so after travelling
        // each case makes its own in the current world.
        UActionListener* Recorder = NewObject<UActionListener>(Game.World());
        ULoadLevelsAsync* Action = ULoadLevelsAsync::LoadLevelsAsync(
            Game.World(), {LevelRef(LevelTestMaps::SubA)}, ELevelLoadState::Load, false, 0.0f, true);
        ASSERT_NE(Action, nullptr);
        Recorder->Listen(*Action);
        Action->Activate();
        EXPECT_EQ(GActionEvents.Events, TArray<FString>({TEXT("Cancelled"), TEXT("Completed")}))
            << "the caller must not wait forever";
        EXPECT_FALSE(Action->IsActive());
    }
}

// Two quiet endings: without a world context no action is created, and with an empty list one is
// created but ends inside Activate. Unlike the cancelled case, the latter raises not even
// Completed.
TEST_F(LevelActionTest, EmptyListOrNullContextEndsWithoutEvents)
{
    EXPECT_EQ(ULoadLevelsAsync::LoadLevelsAsync(nullptr, {LevelRef(LevelTestMaps::SubA)},
                                                ELevelLoadState::Load, false, 0.0f, true),
              nullptr);
    ULoadLevelsAsync* Action =
        ULoadLevelsAsync::LoadLevelsAsync(Game.World(), {}, ELevelLoadState::Load, false, 0.0f, true);
    ASSERT_NE(Action, nullptr);
    Listener->Listen(*Action);
    Action->Activate();
    EXPECT_TRUE(GActionEvents.Events.IsEmpty());
    EXPECT_FALSE(Action->IsActive());
}

// The library calls hand no action back to the test. Both requests must show up in the same queue
// before a frame is ticked, and each level must reach the state asked for.
TEST_F(LevelActionTest, LibraryCallsQueueThroughTheLevelScript)
{
    UGameLibrarySystem::LoadLevels(Game.World(), {LevelRef(LevelTestMaps::SubA)}, ELevelLoadState::Hide,
                                   false, 0.0f, true);
    UGameLibrarySystem::LoadCustomLevelSteamings(Game.World(), {LevelRef(LevelTestMaps::SubB)}, false, false,
                                                 0.0f);
    EXPECT_EQ(Game.LevelScript()->GetStreamingQueueComponent()->GetQueue().Num(), 2);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_EQ(StateOf(Game.Streaming(LevelTestMaps::SubA)), ELevelLoadState::Hide);
    EXPECT_EQ(StateOf(Game.Streaming(LevelTestMaps::SubB)), ELevelLoadState::Load);
}

// The first search comes one delay after Activate, not at once. With 3 attempts at 0.2 s, an actor
// present by the second search is found at 0.4 s. If none appears, the searches at 0.2, 0.4 and
// 0.6 s miss and the fourth step, past the maximum, fails at 0.8 s, hence 4 attempts.
TEST_F(LevelActionTest, FindActorSearchesEveryDelayUpToTheMaximum)
{
    struct FCase
    {
        const char* Name;
        int32 MaxAttempts;
        float Delay;
        // Zero means that no actor is spawned in this case.
        int32 SpawnBeforeAttempt;
        const TCHAR* Expected;
        int32 ExpectedAttempts;
        double ExpectedSeconds;
    };
    const FCase Cases[] = {
        {"found on the second attempt", 3, 0.2f, 2, TEXT("Found"), 2, 0.4},
        {"never found", 3, 0.2f, 0, TEXT("Fail"), 4, 0.8},
        {"zero attempts count as one, short delays as 0.1 s", 0, 0.05f, 0, TEXT("Fail"), 2, 0.2},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        GActionEvents.Reset();
        UFindActorOfClassAsync* Action = UFindActorOfClassAsync::FindActorOfClassAsyncAction(
            Game.World(), ACharacterPlayerBase::StaticClass(), Case.MaxAttempts, Case.Delay);
        ASSERT_NE(Action, nullptr);
        // Search for a class the map does not have until the case spawns one.
        Action->ActorClass = APlayerStart::StaticClass();
        // Removes the start placed by the map, or the one spawned by an earlier case, which would
        // otherwise be found on the first attempt. The extra frame lets the removal take effect.
        if (AActor* Start = UGameplayStatics::GetActorOfClass(Game.World(), APlayerStart::StaticClass()))
        {
            Start->Destroy();
            Game.TickFrames(1);
        }
        Listener->Watched = Action;
        Action->OnComplete.AddDynamic(Listener, &UActionListener::HandleFound);
        Action->OnFail.AddDynamic(Listener, &UActionListener::HandleFail);
        const double Begin = Game.World()->GetTimeSeconds();
        Action->Activate();
        // Stays negative if the action ends inside Activate, because the loop is then never
        // entered, and the time check below fails.
        double EndedAt = -1.0;
        // Stops at the first event, so the action is not read after it has ended. The limit of 120
        // frames is 2 s at 60 frames a second, well beyond the longest case.
        for (int32 Frame = 0; Frame < 120 && GActionEvents.Events.IsEmpty(); ++Frame)
        {
            // Spawns once, as soon as the attempt before the wanted one is over: for the second
            // attempt that is when Attempts reads 1. The lookup keeps later frames from adding
            // more actors.
            if (Case.SpawnBeforeAttempt > 0 && Action->Attempts == Case.SpawnBeforeAttempt - 1 &&
                !UGameplayStatics::GetActorOfClass(Game.World(), APlayerStart::StaticClass()))
            {
                Game.World()->SpawnActor<APlayerStart>();
            }
            Game.TickFrames(1);
            EndedAt = Game.World()->GetTimeSeconds() - Begin;
        }
        EXPECT_EQ(GActionEvents.Events, TArray<FString>({Case.Expected}));
        EXPECT_EQ(Listener->AttemptsAtEnd, Case.ExpectedAttempts);
        // Time moves in whole frames, so an end may be noticed slightly late. One and a half
        // frames, 0.025 s, are allowed.
        EXPECT_NEAR(EndedAt, Case.ExpectedSeconds, 1.5 / 60.0);
    }
}

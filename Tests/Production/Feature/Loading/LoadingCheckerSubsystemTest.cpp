/*
 * Tests the loading gate, a row of seven checking modules that must pass in order before the gate
 * reports that loading has finished. LoadingGateTest starts a map, takes the gate from its world,
 * then ticks frames and reads the current module index, the finished state and the time since the
 * gate began. What holds a module often comes from engine-wide singletons for asset compiling,
 * pipeline states and texture streaming; these are set before Start, so the gate meets them from
 * its first frame. The order of callbacks and broadcasts is collected in one shared event log.
 */
#include "Feature/Loading/LoadingCheckerSubsystem.h"

#include "../Level/LevelTestSupport.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/LevelWarmUpInterface.h"
#include "Feature/Loading/CheckingModuleBase.h"
#include "Feature/Loading/LevelWarmUpModule.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "HAL/PlatformTime.h"
#include "Logging/OutputDeviceRedirector.h"
#include "Media/LoadingScreen.h"
#include "Rendering/AssetCompilingManager.h"
#include "Rendering/PipelineStateCache.h"
#include "Rendering/TextureStreamingManager.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Global so that the participants, the listener and lambdas without captures can all write to it.
// Start and TearDown empty it, which keeps one run's entries out of the next.
FEventLog GGateEvents;

// A warm-up participant that finishes when told to.
class UTestWarmUpParticipant : public UObject, public ILevelWarmUpInterface
{
    DECLARE_CLASS(UTestWarmUpParticipant, UObject)
public:
    void BeginLevelWarmUp() override
    {
        ++NumBegun;
        GGateEvents.Add(FString::Printf(TEXT("Begin %s"), *GetName()));
    }
    bool IsLevelWarmUpFinished() const override { return bFinished; }

    // Counts the begins rather than noting that one happened, so a participant begun twice can be
    // told from one begun once.
    int32 NumBegun = 0;
    bool bFinished = false;
};

// A dynamic delegate calls a reflected function on a UObject, so the handler needs a class of its
// own and cannot be a lambda.
class UGateListener : public UObject
{
    DECLARE_CLASS(UGateListener, UObject)
public:
    void HandleFinishedChecking() { GGateEvents.Add(TEXT("FinishedChecking")); }
};

class LoadingGateTest : public ::testing::Test
{
protected:
    void TearDown() override { GGateEvents.Reset(); }

    // Starts Map; the gate begins with the world.
    void Start(const TCHAR* Map = LevelTestMaps::Main)
    {
        GGateEvents.Reset();
        ASSERT_TRUE(Game.Start(Map));
        Gate = ULoadingCheckerSubsystem::Get(Game.World());
        ASSERT_NE(Gate, nullptr);
        // The tests address modules by index from 0 to 6. Adding, removing or moving a module
        // means revisiting those numbers.
        ASSERT_EQ(Gate->CheckingModules.Num(), 7);
        UGateListener* Listener = NewObject<UGateListener>(Game.World());
        Gate->OnFinishedChecking.AddDynamic(Listener, &UGateListener::HandleFinishedChecking);
    }

    double SecondsSinceGateStart() const { return FPlatformTime::Seconds() - Gate->StartTime; }

    // Ticks until the gate reaches module Index (or finishes); the time since its start then.
    double TickUntilModulePassed(int32 Index, int32 MaxFrames = 60 * 200)
    {
        // The finished check is needed besides the index: the failsafe can finish the gate while
        // the index still points at a waiting module. The default limit of 12000 frames is 200
        // seconds at 60 frames per second; reaching it also returns a time, so callers compare
        // that time or check the gate.
        for (int32 Frame = 0; Frame < MaxFrames && !Gate->IsFinished() && Gate->CurrentModuleIndex <= Index;
             ++Frame)
        {
            Game.TickFrames(1);
        }
        return SecondsSinceGateStart();
    }

    // Sends the announcement by hand, so that a test can choose the frame and repeat it.
    void AnnouncePlayer() { UGameplayEventsSubsystem::BroadcastPlayerCharacterInitialized(Game.Player()); }

    FLevelTestGame Game;
    ULoadingCheckerSubsystem* Gate = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UTestWarmUpParticipant, "/Script/ProductionTests")
{
    // Records the interface in the class's reflection data, where a lookup by interface finds it.
    Class.Interface<ILevelWarmUpInterface>();
}
IMPLEMENT_CLASS(UGateListener, "/Script/ProductionTests")
{
    // The delegate finds the handler by name, so it has to be reflected under that name.
    REFLECT_FUNCTION(Class, HandleFinishedChecking);
}

TEST_F(LoadingGateTest, ModulesPassInTheirOrderAtMostOnePerFrame)
{
    Start();
    const TArray<FString> Expected = {
        TEXT("CheckingLevelScriptActor"), TEXT("CheckingStreamingLevel"), TEXT("CheckingAssetCompilation"),
        TEXT("LevelWarmUpModule"),        TEXT("CheckingPSOPrecache"),    TEXT("CheckingTextureStreaming"),
        TEXT("MinimumLoadingTimeModule"),
    };
    TArray<FString> Classes;
    for (const UCheckingModuleBase* Module : Gate->CheckingModules)
    {
        Classes.Add(Module->GetClass()->GetName());
    }
    EXPECT_EQ(Classes, Expected);

    int32 PreviousIndex = Gate->CurrentModuleIndex;
    // 200 frames are about 3.3 seconds at 60 per second, so the configured minimum loading time
    // has to stay below that for the gate to finish within the loop.
    for (int32 Frame = 0; Frame < 200 && !Gate->IsFinished(); ++Frame)
    {
        Game.TickFrames(1);
        // The index may stay or move on by one in a frame, even when the next module could pass
        // immediately.
        EXPECT_LE(Gate->CurrentModuleIndex - PreviousIndex, 1) << "frame " << Frame;
        PreviousIndex = Gate->CurrentModuleIndex;
    }
    ASSERT_TRUE(Gate->IsFinished());
    EXPECT_NEAR(SecondsSinceGateStart(), UConfigGame::Get()->MinimumLoadingTime, 1.5 / 60.0)
        << "held only by the minimum loading time";
    // Exactly one line for each module: none is skipped and none passes twice.
    for (const FString& Module : Expected)
    {
        EXPECT_EQ(Game.Runs().Log().Count(FString::Printf(TEXT("Loading gate: %s passed"), *Module)), 1)
            << *Module;
    }
}

TEST_F(LoadingGateTest, EachModuleHoldsTheGateUntilItsTimeOut)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Map;
        int32 Module;
        TFunction<void()> Hold;
        double ExpectedSeconds;
    };
    const UConfigGame* Config = UConfigGame::Get();
    // Each entry names the module to hold, how to hold it and the time-out that should release it.
    // The first needs no setup, since a map without a pawn is enough. Modules 1, 3 and 6 are held
    // in other tests, by a sub-level, a warm-up participant and the minimum loading time.
    const FCase Cases[] = {
        {"level script without a player", LevelTestMaps::NoPawn, 0, [] {},
         Config->CheckingLevelScriptActorTimeOut},
        {"assets compiling", LevelTestMaps::Main, 2,
         [] { FAssetCompilingManager::Get().SetNumRemainingAssets(4); }, Config->AssetCompilationTimeOut},
        {"pipeline states precaching", LevelTestMaps::Main, 4,
         [] { FPipelineStateCache::Get().SetNumPrecacheRequestsInProgress(12); }, Config->PSOPrecacheTimeOut},
        {"textures wanting mips", LevelTestMaps::Main, 5,
         [] { FTextureStreamingManager::Get().SetNumWantingResources(3); }, Config->TextureStreamingTimeOut},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Runs before Start, so the condition is already in place when the gate begins.
        Case.Hold();
        Start(Case.Map);
        // The measured time runs from the gate's start, while the time-out runs from the module's
        // own. The allowance below covers the frames between: for module 5 it is (5 + 2) / 60,
        // about 0.12 seconds.
        const double PassedAt = TickUntilModulePassed(Case.Module);
        // The modules before it take one frame each.
        EXPECT_NEAR(PassedAt, Case.ExpectedSeconds, (Case.Module + 2) / 60.0);
        // The singletons outlive the run, so a hold left in place would also stop the next case at
        // the wrong module.
        FAssetCompilingManager::Get().SetNumRemainingAssets(0);
        FPipelineStateCache::Get().Reset();
        FTextureStreamingManager::Get().Reset();
        Game.Runs().Stop();
    }
}

TEST_F(LoadingGateTest, PrecachingSwitchedOffAndStreamingSwitchedOffDoNotHold)
{
    // Both counts are above zero, which would hold modules 4 and 5; switching the features off has
    // to outweigh them.
    FPipelineStateCache::Get().SetNumPrecacheRequestsInProgress(12);
    FPipelineStateCache::Get().SetPSOPrecachingEnabled(false);
    FTextureStreamingManager::Get().SetNumWantingResources(3);
    FTextureStreamingManager::Get().SetTextureStreamingEnabled(false);
    Start();
    // At one module a frame the six modules need about 0.1 seconds, so 0.2 leaves room for the
    // frames but not for a time-out.
    EXPECT_LT(TickUntilModulePassed(5), 0.2);
}

TEST_F(LoadingGateTest, TextureModuleWaitsForTheStreamerToRecount)
{
    // With recounts held, the streamer's figure dates from before module 5 began, and the module
    // must not pass on it.
    FTextureStreamingManager::Get().SetRecountHeld(true);
    Start();
    // Returns once module 5 is current; the ten further frames then show that it stays there.
    TickUntilModulePassed(4);
    Game.TickFrames(10);
    EXPECT_EQ(Gate->CurrentModuleIndex, 5) << "no recount since the module began";
    FTextureStreamingManager::Get().RecountNow();
    Game.TickFrames(1);
    EXPECT_EQ(Gate->CurrentModuleIndex, 6);
}

TEST_F(LoadingGateTest, AStuckSubLevelHoldsTheGateUntilTheFailsafe)
{
    Start();
    // This streaming level is asked to load and show but does not get there, so
    // CheckingStreamingLevel, at index 1, goes on waiting.
    ULevelStreaming* Missing = Game.Streaming(LevelTestMaps::Missing);
    ASSERT_NE(Missing, nullptr);
    Missing->SetShouldBeLoaded(true);
    Missing->SetShouldBeVisible(true);
    FLoadingScreen::ShowLoadingScreen();
    bool bCallbackRan = false;
    Gate->RunWhenFinished(FOnLoadingGateFinished::CreateLambda([&bCallbackRan] { bCallbackRan = true; }));
    // 7800 frames are 130 seconds at 60 per second, so the failsafe time must be shorter than that
    // to be seen here.
    const double FinishedAt = TickUntilModulePassed(6, 60 * 130);
    EXPECT_TRUE(Gate->IsFinished());
    // The failsafe finishes the gate without moving the index, which still names the second
    // module.
    EXPECT_EQ(Gate->CurrentModuleIndex, 1) << "finished by the failsafe while module 2 waited";
    EXPECT_NEAR(FinishedAt, Gate->FailsafeTime, 1.5 / 60.0);
    EXPECT_FLOAT_EQ(Gate->FailsafeTime, UConfigGame::Get()->LoadingGateFailsafeTime);
    EXPECT_FALSE(FLoadingScreen::IsLoadingScreenShown()) << "the failsafe ends like a normal finish";
    EXPECT_TRUE(bCallbackRan);
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("Loading gate: failsafe")));
}

TEST_F(LoadingGateTest, FinishedCheckingWaitsForThePlayerCharacter)
{
    struct FCase
    {
        const char* Name;
        int32 AnnounceAtFrame;
        // True where the test itself announces the player, which adds "Announced" to the log.
        // FinishedChecking is expected in all three cases.
        bool bExpectBroadcast;
    };
    const FCase Cases[] = {
        {"player announced before the gate finished", 2, true},
        {"player announced again after the gate finished", 100, true},
        {"player left to announce itself", INDEX_NONE, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Start();
        Gate->RunWhenFinished(
            FOnLoadingGateFinished::CreateLambda([] { GGateEvents.Add(TEXT("Callback 1")); }));
        Gate->RunWhenFinished(
            FOnLoadingGateFinished::CreateLambda([] { GGateEvents.Add(TEXT("Callback 2")); }));
        for (int32 Frame = 0; Frame < 120; ++Frame)
        {
            // INDEX_NONE equals no frame number, so in the last case the test makes no
            // announcement.
            if (Frame == Case.AnnounceAtFrame)
            {
                // Announced twice in a row: the expected lists hold a single FinishedChecking, so
                // repeats must not broadcast again.
                AnnouncePlayer();
                GGateEvents.Add(TEXT("Announced"));
                AnnouncePlayer();
            }
            Game.TickFrames(1);
            // Noted after the tick, so it comes after everything logged during the finishing
            // frame. For the announcement at frame 100 to follow it, the gate has to finish within
            // about 1.6 seconds.
            if (Gate->IsFinished() && !GGateEvents.Contains(TEXT("Finished")))
            {
                GGateEvents.Add(TEXT("Finished"));
            }
        }
        EXPECT_TRUE(Gate->IsFinished());
        TArray<FString> Expected;
        // With the player announced early, only the finish is still awaited: the callbacks run in
        // the order they were added and the broadcast comes after them.
        if (Case.AnnounceAtFrame == 2)
        {
            Expected = {TEXT("Announced"), TEXT("Callback 1"), TEXT("Callback 2"), TEXT("FinishedChecking"),
                        TEXT("Finished")};
        }
        else
        {
            // The player character announces itself as the gate finishes (it queued first).
            Expected = {TEXT("FinishedChecking"), TEXT("Callback 1"), TEXT("Callback 2"), TEXT("Finished")};
            if (Case.bExpectBroadcast)
            {
                Expected.Add(TEXT("Announced"));
            }
        }
        EXPECT_EQ(GGateEvents.Events, Expected) << *GGateEvents.Join();
        GGateEvents.Reset();
        bool bRanAtOnce = false;
        // On a finished gate the callback runs inside this call, so it may capture a local by
        // reference and the flag can be read on the next line.
        Gate->RunWhenFinished(FOnLoadingGateFinished::CreateLambda([&bRanAtOnce] { bRanAtOnce = true; }));
        EXPECT_TRUE(bRanAtOnce);
        Game.Runs().Stop();
    }
}

TEST_F(LoadingGateTest, LoadingScreenStaysUpWhileItWaitsForPipelineStates)
{
    struct FCase
    {
        const char* Name;
        bool bWaitingForPSO;
        bool bExpectShown;
    };
    const FCase Cases[] = {{"stopped at the finish", false, false}, {"left up while precaching", true, true}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Start();
        FLoadingScreen::ShowLoadingScreen();
        FLoadingScreen::SetWaitingForPSOPrecache(Case.bWaitingForPSO);
        // Module 6 is the last one, so passing it finishes the gate.
        TickUntilModulePassed(6);
        ASSERT_TRUE(Gate->IsFinished());
        EXPECT_EQ(FLoadingScreen::IsLoadingScreenShown(), Case.bExpectShown);
        // The second case leaves the screen up, and its state is not tied to the run, so it is
        // taken down before the next case.
        FLoadingScreen::StopLoadingScreen();
        Game.Runs().Stop();
    }
}

TEST_F(LoadingGateTest, WarmUpBeginsEachParticipantOnceAndWaitsForIt)
{
    Start();
    UTestWarmUpParticipant* Early = NewObject<UTestWarmUpParticipant>(Game.World(), TEXT("Early"));
    UTestWarmUpParticipant* Late = NewObject<UTestWarmUpParticipant>(Game.World(), TEXT("Late"));
    Gate->RegisterWarmUp(Early);
    // Registering the same participant again must not lead to a second begin.
    Gate->RegisterWarmUp(Early);
    Gate->RegisterWarmUp(Game.World()) /* not a participant */;
    Gate->RegisterWarmUp(nullptr);
    EXPECT_EQ(Early->NumBegun, 0) << "begun only when the warm-up module becomes current";
    // Passing module 2 makes the warm-up module, index 3, current, and that is the moment the
    // registered participants are begun.
    TickUntilModulePassed(2);
    EXPECT_EQ(Early->NumBegun, 1);

    GGateEvents.Reset();
    Gate->DumpStatus(*GLog);
    // The player character takes part too; it is done by the next check.
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("Level warm-up, 2 waiting"))) << *Game.Runs().Log().Text();
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT(", Early")));
    Game.Runs().GetLoop().Exec(TEXT("Loading.Dump"), *GLog);
    // One match comes from the direct DumpStatus call and one from the console command.
    EXPECT_EQ(Game.Runs().Log().Count(TEXT(", Early")), 2) << "the console command writes the same lines";

    // Half a second is some 30 frames, far more than a module with nothing to wait for needs, yet
    // it must stay below the warm-up time-out.
    Game.Runs().GetLoop().AdvanceSeconds(0.5);
    EXPECT_EQ(Gate->CurrentModuleIndex, 3) << "still waiting for the participant";
    Early->bFinished = true;
    // The module asks its participants again each frame, so a single tick is enough to move on.
    Game.TickFrames(1);
    EXPECT_EQ(Gate->CurrentModuleIndex, 4);
    TickUntilModulePassed(6);
    ASSERT_TRUE(Gate->IsFinished());
    Gate->RegisterWarmUp(Late);
    EXPECT_EQ(Late->NumBegun, 1) << "after the finish a participant is begun at once";
    // Early was begun during the warm-up, so registering it after the finish leaves its count at
    // 1.
    Gate->RegisterWarmUp(Early);
    EXPECT_EQ(Early->NumBegun, 1);
}

TEST_F(LoadingGateTest, WarmUpThatNeverFinishesIsDroppedAtTheTimeOut)
{
    Start();
    UTestWarmUpParticipant* Stuck = NewObject<UTestWarmUpParticipant>(Game.World(), TEXT("Stuck"));
    Gate->RegisterWarmUp(Stuck);
    const double PassedAt = TickUntilModulePassed(3);
    // The allowance of five frames covers modules 0 to 2, which pass before the warm-up's own time
    // starts.
    EXPECT_NEAR(PassedAt, UConfigGame::Get()->LevelWarmUpTimeOut, 5.0 / 60.0);
    // Shows that the module gave up on Stuck, whose bFinished is never set, and did not pass in
    // the normal way.
    EXPECT_TRUE(Gate->WarmUpModule->bTimedOut);
}

TEST_F(LoadingGateTest, DumpSaysSoWhenTheWarmUpWaitsOnNothing)
{
    // Without a pawn: the player character would take part in the warm-up.
    Start(LevelTestMaps::NoPawn);
    // Drops the lines written while starting, so that only the dump is examined.
    Game.Runs().Log().Clear();
    Gate->DumpStatus(*GLog);
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("Level warm-up, nothing waiting")));
    EXPECT_FALSE(Game.Runs().Log().Contains(TEXT(", 0 waiting")));
    // A line ending in a colon would be a heading with an empty list behind it.
    for (const FString& Line : Game.Runs().Log().Lines())
    {
        EXPECT_FALSE(Line.TrimEnd().EndsWith(TEXT(":"))) << *Line;
    }
}

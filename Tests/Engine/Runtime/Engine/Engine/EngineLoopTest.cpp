/*
 * Runs engine loops frame by frame and checks the order of a frame's stages, pausing, time
 * dilation, frame counting, start-up from configuration and the fixture's folder on disk. For the
 * frame order, small recording helpers append to the shared GEngineTestEvents list, which is then
 * compared as a whole; the other loop tests read counters, clocks and the log. The core ticker,
 * GConfig and GFrameCounter are shared by the whole process, so tests remove their tickers, empty
 * the configuration and compare differences of the counter.
 */
#include "../EngineTestTypes.h"

#include "Async/GameThreadTaskQueue.h"
#include "Containers/Ticker.h"
#include "Engine/GameInstance.h"
#include "Engine/LatentActionManager.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "Kismet/GameplayStatics.h"
#include "LatentActions.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "Tickable.h"
#include "TimerManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Length of one fixed frame in seconds; 60 frames make one second, which the frame counts below
// rely on.
constexpr double Step = 1.0 / 60.0;

// Records an event per tick. It keeps a plain pointer to the world, so it has to be destroyed
// before the fixture that owns that world; declaring it after the fixture ensures this.
class FRecordingTickable : public FTickableGameObject
{
public:
    explicit FRecordingTickable(UWorld* InWorld) : World(InWorld) {}
    void Tick(float DeltaTime) override
    {
        (void)DeltaTime;
        RecordEngineTestEvent(TEXT("Tickable"), TEXT("Tick"));
    }
    UWorld* GetTickableGameObjectWorld() const override { return World; }
    ETickableTickType GetTickableTickType() const override { return ETickableTickType::Always; }

private:
    UWorld* World;
};

class FRecordingLatentAction : public FPendingLatentAction
{
public:
    void UpdateOperation(FLatentResponse& Response) override
    {
        RecordEngineTestEvent(TEXT("Latent"), TEXT("Update"));
        // Never done, so the action stays pending and would record again in each further frame.
        Response.DoneIf(false);
    }
};

// Sets the label and tick group in the pre-spawn callback, so that both are in place before the
// actor is set up for ticking. The cast holds because the class spawned below is ARecordingActor.
ARecordingActor* SpawnRecorder(UWorld* World, const TCHAR* Label, ETickingGroup Group)
{
    FActorSpawnParameters Params;
    Params.CustomPreSpawnInitalization = [Label, Group](AActor* Actor)
    {
        ARecordingActor* Recorder = static_cast<ARecordingActor*>(Actor);
        Recorder->Label = Label;
        Recorder->PrimaryActorTick.TickGroup = Group;
    };
    return World->SpawnActor<ARecordingActor>(Params);
}

// The recording flag is set through a callback, since the description is built before there is a
// settings actor to change.
FMapDescription FrameOrderMap()
{
    FMapDescription Map;
    Map.PackageName = TEXT("/Game/Maps/EngineLoopFrameOrder");
    Map.WorldSettingsClass = AEngineTestWorldSettings::StaticClass();
    Map.WorldSettingsSetup = [](AWorldSettings* Settings)
    { static_cast<AEngineTestWorldSettings*>(Settings)->bRecordFrame = true; };
    return Map;
}
} // namespace

// Puts one recorder into each stage, runs a single frame and compares the full list of events, so
// a stage that is missing, repeated or out of place fails the test.
TEST(EngineLoop, FrameRunsItsStagesInEngineOrderAndFreesGarbageLast)
{
    FScopedTestMap Map(FrameOrderMap());
    FEngineTestOptions Options;
    Options.Map = Map.GetPackageName();
    FEngineTestFixture Game(Options);
    ASSERT_TRUE(Game.IsReady());
    UWorld* World = Game.World();

    // Spawned in the reverse of their groups: the groups decide, not the spawn
    // order.
    SpawnRecorder(World, TEXT("PostUpdateWork"), TG_PostUpdateWork);
    SpawnRecorder(World, TEXT("PostPhysics"), TG_PostPhysics);
    ARecordingActor* PrePhysics = SpawnRecorder(World, TEXT("PrePhysics"), TG_PrePhysics);
    // The garbage is made in the earliest tick group, yet its event must come last: collection
    // waits for the end of the same frame. The check on TickCount limits this to one object.
    PrePhysics->OnTickDo = [](ARecordingActor& Self)
    {
        if (Self.TickCount == 1)
        {
            NewObject<UEngineTestCollectedObject>()->MarkAsGarbage();
        }
    };
    FTimerHandle Timer;
    // The delay equals one frame, so the timer comes due in the one frame that runs.
    World->GetTimerManager().SetTimer(
        Timer, [] { RecordEngineTestEvent(TEXT("Timer"), TEXT("Fire")); }, static_cast<float>(Step), false);
    FRecordingTickable Tickable(World);
    World->GetLatentActionManager().AddNewAction(NewObject<UEngineTestLatentTarget>(), 1,
                                                 new FRecordingLatentAction());
    const FTSTicker::FDelegateHandle Ticker = FTSTicker::GetCoreTicker().AddTicker(
        [](float)
        {
            RecordEngineTestEvent(TEXT("CoreTicker"), TEXT("Tick"));
            return true;
        });
    FGameThreadTaskQueue::Get().Post([] { RecordEngineTestEvent(TEXT("TaskQueue"), TEXT("Run")); });
    // Drops whatever was recorded during start-up and spawning, leaving only the events of the
    // next frame.
    GEngineTestEvents.Reset();

    Game.TickFrames(1);
    // The core ticker outlives this world, so a delegate left in it would go on recording during
    // later tests.
    FTSTicker::RemoveTicker(Ticker);

    // The core ticker and queued tasks run before the actors. Timers, the subsystem, tickables and
    // latent actions fall between the PostPhysics and PostUpdateWork groups, and garbage is freed
    // after them all.
    const TArray<FString> Expected = {
        TEXT("CoreTicker:Tick"),   TEXT("TaskQueue:Run"), TEXT("PrePhysics:Tick"),
        TEXT("PostPhysics:Tick"),  TEXT("Timer:Fire"),    TEXT("FrameSubsystem:Tick"),
        TEXT("Tickable:Tick"),     TEXT("Latent:Update"), TEXT("PostUpdateWork:Tick"),
        TEXT("Garbage:Collected"),
    };
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
}

TEST(EngineLoop, PauseStopsWorldTimeAndWorldTimersButNotTheCoreTicker)
{
    FEngineTestFixture Game;
    UWorld* World = Game.World();
    ASSERT_NE(World, nullptr);
    int32 TimerCalls = 0;
    int32 TickerCalls = 0;
    FTimerHandle Timer;
    // Looping at 0.5 seconds, it fires at 0.5 and 1.0, hence two calls after the first second.
    World->GetTimerManager().SetTimer(
        Timer, [&TimerCalls] { ++TimerCalls; }, 0.5f, true);
    const FTSTicker::FDelegateHandle Ticker = FTSTicker::GetCoreTicker().AddTicker(
        [&TickerCalls](float)
        {
            ++TickerCalls;
            return true;
        });
    ARecordingActor* Normal = SpawnRecorder(World, TEXT("Normal"), TG_PrePhysics);
    ARecordingActor* EvenWhenPaused = SpawnRecorder(World, TEXT("EvenWhenPaused"), TG_PrePhysics);
    // Differs from Normal in this flag alone, so the tick counts below show its effect.
    EvenWhenPaused->SetTickableWhenPaused(true);

    Game.AdvanceSeconds(1.0);
    EXPECT_EQ(TimerCalls, 2);
    ASSERT_TRUE(UGameplayStatics::SetGamePaused(World, true));
    EXPECT_TRUE(UGameplayStatics::IsGamePaused(World));
    // These readings are taken after the pause began, so the differences below belong to the
    // paused frames only.
    const double PausedAt = World->GetTimeSeconds();
    const double UnpausedBefore = World->GetUnpausedTimeSeconds();
    const int32 NormalTicks = Normal->TickCount;
    const int32 PausedTicks = EvenWhenPaused->TickCount;
    const int32 TickerBefore = TickerCalls;

    Game.TickFrames(60);

    EXPECT_EQ(TimerCalls, 2);
    EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), PausedAt);
    // Unpaused time runs on through a pause, while the world's game time stands still.
    EXPECT_GT(World->GetUnpausedTimeSeconds(), UnpausedBefore);
    EXPECT_EQ(TickerCalls, TickerBefore + 60);
    EXPECT_EQ(Normal->TickCount, NormalTicks);
    EXPECT_EQ(EvenWhenPaused->TickCount, PausedTicks + 60);

    ASSERT_TRUE(UGameplayStatics::SetGamePaused(World, false));
    Game.AdvanceSeconds(0.5);
    // The timer resumes where it stopped: half a second more completes its third interval, and the
    // paused second does not count.
    EXPECT_EQ(TimerCalls, 3);
    EXPECT_GT(World->GetTimeSeconds(), PausedAt);
    FTSTicker::RemoveTicker(Ticker);
}

// SetGamePaused returns whether the state changed, so a repeated request is refused just like one
// the game mode forbids.
TEST(EngineLoop, PauseRequestsAreRefusedByTheGameModeOrWhenNothingChanges)
{
    FMapDescription Description;
    Description.PackageName = TEXT("/Game/Maps/EngineLoopNoPause");
    Description.GameModeClass = AEngineTestGameMode::StaticClass();
    FScopedTestMap Map(Description);
    FEngineTestOptions Options;
    Options.Map = Map.GetPackageName();
    FEngineTestFixture Game(Options);
    UWorld* World = Game.World();
    AEngineTestGameMode* GameMode = World->GetAuthGameMode<AEngineTestGameMode>();
    ASSERT_NE(GameMode, nullptr);

    EXPECT_FALSE(UGameplayStatics::SetGamePaused(World, false)) << "not paused: nothing to resume";
    // The world is running at this point, so the refusal below can only come from the game mode.
    GameMode->bAllowPause = false;
    EXPECT_FALSE(UGameplayStatics::SetGamePaused(World, true));
    EXPECT_FALSE(World->IsPaused());
    GameMode->bAllowPause = true;
    EXPECT_TRUE(UGameplayStatics::SetGamePaused(World, true));
    EXPECT_FALSE(UGameplayStatics::SetGamePaused(World, true)) << "already paused";
    EXPECT_TRUE(World->IsPaused());
}

// The two dilations multiply: Plain gets 0.5 of a step, and Fast gets 0.5 * 4 = 2 steps. Real time
// ignores both, so 60 frames add 1 second of real time but only 0.5 of world time.
TEST(EngineLoop, GlobalDilationScalesWorldTimeAndCustomDilationScalesOneActor)
{
    FEngineTestFixture Game;
    UWorld* World = Game.World();
    ARecordingActor* Plain = SpawnRecorder(World, TEXT("Plain"), TG_PrePhysics);
    ARecordingActor* Fast = SpawnRecorder(World, TEXT("Fast"), TG_PrePhysics);
    Fast->CustomTimeDilation = 4.0f;

    UGameplayStatics::SetGlobalTimeDilation(World, 0.5f);
    const double Before = World->GetTimeSeconds();
    const double RealBefore = World->GetRealTimeSeconds();
    Game.TickFrames(60);

    EXPECT_NEAR(World->GetTimeSeconds() - Before, 0.5, 1e-9);
    EXPECT_NEAR(World->GetRealTimeSeconds() - RealBefore, 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Plain->LastDeltaTime, static_cast<float>(Step * 0.5));
    EXPECT_FLOAT_EQ(Fast->LastDeltaTime, static_cast<float>(Step * 2.0));

    UGameplayStatics::SetGlobalTimeDilation(World, 100.0f);
    // The request for 100 is cut to the upper limit of 20 and logged, not refused.
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(World), 20.0f);
    EXPECT_TRUE(Game.Log().Contains("Clamped value to that range"));
}

TEST(EngineLoop, AdvanceSecondsRunsWholeFixedStepsAndCountsFrames)
{
    FEngineTestFixture Game;
    // The counter carries on from earlier tests, so only its growth is meaningful: 2.5 * 60 = 150
    // frames.
    const uint64 FramesBefore = GFrameCounter;
    const uint64 LoopFramesBefore = Game.GetLoop().GetFrameCount();
    Game.AdvanceSeconds(2.5);
    EXPECT_EQ(GFrameCounter - FramesBefore, 150u);
    EXPECT_EQ(Game.GetLoop().GetFrameCount() - LoopFramesBefore, 150u);
    EXPECT_NEAR(Game.World()->GetTimeSeconds(), 2.5, 1e-9);
}

// Uses FEngineLoop directly instead of the fixture, so that the class and map come from the
// configuration text and not from fixture options.
TEST(EngineLoop, InitTakesTheGameInstanceClassAndStartMapFromTheEngineConfiguration)
{
    FMapDescription Description;
    Description.PackageName = TEXT("/Game/Maps/ConfiguredStart");
    FScopedTestMap Map(Description);
    FMemoryFileSystem FileSystem;
    FScopedFileSystem UseFileSystem(FileSystem);
    // The text has to be in GConfig before Init reads it. The map is given as package and object
    // name, while the checks below expect the short name for the map and the full path for its
    // package.
    GConfig->LoadConfigFromString(GEngineIni,
                                  TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
                                       "GameInstanceClass=/Script/EngineTests.EngineTestGameInstance\n"
                                       "GameDefaultMap=/Game/Maps/ConfiguredStart.ConfiguredStart\n"));
    {
        FEngineLoop Loop;
        ASSERT_TRUE(Loop.Init());
        EXPECT_TRUE(Loop.GetGameInstance()->IsA<UEngineTestGameInstance>());
        ASSERT_NE(Loop.GetWorld(), nullptr);
        EXPECT_EQ(Loop.GetWorld()->GetMapName(), FString(TEXT("ConfiguredStart")));
        EXPECT_EQ(Loop.GetWorld()->GetOutermost()->GetName(), FString(TEXT("/Game/Maps/ConfiguredStart")));
        Loop.Exit();
    }
    // Empties the engine configuration, or later loops would start with this test's game instance
    // and map.
    GConfig->LoadConfigFromString(GEngineIni, FString());
}

// The fixture's own loop is already running, so the second Init must return false and log the
// reason.
TEST(EngineLoop, SecondLoopDoesNotStartWhileOneRuns)
{
    FEngineTestFixture Game;
    FEngineLoop Second;
    EXPECT_FALSE(Second.Init());
    EXPECT_TRUE(Game.Log().Contains("another engine loop is running"));
}

TEST(EngineTestFixture, DiskFixtureGetsAFreshSavedFolderAndRemovesIt)
{
    // Declared outside the block because the path is still needed once the fixture is gone.
    FString SavedDir;
    {
        FEngineTestOptions Options;
        Options.bMemoryFileSystem = false;
        FEngineTestFixture Game(Options);
        ASSERT_TRUE(Game.IsReady());
        EXPECT_EQ(Game.GetMemoryFileSystem(), nullptr);
        SavedDir = Game.GetSavedDir();
        EXPECT_TRUE(SavedDir.StartsWith("/tmp/"));
        EXPECT_EQ(FPaths::ProjectSavedDir(), SavedDir);
        // A file is left in the folder on purpose, so that the fixture has to remove a folder that
        // is not empty.
        ASSERT_TRUE(IFileSystem::Get().SaveStringToFile(TEXT("x"), SavedDir + TEXT("Probe.txt")));
    }
    // Asks the real file system, so that the answer comes from the disk whichever file system is
    // installed after the fixture.
    EXPECT_FALSE(IFileSystem::GetReal().FileExists(SavedDir + TEXT("Probe.txt")));
    EXPECT_NE(FPaths::ProjectSavedDir(), SavedDir) << "the saved folder is restored";
}

/*
 * Drives level streaming through whole frames of a test engine and checks at which frame, and in
 * which order, a request takes effect. The fixture registers a host map and two sub maps, boots an
 * engine on the host, and binds a listener to the delegates of one streaming level. Recording
 * actors and components write into one shared event log, which tests reset before the part they
 * measure and then compare as strings. Other tests reach the same machinery through latent calls,
 * a flush, and level instances created at run time.
 */
#include "../EngineTestTypes.h"

#include "Engine/LatentActionManager.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/FileSystem.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// An actor that names another actor of its map.
class ALinkedTestActor : public AActor
{
    DECLARE_CLASS(ALinkedTestActor, AActor)
public:
    AActor* Partner = nullptr;
};
} // namespace
IMPLEMENT_CLASS(ALinkedTestActor, "/Script/EngineTests")
{
    // Without this registration a map's property JSON could not fill the pointer; the key in the
    // JSON is this name.
    REFLECT_PROPERTY(Class, Partner);
}

namespace
{
constexpr const TCHAR* HostPackage = TEXT("/Game/Maps/StreamHost");
constexpr const TCHAR* SubPackage = TEXT("/Game/Maps/StreamSub");
constexpr const TCHAR* AlwaysPackage = TEXT("/Game/Maps/StreamAlways");

// Builds a map with one actor at (10, 0, 0). The offset is not zero, so a test can tell a level
// transform that was added to the actor's own from one that replaced it.
FMapDescription SubMap(const TCHAR* PackageName, const TCHAR* Label)
{
    FMapDescription Map;
    Map.PackageName = PackageName;
    FMapActorDescription Placed;
    Placed.Class = ARecordingComponentActor::StaticClass();
    Placed.Name = FName(Label);
    Placed.Transform = FTransform(FVector(10.0, 0.0, 0.0));
    // The lambda captures a string of its own, so it does not depend on how long the Label pointer
    // stays valid.
    const FString LabelText(Label);
    Placed.Setup = [LabelText](AActor* Actor)
    {
        // The cast holds because Placed.Class above is this very class; change the two together.
        ARecordingComponentActor* Recorder = static_cast<ARecordingComponentActor*>(Actor);
        Recorder->Label = LabelText;
        // A separate label for the component lets a test see whether the actor or its component
        // came first in the log.
        Recorder->Recorder->Label = LabelText + TEXT("Component");
    };
    Map.Actors.Add(Placed);
    return Map;
}

// Gives the host one actor of its own and three streaming entries: one that waits for a request,
// one loaded with the world, and one whose map does not exist.
FMapDescription HostMap()
{
    FMapDescription Map;
    Map.PackageName = HostPackage;
    FMapStreamingLevelDescription Sub;
    Sub.PackageName = SubPackage;
    // Moves the whole sub level by 100 along Y, so its actor at (10, 0, 0) ends up at (10, 100,
    // 0).
    Sub.LevelTransform = FTransform(FVector(0.0, 100.0, 0.0));
    Map.StreamingLevels.Add(Sub);
    FMapStreamingLevelDescription Always;
    Always.PackageName = AlwaysPackage;
    Always.bAlwaysLoaded = true;
    Map.StreamingLevels.Add(Always);
    // No FScopedTestMap registers this package, so a request to load it has to fail.
    FMapStreamingLevelDescription Missing;
    Missing.PackageName = TEXT("/Game/Maps/StreamMissing");
    Map.StreamingLevels.Add(Missing);
    FMapActorDescription Persistent;
    Persistent.Class = ARecordingActor::StaticClass();
    Persistent.Name = FName(TEXT("Persistent"));
    Persistent.Setup = [](AActor* Actor)
    { static_cast<ARecordingActor*>(Actor)->Label = TEXT("Persistent"); };
    Map.Actors.Add(Persistent);
    return Map;
}

class FLevelStreamingTest : public ::testing::Test
{
protected:
    // The maps are registered while the fixture object is constructed, which is before SetUp
    // starts an engine that opens HostPackage by name.
    FLevelStreamingTest()
        : Host(HostMap()), Sub(SubMap(SubPackage, TEXT("SubActor"))),
          Always(SubMap(AlwaysPackage, TEXT("AlwaysActor")))
    {
    }

    void SetUp() override
    {
        // The log is shared between tests, so entries left by an earlier one are dropped before
        // this engine starts.
        GEngineTestEvents.Reset();
        FEngineTestOptions Options;
        Options.Map = HostPackage;
        Game = MakeUnique<FEngineTestFixture>(Options);
        ASSERT_TRUE(Game->IsReady());
        World = Game->World();
        // The level is looked up by the last part of its package name. If it is missing, the
        // ASSERT ends SetUp and gtest skips the test body, so the tests may use Streaming without
        // a null check.
        Streaming = UGameplayStatics::GetStreamingLevel(World, FName(TEXT("StreamSub")));
        ASSERT_NE(Streaming, nullptr);
        Listener = NewObject<UEngineTestLatentTarget>();
        // The tests find these callbacks in the log as entries such as Streaming:Loaded, in
        // between the events of the actors.
        Streaming->OnLevelLoaded.AddDynamic(Listener, &UEngineTestLatentTarget::HandleLevelLoaded);
        Streaming->OnLevelShown.AddDynamic(Listener, &UEngineTestLatentTarget::HandleLevelShown);
        Streaming->OnLevelHidden.AddDynamic(Listener, &UEngineTestLatentTarget::HandleLevelHidden);
        Streaming->OnLevelUnloaded.AddDynamic(Listener, &UEngineTestLatentTarget::HandleLevelUnloaded);
    }

    // Shuts the engine down while the three maps are still registered, since those members are
    // destroyed later, with the fixture object.
    void TearDown() override { Game.Reset(); }

    TArray<FString> EventsOf(const TCHAR* Prefix) const { return GEngineTestEvents.Filter(Prefix); }

    FScopedTestMap Host;
    FScopedTestMap Sub;
    FScopedTestMap Always;
    TUniquePtr<FEngineTestFixture> Game;
    // These pointers belong to the running engine and must not be used after TearDown has reset
    // Game.
    UWorld* World = nullptr;
    ULevelStreaming* Streaming = nullptr;
    UEngineTestLatentTarget* Listener = nullptr;
};
} // namespace

// The two requests record what is wanted; the frames do the work. The first frame brings the level
// to Loading, the second finishes the load, shows the level and ticks its actors.
TEST_F(FLevelStreamingTest, LoadAndShowCompleteOnLaterFramesWithTheirEvents)
{
    EXPECT_EQ(Streaming->GetWorldAssetPackageFName(), FName(SubPackage));
    // Drops the events of the engine's start, so the exact comparison below sees what follows the
    // request.
    GEngineTestEvents.Reset();
    Streaming->SetShouldBeLoaded(true);
    Streaming->SetShouldBeVisible(true);
    EXPECT_FALSE(Streaming->IsLevelLoaded()) << "nothing happens inside the request";
    EXPECT_TRUE(Streaming->IsStreamingStatePending());

    Game->TickFrames(1);
    EXPECT_EQ(Streaming->GetLevelStreamingState(), ELevelStreamingState::Loading);
    EXPECT_TRUE(GEngineTestEvents.Filter(TEXT("Streaming")).IsEmpty());

    Game->TickFrames(1);
    ASSERT_TRUE(Streaming->IsLevelVisible());
    // The order is the point of this list: Loaded comes before the actors are initialized, Shown
    // after they and their components have begun play, and the first tick last, all within the
    // same frame.
    const TArray<FString> Expected = {
        TEXT("Streaming:Loaded"),       TEXT("SubActor:PostInitializeComponents"),
        TEXT("SubActor:BeginPlay"),     TEXT("SubActorComponent:BeginPlay"),
        TEXT("Streaming:Shown"),        TEXT("SubActor:Tick"),
        TEXT("SubActorComponent:Tick"),
    };
    TArray<FString> SubEvents;
    for (const FString& Event : GEngineTestEvents.Events)
    {
        // Keeps the entries of SubActor, SubActorComponent and Streaming; the other actors tick in
        // the same frames and would otherwise break the comparison.
        if (Event.StartsWith("Sub", ESearchCase::CaseSensitive) || Event.StartsWith("Streaming"))
        {
            SubEvents.Add(Event);
        }
    }
    EXPECT_EQ(SubEvents, Expected) << *FString::Join(SubEvents, ", ");
    ULevel* Loaded = Streaming->GetLoadedLevel();
    ASSERT_NE(Loaded, nullptr);
    ASSERT_EQ(Loaded->Actors.Num(), 1);
    EXPECT_TRUE(Loaded->Actors[0]->GetActorLocation().Equals(FVector(10.0, 100.0, 0.0)))
        << "placed by the level transform";
    EXPECT_TRUE(World->GetLevels().Contains(Loaded));
}

// Hiding and unloading are two separate steps: a hidden level keeps its actors, which have ended
// play, and the unload is what frees them.
TEST_F(FLevelStreamingTest, HideEndsPlayAndUnloadFreesTheActors)
{
    Streaming->SetShouldBeLoaded(true);
    Streaming->SetShouldBeVisible(true);
    Game->TickFrames(2);
    ASSERT_TRUE(Streaming->IsLevelVisible());
    // A weak pointer lets the test notice that the actor was freed without keeping it alive
    // itself.
    const TWeakObjectPtr<AActor> SubActor(Streaming->GetLoadedLevel()->Actors[0]);
    GEngineTestEvents.Reset();

    Streaming->SetShouldBeVisible(false);
    Game->TickFrames(1);
    EXPECT_TRUE(Streaming->IsLevelLoaded());
    EXPECT_FALSE(Streaming->IsLevelVisible());
    // The prefix S matches SubActor, SubActorComponent and Streaming but neither Persistent nor
    // AlwaysActor. The actor ends play before its component, and Hidden is reported after both.
    EXPECT_EQ(EventsOf(TEXT("S")), (TArray<FString>{TEXT("SubActor:EndPlay(RemovedFromWorld)"),
                                                    TEXT("SubActorComponent:EndPlay(RemovedFromWorld)"),
                                                    TEXT("Streaming:Hidden")}))
        << *GEngineTestEvents.Join();
    // The level is still loaded here, so the weak pointer resolves and the count can be read; the
    // next frame must leave it unchanged.
    const int32 TicksWhileHidden = Cast<ARecordingActor>(SubActor.Get())->TickCount;
    Game->TickFrames(1);
    EXPECT_EQ(Cast<ARecordingActor>(SubActor.Get())->TickCount, TicksWhileHidden)
        << "hidden actors do not tick";

    Streaming->SetShouldBeLoaded(false);
    Game->TickFrames(1);
    EXPECT_FALSE(Streaming->IsLevelLoaded());
    EXPECT_TRUE(GEngineTestEvents.Contains(TEXT("Streaming:Unloaded")));
    // The actor is gone after the single unload frame, although the test requests no garbage
    // collection.
    EXPECT_FALSE(SubActor.IsValid());
}

TEST_F(FLevelStreamingTest, LoadStreamLevelFinishesItsLatentActionOnceTheLevelIsVisible)
{
    UEngineTestLatentTarget* Target = NewObject<UEngineTestLatentTarget>();
    // Linkage 5 is the value the target records when the action finishes; UUID 77 identifies the
    // action on that target.
    const FLatentActionInfo Info(5, 77, TEXT("OnLatentDone"), Target);
    UGameplayStatics::LoadStreamLevel(World, FName(TEXT("StreamSub")), true, false, Info);
    // Repeats the call with the same target and UUID on purpose. A second action would add 5 to
    // Linkages twice.
    UGameplayStatics::LoadStreamLevel(World, FName(TEXT("StreamSub")), true, false, Info);
    EXPECT_EQ(World->GetLatentActionManager().GetNumActionsForObject(Target), 1)
        << "one action per target and UUID";
    int32 Frames = 0;
    // The frame limit turns an action that does not finish into a failed check instead of an
    // endless loop.
    while (Target->Linkages.IsEmpty() && Frames < 10)
    {
        Game->TickFrames(1);
        ++Frames;
    }
    EXPECT_EQ(Target->Linkages, TArray<int32>({5}));
    EXPECT_GT(Frames, 1) << "streaming completes on a later frame";
    EXPECT_TRUE(Streaming->IsLevelVisible());
    // Further frames show that the finished action was removed and does not call its target again.
    Game->TickFrames(3);
    EXPECT_EQ(Target->Linkages.Num(), 1);

    // Uses the full package name where the load used the short one, so both forms must find the
    // level. The new linkage and UUID make this an action of its own.
    UGameplayStatics::UnloadStreamLevel(World, FName(TEXT("/Game/Maps/StreamSub")),
                                        FLatentActionInfo(6, 78, TEXT("OnLatentDone"), Target), false);
    Game->TickFrames(3);
    EXPECT_EQ(Target->Linkages, TArray<int32>({5, 6}));
    EXPECT_FALSE(Streaming->IsLevelLoaded());
}

// With the blocking flag set, one frame is enough for the load, the showing and the latent
// callback; without it the load needs more than one.
TEST_F(FLevelStreamingTest, BlockingLoadFinishesWithinTheFirstUpdate)
{
    UEngineTestLatentTarget* Target = NewObject<UEngineTestLatentTarget>();
    UGameplayStatics::LoadStreamLevel(World, FName(TEXT("StreamSub")), true, true,
                                      FLatentActionInfo(1, 1, TEXT("OnLatentDone"), Target));
    Game->TickFrames(1);
    EXPECT_TRUE(Streaming->IsLevelVisible());
    EXPECT_EQ(Target->Linkages.Num(), 1);
}

TEST_F(FLevelStreamingTest, AlwaysLoadedLevelBeginsPlayWithItsWorld)
{
    ULevelStreaming* AlwaysLevel = UGameplayStatics::GetStreamingLevel(World, FName(AlwaysPackage));
    ASSERT_NE(AlwaysLevel, nullptr);
    EXPECT_TRUE(AlwaysLevel->IsAlwaysLoaded());
    // The test has made no request for this level: being marked always loaded is enough to make it
    // visible.
    EXPECT_TRUE(AlwaysLevel->IsLevelVisible());
    // SetUp reset the log after the world began: look at the order the world
    // kept.
    TArray<AActor*> Actors;
    World->GetAllActors(Actors);
    // Starts as false, so an actor that was not found fails the same check as one that has not
    // begun play.
    bool bFoundAlwaysActor = false;
    for (AActor* Actor : Actors)
    {
        if (const ARecordingActor* Recorder = Cast<ARecordingActor>(Actor);
            Recorder && Recorder->Label == TEXT("AlwaysActor"))
        {
            bFoundAlwaysActor = Recorder->HasActorBegunPlay();
        }
    }
    EXPECT_TRUE(bFoundAlwaysActor);
}

TEST_F(FLevelStreamingTest, LevelWhoseMapIsMissingFailsToLoadWithoutEvents)
{
    ULevelStreaming* Missing = UGameplayStatics::GetStreamingLevel(World, FName(TEXT("StreamMissing")));
    ASSERT_NE(Missing, nullptr);
    Missing->SetShouldBeLoaded(true);
    Game->TickFrames(3);
    EXPECT_EQ(Missing->GetLevelStreamingState(), ELevelStreamingState::FailedToLoad);
    // A failed load is an end state, not a wait: nothing stays pending although the level is still
    // wanted.
    EXPECT_FALSE(Missing->IsStreamingStatePending());
    EXPECT_TRUE(Game->Log().Contains("Failed to load streaming level /Game/Maps/StreamMissing"));
}

// A latent action that waited for a level that does not exist would hold up its caller for good,
// so it has to finish and leave the reason in the log.
TEST_F(FLevelStreamingTest, UnknownLevelNameIsLoggedAndItsLatentActionStillFinishes)
{
    UEngineTestLatentTarget* Target = NewObject<UEngineTestLatentTarget>();
    UGameplayStatics::LoadStreamLevel(World, FName(TEXT("NoSuchLevel")), true, false,
                                      FLatentActionInfo(3, 9, TEXT("OnLatentDone"), Target));
    Game->TickFrames(1);
    EXPECT_TRUE(Game->Log().Contains("Failed to find streaming level NoSuchLevel"));
    EXPECT_EQ(Target->Linkages, TArray<int32>({3}));
}

TEST_F(FLevelStreamingTest, FlushFinishesEveryPendingRequestAtOnce)
{
    Streaming->SetShouldBeLoaded(true);
    Streaming->SetShouldBeVisible(true);
    // No frame is ticked in this test; the flush alone has to carry both requests through.
    UGameplayStatics::FlushLevelStreaming(World);
    EXPECT_TRUE(Streaming->IsLevelVisible());
    EXPECT_FALSE(World->IsVisibilityRequestPending());
}

TEST_F(FLevelStreamingTest, LevelInstanceLoadsACopyOfAMapAtALocation)
{
    bool bSuccess = false;
    ULevelStreamingDynamic* Instance = ULevelStreamingDynamic::LoadLevelInstance(
        World, TEXT("StreamSub"), FVector(0.0, 0.0, 500.0), FRotator::ZeroRotator, bSuccess);
    ASSERT_TRUE(bSuccess);
    ASSERT_NE(Instance, nullptr);
    // No load or visibility request is made for the instance, so LoadLevelInstance has to ask for
    // both itself.
    Game->TickFrames(2);
    ASSERT_TRUE(Instance->IsLevelVisible());
    // The instance uses the location it was given, (0, 0, 500), and not the (0, 100, 0) of the
    // host's streaming entry for the same map.
    EXPECT_TRUE(Instance->GetLoadedLevel()->Actors[0]->GetActorLocation().Equals(FVector(10.0, 0.0, 500.0)));
    // bSuccess is still true from the first call, so the check below shows that a failed call
    // writes false.
    ULevelStreamingDynamic::LoadLevelInstance(World, TEXT("NoSuchMap"), FVector::ZeroVector,
                                              FRotator::ZeroRotator, bSuccess);
    EXPECT_FALSE(bSuccess);
}

// A chunk's map cut short by a bad write is not a missing map: the instance names the reader's
// error, as travel does.
TEST_F(FLevelStreamingTest, ALevelInstanceOfADamagedMapNamesTheParseError)
{
    const FString Damaged = TEXT("/Game/Maps/StreamDamaged");
    // The text ends in the middle of a string value, and it is stored under the path the loader
    // derives from the package name.
    ASSERT_TRUE(
        IFileSystem::Get().SaveStringToFile(TEXT("{\n  \"Actors\": [\n    { \"Class\": \"/Script/Eng"),
                                            FMapDescriptionLoader::GetContentFilePath(Damaged)));
    // Starts as true, so the failing call has to clear it.
    bool bSuccess = true;
    EXPECT_EQ(ULevelStreamingDynamic::LoadLevelInstance(World, Damaged, FVector::ZeroVector,
                                                        FRotator::ZeroRotator, bSuccess),
              nullptr);
    EXPECT_FALSE(bSuccess);
    EXPECT_TRUE(Game->Log().Contains(
        "LoadLevelInstance: the file of the map \"/Game/Maps/StreamDamaged\" could not be read: "))
        << *Game->Log().Text();
    EXPECT_TRUE(Game->Log().Contains("StreamDamaged.json: ")) << *Game->Log().Text();
    EXPECT_FALSE(Game->Log().Contains("LoadLevelInstance: no map")) << *Game->Log().Text();

    // The counterpart: a package without any file gets the "no map" message that the damaged one
    // must not get.
    ULevelStreamingDynamic::LoadLevelInstance(World, TEXT("/Game/Maps/StreamNowhere"), FVector::ZeroVector,
                                              FRotator::ZeroRotator, bSuccess);
    EXPECT_FALSE(bSuccess);
    EXPECT_TRUE(Game->Log().Contains("LoadLevelInstance: no map /Game/Maps/StreamNowhere"))
        << *Game->Log().Text();
}

TEST_F(FLevelStreamingTest, ALevelInstancesReferencesToItsOwnActorsNameItsOwnCopies)
{
    FMapDescription Linked;
    Linked.PackageName = TEXT("/Game/Maps/StreamLinked");
    FMapActorDescription Box;
    Box.Class = ARecordingActor::StaticClass();
    Box.Name = FName(TEXT("Box"));
    // Box is added before Pointer, which is why the checks below find it at index 0 and Pointer at
    // index 1.
    Linked.Actors.Add(Box);
    FMapActorDescription Pointer;
    Pointer.Class = ALinkedTestActor::StaticClass();
    Pointer.Name = FName(TEXT("Pointer"));
    // The path names the actor in the source map's package, while each instance lives in a level
    // of its own. Loading has to redirect the reference to the copy in the same level.
    Pointer.PropertiesJson =
        TEXT("{\"Partner\": \"/Game/Maps/StreamLinked.StreamLinked:PersistentLevel.Box\"}");
    Linked.Actors.Add(Pointer);
    const FScopedTestMap Scoped(Linked);
    bool bSuccess = false;
    ULevelStreamingDynamic* First = ULevelStreamingDynamic::LoadLevelInstance(
        World, TEXT("StreamLinked"), FVector::ZeroVector, FRotator::ZeroRotator, bSuccess);
    ULevelStreamingDynamic* Second = ULevelStreamingDynamic::LoadLevelInstance(
        World, TEXT("StreamLinked"), FVector(0.0, 500.0, 0.0), FRotator::ZeroRotator, bSuccess);
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    Game->TickFrames(2);
    for (ULevelStreamingDynamic* Instance : {First, Second})
    {
        const ULevel* Level = Instance->GetLoadedLevel();
        ASSERT_NE(Level, nullptr);
        ASSERT_EQ(Level->Actors.Num(), 2);
        const ALinkedTestActor* Placed = Cast<ALinkedTestActor>(Level->Actors[1]);
        ASSERT_NE(Placed, nullptr);
        // With two instances alive, a reference that went to the Box of the other one would fail
        // here.
        EXPECT_EQ(Placed->Partner, Level->Actors[0]) << *Level->GetPathName();
    }
}

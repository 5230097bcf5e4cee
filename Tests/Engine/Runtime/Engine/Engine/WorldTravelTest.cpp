/*
 * Drives a running game fixture through map travel and checks the results mainly against
 * GEngineTestEvents, the shared ordered log. The fixture class hooks the world delegates so that
 * their broadcasts land in the same log as the entries written by recording actors and subsystems,
 * which lets one array express the order across all of them. Maps come either from descriptions
 * registered for the length of a test or from a JSON file saved under the content directory.
 * Travel is requested first and carried out by a later frame, so a test must tick, or use
 * TravelTo, before it looks at the new world.
 */
#include "../EngineTestTypes.h"

#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Builds a map holding one ARecordingActor. The label serves both as the object name and as the
// prefix of the actor's log entries, so "Old" yields entries such as
// "Old:EndPlay(LevelTransition)".
FMapDescription MapWithRecorder(const TCHAR* PackageName, const TCHAR* Label)
{
    FMapDescription Map;
    Map.PackageName = PackageName;
    Map.WorldSettingsClass = AEngineTestWorldSettings::StaticClass();
    FMapActorDescription Placed;
    Placed.Class = ARecordingActor::StaticClass();
    Placed.Name = FName(Label);
    // Setup runs when the map is loaded, after this function has returned, and again on a reload.
    // Capturing an FString gives the lambda its own text instead of a pointer that might have
    // expired.
    const FString LabelText(Label);
    // The unchecked cast is valid only while Placed.Class above is ARecordingActor or a subclass;
    // change the two together.
    Placed.Setup = [LabelText](AActor* Actor) { static_cast<ARecordingActor*>(Actor)->Label = LabelText; };
    Map.Actors.Add(Placed);
    return Map;
}

class FWorldTravelTest : public ::testing::Test
{
protected:
    // Runs before the test body creates its game, so the load of the startup map is recorded too.
    // The reopening test depends on that for its count of two.
    void SetUp() override
    {
        PreLoadHandle = FWorldDelegates::PreLoadMap.AddLambda(
            [](const FString& MapName) { RecordEngineTestEvent(TEXT("PreLoadMap"), *MapName); });
        PostLoadHandle = FWorldDelegates::PostLoadMapWithWorld.AddLambda(
            [](UWorld* World) { RecordEngineTestEvent(TEXT("PostLoadMap"), *World->GetMapName()); });
        ActorsInitializedHandle = FWorldDelegates::OnWorldInitializedActors.AddLambda(
            [](const UWorld::FActorsInitializedParams& Params)
            {
                // Raised before the local players get their controllers and before begin play.
                RecordEngineTestEvent(
                    TEXT("ActorsInitialized"),
                    *FString::Printf(TEXT("%s reset=%d controller=%d begun=%d"), *Params.World->GetMapName(),
                                     Params.ResetTime ? 1 : 0,
                                     UGameplayStatics::GetPlayerController(Params.World, 0) ? 1 : 0,
                                     Params.World->HasBegunPlay() ? 1 : 0));
            });
    }
    // The delegates are static and outlive the test. A handler left bound would add a second copy
    // of each entry in the next test and break exact comparisons.
    void TearDown() override
    {
        FWorldDelegates::PreLoadMap.Remove(PreLoadHandle);
        FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadHandle);
        FWorldDelegates::OnWorldInitializedActors.Remove(ActorsInitializedHandle);
    }

    FDelegateHandle PreLoadHandle;
    FDelegateHandle PostLoadHandle;
    FDelegateHandle ActorsInitializedHandle;
};
} // namespace

TEST_F(FWorldTravelTest, MapChangeEndsTheOldWorldAfterPreLoadMapThenBeginsTheNewOne)
{
    // Both maps are declared before the game, so they are destroyed after it and stay registered
    // while its worlds exist.
    FScopedTestMap First(MapWithRecorder(TEXT("/Game/Maps/TravelFirst"), TEXT("Old")));
    FScopedTestMap Second(MapWithRecorder(TEXT("/Game/Maps/TravelSecond"), TEXT("New")));
    FEngineTestOptions Options;
    Options.Map = First.GetPackageName();
    FEngineTestFixture Game(Options);
    UWorld* OldWorld = Game.World();
    ASSERT_NE(OldWorld, nullptr);
    // Drops the entries from loading the first map, so the expected list can start at the travel
    // itself.
    GEngineTestEvents.Reset();

    // The short name resolves to the registered "/Game/Maps/TravelSecond". The option text holds
    // two entries split by '?': the pair Difficulty=Hard and the bare flag Fast.
    UGameplayStatics::OpenLevel(OldWorld, FName(TEXT("TravelSecond")), true, TEXT("Difficulty=Hard?Fast"));
    EXPECT_EQ(Game.World(), OldWorld) << "travel waits for the next frame";
    EXPECT_TRUE(GEngineTestEvents.Events.IsEmpty());
    // One frame performs the whole travel and then ticks the new world, which is why "New:Tick"
    // closes the list below.
    Game.TickFrames(1);

    UWorld* NewWorld = Game.World();
    ASSERT_NE(NewWorld, nullptr);
    EXPECT_EQ(NewWorld->GetMapName(), FString(TEXT("TravelSecond")));
    // The order is the contract: PreLoadMap fires while the old world is still in play, the old
    // actor ends before its world's subsystem is deinitialized, and the new subsystem is
    // initialized before the new actor. The comparison is exact, so an additional recorded event
    // also fails the test.
    const TArray<FString> Expected = {
        TEXT("PreLoadMap:TravelSecond"),
        TEXT("Old:EndPlay(LevelTransition)"),
        TEXT("SwitchedSubsystem:Deinitialize"),
        TEXT("SwitchedSubsystem:Initialize"),
        TEXT("New:PostInitializeComponents"),
        TEXT("ActorsInitialized:TravelSecond reset=1 controller=0 begun=0"),
        TEXT("SwitchedSubsystem:OnWorldBeginPlay"),
        TEXT("New:BeginPlay"),
        TEXT("PostLoadMap:TravelSecond"),
        TEXT("New:Tick"),
    };
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();

    const FString Options2 = NewWorld->URL.GetOptionsString();
    EXPECT_EQ(UGameplayStatics::ParseOption(Options2, TEXT("Difficulty")), FString(TEXT("Hard")));
    EXPECT_TRUE(UGameplayStatics::HasOption(Options2, TEXT("Fast")));
    EXPECT_FALSE(UGameplayStatics::HasOption(Options2, TEXT("Slow")));
    EXPECT_EQ(UGameplayStatics::GetCurrentLevelName(NewWorld), FString(TEXT("TravelSecond")));
    EXPECT_NE(UGameplayStatics::GetPlayerController(NewWorld, 0), nullptr)
        << "the local player gets a new controller";
}

TEST_F(FWorldTravelTest, TravelToAnUnknownMapKeepsTheCurrentWorld)
{
    // With no options given, the fixture starts on its own default map, and that world must
    // survive the failed travel as the same object.
    FEngineTestFixture Game;
    UWorld* World = Game.World();
    UGameplayStatics::OpenLevel(World, FName(TEXT("/Game/Maps/DoesNotExist")));
    Game.TickFrames(1);
    EXPECT_EQ(Game.World(), World);
    EXPECT_TRUE(Game.Log().Contains("Failed to load map '/Game/Maps/DoesNotExist'"));
    EXPECT_FALSE(GEngineTestEvents.Contains(TEXT("PreLoadMap:/Game/Maps/DoesNotExist")));
}

TEST_F(FWorldTravelTest, ReopeningTheSameMapMakesAFreshWorld)
{
    FScopedTestMap Map(MapWithRecorder(TEXT("/Game/Maps/TravelAgain"), TEXT("Placed")));
    FEngineTestOptions Options;
    Options.Map = Map.GetPackageName();
    FEngineTestFixture Game(Options);
    ASSERT_TRUE(Game.TravelTo(TEXT("/Game/Maps/TravelAgain")));
    EXPECT_EQ(Game.World()->GetMapName(), FString(TEXT("TravelAgain")));
    // The log is not reset here: one entry comes from the startup load and one from TravelTo.
    EXPECT_EQ(GEngineTestEvents.Filter(TEXT("Placed:BeginPlay")).Num(), 2);
    // The filter text is only the start of the recorded entry, which goes on with the reset,
    // controller and begun values.
    EXPECT_EQ(GEngineTestEvents.Filter(TEXT("ActorsInitialized:TravelAgain")).Num(), 2)
        << "once for each world the map loads into";
}

TEST_F(FWorldTravelTest, MapFromAContentFileIsPlacedWithItsPropertyValues)
{
    FEngineTestFixture Game;
    ASSERT_NE(Game.GetMemoryFileSystem(), nullptr);
    // The path under the content directory mirrors the package name: Maps/FromFile.json is loaded
    // as /Game/Maps/FromFile.
    const FString MapFile = FPaths::ProjectContentDir() + TEXT("Maps/FromFile.json");
    // Property keys are matched to reflected names, so Label and bEnableSwitchedSubsystem must
    // stay registered in their classes. The second sphere is given text where a number is needed,
    // to exercise the path for unreadable values.
    ASSERT_TRUE(IFileSystem::Get().SaveStringToFile(TEXT(R"({
            "WorldSettingsClass": "/Script/EngineTests.EngineTestWorldSettings",
            "WorldSettings": { "TimeDilation": 0.5, "bEnableSwitchedSubsystem": false },
            "Actors": [
                { "Class": "/Script/EngineTests.RecordingActor", "Name": "FromFile",
                  "Location": [1, 2, 3], "Rotation": [0, 90, 0],
                  "Properties": { "Label": "FileActor", "Tags": ["Loot"] },
                  "Components": [ { "Class": "/Script/Engine.SphereComponent", "Name": "Aura",
                                    "Properties": { "SphereRadius": 250 } },
                                  { "Class": "/Script/Engine.SphereComponent", "Name": "Unread",
                                    "Properties": { "SphereRadius": "big" } } ] },
                { "Class": "/Script/Engine.PlayerStart", "Name": "Start", "Location": [500, 0, 0] }
            ]
        })"),
                                                    MapFile));
    ASSERT_TRUE(Game.TravelTo(TEXT("FromFile")));
    UWorld* World = Game.World();
    EXPECT_EQ(World->GetOutermost()->GetName(), FString(TEXT("/Game/Maps/FromFile")));
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(World), 0.5f);
    // The settings values have to be applied before world subsystems are created, or the veto
    // would come too late.
    EXPECT_EQ(World->GetSubsystem<UEngineTestSwitchedSubsystem>(), nullptr) << "the map's value vetoed it";
    TArray<AActor*> Tagged;
    UGameplayStatics::GetAllActorsWithTag(World, FName(TEXT("Loot")), Tagged);
    ASSERT_EQ(Tagged.Num(), 1);
    EXPECT_EQ(Cast<ARecordingActor>(Tagged[0])->Label, FString(TEXT("FileActor")));
    // The prefix is the Label property, not the object name FromFile, so the property was set
    // before begin play.
    EXPECT_TRUE(GEngineTestEvents.Contains(TEXT("FileActor:BeginPlay")));

    // The map's own components: made with the actor, given their values, under its root.
    const USphereComponent* Aura = FindObjectFast<USphereComponent>(Tagged[0], FName(TEXT("Aura")));
    ASSERT_NE(Aura, nullptr);
    EXPECT_FLOAT_EQ(Aura->GetUnscaledSphereRadius(), 250.0f);
    EXPECT_TRUE(Aura->IsRegistered());
    EXPECT_TRUE(Aura->HasBegunPlay());
    EXPECT_EQ(Tagged[0]->GetRootComponent(), Aura) << "the actor had no root, so the sphere became it";
    // A value of the wrong type is logged by component name and does not stop the map, the actor
    // or the component from being created.
    EXPECT_TRUE(Game.Log().Contains("the property values of Unread were not read")) << *Game.Log().Text();
    EXPECT_NE(FindObjectFast<USphereComponent>(Tagged[0], FName(TEXT("Unread"))), nullptr)
        << "and the component keeps its defaults";
}

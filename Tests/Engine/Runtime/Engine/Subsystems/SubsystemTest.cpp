/*
 * Runs short game sessions through a fixture and checks when subsystems exist, in what order they
 * start and stop, and how long they live. The world tests describe a map whose settings switch a
 * subsystem on or off, while the game-instance tests pick an instance class in the options. Order
 * is read from the shared log GEngineTestEvents, which has to be reset before a session and
 * compared after the fixture is destroyed, because the shutdown events come last.
 */
#include "../EngineTestTypes.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

namespace
{
// Describes a map whose world settings carry the switch. The setup function captures bEnabled by
// value, since it is run after this function has returned. Its cast relies on WorldSettingsClass
// naming the same class.
FMapDescription SwitchMap(const TCHAR* PackageName, bool bEnabled)
{
    FMapDescription Map;
    Map.PackageName = PackageName;
    Map.WorldSettingsClass = AEngineTestWorldSettings::StaticClass();
    Map.WorldSettingsSetup = [bEnabled](AWorldSettings* Settings)
    { static_cast<AEngineTestWorldSettings*>(Settings)->bEnableSwitchedSubsystem = bEnabled; };
    return Map;
}
} // namespace

TEST(WorldSubsystems, WorldSettingsSwitchDecidesWhetherTheSubsystemExists)
{
    struct FSwitchCase
    {
        const TCHAR* Package;
        bool bEnabled;
    };
    const FSwitchCase Cases[] = {{TEXT("/Game/Maps/SubsystemOn"), true},
                                 {TEXT("/Game/Maps/SubsystemOff"), false}};
    for (const FSwitchCase& Case : Cases)
    {
        // Declared before the fixture, so the map stays registered until the session that runs on
        // it has ended.
        FScopedTestMap Map(SwitchMap(Case.Package, Case.bEnabled));
        FEngineTestOptions Options;
        Options.Map = Map.GetPackageName();
        FEngineTestFixture Game(Options);
        ASSERT_NE(Game.World(), nullptr);
        EXPECT_EQ(Game.World()->GetSubsystem<UEngineTestSwitchedSubsystem>() != nullptr, Case.bEnabled)
            << *FString(Case.Package);
    }
}

TEST(WorldSubsystems, SubsystemStartsBeforeActorsBeginPlayAndEndsWithItsWorld)
{
    FMapDescription Description = SwitchMap(TEXT("/Game/Maps/SubsystemLifecycle"), true);
    FMapActorDescription Placed;
    Placed.Class = ARecordingActor::StaticClass();
    Placed.Name = FName(TEXT("Placed"));
    // The label becomes the prefix of the actor's log lines, as in "Placed:BeginPlay".
    Placed.Setup = [](AActor* Actor) { static_cast<ARecordingActor*>(Actor)->Label = TEXT("Placed"); };
    Description.Actors.Add(Placed);
    FScopedTestMap Map(Description);
    // The log is shared by the tests of the program, so events of an earlier session are dropped
    // first.
    GEngineTestEvents.Reset();
    {
        FEngineTestOptions Options;
        Options.Map = Map.GetPackageName();
        FEngineTestFixture Game(Options);
        // One frame gives the single "Placed:Tick" in the expected list. EndPlay and Deinitialize
        // follow when the block closes and destroys the fixture.
        Game.TickFrames(1);
    }
    const TArray<FString> Expected = {
        TEXT("SwitchedSubsystem:Initialize"),
        TEXT("Placed:PostInitializeComponents"),
        TEXT("SwitchedSubsystem:OnWorldBeginPlay"),
        TEXT("Placed:BeginPlay"),
        TEXT("Placed:Tick"),
        TEXT("Placed:EndPlay(Quit)"),
        TEXT("SwitchedSubsystem:Deinitialize"),
    };
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
}

TEST(GameInstanceSubsystems, DependencyComesFirstAndDeinitialisationRunsInReverse)
{
    GEngineTestEvents.Reset();
    {
        FEngineTestOptions Options;
        Options.GameInstanceClass = UEngineTestGameInstance::StaticClass();
        FEngineTestFixture Game(Options);
        ASSERT_TRUE(Game.IsReady());
        UGameInstance* GameInstance = Game.GameInstance();
        UEngineTestSubsystemA* A = GameInstance->GetSubsystem<UEngineTestSubsystemA>();
        // Uses the static form, which takes an object to start from, so both ways of asking for a
        // subsystem are covered.
        UEngineTestSubsystemB* B = UGameInstance::GetSubsystem<UEngineTestSubsystemB>(GameInstance);
        ASSERT_NE(A, nullptr);
        ASSERT_NE(B, nullptr);
        EXPECT_EQ(A->Dependency, B);
        EXPECT_EQ(A->GetGameInstance(), GameInstance);
        EXPECT_EQ(GameInstance->GetSubsystemBase(UGameInstanceSubsystem::StaticClass()),
                  GameInstance->GetSubsystemArray()[0])
            << "a base class finds the first subsystem derived from it";
    }
    // A depends on B, so B is initialized first and deinitialized last. Both are ready before
    // GameInstance:Init and still there during GameInstance:Shutdown.
    const TArray<FString> Expected = {
        TEXT("SubsystemB:Initialize"),   TEXT("SubsystemA:Initialize"), TEXT("GameInstance:Init"),
        TEXT("GameInstance:OnStart"),    TEXT("GameInstance:Shutdown"), TEXT("SubsystemA:Deinitialize"),
        TEXT("SubsystemB:Deinitialize"),
    };
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
}

TEST(GameInstanceSubsystems, PlainGameInstanceDoesNotGetTheTestSubsystems)
{
    // Default options do not name UEngineTestGameInstance, and without it subsystem A is not made.
    FEngineTestFixture Game;
    EXPECT_EQ(Game.GameInstance()->GetSubsystem<UEngineTestSubsystemA>(), nullptr);
}

TEST(GameInstanceSubsystems, GameInstanceOutlivesMapChangesAndGetWorldFollowsTheCurrentMap)
{
    FMapDescription Second;
    Second.PackageName = TEXT("/Game/Maps/SubsystemSecond");
    FScopedTestMap Map(Second);
    FEngineTestOptions Options;
    Options.GameInstanceClass = UEngineTestGameInstance::StaticClass();
    FEngineTestFixture Game(Options);
    UGameInstance* GameInstance = Game.GameInstance();
    // Kept to compare after the travel: the same pointer means that the subsystem was not made
    // anew for the second map.
    UEngineTestSubsystemA* Before = GameInstance->GetSubsystem<UEngineTestSubsystemA>();
    ASSERT_TRUE(Game.TravelTo(Map.GetPackageName()));
    EXPECT_EQ(Game.GameInstance(), GameInstance);
    EXPECT_EQ(GameInstance->GetSubsystem<UEngineTestSubsystemA>(), Before);
    EXPECT_EQ(GameInstance->GetWorld(), Game.World());
    // The map name is the last part of the package path, without /Game/Maps/.
    EXPECT_EQ(Game.World()->GetMapName(), FString(TEXT("SubsystemSecond")));
}

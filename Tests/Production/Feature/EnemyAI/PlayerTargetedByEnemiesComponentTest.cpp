/*
 * Checks which enemies the component keeps in its list and which events it sends as that list or
 * its tracking switch changes. The fixture puts the component on a plain actor and binds a lambda
 * to each of its four delegates, so a broadcast becomes a text line in the engine fixture's event
 * log. The tests register, destroy or switch off, then compare the log as a whole, which fixes the
 * order of the events as well as their number.
 */
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A player stand-in with the component; its events are written to the event log.
class PlayerTargetedByEnemiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Player = Game.World()->SpawnActor<AActor>();
        Targeted = NewObject<UPlayerTargetedByEnemiesComponent>(Player);
        Targeted->RegisterComponent();
        FEventLog* Log = &Game.Events();
        Targeted->OnTargetedByEnemiesStarted.AddLambda([Log] { Log->Add(TEXT("Started")); });
        Targeted->OnTargetedByEnemiesEnded.AddLambda([Log] { Log->Add(TEXT("Ended")); });
        Targeted->OnTrackingEnabledChanged.AddLambda(
            [Log](bool bEnabled) { Log->Add(FString::Printf(TEXT("Tracking %d"), bEnabled ? 1 : 0)); });
        Targeted->OnTargetingEnemyCountChanged.AddLambda(
            [Log](int32 Count) { Log->Add(FString::Printf(TEXT("Count %d"), Count)); });
    }
    AActor* SpawnEnemy() { return Game.World()->SpawnActor<AActor>(); }
    const TArray<FString>& Events() { return Game.Events().Events; }

    FEngineTestFixture Game;
    AActor* Player = nullptr;
    UPlayerTargetedByEnemiesComponent* Targeted = nullptr;
};
} // namespace

TEST_F(PlayerTargetedByEnemiesTest, AnEnemyRegistersOnceAndLeavesWhenItEndsPlay)
{
    AActor* First = SpawnEnemy();
    AActor* Second = SpawnEnemy();
    Targeted->RegisterTargetingEnemy(First);
    Targeted->RegisterTargetingEnemy(First);
    Targeted->RegisterTargetingEnemy(Second);
    First->Destroy(); // ends play at once
    // The end-play binding went with the entry.
    EXPECT_FALSE(First->OnEndPlay.IsBound());
    Game.TickFrames(1);

    // The repeated registration of First adds no line. Count comes before Started, and the drop
    // from 2 to 1 sends no Ended because Second is still in the list.
    const TArray<FString> Expected = {TEXT("Count 1"), TEXT("Started"), TEXT("Count 2"), TEXT("Count 1")};
    EXPECT_EQ(Events(), Expected) << *Game.Events().Join();
    ASSERT_EQ(Targeted->GetTargetingEnemies().Num(), 1);
    EXPECT_EQ(Targeted->GetTargetingEnemies()[0].Get(), Second);
}

TEST_F(PlayerTargetedByEnemiesTest, MissingOrDyingEnemiesAreRefused)
{
    AActor* Leaving = SpawnEnemy();
    // Destroy leaves the pointer non-null, so this refusal rests on the actor's state and not on a
    // null test.
    Leaving->Destroy();
    Targeted->RegisterTargetingEnemy(Leaving);
    Targeted->RegisterTargetingEnemy(nullptr);
    EXPECT_TRUE(Events().IsEmpty());
    EXPECT_EQ(Targeted->GetTargetingEnemies().Num(), 0);
}

TEST_F(PlayerTargetedByEnemiesTest, SwitchingTrackingOffEmptiesTheListAndRefusesNewEnemies)
{
    AActor* Enemies[3] = {SpawnEnemy(), SpawnEnemy(), SpawnEnemy()};
    for (AActor* Enemy : Enemies)
    {
        Targeted->RegisterTargetingEnemy(Enemy);
    }
    // Drops the lines of the three registrations, so that Expected holds just what the switch
    // causes.
    Game.Events().Reset();

    Targeted->SetTrackingEnabled(true); // already on: nothing
    Targeted->SetTrackingEnabled(false);
    Targeted->RegisterTargetingEnemy(Enemies[0]);

    // Three enemies leave in one step: one Count 0 line in place of a 2, 1, 0 series, with Ended
    // last.
    const TArray<FString> Expected = {TEXT("Tracking 0"), TEXT("Count 0"), TEXT("Ended")};
    EXPECT_EQ(Events(), Expected) << *Game.Events().Join();
    EXPECT_EQ(Targeted->GetTargetingEnemies().Num(), 0);
    for (AActor* Enemy : Enemies)
    {
        EXPECT_FALSE(Enemy->OnEndPlay.IsBound());
    }
}

TEST_F(PlayerTargetedByEnemiesTest, EndPlayReleasesTheEnemiesWithoutReporting)
{
    AActor* Enemy = SpawnEnemy();
    Targeted->RegisterTargetingEnemy(Enemy);
    Game.Events().Reset();
    // The enemy outlives the player here, so a binding left on its OnEndPlay would point at a
    // component that has ended play.
    Player->Destroy();
    Game.TickFrames(1);
    EXPECT_TRUE(Events().IsEmpty()) << *Game.Events().Join();
    EXPECT_FALSE(Enemy->OnEndPlay.IsBound());
}

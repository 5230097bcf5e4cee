/*
 * Checks that the subsystem reports a fight for as long as at least one registered actor is still
 * alive. A single instance is walked through null, duplicate and destroyed sources in turn, so
 * each step starts from the state the step before it left behind.
 */
#include "Feature/Combat/PlayerFightSubsystem.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

TEST(PlayerFightSubsystem, InFightWhileARegisteredSourceLives)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    UPlayerFightSubsystem* Fight = UPlayerFightSubsystem::Get(Game.World());
    ASSERT_NE(Fight, nullptr);
    EXPECT_EQ(UPlayerFightSubsystem::Get(nullptr), nullptr);
    EXPECT_FALSE(Fight->IsInFight());

    AActor* Room = Game.World()->SpawnActor<AActor>();
    AActor* Arena = Game.World()->SpawnActor<AActor>();
    Fight->RegisterFightSource(nullptr);
    EXPECT_FALSE(Fight->IsInFight()) << "a null source counts for nothing";

    Fight->RegisterFightSource(Room);
    Fight->RegisterFightSource(Room);
    Game.TickFrames(2);
    EXPECT_TRUE(Fight->IsInFight()) << "a live room keeps the fight going between its waves";
    Fight->UnregisterFightSource(Room);
    EXPECT_FALSE(Fight->IsInFight()) << "registering twice needs one unregister";

    // A source destroyed without unregistering stops counting.
    Fight->RegisterFightSource(Arena);
    Fight->RegisterFightSource(Room);
    // Arena dies while still registered, which splits the two checks below: with Room alive the
    // answer stays true, and once Room leaves, the dead entry alone must not hold the fight open.
    Arena->Destroy();
    EXPECT_TRUE(Fight->IsInFight()) << "the live room still counts beside the stale arena";
    Fight->UnregisterFightSource(Room);
    EXPECT_FALSE(Fight->IsInFight()) << "the stale entry is ignored";
    Fight->UnregisterFightSource(nullptr);
    Room->Destroy();
}

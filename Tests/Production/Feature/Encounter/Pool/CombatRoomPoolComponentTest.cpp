/*
 * Checks how a room's component finds the character pool: first in the level of its owner, then
 * elsewhere in the world, and if there is none by trying again on a timer. The tests place pools
 * and owners in chosen levels, call TryResolvePoolActor once and advance the world's time for the
 * retries. A counter bound to the component's delegate shows how often a found pool was announced.
 */
#include "Feature/Encounter/Pool/CombatRoomPoolComponent.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Counts the component's resolved notices.
class UResolveCounter : public UObject
{
    DECLARE_CLASS(UResolveCounter, UObject)
public:
    int32 Count = 0;
    // Has the signature of the delegate and lives on a UObject, as AddUObject requires.
    void HandleResolved() { ++Count; }
};

class CombatRoomPoolComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Counter = NewObject<UResolveCounter>();
    }

    // A room stand-in with the component, spawned into Level (the persistent level when none).
    UCombatRoomPoolComponent* MakeOwner(ULevel* Level = nullptr)
    {
        FActorSpawnParameters Parameters;
        Parameters.OverrideLevel = Level;
        AActor* Owner = Game.World()->SpawnActor<AActor>(Parameters);
        auto* Component = NewObject<UCombatRoomPoolComponent>(Owner, FName(TEXT("PoolComponent")));
        Component->RegisterComponent();
        // Bound before a test starts the search, so that a pool found on the first try is counted
        // too.
        Component->OnPoolActorResolved.AddUObject(Counter, &UResolveCounter::HandleResolved);
        return Component;
    }
    // A second visible level of the world.
    ULevel* AddLevel()
    {
        ULevel* Level = NewObject<ULevel>(Game.World());
        // The level has to know its world before it is added to it.
        Level->OwningWorld = Game.World();
        Game.World()->AddToWorld(Level);
        return Level;
    }
    ACharacterPoolActor* SpawnPool(ULevel* Level = nullptr)
    {
        FActorSpawnParameters Parameters;
        Parameters.OverrideLevel = Level;
        return Game.World()->SpawnActor<ACharacterPoolActor>(Parameters);
    }

    FEngineTestFixture Game;
    UResolveCounter* Counter = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UResolveCounter, "/Script/ProductionTests") {}

TEST_F(CombatRoomPoolComponentTest, ThePoolOfTheOwnersLevelComesFirstAndIsAnnouncedOnce)
{
    ULevel* Sub = AddLevel();
    // This pool lies in the persistent level and is spawned first, so a search that took the first
    // pool it met would return the wrong one.
    SpawnPool();
    ACharacterPoolActor* Own = SpawnPool(Sub);
    UCombatRoomPoolComponent* Component = MakeOwner(Sub);
    Component->TryResolvePoolActor();
    EXPECT_EQ(Component->GetPoolActor(), Own);
    EXPECT_EQ(Counter->Count, 1);
    Component->TryResolvePoolActor();
    EXPECT_EQ(Counter->Count, 1) << "a known pool is not announced again";
    // The count covers failed tries only; a success leaves it at 0.
    EXPECT_EQ(Component->ResolveAttempts, 0);
}

TEST_F(CombatRoomPoolComponentTest, APoolElsewhereInTheWorldIsFoundOnTheFirstTry)
{
    ACharacterPoolActor* Elsewhere = SpawnPool();
    // The new level holds no pool, so the search has to leave the owner's level. No time is
    // advanced, so a retry cannot be what finds it.
    UCombatRoomPoolComponent* Component = MakeOwner(AddLevel());
    Component->TryResolvePoolActor();
    EXPECT_EQ(Component->GetPoolActor(), Elsewhere);
    EXPECT_EQ(Counter->Count, 1);
}

TEST_F(CombatRoomPoolComponentTest, ItTriesThreeTimesOneSecondApartThenGivesUp)
{
    UCombatRoomPoolComponent* Component = MakeOwner();
    // The first try runs at once and the others follow at about 1 s and 2 s. The steps below stop
    // at 0.9, 1.1 and 2.1 s, to either side of the second try and just after the third.
    Component->TryResolvePoolActor();
    EXPECT_EQ(Component->ResolveAttempts, 1);
    Game.AdvanceSeconds(0.9);
    EXPECT_EQ(Component->ResolveAttempts, 1) << "the retry waits a second";
    Game.AdvanceSeconds(0.2);
    EXPECT_EQ(Component->ResolveAttempts, 2);
    Game.AdvanceSeconds(1.0);
    EXPECT_EQ(Component->ResolveAttempts, 3);
    EXPECT_TRUE(Game.Log().Contains("no character pool found after 3 tries"));

    // A pool exists from here on, and 5 s would leave room for several more tries, so a null
    // result proves that the timer has stopped.
    SpawnPool();
    Game.AdvanceSeconds(5.0);
    EXPECT_EQ(Component->GetPoolActor(), nullptr) << "no fourth try";
    EXPECT_EQ(Counter->Count, 0);
}

TEST_F(CombatRoomPoolComponentTest, APoolPlacedBetweenTwoTriesIsFoundByTheNext)
{
    UCombatRoomPoolComponent* Component = MakeOwner();
    Component->TryResolvePoolActor();
    // Appears after the first try has failed, so only the retry one second later can find it;
    // placing a pool does not notify the component by itself.
    ACharacterPoolActor* Late = SpawnPool();
    EXPECT_EQ(Counter->Count, 0);
    Game.AdvanceSeconds(1.1);
    EXPECT_EQ(Component->GetPoolActor(), Late);
    EXPECT_EQ(Counter->Count, 1);
}

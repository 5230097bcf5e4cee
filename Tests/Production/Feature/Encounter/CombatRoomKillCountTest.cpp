/*
 * Checks how a room counts the deaths of its members and what it tells its content about them. The
 * room belongs to a class built at run time, whose OnEventUpdateKillCount writes to the event log
 * of the test scope. The tests then compare that log, in order, with the room's own counters.
 */
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"

#include "Engine/World.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
class AKillCountTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AKillCountTestEnemy, ACharacterAIBase)
};

// A room whose content writes every kill-count notice to the event log.
UClass* RecordingRoomClass()
{
    // Built on first use and then shared by the tests, so the class name is registered once. The
    // override fetches the scope when it is called, not when it is built, so a notice goes to the
    // log of the test that is running.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(ACombatRoom::StaticClass(), TEXT("BP_KillCountTestRoom_C"));
        Builder.Override(TEXT("OnEventUpdateKillCount"),
                         [](ACombatRoom*, uint8 CurrentKillCount, uint8 Kills) {
                             FTestScope::Get().Events().Add(
                                 FString::Printf(TEXT("KillCount %d +%d"), CurrentKillCount, Kills));
                         });
        return Builder.Finish();
    }();
    return Class;
}

// A room with two spawned members, and an enemy that is not one of them.
class CombatRoomKillCountTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Room = Cast<ACombatRoom>(Game.World()->SpawnActor(RecordingRoomClass()));
        ASSERT_NE(Room, nullptr);
        // Member is a reference to the array slot, so the assignment fills Members itself and not
        // a loop copy.
        for (AKillCountTestEnemy*& Member : Members)
        {
            Member = Game.World()->SpawnActor<AKillCountTestEnemy>();
            Room->SpawnedMembers.Add(Member);
        }
        Stranger = Game.World()->SpawnActor<AKillCountTestEnemy>();
    }

    FEngineTestFixture Game;
    ACombatRoom* Room = nullptr;
    AKillCountTestEnemy* Members[2] = {};
    AKillCountTestEnemy* Stranger = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AKillCountTestEnemy, "/Script/ProductionTests") {}

// Five reports lead to two notices: the repeat, the stranger and the null are dropped without a
// notice and without touching the count.
TEST_F(CombatRoomKillCountTest, EachMemberDeathCountsOnceAndOnlyMembersCount)
{
    Room->CountMemberDeath(Members[0]);
    Room->CountMemberDeath(Members[0]); // reported twice
    Room->CountMemberDeath(Stranger);
    Room->CountMemberDeath(nullptr);
    Room->CountMemberDeath(Members[1]);

    const TArray<FString> Expected = {TEXT("KillCount 1 +1"), TEXT("KillCount 2 +1")};
    EXPECT_EQ(Game.Events().Events, Expected) << *Game.Events().Join();
    EXPECT_EQ(Room->PlayerKillCount, 2);
    EXPECT_EQ(Room->CountedDeadMembers.Num(), 2);
}

// The notice passes the count as a uint8 while PlayerKillCount is wider. 254 + 1 is 255 and still
// fits; one more makes 256, which the notice shows as 0 (256 modulo 256) although the room keeps
// 256.
TEST_F(CombatRoomKillCountTest, AddedKillsJoinTheCountAndTheNoticeCarriesTheCountAsAByte)
{
    Room->AddKillCount(254);
    Room->CountMemberDeath(Members[0]);
    Room->CountMemberDeath(Members[1]);
    const TArray<FString> Expected = {TEXT("KillCount 254 +254"), TEXT("KillCount 255 +1"),
                                      TEXT("KillCount 0 +1")};
    EXPECT_EQ(Game.Events().Events, Expected) << *Game.Events().Join();
    EXPECT_EQ(Room->PlayerKillCount, 256);
}

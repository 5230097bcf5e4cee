/*
 * Checks how a combat room counts the deaths of its members and what it announces while doing so.
 * A generated room class turns each kill-count event into a line of the event log, and a listener
 * does the same for the leave event. The tests call the room directly and compare the whole log,
 * so a missing, repeated or misordered notice fails them. The room's own count, its member list
 * and its set of counted dead are checked alongside, since a notice and the stored state can
 * differ.
 */
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Events/GameplayEventsSubsystem.h"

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
public:
    // Dropping the hit points to their minimum is what makes the enemy dead here; the test then
    // reports the death or the leaving itself, in the order it wants.
    void Die() { SetHitPoint(HitPoint.MinValue); }
};

// Writes the enemies that leave a room to the event log.
class ULeaveListener : public UObject
{
    DECLARE_CLASS(ULeaveListener, UObject)
public:
    void HandleLeave(ACharacterAIBase* Enemy, ACombatRoom* CombatRoom)
    {
        FTestScope::Get().Events().Add(FString::Printf(TEXT("Leave %s"), *Enemy->GetName()));
        (void)CombatRoom;
    }
};

// A room whose content writes every kill-count notice to the event log.
UClass* RecordingRoomClass()
{
    // The static is filled on the first call only, so the class is built once and each later room
    // in this process shares it.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(ACombatRoom::StaticClass(), TEXT("BP_KillCountTestRoom_C"));
        Builder.Override(TEXT("OnEventUpdateKillCount"),
                         [](ACombatRoom*, uint8 CurrentKillCount, uint8 Kills) {
                             // Both bytes widen to int when passed as variadic arguments, which is
                             // why %d fits them.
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
        // The loop variable is a reference to the array's pointer; a plain copy would leave
        // Members null for the tests.
        for (AKillCountTestEnemy*& Member : Members)
        {
            Member = Game.World()->SpawnActor<AKillCountTestEnemy>();
            Member->HitPoint.SetMaxValue(100.0f);
            Member->SetHitPoint(100.0f);
            // Adding to the list directly skips RegisterSpawnedMember, so the log holds nothing
            // from the set-up.
            Room->SpawnedMembers.Add(Member);
        }
        // Never added to SpawnedMembers, so the room has no reason to count or announce it.
        Stranger = Game.World()->SpawnActor<AKillCountTestEnemy>();
    }

    FEngineTestFixture Game;
    ACombatRoom* Room = nullptr;
    AKillCountTestEnemy* Members[2] = {};
    AKillCountTestEnemy* Stranger = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AKillCountTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ULeaveListener, "/Script/ProductionTests")
{
    // A dynamic delegate reaches its handler through reflection, so the function has to be
    // registered with its parameter names.
    REFLECT_FUNCTION(Class, HandleLeave, {"Enemy", "CombatRoom"});
}

TEST_F(CombatRoomKillCountTest, EachMemberDeathCountsOnceAndOnlyMembersCount)
{
    Room->CountMemberDeath(Members[0]);
    Room->CountMemberDeath(Members[0]); // reported twice
    Room->CountMemberDeath(Stranger);
    Room->CountMemberDeath(nullptr);
    Room->CountMemberDeath(Members[1]);

    // Five calls leave two notices: the repeated death, the stranger and null neither log nor
    // count.
    const TArray<FString> Expected = {TEXT("KillCount 1 +1"), TEXT("KillCount 2 +1")};
    EXPECT_EQ(Game.Events().Events, Expected) << *Game.Events().Join();
    EXPECT_EQ(Room->PlayerKillCount, 2);
    EXPECT_EQ(Room->CountedDeadMembers.Num(), 2);
}

TEST_F(CombatRoomKillCountTest, AddedKillsJoinTheCountAndTheNoticeCarriesTheCountAsAByte)
{
    Room->AddKillCount(254);
    Room->CountMemberDeath(Members[0]);
    Room->CountMemberDeath(Members[1]);
    // The notice takes a uint8 while the room's count is wider: 254 + 1 + 1 = 256 is stored, but
    // 256 modulo 256 reaches the notice as 0. The added 254 arrives in one notice, not one for
    // each kill.
    const TArray<FString> Expected = {TEXT("KillCount 254 +254"), TEXT("KillCount 255 +1"),
                                      TEXT("KillCount 0 +1")};
    EXPECT_EQ(Game.Events().Events, Expected) << *Game.Events().Join();
    EXPECT_EQ(Room->PlayerKillCount, 256);
}

TEST_F(CombatRoomKillCountTest, ADeadMemberCountsOnceWhetherItsDeathOrItsLeavingComesFirst)
{
    Members[0]->Die();
    Room->CountMemberDeath(Members[0]);
    Room->LeaveCombatRoom(Members[0]);
    Members[1]->Die();
    Room->LeaveCombatRoom(Members[1]);
    Room->CountMemberDeath(Members[1]); // no longer a member

    const TArray<FString> Expected = {TEXT("KillCount 1 +1"), TEXT("KillCount 2 +1")};
    EXPECT_EQ(Game.Events().Events, Expected) << *Game.Events().Join();
    EXPECT_TRUE(Room->SpawnedMembers.IsEmpty());
    // Both dead members were counted, yet the set is empty: leaving takes a member out of it as
    // well as out of SpawnedMembers.
    EXPECT_EQ(Room->CountedDeadMembers.Num(), 0);
}

TEST_F(CombatRoomKillCountTest, ALivingMemberLeavesWithoutCountingAndTheLeavingIsAnnounced)
{
    UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance();
    ASSERT_NE(Events, nullptr);
    ULeaveListener* Listener = NewObject<ULeaveListener>();
    Events->OnEnemyLeaveCombatRoom.AddDynamic(Listener, &ULeaveListener::HandleLeave);

    Room->LeaveCombatRoom(Members[0]);
    Room->LeaveCombatRoom(Members[0]); // gone already
    Room->LeaveCombatRoom(Stranger);

    // One line from three calls: a second leaving and a stranger's leaving announce nothing. As
    // the member is alive, no kill-count line stands beside it.
    const TArray<FString> Expected = {TEXT("Leave ") + Members[0]->GetName()};
    EXPECT_EQ(Game.Events().Events, Expected) << *Game.Events().Join();
    EXPECT_EQ(Room->PlayerKillCount, 0);
    ASSERT_EQ(Room->SpawnedMembers.Num(), 1);
    EXPECT_EQ(Room->SpawnedMembers[0].Get(), Members[1]);
    // Unbound before the listener becomes garbage, so the subsystem's delegate keeps no entry for
    // it.
    Events->OnEnemyLeaveCombatRoom.RemoveDynamic(Listener, &ULeaveListener::HandleLeave);
    Listener->MarkAsGarbage();
}

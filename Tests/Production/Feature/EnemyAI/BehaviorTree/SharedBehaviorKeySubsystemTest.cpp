// The shared behaviour keys of a world: states by room and key, a room's end clearing its own,
// and the dump's lines for each kind of state and room, on the engine loop's clock.
#include "Feature/EnemyAI/BehaviorTree/SharedBehaviorKeySubsystem.h"

#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "GameFramework/Actor.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_SharedKeyA, "AI.Test.SharedKeyA");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_SharedKeyB, "AI.Test.SharedKeyB");

class SharedBehaviorKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Keys = USharedBehaviorKeySubsystem::Get(Game.World());
        ASSERT_NE(Keys, nullptr);
    }
    // Formats a state line the way the dump does: the cooldown text is left-aligned and padded to
    // 34 characters, so a changed width or wording in the dump makes these tests fail.
    FString Line(const TCHAR* Cooldown, int32 Burst, int32 Streak, const FGameplayTag& Key) const
    {
        return FString::Printf(TEXT("\n    cooldown: %-34s burst used: %d   fail streak: %d   %s"), Cooldown, Burst,
                               Streak, *Key.ToString());
    }

    FEngineTestFixture Game;
    USharedBehaviorKeySubsystem* Keys = nullptr;
};
} // namespace

TEST_F(SharedBehaviorKeysTest, StatesAreSharedByRoomAndKeyAndARoomsEndClearsOnlyItsOwn)
{
    EXPECT_EQ(Keys->DumpSharedBehaviorKeys(), TEXT("Shared behavior keys: (none)"));
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    AActor* OtherRoom = Game.World()->SpawnActor<AActor>();
    // FindOrAddState returns a reference to the stored state, so writing through it changes what
    // the next lookup finds.
    Keys->FindOrAddState(Room, TAG_Test_SharedKeyA).FailStreak = 3;
    EXPECT_EQ(Keys->FindOrAddState(Room, TAG_Test_SharedKeyA).FailStreak, 3) << "one state per room and key";
    EXPECT_EQ(Keys->FindOrAddState(OtherRoom, TAG_Test_SharedKeyA).FailStreak, 0) << "created zeroed";
    Keys->FindOrAddState(nullptr, TAG_Test_SharedKeyA).BurstUsed = 1;
    EXPECT_EQ(Keys->GetRoomCount(), 3);

    Room->EndCombatRoom();
    EXPECT_EQ(Keys->GetRoomCount(), 2) << "the ended room's keys are gone";
    // Looking the ended room up again makes a fresh zeroed state instead of bringing back the old
    // streak of 3.
    EXPECT_EQ(Keys->FindOrAddState(Room, TAG_Test_SharedKeyA).FailStreak, 0);
    // Null is the key of the agents without a room, and clearing it leaves their states alone.
    Keys->ClearRoom(nullptr);
    EXPECT_EQ(Keys->FindOrAddState(nullptr, TAG_Test_SharedKeyA).BurstUsed, 1) << "roomless keys are never cleared";
}

TEST_F(SharedBehaviorKeysTest, TheDumpShowsEachCooldownAndRoomKind)
{
    AActor* Room = Game.World()->SpawnActor<AActor>();
    // Advances by whatever is missing to 20 s, so the world time is known however long start-up
    // took.
    Game.AdvanceSeconds(20.0 - Game.World()->GetTimeSeconds());
    SharedBehaviorKeyState& Armed = Keys->FindOrAddState(Room, TAG_Test_SharedKeyA);
    // Armed at 17.5 with a cooldown of 10 is ready at 27.5, which at 20 leaves 7.50 s. The fields
    // are written before the next FindOrAddState, so nothing rests on the reference outliving
    // another insertion.
    Armed.ArmedTime = 17.5;
    Armed.Cooldown = 10.0;
    Armed.FailStreak = 2;
    Keys->FindOrAddState(Room, TAG_Test_SharedKeyB).BurstUsed = 2;
    Keys->FindOrAddState(nullptr, TAG_Test_SharedKeyA);
    const FString Expected = TEXT("Shared behavior keys:\n  Room: ") + Room->GetName() +
                             Line(TEXT("7.50s left of 10.00s"), 0, 2, TAG_Test_SharedKeyA) +
                             Line(TEXT("mid-burst (2 spent)"), 2, 0, TAG_Test_SharedKeyB) +
                             TEXT("\n  Room: <no combat room>  (roomless agents - never auto-cleared)") +
                             Line(TEXT("idle (never armed)"), 0, 0, TAG_Test_SharedKeyA);
    EXPECT_EQ(Keys->DumpSharedBehaviorKeys(), Expected);

    // The clock is now at 29.5, which is 2 s past the ready time of 27.5.
    Game.AdvanceSeconds(9.5);
    Keys->FindOrAddState(Room, TAG_Test_SharedKeyB).BurstUsed = 0;
    // Destroying a room actor, unlike EndCombatRoom, leaves its states in place, so the dump lists
    // them under a stale room.
    Room->Destroy();
    const FString Later = Keys->DumpSharedBehaviorKeys();
    EXPECT_TRUE(Later.Contains(*Line(TEXT("READY (2.00s ago)"), 0, 2, TAG_Test_SharedKeyA))) << *Later;
    EXPECT_TRUE(Later.Contains(TEXT("\n  Room: <destroyed>  (stale - room ended without clearing)"))) << *Later;
    // This state has an arming time but a cooldown of 0: 29.5 - 28.0 gives the 1.50 s, and the
    // dump reports the cooldown as unknown instead of calling the key ready.
    Keys->FindOrAddState(nullptr, TAG_Test_SharedKeyA).ArmedTime = 28.0;
    EXPECT_TRUE(Keys->DumpSharedBehaviorKeys().Contains(*Line(TEXT("armed 1.50s ago (cooldown unknown)"), 0, 0,
                                                             TAG_Test_SharedKeyA)));
}

TEST_F(SharedBehaviorKeysTest, TheCommandNamesEachWorldAndMarksTheConsoleOne)
{
    const FString Text = USharedBehaviorKeySubsystem::DumpEveryWorld(Game.World());
    EXPECT_TRUE(Text.Contains(*(TEXT("\n=== World: ") + Game.World()->GetName() +
                                TEXT(" (Game) [console world] ===\nShared behavior keys: (none)"))))
        << *Text;
    EXPECT_FALSE(USharedBehaviorKeySubsystem::DumpEveryWorld(nullptr).Contains(TEXT("[console world]")));
}

// Uses no engine fixture, so the command finds no world to list.
TEST(SharedBehaviorKeysWithoutWorld, TheCommandSaysNoWorldHadTheSubsystem)
{
    EXPECT_EQ(USharedBehaviorKeySubsystem::DumpEveryWorld(nullptr),
              TEXT("CVNK.DumpSharedBehaviorKeys: no world had the subsystem."));
}

// The wall containment of a combat room: members cut off from both the player and the room's
// centre by a raised wall are moved back to the player's side, after a delay or at once when the
// containment starts; others are left where they stand.
#include "Feature/Encounter/CombatRoom/CombatWallContainmentComponent.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/BlockZoneInterface.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class AContainmentTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AContainmentTestEnemy, ACharacterAIBase)
public:
    // Writes the state directly, so a member can be put into a state without the behaviour that
    // normally leads there.
    void SetStateType(EFSMAIStateType State) { CurrentStateType = State; }
};

// A wall: a thin box across x = 500 for y from -1000 to 0.
class AContainmentTestWall : public ABlockZoneActor
{
    DECLARE_CLASS(AContainmentTestWall, ABlockZoneActor)
public:
    AContainmentTestWall()
    {
        Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Wall"));
        SetRootComponent(Box);
        Box->SetBoxExtent(FVector(10.0, 500.0, 300.0));
        Box->SetCollisionProfileName(TEXT("BlockAll"));
    }
    UBoxComponent* Box = nullptr;
};

// The wall ends at y = 0. From the room's centre (0, 500) the line to (800, 200) crosses x = 500
// at y = 312.5 and clears it, while the line to (800, -500) crosses at y = -125 and is blocked.
// From the anchor, the line to (800, 200) crosses at y = -62.5, so that spot is hidden from the
// player alone.
const FVector AnchorAt(0.0, -500.0, 100.0);
// Behind the wall from the player, and from the room's centre.
const FVector CutOffAt(800.0, -500.0, 100.0);
// Behind the wall from the player, but in sight of the room's centre.
const FVector SeenFromRoomAt(800.0, 200.0, 100.0);
// On the player's side.
const FVector InsideAt(200.0, -500.0, 100.0);

// Sets up a room, a wall and an anchor standing for the player, but leaves the containment off. A
// test adds its members first and then calls Start, which hands them over.
class CombatWallContainmentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Room = Game.World()->SpawnActor<ACombatRoom>(FVector(0.0, 500.0, 100.0), FRotator::ZeroRotator);
        // Without the default empty wave there is no wave for the ticking room to run.
        Room->CombatRoomData.WaveList.Reset();
        Containment = Room->WallContainmentComp;
        ASSERT_NE(Containment, nullptr);
        Wall = Game.World()->SpawnActor<AContainmentTestWall>(FVector(500.0, -500.0, 100.0), FRotator::ZeroRotator);
        Anchor = Game.World()->SpawnActor<ACharacter>(AnchorAt, FRotator::ZeroRotator);
        // Keeps the anchor's own capsule out of the collision, so that the wall is what decides.
        Anchor->SetActorEnableCollision(false);
    }
    AContainmentTestEnemy* AddMember(const FVector& Location)
    {
        AContainmentTestEnemy* Enemy =
            Game.World()->SpawnActor<AContainmentTestEnemy>(Location, FRotator(0.0, 45.0, 0.0));
        Enemy->HitPoint.SetMaxValue(100.0f);
        Enemy->SetHitPoint(100.0f);
        Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        Members.Add(Enemy);
        return Enemy;
    }
    // The null entry beside the real wall checks that an empty slot in the list does no harm.
    void Start() { Containment->StartContainment({Wall, nullptr}, Members, Anchor); }
    // Where a cut-off member is placed: its radius and the offset before the wall's face, towards
    // the player.
    FVector PlacedAt(const AContainmentTestEnemy& Member) const
    {
        const double Radius = Member.GetCapsuleComponent()->GetUnscaledCapsuleRadius();
        // The wall's near face is at 500 - 10 = 490. A radius of 40 and an offset of 10, for
        // example, would put the member's centre at x = 440, with the other two coordinates
        // unchanged.
        return FVector(490.0 - Radius - Containment->WallOffset, CutOffAt.Y, CutOffAt.Z);
    }

    FEngineTestFixture Game;
    ACombatRoom* Room = nullptr;
    UCombatWallContainmentComponent* Containment = nullptr;
    AContainmentTestWall* Wall = nullptr;
    AActor* Anchor = nullptr;
    TArray<TWeakObjectPtr<ACharacterAIBase>> Members;
};
} // namespace

IMPLEMENT_CLASS(AContainmentTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AContainmentTestWall, "/Script/ProductionTests") {}

TEST_F(CombatWallContainmentTest, ACutOffMemberMovesAtOnceAtTheStartToItsExactPlaceWithoutNavigation)
{
    AContainmentTestEnemy* CutOff = AddMember(CutOffAt);
    AContainmentTestEnemy* Seen = AddMember(SeenFromRoomAt);
    AContainmentTestEnemy* Inside = AddMember(InsideAt);
    Start();
    EXPECT_TRUE(Containment->IsContaining());
    // No frame has been ticked since Start, so the move happened inside the starting call, without
    // the usual delay.
    EXPECT_TRUE(CutOff->GetActorLocation().Equals(PlacedAt(*CutOff), 0.01));
    EXPECT_NEAR(CutOff->GetActorRotation().Yaw, 45.0, 1e-3) << "the rotation is kept";
    EXPECT_TRUE(Seen->GetActorLocation().Equals(SeenFromRoomAt)) << "seen from the room's centre: left alone";
    EXPECT_TRUE(Inside->GetActorLocation().Equals(InsideAt));
    // The moved member is not timed either, as it is no longer outside.
    EXPECT_TRUE(Containment->OutsideSince.IsEmpty());
}

TEST_F(CombatWallContainmentTest, AMemberCutOffLaterMovesOnTheFirstCheckHalfASecondAfterItWasNoticed)
{
    AContainmentTestEnemy* Member = AddMember(InsideAt);
    Start();
    // Moved after Start, so the check made at the start found it inside and the delayed path has
    // to deal with it.
    Member->TeleportTo(CutOffAt, Member->GetActorRotation());
    Game.Tick(0.25);
    EXPECT_NEAR(Member->GetActorLocation().X, CutOffAt.X, 0.01) << "noticed";
    EXPECT_EQ(Containment->OutsideSince.Num(), 1);
    Game.Tick(0.25);
    EXPECT_NEAR(Member->GetActorLocation().X, CutOffAt.X, 0.01) << "0.25 s after being noticed";
    // The timer begins with the check that notices the member, not with the teleport: noticed in
    // the first tick, 0.25 s old in the second, and 0.5 s old in this third one.
    Game.Tick(0.25);
    // The teleport took the member out of its flight: only its place on the floor plan counts here.
    EXPECT_NEAR(Member->GetActorLocation().X, PlacedAt(*Member).X, 0.01) << "0.5 s after being noticed";
    EXPECT_NEAR(Member->GetActorLocation().Y, PlacedAt(*Member).Y, 0.01);
    EXPECT_TRUE(Containment->OutsideSince.IsEmpty());
}

TEST_F(CombatWallContainmentTest, FallingGrabbedSpawningOrWaitingMembersAreNeverMoved)
{
    AContainmentTestEnemy* Falling = AddMember(CutOffAt);
    // Replaces the flying mode that AddMember has set.
    Falling->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    for (EFSMAIStateType State :
         {EFSMAIStateType::Grab, EFSMAIStateType::Spawn, EFSMAIStateType::WaitForExecution})
    {
        // The growing offset, 100, 200 and 300 on Y, keeps the members from standing in each
        // other.
        AddMember(CutOffAt + FVector(0.0, 100.0 * Members.Num(), 0.0))->SetStateType(State);
    }
    Start();
    // Three checks are what it takes to move an ordinary member, so these ones had the same time.
    Game.Tick(0.25);
    Game.Tick(0.25);
    Game.Tick(0.25);
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : Members)
    {
        // The wall is at x = 500 and the members began at 800. Testing X alone allows for a change
        // in height while falling.
        EXPECT_GT(Member->GetActorLocation().X, 700.0) << *Member->GetName();
    }
    EXPECT_TRUE(Containment->OutsideSince.IsEmpty()) << "an exempt member is not timed";
}

TEST_F(CombatWallContainmentTest, AWallThatOnlyOverlapsTheMemberIsIgnored)
{
    // The wall still registers contact but no longer blocks, and a member is cut off by blocking
    // walls alone.
    Wall->Box->SetCollisionResponseToAllChannels(ECR_Overlap);
    AContainmentTestEnemy* Member = AddMember(CutOffAt);
    Start();
    EXPECT_TRUE(Member->GetActorLocation().Equals(CutOffAt));
    // This line runs straight through the wall, so false shows that the trace itself passes over
    // it.
    EXPECT_FALSE(Containment->TraceAgainstWalls(Member->GetCapsuleComponent()->GetCollisionObjectType(), AnchorAt,
                                                CutOffAt, nullptr));
}

TEST_F(CombatWallContainmentTest, WithoutWallsOrAnchorItDoesNotStartAndStopForgetsEverything)
{
    AddMember(CutOffAt);
    Containment->StartContainment({}, Members, Anchor);
    EXPECT_FALSE(Containment->IsContaining());
    // A refused start must not keep the walls it was given, or a stopped containment would still
    // hold on to them.
    Containment->StartContainment({Wall}, Members, nullptr);
    EXPECT_FALSE(Containment->IsContaining());
    EXPECT_TRUE(Containment->Walls.IsEmpty());

    Start();
    ASSERT_TRUE(Containment->IsContaining());
    // Stopping clears the walls and the anchor too, so nothing of this fight is left for the next
    // start.
    Containment->StopContainment();
    EXPECT_FALSE(Containment->IsContaining());
    EXPECT_TRUE(Containment->Walls.IsEmpty());
    EXPECT_FALSE(Containment->Anchor.IsValid());
}

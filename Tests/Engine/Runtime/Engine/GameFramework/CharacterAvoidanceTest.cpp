/*
 * Checks that walking characters steer around each other through the world's avoidance manager.
 * The fixture lays a floor and spawns agents; Walk then gives every walker its move for a frame,
 * ticks the game and measures how near the first two come. The tests vary who avoids whom and with
 * what weight, and judge by distances and sideways drift, not by exact paths. Cases of one test
 * share a world, so each removes its agents before the next begins. The last test counts memory
 * allocations during the ticks of a crowd.
 */
#include "../../Core/AllocationCounter.h"

#include "AI/Navigation/AvoidanceManager.h"
#include "Components/CapsuleComponent.h"
#include "Components/CollisionPlaneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The height at which SpawnAgent places every character, whatever Z the caller passes.
constexpr double StandingHeight = 88.0 + 2.15;
// Has to match the capsule of ACharacter, as the registration test compares it with the radius the
// manager holds. Two capsules touch at 2 * 34 = 68 units; the tests add one unit and draw the line
// at 69.
constexpr double CapsuleRadius = 34.0;

// A character that walks towards a fixed point every frame, as input or as a requested move.
struct FWalker
{
    ACharacter* Character = nullptr;
    // Only X and Y count, because Walk flattens the direction.
    FVector Goal = FVector::ZeroVector;
    bool bRequestedMove = false;
};

// Provides a world with a floor, and the helpers that spawn agents and walk them.
class FCharacterAvoidanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // Characters need ground to walk on; without the floor they would fall instead of walking.
        AActor* Floor = Game.World()->SpawnActor<AActor>();
        UCollisionPlaneComponent* Plane = NewObject<UCollisionPlaneComponent>(Floor);
        Floor->SetRootComponent(Plane);
        Plane->RegisterComponent();
    }

    // Spawns a character on the floor at the X and Y of Location, with avoidance on or off. The
    // caller destroys it when further cases follow in the same world.
    ACharacter* SpawnAgent(const FVector& Location, bool bAvoid)
    {
        const FVector At(Location.X, Location.Y, StandingHeight);
        const FRotator Rotation = FRotator::ZeroRotator;
        ACharacter* Character =
            Cast<ACharacter>(Game.World()->SpawnActor(ACharacter::StaticClass(), &At, &Rotation));
        Character->GetCharacterMovement()->SetAvoidanceEnabled(bAvoid);
        return Character;
    }

    // Runs the walkers for Frames frames; the smallest distance between the first two on the way.
    double Walk(TArray<FWalker>& Walkers, int32 Frames)
    {
        // With fewer than two walkers this start value is also the result, so such callers ignore
        // it.
        double Closest = std::numeric_limits<double>::max();
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            for (FWalker& Walker : Walkers)
            {
                // Worked out anew each frame, so a walker that was pushed aside heads for its goal
                // again from where it now stands.
                const FVector Direction =
                    (Walker.Goal - Walker.Character->GetActorLocation()).GetSafeNormal2D();
                if (Walker.bRequestedMove)
                {
                    // Both kinds of move last for one frame only, which is why they are repeated
                    // before every tick. The request is a velocity, here 600 units per second
                    // towards the goal.
                    Walker.Character->GetCharacterMovement()->RequestDirectMove(Direction * 600.0, false);
                }
                else
                {
                    Walker.Character->AddMovementInput(Direction, 1.0f);
                }
            }
            // One tick after all walkers have their orders, so they move in the same frame.
            Game.TickFrames(1);
            if (Walkers.Num() >= 2)
            {
                Closest = FMath::Min(Closest, FVector::Dist2D(Walkers[0].Character->GetActorLocation(),
                                                              Walkers[1].Character->GetActorLocation()));
            }
        }
        return Closest;
    }

    FEngineTestFixture Game;
};
} // namespace

TEST_F(FCharacterAvoidanceTest, TwoAgentsWalkingHeadOnPassEachOtherWithoutTouching)
{
    struct FCase
    {
        const char* Name;
        bool bRequestedMove;
        bool bAvoid;
    };
    // The last case is the counter-check: with the same layout and no avoidance the two must meet,
    // which shows that the other cases pass because of the steering.
    const FCase Cases[] = {
        {"input", false, true}, {"requested move", true, true}, {"no avoidance", false, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Each goal lies 600 units beyond the other's starting point, so the straight ways overlap
        // and nobody stops before the meeting.
        TArray<FWalker> Walkers = {
            {SpawnAgent(FVector(-600, 0, 0), Case.bAvoid), FVector(1200, 0, 0), Case.bRequestedMove},
            {SpawnAgent(FVector(600, 0, 0), Case.bAvoid), FVector(-1200, 0, 0), Case.bRequestedMove}};
        const double Closest = Walk(Walkers, 150);
        if (Case.bAvoid)
        {
            EXPECT_GT(Closest, 2.0 * CapsuleRadius + 1.0) << "the capsules never met";
            EXPECT_GT(Walkers[0].Character->GetActorLocation().X, 600.0) << "each got past the other";
            EXPECT_LT(Walkers[1].Character->GetActorLocation().X, -600.0);
            EXPECT_EQ(Game.World()->GetAvoidanceManager()->GetObjectCount(), 2);
        }
        else
        {
            EXPECT_LT(Closest, 2.0 * CapsuleRadius + 1.0) << "without avoidance they walk into each other";
        }
        for (const FWalker& Walker : Walkers)
        {
            // The next case starts in the same world, where agents left over would stand in the
            // way and spoil the count of 2.
            Walker.Character->Destroy();
        }
        Game.TickFrames(1);
        EXPECT_EQ(Game.World()->GetAvoidanceManager()->GetObjectCount(), 0) << "destroyed agents leave";
    }
}

TEST_F(FCharacterAvoidanceTest, AgentsAvoidOnlyTheGroupsTheyAvoidAndDoNotIgnore)
{
    struct FCase
    {
        const char* Name;
        int32 GroupsToAvoid;
        int32 GroupsToIgnore;
        bool bSteers;
    };
    // The obstacle stands in group 1 (bit 2).
    const FCase Cases[] = {
        {"avoided", -1, 0, true},
        {"ignored", -1, 2, false},
        {"not among the avoided groups", 1, 0, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The obstacle gets avoidance too, so that the manager knows it, but no orders to move.
        ACharacter* Obstacle = SpawnAgent(FVector(0, 0, 0), true);
        Obstacle->GetCharacterMovement()->SetAvoidanceGroup(2);
        ACharacter* Walker = SpawnAgent(FVector(-600, 0, 0), true);
        UCharacterMovementComponent* Movement = Walker->GetCharacterMovement();
        Movement->SetGroupsToAvoid(Case.GroupsToAvoid);
        Movement->SetGroupsToIgnore(Case.GroupsToIgnore);
        TArray<FWalker> Walkers = {{Walker, FVector(1200, 0, 0), false}};
        double Sideways = 0.0;
        for (int32 Frame = 0; Frame < 50; ++Frame)
        {
            // Walks frame by frame to sample the drift after each one; the distance returned means
            // nothing for a single walker.
            Walk(Walkers, 1);
            // Keeps the largest drift, since a walker may return to its line at Y = 0 after
            // passing.
            Sideways = FMath::Max(Sideways, FMath::Abs(Walker->GetActorLocation().Y));
        }
        if (Case.bSteers)
        {
            EXPECT_GT(Sideways, 20.0);
        }
        else
        {
            EXPECT_LT(Sideways, 1.0) << "it walked straight on";
        }
        Obstacle->Destroy();
        Walker->Destroy();
        Game.TickFrames(1);
    }
}

TEST_F(FCharacterAvoidanceTest, WeightsShareTheWayAndFullWeightNeverGivesWay)
{
    // The heavier agent keeps closer to its line; one of weight 1 keeps to it exactly.
    struct FCase
    {
        float WeightA;
        float WeightB;
    };
    const FCase Cases[] = {{0.9f, 0.1f}, {1.0f, 0.5f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "weights " << Case.WeightA << " and " << Case.WeightB);
        TArray<FWalker> Walkers = {{SpawnAgent(FVector(-600, 0, 0), true), FVector(1200, 0, 0), false},
                                   {SpawnAgent(FVector(600, 0, 0), true), FVector(-1200, 0, 0), false}};
        // Set before the first frame is walked, so the weights hold for the whole encounter.
        Walkers[0].Character->GetCharacterMovement()->AvoidanceWeight = Case.WeightA;
        Walkers[1].Character->GetCharacterMovement()->AvoidanceWeight = Case.WeightB;
        double SidewaysA = 0.0;
        double SidewaysB = 0.0;
        double Closest = std::numeric_limits<double>::max();
        for (int32 Frame = 0; Frame < 150; ++Frame)
        {
            Closest = FMath::Min(Closest, Walk(Walkers, 1));
            SidewaysA = FMath::Max(SidewaysA, FMath::Abs(Walkers[0].Character->GetActorLocation().Y));
            SidewaysB = FMath::Max(SidewaysB, FMath::Abs(Walkers[1].Character->GetActorLocation().Y));
        }
        EXPECT_GT(Closest, 2.0 * CapsuleRadius + 1.0);
        // Compares the two agents with each other, as how far each one swerves depends on the
        // steering.
        EXPECT_LT(SidewaysA, SidewaysB);
        if (Case.WeightA >= 1.0f)
        {
            EXPECT_LT(SidewaysA, 1.0);
        }
        for (const FWalker& Walker : Walkers)
        {
            Walker.Character->Destroy();
        }
        Game.TickFrames(1);
    }
}

TEST_F(FCharacterAvoidanceTest, TheFlagAloneRegistersAndClearingItLeaves)
{
    // Spawned with avoidance off, so the manager starts out empty.
    ACharacter* Agent = SpawnAgent(FVector(0, 0, 0), false);
    UCharacterMovementComponent* Movement = Agent->GetCharacterMovement();
    UAvoidanceManager* Manager = Game.World()->GetAvoidanceManager();
    EXPECT_EQ(Manager->GetObjectCount(), 0);
    // Sets the bare flag and not SetAvoidanceEnabled, so the registration has to come from the
    // component's own tick. An id of 0 stands for not registered.
    Movement->bUseRVOAvoidance = true;
    Game.TickFrames(1);
    ASSERT_NE(Movement->GetRVOAvoidanceUID(), 0) << "the next tick registers it";
    const FNavAvoidanceData* Data = Manager->FindAvoidanceObject(Movement->GetRVOAvoidanceUID());
    ASSERT_NE(Data, nullptr);
    EXPECT_FLOAT_EQ(Data->Radius, CapsuleRadius);
    EXPECT_FLOAT_EQ(Data->TestRadius2D, Movement->AvoidanceConsiderationRadius);
    // Clearing the flag works the same way: the next tick gives the id back and takes the agent
    // off the manager.
    Movement->bUseRVOAvoidance = false;
    Game.TickFrames(1);
    EXPECT_EQ(Movement->GetRVOAvoidanceUID(), 0);
    EXPECT_EQ(Manager->GetObjectCount(), 0);
}

TEST_F(FCharacterAvoidanceTest, ACrowdAvoidsWithoutAllocatingPerFrame)
{
    // Forty agents on a ring walk to the opposite side: every one meets the crowd in the middle.
    constexpr int32 NumAgents = 40;
    // Wide enough to start without contact: 40 agents on this ring stand about 110 units apart,
    // and capsules touch at 68.
    constexpr double RingRadius = 700.0;
    TArray<FWalker> Walkers;
    for (int32 Index = 0; Index < NumAgents; ++Index)
    {
        const double Angle = 2.0 * UE_DOUBLE_PI * Index / NumAgents;
        const FVector Start(RingRadius * std::cos(Angle), RingRadius * std::sin(Angle), 0.0);
        // The goal is twice as far out on the opposite side, so agent 0 goes from (700, 0) towards
        // (-1400, 0) and does not stop in the middle.
        Walkers.Add({SpawnAgent(Start, true), -Start * 2.0, true});
    }
    // Warms up first: buffers that grow to the size of the crowd do so here, outside the count.
    Walk(Walkers, 30);
    uint64 NumAllocations = 0;
    for (int32 Frame = 0; Frame < 20; ++Frame)
    {
        // Repeats the orders of Walk instead of calling it, so that they are given before the
        // counter starts and only the tick is measured.
        for (FWalker& Walker : Walkers)
        {
            const FVector Direction = (Walker.Goal - Walker.Character->GetActorLocation()).GetSafeNormal2D();
            Walker.Character->GetCharacterMovement()->RequestDirectMove(Direction * 600.0, false);
        }
        FScopedAllocationCount Allocations;
        Game.TickFrames(1);
        NumAllocations += Allocations.Num();
    }
    EXPECT_EQ(NumAllocations, 0u);
    // All agents are still registered, so the zero above was not reached by an idle manager.
    EXPECT_EQ(Game.World()->GetAvoidanceManager()->GetObjectCount(), NumAgents);
}

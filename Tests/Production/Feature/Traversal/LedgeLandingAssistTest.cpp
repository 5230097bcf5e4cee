// The ledge landing assist in a small collision world: which ledges it accepts (edge contact,
// top heights, walkability), the clearance at the standing spot, the eased push and how it ends
// (reached, blocked, cut short by deactivation).
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Traversal/LedgeLandingAssistComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Carries the assist as a default subobject, so it exists from construction and each test can
// reach it through a plain pointer.
class ALedgeTestCharacter : public ACharacter
{
    DECLARE_CLASS(ALedgeTestCharacter, ACharacter)
public:
    ALedgeTestCharacter() { Assist = CreateDefaultSubobject<ULedgeLandingAssistComponent>(TEXT("Assist")); }

    ULedgeLandingAssistComponent* Assist = nullptr;
};

// The capsule (radius 40, half height 90) hangs with its centre at Centre, 36 cm before the edge
// of a 10 cm rail at X 0 to 10, its lower hemisphere 2 cm above the rail's corner: a sweep of
// 5 cm clips the edge. What lies beyond the rail (X 10 on) is the case's.
class LedgeLandingAssistTest : public ::testing::Test
{
public:
    // Radius sets more than the capsule: the standing spot lies one radius past the edge at X 0,
    // so changing it moves RailTop and FlatSpot too.
    static constexpr double Radius = 40.0;
    static constexpr double HalfHeight = 90.0;
    static inline const FVector Centre{-36.0, 0.0, 1000.0};
    // The bottom of the capsule, Z 910. The height limits in the cases are measured from here, not
    // from the rail.
    static constexpr double Feet = 1000.0 - HalfHeight;

    // Solves the lower hemisphere's circle for its height above the corner at X 0. The
    // hemisphere's centre is at 1000 - 90 + 40 = 950, the surface 36 cm to the side lies sqrt(1600
    // - 1296) = 17.44 below it, and 2 cm of gap leave 930.56. The rail's top is thus about 20.6 cm
    // above the feet.
    static double RailTop()
    {
        const double HemisphereCentre = Centre.Z - HalfHeight + Radius;
        return HemisphereCentre - FMath::Sqrt(Radius * Radius - Centre.X * Centre.X) - 2.0;
    }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use
        // Character without checking it again.
        ASSERT_TRUE(Game.IsReady());
        Character = Game.World()->SpawnActor<ALedgeTestCharacter>(Centre, FRotator::ZeroRotator);
        ASSERT_NE(Character, nullptr);
        Character->GetCapsuleComponent()->SetCapsuleSize(static_cast<float>(Radius),
                                                         static_cast<float>(HalfHeight));
        // Placed again after the resize, since the rail's height is worked out for a capsule of
        // this size exactly at Centre.
        Character->SetActorLocation(Centre);
        // Held in place: only the push moves it.
        Movement()->DisableMovement();
        // Records each end in order, so a test can check both the result and that it was reported
        // exactly once.
        Assist()->OnLandingPushEnded.AddLambda([this](bool bReached) { PushEnds.Add(bReached); });
    }

    ULedgeLandingAssistComponent* Assist() const { return Character->Assist; }
    UCharacterMovementComponent* Movement() const { return Character->GetCharacterMovement(); }

    // Min and Max are the corners before rotation; the box then turns about its middle. The rail's
    // corners, for example, give a half extent of (5, 200, 50).
    UBoxComponent* AddBox(const FVector& Min, const FVector& Max,
                          const FRotator& Rotation = FRotator::ZeroRotator)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent((Max - Min) * 0.5);
        // Extent and collision profile are set before the component is registered, so it enters
        // the world with both in place.
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocationAndRotation((Min + Max) * 0.5, Rotation);
        Spawned.Add(Actor);
        return Box;
    }
    // The capsule's side reaches X 4, so it overhangs the rail but stops short of the ground from
    // X 10 on. The clipped contact is therefore on the rail, whatever height AddBeyond is given.
    void AddRail() { AddBox(FVector(0.0, -200.0, RailTop() - 100.0), FVector(10.0, 200.0, RailTop())); }
    // Ground beyond the rail with its top at Top.
    void AddBeyond(double Top) { AddBox(FVector(10.0, -200.0, Top - 100.0), FVector(300.0, 200.0, Top)); }
    // The standing spot on a ledge as wide as the rail's top.
    static FVector FlatSpot() { return FVector(Radius, 0.0, RailTop() + HalfHeight + 2.0); }
    // Needed between cases that share one world, or the ledge of one case would still be there for
    // the next.
    void ClearWorld()
    {
        for (AActor* Actor : Spawned)
        {
            Actor->Destroy();
        }
        Spawned.Reset();
    }
    // The single frame finds the spot and begins the push without moving the character. Settings
    // such as PushDuration or extra obstacles have to be in place before this call.
    void StartPush()
    {
        AddRail();
        AddBeyond(RailTop());
        Assist()->ActivateAssist();
        Game.TickFrames(1);
    }

    FEngineTestFixture Game;
    // The world owns the character; this pointer is null until SetUp has spawned it.
    ALedgeTestCharacter* Character = nullptr;
    TArray<AActor*> Spawned;
    // What each push's end reported (reached or not).
    TArray<bool> PushEnds;
};
} // namespace

IMPLEMENT_CLASS(ALedgeTestCharacter, "/Script/ProductionTests") {}

// Calls FindLandingSpot directly with the assist inactive, so no push starts and the capsule stays
// at Centre for each case.
TEST_F(LedgeLandingAssistTest, OnlyAClippedEdgeWithAWalkableTopWithinReachGivesASpot)
{
    struct Case
    {
        const char* Name;
        // Takes the fixture by its base type, which is why the fixture's helpers are public:
        // protected ones could not be called through this reference.
        std::function<void(LedgeLandingAssistTest&)> Build;
        bool bSpot;
    };
    // The pairs 45/46 and -10/-11 cm close in on the two height limits from both sides. The flat
    // floor lies 2 cm under the feet, well within the 5 cm sweep, so it is rejected for where the
    // contact lies and not for want of one.
    const Case Cases[] = {
        {"a flat floor under the capsule: the contact lies on its axis",
         [](LedgeLandingAssistTest& T)
         { T.AddBox(FVector(-300.0, -300.0, Feet - 102.0), FVector(300.0, 300.0, Feet - 2.0)); },
         false},
        {"nothing below", [](LedgeLandingAssistTest&) {}, false},
        {"a ledge the capsule clips",
         [](LedgeLandingAssistTest& T)
         {
             T.AddRail();
             T.AddBeyond(RailTop());
         },
         true},
        {"a top 45 cm above the feet",
         [](LedgeLandingAssistTest& T)
         {
             T.AddRail();
             // The rail is the same as before and only the ground behind it rises, to Z 955, so
             // the answer depends on the top beyond the edge and not on the rail that was hit.
             T.AddBeyond(Feet + 45.0);
         },
         true},
        {"a top 46 cm above the feet",
         [](LedgeLandingAssistTest& T)
         {
             T.AddRail();
             T.AddBeyond(Feet + 46.0);
         },
         false},
        {"a top 10 cm below the feet",
         [](LedgeLandingAssistTest& T)
         {
             T.AddRail();
             T.AddBeyond(Feet - 10.0);
         },
         true},
        {"a top 11 cm below the feet",
         [](LedgeLandingAssistTest& T)
         {
             T.AddRail();
             T.AddBeyond(Feet - 11.0);
         },
         false},
        {"a top too steep to walk on",
         [](LedgeLandingAssistTest& T)
         {
             T.AddRail();
             // Turned by 45 degrees about Y, the square profile stands on its corner, so both
             // upper faces slope at 45 degrees.
             const FVector Middle(40.0, 0.0, RailTop() + 10.0);
             T.AddBox(Middle - FVector(20.0, 100.0, 20.0), Middle + FVector(20.0, 100.0, 20.0),
                      FRotator(45.0, 0.0, 0.0));
         },
         false},
    };
    for (const Case& C : Cases)
    {
        C.Build(*this);
        const TOptional<FVector> Spot = Assist()->FindLandingSpot();
        EXPECT_EQ(Spot.IsSet(), C.bSpot) << C.Name;
        ClearWorld();
    }

    AddRail();
    AddBeyond(RailTop());
    const TOptional<FVector> Spot = Assist()->FindLandingSpot();
    ASSERT_TRUE(Spot.IsSet());
    // With these numbers the spot is X 40 and Z 930.56 + 90 + 2 = 1022.56.
    EXPECT_TRUE(Spot.GetValue().Equals(FlatSpot(), 1e-2)) << "a radius past the edge, 2 cm above the top";
}

// Two failed frames and then a success in the very next one show that a blocked search starts no
// cooldown.
TEST_F(LedgeLandingAssistTest, ABlockedSpotIsRetriedNextFrame)
{
    AddRail();
    AddBeyond(RailTop());
    // The obstacle fills Z 940.56 to 990.56 around X 40, while a capsule at the spot spans Z
    // 932.56 to 1112.56, so they overlap. It stays clear of the ledge's top, which remains a valid
    // surface.
    AActor* Obstacle =
        AddBox(FVector(20.0, -50.0, RailTop() + 10.0), FVector(60.0, 50.0, RailTop() + 60.0))->GetOwner();
    Assist()->ActivateAssist();
    Game.TickFrames(2);
    EXPECT_FALSE(Assist()->bPushing) << "the shrunk capsule at the spot overlaps the obstacle";
    Obstacle->Destroy();
    Game.TickFrames(1);
    EXPECT_TRUE(Assist()->bPushing);
    EXPECT_EQ(Movement()->MovementMode, MOVE_None) << "the push moves the character by hand";
}

TEST_F(LedgeLandingAssistTest, ThePushClimbsInItsFirstHalfAndEndsWalkingOnTheTarget)
{
    StartPush();
    ASSERT_TRUE(Assist()->bPushing);
    EXPECT_TRUE(Assist()->PushTarget.Equals(FlatSpot(), 1e-2));
    // Exact equality holds because the frame that starts the push does not yet move the character.
    EXPECT_EQ(Assist()->PushStart, Centre);

    // Three frames are half of the push. The four further down cover the other half and leave one
    // to spare.
    Game.TickFrames(3);
    const FVector Half = Character->GetActorLocation();
    EXPECT_NEAR(Half.Z, FlatSpot().Z, 0.05) << "the climb is done by half time";
    // Halfway between X -36 and 40 is 2: the easing across is symmetric, while the climb of 22.56
    // cm is already complete.
    EXPECT_NEAR(Half.X, (Centre.X + FlatSpot().X) * 0.5, 0.2) << "halfway across at half time";

    Game.TickFrames(4);
    EXPECT_FALSE(Assist()->bPushing);
    // Walking again, the movement may have settled the capsule onto the top since.
    const FVector End = Character->GetActorLocation();
    EXPECT_NEAR(End.X, FlatSpot().X, 1e-2);
    EXPECT_NEAR(End.Y, FlatSpot().Y, 1e-2);
    // The target hangs 2 cm above the top, and walking may close that gap, hence the wider
    // tolerance on Z alone.
    EXPECT_NEAR(End.Z, FlatSpot().Z, 2.5);
    EXPECT_EQ(Movement()->MovementMode, MOVE_Walking);
    EXPECT_EQ(Movement()->Velocity.Z, 0.0);
    EXPECT_EQ(PushEnds, TArray<bool>({true}));
    EXPECT_GT(Assist()->CooldownRemaining, 0.0f) << "a pause before the next search";
    EXPECT_TRUE(Assist()->IsComponentTickEnabled()) << "still active: searching goes on after the pause";
}

TEST_F(LedgeLandingAssistTest, APushBlockedOnTheWayEndsFalling)
{
    // A ceiling just over the head, short of the standing spot.
    AddBox(FVector(-150.0, -100.0, Centre.Z + HalfHeight + 1.0), FVector(-10.0, 100.0, Centre.Z + 300.0));
    StartPush();
    ASSERT_TRUE(Assist()->bPushing);
    // The frame limit makes a push that never ends fail the test and not hang it.
    for (int32 Frame = 0; Frame < 12 && Assist()->bPushing; ++Frame)
    {
        Game.TickFrames(1);
    }
    EXPECT_FALSE(Assist()->bPushing) << "the push ends on time, blocked or not";
    // The reported result has to agree with where the character really is: short of the spot it
    // ends falling, not walking.
    EXPECT_GT(FVector::Dist(Character->GetActorLocation(), FlatSpot()), 5.0);
    EXPECT_EQ(Movement()->MovementMode, MOVE_Falling);
    EXPECT_EQ(PushEnds, TArray<bool>({false}));
}

TEST_F(LedgeLandingAssistTest, DeactivationMidPushPlacesTheCharacterAndStopsEverything)
{
    StartPush();
    // Two frames are still before half time, so the jump to the target below can only come from
    // the deactivation.
    Game.TickFrames(2);
    ASSERT_TRUE(Assist()->bPushing);
    Assist()->DeactivateAssist();
    EXPECT_FALSE(Assist()->bPushing);
    EXPECT_FALSE(Assist()->bAssistActive);
    // Checked without a tick in between: the deactivation itself finishes the placement, the mode
    // change and the report.
    EXPECT_TRUE(Character->GetActorLocation().Equals(FlatSpot(), 1e-2));
    EXPECT_EQ(Movement()->MovementMode, MOVE_Walking);
    // A push that ends by itself leaves a cooldown; one ended by deactivation leaves none, so the
    // next activation can search at once.
    EXPECT_EQ(Assist()->CooldownRemaining, 0.0f);
    EXPECT_FALSE(Assist()->IsComponentTickEnabled());
    EXPECT_EQ(PushEnds, TArray<bool>({true}));
}

TEST_F(LedgeLandingAssistTest, APushOfNoDurationEndsAtItsFirstStep)
{
    // With no duration there is no fraction of elapsed time to ease by, so the step has to end the
    // push without one.
    Assist()->PushDuration = 0.0f;
    StartPush();
    ASSERT_TRUE(Assist()->bPushing);
    Game.TickFrames(1);
    EXPECT_FALSE(Assist()->bPushing);
    // Only the number of reports is fixed here, not whether the target was reached.
    EXPECT_EQ(PushEnds.Num(), 1);
}

TEST_F(LedgeLandingAssistTest, ADisabledAssistOrOneWithoutMovementDoesNothing)
{
    AddRail();
    AddBeyond(RailTop());
    Assist()->bEnabled = false;
    Assist()->ActivateAssist();
    EXPECT_FALSE(Assist()->bAssistActive);
    EXPECT_FALSE(Assist()->IsComponentTickEnabled());

    // Enabled again, so that the missing movement component is the only thing left to hold the
    // push back. The ledge itself is a valid one.
    Assist()->bEnabled = true;
    Assist()->MovementComp.Reset();
    Assist()->ActivateAssist();
    Game.TickFrames(2);
    EXPECT_FALSE(Assist()->bPushing);
}

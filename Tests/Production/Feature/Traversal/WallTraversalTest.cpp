// The wall jump and the wall run in a small collision world: what the traces find (ground close
// below, side traces, marker walls, the wall just kicked off), the cooldowns, the feet test, the
// marker's direction, the kick-off and wall-run-jump directions and the grace after a lost wall.
#include "Components/ArrowComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Traversal/TraversalOwnerInterface.h"
#include "Feature/Traversal/WallJumpActor.h"
#include "Feature/Traversal/WallJumpComponent.h"
#include "Feature/Traversal/WallRunActor.h"
#include "Feature/Traversal/WallRunComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A character with both wall components, walls and ground of WorldStatic, and input and camera
// the test sets.
class ATraversalTestCharacter : public ACharacter, public ITraversalOwnerInterface
{
    DECLARE_CLASS(ATraversalTestCharacter, ACharacter)
public:
    ATraversalTestCharacter()
    {
        WallJump = CreateDefaultSubobject<UWallJumpComponent>(TEXT("WallJump"));
        // Each component is given its own channels for walls and ground; AddBox builds both with
        // one blocking profile, so only position tells them apart.
        WallJump->CollisionChannels = {ECC_WorldStatic};
        WallJump->GroundCollisionChannels = {ECC_WorldStatic};
        WallRun = CreateDefaultSubobject<UWallRunComponent>(TEXT("WallRun"));
        WallRun->WallRunCollisionChannels = {ECC_WorldStatic};
        WallRun->GroundCollisionChannels = {ECC_WorldStatic};
    }

    FName GetTraversalConfigID() const override { return NAME_None; }
    // X is forward and Y is right, relative to the camera.
    FVector2D GetTraversalInputMovement() const override { return Input; }
    FRotator GetTraversalCameraRotation() const override { return Camera; }
    // Turns the actor at once, so a test can read the new facing straight after the call that
    // asked for it.
    void FaceTraversalRotation(const FRotator& Rotation) override { SetActorRotation(Rotation); }

    UWallJumpComponent* WallJump = nullptr;
    UWallRunComponent* WallRun = nullptr;
    FVector2D Input = FVector2D::ZeroVector;
    FRotator Camera = FRotator::ZeroRotator;
};

// The character stands (hangs) at Where facing +X; its feet are HalfHeight below.
class WallTraversalTest : public ::testing::Test
{
public:
    static constexpr double HalfHeight = 90.0;
    static inline const FVector Where{0.0, 0.0, 1000.0};
    static constexpr double Feet = 1000.0 - HalfHeight;

    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Character = Game.World()->SpawnActor<ATraversalTestCharacter>(Where, FRotator::ZeroRotator);
        ASSERT_NE(Character, nullptr);
        Character->GetCapsuleComponent()->SetCapsuleSize(40.0f, static_cast<float>(HalfHeight));
        Character->SetActorLocation(Where);
        // With movement off nothing pulls the character down, so the traces start from the same
        // place in every frame.
        Character->GetCharacterMovement()->DisableMovement();
    }

    // A blocking box, as a plain actor or as T (set up before its box).
    template <class T = AActor>
    T* AddBox(const FVector& Centre, const FVector& Extent, const std::function<void(T&)>& SetUpActor = {})
    {
        T* Actor = Game.World()->SpawnActor<T>();
        // The default argument is an empty function, and calling an empty std::function throws.
        if (SetUpActor)
        {
            SetUpActor(*Actor);
        }
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        // Replaces whatever root T came with, so GetRootComponent gives the blocking box; the feet
        // test relies on this for its cast.
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Centre);
        Spawned.Add(Actor);
        return Actor;
    }
    // A wall whose face looks down -X at X, across the character's way.
    template <class T = AActor>
    T* AddWallAhead(double X = 100.0, const std::function<void(T&)>& SetUpActor = {})
    {
        // The centre lies half the thickness behind the face, so X is the distance from the
        // character's axis to the wall. Around the feet it spans Z 610 to 1210, which covers the
        // capsule's whole height.
        return AddBox<T>(FVector(X + 10.0, 0.0, Feet), FVector(10.0, 300.0, 300.0), SetUpActor);
    }
    // A wall beside the character, its face at Y (positive: on the right).
    template <class T = AActor> T* AddWallBeside(double Y, const std::function<void(T&)>& SetUpActor = {})
    {
        // The thickness goes away from the character on either side: Y 60 gives a wall from 60 to
        // 80, and Y -60 one from -60 to -80.
        const double Centre = Y > 0.0 ? Y + 10.0 : Y - 10.0;
        return AddBox<T>(FVector(0.0, Centre, Where.Z), FVector(400.0, 10.0, 300.0), SetUpActor);
    }
    // Ground whose top lies Gap below the feet.
    AActor* AddGround(double Gap)
    {
        // The slab is 20 cm thick, so its centre lies 10 cm under its top: a gap of 79 puts the
        // top at Z 831.
        return AddBox(FVector(0.0, 0.0, Feet - Gap - 10.0), FVector(500.0, 500.0, 10.0));
    }
    // Each case builds its walls from nothing, so those of the last one have to go first.
    void ClearWorld()
    {
        for (AActor* Actor : Spawned)
        {
            Actor->Destroy();
        }
        Spawned.Reset();
    }

    FEngineTestFixture Game;
    ATraversalTestCharacter* Character = nullptr;
    TArray<AActor*> Spawned;
};
} // namespace

IMPLEMENT_CLASS(ATraversalTestCharacter, "/Script/ProductionTests")
{
    // DECLARE_CLASS names only ACharacter as the parent, so the interface has to be added to the
    // class's reflection data here.
    Class.Interface<ITraversalOwnerInterface>();
}

TEST_F(WallTraversalTest, TheWallJumpTracesFindTheWallTheRulesAllow)
{
    struct Case
    {
        const char* Name;
        std::function<AActor*(WallTraversalTest&)> Build; // answers the wall to be found, or null
    };
    const auto NoJumps = [](AWallRunActor& Wall) { Wall.bCanWallJump = false; };
    // The 79 and 81 cm cases enclose the reach of the ground check from both sides. Both also have
    // a wall ahead, so the ground alone decides.
    const Case Cases[] = {
        {"a wall ahead", [](WallTraversalTest& T) { return T.AddWallAhead(); }},
        {"ground 79 cm below the feet stops the detection",
         [](WallTraversalTest& T) -> AActor*
         {
             T.AddWallAhead();
             T.AddGround(79.0);
             return nullptr;
         }},
        {"ground 81 cm below does not",
         [](WallTraversalTest& T)
         {
             T.AddGround(81.0);
             return T.AddWallAhead();
         }},
        {"a wall only the +45 degree trace reaches", [](WallTraversalTest& T)
         { return T.AddBox(FVector(100.0, 100.0, Feet), FVector(20.0, 20.0, 300.0)); }},
        {"a wall only the -45 degree trace reaches", [](WallTraversalTest& T)
         { return T.AddBox(FVector(100.0, -100.0, Feet), FVector(20.0, 20.0, 300.0)); }},
        {"the forward trace wins over a side one",
         [](WallTraversalTest& T)
         {
             // The side box's near corner is about 113 cm away and the wall ahead 150, so the
             // forward trace wins by its rank and not by distance.
             T.AddBox(FVector(100.0, 100.0, Feet), FVector(20.0, 20.0, 300.0));
             return T.AddWallAhead(150.0);
         }},
        {"a run wall that forbids wall jumps is hit but not found",
         [NoJumps](WallTraversalTest& T) -> AActor*
         {
             T.AddWallAhead<AWallRunActor>(100.0, NoJumps);
             return nullptr;
         }},
        {"a run wall that allows them", [](WallTraversalTest& T) { return T.AddWallAhead<AWallRunActor>(); }},
    };
    UWallJumpComponent* WallJump = Character->WallJump;
    for (const Case& C : Cases)
    {
        AActor* Expected = C.Build(*this);
        // Detection runs inside the call, so the result can be read without a tick. Passing true
        // also lifts the bar on a remembered wall, which keeps the cases independent.
        WallJump->StartWallDetection(true);
        EXPECT_EQ(WallJump->DetectedWallActor.Get(), Expected) << C.Name;
        // No kick-off happens in this test, so the cooldown never interferes and a found wall is
        // enough for a jump.
        EXPECT_EQ(WallJump->CanWallJump(), Expected != nullptr) << C.Name;
        WallJump->StopWallDetection();
        ClearWorld();
    }
}

TEST_F(WallTraversalTest, AKickOffFillsTheCooldownAndTheSameWallWaitsForAReset)
{
    UWallJumpComponent* WallJump = Character->WallJump;
    AActor* Ahead = AddWallAhead();
    WallJump->StartWallDetection(false);
    ASSERT_TRUE(WallJump->CanWallJump());
    EXPECT_NEAR(WallJump->GetWallImpactPoint().X, 100.0, 1e-3);
    EXPECT_TRUE(WallJump->GetWallImpactNormal().Equals(FVector(-1.0, 0.0, 0.0), 1e-6));

    // Launching starts the cooldown but does not bar the wall: once the time is up the same wall
    // can be used again, until RememberJumpedWall is called.
    WallJump->LaunchWallJump(FVector(-1.0, 0.0, 0.0));
    EXPECT_EQ(WallJump->WallJumpCooldown.Value, WallJump->WallJumpCooldown.MaxValue);
    EXPECT_FLOAT_EQ(WallJump->WallJumpCooldown.MaxValue, 0.3f);
    // 0.25 s is within the 0.3 s cooldown, and the further 0.1 s makes 0.35, past it.
    Game.AdvanceSeconds(0.25);
    EXPECT_FALSE(WallJump->CanWallJump()) << "the wall is there, the cooldown still runs";
    Game.AdvanceSeconds(0.1);
    EXPECT_TRUE(WallJump->CanWallJump());
    // The value counts down from MaxValue and stops exactly at MinValue, although the last frames
    // run beyond it.
    EXPECT_EQ(WallJump->WallJumpCooldown.Value, WallJump->WallJumpCooldown.MinValue);

    // Bars the wall detected at this moment, so it has to be called while that wall is still the
    // detected one.
    WallJump->RememberJumpedWall();
    Game.TickFrames(1);
    EXPECT_EQ(WallJump->DetectedWallActor.Get(), nullptr) << "the wall just kicked off";
    // A stored point therefore does not mean that there is a wall; DetectedWallActor or
    // CanWallJump tells that.
    EXPECT_NEAR(WallJump->GetWallImpactPoint().X, 100.0, 1e-3) << "its point stays stored";

    AActor* Beside = AddWallBeside(100.0);
    // A yaw of 90 turns the forward trace to +Y, onto the second wall.
    Character->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    Game.TickFrames(1);
    EXPECT_EQ(WallJump->DetectedWallActor.Get(), Beside) << "another wall is found";

    // Finding another wall in between does not free the first one: facing it again still gives
    // nothing.
    Character->SetActorRotation(FRotator::ZeroRotator);
    Game.TickFrames(1);
    EXPECT_EQ(WallJump->DetectedWallActor.Get(), nullptr);
    WallJump->StartWallDetection(true);
    EXPECT_EQ(WallJump->DetectedWallActor.Get(), Ahead) << "usable again after the reset";

    // Stopping does not clear the wall itself; the following tick does.
    WallJump->StopWallDetection();
    Game.TickFrames(1);
    EXPECT_EQ(WallJump->DetectedWallActor.Get(), nullptr) << "forgotten a tick after the stop";
}

TEST_F(WallTraversalTest, TheFeetTestIncludesBothEndsOfTheBounds)
{
    // Centred at Z 100 with a half extent of 50, the bounds run from 50 to 150.
    AActor* Block = AddBox(FVector(0.0, 0.0, 100.0), FVector(50.0, 50.0, 50.0));
    UBoxComponent* Box = Cast<UBoxComponent>(Block->GetRootComponent());
    const UWallJumpComponent* WallJump = Character->WallJump;
    struct Case
    {
        double Z;
        bool bInside;
    };
    const Case Cases[] = {{150.0, true}, {50.0, true}, {100.0, true}, {150.01, false}, {49.99, false}};
    for (const Case& C : Cases)
    {
        // The point is 900 cm off in X, far outside the box, so the test looks at height alone.
        EXPECT_EQ(WallJump->IsHeightFeetOverlapOtherComponent(Box, FVector(900.0, 0.0, C.Z)), C.bInside)
            << C.Z;
    }
    EXPECT_FALSE(WallJump->IsHeightFeetOverlapOtherComponent(nullptr, FVector(0.0, 0.0, 100.0)));
    // Z 100 is still between the vertical bounds and only Y is negative, so the whole extent is
    // checked before the height is compared.
    Box->Bounds.BoxExtent.Y = -1.0;
    EXPECT_FALSE(WallJump->IsHeightFeetOverlapOtherComponent(Box, FVector(0.0, 0.0, 100.0)))
        << "bounds with a negative extent hold nothing";
}

TEST_F(WallTraversalTest, AWallJumpMarkerFixesTheKickOffUnlessItsArrowHasNoDirection)
{
    AWallJumpActor* Marker = Game.World()->SpawnActor<AWallJumpActor>();
    ASSERT_NE(Marker, nullptr);
    ASSERT_NE(Marker->ArrowComponent, nullptr);
    EXPECT_EQ(Marker->GetRootComponent()->GetFName(), FName(TEXT("RootScene")));
    EXPECT_EQ(Marker->ArrowComponent->GetFName(), FName(TEXT("ArrowInterpComp")));
    UWallJumpComponent* WallJump = Character->WallJump;
    // The wall is set by hand and not traced, so only the choice of direction is under test.
    WallJump->DetectedWallActor = Marker;
    WallJump->WallImpactNormal = FVector(-1.0, 0.0, 0.0);
    WallJump->WallImpactPoint = FVector(100.0, 0.0, Where.Z);

    Marker->bIsOverrideWallJumpDirection = true;
    // The pitch of 20 must drop out and the rest be brought back to length 1: X is cos 150 =
    // -0.866, where merely cutting Z off would leave -0.814.
    Marker->ArrowComponent->SetWorldRotation(FRotator(20.0, 150.0, 0.0));
    const FVector Authored = Marker->GetWallJumpDirection();
    EXPECT_NEAR(Authored.X, FMath::Cos(FMath::DegreesToRadians(150.0)), 1e-4);
    EXPECT_NEAR(Authored.Y, FMath::Sin(FMath::DegreesToRadians(150.0)), 1e-4);
    EXPECT_EQ(Authored.Z, 0.0);
    EXPECT_TRUE(WallJump->ComputeWallJumpDirection().Equals(Authored, 1e-4));

    // The override flag is still set, so this shows which of the two comes first. The normal is
    // then returned unchanged, hence the exact comparison.
    Marker->bWallJump90 = true;
    EXPECT_FALSE(Marker->IsOverrideWallJumpDirection()) << "the normal wins";
    EXPECT_EQ(WallJump->ComputeWallJumpDirection(), WallJump->WallImpactNormal);

    Marker->bWallJump90 = false;
    // Pointing straight up leaves no horizontal part beyond rounding, and the answer has to be
    // exactly zero, not a tiny remainder scaled up to a unit vector.
    Marker->ArrowComponent->SetWorldRotation(FRotator(90.0, 0.0, 0.0));
    EXPECT_EQ(Marker->GetWallJumpDirection(), FVector::ZeroVector) << "straight up has no direction";
    EXPECT_TRUE(WallJump->ComputeWallJumpDirection().Equals(FVector(-1.0, 0.0, 0.0), 1e-4))
        << "falls back to the approach: straight in front of the wall, along its normal";
    // The marker was not made by AddBox, so ClearWorld does not know it.
    Marker->Destroy();
}

TEST_F(WallTraversalTest, InputIntoTheWallIsMirroredAndInputAwayIsUsedAsTheCameraTurnsIt)
{
    struct Case
    {
        const char* Name;
        FVector2D Input;
        double CameraYaw;
        FVector Expected;
    };
    // Input pointing against the normal is reflected as d - 2(d·n)n. For the diagonal, d = (0.707,
    // 0.707) and n = (-1, 0) give (-0.707, 0.707): the part along the wall is kept and the part
    // into it reversed. Input that already points away is left alone.
    const Case Cases[] = {
        {"forward into the wall: mirrored", FVector2D(1.0, 0.0), 0.0, FVector(-1.0, 0.0, 0.0)},
        {"back, away from it: as it comes", FVector2D(-1.0, 0.0), 0.0, FVector(-1.0, 0.0, 0.0)},
        {"forward with the camera turned round: away", FVector2D(1.0, 0.0), 180.0, FVector(-1.0, 0.0, 0.0)},
        {"diagonally into it: its mirror", FVector2D(1.0, 1.0), 0.0, FVector(-1.0, 1.0, 0.0).GetSafeNormal()},
    };
    UWallJumpComponent* WallJump = Character->WallJump;
    // No wall actor is set, so no marker can override the direction and only the normal, the input
    // and the camera count.
    WallJump->WallImpactNormal = FVector(-1.0, 0.0, 0.0);
    WallJump->WallImpactPoint = FVector(100.0, 0.0, Where.Z);
    for (const Case& C : Cases)
    {
        Character->Input = C.Input;
        // With a yaw of 180, forward input becomes world -X, which points away from the wall and
        // needs no mirroring.
        Character->Camera = FRotator(0.0, C.CameraYaw, 0.0);
        EXPECT_TRUE(WallJump->ComputeWallJumpDirection().Equals(C.Expected, 1e-4)) << C.Name;
    }
}

TEST_F(WallTraversalTest, TheWallRunSideTracesHonourOneSidedWallsAndBlockers)
{
    // Returns a setup function that holds bRight by value, as it is called after this lambda has
    // returned.
    const auto OneSided = [](bool bRight)
    {
        return [bRight](AWallRunActor& Wall)
        {
            Wall.bOneSideWallRun = true;
            Wall.bRightDirection = bRight;
        };
    };
    struct Case
    {
        const char* Name;
        std::function<void(WallTraversalTest&)> Build;
        bool bFound;
        bool bOnRight;
    };
    // For a one-sided wall the actor's own side replaces that of the trace that hit it, so a wall
    // built at Y -60 can count as being on the right.
    const Case Cases[] = {
        {"a wall on the right", [](WallTraversalTest& T) { T.AddWallBeside(60.0); }, true, true},
        {"a wall on the left", [](WallTraversalTest& T) { T.AddWallBeside(-60.0); }, true, false},
        {"a one-sided right wall found by a left trace",
         [OneSided](WallTraversalTest& T) { T.AddWallBeside<AWallRunActor>(-60.0, OneSided(true)); }, true,
         true},
        {"a one-sided left wall found by a right trace",
         [OneSided](WallTraversalTest& T) { T.AddWallBeside<AWallRunActor>(60.0, OneSided(false)); }, true,
         false},
        {"ground within reach below blocks",
         [](WallTraversalTest& T)
         {
             T.AddWallBeside(60.0);
             // The wall run looks further down than the wall jump: 90 cm stops it, while 81 cm
             // already lets a wall jump through.
             T.AddGround(90.0);
         },
         false, false},
        {"something ahead above the lowest 50 cm blocks",
         [](WallTraversalTest& T)
         {
             T.AddWallBeside(60.0);
             // Spans 60 to 80 cm above the feet, over the ignored lowest 50. The step in the next
             // case reaches only 30.
             T.AddBox(FVector(120.0, 0.0, Feet + 70.0), FVector(20.0, 20.0, 10.0));
         },
         false, false},
        {"a low step ahead does not",
         [](WallTraversalTest& T)
         {
             T.AddWallBeside(60.0);
             T.AddBox(FVector(120.0, 0.0, Feet + 15.0), FVector(20.0, 20.0, 15.0));
         },
         true, true},
    };
    UWallRunComponent* WallRun = Character->WallRun;
    WallRun->StartWallRunDetection();
    for (const Case& C : Cases)
    {
        // Cleared because a found wall goes on allowing a run for a short grace, which would carry
        // over into a case that expects none.
        WallRun->bCanWallRunNow = false;
        // Starts on the wrong side, so the check below passes only if this tick really set the
        // side.
        WallRun->bWallOnRight = !C.bOnRight;
        C.Build(*this);
        Game.TickFrames(1);
        EXPECT_EQ(WallRun->bWallFoundThisTick, C.bFound) << C.Name;
        EXPECT_EQ(WallRun->CanWallRun(), C.bFound) << C.Name;
        // The side has a meaning only while a wall is found, so the blocked cases do not check it.
        if (C.bFound)
        {
            EXPECT_EQ(WallRun->IsWallOnRight(), C.bOnRight) << C.Name;
        }
        ClearWorld();
    }
}

TEST_F(WallTraversalTest, ALostWallAllowsARunForTheGraceAndTheCooldownHoldsItBack)
{
    UWallRunComponent* WallRun = Character->WallRun;
    EXPECT_FLOAT_EQ(WallRun->WallRunCooldown.MaxValue, 0.5f);
    AddWallBeside(60.0);
    WallRun->StartWallRunDetection();
    Game.TickFrames(1);
    ASSERT_TRUE(WallRun->CanWallRun());
    const FVector Point = WallRun->GetWallRunPoint();
    // A wall on the right can be run either way; the direction taken is the one the character
    // faces, +X.
    EXPECT_TRUE(WallRun->GetWallRunDirection().Equals(FVector(1.0, 0.0, 0.0))) << "along the wall, forward";

    WallRun->ActivateWallRunCooldown();
    EXPECT_FALSE(WallRun->CanWallRun());
    // 0.45 s is still inside the 0.5 s cooldown, and another 0.1 s passes it. The wall stays in
    // place throughout, so only the cooldown holds the run back.
    Game.AdvanceSeconds(0.45);
    EXPECT_FALSE(WallRun->CanWallRun());
    Game.AdvanceSeconds(0.1);
    EXPECT_TRUE(WallRun->CanWallRun());

    // The grace counts from the loss of the wall: 0.15 s is within 0.2, and 0.25 in all is past
    // it.
    ClearWorld();
    Game.AdvanceSeconds(0.15);
    EXPECT_TRUE(WallRun->CanWallRun()) << "within the grace";
    // The character itself is held still, so the movement of the point comes from the component
    // carrying it along the run direction.
    EXPECT_GT(WallRun->GetWallRunPoint().X, Point.X) << "the point runs on along the lost wall";
    Game.AdvanceSeconds(0.1);
    EXPECT_FALSE(WallRun->CanWallRun()) << "past the 0.2 s grace";
}

TEST_F(WallTraversalTest, TheWallRunJumpStaysWithinTheLimitFromTheNormal)
{
    struct Case
    {
        const char* Name;
        FVector2D Input;
        // The normal lies at -90, so the angle from it is this yaw plus 90. Straight ahead would
        // be 90 degrees off and is held at 70, giving -20. No input takes the middle between 0 and
        // -90, and backward input gets the same -45.
        double ExpectedYaw;
    };
    // The wall on the right, its normal pointing -Y (yaw -90); the runner faces +X.
    const Case Cases[] = {
        {"no input: between forward and the normal", FVector2D::ZeroVector, -45.0},
        {"sideways into the wall: mirrored onto the normal", FVector2D(0.0, 1.0), -90.0},
        {"straight ahead: held at 70 degrees from the normal", FVector2D(1.0, 0.0), -20.0},
        {"backwards: never steered back", FVector2D(-1.0, 0.0), -45.0},
    };
    UWallRunComponent* WallRun = Character->WallRun;
    for (const Case& C : Cases)
    {
        // The previous launch turned the character, and the result depends on where it faces, so
        // each case starts from +X again.
        Character->SetActorRotation(FRotator::ZeroRotator);
        WallRun->WallRunNormal = FVector(0.0, -1.0, 0.0);
        Character->Input = C.Input;
        WallRun->LaunchWallRunJump();
        // Read without a tick, as the launch writes the velocity directly.
        const FVector Velocity = Character->GetCharacterMovement()->Velocity;
        EXPECT_NEAR(Velocity.Rotation().Yaw, C.ExpectedYaw, 1e-3) << C.Name;
        // The limit changes the direction only: the horizontal speed is the same in each case, and
        // the upward speed is set apart from it.
        EXPECT_NEAR(Velocity.Size2D(), WallRun->WallRunJumpHorizontalForce, 1e-2) << C.Name;
        EXPECT_EQ(Velocity.Z, WallRun->WallRunJumpHeightForce) << C.Name;
        EXPECT_NEAR(Character->GetActorRotation().Yaw, C.ExpectedYaw, 1e-3)
            << C.Name << ": turned to face it";
    }
}

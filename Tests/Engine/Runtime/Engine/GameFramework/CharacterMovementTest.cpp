/*
 * Drives a recording character through a small test world of planes and boxes, then compares where
 * it ends up, how fast it moves and which events it logged. The fixture's spawn helpers build the
 * scene, Walk feeds input frame by frame, and the engine fixture's ticks make the movement
 * component act on it. Expected distances rest on a frame of 1/60 second, so 30 frames are half a
 * second. Landings and mode changes go to the global GEngineTestEvents list, which tests clear
 * just before the stretch they want to compare. Spawning a character also redirects the shared
 * Movement pointer to it.
 */
#include "../EngineTestTypes.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/CollisionPlaneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/Optional.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A character that records its landings and movement-mode changes.
class AMovementRecordingCharacter : public ACharacter
{
    DECLARE_CLASS(AMovementRecordingCharacter, ACharacter)
public:
    void Landed(const FHitResult& Hit) override
    {
        // The base class handles the landing before it is logged. The expected lists in the tests
        // hold Landed ahead of the change to MOVE_Walking, so the order of the records matters.
        ACharacter::Landed(Hit);
        RecordEngineTestEvent(TEXT("Character"), TEXT("Landed"));
    }
    void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode) override
    {
        ACharacter::OnMovementModeChanged(PrevMovementMode, PreviousCustomMode);
        // Logs the mode now in force by its enum name, not the previous one passed in. Starting to
        // fall therefore reads "Character:Mode MOVE_Falling" in the joined form the tests compare.
        const UEnum* Modes = StaticEnum<EMovementMode>();
        RecordEngineTestEvent(
            TEXT("Character"),
            *(FString(TEXT("Mode ")) + Modes->GetNameStringByValue(GetCharacterMovement()->MovementMode)));
    }
};

IMPLEMENT_CLASS(AMovementRecordingCharacter, "/Script/EngineTests") {}

namespace
{
// These must match the capsule of the spawned character, because the expected positions below are
// computed from them and not read from the component.
constexpr double CapsuleHalfHeight = 88.0;
constexpr double CapsuleRadius = 34.0;
// Where a walking character's centre sits above a floor at height 0 (the floor gap included).
constexpr double StandingHeight = CapsuleHalfHeight + 2.15;

// Owns the engine fixture and the helpers that fill its world. World and Movement are plain
// pointers into that world, not owners.
class FCharacterMovementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // World without checking it.
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
        // The event list is global and would otherwise still hold records from an earlier test.
        GEngineTestEvents.Reset();
    }

    // Builds a horizontal collision plane at the given height. The plane is the root component, so
    // setting the actor's location is what puts the floor at that height.
    AActor* SpawnFloor(double Height)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        UCollisionPlaneComponent* Plane = NewObject<UCollisionPlaneComponent>(Actor);
        Actor->SetRootComponent(Plane);
        Plane->RegisterComponent();
        Actor->SetActorLocation(FVector(0.0, 0.0, Height));
        return Actor;
    }

    // Extent is half the size on each axis: a centre of X 450 with an extent of 300 covers 150 to
    // 750. The component is returned, and callers destroy the whole obstacle through its owner.
    UBoxComponent* SpawnBox(const FVector& Center, const FVector& Extent)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        // The profile and the extent are set before registration, so the box enters the world
        // already blocking and at its final size.
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->SetBoxExtent(Extent);
        Box->RegisterComponent();
        Actor->SetActorLocation(Center);
        return Box;
    }

    AMovementRecordingCharacter* SpawnCharacter(const FVector& Location)
    {
        const FRotator Rotation = FRotator::ZeroRotator;
        AMovementRecordingCharacter* Character = Cast<AMovementRecordingCharacter>(
            World->SpawnActor(AMovementRecordingCharacter::StaticClass(), &Location, &Rotation));
        // Movement follows the character spawned last. A test that spawns several in a loop must
        // finish with one before it spawns the next.
        Movement = Character->GetCharacterMovement();
        return Character;
    }

    // Ticks with the same movement input every frame.
    void Walk(ACharacter* Character, const FVector& Input, int32 Frames)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            // Input is added again ahead of each single tick, so that no frame of the walk runs
            // without it.
            Character->AddMovementInput(Input, 1.0f);
            Game.TickFrames(1);
        }
    }

    FEngineTestFixture Game;
    UWorld* World = nullptr;
    UCharacterMovementComponent* Movement = nullptr;
};
} // namespace

TEST_F(FCharacterMovementTest, WalksUpAStepBelowItsStepHeightAndNotAbove)
{
    struct FStepCase
    {
        double StepHeight;
        bool bClimbs;
    };
    // The heights bracket the limit: 44 must still be climbed and 60 must not, which places the
    // character's step height between them.
    const FStepCase Cases[] = {{30.0, true}, {44.0, true}, {60.0, false}};
    SpawnFloor(0.0);
    for (const FStepCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "step of " << Case.StepHeight);
        // The near face stands at 450 - 300 = 150 for each case. Using half the step height as
        // both centre and extent rests the box on the floor: a step of 30 covers heights 0 to 30.
        UBoxComponent* Step = SpawnBox(FVector(450.0, 0.0, Case.StepHeight * 0.5),
                                       FVector(300.0, 300.0, Case.StepHeight * 0.5));
        ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, StandingHeight));
        Game.TickFrames(1);
        // Checked before walking, since a character still in the air would reach the step at
        // another height and prove nothing about stepping up.
        ASSERT_TRUE(Movement->IsMovingOnGround());
        Walk(Character, FVector(1.0, 0.0, 0.0), 45);
        const FVector Location = Character->GetActorLocation();
        if (Case.bClimbs)
        {
            // Beyond 150 + 34 = 184 the whole capsule has passed the edge, so the character is on
            // the step and not balanced on its rim.
            EXPECT_GT(Location.X, 150.0 + CapsuleRadius);
            EXPECT_NEAR(Location.Z, Case.StepHeight + StandingHeight, 0.5);
        }
        else
        {
            // A blocked capsule stops with its side on the face, which leaves its centre at 150 -
            // 34 = 116.
            EXPECT_NEAR(Location.X, 150.0 - CapsuleRadius, 0.5) << "stopped at the face";
            EXPECT_NEAR(Location.Z, StandingHeight, 0.5);
        }
        EXPECT_TRUE(Movement->IsMovingOnGround());
        Character->Destroy();
        Step->GetOwner()->Destroy();
        // The next step is placed where this one stood and the next character starts at the same
        // point, so both actors are destroyed and a frame is run before the loop goes on.
        Game.TickFrames(1);
    }
}

TEST_F(FCharacterMovementTest, SlidesAlongAWallItWalksInto)
{
    SpawnFloor(0.0);
    // The wall covers X 150 to 250 and Y -1000 to 1000, long enough for the character to slide
    // along it without reaching its end.
    SpawnBox(FVector(200.0, 0.0, 100.0), FVector(50.0, 1000.0, 100.0));
    ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, StandingHeight));
    Walk(Character, FVector(1.0, 1.0, 0.0), 90);
    const FVector Location = Character->GetActorLocation();
    EXPECT_NEAR(Location.X, 150.0 - CapsuleRadius, 0.5) << "held by the wall";
    EXPECT_GT(Location.Y, 300.0) << "but sliding along it";
    // Contact removes only the part of the velocity that points into the wall. The part along it
    // has to survive, as the next check shows.
    EXPECT_NEAR(Movement->Velocity.X, 0.0, 1.0);
    EXPECT_GT(Movement->Velocity.Y, 300.0);
}

// A wall the capsule touches stands beside it, not under it: walking along it keeps the floor, and
// falling beside it comes down to the floor and lands, with the wall at either side.
TEST_F(FCharacterMovementTest, AWallTheCapsuleTouchesNeitherTakesItsFloorNorHoldsItUpInTheAir)
{
    struct FWallCase
    {
        const TCHAR* Name;
        // The side of the character the wall stands on (+1: +X, -1: -X).
        double Side;
        // Dropped from this height above its standing height, or walking from the start when 0.
        double DropHeight;
    };
    const FWallCase Cases[] = {
        {TEXT("walking with the wall at +X"), 1.0, 0.0},
        {TEXT("walking with the wall at -X"), -1.0, 0.0},
        {TEXT("falling with the wall at +X"), 1.0, 60.0},
        {TEXT("falling with the wall at -X"), -1.0, 60.0},
    };
    SpawnFloor(0.0);
    double Y = 0.0;
    for (const FWallCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Each case gets its own stretch of floor. The walls reach 1000 to either side of Y, so
        // with 3000 between cases they cannot overlap.
        Y += 3000.0;
        // The wall's face 150 cm from the character's line; the capsule's side just on it.
        UBoxComponent* Wall =
            SpawnBox(FVector(Case.Side * 200.0, Y, 100.0), FVector(50.0, 1000.0, 100.0));
        // Starts with the capsule's side on the wall's face, at X 116 or -116. The start at Y -
        // 500 leaves 1500 of wall ahead for the one-second walk.
        ACharacter* Character = SpawnCharacter(
            FVector(Case.Side * (150.0 - CapsuleRadius), Y - 500.0, StandingHeight + Case.DropHeight));
        // Clears whatever spawning recorded, because the walking cases expect an empty list.
        GEngineTestEvents.Reset();
        Walk(Character, FVector(0.0, 1.0, 0.0), 60);
        const FVector Location = Character->GetActorLocation();
        EXPECT_TRUE(Movement->IsMovingOnGround()) << *GEngineTestEvents.Join();
        EXPECT_NEAR(Location.Z, StandingHeight, 0.5);
        EXPECT_GT(Location.Y, Y - 250.0) << "it walked on along the wall";
        EXPECT_NEAR(Location.X, Case.Side * (150.0 - CapsuleRadius), 0.5);
        // A dropped character must fall, land and walk exactly once. For a walking one any event
        // is a failure, since even a brief fall would show that the wall had cost it its floor.
        const TArray<FString> Expected =
            Case.DropHeight > 0.0 ? TArray<FString>{TEXT("Character:Mode MOVE_Falling"), TEXT("Character:Landed"),
                                                    TEXT("Character:Mode MOVE_Walking")}
                                  : TArray<FString>{};
        EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
        Character->Destroy();
        Wall->GetOwner()->Destroy();
        Game.TickFrames(1);
    }
}

TEST_F(FCharacterMovementTest, FallsOffALedgeAndLandsOnTheFloorBelow)
{
    SpawnFloor(-300.0);
    // The ledge's top is at height 0 and its edge at X 100, with the lower floor 300 below it.
    SpawnBox(FVector(0.0, 0.0, -50.0), FVector(100.0, 100.0, 50.0));
    ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, StandingHeight));
    Game.TickFrames(1);
    ASSERT_TRUE(Movement->IsMovingOnGround());
    GEngineTestEvents.Reset();
    // Stops on the frame that records the landing, so the checks below see the character just as
    // it touched down. The limit of 240 frames keeps a character that never lands from looping
    // forever.
    for (int32 Frame = 0; Frame < 240 && !GEngineTestEvents.Contains(TEXT("Character:Landed")); ++Frame)
    {
        Character->AddMovementInput(FVector(1.0, 0.0, 0.0), 1.0f);
        Game.TickFrames(1);
    }
    const TArray<FString> Expected = {TEXT("Character:Mode MOVE_Falling"), TEXT("Character:Landed"),
                                      TEXT("Character:Mode MOVE_Walking")};
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
    // On the landing frame the floor gap need not be settled yet, so the height is compared with
    // bare contact, -300 + 88 = -212, within 3. Two ticks later it must stand at -300 + 90.15 =
    // -209.85 within 0.5.
    EXPECT_NEAR(Character->GetActorLocation().Z, -300.0 + CapsuleHalfHeight, 3.0);
    EXPECT_NEAR(Movement->Velocity.Z, 0.0, 1.0e-6) << "landing ends the vertical speed";
    Game.TickFrames(2);
    EXPECT_NEAR(Character->GetActorLocation().Z, -300.0 + StandingHeight, 0.5) << "then keeps its floor gap";
}

// A character standing still keeps the floor it found; each change that decides the floor makes it
// look again in the same frame: the floor moving, losing its collision or its block, going, or the
// character starting to ignore it.
TEST_F(FCharacterMovementTest, AStandingCharacterLooksForItsFloorAgainWhenTheFloorOrItsOwnCollisionChanges)
{
    struct FFloorChange
    {
        const TCHAR* Name;
        // Applied once to a character that has already settled on the box. It receives both sides
        // because one case alters the character and the others alter the floor.
        TFunction<void(ACharacter&, UBoxComponent&)> Change;
        // Where the character's centre stands after the change (over a floor at height 0), or
        // falling when unset.
        TOptional<double> StandsAt;
    };
    // The two moves are small enough for the character to follow while walking: lowered by 20, its
    // centre goes from 90.15 to 70.15. The cases with an empty last value take the floor away, so
    // the character must fall.
    const FFloorChange Changes[] = {
        {TEXT("the floor moves down"),
         [](ACharacter&, UBoxComponent& Floor)
         { Floor.GetOwner()->AddActorWorldOffset(FVector(0.0, 0.0, -20.0)); },
         StandingHeight - 20.0},
        {TEXT("the floor moves up"),
         [](ACharacter&, UBoxComponent& Floor)
         { Floor.GetOwner()->AddActorWorldOffset(FVector(0.0, 0.0, 1.0)); },
         StandingHeight + 1.0},
        {TEXT("the floor loses its collision"),
         [](ACharacter&, UBoxComponent& Floor) { Floor.SetCollisionEnabled(ECollisionEnabled::NoCollision); },
         {}},
        {TEXT("the floor stops blocking pawns"),
         [](ACharacter&, UBoxComponent& Floor) { Floor.SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore); },
         {}},
        {TEXT("the floor goes"), [](ACharacter&, UBoxComponent& Floor) { Floor.GetOwner()->Destroy(); }, {}},
        {TEXT("the character ignores the floor"),
         [](ACharacter& Character, UBoxComponent& Floor)
         { Character.GetCapsuleComponent()->IgnoreActorWhenMoving(Floor.GetOwner(), true); },
         {}},
    };
    // This floor lies far below the boxes, so a character that loses its box is still falling one
    // frame later.
    SpawnFloor(-500.0);
    double X = 0.0;
    for (const FFloorChange& Case : Changes)
    {
        SCOPED_TRACE(Case.Name);
        // The boxes are 400 wide and 1000 apart, so characters and floors left over from earlier
        // cases do not touch the current one.
        X += 1000.0;
        UBoxComponent* Floor = SpawnBox(FVector(X, 0.0, -50.0), FVector(200.0, 200.0, 50.0));
        ACharacter* Character = SpawnCharacter(FVector(X, 0.0, StandingHeight));
        // Ten frames without input bring the character to rest on its floor, which is the state
        // the change has to interrupt.
        Game.TickFrames(10);
        ASSERT_TRUE(Movement->IsMovingOnGround());
        ASSERT_NEAR(Character->GetActorLocation().Z, StandingHeight, 0.5);
        Case.Change(*Character, *Floor);
        // A single frame on purpose: a character that noticed the change only a frame later would
        // fail the checks below.
        Game.TickFrames(1);
        if (Case.StandsAt)
        {
            EXPECT_TRUE(Movement->IsMovingOnGround());
            EXPECT_NEAR(Character->GetActorLocation().Z, *Case.StandsAt, 0.5);
        }
        else
        {
            EXPECT_TRUE(Movement->IsFalling());
        }
    }
}

TEST_F(FCharacterMovementTest, JumpsAsHighAsItsJumpVelocityCarriesItAndLandsAgain)
{
    SpawnFloor(0.0);
    ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, StandingHeight));
    Game.TickFrames(1);
    ASSERT_TRUE(Movement->IsMovingOnGround());
    // Drops the records made while the character was settling, so that only the jump's own events
    // are compared.
    GEngineTestEvents.Reset();
    const double StartZ = Character->GetActorLocation().Z;
    Character->Jump();
    double Highest = StartZ;
    for (int32 Frame = 0; Frame < 120; ++Frame)
    {
        Game.TickFrames(1);
        // The peak falls somewhere inside the two seconds, so the highest position is tracked on
        // each frame. By the end the character must be back on the ground.
        Highest = FMath::Max(Highest, Character->GetActorLocation().Z);
    }
    // Gravity is negative along Z and is negated to give a positive divisor. The rise is v * v /
    // (2 * g): a jump at 400 under a gravity of 1000 would reach 160000 / 2000 = 80.
    const double Gravity = -Movement->GetGravityZ();
    const double Apex = Movement->JumpZVelocity * Movement->JumpZVelocity / (2.0 * Gravity);
    EXPECT_NEAR(Highest - StartZ, Apex, 1.0);
    EXPECT_TRUE(Movement->IsMovingOnGround());
    const TArray<FString> Expected = {TEXT("Character:Mode MOVE_Falling"), TEXT("Character:Landed"),
                                      TEXT("Character:Mode MOVE_Walking")};
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
}

TEST_F(FCharacterMovementTest, RootMotionSourcesMoveForTheirDurationAndAreFoundByID)
{
    SpawnFloor(0.0);
    ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, StandingHeight));
    Game.TickFrames(1);
    TSharedPtr<FRootMotionSource_ConstantForce> Push = MakeShared<FRootMotionSource_ConstantForce>();
    Push->InstanceName = FName(TEXT("Push"));
    Push->Force = FVector(300.0, 0.0, 0.0);
    Push->Duration = 0.5f;
    // Replaces the velocity when the push ends. The check ten frames after the end depends on
    // this, as leftover speed would carry the character past 150.
    Push->FinishVelocityParams.Mode = ERootMotionFinishVelocityMode::SetVelocity;
    const uint16 PushID = Movement->ApplyRootMotionSource(Push);
    EXPECT_NE(PushID, 0);
    // Both lookups must return the very object that was applied, not a copy. That is why the test
    // can read the elapsed time through its own pointer below.
    EXPECT_EQ(Movement->GetRootMotionSourceByID(PushID).Get(), Push.Get());
    EXPECT_EQ(Movement->GetRootMotionSource(FName(TEXT("Push"))).Get(), Push.Get());

    const double StartX = Character->GetActorLocation().X;
    Game.TickFrames(15);
    EXPECT_NEAR(Push->GetTime(), 0.25f, 1.0e-4f);
    // 15 frames are a quarter of a second, and 300 * 0.25 = 75. Another 15 reach the full duration
    // of 0.5 seconds and 150.
    EXPECT_NEAR(Character->GetActorLocation().X - StartX, 75.0, 0.5);
    Game.TickFrames(15);
    EXPECT_NEAR(Character->GetActorLocation().X - StartX, 150.0, 0.5) << "300 per second for half a second";
    EXPECT_FALSE(Movement->GetRootMotionSourceByID(PushID).IsValid()) << "finished sources go";
    Game.TickFrames(10);
    EXPECT_NEAR(Character->GetActorLocation().X - StartX, 150.0, 0.5) << "and move nothing after";

    TSharedPtr<FRootMotionSource_MoveToForce> MoveTo = MakeShared<FRootMotionSource_MoveToForce>();
    // Starts from where the push left the character, so that the source asks for the Y move alone:
    // 120 in one second.
    MoveTo->StartLocation = Character->GetActorLocation();
    MoveTo->TargetLocation = MoveTo->StartLocation + FVector(0.0, 120.0, 0.0);
    MoveTo->Duration = 1.0f;
    const uint16 MoveID = Movement->ApplyRootMotionSource(MoveTo);
    EXPECT_NE(MoveID, PushID);
    Game.TickFrames(30);
    EXPECT_NEAR(Character->GetActorLocation().Y, 60.0, 0.5);
    // Removed halfway through its duration, after 30 of 60 frames and 60 of 120 units. The wider
    // tolerance of 2.0 below leaves room for the braking distance.
    Movement->RemoveRootMotionSourceByID(MoveID);
    EXPECT_FALSE(Movement->HasRootMotionSources());
    Game.TickFrames(30);
    EXPECT_NEAR(Character->GetActorLocation().Y, 60.0, 2.0) << "removed: it brakes to a stop";
    EXPECT_TRUE(Movement->Velocity.IsNearlyZero());
}

TEST_F(FCharacterMovementTest, AnimationRootMotionIsTheMoveOfItsTick)
{
    SpawnFloor(0.0);
    ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, StandingHeight));
    Game.TickFrames(1);
    const FVector Start = Character->GetActorLocation();
    // The translation is a displacement for one tick, not a speed. The character must move the
    // full 12 units in the next frame, not 12 / 60 = 0.2.
    Movement->RootMotionParams.Set(FTransform(FQuat::Identity, FVector(12.0, -4.0, 0.0), FVector::OneVector));
    EXPECT_TRUE(Movement->HasAnimRootMotion());
    Game.TickFrames(1);
    EXPECT_TRUE((Character->GetActorLocation() - Start).Equals(FVector(12.0, -4.0, 0.0), 1.0e-3));
    EXPECT_FALSE(Movement->HasAnimRootMotion()) << "used once";
}

TEST_F(FCharacterMovementTest, OrientsToMovementAtItsRotationRate)
{
    SpawnFloor(0.0);
    ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, StandingHeight));
    Movement->bOrientRotationToMovement = true;
    Movement->RotationRate = FRotator(0.0, 180.0, 0.0);
    // At 180 degrees a second each frame may turn 3 degrees, so 15 frames give 45. Input along +Y
    // asks for a yaw of 90.
    Walk(Character, FVector(0.0, 1.0, 0.0), 15);
    EXPECT_NEAR(Character->GetActorRotation().Yaw, 45.0, 0.5) << "180 degrees a second for a quarter second";
    // 30 more frames would allow another 90 degrees, up to 135, so this shows that the turn stops
    // at the movement direction and does not overshoot.
    Walk(Character, FVector(0.0, 1.0, 0.0), 30);
    EXPECT_NEAR(Character->GetActorRotation().Yaw, 90.0, 0.5);
}

TEST_F(FCharacterMovementTest, EachMovementModeMovesByItsOwnRules)
{
    struct FModeCase
    {
        const char* Name;
        EMovementMode Mode;
        // Expected displacement after half a second with input along +X.
        bool bMovesForward;
        bool bFalls;
    };
    const FModeCase Cases[] = {
        {"flying", MOVE_Flying, true, false},
        {"custom", MOVE_Custom, false, false},
        {"none", MOVE_None, false, false},
        {"falling", MOVE_Falling, true, true},
    };
    for (const FModeCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // No floor is spawned in this test, so nothing can land the character or change its mode
        // during the half second.
        ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 5000.0));
        Movement->SetMovementMode(Case.Mode);
        const FVector Start = Character->GetActorLocation();
        Walk(Character, FVector(1.0, 0.0, 0.0), 30);
        const FVector Moved = Character->GetActorLocation() - Start;
        // Comparing the outcome of the threshold with the flag covers both directions: a mode that
        // should move must pass it, and one that should not must stay under it.
        EXPECT_EQ(Moved.X > 1.0, Case.bMovesForward) << Moved.X;
        EXPECT_EQ(Moved.Z < -100.0, Case.bFalls) << Moved.Z;
        if (!Case.bFalls)
        {
            EXPECT_NEAR(Moved.Z, 0.0, 1.0e-6);
        }
        Character->Destroy();
        Game.TickFrames(1);
    }
}

TEST_F(FCharacterMovementTest, AirControlIsAShareOfTheAccelerationBoostedWhenSlow)
{
    ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 5000.0));
    Movement->SetMovementMode(MOVE_Falling);
    // The boost applies below a speed of 25, so the first frame has to exceed that for the second
    // to go unboosted. With an acceleration of 2400 the frames would add 2400 * 0.5 * 2 / 60 = 40
    // and then 20.
    Movement->AirControl = 0.5f;
    Movement->AirControlBoostMultiplier = 2.0f;
    Movement->AirControlBoostVelocityThreshold = 25.0f;
    const double Step = 1.0 / 60.0;
    Walk(Character, FVector(1.0, 0.0, 0.0), 1);
    EXPECT_NEAR(Movement->Velocity.X, Movement->MaxAcceleration * 0.5 * 2.0 * Step, 1.0e-3)
        << "boosted from rest";
    const double AfterFirst = Movement->Velocity.X;
    Walk(Character, FVector(1.0, 0.0, 0.0), 1);
    EXPECT_NEAR(Movement->Velocity.X - AfterFirst, Movement->MaxAcceleration * 0.5 * Step, 1.0e-3)
        << "plain air control once past the threshold";
}

TEST_F(FCharacterMovementTest, AnAnalogPushDrivesUpToItsShareOfTheSpeedAndASlightOneStillWalks)
{
    SpawnFloor(0.0);
    ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, StandingHeight));
    Movement->MaxWalkSpeed = 600.0f;
    // The slowest speed a slight push may produce. A push of 0.05 asks for 600 * 0.05 = 30 and is
    // raised to 150, while half a push asks for 300 and is left alone.
    Movement->MinAnalogWalkSpeed = 150.0f;
    struct FCase
    {
        const char* Name;
        double Push;
        double Speed;
    };
    const FCase Cases[] = {
        {"a full push", 1.0, 600.0},
        {"half a push", 0.5, 300.0},
        {"a slight push walks", 0.05, 150.0},
        {"a full push again", 1.0, 600.0},
        {"a slight push after a run brakes down to the walk", 0.05, 150.0},
    };
    // The cases share one character and run in order, each starting at the speed the one before
    // reached. The last needs the full push ahead of it to test braking from 600 to 150.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Walk(Character, FVector(C.Push, 0.0, 0.0), 90);
        EXPECT_NEAR(Movement->Velocity.Size(), C.Speed, 0.5);
    }
}

TEST_F(FCharacterMovementTest, AFallBelowTheWorldsKillHeightEndsIt)
{
    World->GetWorldSettings()->KillZ = -1000.0f;
    ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 0.0));
    // The world may destroy the character during the ticks, so it is watched through a weak
    // pointer and the raw one is not used afterwards.
    const TWeakObjectPtr<ACharacter> Weak(Character);
    Movement->SetMovementMode(MOVE_Falling);
    Game.TickFrames(600);
    // Passes whether the object is already gone or still exists but is marked for destruction.
    EXPECT_FALSE(Weak.IsValid() && !Weak->IsActorBeingDestroyed())
        << "an actor below the kill height falls out of the world";
}

TEST_F(FCharacterMovementTest, ARequestedVelocityDrivesWalkingAndIsRemembered)
{
    SpawnFloor(0.0);
    ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, StandingHeight));
    Game.TickFrames(1);
    const FVector Start = Character->GetActorLocation();
    for (int32 Frame = 0; Frame < 30; ++Frame)
    {
        // A request lasts for one tick, so it is repeated each frame. At 300 a second, 30 frames
        // cover 150, which leaves no room for a slow build-up of speed.
        Movement->RequestDirectMove(FVector(0.0, 300.0, 0.0), false);
        Game.TickFrames(1);
    }
    EXPECT_NEAR(Character->GetActorLocation().Y - Start.Y, 150.0, 0.5);
    EXPECT_TRUE(Movement->GetLastUpdateRequestedVelocity().Equals(FVector(0.0, 300.0, 0.0)));
    EXPECT_TRUE(Movement->GetLastUpdateVelocity().Equals(FVector(0.0, 300.0, 0.0), 1.0e-3));
    // With the second argument true the vector gives only the direction: its length of 1 is
    // replaced by the maximum walking speed.
    Movement->RequestDirectMove(FVector(0.0, 1.0, 0.0), true);
    Game.TickFrames(1);
    EXPECT_NEAR(Movement->GetLastUpdateRequestedVelocity().Size(), Movement->MaxWalkSpeed, 1.0e-3)
        << "forced to the max speed";
    Game.TickFrames(1);
    EXPECT_TRUE(Movement->GetLastUpdateRequestedVelocity().IsZero()) << "one tick only";
}

TEST_F(FCharacterMovementTest, ASmoothMoveSweepsByItsVelocityAndSlidesAlongWhatBlocksIt)
{
    SpawnFloor(0.0);
    SpawnBox(FVector(200.0, 0.0, 100.0), FVector(50.0, 1000.0, 100.0));
    ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, StandingHeight));
    Movement->SetMovementMode(MOVE_Flying);
    // Called directly with its own frame length and without ticking the world, so the move is done
    // when the call returns: 600 * 0.1 = 60.
    Movement->MoveSmooth(FVector(600.0, 0.0, 0.0), 0.1f);
    EXPECT_NEAR(Character->GetActorLocation().X, 60.0, 0.5) << "velocity times the frame";
    EXPECT_EQ(Movement->MovementMode, MOVE_Flying) << "no mode change";
    // Asks for 200 along each axis from X 60, but only 56 fit before the capsule's side meets the
    // wall at a centre of 116.
    Movement->MoveSmooth(FVector(1000.0, 1000.0, 0.0), 0.2f);
    const FVector Location = Character->GetActorLocation();
    EXPECT_NEAR(Location.X, 150.0 - CapsuleRadius, 0.5) << "stopped by the wall";
    EXPECT_GT(Location.Y, 50.0) << "sliding along it";
    Movement->MoveSmooth(FVector(0.0, 500.0, 0.0), 0.0f);
    EXPECT_TRUE(Character->GetActorLocation().Equals(Location)) << "a frame of no length moves nothing";
}

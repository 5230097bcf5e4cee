// The spline mover on a straight 1000 cm spline: stopping at the end and running off the
// overshoot, looping both ways, and the calls that need a spline.
#include <gtest/gtest.h>

#include "Components/SceneComponent.h"
#include "Components/SplineComponent.h"
#include "Engine/World.h"
#include "Feature/Traversal/SplineMovementComponent.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

namespace
{
// A straight spline of 1000 cm along world X from the origin.
class ASplineMoverTestPath : public AActor
{
    DECLARE_CLASS(ASplineMoverTestPath, AActor)
public:
    // The first calls pass false to put off the spline's update and the last passes true, so it is
    // rebuilt once with the final points and types. Linear points keep the distance along the
    // spline equal to world X.
    ASplineMoverTestPath()
    {
        Spline = CreateDefaultSubobject<USplineComponent>(FName(TEXT("Path")));
        SetRootComponent(Spline);
        Spline->SetSplinePoints({FVector::ZeroVector, FVector(1000.0, 0.0, 0.0)},
                                ESplineCoordinateSpace::Local, false);
        Spline->SetSplinePointType(0, ESplinePointType::Linear, false);
        Spline->SetSplinePointType(1, ESplinePointType::Linear, true);
    }
    USplineComponent* Spline = nullptr;
};

class ASplineMoverTestRider : public AActor
{
    DECLARE_CLASS(ASplineMoverTestRider, AActor)
public:
    ASplineMoverTestRider()
    {
        SetRootComponent(CreateDefaultSubobject<USceneComponent>(FName(TEXT("Root"))));
        Mover = CreateDefaultSubobject<USplineMovementComponent>(FName(TEXT("Mover")));
    }
    USplineMovementComponent* Mover = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ASplineMoverTestPath, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ASplineMoverTestRider, "/Script/ProductionTests") {}

class SplineMovementComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Path = Game.World()->SpawnActor<ASplineMoverTestPath>(FVector::ZeroVector, FRotator::ZeroRotator);
        ASSERT_NE(Path, nullptr);
    }
    // Construction is deferred so that the mover has its spline actor, speed and loop flag before
    // begin play, where it looks up the spline. The rider starts at Y 500, off the path. Returns
    // null if the spawn fails.
    ASplineMoverTestRider* Ride(float Speed, bool bLoop)
    {
        FActorSpawnParameters Params;
        Params.bDeferConstruction = true;
        auto* Rider = Game.World()->SpawnActor<ASplineMoverTestRider>(FVector(0.0, 500.0, 0.0),
                                                                      FRotator::ZeroRotator, Params);
        if (Rider)
        {
            Rider->Mover->SplineActor = Path;
            Rider->Mover->Speed = Speed;
            Rider->Mover->bLoop = bLoop;
            Rider->FinishSpawning(Rider->GetActorTransform());
        }
        return Rider;
    }
    // Turns seconds into whole frames at 60 per second, 0.5 giving 30. Rounding keeps a product
    // just below a whole number from losing a frame.
    void Seconds(double Time) { Game.TickFrames(int32(FMath::RoundToInt(Time * 60.0))); }

    FEngineTestFixture Game;
    ASplineMoverTestPath* Path = nullptr;
};

TEST_F(SplineMovementComponentTest, WithoutALoopItStopsAtTheEndAndRunsOffTheOvershootFirst)
{
    ASplineMoverTestRider* Rider = Ride(200.0f, false);
    ASSERT_NE(Rider, nullptr);
    // 6 s at 200 cm/s make 1200 cm, 200 more than the spline has.
    Seconds(6.0);
    EXPECT_NEAR(Rider->GetActorLocation().X, 1000.0, 0.5);
    EXPECT_NEAR(Rider->Mover->DistanceAlongSpline, 1200.0f, 5.0f) << "the distance runs on";
    // Going back from 1200, half a second reaches 1100, still past the end, so the rider does not
    // move. Another second reaches 900 and shows on the path.
    Rider->Mover->SetSpeed(-200.0f);
    Seconds(0.5);
    EXPECT_NEAR(Rider->GetActorLocation().X, 1000.0, 0.5) << "the overshoot first";
    Seconds(1.0);
    EXPECT_NEAR(Rider->GetActorLocation().X, 900.0, 5.0);
}

TEST_F(SplineMovementComponentTest, ALoopWrapsBothWays)
{
    struct FCase
    {
        float Speed;
        double Expected;
    };
    // Both run 1200 cm: forward wraps to 200, and backward -1200 wraps to 800, not to a negative
    // remainder.
    for (const FCase& Case : {FCase{200.0f, 200.0}, FCase{-200.0f, 800.0}})
    {
        ASplineMoverTestRider* Rider = Ride(Case.Speed, true);
        ASSERT_NE(Rider, nullptr);
        Seconds(6.0);
        EXPECT_NEAR(Rider->GetActorLocation().X, Case.Expected, 5.0) << Case.Speed;
        EXPECT_GE(Rider->Mover->DistanceAlongSpline, 0.0f) << Case.Speed;
        // The wrapped range is half open: 0 belongs to it, the full length does not.
        EXPECT_LT(Rider->Mover->DistanceAlongSpline, 1000.0f) << Case.Speed;
        Rider->Destroy();
    }
}

TEST_F(SplineMovementComponentTest, SetPercentNeedsASplineAndAttachingKeepsTheDistance)
{
    // Created without an actor and never begun, so naming the spline actor alone does not give it
    // a spline.
    auto* Loose = NewObject<USplineMovementComponent>();
    Loose->SplineActor = Path;
    Loose->SetPercent(0.5f);
    EXPECT_FLOAT_EQ(Loose->DistanceAlongSpline, 0.0f) << "before begin play there is no spline yet";

    // At speed 0 the distance changes only through the calls under test.
    ASplineMoverTestRider* Rider = Ride(0.0f, false);
    ASSERT_NE(Rider, nullptr);
    Rider->Mover->SetPercent(0.5f);
    EXPECT_FLOAT_EQ(Rider->Mover->DistanceAlongSpline, 500.0f);
    Rider->Mover->SetPercent(1.5f);
    EXPECT_FLOAT_EQ(Rider->Mover->DistanceAlongSpline, 1500.0f) << "not clamped";

    // Detaching keeps the 1500 cm. A percentage needs the spline's length, so the next call leaves
    // them as they are.
    Rider->Mover->SetAttachSplineActor(nullptr);
    Rider->Mover->SetPercent(0.25f);
    EXPECT_FLOAT_EQ(Rider->Mover->DistanceAlongSpline, 1500.0f) << "no spline, no effect";
    const FVector Where = Rider->GetActorLocation();
    Rider->Mover->SetSpeed(100.0f);
    Seconds(1.0);
    EXPECT_TRUE(Rider->GetActorLocation().Equals(Where)) << "no spline: it stays";
    EXPECT_NEAR(Rider->Mover->DistanceAlongSpline, 1600.0f, 2.0f) << "while the distance grows";
    Rider->Mover->SetAttachSplineActor(Path);
    // 1500 plus one second at 100. No frame runs after attaching, so a changed value could only
    // come from the attach call.
    EXPECT_NEAR(Rider->Mover->DistanceAlongSpline, 1600.0f, 2.0f) << "attaching keeps it";
    EXPECT_EQ(Rider->Mover->GetSplineComponent(), Path->Spline);
}

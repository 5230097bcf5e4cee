/*
 * Checks spline components against positions, headings and lengths worked out by hand. The fixture
 * owns a game world, places a spline as the root of a new actor and fills in its points, after
 * which the tests query it by distance, by input key or by nearest location. Input keys count
 * points, so 1.3 lies three tenths into the second segment, while distances run along the whole
 * path in world units. One test loads its points from JSON instead, to exercise the repairs made
 * at registration.
 */
#include "Components/SplineComponent.h"
#include "Engine/World.h"
#include "Serialization/PropertyJson.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// GoogleTest uses this overload for the PrintToString calls below, so failure messages show
// coordinates.
inline void PrintTo(const FVector& V, std::ostream* OS)
{
    *OS << "(" << V.X << ", " << V.Y << ", " << V.Z << ")";
}

namespace
{
// Used for lengths and tangents as well as positions; the one below is in degrees.
constexpr double LocationTolerance = 0.05;
constexpr double AngleTolerance = 0.05;

class FSplineComponentTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a ready
    // world.
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // The spline becomes the root before the transform is set, because an actor's transform is
    // that of its root component; this is how Transform reaches the spline. The component is
    // created with the actor as its outer, so each actor can have its own "Path".
    USplineComponent* SpawnSpline(const FTransform& Transform = FTransform::Identity)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        USplineComponent* Spline = NewObject<USplineComponent>(Actor, FName(TEXT("Path")));
        Actor->SetRootComponent(Spline);
        Spline->RegisterComponent();
        Actor->SetActorTransform(Transform);
        return Spline;
    }

    // Points are in local space. Both setters are passed false to put off the rebuild, so the
    // single UpdateSpline at the end is what brings lengths and distance lookups in line with the
    // new points and types.
    static void SetPoints(USplineComponent& Spline, const TArray<FVector>& Points,
                          ESplinePointType::Type Type)
    {
        Spline.SetSplinePoints(Points, ESplineCoordinateSpace::Local, false);
        for (int32 Index = 0; Index < Points.Num(); ++Index)
        {
            Spline.SetSplinePointType(Index, Type, false);
        }
        Spline.UpdateSpline();
    }

    // GoogleTest builds a new fixture object for every test, so actors and log text do not carry
    // over from one test to the next.
    FEngineTestFixture Game;
};
} // namespace

TEST_F(FSplineComponentTest, ThreePointSplinesMatchTheirLengthsLocationsRotationsAndClosestKeys)
{
    struct FAtDistance
    {
        float Distance;
        FVector Location;
        // Left empty where only the location is checked: past the end of the linear path and
        // everywhere on the constant one.
        std::optional<double> Yaw;
    };
    struct FClosest
    {
        // Passed as a world location, which equals the local one because these splines are spawned
        // at the identity transform.
        FVector Location;
        float InputKey;
    };
    // Linear distance 150 is 100 along the first segment plus 50 up the second, giving (100, 50,
    // 0), and 250 is clamped to the end. Constant points still measure 200 in length, but a
    // location holds at the last point reached: 150 gives (100, 0, 0).
    struct FCase
    {
        const char* Name;
        ESplinePointType::Type Type;
        TArray<FVector> Points;
        double Length;
        TArray<FAtDistance> AtDistances;
        TArray<FClosest> Closest;
    };
    // The curved spline's segments are the Hermite curves with the neighbours' chords as tangents
    // ((100, 100), (100, 0), (100, -100)); its first segment's speed is |(100, 100 + 200t - 300t^2)|,
    // integrated (Simpson, 2 x 10^5 steps) to 144.4589 over [0, 1] and 80.0928 over [0, 0.5], where
    // it passes (50, 62.5) heading (100, 125), at 51.34 degrees.
    const FCase Cases[] = {
        {"linear",
         ESplinePointType::Linear,
         {FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0)},
         200.0,
         {{0.0f, FVector(0, 0, 0), 0.0},
          {50.0f, FVector(50, 0, 0), 0.0},
          {150.0f, FVector(100, 50, 0), 90.0},
          {250.0f, FVector(100, 100, 0), std::nullopt}},
         {{FVector(40, -10, 0), 0.4f}, {FVector(100, 30, 50), 1.3f}, {FVector(300, 300, 0), 2.0f}}},
        {"curve",
         ESplinePointType::Curve,
         {FVector(0, 0, 0), FVector(100, 100, 0), FVector(200, 0, 0)},
         288.9178,
         {{80.0928f, FVector(50, 62.5, 0), 51.3402},
          {144.4589f, FVector(100, 100, 0), 0.0},
          {288.9178f, FVector(200, 0, 0), -45.0}},
         {{FVector(34.3826, 74.9939, 0), 0.5f}, {FVector(100, 150, 0), 1.0f}, {FVector(250, -50, 0), 2.0f}}},
        {"constant",
         ESplinePointType::Constant,
         {FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0)},
         200.0,
         {{50.0f, FVector(0, 0, 0), std::nullopt},
          {150.0f, FVector(100, 0, 0), std::nullopt},
          {200.0f, FVector(100, 100, 0), std::nullopt}},
         {{FVector(40, -10, 0), 0.0f}, {FVector(90, 80, 0), 2.0f}}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        USplineComponent* Spline = SpawnSpline();
        SetPoints(*Spline, Case.Points, Case.Type);
        EXPECT_NEAR(Spline->GetSplineLength(), Case.Length, LocationTolerance);
        for (const FAtDistance& At : Case.AtDistances)
        {
            SCOPED_TRACE(testing::Message() << "at distance " << At.Distance);
            const FVector Location =
                Spline->GetLocationAtDistanceAlongSpline(At.Distance, ESplineCoordinateSpace::Local);
            EXPECT_TRUE(Location.Equals(At.Location, LocationTolerance)) << testing::PrintToString(Location);
            if (At.Yaw)
            {
                const FRotator Rotation =
                    Spline->GetRotationAtDistanceAlongSpline(At.Distance, ESplineCoordinateSpace::Local);
                EXPECT_NEAR(Rotation.Yaw, *At.Yaw, AngleTolerance);
                EXPECT_NEAR(Rotation.Pitch, 0.0, AngleTolerance);
                EXPECT_NEAR(Rotation.Roll, 0.0, AngleTolerance);
            }
        }
        for (const FClosest& Closest : Case.Closest)
        {
            // On the curve, (34.3826, 74.9939) is 20 units from (50, 62.5) at right angles to the
            // heading there, hence key 0.5. A constant spline can only answer with one of its
            // points: (90, 80) is about 22 from the last point and 81 from the middle one, hence
            // key 2.
            EXPECT_NEAR(Spline->FindInputKeyClosestToWorldLocation(Closest.Location), Closest.InputKey, 0.005)
                << testing::PrintToString(Closest.Location);
        }
        Spline->GetOwner()->Destroy();
    }
}

TEST_F(FSplineComponentTest, ClosedLoopsRunBackToTheirFirstPoint)
{
    const TArray<FVector> Square = {FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0),
                                    FVector(0, 100, 0)};
    USplineComponent* Linear = SpawnSpline();
    SetPoints(*Linear, Square, ESplinePointType::Linear);
    // Closing adds a fourth segment from (0, 100, 0) back to the first point, covering keys 3 to 4
    // and distances 300 to 400.
    Linear->SetClosedLoop(true);
    EXPECT_EQ(Linear->GetNumberOfSplineSegments(), 4);
    EXPECT_NEAR(Linear->GetSplineLength(), 400.0, LocationTolerance) << "the closing segment counts";
    EXPECT_TRUE(Linear->GetLocationAtDistanceAlongSpline(350.0f, ESplineCoordinateSpace::Local)
                    .Equals(FVector(0, 50, 0), LocationTolerance));
    EXPECT_NEAR(Linear->GetRotationAtDistanceAlongSpline(350.0f, ESplineCoordinateSpace::Local).Yaw, -90.0,
                AngleTolerance);
    EXPECT_TRUE(Linear->GetLocationAtDistanceAlongSpline(400.0f, ESplineCoordinateSpace::Local)
                    .Equals(FVector(0, 0, 0), LocationTolerance))
        << "the loop's end is its start";
    // The closing segment runs from Y 100 down to Y 0, so Y 30 is seven tenths along it.
    EXPECT_NEAR(Linear->FindInputKeyClosestToWorldLocation(FVector(-10, 30, 0)), 3.7f, 0.005);
    // Index 4 is one past the last of the four points; on a closed loop it means the end of the
    // closing segment, so the answer is the full length and not 0.
    EXPECT_NEAR(Linear->GetDistanceAlongSplineAtSplinePoint(4), 400.0, LocationTolerance);

    // Curved, the first point's tangent comes from the last point and the second.
    USplineComponent* Curved = SpawnSpline();
    SetPoints(*Curved, Square, ESplinePointType::Curve);
    Curved->SetClosedLoop(true);
    // Half the step from the last point to the second: ((100, 0) - (0, 100)) / 2 = (50, -50).
    EXPECT_TRUE(Curved->GetTangentAtSplineInputKey(0.0f, ESplineCoordinateSpace::Local)
                    .Equals(FVector(50, -50, 0), LocationTolerance));
    // Halfway along a Hermite segment the position is the midpoint of its ends plus an eighth of
    // the difference of their tangents: (0, 50) + ((-50, -50) - (50, -50)) / 8 = (-12.5, 50).
    EXPECT_TRUE(Curved->GetLocationAtSplineInputKey(3.5f, ESplineCoordinateSpace::Local)
                    .Equals(FVector(-12.5, 50, 0), LocationTolerance))
        << "the closing segment bulges out like the others";
    Curved->SetClosedLoop(false);
    EXPECT_TRUE(Curved->GetTangentAtSplineInputKey(0.0f, ESplineCoordinateSpace::Local)
                    .Equals(FVector(100, 0, 0), LocationTolerance))
        << "opened, the first tangent is the first chord";
    // Without the closing segment the last key is 3, so 3.5 is held at the last point.
    EXPECT_TRUE(Curved->GetLocationAtSplineInputKey(3.5f, ESplineCoordinateSpace::Local)
                    .Equals(FVector(0, 100, 0), LocationTolerance));
}

TEST_F(FSplineComponentTest, WorldAnswersFollowTheComponentAndLocalOnesDoNot)
{
    // Local points are doubled, turned so that +X becomes +Y, then moved: (50, 0, 0) becomes
    // (1000, 100, 50).
    const FTransform Placed(FRotator(0.0, 90.0, 0.0), FVector(1000, 0, 50), FVector(2.0));
    USplineComponent* Spline = SpawnSpline(Placed);
    SetPoints(*Spline, {FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0)},
              ESplinePointType::Linear);

    EXPECT_NEAR(Spline->GetSplineLength(), 400.0, LocationTolerance) << "lengths are in world units";
    EXPECT_TRUE(Spline->GetLocationAtDistanceAlongSpline(100.0f, ESplineCoordinateSpace::World)
                    .Equals(FVector(1000, 100, 50), LocationTolerance));
    // The distance is in world units even when the answer is local, so 100 along the path is 50
    // local units at a scale of 2.
    EXPECT_TRUE(Spline->GetLocationAtDistanceAlongSpline(100.0f, ESplineCoordinateSpace::Local)
                    .Equals(FVector(50, 0, 0), LocationTolerance));
    // Distance 300 is halfway along the second segment, which heads along local +Y; the
    // component's yaw adds 90 to that.
    EXPECT_NEAR(Spline->GetRotationAtDistanceAlongSpline(300.0f, ESplineCoordinateSpace::World).Yaw, 180.0,
                AngleTolerance);
    EXPECT_NEAR(Spline->GetRotationAtDistanceAlongSpline(300.0f, ESplineCoordinateSpace::Local).Yaw, 90.0,
                AngleTolerance);

    const FTransform AtKey = Spline->GetTransformAtSplineInputKey(1.5f, ESplineCoordinateSpace::World);
    EXPECT_TRUE(AtKey.GetLocation().Equals(FVector(900, 200, 50), LocationTolerance));
    EXPECT_NEAR(AtKey.Rotator().Yaw, 180.0, AngleTolerance);
    EXPECT_TRUE(AtKey.GetScale3D().Equals(FVector(2.0), 1.0e-6)) << "the component's scale, not the curve's";
    EXPECT_TRUE(Spline->GetTransformAtSplineInputKey(1.5f, ESplineCoordinateSpace::Local)
                    .GetLocation()
                    .Equals(FVector(100, 50, 0), LocationTolerance));

    // Taken back to local space the location is (100, 60, 0), six tenths along the second segment.
    EXPECT_NEAR(Spline->FindInputKeyClosestToWorldLocation(FVector(880, 200, 50)), 1.6f, 0.005);
    Spline->SetLocationAtSplinePoint(2, FVector(1000, 400, 50), ESplineCoordinateSpace::World);
    EXPECT_TRUE(Spline->GetLocationAtSplinePoint(2, ESplineCoordinateSpace::Local)
                    .Equals(FVector(200, 0, 0), LocationTolerance));
    EXPECT_NEAR(Spline->GetSplineLength(), 400.0, LocationTolerance) << "a straight line of 200 local units";
}

// Unlike SpawnSpline, this fills in the spline before registering it, so that registration is what
// meets the malformed data.
TEST_F(FSplineComponentTest, PointsFromContentAreReadAndMendedAtRegistration)
{
    AActor* Actor = Game.World()->SpawnActor<AActor>();
    USplineComponent* Spline = NewObject<USplineComponent>(Actor, FName(TEXT("Path")));
    Actor->SetRootComponent(Spline);
    // Keys that do not rise, no rotation or scale keys beyond the two a new spline has.
    const FString Values = TEXT(R"({"ReparamStepsPerSegment": 0, "SplineCurves": {"Position": {"Points": [
        {"InVal": 0, "OutVal": {"X": 0, "Y": 0, "Z": 0}, "InterpMode": "CIM_Linear"},
        {"InVal": 0, "OutVal": {"X": 0, "Y": 100, "Z": 0}, "InterpMode": "CIM_Constant"},
        {"InVal": 5, "OutVal": {"X": 0, "Y": 100, "Z": 100}, "InterpMode": "CIM_CurveAuto"}]}}})");
    FString Error;
    ASSERT_TRUE(FPropertyJson::JsonStringToObject(Values, Spline, &Error)) << *Error;
    Spline->RegisterComponent();

    // The log must name each repair. These are fragments of the messages, so rewording a message
    // means changing the test too.
    EXPECT_TRUE(Game.Log().Contains(TEXT("do not rise; renumbered 0 to 2"))) << *Game.Log().Text();
    EXPECT_TRUE(Game.Log().Contains(TEXT("3 points but 2 rotation keys"))) << *Game.Log().Text();
    EXPECT_TRUE(Game.Log().Contains(TEXT("ReparamStepsPerSegment 0 is outside"))) << *Game.Log().Text();
    ASSERT_EQ(Spline->SplineCurves.Rotation.Points.Num(), 3);
    ASSERT_EQ(Spline->SplineCurves.Scale.Points.Num(), 3);
    // The keys 0, 0, 5 became 0, 1, 2, each point's index, while the order and the types of the
    // points were kept.
    EXPECT_EQ(Spline->SplineCurves.Position.Points[2].InVal, 2.0f);
    EXPECT_EQ(Spline->GetSplinePointType(0), ESplinePointType::Linear);
    EXPECT_EQ(Spline->GetSplinePointType(1), ESplinePointType::Constant);
    EXPECT_NEAR(Spline->GetSplineLength(), 200.0, LocationTolerance);
    EXPECT_TRUE(Spline->GetLocationAtDistanceAlongSpline(50.0f, ESplineCoordinateSpace::World)
                    .Equals(FVector(0, 50, 0), LocationTolerance));
    // Distance 150 lies 50 into the second segment, whose starting point is the constant one.
    EXPECT_TRUE(Spline->GetLocationAtDistanceAlongSpline(150.0f, ESplineCoordinateSpace::World)
                    .Equals(FVector(0, 100, 0), LocationTolerance))
        << "a constant point holds until the next";
    // Key 1.5 lies between an existing scale key and the one added for the third point, so the
    // added key must hold unit scale too.
    EXPECT_TRUE(Spline->GetScaleAtSplineInputKey(1.5f).Equals(FVector::OneVector, 1.0e-6));
}

TEST_F(FSplineComponentTest, TheDistanceNearestAPointIsReadInEitherSpace)
{
    const TArray<FVector> Path = {FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0)};
    // The spline is moved but not scaled or turned, so world locations are the local ones plus
    // 1000 in X and distances are the same in both spaces.
    USplineComponent* Spline = SpawnSpline(FTransform(FVector(1000, 0, 0)));
    SetPoints(*Spline, Path, ESplinePointType::Linear);
    struct Case
    {
        FVector Local;
        float Distance;
    };
    const Case Cases[] = {
        {FVector(-50, 20, 0), 0.0f},   // before the start: the start
        {FVector(40, 30, 0), 40.0f},   // beside the first segment
        {FVector(130, 25, 0), 125.0f}, // beside the second
        {FVector(100, 400, 0), 200.0f} // beyond the end: the end
    };
    for (const Case& C : Cases)
    {
        // For (130, 25, 0) the nearest spot is (100, 25, 0): 100 for the first segment plus 25 up
        // the second gives 125.
        EXPECT_NEAR(Spline->GetDistanceAlongSplineAtLocation(C.Local, ESplineCoordinateSpace::Local), C.Distance,
                    0.5);
        EXPECT_NEAR(Spline->GetDistanceAlongSplineAtLocation(C.Local + FVector(1000, 0, 0),
                                                             ESplineCoordinateSpace::World),
                    C.Distance, 0.5);
    }
    // Distance to key and back must return the distance it started from, both ends included; 150
    // goes through key 1.5.
    for (const float Distance : {0.0f, 60.0f, 150.0f, 200.0f})
    {
        EXPECT_NEAR(Spline->GetDistanceAlongSplineAtSplineInputKey(Spline->GetInputKeyAtDistanceAlongSpline(Distance)),
                    Distance, 0.5);
    }
}

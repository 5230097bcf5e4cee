/*
 * These tests check the numeric helpers against values worked out by hand: damping, remapping,
 * roots, angles, stick input, projectile and interception aiming, curves and random picks. Most
 * use small tables that include the degenerate inputs, where a neutral result is expected in place
 * of a division by zero. Random functions take no generator argument, so a scripted draw has to be
 * alive while they are called. Outputs passed by reference often start with a value that the
 * function must visibly replace or leave alone.
 */
#include "Feature/Library/GameLibraryMath.h"
#include "Feature/Library/GameLibraryMathThreadSafe.h"

#include "Data/CurveFloat.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/ScriptedRandom.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr int32 RandomZero = 0;
constexpr int32 RandomOne = 0x7FFF;
// Just over half of the highest draw: 16384 / 32767 is about 0.50002.
constexpr int32 RandomHalf = 16384;
} // namespace

TEST(GameLibraryMath, DampersMoveHalfWayInOneHalfLife)
{
    const FVector Start(0.0, 0.0, 0.0);
    const FVector End(10.0, -4.0, 2.0);
    // The time step equals the half-life, so half of each gap is closed: 10 becomes 5 and -4
    // becomes -2.
    EXPECT_TRUE(
        UGameLibraryMath::DamperImplicit(Start, End, 0.5f, 0.5f).Equals(FVector(5.0, -2.0, 1.0), 1e-6));
    // This version approximates the exponential, so it gets a much wider tolerance.
    EXPECT_TRUE(UGameLibraryMath::DamperImplicit_fast_negexp(Start, End, 0.5f, 0.5f, 0.f)
                    .Equals(FVector(5.0, -2.0, 1.0), 0.05));
    EXPECT_FLOAT_EQ(UGameLibraryMath::fast_negexp(0.f), 1.f);
}

TEST(GameLibraryMath, RemapsAndClamps)
{
    struct Case
    {
        float Value, FromMin, FromMax, ToMin, ToMax, Expected;
    };
    // The third row has an empty source range and falls back to the target minimum. The fourth
    // shows that the result is not clamped: 20 in a range of 0 to 10 maps to 2.
    const Case Cases[] = {{5.f, 0.f, 10.f, 100.f, 200.f, 150.f},
                          {-0.5f, -1.f, 0.f, 0.f, 1.f, 0.5f},
                          {3.f, 2.f, 2.f, 7.f, 9.f, 7.f},
                          {20.f, 0.f, 10.f, 0.f, 1.f, 2.f}};
    for (const Case& Each : Cases)
    {
        EXPECT_FLOAT_EQ(
            UGameLibraryMath::RemapFloat(Each.Value, Each.FromMin, Each.FromMax, Each.ToMin, Each.ToMax),
            Each.Expected);
    }
    EXPECT_FLOAT_EQ(UGameLibraryMath::Clamp01(1.5f), 1.f);
    EXPECT_FLOAT_EQ(UGameLibraryMath::Clamp01(-0.5f), 0.f);
    // NaN fails every ordered comparison, so a careless clamp could let it through; 0 is required.
    EXPECT_FLOAT_EQ(UGameLibraryMath::Clamp01(std::numeric_limits<float>::quiet_NaN()), 0.f);
    EXPECT_FLOAT_EQ(UGameLibraryMath::InverseClamp(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(UGameLibraryMath::InverseLerp(2.f, 6.f, 3.f), 0.25f);
}

TEST(GameLibraryMath, DivisionsByZeroGiveNeutralValues)
{
    EXPECT_EQ(UGameLibraryMath::InverseLerp(4.f, 4.f, 9.f), 0.f);

    const FVector2D Divided = UGameLibraryMathThreadSafe::DivideVector2DByFloat(FVector2D(3.0, -6.0), 0.f);
    EXPECT_EQ(Divided.X, 0.0);
    EXPECT_EQ(Divided.Y, 0.0);
    const FVector2D Halved = UGameLibraryMathThreadSafe::DivideVector2DByFloat(FVector2D(3.0, -6.0), 2.f);
    EXPECT_DOUBLE_EQ(Halved.X, 1.5);
    EXPECT_DOUBLE_EQ(Halved.Y, -3.0);
}

TEST(GameLibraryMath, QuadraticRoots)
{
    constexpr float Inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float A, B, C;
        int32 Count;
        float Root1, Root2;
    };
    // A double root is counted once but written to both outputs, and two real roots come with the
    // larger first. Without a root the outputs are plus and minus infinity, so callers have to go
    // by the count.
    const Case Cases[] = {
        {1.f, 2.f, 1.f, 1, -1.f, -1.f}, {1.f, 0.f, 1.f, 0, Inf, -Inf},
        {1.f, 0.f, -4.f, 2, 2.f, -2.f}, {0.f, 2.f, -4.f, 1, 2.f, 2.f}, // linear: no division by a zero a
        {0.f, 0.f, 3.f, 0, Inf, -Inf},                                 // no equation at all
    };
    for (const Case& Each : Cases)
    {
        float Root1 = 0.f;
        float Root2 = 0.f;
        EXPECT_EQ(UGameLibraryMath::Quadratic(Each.A, Each.B, Each.C, Root1, Root2), Each.Count)
            << Each.A << Each.B;
        EXPECT_EQ(Root1, Each.Root1);
        EXPECT_EQ(Root2, Each.Root2);
    }
}

TEST(GameLibraryMath, AnglesAndDots)
{
    // The mapping is linear, 1 - 45 / 90 = 0.5, where the cosine version below gives 0.7071. A
    // negative angle counts by its size, and 400 is held at 180, which gives -1.
    EXPECT_FLOAT_EQ(UGameLibraryMath::DegreeToDotProduct(45.f), 0.5f);
    EXPECT_FLOAT_EQ(UGameLibraryMath::DegreeToDotProduct(-90.f), 0.f);
    EXPECT_FLOAT_EQ(UGameLibraryMath::DegreeToDotProduct(400.f), -1.f);
    EXPECT_NEAR(UGameLibraryMath::DegreeToDotProductByCos(45.f), 0.7071f, 1e-4);
    EXPECT_FLOAT_EQ(UGameLibraryMath::GetAngle2D(FVector2D(2.0, 0.0), FVector2D(2.0, 0.0)), 0.f);
    EXPECT_FLOAT_EQ(UGameLibraryMath::GetAngle2D(FVector2D(1.0, 0.0), FVector2D(0.0, 3.0)), UE_HALF_PI);
    // A zero vector has no direction; its dot product of 0 is read as a right angle.
    EXPECT_FLOAT_EQ(UGameLibraryMath::GetAngle2D(FVector2D(0.0, 0.0), FVector2D(0.0, 3.0)), UE_HALF_PI);
    EXPECT_FLOAT_EQ(UGameLibraryMath::GetAngle(FVector(1.0, 0.0, 0.0), FVector(-5.0, 0.0, 0.0)), UE_PI);
    // The height difference of 50 is ignored, so the flattened offset matches the direction
    // exactly. The next check passes a direction of length 5, which must not scale the result.
    EXPECT_FLOAT_EQ(UGameLibraryMath::DotProductFromLocation2D(
                        FVector(1.0, 1.0, 0.0), FVector(1.0, 1.0, 50.0), FVector(0.0, 1.0, 0.0)),
                    1.f);
    EXPECT_NEAR(UGameLibraryMath::DotProductFromLocation2D(FVector::ZeroVector, FVector(10.0, 10.0, 3.0),
                                                           FVector(5.0, 0.0, 0.0)),
                0.70710678f, 1e-6);
    EXPECT_NEAR(UGameLibraryMath::FindLookAtRotationYaw(FVector::ZeroVector, FVector(0.0, 5.0, 9.0)).Yaw,
                90.0, 1e-9);
}

TEST(GameLibraryMath, StickMapping)
{
    const FVector2D Square =
        UGameLibraryMath::CalculateInputAxisFromCircleToSquare(FVector2D(0.70710678, -0.5), 1.f);
    EXPECT_NEAR(Square.X, 0.70710678f * 1.414213f, 1e-6); // below 1: the written constant is not sqrt(2)
    EXPECT_LT(Square.X, 1.0);
    EXPECT_NEAR(Square.Y, -0.5f * 1.414213f, 1e-6);
    // 1.414213 times -1 leaves the square, so the value is held at -1.
    EXPECT_EQ(UGameLibraryMath::CalculateInputAxisFromCircleToSquare(FVector2D(1.0, -1.0), 1.f).Y, -1.0);

    FVector2D Direction;
    float Weight = -1.f;
    // The length of (3, 4) is 5, which gives the direction (0.6, 0.8) and a weight limited to 1.
    // The zero input below must not be divided by its length.
    UGameLibraryMath::CalculateInputAxisToDirectionWeight(3.f, 4.f, Direction, Weight);
    EXPECT_FLOAT_EQ(Weight, 1.f);
    EXPECT_NEAR(Direction.X, 0.6, 1e-6);
    EXPECT_NEAR(Direction.Y, 0.8, 1e-6);
    UGameLibraryMath::CalculateInputAxisToDirectionWeight(0.f, 0.f, Direction, Weight);
    EXPECT_EQ(Weight, 0.f);
    EXPECT_EQ(Direction.X, 0.0);
}

TEST(GameLibraryMath, ProjectileVelocity)
{
    // Covering 200 units at 100 per second takes 2 seconds. To be back at the same height by then
    // under a gravity of -980, the upward speed must be 980 * 2 / 2 = 980. The Z of 5 in the
    // direction has no influence.
    const FVector Velocity =
        UGameLibraryMath::CalculateProjectileVelocity(100.f, -980.f, 0.f, 200.f, FVector(1.0, 0.0, 5.0));
    EXPECT_DOUBLE_EQ(Velocity.X, 100.0);
    EXPECT_DOUBLE_EQ(Velocity.Y, 0.0);
    EXPECT_NEAR(Velocity.Z, 980.0, 1e-3);
    EXPECT_TRUE(
        UGameLibraryMath::CalculateProjectileVelocity(0.f, -980.f, 10.f, 200.f, FVector(1.0, 0.0, 0.0))
            .Equals(FVector::ZeroVector));
}

TEST(GameLibraryMath, InterceptionMeetsTheTarget)
{
    struct Case
    {
        const char* Name;
        FVector TargetStart;
        FVector TargetVelocity;
        // In the third case below this matches the target's own speed, sqrt(300² + 300²) = 424.26.
        // The squared term of the interception equation then nearly cancels, leaving a linear one.
        float PursuerSpeed;
    };
    // The pursuer starts at the origin; each case must lead to a true meeting point.
    const Case Cases[] = {
        {"crossing slower target", FVector(1000.0, 0.0, 0.0), FVector(0.0, 300.0, 0.0), 600.f},
        {"fleeing slower target", FVector(500.0, 0.0, 0.0), FVector(200.0, 0.0, 0.0), 400.f},
        {"equal speeds, approaching", FVector(1000.0, 0.0, 0.0), FVector(-300.0, 300.0, 0.0), 424.26407f},
        {"faster target, approaching", FVector(1000.0, 0.0, 0.0), FVector(-500.0, 0.0, 0.0), 100.f},
    };
    for (const Case& Each : Cases)
    {
        FVector Direction;
        ASSERT_TRUE(UGameLibraryMath::InterceptionDirection(
            Each.TargetStart, FVector::ZeroVector, Each.TargetVelocity, Each.PursuerSpeed, Direction))
            << Each.Name;
        ASSERT_NEAR(Direction.Size(), 1.0, 1e-6) << Each.Name;
        // Solve along the returned ray: pursuer at Direction * s * t equals the target at that t.
        // The closing component gives t; the whole vector must then agree.
        const FVector Relative = Each.TargetStart;
        // The gap at time t is Relative - Closing * t, and the projection below gives the t at
        // which it is smallest. For the crossing target Closing is about (519.6, 0, 0), so they
        // meet after about 1.92 seconds. A wrong direction would leave a gap at that time.
        const FVector Closing = Direction * double(Each.PursuerSpeed) - Each.TargetVelocity;
        const double Time = (Relative | Closing) / Closing.SizeSquared();
        const FVector Gap =
            Relative + Each.TargetVelocity * Time - Direction * double(Each.PursuerSpeed) * Time;
        EXPECT_GT(Time, 0.0) << Each.Name;
        EXPECT_LT(Gap.Size(), 1e-2) << Each.Name;
    }
}

TEST(GameLibraryMath, InterceptionWithoutAMeeting)
{
    struct Case
    {
        const char* Name;
        FVector TargetVelocity;
        float PursuerSpeed;
    };
    const Case Cases[] = {
        {"pursuer does not move", FVector(10.0, 0.0, 0.0), 0.f},
        {"equal speeds, fleeing", FVector(300.0, 0.0, 0.0), 300.f},
        {"faster target, fleeing", FVector(500.0, 0.0, 0.0), 100.f},
    };
    for (const Case& Each : Cases)
    {
        // The start value is not zero, so the check below proves that a failed call resets the
        // direction.
        FVector Direction(9.0, 9.0, 9.0);
        EXPECT_FALSE(UGameLibraryMath::InterceptionDirection(FVector(1000.0, 0.0, 0.0), FVector::ZeroVector,
                                                             Each.TargetVelocity, Each.PursuerSpeed,
                                                             Direction))
            << Each.Name;
        EXPECT_TRUE(Direction.IsZero()) << Each.Name;
        EXPECT_FALSE(Direction.ContainsNaN()) << Each.Name;
    }

    FVector Still;
    // A target at rest needs no lead, so the result points straight at it, at unit length.
    ASSERT_TRUE(UGameLibraryMath::InterceptionDirection(FVector(0.0, 50.0, 0.0), FVector(0.0, 0.0, 0.0),
                                                        FVector::ZeroVector, 10.f, Still));
    EXPECT_TRUE(Still.Equals(FVector(0.0, 1.0, 0.0), 1e-9));
}

TEST(GameLibraryMath, InterpQuaternionTakesOneStepPerCall)
{
    FRotator Previous(0.0, 0.0, 0.0);
    const FRotator Target(0.0, 90.0, 0.0);
    // Long frame: one 1/60 s step toward 15 degrees (0.016666668 / 0.1 of the gap).
    const FRotator Long = UGameLibraryMath::InterpQuaternion(Previous, Target, 6.f, 0.f, 0.1f);
    // One step covers 0.016666668 / 0.1 of the 90 degree gap, which is 15 degrees. The speed of 6
    // then moves 6 / 60 = 0.1 of the way there, so the yaw becomes 1.5.
    const double Expected = 15.0 * FMath::Clamp(6.0 * 0.016666668, 0.0, 1.0);
    EXPECT_NEAR(Long.Yaw, Expected, 1e-3);
    // The result is written back so that the next call goes on from it.
    EXPECT_NEAR(Previous.Yaw, Long.Yaw, 1e-9);

    // Short frame: straight toward the target, PreviousRotation untouched.
    FRotator Unchanged(0.0, 0.0, 0.0);
    const FRotator Short = UGameLibraryMath::InterpQuaternion(Unchanged, Target, 6.f, 0.f, 0.01f);
    // The frame of 0.01 seconds is shorter than a step, so the factor is 6 * 0.01 = 0.06 of the
    // full 90 degrees, or 5.4.
    EXPECT_NEAR(Short.Yaw, 90.0 * 0.06, 1e-3);
    EXPECT_EQ(Unchanged.Yaw, 0.0);

    FRotator Idle(0.0, 10.0, 0.0);
    // With a speed of 0 the function returns a zero rotation, not the previous one, and leaves its
    // input as it was.
    EXPECT_TRUE(
        UGameLibraryMath::InterpQuaternion(Idle, Target, 0.f, 0.f, 0.1f).Equals(FRotator::ZeroRotator));
    EXPECT_EQ(Idle.Yaw, 10.0);
}

TEST(GameLibraryMath, BezierAndCurveArea)
{
    const FVector P0(0.0, 0.0, 0.0), P1(0.0, 10.0, 0.0), P2(10.0, 10.0, 0.0), P3(10.0, 0.0, 0.0);
    EXPECT_TRUE(UGameLibraryMath::GetPointOnBezierCurve(P0, P1, P2, P3, 0.f).Equals(P0));
    EXPECT_TRUE(UGameLibraryMath::GetPointOnBezierCurve(P0, P1, P2, P3, 1.f).Equals(P3));
    // At the middle the weights are 1, 3, 3 and 1 eighths: x is (30 + 10) / 8 = 5 and y is (30 +
    // 30) / 8 = 7.5.
    EXPECT_TRUE(UGameLibraryMath::GetPointOnBezierCurve(P0, P1, P2, P3, 0.5f).Equals(FVector(5.0, 7.5, 0.0)));
    EXPECT_TRUE(UGameLibraryMath::GetCubicDerivative(P0, P1, P2, P3, 0.f).Equals(FVector(0.0, 30.0, 0.0)));
    EXPECT_TRUE(UGameLibraryMath::GetCubicDerivative(P0, P1, P2, P3, 0.5f).Equals(FVector(15.0, 0.0, 0.0)));

    UCurveFloat* Curve = NewObject<UCurveFloat>();
    // A single key makes the curve constant at 2, so the area from 0 to 3 is 6. A missing curve,
    // an empty range or zero steps give 0.
    Curve->FloatCurve.AddKey(0.f, 2.f);
    EXPECT_NEAR(UGameLibraryMath::CalculateCurveArea(Curve, 0.f, 3.f, 10), 6.f, 1e-5);
    EXPECT_EQ(UGameLibraryMath::CalculateCurveArea(nullptr, 0.f, 3.f, 10), 0.f);
    EXPECT_EQ(UGameLibraryMath::CalculateCurveArea(Curve, 3.f, 3.f, 10), 0.f);
    EXPECT_EQ(UGameLibraryMath::CalculateCurveArea(Curve, 0.f, 3.f, 0), 0.f);
}

TEST(GameLibraryMath, WeightedPick)
{
    struct Case
    {
        std::vector<float> Weights;
        int32 Draw;
        int32 Expected;
    };
    // For {1, 3, 1} the middle draw lands at 2.5 of 5, past the first weight and inside the
    // second. Entries without weight are skipped even at the lowest draw. If no entry has weight
    // the last index is returned, and -1 is kept for an empty list.
    const Case Cases[] = {
        {{}, RandomHalf, -1},
        {{0.f, 0.f, 5.f}, RandomZero, 2},
        {{0.f, 0.f, 5.f}, RandomOne, 2},
        {{0.f, 0.f, 0.f}, RandomHalf, 2},
        {{7.f}, RandomOne, 0},
        {{1.f, 1.f}, RandomZero, 0},
        {{1.f, 1.f}, RandomOne, 1},
        {{1.f, 3.f, 1.f}, RandomHalf, 1},
    };
    for (const Case& Each : Cases)
    {
        // The object is not passed on, so it acts through shared random state for as long as it
        // lives. A new one is made for each case.
        FScriptedRandom Random({Each.Draw});
        TArray<float> Weights;
        for (const float Weight : Each.Weights)
        {
            Weights.Add(Weight);
        }
        EXPECT_EQ(UGameLibraryMath::GetRandomIntegerWithWeight(Weights), Each.Expected)
            << Each.Weights.size();
    }
}

TEST(GameLibraryMath, SelectorArrayKeepsTheSelectedCount)
{
    struct Case
    {
        int32 Select, Total, ExpectedTrue, ExpectedNum;
    };
    // The requested count is held between 0 and the total: 5 of 3 selects 3, and -1 selects none.
    // A negative total gives an empty array.
    const Case Cases[] = {{5, 3, 3, 3}, {0, 4, 0, 4}, {2, 6, 2, 6}, {-1, 2, 0, 2}, {3, -2, 0, 0}};
    // The draw may change which flags are set but not how many, so the counts are checked at both
    // ends and in the middle.
    for (const int32 Draw : {RandomZero, RandomHalf, RandomOne})
    {
        FScriptedRandom Random({Draw});
        for (const Case& Each : Cases)
        {
            const TArray<bool> Flags = UGameLibraryMath::GetRandomSelectorArray(Each.Select, Each.Total);
            int32 Selected = 0;
            for (const bool Flag : Flags)
            {
                Selected += Flag ? 1 : 0;
            }
            EXPECT_EQ(Flags.Num(), Each.ExpectedNum);
            EXPECT_EQ(Selected, Each.ExpectedTrue) << Each.Select << "/" << Each.Total;
        }
    }
}

TEST(GameLibraryMath, RandomDeviationSpansBothSides)
{
    {
        // The inner scope ends this script before the next one is set up. The lowest draw gives 10
        // - 2 and the highest 10 + 2.
        FScriptedRandom Random({RandomZero});
        EXPECT_FLOAT_EQ(UGameLibraryMath::GetRandomDeviation(10.f, 2.f), 8.f);
    }
    FScriptedRandom Random({RandomOne});
    EXPECT_FLOAT_EQ(UGameLibraryMath::GetRandomDeviation(10.f, 2.f), 12.f);
}

/*
 * Covers the scalar helpers of FMath and the functions built on them: rounding, wrapping, range
 * mapping, easing, frame-by-frame interpolation, angle arithmetic and closest-point geometry. Many
 * of the tests are tables of inputs and expected results, with the awkward rows (halves, seams,
 * empty ranges, zero speed) next to the plain ones. The interpolation tests cover two families:
 * one moves by a fraction of the remaining gap, the other by a fixed step. They treat zero speed
 * differently, and not alike for all types, so check the matching row before changing a shared
 * rule.
 */
#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

using MathTest::QuatsNear;
using MathTest::RotatorsNear;
using MathTest::VectorsNear;

TEST(MathUtility, ConstantsAndTheirOldNames)
{
    // The names with and without the prefix have to stay equal, so they are compared without a
    // tolerance.
    EXPECT_EQ(PI, UE_PI);
    EXPECT_FLOAT_EQ(UE_PI, 3.14159265f);
    EXPECT_EQ(KINDA_SMALL_NUMBER, 1e-4f);
    EXPECT_EQ(SMALL_NUMBER, 1e-8f);
    EXPECT_EQ(UE_KINDA_SMALL_NUMBER, 1e-4f);
    EXPECT_EQ(UE_SMALL_NUMBER, 1e-8f);
    EXPECT_GT(UE_BIG_NUMBER, 1e38f);
    // A float value of pi widened to double would be off by about 9e-8 and fail here.
    EXPECT_DOUBLE_EQ(UE_DOUBLE_PI, std::acos(-1.0));
}

TEST(MathUtility, ClampMinMaxAbsSignAcceptMixedTypes)
{
    EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
    EXPECT_EQ(FMath::Clamp(-1.5f, 0.f, 1.f), 0.f);
    EXPECT_DOUBLE_EQ(FMath::Clamp(0.5f, 0.0, 1.0), 0.5);
    // Mixed float and double arguments widen to double. Naming the type, as in the next line,
    // keeps the result in float. Both are settled at compile time.
    static_assert(std::is_same_v<decltype(FMath::Clamp(0.5f, 0.0, 1.0)), double>);
    static_assert(std::is_same_v<decltype(FMath::Clamp<float>(0.5f, 0.f, 1.f)), float>);
    EXPECT_EQ(FMath::Max(2, 7), 7);
    EXPECT_DOUBLE_EQ(FMath::Max(2, 7.5), 7.5);
    EXPECT_EQ(FMath::Min(-2.f, 3.f), -2.f);
    EXPECT_EQ(FMath::Max3(1, 9, 4), 9);
    EXPECT_EQ(FMath::Min3(1.0, -9.0, 4.0), -9.0);
    EXPECT_EQ(FMath::Abs(-3), 3);
    EXPECT_EQ(FMath::Abs(-2.5), 2.5);
    EXPECT_EQ(FMath::Sign(-0.1f), -1.f);
    // Zero gives 0 rather than 1, so a product with Sign can vanish.
    EXPECT_EQ(FMath::Sign(0), 0);
    EXPECT_EQ(FMath::Sign(12.0), 1.0);
    EXPECT_EQ(FMath::Square(-3), 9);
    EXPECT_EQ(FMath::Cube(2.0), 8.0);
}

TEST(MathUtility, NearlyEqualAndNearlyZero)
{
    // The default tolerance lies between 1e-9 and 1e-7, as this line and the next show; tighter or
    // looser work has to pass its own.
    EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.0 + 1e-9));
    EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.0 + 1e-7));
    EXPECT_TRUE(FMath::IsNearlyEqual(1.0f, 1.05, 0.1));
    // The size of the value is what counts, so a tiny negative number passes as well.
    EXPECT_TRUE(FMath::IsNearlyZero(-1e-9));
    EXPECT_FALSE(FMath::IsNearlyZero(1e-3, 1e-4));
    EXPECT_TRUE(FMath::IsNearlyZero(1e-5f, UE_KINDA_SMALL_NUMBER));
}

TEST(MathUtility, RoundingTable)
{
    struct FCase
    {
        double Value;
        int32 Floor;
        int32 Ceil;
        int32 Round;
        int32 Trunc;
    };
    // Halves round towards positive infinity: 0.5 gives 1, -0.5 gives 0 and -1.5 gives -1. That
    // differs from std::round, which moves halves away from zero. Floor and truncation part ways
    // for negative fractions: -1.7 gives -2 and -1.
    const FCase Cases[] = {
        {1.7, 1, 2, 2, 1},   {-1.7, -2, -1, -2, -1}, {0.5, 0, 1, 1, 0},
        {-0.5, -1, 0, 0, 0}, {-1.5, -2, -1, -1, -1}, {2.0, 2, 2, 2, 2},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Value);
        EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor);
        EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil);
        EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round);
        EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc);
        // The float overloads must agree with the double ones, also for those values that a float
        // cannot hold exactly.
        EXPECT_EQ(FMath::FloorToInt(float(Case.Value)), Case.Floor);
        EXPECT_EQ(FMath::RoundToInt(float(Case.Value)), Case.Round);
    }
    // Frac measures from the floor, so -0.25 - (-1) = 0.75, whereas Fractional measures from the
    // truncated value and keeps the sign.
    EXPECT_DOUBLE_EQ(FMath::Frac(-0.25), 0.75);
    EXPECT_DOUBLE_EQ(FMath::Fractional(-0.25), -0.25);
    EXPECT_FLOAT_EQ(FMath::FloorToFloat(-1.5f), -2.f);
    EXPECT_DOUBLE_EQ(FMath::RoundToFloat(2.5), 3.0);
    // 17 / 5 = 3.4 is nearest to 3, which gives 15; 17.5 is half way and goes up to 20. A grid of
    // 0 hands the value back instead of dividing by it.
    EXPECT_DOUBLE_EQ(FMath::GridSnap(17.0, 5.0), 15.0);
    EXPECT_DOUBLE_EQ(FMath::GridSnap(17.5, 5.0), 20.0);
    EXPECT_DOUBLE_EQ(FMath::GridSnap(17.0, 0.0), 17.0);
}

TEST(MathUtility, FmodAndTrigonometryGuards)
{
    EXPECT_DOUBLE_EQ(FMath::Fmod(7.5, 2.0), 1.5);
    // The remainder takes the sign of the first argument: -7.5 + 3 * 2 = -1.5.
    EXPECT_DOUBLE_EQ(FMath::Fmod(-7.5, 2.0), -1.5);
    // A divisor this close to zero gives 0 instead of a meaningless remainder.
    EXPECT_EQ(FMath::Fmod(7.5, 1e-9), 0.0);
    // Slightly out-of-range inputs do not give NaN.
    EXPECT_DOUBLE_EQ(FMath::Acos(1.0000001), 0.0);
    EXPECT_DOUBLE_EQ(FMath::Asin(-1.0000001), -UE_DOUBLE_HALF_PI);
    EXPECT_NEAR(FMath::RadiansToDegrees(UE_DOUBLE_PI), 180.0, 1e-12);
    EXPECT_NEAR(FMath::DegreesToRadians(90.f), UE_HALF_PI, 1e-6f);
    EXPECT_FLOAT_EQ(FMath::RadiansToDegrees(1.f), 57.295776f);
    double S = 0.0;
    double C = 0.0;
    // The sine goes to the first pointer and the cosine to the second. Both have the same type, so
    // swapping them would still compile.
    FMath::SinCos(&S, &C, UE_DOUBLE_HALF_PI);
    EXPECT_NEAR(S, 1.0, 1e-12);
    EXPECT_NEAR(C, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(FMath::InvSqrt(4.0), 0.5);
    // The base comes first: 2 to the power 3 is 8.
    EXPECT_DOUBLE_EQ(FMath::LogX(2.0, 8.0), 3.0);
}

TEST(MathUtility, IntegerHelpers)
{
    EXPECT_TRUE(FMath::IsPowerOfTwo(64));
    EXPECT_FALSE(FMath::IsPowerOfTwo(65));
    EXPECT_TRUE(FMath::IsPowerOfTwo(1u));
    EXPECT_EQ(FMath::DivideAndRoundUp(10, 3), 4);
    // An exact division must not be rounded up; only a remainder, as in 10 / 3, adds one.
    EXPECT_EQ(FMath::DivideAndRoundUp(9, 3), 3);
    EXPECT_EQ(FMath::DivideAndRoundDown(10, 3), 3);
    EXPECT_EQ(FMath::FloorLog2(1u), 0u);
    // 1000 lies between 512 and 1024, so the floor is 9 and the ceiling 10, while the exact power
    // 1024 stays at 10.
    EXPECT_EQ(FMath::FloorLog2(1000u), 9u);
    EXPECT_EQ(FMath::CeilLogTwo(1000u), 10u);
    EXPECT_EQ(FMath::CeilLogTwo(1024u), 10u);
    EXPECT_EQ(FMath::RoundUpToPowerOfTwo(1000u), 1024u);
    // Zero is not a power of two and goes up to the smallest one, 1.
    EXPECT_EQ(FMath::RoundUpToPowerOfTwo(0u), 1u);
}

TEST(MathUtility, WrapStaysInsideTheRange)
{
    struct FCase
    {
        int32 Value;
        int32 Expected;
    };
    // Both ends belong to the range, so 0 and 10 stay as they are. Other values move by the width
    // of 10 until they are inside, which brings 20 down to 10 but lifts -10 to 0.
    const FCase Cases[] = {{5, 5}, {12, 2}, {-3, 7}, {10, 10}, {0, 0}, {25, 5}, {20, 10}, {-10, 0}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FMath::Wrap(Case.Value, 0, 10), Case.Expected) << Case.Value;
    }
    EXPECT_DOUBLE_EQ(FMath::Wrap(370.0, 0.0, 360.0), 10.0);
    EXPECT_DOUBLE_EQ(FMath::Wrap(-30.0, -180.0, 180.0), -30.0);
    // A range of no width gives its bound, since steps of size zero would never bring 3 inside.
    EXPECT_EQ(FMath::Wrap(3, 4, 4), 4);
}

TEST(MathUtility, RangesMapAndClamp)
{
    struct FCase
    {
        FVector2D In;
        FVector2D Out;
        double Value;
        double Clamped;
        double Unclamped;
    };
    // The value becomes a fraction of the input range and is then applied to the output: 20 in 0
    // to 10 is 2, which gives 300, or 200 when held at 1. A reversed input works too: (2.5 - 10) /
    // (0 - 10) = 0.75.
    const FCase Cases[] = {
        {{0.0, 10.0}, {100.0, 200.0}, 5.0, 150.0, 150.0},
        {{0.0, 10.0}, {100.0, 200.0}, 20.0, 200.0, 300.0},
        {{0.0, 10.0}, {100.0, 200.0}, -5.0, 100.0, 50.0},
        {{10.0, 0.0}, {0.0, 1.0}, 2.5, 0.75, 0.75},
        // An empty input range gives the far end once Value reaches it.
        {{3.0, 3.0}, {7.0, 9.0}, 3.0, 9.0, 9.0},
        {{3.0, 3.0}, {7.0, 9.0}, 2.0, 7.0, 7.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Value);
        EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(Case.In, Case.Out, Case.Value), Case.Clamped);
        EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueUnclamped(Case.In, Case.Out, Case.Value), Case.Unclamped);
    }
    EXPECT_FLOAT_EQ(FMath::GetRangePct(2.f, 4.f, 3.f), 0.5f);
    // The fraction is not limited to 1: (5 - 2) / 2 = 1.5.
    EXPECT_DOUBLE_EQ(FMath::GetRangePct(FVector2D(2.0, 4.0), 5.0), 1.5);
}

TEST(MathUtility, EasingCurvesHitTheirEnds)
{
    using FEase = double (*)(double, double, float);
    // Lambdas without captures convert to plain function pointers, so curves with and without an
    // exponent fit in one table.
    const FEase Eases[] = {
        [](double A, double B, float Alpha) { return FMath::InterpEaseIn(A, B, Alpha, 3.f); },
        [](double A, double B, float Alpha) { return FMath::InterpEaseOut(A, B, Alpha, 3.f); },
        [](double A, double B, float Alpha) { return FMath::InterpEaseInOut(A, B, Alpha, 3.f); },
        [](double A, double B, float Alpha) { return FMath::InterpSinIn(A, B, Alpha); },
        [](double A, double B, float Alpha) { return FMath::InterpSinOut(A, B, Alpha); },
        [](double A, double B, float Alpha) { return FMath::InterpSinInOut(A, B, Alpha); },
        [](double A, double B, float Alpha) { return FMath::InterpExpoIn(A, B, Alpha); },
        [](double A, double B, float Alpha) { return FMath::InterpExpoOut(A, B, Alpha); },
        [](double A, double B, float Alpha) { return FMath::InterpExpoInOut(A, B, Alpha); },
        [](double A, double B, float Alpha) { return FMath::InterpCircularIn(A, B, Alpha); },
        [](double A, double B, float Alpha) { return FMath::InterpCircularOut(A, B, Alpha); },
        [](double A, double B, float Alpha) { return FMath::InterpCircularInOut(A, B, Alpha); },
    };
    for (int32 Index = 0; Index < int32(std::size(Eases)); ++Index)
    {
        SCOPED_TRACE(Index);
        // The ends have to be met by the exponential curves as well, although an exponential
        // reaches zero only in the limit.
        EXPECT_NEAR(Eases[Index](10.0, 20.0, 0.f), 10.0, 1e-6);
        EXPECT_NEAR(Eases[Index](10.0, 20.0, 1.f), 20.0, 1e-6);
        const double Mid = Eases[Index](10.0, 20.0, 0.5f);
        // Strictly between the ends, so a curve that has not started or has already finished at
        // the middle fails.
        EXPECT_GT(Mid, 10.0);
        EXPECT_LT(Mid, 20.0);
    }
    // Ease-in starts slowly, ease-out fast, in-out is symmetric.
    EXPECT_NEAR(FMath::InterpEaseIn(0.0, 1.0, 0.5f, 2.f), 0.25, 1e-6);
    // Ease-out is ease-in mirrored: 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(FMath::InterpEaseOut(0.0, 1.0, 0.5f, 2.f), 0.75, 1e-6);
    // Each half runs the curve at double speed and half height: 0.5 * (2 * 0.25)^2 = 0.125, and
    // the second half mirrors it to 0.875.
    EXPECT_NEAR(FMath::InterpEaseInOut(0.0, 1.0, 0.25f, 2.f), 0.125, 1e-6);
    EXPECT_NEAR(FMath::InterpEaseInOut(0.0, 1.0, 0.75f, 2.f), 0.875, 1e-6);
    EXPECT_NEAR(FMath::InterpEaseInOut(0.0, 1.0, 0.5f, 2.f), 0.5, 1e-6);
    // Three steps give the levels 0, 5 and 10. 0.6 * 3 = 1.8 is cut to step 1, which is half of
    // the two gaps; 0.2 * 3 = 0.6 is cut to step 0.
    EXPECT_DOUBLE_EQ(FMath::InterpStep(0.0, 10.0, 0.6f, 3), 5.0);
    EXPECT_DOUBLE_EQ(FMath::InterpStep(0.0, 10.0, 0.2f, 3), 0.0);
}

TEST(MathUtility, LerpSmoothStepAndCubic)
{
    EXPECT_DOUBLE_EQ(FMath::Lerp(10.0, 20.0, 0.25), 12.5);
    // Lerp does not limit alpha: 10 + 10 * 1.5 = 25, beyond the second value.
    EXPECT_FLOAT_EQ(FMath::Lerp(10.f, 20.0, 1.5f), 25.f);
    EXPECT_TRUE(VectorsNear(FMath::Lerp(FVector(0.0), FVector(2.0, 4.0, 6.0), 0.5f), {1.0, 2.0, 3.0}));
    // Values outside the edges are held at 0 or 1, unlike in Lerp.
    EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 10.0, -1.0), 0.0);
    EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 10.0, 10.0), 1.0);
    EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 10.0, 5.0), 0.5);
    // A quarter of the way, x * x * (3 - 2x) = 0.0625 * 2.5 = 0.15625.
    EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 10.0, 2.5), 0.15625);
    // Values and tangents alternate: start value, start tangent, end value, end tangent, then
    // alpha.
    EXPECT_DOUBLE_EQ(FMath::CubicInterp(1.0, 0.0, 3.0, 0.0, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(FMath::CubicInterp(1.0, 0.0, 3.0, 0.0, 1.0), 3.0);
    EXPECT_DOUBLE_EQ(FMath::CubicInterp(1.0, 0.0, 3.0, 0.0, 0.5), 2.0);
    // At alpha 0 the slope is the start tangent, whatever the values and the end tangent are.
    EXPECT_DOUBLE_EQ(FMath::CubicInterpDerivative(0.0, 5.0, 1.0, 7.0, 0.0), 5.0);
}

TEST(MathInterp, FloatInterpToEasesOrStepsAndSnaps)
{
    using FInterpFunction = float (*)(float, float, float, float);
    // The wrappers give both functions one signature, in the order current, target, delta time,
    // speed, so a single table can drive them.
    const FInterpFunction Eases = [](float C, float T, float D, float S)
    { return FMath::FInterpTo(C, T, D, S); };
    const FInterpFunction Steps = [](float C, float T, float D, float S)
    { return FMath::FInterpConstantTo(C, T, D, S); };
    struct FCase
    {
        const char* Name;
        FInterpFunction Interp;
        float Current;
        float Target;
        float DeltaTime;
        float Speed;
        float Expected;
    };
    // Easing covers delta * speed of the gap, so 10 to 0 at 0.05 * 2 gives 9, and a fraction of 5
    // is capped at 1. At zero speed easing jumps to the target but the constant form stays, except
    // in the last row, where the tiny gap is closed before the speed matters.
    const FCase Cases[] = {
        {"zero speed jumps to the target", Eases, 0.f, 10.f, 0.1f, 0.f, 10.f},
        {"negative speed jumps to the target", Eases, 0.f, 10.f, 0.1f, -1.f, 10.f},
        {"moves the fraction delta * speed", Eases, 0.f, 10.f, 0.1f, 5.f, 5.f},
        {"fraction is capped at one", Eases, 0.f, 10.f, 1.f, 5.f, 10.f},
        {"moves down as well", Eases, 10.f, 0.f, 0.05f, 2.f, 9.f},
        {"gap below 1e-4 snaps", Eases, 1.f, 1.00005f, 0.01f, 1.f, 1.00005f},
        {"zero delta time stays", Eases, 3.f, 10.f, 0.f, 5.f, 3.f},
        {"constant: steps by delta * speed", Steps, 0.f, 10.f, 0.1f, 20.f, 2.f},
        {"constant: steps down", Steps, 10.f, 0.f, 0.1f, 20.f, 8.f},
        {"constant: stops at the target", Steps, 0.f, 10.f, 1.f, 20.f, 10.f},
        {"constant: zero speed does not move", Steps, 0.f, 10.f, 1.f, 0.f, 0.f},
        {"constant: tiny gap snaps", Steps, 5.f, 5.00001f, 0.1f, 0.f, 5.00001f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_FLOAT_EQ(Case.Interp(Case.Current, Case.Target, Case.DeltaTime, Case.Speed), Case.Expected);
    }
    static_assert(std::is_same_v<decltype(FMath::FInterpTo(0.f, 1.f, 0.1f, 1.f)), float>);
}

TEST(MathInterp, VectorInterpolation)
{
    const FVector Current(0.0, 0.0, 0.0);
    const FVector Target(10.0, 0.0, 0.0);
    // Zero speed means no smoothing, so the target is returned at once.
    EXPECT_EQ(FMath::VInterpTo(Current, Target, 0.1f, 0.f), Target);
    EXPECT_TRUE(VectorsNear(FMath::VInterpTo(Current, Target, 0.1f, 5.f), {5.0, 0.0, 0.0}, 1e-6));
    EXPECT_EQ(FMath::VInterpTo(Current, Target, 1.f, 5.f), Target);
    // Within 1e-2 (squared 1e-4) counts as arrived.
    EXPECT_EQ(FMath::VInterpTo(Current, FVector(0.005, 0.0, 0.0), 0.001f, 1.f), FVector(0.005, 0.0, 0.0));

    // The gap is 50 long and the step 0.1 * 10 = 1, taken along the straight line, so the axes
    // share it as 0.6 and 0.8.
    EXPECT_TRUE(VectorsNear(FMath::VInterpConstantTo(Current, FVector(30.0, 40.0, 0.0), 0.1f, 10.f),
                            {0.6, 0.8, 0.0}, 1e-6));
    // A step of 100 over a gap of 10 stops at the target and does not overshoot.
    EXPECT_EQ(FMath::VInterpConstantTo(Current, Target, 1.f, 100.f), Target);
    // At zero speed the constant form stays where it is, while VInterpTo above jumps.
    EXPECT_EQ(FMath::VInterpConstantTo(Current, Target, 1.f, 0.f), Current);

    const FVector2D Current2D(0.0, 0.0);
    const FVector2D Target2D(0.0, 10.0);
    EXPECT_TRUE(FMath::Vector2DInterpTo(Current2D, Target2D, 0.1f, 5.f).Equals(FVector2D(0.0, 5.0), 1e-6));
    EXPECT_EQ(FMath::Vector2DInterpTo(Current2D, Target2D, 0.1f, 0.f), Target2D);
    EXPECT_TRUE(
        FMath::Vector2DInterpConstantTo(Current2D, Target2D, 0.1f, 10.f).Equals(FVector2D(0.0, 1.0), 1e-6));
    EXPECT_EQ(FMath::Vector2DInterpConstantTo(Current2D, Target2D, 0.1f, 0.f), Current2D);
}

TEST(MathInterp, RotatorInterpolationTurnsTheShortWay)
{
    const FRotator Current(0.0, 170.0, 0.0);
    const FRotator Target(0.0, -170.0, 0.0);
    // The gap wraps from -340 to +20 and half of it is covered, so the turn passes through 180
    // instead of going back through 0.
    EXPECT_TRUE(RotatorsNear(FMath::RInterpTo(Current, Target, 0.1f, 5.f), {0.0, 180.0, 0.0}, 1e-5));
    EXPECT_EQ(FMath::RInterpTo(Current, Target, 0.f, 5.f), Current);
    EXPECT_EQ(FMath::RInterpTo(Current, Target, 0.1f, 0.f), Target);
    EXPECT_EQ(FMath::RInterpTo(Current, Current, 0.1f, 5.f), Current);
    // The result is normalised.
    const FRotator Stepped =
        FMath::RInterpTo(FRotator(0.0, 350.0, 0.0), FRotator(0.0, 370.0, 0.0), 0.1f, 5.f);
    // Half of the way from 350 to 370 is 360, which has to come back as 0.
    EXPECT_NEAR(Stepped.Yaw, 0.0, 1e-5);

    // The step is 0.1 * 50 = 5 degrees, the short way round.
    EXPECT_TRUE(RotatorsNear(FMath::RInterpConstantTo(Current, Target, 0.1f, 50.f), {0.0, 175.0, 0.0}, 1e-5));
    EXPECT_TRUE(RotatorsNear(FMath::RInterpConstantTo(Current, Target, 1.f, 50.f), Target, 1e-5));
    // Each angle has its own limit of 0.1 * 100 = 10 degrees: pitch goes from 10 to 0, yaw arrives
    // at 5, and roll covers 10 of its 90.
    EXPECT_TRUE(RotatorsNear(
        FMath::RInterpConstantTo(FRotator(10.0, 0.0, 0.0), FRotator(-30.0, 5.0, 90.0), 0.1f, 100.f),
        {0.0, 5.0, 10.0}, 1e-5));
}

TEST(MathInterp, QuaternionInterpolation)
{
    const FQuat Current = FQuat::Identity;
    const FQuat Target = FRotator(0.0, 90.0, 0.0).Quaternion();
    EXPECT_EQ(FMath::QInterpTo(Current, Target, 0.1f, 0.f), Target);
    EXPECT_TRUE(
        QuatsNear(FMath::QInterpTo(Current, Target, 0.1f, 5.f), FRotator(0.0, 45.0, 0.0).Quaternion(), 1e-6));
    // A difference this small is not interpolated. The target itself comes back, which is why
    // exact equality holds.
    EXPECT_EQ(FMath::QInterpTo(Target, Target * FQuat(0.0, 0.0, 0.00001, 1.0), 0.1f, 1.f),
              Target * FQuat(0.0, 0.0, 0.00001, 1.0));
    // Constant speed in radians per second: pi/8 of a pi/2 turn.
    EXPECT_TRUE(QuatsNear(FMath::QInterpConstantTo(Current, Target, 0.1f, float(UE_DOUBLE_PI * 1.25)),
                          FRotator(0.0, 22.5, 0.0).Quaternion(), 1e-6));
    // One radian per second reaches a 45 degree target within a second.
    const FQuat Near = FRotator(0.0, 45.0, 0.0).Quaternion();
    // 45 degrees is about 0.785 radians, less than the step of 1, so the turn ends on the target.
    EXPECT_TRUE(QuatsNear(FMath::QInterpConstantTo(Current, Near, 1.f, 1.f), Near, 1e-9));
    // At zero speed this constant form jumps to the target, unlike those for floats and vectors,
    // which stay.
    EXPECT_EQ(FMath::QInterpConstantTo(Current, Target, 0.1f, 0.f), Target);
}

TEST(MathAngles, UnwindAndDeltaAngles)
{
    struct FCase
    {
        double Angle;
        double Unwound;
    };
    // Each half turn keeps its sign here: -180 stays -180 and -540 becomes -180.
    // FRotator::NormalizeAxis turns -180 into 180 instead, so the two are not interchangeable at
    // the seam.
    const FCase Cases[] = {{190.0, -170.0}, {-190.0, 170.0},  {180.0, 180.0}, {-180.0, -180.0},
                           {540.0, 180.0},  {-540.0, -180.0}, {725.0, 5.0},   {0.0, 0.0}};
    for (const FCase& Case : Cases)
    {
        EXPECT_NEAR(FMath::UnwindDegrees(Case.Angle), Case.Unwound, 1e-9) << Case.Angle;
        // The radian version is held to the same table, converted on both sides.
        EXPECT_NEAR(FMath::UnwindRadians(FMath::DegreesToRadians(Case.Angle)),
                    FMath::DegreesToRadians(Case.Unwound), 1e-9)
            << Case.Angle;
    }
    // The arguments are from and to: 10 - 350 = -340 wraps to +20, and swapping them flips the
    // sign.
    EXPECT_NEAR(FMath::FindDeltaAngleDegrees(350.0, 10.0), 20.0, 1e-9);
    EXPECT_NEAR(FMath::FindDeltaAngleDegrees(10.0, 350.0), -20.0, 1e-9);
    // The float arguments get a looser tolerance than the double ones.
    EXPECT_NEAR(FMath::FindDeltaAngleDegrees(-170.f, 170.f), -20.f, 1e-4);
    EXPECT_NEAR(FMath::FindDeltaAngleRadians(0.0, UE_DOUBLE_PI * 1.5), -UE_DOUBLE_HALF_PI, 1e-9);
}

TEST(MathAngles, ClampAngleToAnArcThatMayWrap)
{
    struct FCase
    {
        double Angle;
        double Min;
        double Max;
        double Expected;
    };
    // The arc runs upwards from Min to Max, so 270 to 90 passes through 0. An angle outside it
    // goes to the nearer end: 200 is 100 away from 300 but 170 away from 30, so it becomes 300,
    // reported as -60.
    const FCase Cases[] = {
        {10.0, -45.0, 45.0, 10.0},    {90.0, -45.0, 45.0, 45.0},   {-90.0, -45.0, 45.0, -45.0},
        {370.0, -45.0, 45.0, 10.0},   {0.0, 270.0, 90.0, 0.0},     {100.0, 270.0, 90.0, 90.0},
        {-100.0, 270.0, 90.0, -90.0}, {350.0, 300.0, 30.0, -10.0}, {200.0, 300.0, 30.0, -60.0},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_NEAR(FMath::ClampAngle(Case.Angle, Case.Min, Case.Max), Case.Expected, 1e-9)
            << Case.Angle << " in [" << Case.Min << ", " << Case.Max << "]";
    }
}

TEST(MathAngles, FixedTurnTurnsTheShortWayByAtMostTheRate)
{
    struct FCase
    {
        float Current;
        float Desired;
        float Rate;
        float Expected;
    };
    // Results are given from 0 up to 360: -30 turned by 10 towards 0 is -20, reported as 340. A
    // rate larger than the gap stops at the desired angle, a rate of zero stays put, and in the
    // last row the negative rate counts by its size and still turns towards the goal.
    const FCase Cases[] = {
        {10.f, 50.f, 15.f, 25.f},  {350.f, 10.f, 15.f, 5.f},  {10.f, 350.f, 15.f, 355.f},
        {10.f, 50.f, 0.f, 10.f},   {10.f, 50.f, 400.f, 50.f}, {350.f, 10.f, 30.f, 10.f},
        {-30.f, 0.f, 10.f, 340.f}, {50.f, 10.f, -15.f, 35.f},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_NEAR(FMath::FixedTurn(Case.Current, Case.Desired, Case.Rate), Case.Expected, 1e-4)
            << Case.Current << " -> " << Case.Desired << " by " << Case.Rate;
    }
}

TEST(MathGeometry, LinesPlanesAndSegments)
{
    // The two points define an endless line: the plane at Z = 1 is met beyond the second point, at
    // Z = 5.
    EXPECT_TRUE(VectorsNear(FMath::LinePlaneIntersection(FVector(1.0, 2.0, 10.0), FVector(1.0, 2.0, 5.0),
                                                         FVector(0.0, 0.0, 1.0), FVector::UpVector),
                            {1.0, 2.0, 1.0}));

    FVector Closest;
    // The arguments are the point, the direction and then the origin. The direction has length 2,
    // so the distance is right only if it is normalised.
    EXPECT_DOUBLE_EQ(
        FMath::PointDistToLine(FVector(5.0, 3.0, 0.0), FVector(2.0, 0.0, 0.0), FVector(0.0), Closest), 3.0);
    EXPECT_TRUE(VectorsNear(Closest, {5.0, 0.0, 0.0}));

    struct FCase
    {
        FVector Point;
        FVector Expected;
    };
    const FVector Start(0.0, 0.0, 0.0);
    const FVector End(10.0, 0.0, 0.0);
    // Points beyond an end are held at that end, and those alongside drop straight onto the
    // segment.
    const FCase Cases[] = {{{-5.0, 1.0, 0.0}, Start},
                           {{15.0, -1.0, 0.0}, End},
                           {{4.0, 3.0, -2.0}, {4.0, 0.0, 0.0}},
                           {{0.0, 5.0, 0.0}, Start}};
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(VectorsNear(FMath::ClosestPointOnSegment(Case.Point, Start, End), Case.Expected));
    }
    // Past the end the distance is measured to the end point: 3 along and 4 across give 5.
    EXPECT_DOUBLE_EQ(FMath::PointDistToSegment(FVector(13.0, 4.0, 0.0), Start, End), 5.0);
    EXPECT_DOUBLE_EQ(FMath::PointDistToSegmentSquared(FVector(4.0, 3.0, 0.0), Start, End), 9.0);
    // The line is not cut off at its points, so X = -5 stays. The point to project comes last
    // here, but first in the segment versions.
    EXPECT_TRUE(VectorsNear(FMath::ClosestPointOnInfiniteLine(Start, End, FVector(-5.0, 2.0, 0.0)),
                            {-5.0, 0.0, 0.0}));
    EXPECT_TRUE(FMath::ClosestPointOnSegment2D(FVector2D(5.0, 5.0), FVector2D(0.0, 0.0), FVector2D(2.0, 0.0))
                    .Equals(FVector2D(2.0, 0.0)));
}

TEST(MathGeometry, SegmentToSegmentClosestPoints)
{
    struct FCase
    {
        const char* Name;
        // The first segment runs from A1 to B1 and the second from A2 to B2; P1 and P2 are the
        // points expected on each.
        FVector A1, B1, A2, B2;
        FVector P1, P2;
    };
    const FCase Cases[] = {
        {"crossing above each other",
         {-1.0, 0.0, 0.0},
         {1.0, 0.0, 0.0},
         {0.0, -1.0, 2.0},
         {0.0, 1.0, 2.0},
         {0.0, 0.0, 0.0},
         {0.0, 0.0, 2.0}},
        {"closest at an end",
         {0.0, 0.0, 0.0},
         {1.0, 0.0, 0.0},
         {3.0, -1.0, 0.0},
         {3.0, 1.0, 0.0},
         {1.0, 0.0, 0.0},
         {3.0, 0.0, 0.0}},
        {"second is a point",
         {0.0, 0.0, 0.0},
         {10.0, 0.0, 0.0},
         {4.0, 3.0, 0.0},
         {4.0, 3.0, 0.0},
         {4.0, 0.0, 0.0},
         {4.0, 3.0, 0.0}},
        {"both are points",
         {1.0, 1.0, 1.0},
         {1.0, 1.0, 1.0},
         {2.0, 2.0, 2.0},
         {2.0, 2.0, 2.0},
         {1.0, 1.0, 1.0},
         {2.0, 2.0, 2.0}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FVector P1;
        FVector P2;
        // The table includes segments shrunk to a point, which have no direction to solve along,
        // so this call has to cope with zero length in either segment or in both.
        FMath::SegmentDistToSegmentSafe(Case.A1, Case.B1, Case.A2, Case.B2, P1, P2);
        EXPECT_TRUE(VectorsNear(P1, Case.P1));
        EXPECT_TRUE(VectorsNear(P2, Case.P2));
    }

    // Parallel segments: any pair at the right distance is fine.
    FVector P1;
    FVector P2;
    FMath::SegmentDistToSegment(FVector(0.0), FVector(4.0, 0.0, 0.0), FVector(1.0, 2.0, 0.0),
                                FVector(3.0, 2.0, 0.0), P1, P2);
    // The segments overlap from X = 1 to X = 3 and lie 2 apart in Y, so the distance is fixed
    // although the pair is not.
    EXPECT_NEAR(FVector::Dist(P1, P2), 2.0, 1e-9);
}

TEST(MathGeometry, ReflectionVector)
{
    // The normal has length 5 and has to be normalised first: (1, 0, -1) - 2 * (-1) * (0, 0, 1) =
    // (1, 0, 1).
    EXPECT_TRUE(VectorsNear(FMath::GetReflectionVector(FVector(1.0, 0.0, -1.0), FVector(0.0, 0.0, 5.0)),
                            {1.0, 0.0, 1.0}));
}

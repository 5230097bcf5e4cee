/*
 * Pins down the conventions for rotations in degrees: which way pitch, yaw and roll turn, how
 * angles wrap, and how rotation matrices are built from one or two axes. Direction tests hold the
 * rotator and its quaternion to the same expected vectors, so that the two forms cannot drift
 * apart unnoticed. Braced rotators are in the order pitch, yaw, roll. Angles a whole turn apart
 * describe the same rotation but differ under ==, which is why several tests also check single
 * components as plain numbers.
 */
#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using MathTest::RotatorsNear;
using MathTest::VectorsNear;

namespace
{
// Sine and cosine of 45 degrees, about 0.7071.
const double HalfSqrt2 = std::sqrt(0.5);
} // namespace

TEST(MathRotator, VectorIsTheForwardDirectionInTheEngineFrame)
{
    struct FCase
    {
        FRotator Rotation;
        FVector Forward;
    };
    // Positive pitch lifts the forward axis from +X towards +Z, and positive yaw turns it from +X
    // towards +Y. In the last row -270 is the same yaw as 90, while the pitch and roll are whole
    // turns.
    const FCase Cases[] = {
        {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}},
        {{0.0, 90.0, 0.0}, {0.0, 1.0, 0.0}},
        {{0.0, -90.0, 0.0}, {0.0, -1.0, 0.0}},
        {{0.0, 180.0, 0.0}, {-1.0, 0.0, 0.0}},
        {{90.0, 0.0, 0.0}, {0.0, 0.0, 1.0}},
        {{-90.0, 0.0, 0.0}, {0.0, 0.0, -1.0}},
        {{45.0, 0.0, 0.0}, {HalfSqrt2, 0.0, HalfSqrt2}},
        {{0.0, 45.0, 0.0}, {HalfSqrt2, HalfSqrt2, 0.0}},
        // Roll spins about the forward axis and leaves it alone.
        {{0.0, 0.0, 90.0}, {1.0, 0.0, 0.0}},
        // Whole turns do not matter.
        {{0.0, 450.0, 0.0}, {0.0, 1.0, 0.0}},
        {{-360.0, -270.0, 720.0}, {0.0, 1.0, 0.0}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(::testing::PrintToString(Case.Rotation));
        // Four routes to one direction: straight from the angles, through the axis getter, through
        // the quaternion, and by rotating the X axis.
        EXPECT_TRUE(VectorsNear(Case.Rotation.Vector(), Case.Forward));
        EXPECT_TRUE(VectorsNear(Case.Rotation.GetForwardVector(), Case.Forward));
        EXPECT_TRUE(VectorsNear(Case.Rotation.Quaternion().GetForwardVector(), Case.Forward));
        EXPECT_TRUE(VectorsNear(Case.Rotation.RotateVector(FVector::ForwardVector), Case.Forward));
    }
}

TEST(MathRotator, RightAndUpVectorsFollowPitchYawAndRoll)
{
    struct FCase
    {
        FRotator Rotation;
        FVector Right;
        FVector Up;
    };
    // The last row fixes the order of the turns. Roll first takes up to (0, 1, 0), and yaw then
    // turns that to (-1, 0, 0); right goes to (0, 0, -1), which a yaw about Z leaves alone.
    const FCase Cases[] = {
        {{0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}},
        {{0.0, 90.0, 0.0}, {-1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}},
        // Nose up: the up axis tips backwards.
        {{90.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {-1.0, 0.0, 0.0}},
        // Positive roll turns clockwise seen from behind: the right wing goes down, the top goes right.
        {{0.0, 0.0, 90.0}, {0.0, 0.0, -1.0}, {0.0, 1.0, 0.0}},
        {{0.0, 90.0, 90.0}, {0.0, 0.0, -1.0}, {-1.0, 0.0, 0.0}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(::testing::PrintToString(Case.Rotation));
        EXPECT_TRUE(VectorsNear(Case.Rotation.GetRightVector(), Case.Right));
        EXPECT_TRUE(VectorsNear(Case.Rotation.GetUpVector(), Case.Up));
        const FQuat Quat = Case.Rotation.Quaternion();
        EXPECT_TRUE(VectorsNear(Quat.GetRightVector(), Case.Right));
        EXPECT_TRUE(VectorsNear(Quat.GetUpVector(), Case.Up));
    }
}

TEST(MathRotator, UnrotateVectorUndoesRotateVector)
{
    const FRotator Rotations[] = {
        {10.0, 20.0, 30.0}, {-80.0, 170.0, -45.0}, {89.9, -179.0, 5.0}, {0.0, 0.0, 0.0}};
    const FVector V(3.0, -7.0, 11.0);
    for (const FRotator& Rotation : Rotations)
    {
        SCOPED_TRACE(::testing::PrintToString(Rotation));
        const FVector Rotated = Rotation.RotateVector(V);
        // A rotation keeps lengths, so any scaling that slips in shows here.
        EXPECT_NEAR(Rotated.Size(), V.Size(), 1e-9);
        EXPECT_TRUE(VectorsNear(Rotation.UnrotateVector(Rotated), V));
        // The matrix and the quaternion agree.
        EXPECT_TRUE(VectorsNear(Rotation.Quaternion().RotateVector(V), Rotated));
        // The inverse cannot be had by negating three non-zero angles, because the turns would
        // then be undone in the wrong order.
        EXPECT_TRUE(VectorsNear(Rotation.GetInverse().RotateVector(Rotated), V));
    }
}

TEST(MathRotator, ClampAxisWrapsIntoZeroTo360)
{
    struct FCase
    {
        double Angle;
        double Expected;
    };
    // Whole turns are dropped first and negative remainders are lifted by 360: -725 leaves -5,
    // which becomes 355.
    const FCase Cases[] = {
        {0.0, 0.0},
        {359.5, 359.5},
        {360.0, 0.0},
        {370.0, 10.0},
        {-10.0, 350.0},
        {-360.0, 0.0},
        {720.5, 0.5},
        {-725.0, 355.0},
        // A tiny negative angle must not come back as 360.
        {-1e-20, 0.0},
    };
    for (const FCase& Case : Cases)
    {
        const double Result = FRotator::ClampAxis(Case.Angle);
        EXPECT_NEAR(Result, Case.Expected, 1e-9) << Case.Angle;
        // The comparison above would accept a result slightly below 0, so both bounds of the
        // half-open range are checked as well.
        EXPECT_GE(Result, 0.0) << Case.Angle;
        EXPECT_LT(Result, 360.0) << Case.Angle;
    }
}

TEST(MathRotator, NormalizeAxisWrapsIntoMinus180To180Inclusive)
{
    struct FCase
    {
        double Angle;
        double Expected;
    };
    // Both half turns map to +180, which leaves one value for each direction: -180 is outside the
    // range and 180 inside. Others move by whole turns, so 190 becomes -170.
    const FCase Cases[] = {
        {0.0, 0.0},     {180.0, 180.0}, {-180.0, 180.0}, {190.0, -170.0}, {-190.0, 170.0},
        {540.0, 180.0}, {360.0, 0.0},   {-359.0, 1.0},   {179.5, 179.5},  {-179.5, -179.5},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_NEAR(FRotator::NormalizeAxis(Case.Angle), Case.Expected, 1e-9) << Case.Angle;
    }

    // Components are wrapped one by one: 270 - 360 = -90, -190 + 360 = 170 and 540 - 360 = 180.
    const FRotator Normalized = FRotator(270.0, -190.0, 540.0).GetNormalized();
    EXPECT_TRUE(RotatorsNear(Normalized, {-90.0, 170.0, 180.0}));
    // Compared as a plain number, so 270, which names the same angle, would fail.
    EXPECT_NEAR(Normalized.Pitch, -90.0, 1e-9);
    const FRotator Denormalized = FRotator(-90.0, 370.0, -0.5).GetDenormalized();
    EXPECT_NEAR(Denormalized.Pitch, 270.0, 1e-9);
    EXPECT_NEAR(Denormalized.Yaw, 10.0, 1e-9);
    EXPECT_NEAR(Denormalized.Roll, 359.5, 1e-9);
}

TEST(MathRotator, EqualsComparesWrappedAngles)
{
    EXPECT_TRUE(FRotator(0.0, 360.0, -720.0).Equals(FRotator::ZeroRotator));
    // The raw values are almost 360 apart, but across the seam at 180 the gap is 0.00002, which is
    // within the default tolerance.
    EXPECT_TRUE(FRotator(0.0, 179.99999, 0.0).Equals(FRotator(0.0, -179.99999, 0.0)));
    EXPECT_FALSE(FRotator(0.0, 10.0, 0.0).Equals(FRotator(0.0, 10.01, 0.0)));
    EXPECT_TRUE(FRotator(360.0, 0.0, 0.00001).IsNearlyZero());
    EXPECT_FALSE(FRotator(0.0, 0.001, 0.0).IsNearlyZero());
    // Whole turns count as exactly zero here, with no tolerance involved.
    EXPECT_TRUE(FRotator(720.0, -360.0, 0.0).IsZero());
    // Plain == does not wrap.
    EXPECT_NE(FRotator(0.0, 360.0, 0.0), FRotator::ZeroRotator);
}

TEST(MathRotator, OperatorsAreComponentWise)
{
    EXPECT_EQ(FRotator(1.0, 2.0, 3.0) + FRotator(10.0, 20.0, 30.0), FRotator(11.0, 22.0, 33.0));
    EXPECT_EQ(FRotator(1.0, 2.0, 3.0) - FRotator(10.0, 20.0, 30.0), FRotator(-9.0, -18.0, -27.0));
    EXPECT_EQ(FRotator(1.0, 2.0, 3.0) * 2.0f, FRotator(2.0, 4.0, 6.0));
    EXPECT_EQ(0.5 * FRotator(2.0, 4.0, 6.0), FRotator(1.0, 2.0, 3.0));
    // The Euler vector holds roll, pitch, yaw, while the constructor takes pitch, yaw, roll, so X
    // = 3 ends up as the roll.
    EXPECT_EQ(FRotator::MakeFromEuler(FVector(3.0, 1.0, 2.0)), FRotator(1.0, 2.0, 3.0));
    EXPECT_EQ(FRotator(1.0, 2.0, 3.0).Euler(), FVector(3.0, 1.0, 2.0));
}

TEST(MathRotator, LerpTakesTheShortWayRound)
{
    // The difference from 170 to -170 wraps to +20, and half of it leads to 180. Blending the raw
    // numbers would give 0, the opposite direction.
    const FRotator Result = FMath::Lerp(FRotator(0.0, 170.0, 0.0), FRotator(0.0, -170.0, 0.0), 0.5);
    EXPECT_TRUE(RotatorsNear(Result, {0.0, 180.0, 0.0}));
}

TEST(MathRotator, WindingAndRemainder)
{
    FRotator Winding;
    FRotator Remainder;
    // The two parts add up to the input: 370 = 360 + 10 and -540 = -720 + 180.
    FRotator(0.0, 370.0, -540.0).GetWindingAndRemainder(Winding, Remainder);
    EXPECT_TRUE(RotatorsNear(Remainder, {0.0, 10.0, 180.0}));
    EXPECT_NEAR(Winding.Yaw, 360.0, 1e-9);
    EXPECT_NEAR(Winding.Roll, -720.0, 1e-9);
}

TEST(MathRotationMatrix, MakeFromXPointsXAndKeepsUpUp)
{
    // The input has length 5, so the builder must normalise it. With Z kept up, X along +Y is a
    // yaw of 90.
    const FMatrix M = FRotationMatrix::MakeFromX(FVector(0.0, 5.0, 0.0));
    EXPECT_TRUE(VectorsNear(M.GetScaledAxis(EAxis::X), {0.0, 1.0, 0.0}));
    EXPECT_TRUE(VectorsNear(M.GetScaledAxis(EAxis::Z), {0.0, 0.0, 1.0}));
    EXPECT_TRUE(RotatorsNear(M.Rotator(), {0.0, 90.0, 0.0}));

    // A vertical X still gives an orthonormal basis.
    const FMatrix Vertical = FRotationMatrix::MakeFromX(FVector(0.0, 0.0, 2.0));
    FVector X;
    FVector Y;
    FVector Z;
    Vertical.GetScaledAxes(X, Y, Z);
    EXPECT_TRUE(VectorsNear(X, {0.0, 0.0, 1.0}));
    // The direction of Y is left open: when X itself points up, the up axis gives no hint, and a
    // unit vector perpendicular to X will do.
    EXPECT_NEAR(Y.Size(), 1.0, 1e-9);
    EXPECT_NEAR(X | Y, 0.0, 1e-9);
    EXPECT_TRUE(VectorsNear(X ^ Y, Z));
}

TEST(MathRotationMatrix, TwoAxisBuildersKeepTheFirstAxisAndAreRightHanded)
{
    // The two are neither unit length nor perpendicular (their dot product is 0.5), so each
    // builder has to normalise the first and straighten the second.
    const FVector Primary(1.0, 1.0, 0.2);
    const FVector Hint(0.0, 0.3, 1.0);
    struct FCase
    {
        const char* Name;
        FMatrix Matrix;
        // The axis that must come out along Primary; the one built from Hint may be moved to make
        // the basis perpendicular.
        EAxis::Type Kept;
    };
    const FCase Cases[] = {
        {"XY", FRotationMatrix::MakeFromXY(Primary, Hint), EAxis::X},
        {"XZ", FRotationMatrix::MakeFromXZ(Primary, Hint), EAxis::X},
        {"YX", FRotationMatrix::MakeFromYX(Primary, Hint), EAxis::Y},
        {"YZ", FRotationMatrix::MakeFromYZ(Primary, Hint), EAxis::Y},
        {"ZX", FRotationMatrix::MakeFromZX(Primary, Hint), EAxis::Z},
        {"ZY", FRotationMatrix::MakeFromZY(Primary, Hint), EAxis::Z},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FVector X;
        FVector Y;
        FVector Z;
        Case.Matrix.GetScaledAxes(X, Y, Z);
        EXPECT_TRUE(VectorsNear(Case.Matrix.GetScaledAxis(Case.Kept), Primary.GetSafeNormal()));
        // This fixes the handedness, and with X and Y of unit length and perpendicular it gives Z
        // unit length too.
        EXPECT_TRUE(VectorsNear(X ^ Y, Z));
        EXPECT_NEAR(X.Size(), 1.0, 1e-9);
        EXPECT_NEAR(Y.Size(), 1.0, 1e-9);
        EXPECT_NEAR(X | Y, 0.0, 1e-9);
    }
}

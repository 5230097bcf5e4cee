/*
 * Checks quaternion rotations, often by reaching the same result along a second path: through a
 * rotator, a matrix, or the vectors being rotated. Tables of rotators drive the conversion tests,
 * split by whether the angles themselves must come back or only the orientation. Most comparisons
 * go through QuatsNear, which accepts either sign, so tests where the sign matters compare in
 * another way. Angles are in degrees in rotators and in radians elsewhere.
 */
#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using MathTest::QuatsNear;
using MathTest::RotatorsNear;
using MathTest::VectorsNear;

namespace
{
// Rotators already in the ranges a conversion back produces: pitch in (-90, 90), yaw and roll in
// (-180, 180], so the round trip must give them back.
const FRotator NormalRotators[] = {
    {0.0, 0.0, 0.0},        {10.0, 20.0, 30.0},    {-45.0, 135.0, -60.0},    {89.9, 45.0, 10.0},
    {-89.9, -120.0, 170.0}, {89.88, 0.0, 0.0},     {0.0, 180.0, 0.0},        {0.0, -179.5, 179.5},
    {30.0, 90.0, -90.0},    {-60.0, -45.0, 135.0}, {5.0, 179.999, -179.999},
};

// Rotators outside those ranges (whole turns, pitch past the pole): the round trip gives another
// rotator of the same orientation.
const FRotator WrappedRotators[] = {
    {0.0, 359.0, 0.0}, {0.0, -270.0, 0.0},  {0.0, 540.0, 720.0},
    {120.0, 0.0, 0.0}, {-100.0, 30.0, 0.0}, {200.0, 10.0, 20.0},
};

// The three axes settle a rotation completely; the last vector mixes all components and is not of
// unit length.
const FVector ProbeVectors[] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {3.0, -2.0, 5.0}};
} // namespace

TEST(MathQuat, RotatorRoundTripGivesTheSameRotator)
{
    for (const FRotator& Rotator : NormalRotators)
    {
        SCOPED_TRACE(::testing::PrintToString(Rotator));
        const FQuat Quat = Rotator.Quaternion();
        EXPECT_NEAR(Quat.Size(), 1.0, 1e-12);
        // Looser than the default because near the pole a tiny rounding error in the quaternion
        // becomes a much larger one in the angles.
        EXPECT_TRUE(RotatorsNear(Quat.Rotator(), Rotator, 1e-6));
        EXPECT_TRUE(RotatorsNear(FRotator(FQuat(Rotator)), Rotator, 1e-6));
    }
}

TEST(MathQuat, WrappedRotatorsRoundTripToTheSameOrientation)
{
    for (const FRotator& Rotator : WrappedRotators)
    {
        SCOPED_TRACE(::testing::PrintToString(Rotator));
        // The angles cannot be compared here: pitch 120 comes back as pitch 60 with yaw and roll
        // each turned by 180.
        const FRotator Back = Rotator.Quaternion().Rotator();
        EXPECT_TRUE(QuatsNear(Back.Quaternion(), Rotator.Quaternion(), 1e-9));
        EXPECT_GE(Back.Pitch, -90.0);
        EXPECT_LE(Back.Pitch, 90.0);
        for (const FVector& V : ProbeVectors)
        {
            // Rotating vectors checks the orientation without relying on the quaternion
            // comparison.
            EXPECT_TRUE(VectorsNear(Back.RotateVector(V), Rotator.RotateVector(V), 1e-9));
        }
    }
}

TEST(MathQuat, StraightUpAndDownKeepTheOrientation)
{
    // At +-90 pitch yaw and roll turn about the same axis; the conversion folds them together.
    const FRotator Poles[] = {{90.0, 30.0, 0.0}, {90.0, 0.0, 40.0}, {-90.0, 70.0, 20.0}, {-90.0, -10.0, 0.0}};
    for (const FRotator& Rotator : Poles)
    {
        SCOPED_TRACE(::testing::PrintToString(Rotator));
        const FRotator Back = Rotator.Quaternion().Rotator();
        // The absolute value hides which pole was reached; the orientation check on the next line
        // would catch a wrong one.
        EXPECT_DOUBLE_EQ(FMath::Abs(Back.Pitch), 90.0);
        EXPECT_TRUE(QuatsNear(Back.Quaternion(), Rotator.Quaternion(), 1e-9));
    }

    // Just short of the pole the pitch snaps to it; the orientation moves by that last bit only.
    const FRotator NearPole(89.99, 20.0, 0.0);
    // The snap moves the pitch by 0.01 degrees, about 1.75e-4 radians, which fits both limits
    // below. The table's 89.9 and 89.88 must not snap, or their round trip would miss by about
    // 0.1.
    const FRotator Snapped = NearPole.Quaternion().Rotator();
    EXPECT_DOUBLE_EQ(Snapped.Pitch, 90.0);
    EXPECT_TRUE(VectorsNear(Snapped.Vector(), NearPole.Vector(), 2e-4));
    EXPECT_LT(Snapped.Quaternion().AngularDistance(NearPole.Quaternion()), FMath::DegreesToRadians(0.011));
}

TEST(MathQuat, QuaternionMatrixAndRotatorAgree)
{
    for (const FRotator& Rotator : NormalRotators)
    {
        SCOPED_TRACE(::testing::PrintToString(Rotator));
        const FQuat Quat = Rotator.Quaternion();
        // Built from the rotator and not from the quaternion, so the checks below compare two
        // separate conversions.
        const FRotationMatrix Matrix(Rotator);
        EXPECT_TRUE(QuatsNear(FQuat(Matrix), Quat, 1e-9));
        EXPECT_TRUE(RotatorsNear(Matrix.Rotator(), Rotator, 1e-6));
        EXPECT_TRUE(Quat.ToMatrix().Equals(Matrix, 1e-12));
        for (const FVector& V : ProbeVectors)
        {
            EXPECT_TRUE(VectorsNear(Quat.RotateVector(V), Matrix.TransformVector(V)));
            EXPECT_TRUE(VectorsNear(Quat.UnrotateVector(Quat.RotateVector(V)), V));
        }
    }
}

TEST(MathQuat, ProductAppliesTheRightHandSideFirst)
{
    // Yaw takes forward to right and pitch takes forward to up. Two turns about different axes are
    // needed, since turns about one axis give the same result in either order.
    const FQuat Yaw = FRotator(0.0, 90.0, 0.0).Quaternion();
    const FQuat Pitch = FRotator(90.0, 0.0, 0.0).Quaternion();
    // Pitch first (forward goes up), then yaw (up stays up).
    EXPECT_TRUE(VectorsNear((Yaw * Pitch).RotateVector(FVector::ForwardVector), {0.0, 0.0, 1.0}));
    // Yaw first (forward goes right), then pitch about world Y (right stays right).
    EXPECT_TRUE(VectorsNear((Pitch * Yaw).RotateVector(FVector::ForwardVector), {0.0, 1.0, 0.0}));

    const FQuat A = FRotator(10.0, 20.0, 30.0).Quaternion();
    const FQuat B = FRotator(-40.0, 50.0, 60.0).Quaternion();
    const FVector V(1.0, 2.0, 3.0);
    EXPECT_TRUE(VectorsNear((A * B).RotateVector(V), A.RotateVector(B.RotateVector(V))));
    // A quaternion times a vector rotates the vector, so the grouping may change but the order may
    // not.
    EXPECT_TRUE(VectorsNear((A * B) * V, A * (B * V)));
    // A rotator is yaw * pitch * roll.
    EXPECT_TRUE(QuatsNear(FRotator(10.0, 20.0, 30.0).Quaternion(),
                          FRotator(0.0, 20.0, 0.0).Quaternion() * FRotator(10.0, 0.0, 0.0).Quaternion() *
                              FRotator(0.0, 0.0, 30.0).Quaternion()));
}

TEST(MathQuat, AxisAngleConstructionAndDecomposition)
{
    // A positive turn about up takes forward to right, the same sense as a positive yaw.
    const FQuat Quarter(FVector::UpVector, UE_DOUBLE_HALF_PI);
    EXPECT_TRUE(VectorsNear(Quarter.RotateVector(FVector::ForwardVector), FVector::RightVector));
    EXPECT_TRUE(QuatsNear(Quarter, FRotator(0.0, 90.0, 0.0).Quaternion()));

    FVector Axis;
    double Angle = 0.0;
    // The axis already has unit length (0.36 + 0.64 = 1), so it must come back unscaled.
    FQuat(FVector(0.0, 0.6, 0.8), 1.25).ToAxisAndAngle(Axis, Angle);
    EXPECT_TRUE(VectorsNear(Axis, {0.0, 0.6, 0.8}));
    EXPECT_NEAR(Angle, 1.25, 1e-12);
    EXPECT_NEAR(Quarter.GetAngle(), UE_DOUBLE_HALF_PI, 1e-12);
    // No rotation has no axis of its own; the X axis is the fallback.
    EXPECT_EQ(FQuat::Identity.GetRotationAxis(), FVector::XAxisVector);
}

TEST(MathQuat, InverseUndoesTheRotation)
{
    const FQuat Q = FRotator(25.0, -70.0, 110.0).Quaternion();
    // Both orders are checked, since the product of quaternions depends on order in general.
    EXPECT_TRUE((Q * Q.Inverse()).IsIdentity(1e-12));
    EXPECT_TRUE((Q.Inverse() * Q).IsIdentity(1e-12));
    EXPECT_TRUE(
        VectorsNear(Q.Inverse().RotateVector(Q.RotateVector(FVector(4.0, 5.0, 6.0))), {4.0, 5.0, 6.0}));
}

TEST(MathQuat, NormalizeScalesOrFallsBackToIdentity)
{
    // Its size is the square root of 8, so Z and W each become about 0.707, which is a 90 degree
    // turn about up.
    FQuat Scaled(0.0, 0.0, 2.0, 2.0);
    Scaled.Normalize();
    EXPECT_NEAR(Scaled.Size(), 1.0, 1e-12);
    EXPECT_TRUE(QuatsNear(Scaled, FQuat(FVector::UpVector, UE_DOUBLE_HALF_PI)));

    // Not zero, but too short to give a reliable direction: its squared size is 1e-10. It becomes
    // the identity and is not scaled up.
    FQuat Degenerate(1e-5, 0.0, 0.0, 0.0);
    Degenerate.Normalize();
    EXPECT_EQ(Degenerate, FQuat::Identity);
    EXPECT_EQ(FQuat(ForceInitToZero).GetNormalized(), FQuat::Identity);
    // A default quaternion is the identity, not all zeros; zeros must be asked for, as above.
    EXPECT_EQ(FQuat(), FQuat::Identity);
}

TEST(MathQuat, EqualsAcceptsTheNegatedQuaternion)
{
    const FQuat Q = FRotator(10.0, 20.0, 30.0).Quaternion();
    EXPECT_TRUE(Q.Equals(-Q));
    EXPECT_NE(Q, -Q);
    // One degree of roll is enough to count as different.
    EXPECT_FALSE(Q.Equals(FRotator(10.0, 20.0, 31.0).Quaternion()));
    EXPECT_TRUE(FQuat(0.0, 0.0, 0.0, -1.0).IsIdentity());
}

TEST(MathQuat, SlerpFollowsTheShorterArc)
{
    const FQuat Start = FQuat::Identity;
    // W is about 0.707, so -End has a negative dot product with Start. Followed without a flip,
    // the path to it is 270 degrees the other way, and half of that is the -135 expected below.
    const FQuat End = FRotator(0.0, 90.0, 0.0).Quaternion();
    EXPECT_TRUE(QuatsNear(FQuat::Slerp(Start, End, 0.5), FRotator(0.0, 45.0, 0.0).Quaternion()));
    EXPECT_TRUE(QuatsNear(FQuat::Slerp(Start, End, 0.0), Start));
    EXPECT_TRUE(QuatsNear(FQuat::Slerp(Start, End, 1.0), End));
    // The negated end is the same rotation: the path must still be the 90 degree one.
    EXPECT_TRUE(QuatsNear(FQuat::Slerp(Start, -End, 0.5), FRotator(0.0, 45.0, 0.0).Quaternion()));
    // The full path does not flip, so it goes the long way round for the negated end.
    EXPECT_TRUE(QuatsNear(FQuat::SlerpFullPath(Start, -End, 0.5), FRotator(0.0, -135.0, 0.0).Quaternion()));
    // Nearly equal inputs use the linear blend and stay normalised.
    const FQuat Near = FRotator(0.0, 0.001, 0.0).Quaternion();
    // The arc formula divides by the sine of the angle, which is almost 0 here; a straight blend
    // avoids that but shortens the result unless it is normalised.
    EXPECT_NEAR(FQuat::Slerp(Start, Near, 0.5).Size(), 1.0, 1e-12);
    EXPECT_TRUE(QuatsNear(FMath::Lerp(Start, End, 0.5), FRotator(0.0, 45.0, 0.0).Quaternion()));

    // The result is normalised here because a straight blend falls short of unit length. At 0.5 it
    // still halves the angle exactly; other fractions would differ from Slerp.
    const FQuat Fast = FQuat::FastLerp(Start, -End, 0.5).GetNormalized();
    EXPECT_TRUE(QuatsNear(Fast, FRotator(0.0, 45.0, 0.0).Quaternion()));
}

TEST(MathQuat, AngularDistanceIgnoresTheSign)
{
    const FQuat Yaw90 = FRotator(0.0, 90.0, 0.0).Quaternion();
    EXPECT_NEAR(FQuat::Identity.AngularDistance(Yaw90), UE_DOUBLE_HALF_PI, 1e-9);
    // The looser tolerance allows for taking an angle from a cosine near 1, where a rounding error
    // of 1e-16 already shows as about 1e-8.
    EXPECT_NEAR(Yaw90.AngularDistance(-Yaw90), 0.0, 1e-6);
    // Half a turn is the farthest two orientations can be apart.
    EXPECT_NEAR(FQuat::Identity.AngularDistance(FRotator(0.0, 180.0, 0.0).Quaternion()), UE_DOUBLE_PI, 1e-6);
}

TEST(MathQuat, FindBetweenRotatesTheFirstVectorOntoTheSecond)
{
    struct FCase
    {
        FVector From;
        FVector To;
    };
    // Equal vectors need no turn, and opposite ones have a zero cross product, so the axis has to
    // be chosen some other way.
    const FCase Cases[] = {
        {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}},
        {{0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}},
        {{1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}},
        // Opposite directions: any half turn will do.
        {{1.0, 0.0, 0.0}, {-1.0, 0.0, 0.0}},
        {{0.0, 0.0, 1.0}, {0.0, 0.0, -1.0}},
        {{0.6, 0.0, 0.8}, {-0.6, 0.0, -0.8}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(::testing::PrintToString(Case.From) + " -> " + ::testing::PrintToString(Case.To));
        const FQuat Between = FQuat::FindBetweenNormals(Case.From, Case.To);
        EXPECT_NEAR(Between.Size(), 1.0, 1e-12);
        // Tests where the vector lands and not the quaternion itself, because opposite vectors
        // have no single right answer.
        EXPECT_TRUE(VectorsNear(Between.RotateVector(Case.From), Case.To));
        // Lengths 3 and 0.5 must not matter: the result has to be a pure rotation and not a scale.
        const FQuat BetweenLong = FQuat::FindBetweenVectors(Case.From * 3.0, Case.To * 0.5);
        EXPECT_TRUE(VectorsNear(BetweenLong.RotateVector(Case.From), Case.To));
    }
    // Many rotations take forward to right; this asks for the direct one, with no extra turn about
    // the target.
    EXPECT_TRUE(QuatsNear(FQuat::FindBetweenNormals(FVector::ForwardVector, FVector::RightVector),
                          FRotator(0.0, 90.0, 0.0).Quaternion()));
}

TEST(MathQuat, SwingTwistRecomposes)
{
    const FQuat Q = FRotator(30.0, 40.0, 50.0).Quaternion();
    FQuat Swing;
    FQuat Twist;
    Q.ToSwingTwist(FVector::ForwardVector, Swing, Twist);
    // The order matters: the twist applies first and the swing second.
    EXPECT_TRUE(QuatsNear(Swing * Twist, Q));
    // The twist turns about the twist axis only.
    EXPECT_TRUE(VectorsNear(Twist.RotateVector(FVector::ForwardVector), FVector::ForwardVector));
}

TEST(MathQuat, LogAndExpAreInverse)
{
    const FQuat Q = FRotator(15.0, -25.0, 35.0).Quaternion();
    EXPECT_TRUE(QuatsNear(Q.Log().Exp(), Q));
    // The logarithm of a unit quaternion has only a vector part, which holds the axis scaled by
    // half the angle.
    EXPECT_DOUBLE_EQ(Q.Log().W, 0.0);
}

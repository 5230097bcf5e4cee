/*
 * Pins down the numeric behaviour of the engine's vector types and their hashes, using inputs
 * whose results can be worked out by hand. Most checks call one operation on literal values and
 * compare the result exactly, or within a small tolerance where rounding may show. Tests with many
 * similar inputs walk a local table and name or print the failing entry. No test depends on
 * another, so they can run in any order.
 */
#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double Tolerance = 1e-9;

// The expectation fails at this line rather than in the calling test, so callers that loop over a
// table add a SCOPED_TRACE to show which entry was being checked.
void ExpectVectorNear(const FVector& Actual, const FVector& Expected)
{
    EXPECT_TRUE(MathTest::VectorsNear(Actual, Expected, Tolerance));
}
} // namespace

TEST(MathVector, SafeNormalFollowsTheUnitTinyAndZeroRule)
{
    struct FCase
    {
        const char* Name;
        FVector Input;
        // This is the threshold handed to GetSafeNormal and is compared with the squared length.
        // Inside the struct it hides the file-wide Tolerance, which ExpectVectorNear still uses
        // for the comparison.
        double Tolerance;
        FVector Expected;
    };
    // The square root turns a wanted squared length into a single component. These two sit one
    // percent either side of 1e-8, far enough that rounding when squaring cannot push them across
    // the limit.
    const double JustAbove = std::sqrt(1.01e-8);
    const double JustBelow = std::sqrt(0.99e-8);
    const FCase Cases[] = {
        {"long vector is divided by its length", {3.0, 0.0, 4.0}, UE_DOUBLE_SMALL_NUMBER, {0.6, 0.0, 0.8}},
        {"zero gives zero", {0.0, 0.0, 0.0}, UE_DOUBLE_SMALL_NUMBER, {0.0, 0.0, 0.0}},
        {"tiny gives zero", {1e-5, 1e-5, 0.0}, UE_DOUBLE_SMALL_NUMBER, {0.0, 0.0, 0.0}},
        {"squared length just above 1e-8 is normalised",
         {JustAbove, 0.0, 0.0},
         UE_DOUBLE_SMALL_NUMBER,
         {1.0, 0.0, 0.0}},
        {"squared length just below 1e-8 gives zero",
         {0.0, -JustBelow, 0.0},
         UE_DOUBLE_SMALL_NUMBER,
         {0.0, 0.0, 0.0}},
        // Exactly unit is returned as is even when the tolerance would reject it.
        {"exactly unit skips the tolerance", {0.0, -1.0, 0.0}, 2.0, {0.0, -1.0, 0.0}},
        // Squared length equal to the tolerance is "at least" the tolerance.
        {"squared length at the tolerance is normalised", {2.0, 0.0, 0.0}, 4.0, {1.0, 0.0, 0.0}},
        {"squared length under a custom tolerance gives zero", {1.9, 0.0, 0.0}, 4.0, {0.0, 0.0, 0.0}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Three outcomes are covered. {3, 0, 4} has squared length 25 and is divided by 5; {1e-5,
        // 1e-5, 0} has 2e-10, below 1e-8, and gives zero; {0, -1, 0} has exactly 1 and comes back
        // even with a threshold of 2. With the threshold at 4, a length of 2 passes (4) but 1.9
        // does not (3.61).
        ExpectVectorNear(Case.Input.GetSafeNormal(Case.Tolerance), Case.Expected);
    }
}

TEST(MathVector, SafeNormalReturnsTheFallbackForShortVectors)
{
    // A non-zero fallback can be told apart from the default zero result. Its Z of 1 also shows
    // that the 2D variant hands it back whole instead of flattening it.
    const FVector Fallback(0.0, 0.0, 1.0);
    EXPECT_EQ(FVector(1e-6, 0.0, 0.0).GetSafeNormal(UE_DOUBLE_SMALL_NUMBER, Fallback), Fallback);
    EXPECT_EQ(FVector(1e-6, 0.0, 0.0).GetSafeNormal2D(UE_DOUBLE_SMALL_NUMBER, Fallback), Fallback);
}

TEST(MathVector, SafeNormal2DUsesOnlyTheHorizontalPart)
{
    struct FCase
    {
        const char* Name;
        FVector Input;
        FVector Expected;
    };
    const FCase Cases[] = {
        {"Z is dropped before normalising", {3.0, 4.0, 50.0}, {0.6, 0.8, 0.0}},
        {"planar unit with height keeps X and Y", {1.0, 0.0, 7.0}, {1.0, 0.0, 0.0}},
        {"vertical vector gives zero", {0.0, 0.0, 5.0}, {0.0, 0.0, 0.0}},
        {"tiny planar part gives zero however tall", {1e-5, 1e-5, 100.0}, {0.0, 0.0, 0.0}},
        {"planar part just above 1e-8 is normalised", {0.0, std::sqrt(1.01e-8), 3.0}, {0.0, 1.0, 0.0}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Only X and Y count towards the length, and Z of the result is zero. {3, 4, 50} is
        // divided by 5, while {1e-5, 1e-5, 100} has a planar squared length of 2e-10 and gives
        // zero despite its height. No tolerance is passed, so the table also fixes where the
        // default lies.
        ExpectVectorNear(Case.Input.GetSafeNormal2D(), Case.Expected);
    }
}

TEST(MathVector, NormalizeLeavesShortVectorsAloneAndReportsIt)
{
    // The squared length is 1e-10, too short to normalise. In-place Normalize then returns false
    // and keeps the old value, where GetSafeNormal would give zero, so callers must look at the
    // result before treating the vector as unit length.
    FVector Tiny(1e-5, 0.0, 0.0);
    EXPECT_FALSE(Tiny.Normalize());
    EXPECT_EQ(Tiny, FVector(1e-5, 0.0, 0.0));

    FVector Long(0.0, 10.0, 0.0);
    EXPECT_TRUE(Long.Normalize());
    EXPECT_EQ(Long, FVector(0.0, 1.0, 0.0));
}

TEST(MathVector, CrossAndDotFollowTheEngineAxes)
{
    // Forward cross right is up, and right cross up is forward; swapping the operands would flip
    // the sign. Both ^ and | bind more loosely than == and +, so they need parentheses inside
    // larger expressions.
    EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
    EXPECT_EQ(FVector::CrossProduct(FVector::RightVector, FVector::UpVector), FVector::ForwardVector);
    // 1*4 + 2*(-5) + 3*6 = 12.
    EXPECT_DOUBLE_EQ(FVector(1.0, 2.0, 3.0) | FVector(4.0, -5.0, 6.0), 12.0);
    EXPECT_DOUBLE_EQ(FVector::DotProduct(FVector(1.0, 2.0, 3.0), FVector(1.0, 1.0, 1.0)), 6.0);
}

TEST(MathVector, SizesAndDistancesIn3DAnd2D)
{
    const FVector A(1.0, 2.0, 3.0);
    // B - A is (3, 4, 12), the same vector the size checks use, so distances and sizes must agree:
    // 9 + 16 + 144 = 169 in 3D, and 9 + 16 = 25 once Z is left out.
    const FVector B(4.0, 6.0, 15.0);
    EXPECT_DOUBLE_EQ(FVector(3.0, 4.0, 12.0).Size(), 13.0);
    EXPECT_DOUBLE_EQ(FVector(3.0, 4.0, 12.0).SizeSquared(), 169.0);
    EXPECT_DOUBLE_EQ(FVector(3.0, 4.0, 12.0).Size2D(), 5.0);
    EXPECT_DOUBLE_EQ(FVector(3.0, 4.0, 12.0).SizeSquared2D(), 25.0);
    EXPECT_DOUBLE_EQ(FVector::Dist(A, B), 13.0);
    EXPECT_DOUBLE_EQ(FVector::DistSquared(A, B), 169.0);
    EXPECT_DOUBLE_EQ(FVector::Dist2D(A, B), 5.0);
    EXPECT_DOUBLE_EQ(FVector::DistSquared2D(A, B), 25.0);
}

TEST(MathVector, ClampingToSizes)
{
    ExpectVectorNear(FVector(30.0, 0.0, 40.0).GetClampedToMaxSize(5.0), {3.0, 0.0, 4.0});
    EXPECT_EQ(FVector(3.0, 0.0, 4.0).GetClampedToMaxSize(10.0), FVector(3.0, 0.0, 4.0));
    // A maximum this close to zero gives exactly zero, not a very short vector.
    EXPECT_EQ(FVector(3.0, 0.0, 4.0).GetClampedToMaxSize(1e-5), FVector::ZeroVector);
    // Only the planar length of 50 is scaled down to 5; Z passes through unchanged.
    ExpectVectorNear(FVector(30.0, 40.0, 7.0).GetClampedToMaxSize2D(5.0), {3.0, 4.0, 7.0});
    // Length 0.5 is raised to the minimum 2, a factor of 4. On the next line length 50 is lowered
    // to the maximum 10, a factor of 0.2.
    ExpectVectorNear(FVector(0.3, 0.0, 0.4).GetClampedToSize(2.0, 10.0), {1.2, 0.0, 1.6});
    ExpectVectorNear(FVector(30.0, 0.0, 40.0).GetClampedToSize(2.0, 10.0), {6.0, 0.0, 8.0});
    // A zero vector has no direction to stretch along, so it stays zero even though that is below
    // the minimum.
    EXPECT_EQ(FVector::ZeroVector.GetClampedToSize(2.0, 10.0), FVector::ZeroVector);
    // Each component is clamped to [-2, 2] by itself, so unlike the length clamps this can change
    // the direction.
    EXPECT_EQ(FVector(5.0, -7.0, 1.0).BoundToCube(2.0), FVector(2.0, -2.0, 1.0));
}

TEST(MathVector, ProjectionsAndMirror)
{
    const FVector V(3.0, 4.0, 5.0);
    // The target need not be unit length: the dot product 8 over the squared length 4 gives 2, and
    // 2 * (0, 2, 0) is (0, 4, 0).
    ExpectVectorNear(V.ProjectOnTo(FVector(0.0, 2.0, 0.0)), {0.0, 4.0, 0.0});
    ExpectVectorNear(V.ProjectOnToNormal(FVector::UpVector), {0.0, 0.0, 5.0});
    ExpectVectorNear(FVector::VectorPlaneProject(V, FVector::UpVector), {3.0, 4.0, 0.0});
    // The plane passes through Z = 2, so the point drops 3 along the normal and lands at that
    // height, not at zero.
    ExpectVectorNear(FVector::PointPlaneProject(V, FVector(0.0, 0.0, 2.0), FVector::UpVector),
                     {3.0, 4.0, 2.0});
    ExpectVectorNear(V.MirrorByVector(FVector::UpVector), {3.0, 4.0, -5.0});
}

TEST(MathVector, RotateAngleAxisTurnsLikePositiveYaw)
{
    // Angles are in degrees, and a positive turn about up takes forward to right. The part along
    // the axis is untouched, as the Z of 5 shows below.
    ExpectVectorNear(FVector::ForwardVector.RotateAngleAxis(90.0, FVector::UpVector), FVector::RightVector);
    ExpectVectorNear(FVector::ForwardVector.RotateAngleAxis(-90.0, FVector::UpVector), FVector::LeftVector);
    ExpectVectorNear(FVector(1.0, 0.0, 5.0).RotateAngleAxis(180.0, FVector::UpVector), {-1.0, 0.0, 5.0});
    // The same turn as a rotator's yaw.
    ExpectVectorNear(FVector(2.0, 1.0, 3.0).RotateAngleAxis(30.0, FVector::UpVector),
                     FRotator(0.0, 30.0, 0.0).RotateVector(FVector(2.0, 1.0, 3.0)));
}

TEST(MathVector, RotationPointsTheRotatorAlongTheVector)
{
    struct FCase
    {
        FVector Direction;
        FRotator Expected;
    };
    const FCase Cases[] = {
        {{1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},    {{0.0, 1.0, 0.0}, {0.0, 90.0, 0.0}},
        {{0.0, -3.0, 0.0}, {0.0, -90.0, 0.0}}, {{-1.0, 0.0, 0.0}, {0.0, 180.0, 0.0}},
        {{0.0, 0.0, 2.0}, {90.0, 0.0, 0.0}},   {{1.0, 0.0, 1.0}, {45.0, 0.0, 0.0}},
        {{1.0, 1.0, 0.0}, {0.0, 45.0, 0.0}},
    };
    for (const FCase& Case : Cases)
    {
        // Directions have different lengths on purpose: only the direction matters, and roll stays
        // zero. Straight up gives pitch 90 with yaw 0.
        const FRotator Rotation = Case.Direction.Rotation();
        EXPECT_TRUE(Rotation.Equals(Case.Expected, 1e-9))
            << Case.Direction.X << "," << Case.Direction.Y << "," << Case.Direction.Z << " -> "
            << Rotation.Pitch << "," << Rotation.Yaw;
        // The quaternion form agrees with the rotator form.
        EXPECT_TRUE(Case.Direction.ToOrientationQuat().Equals(Rotation.Quaternion(), 1e-12));
        // Going back through the rotator loses the length, so the result is compared with the
        // normalised direction.
        ExpectVectorNear(Rotation.Vector(), Case.Direction.GetSafeNormal());
    }
}

TEST(MathVector, HeadingAndPlanarCosine)
{
    // Headings are in radians, measured from X towards Y, and ignore Z.
    EXPECT_NEAR(FVector(0.0, 1.0, 3.0).HeadingAngle(), UE_DOUBLE_HALF_PI, Tolerance);
    EXPECT_NEAR(FVector(0.0, -1.0, 0.0).HeadingAngle(), -UE_DOUBLE_HALF_PI, Tolerance);
    EXPECT_NEAR(FVector(-2.0, 0.0, 0.0).HeadingAngle(), UE_DOUBLE_PI, Tolerance);
    // Without Z these are (1, 0) and (1, 1), 45 degrees apart, so the large opposite heights must
    // not matter.
    EXPECT_NEAR(FVector(1.0, 0.0, 100.0).CosineAngle2D(FVector(1.0, 1.0, -50.0)), std::sqrt(0.5), Tolerance);
}

TEST(MathVector, ComponentHelpers)
{
    FVector V(-3.0, 7.0, 2.0);
    EXPECT_DOUBLE_EQ(V[0], -3.0);
    // Writing through the index changes the vector itself, so the expectations below use (-3, 7,
    // 5).
    V[2] = 5.0;
    EXPECT_DOUBLE_EQ(V.Z, 5.0);
    EXPECT_DOUBLE_EQ(V.GetMax(), 7.0);
    EXPECT_DOUBLE_EQ(V.GetMin(), -3.0);
    EXPECT_DOUBLE_EQ(V.GetAbsMin(), 3.0);
    EXPECT_EQ(V.GetAbs(), FVector(3.0, 7.0, 5.0));
    EXPECT_EQ(V.GetSignVector(), FVector(-1.0, 1.0, 1.0));
    EXPECT_EQ(FVector::Max(V, FVector(0.0)), FVector(0.0, 7.0, 5.0));
    EXPECT_DOUBLE_EQ(V.GetComponentForAxis(EAxis::Y), 7.0);
    // IsNearlyZero allows a small default tolerance, while IsZero on the next line accepts no
    // deviation.
    EXPECT_TRUE(FVector(1e-5, -1e-5, 0.0).IsNearlyZero());
    EXPECT_FALSE(FVector(1e-5, 0.0, 0.0).IsZero());
    EXPECT_TRUE(FVector(1.0, 2.0, 3.0).Equals(FVector(1.00005, 2.0, 2.99995)));
    EXPECT_FALSE(FVector(1.0, 2.0, 3.0).Equals(FVector(1.001, 2.0, 3.0)));
}

TEST(MathVector, ScalarOperatorsWorkOnBothSides)
{
    const FVector V(1.0, -2.0, 4.0);
    EXPECT_EQ(V * 2.0f, FVector(2.0, -4.0, 8.0));
    EXPECT_EQ(2 * V, FVector(2.0, -4.0, 8.0));
    EXPECT_EQ(V / 2.0, FVector(0.5, -1.0, 2.0));
    // Vector times vector multiplies per component; the dot product is the | operator.
    EXPECT_EQ(V * FVector(2.0, 3.0, 0.5), FVector(2.0, -6.0, 2.0));
    EXPECT_EQ(-V, FVector(-1.0, 2.0, -4.0));
}

TEST(MathVector2D, SafeNormalNeedsSquaredLengthAboveTolerance)
{
    EXPECT_TRUE(FVector2D(3.0, 4.0).GetSafeNormal().Equals(FVector2D(0.6, 0.8), Tolerance));
    EXPECT_EQ(FVector2D(1e-5, 0.0).GetSafeNormal(), FVector2D::ZeroVector);
    // At the tolerance is not above it.
    EXPECT_EQ(FVector2D(2.0, 0.0).GetSafeNormal(4.0), FVector2D::ZeroVector);

    // Unlike FVector, the 2D Normalize overwrites a vector that is too short with zero.
    FVector2D Tiny(1e-5, 1e-5);
    Tiny.Normalize();
    EXPECT_EQ(Tiny, FVector2D::ZeroVector);
}

TEST(MathVector2D, RotationDotCrossAndConversions)
{
    const FVector2D Rotated = FVector2D(1.0, 0.0).GetRotated(90.0);
    // Compared with a tolerance because the cosine of 90 degrees computed in floating point is not
    // exactly zero.
    EXPECT_NEAR(Rotated.X, 0.0, Tolerance);
    EXPECT_NEAR(Rotated.Y, 1.0, Tolerance);
    EXPECT_DOUBLE_EQ(FVector2D(1.0, 2.0) | FVector2D(3.0, 4.0), 11.0);
    EXPECT_DOUBLE_EQ(FVector2D(1.0, 0.0) ^ FVector2D(0.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(FVector2D::Distance(FVector2D(1.0, 1.0), FVector2D(4.0, 5.0)), 5.0);
    EXPECT_EQ(FVector2D(FVector(1.0, 2.0, 3.0)), FVector2D(1.0, 2.0));
    EXPECT_EQ(FVector(FVector2D(1.0, 2.0), 3.0), FVector(1.0, 2.0, 3.0));
}

TEST(MathVector4, DefaultsToAPointAndMeasuresXYZSeparately)
{
    EXPECT_DOUBLE_EQ(FVector4().W, 1.0);
    EXPECT_DOUBLE_EQ(FVector4(ForceInitToZero).W, 0.0);
    const FVector4 V(3.0, 0.0, 4.0, 12.0);
    // Size3 leaves W out, sqrt(9 + 16) = 5, while Size includes it, sqrt(25 + 144) = 13.
    EXPECT_DOUBLE_EQ(V.Size3(), 5.0);
    EXPECT_DOUBLE_EQ(V.Size(), 13.0);
    EXPECT_DOUBLE_EQ(FVector4::Dot4(V, FVector4(1.0, 1.0, 1.0, 1.0)), 19.0);
    EXPECT_EQ(FVector(V), FVector(3.0, 0.0, 4.0));
}

TEST(MathHash, EqualValuesHashAlikeAndNeighboursApart)
{
    EXPECT_EQ(GetTypeHash(FVector(1.0, 2.0, 3.0)), GetTypeHash(FVector(1.0, 2.0, 3.0)));
    // -0.0 compares equal to 0.0 although its bits differ, so both must hash alike or a hashed
    // lookup could miss an equal key.
    EXPECT_EQ(GetTypeHash(FVector(0.0, -0.0, 0.0)), GetTypeHash(FVector::ZeroVector));
    EXPECT_NE(GetTypeHash(FVector(1.0, 2.0, 3.0)), GetTypeHash(FVector(2.0, 1.0, 3.0)));
    EXPECT_NE(GetTypeHash(FIntPoint(1, 2)), GetTypeHash(FIntPoint(2, 1)));
    EXPECT_NE(GetTypeHash(FIntVector(1, 2, 3)), GetTypeHash(FIntVector(1, 3, 2)));
    EXPECT_EQ(GetTypeHash(FVector2D(-0.0, 5.0)), GetTypeHash(FVector2D(0.0, 5.0)));
    // The colour is packed with alpha in the top byte, then red, green and blue.
    EXPECT_EQ(GetTypeHash(FColor(1, 2, 3, 4)), 0x04010203u);
    EXPECT_NE(GetTypeHash(FRotator(0.0, 90.0, 0.0)), GetTypeHash(FRotator(90.0, 0.0, 0.0)));
}

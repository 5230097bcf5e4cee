/*
 * Checks boxes in three and two dimensions and spheres against small numbers worked out by hand.
 * Many cases use one constant unit cube, whose faces at 0 and 1 make inside, touching and apart
 * easy to tell. The validity flag runs through the box tests: an empty box is marked invalid,
 * growing it makes it valid, and overlaps and transforms pass the state on. Results are compared
 * exactly where the arithmetic is exact, and with a tolerance once a rotation is involved.
 */
#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

using MathTest::VectorsNear;

namespace
{
const FBox UnitCube(FVector(0.0, 0.0, 0.0), FVector(1.0, 1.0, 1.0));
} // namespace

TEST(MathBox, GrowsFromEmptyByPointsAndBoxes)
{
    FBox Box;
    EXPECT_FALSE(Box.bIsValid);
    // The first point becomes both corners. Were the empty box treated as a point at the origin,
    // Min would come out as zero.
    Box += FVector(1.0, 2.0, 3.0);
    EXPECT_TRUE(Box.bIsValid);
    EXPECT_EQ(Box.Min, FVector(1.0, 2.0, 3.0));
    EXPECT_EQ(Box.Max, FVector(1.0, 2.0, 3.0));
    // Each axis grows by itself: this point lowers X and Z of Min and raises only Y of Max.
    Box += FVector(-1.0, 5.0, 0.0);
    EXPECT_EQ(Box.Min, FVector(-1.0, 2.0, 0.0));
    EXPECT_EQ(Box.Max, FVector(1.0, 5.0, 3.0));

    // An empty box adds nothing, and adding to an empty box copies.
    const FBox Before = Box;
    Box += FBox();
    EXPECT_EQ(Box, Before);
    FBox Empty;
    Empty += UnitCube;
    EXPECT_TRUE(Empty.bIsValid);
    EXPECT_EQ(Empty, UnitCube);

    const std::vector<FVector> Points = {{3.0, -1.0, 2.0}, {-2.0, 4.0, 0.0}, {1.0, 1.0, 9.0}};
    // No single point is a corner of the result: Max takes X from the first point, Y from the
    // second and Z from the third.
    const FBox FromPoints(Points.data(), int32(Points.size()));
    EXPECT_EQ(FromPoints.Min, FVector(-2.0, -1.0, 0.0));
    EXPECT_EQ(FromPoints.Max, FVector(3.0, 4.0, 9.0));
    EXPECT_FALSE(FBox(Points.data(), 0).bIsValid);
}

TEST(MathBox, InsideIsStrictInsideOrOnIncludesFaces)
{
    struct FCase
    {
        FVector Point;
        bool bInside;
        bool bInsideOrOn;
    };
    // One coordinate on a face is enough to fail the strict test, as in (0, 0.5, 0.5), and one
    // coordinate outside fails both.
    const FCase Cases[] = {
        {{0.5, 0.5, 0.5}, true, true},    {{0.0, 0.5, 0.5}, false, true},    {{1.0, 1.0, 1.0}, false, true},
        {{1.01, 0.5, 0.5}, false, false}, {{0.5, -0.01, 0.5}, false, false}, {{0.5, 0.5, 2.0}, false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(::testing::PrintToString(Case.Point));
        EXPECT_EQ(UnitCube.IsInside(Case.Point), Case.bInside);
        EXPECT_EQ(UnitCube.IsInsideOrOn(Case.Point), Case.bInsideOrOn);
    }
    // Z is ignored here, so a height of 100 does not matter.
    EXPECT_TRUE(UnitCube.IsInsideXY(FVector(0.5, 0.5, 100.0)));
    EXPECT_TRUE(UnitCube.ExpandBy(1.0).IsInside(UnitCube));
    // A box shares its faces with itself, so the strict test refuses it. Growing by 1 on every
    // side gives the clearance needed above.
    EXPECT_FALSE(UnitCube.IsInside(UnitCube));
}

TEST(MathBox, IntersectCountsTouchingAndOverlapIsTheCommonPart)
{
    struct FCase
    {
        const char* Name;
        FBox Other;
        bool bIntersects;
    };
    const FCase Cases[] = {
        {"overlapping", {{0.5, 0.5, 0.5}, {2.0, 2.0, 2.0}}, true},
        {"touching a face", {{1.0, 0.0, 0.0}, {2.0, 1.0, 1.0}}, true},
        {"apart on X", {{1.5, 0.0, 0.0}, {2.0, 1.0, 1.0}}, false},
        {"apart on Z only", {{0.0, 0.0, 3.0}, {1.0, 1.0, 4.0}}, false},
        {"contained", {{0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}}, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(UnitCube.Intersect(Case.Other), Case.bIntersects);
        // Asked from both sides, since the answer must not depend on which box is the receiver.
        EXPECT_EQ(Case.Other.Intersect(UnitCube), Case.bIntersects);
        // Touching boxes have a valid overlap of no thickness: X runs from 1 to 1. A valid overlap
        // therefore need not have any volume.
        EXPECT_EQ(UnitCube.Overlap(Case.Other).bIsValid, Case.bIntersects);
    }
    EXPECT_TRUE(UnitCube.IntersectXY(FBox(FVector(0.0, 0.0, 3.0), FVector(1.0, 1.0, 4.0))));
    // On each axis the overlap takes the larger Min and the smaller Max: X gives 0.5 to 1, Y gives
    // 0 to 0.5, Z gives 0.25 to 0.75.
    const FBox Common = UnitCube.Overlap(FBox(FVector(0.5, -1.0, 0.25), FVector(2.0, 0.5, 0.75)));
    EXPECT_EQ(Common.Min, FVector(0.5, 0.0, 0.25));
    EXPECT_EQ(Common.Max, FVector(1.0, 0.5, 0.75));
}

TEST(MathBox, MeasuresAndExpansion)
{
    const FBox Box(FVector(-1.0, 0.0, 2.0), FVector(3.0, 4.0, 4.0));
    EXPECT_EQ(Box.GetCenter(), FVector(1.0, 2.0, 3.0));
    // The extent is half the size, measured from the centre.
    EXPECT_EQ(Box.GetExtent(), FVector(2.0, 2.0, 1.0));
    EXPECT_EQ(Box.GetSize(), FVector(4.0, 4.0, 2.0));
    EXPECT_DOUBLE_EQ(Box.GetVolume(), 32.0);
    EXPECT_EQ(Box.ExpandBy(1.0).Min, FVector(-2.0, -1.0, 1.0));
    // A vector expands each axis by its own amount: Max becomes (3+1, 4+2, 4+3).
    EXPECT_EQ(Box.ExpandBy(FVector(1.0, 2.0, 3.0)).Max, FVector(4.0, 6.0, 7.0));
    EXPECT_EQ(Box.ShiftBy(FVector(1.0, 1.0, 1.0)).Min, FVector(0.0, 1.0, 3.0));
    // MoveTo places the centre, not the Min corner, at the given point.
    EXPECT_EQ(Box.MoveTo(FVector::ZeroVector).GetCenter(), FVector::ZeroVector);
    EXPECT_EQ(FBox::BuildAABB(FVector(1.0, 2.0, 3.0), FVector(1.0)),
              FBox(FVector(0.0, 1.0, 2.0), FVector(2.0, 3.0, 4.0)));
}

TEST(MathBox, ClosestPointAndSquaredDistance)
{
    struct FCase
    {
        FVector Point;
        FVector Closest;
        double DistanceSquared;
    };
    // The closest point is the point clamped on each axis: (-1, -2, 0.5) goes to (0, 0, 0.5), at 1
    // + 4 = 5 squared. A point inside is its own closest point.
    const FCase Cases[] = {
        {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}, 0.0},
        {{2.0, 0.5, 0.5}, {1.0, 0.5, 0.5}, 1.0},
        {{-1.0, -2.0, 0.5}, {0.0, 0.0, 0.5}, 5.0},
        {{3.0, 3.0, 3.0}, {1.0, 1.0, 1.0}, 12.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(::testing::PrintToString(Case.Point));
        EXPECT_EQ(UnitCube.GetClosestPointTo(Case.Point), Case.Closest);
        EXPECT_DOUBLE_EQ(UnitCube.ComputeSquaredDistanceToPoint(Case.Point), Case.DistanceSquared);
    }
    // The shifted cube starts at 3 on X and 2 on Z, leaving gaps of 2 and 1, so 4 + 1 = 5.
    EXPECT_DOUBLE_EQ(UnitCube.ComputeSquaredDistanceToBox(UnitCube.ShiftBy(FVector(3.0, 0.0, 2.0))), 5.0);
    EXPECT_DOUBLE_EQ(UnitCube.ComputeSquaredDistanceToBox(UnitCube.ShiftBy(FVector(0.5, 0.0, 0.0))), 0.0);
}

TEST(MathBox, TransformByBoundsTheMovedBox)
{
    const FBox Box(FVector(0.0, 0.0, 0.0), FVector(2.0, 1.0, 1.0));
    // Scale applies first, then rotation, then translation. The box becomes 4 by 2 by 2, the
    // quarter turn puts X in [-2, 0] and Y in [0, 4], and the shift moves X to [8, 10].
    const FTransform Transform(FRotator(0.0, 90.0, 0.0), FVector(10.0, 0.0, 0.0), FVector(2.0));
    const FBox Moved = Box.TransformBy(Transform);
    EXPECT_TRUE(VectorsNear(Moved.Min, {8.0, 0.0, 0.0}));
    EXPECT_TRUE(VectorsNear(Moved.Max, {10.0, 4.0, 2.0}));
    EXPECT_TRUE(Moved.bIsValid);

    // The original comes back only because a quarter turn keeps the box aligned with the axes;
    // another angle would return a larger box.
    const FBox Back = Moved.InverseTransformBy(Transform);
    EXPECT_TRUE(VectorsNear(Back.Min, Box.Min));
    EXPECT_TRUE(VectorsNear(Back.Max, Box.Max));
    EXPECT_FALSE(FBox().TransformBy(Transform).bIsValid);

    // A 45 degree turn grows the bounds.
    const FBox Turned = UnitCube.TransformBy(FTransform(FRotator(0.0, 45.0, 0.0)));
    // Across X the turned unit square shows its diagonal, the square root of 2; Z is the turning
    // axis and keeps its size.
    EXPECT_NEAR(Turned.GetSize().X, std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(Turned.GetSize().Z, 1.0, 1e-9);
}

TEST(MathBox2D, GrowsMeasuresAndTests)
{
    FBox2D Box;
    EXPECT_FALSE(Box.bIsValid);
    Box += FVector2D(1.0, 1.0);
    Box += FVector2D(3.0, -1.0);
    EXPECT_EQ(Box.Min, FVector2D(1.0, -1.0));
    EXPECT_EQ(Box.Max, FVector2D(3.0, 1.0));
    EXPECT_EQ(Box.GetCenter(), FVector2D(2.0, 0.0));
    EXPECT_DOUBLE_EQ(Box.GetArea(), 4.0);
    EXPECT_TRUE(Box.IsInside(FVector2D(2.0, 0.0)));
    EXPECT_FALSE(Box.IsInside(FVector2D(1.0, 0.0)));
    EXPECT_TRUE(Box.IsInsideOrOn(FVector2D(1.0, 0.0)));
    // The two boxes share just the corner (3, 1), which counts as intersecting.
    EXPECT_TRUE(Box.Intersect(FBox2D(FVector2D(3.0, 1.0), FVector2D(4.0, 2.0))));
    EXPECT_DOUBLE_EQ(Box.ComputeSquaredDistanceToPoint(FVector2D(0.0, 0.0)), 1.0);
}

TEST(MathSphere, ContainmentAndOverlap)
{
    const FSphere Sphere(FVector(0.0, 0.0, 0.0), 2.0);
    // Unlike the strict box test, a point exactly on the surface, here at distance 2, is inside.
    EXPECT_TRUE(Sphere.IsInside(FVector(0.0, 2.0, 0.0)));
    EXPECT_FALSE(Sphere.IsInside(FVector(0.0, 2.1, 0.0)));
    EXPECT_TRUE(Sphere.Intersects(FSphere(FVector(3.0, 0.0, 0.0), 1.0)));
    EXPECT_FALSE(Sphere.Intersects(FSphere(FVector(3.1, 0.0, 0.0), 1.0)));
    // The argument is the container here: 0.5 + 1 fits within radius 2. For boxes it is the other
    // way round, and the receiver contains the argument.
    EXPECT_TRUE(FSphere(FVector(0.5, 0.0, 0.0), 1.0).IsInside(Sphere));
    EXPECT_FALSE(Sphere.IsInside(FSphere(FVector(0.5, 0.0, 0.0), 1.0)));
    const FSphere Moved =
        Sphere.TransformBy(FTransform(FQuat::Identity, FVector(1.0, 0.0, 0.0), FVector(1.0, 3.0, 2.0)));
    EXPECT_EQ(Moved.Center, FVector(1.0, 0.0, 0.0));
    // The radius follows the largest scale of any axis: 2 * 3 = 6.
    EXPECT_DOUBLE_EQ(Moved.W, 6.0);
}

/*
 * Tests transforms made of a rotation, a translation and a scale for each axis: the order in which
 * the parts act, composition, inversion, relative transforms and blending. Expected values come
 * from small worked cases or from round trips that must end where they began. Round trips through
 * whole transforms use the shared uniform-scale set, because uneven scale mixed with rotation can
 * produce a shear that these three parts cannot hold. Uneven scale is tested on single points
 * instead.
 */
#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using MathTest::QuatsNear;
using MathTest::RotatorsNear;
using MathTest::VectorsNear;

namespace
{
// Uniform-scale transforms, for which composition and inversion are exact.
const FTransform UniformTransforms[] = {
    FTransform::Identity,
    FTransform(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0)),
    FTransform(FRotator(30.0, -45.0, 60.0), FVector(-5.0, 12.0, 7.0), FVector(2.0)),
    FTransform(FRotator(-80.0, 170.0, -20.0), FVector(0.5, -0.25, 1000.0), FVector(0.5)),
};

// The origin shows the translation alone, since scale and rotation leave it in place.
const FVector Points[] = {{0.0, 0.0, 0.0}, {1.0, 2.0, 3.0}, {-50.0, 20.0, -7.5}};
} // namespace

TEST(MathTransform, TransformPositionScalesThenRotatesThenTranslates)
{
    const FTransform Transform(FRotator(0.0, 90.0, 0.0), FVector(10.0, 20.0, 30.0), FVector(2.0, 3.0, 4.0));
    // (1, 1, 1) scaled to (2, 3, 4), yawed 90 to (-3, 2, 4), moved.
    EXPECT_TRUE(VectorsNear(Transform.TransformPosition(FVector(1.0, 1.0, 1.0)), {7.0, 22.0, 34.0}));
    // Without the scale, (1, 1, 1) is yawed to (-1, 1, 1) and then moved by (10, 20, 30).
    EXPECT_TRUE(VectorsNear(Transform.TransformPositionNoScale(FVector(1.0, 1.0, 1.0)), {9.0, 21.0, 31.0}));
    // A vector is a direction with a length, so it is scaled and rotated but not moved.
    EXPECT_TRUE(VectorsNear(Transform.TransformVector(FVector(1.0, 1.0, 1.0)), {-3.0, 2.0, 4.0}));
    EXPECT_TRUE(VectorsNear(Transform.TransformVectorNoScale(FVector(1.0, 0.0, 0.0)), {0.0, 1.0, 0.0}));
    // The scaled axis carries the X scale of 2, while the unit axis below leaves the scale out.
    EXPECT_TRUE(VectorsNear(Transform.GetScaledAxis(EAxis::X), {0.0, 2.0, 0.0}));
    EXPECT_TRUE(VectorsNear(Transform.GetUnitAxis(EAxis::Y), {-1.0, 0.0, 0.0}));
    EXPECT_TRUE(RotatorsNear(Transform.Rotator(), {0.0, 90.0, 0.0}));
}

TEST(MathTransform, CompositionAppliesTheLeftTransformFirst)
{
    // The uneven scale sits on the transform applied first and the parent's scale is uniform, so
    // the product can be held exactly. An uneven scale after a rotation might not be.
    const FTransform Relative(FRotator(0.0, 90.0, 0.0), FVector(10.0, 0.0, 0.0), FVector(1.0, 2.0, 1.0));
    const FTransform Parent(FRotator(0.0, 0.0, 90.0), FVector(0.0, 0.0, 100.0), FVector(3.0));
    const FTransform World = Relative * Parent;
    for (const FVector& Point : Points)
    {
        SCOPED_TRACE(::testing::PrintToString(Point));
        EXPECT_TRUE(VectorsNear(World.TransformPosition(Point),
                                Parent.TransformPosition(Relative.TransformPosition(Point)), 1e-9));
    }
    // Quaternion products read the other way round from transform products: the right-hand factor
    // acts first, so Relative stands on the right.
    EXPECT_TRUE(QuatsNear(World.GetRotation(), Parent.GetRotation() * Relative.GetRotation()));
    EXPECT_TRUE(VectorsNear(World.GetScale3D(), {3.0, 6.0, 3.0}));
    // The parent scales (10, 0, 0) to (30, 0, 0), its roll about X leaves that alone, and the move
    // gives (30, 0, 100).
    EXPECT_TRUE(VectorsNear(World.GetLocation(), Parent.TransformPosition(Relative.GetLocation())));

    FTransform Accumulated = Relative;
    Accumulated *= Parent;
    EXPECT_TRUE(Accumulated.Equals(World, 1e-12));
}

TEST(MathTransform, InverseUndoesTheTransform)
{
    for (const FTransform& Transform : UniformTransforms)
    {
        SCOPED_TRACE(::testing::PrintToString(Transform.GetLocation()));
        // Both orders are tried, as an inverse has to cancel from either side.
        EXPECT_TRUE((Transform * Transform.Inverse()).Equals(FTransform::Identity, 1e-9));
        EXPECT_TRUE((Transform.Inverse() * Transform).Equals(FTransform::Identity, 1e-9));
        for (const FVector& Point : Points)
        {
            const FVector Moved = Transform.TransformPosition(Point);
            EXPECT_TRUE(VectorsNear(Transform.InverseTransformPosition(Moved), Point, 1e-9));
            EXPECT_TRUE(VectorsNear(Transform.Inverse().TransformPosition(Moved), Point, 1e-9));
            EXPECT_TRUE(
                VectorsNear(Transform.InverseTransformVector(Transform.TransformVector(Point)), Point, 1e-9));
            // The unscaled calls form their own pair; mixing one with a scaled call would leave
            // the point off by the scale.
            EXPECT_TRUE(VectorsNear(
                Transform.InverseTransformPositionNoScale(Transform.TransformPositionNoScale(Point)), Point,
                1e-9));
        }
    }
}

TEST(MathTransform, InverseTransformPositionHandlesNonUniformScale)
{
    const FTransform Transform(FRotator(10.0, 20.0, 30.0), FVector(1.0, 2.0, 3.0), FVector(2.0, 0.5, 4.0));
    for (const FVector& Point : Points)
    {
        // The steps are undone in reverse: remove the translation, unrotate, then divide by the
        // scale on each axis. Dividing before unrotating would scale along the wrong axes.
        EXPECT_TRUE(
            VectorsNear(Transform.InverseTransformPosition(Transform.TransformPosition(Point)), Point, 1e-9));
    }
}

TEST(MathTransform, ZeroScaleComponentsInvertToZeroInsteadOfInfinity)
{
    const FTransform Flat(FQuat::Identity, FVector(1.0, 1.0, 1.0), FVector(2.0, 0.0, 1.0));
    const FVector Local = Flat.InverseTransformPosition(FVector(5.0, 9.0, 4.0));
    // Removing the translation leaves (4, 8, 3), and the reciprocals (0.5, 0, 1) turn it into (2,
    // 0, 3). Y was flattened and cannot be recovered, so it comes back as 0.
    EXPECT_TRUE(VectorsNear(Local, {2.0, 0.0, 3.0}));
    EXPECT_FALSE(Flat.Inverse().ContainsNaN());
    EXPECT_TRUE(VectorsNear(Flat.Inverse().GetScale3D(), {0.5, 0.0, 1.0}));
    // A scale of 1e-9 counts as zero and gives 0, not a factor of a billion.
    EXPECT_TRUE(VectorsNear(FTransform::GetSafeScaleReciprocal(FVector(4.0, 1e-9, -0.5)), {0.25, 0.0, -2.0}));
}

TEST(MathTransform, InverseOfAScaleCollapsedOnEveryAxisIsTheIdentity)
{
    struct FCase
    {
        FVector Scale;
        bool bIdentity;
    };
    // The limit of 1e-8 applies to the size of each component and is inclusive. A single axis
    // beyond it, such as 2e-8, is enough to get an ordinary inverse.
    const FCase Cases[] = {
        {FVector(0.0), true},
        {FVector(1e-8, -1e-8, 0.0), true},
        {FVector(1e-9, 2e-9, -5e-9), true},
        {FVector(1e-8, 1e-8, 2e-8), false},
        {FVector(0.0, 0.0, 1.0), false},
    };
    // Rotation and translation are far from identity, so an identity result means that they were
    // dropped as well.
    const FTransform Rotated(FRotator(10.0, 80.0, -30.0), FVector(40.0, -3.0, 12.0));
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(::testing::PrintToString(Case.Scale));
        FTransform Collapsed = Rotated;
        Collapsed.SetScale3D(Case.Scale);
        const FTransform Inverse = Collapsed.Inverse();
        // The tolerance is zero, so no part may differ at all; the two false rows fail if the
        // identity is returned for them.
        EXPECT_EQ(Inverse.Equals(FTransform::Identity, 0.0), Case.bIdentity);
        EXPECT_FALSE(Inverse.ContainsNaN());
    }
}

TEST(MathTransform, RelativeTransformComposesBackToTheOriginal)
{
    for (const FTransform& Child : UniformTransforms)
    {
        for (const FTransform& Parent : UniformTransforms)
        {
            // Satisfies Relative * Parent = Child. It goes on the left because the left factor
            // acts first.
            const FTransform Relative = Child.GetRelativeTransform(Parent);
            EXPECT_TRUE((Relative * Parent).Equals(Child, 1e-9));
            EXPECT_TRUE((Child * Parent).GetRelativeTransform(Parent).Equals(Child, 1e-9));
            // The reverse form gives the factor on the right: what has to follow Parent to arrive
            // at Child.
            EXPECT_TRUE((Parent * Parent.GetRelativeTransformReverse(Child)).Equals(Child, 1e-9));
        }
    }
}

TEST(MathTransform, RotationsTransformAndInverseTransform)
{
    const FTransform Transform(FRotator(0.0, 90.0, 0.0), FVector::ZeroVector);
    const FQuat Local = FRotator(45.0, 0.0, 0.0).Quaternion();
    // The local pitch acts first and the yaw of 90 after it. In the other order the pitch would
    // turn about the Y axis, along which forward already points, and leave it level.
    const FQuat World = Transform.TransformRotation(Local);
    EXPECT_TRUE(RotatorsNear(World.Rotator(), {45.0, 90.0, 0.0}));
    EXPECT_TRUE(QuatsNear(Transform.InverseTransformRotation(World), Local));
}

TEST(MathTransform, PartsAndDefaults)
{
    FTransform Transform;
    EXPECT_TRUE(Transform.Equals(FTransform::Identity, 0.0));
    Transform.SetLocation(FVector(1.0, 2.0, 3.0));
    Transform.SetRotation(FRotator(0.0, 30.0, 0.0).Quaternion());
    Transform.SetScale3D(FVector(2.0));
    // The offset is added to the stored location as it is, not turned by the yaw or doubled by the
    // scale set above.
    Transform.AddToTranslation(FVector(1.0, 0.0, 0.0));
    EXPECT_EQ(Transform.GetLocation(), FVector(2.0, 2.0, 3.0));
    EXPECT_TRUE(RotatorsNear(Transform.Rotator(), {0.0, 30.0, 0.0}));
    EXPECT_EQ(Transform.GetScale3D(), FVector(2.0));
    // A lone vector argument is taken as the translation, not as the scale.
    EXPECT_EQ(FTransform(FVector(4.0, 5.0, 6.0)).GetTranslation(), FVector(4.0, 5.0, 6.0));

    const FMatrix Matrix = Transform.ToMatrixWithScale();
    EXPECT_TRUE(VectorsNear(Matrix.TransformPosition(FVector(1.0, 2.0, 3.0)),
                            Transform.TransformPosition(FVector(1.0, 2.0, 3.0))));
}

TEST(MathTransform, BlendInterpolatesEachPart)
{
    const FTransform A(FRotator(0.0, 0.0, 0.0), FVector(0.0, 0.0, 0.0), FVector(1.0));
    const FTransform B(FRotator(0.0, 90.0, 0.0), FVector(10.0, 20.0, 30.0), FVector(3.0));
    FTransform Mid;
    // Halfway between the two, location and scale are plain averages, (1 + 3) / 2 = 2 for the
    // scale, and the yaw is 45.
    Mid.Blend(A, B, 0.5f);
    EXPECT_TRUE(VectorsNear(Mid.GetLocation(), {5.0, 10.0, 15.0}));
    EXPECT_TRUE(VectorsNear(Mid.GetScale3D(), FVector(2.0)));
    EXPECT_TRUE(RotatorsNear(Mid.Rotator(), {0.0, 45.0, 0.0}, 1e-6));

    FTransform End;
    End.Blend(A, B, 1.f);
    // With a weight of 1 and no tolerance, the result has to be B itself, free of rounding from
    // the blend.
    EXPECT_TRUE(End.Equals(B, 0.0));
}

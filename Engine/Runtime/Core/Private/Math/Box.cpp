/*
 * Grows, measures, intersects and transforms axis-aligned boxes, and derives combined box and
 * sphere bounds from them. Growing an invalid box replaces it, and transforming one returns a
 * default FBox. Both FBox transforms go through MapBox, while FBoxSphereBounds applies the same
 * extent rule itself and carries a sphere along.
 */
#include "Math/Box.h"

#include "Math/BoxSphereBounds.h"
#include "Math/Sphere.h"
#include "Math/Transform.h"

FBox::FBox(std::span<const FVector> Points)
{
    for (const FVector& Point : Points)
    {
        *this += Point;
    }
}

FBox& FBox::operator+=(const FVector& Other)
{
    // Min and Max of an invalid box stand for no real point, so the first point replaces them
    // instead of being merged.
    if (!bIsValid)
    {
        return *this = FBox(Other, Other);
    }
    Min = Min.ComponentMin(Other);
    Max = Max.ComponentMax(Other);
    return *this;
}

FBox& FBox::operator+=(const FBox& Other)
{
    if (!Other.bIsValid)
    {
        return *this;
    }
    if (!bIsValid)
    {
        return *this = Other;
    }
    Min = Min.ComponentMin(Other.Min);
    Max = Max.ComponentMax(Other.Max);
    return *this;
}

FVector FBox::GetClosestPointTo(const FVector& Point) const
{
    return Point.BoundToBox(Min, Max);
}

double FBox::ComputeSquaredDistanceToPoint(const FVector& Point) const
{
    return FVector::DistSquared(Point, GetClosestPointTo(Point));
}

double FBox::ComputeSquaredDistanceToBox(const FBox& Box) const
{
    // Per axis, the gap between the two boxes (0 where they overlap on that axis).
    const FVector AxisDistances = (GetCenter() - Box.GetCenter()).GetAbs() - (GetExtent() + Box.GetExtent());
    // A negative distance means overlap on that axis. With centres 10 apart in X and half extents
    // 2 and 3, the gap is 10 - 5 = 5; a Y distance of 1 against a sum of 4 gives -3, which becomes
    // 0. With no gap in Z either, the result is 25.
    const FVector Gaps = FVector::Max(AxisDistances, FVector::ZeroVector);
    return Gaps | Gaps;
}

bool FBox::Intersect(const FBox& Other) const
{
    return IntersectXY(Other) && !(Min.Z > Other.Max.Z || Other.Min.Z > Max.Z);
}

bool FBox::IntersectXY(const FBox& Other) const
{
    // The comparisons are strict, so boxes that only touch count as intersecting, and Overlap then
    // returns a box with no thickness on that axis.
    return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y);
}

FBox FBox::Overlap(const FBox& Other) const
{
    if (!Intersect(Other))
    {
        return FBox();
    }
    return {Min.ComponentMax(Other.Min), Max.ComponentMin(Other.Max)};
}

namespace
{
// The box around a box mapped by a linear map plus an offset: the centre moves, and the new half
// extent on each axis is the sum of the absolute mapped half extents.
template <typename FMapVector> FBox MapBox(const FBox& Box, const FVector& NewCenter, FMapVector MapVector)
{
    const FVector Extent = Box.GetExtent();
    // The absolute value is taken per axis, since opposite signs would cancel in a plain sum.
    // Turned 45 degrees about Z, half extents (2, 1, 1) map to about (1.41, 1.41, 0), (0.71, 0.71,
    // 0) and (0, 0, 1) in absolute terms, which add up to (2.12, 2.12, 1).
    const FVector NewExtent = MapVector(FVector(Extent.X, 0.0, 0.0)).GetAbs() +
                              MapVector(FVector(0.0, Extent.Y, 0.0)).GetAbs() +
                              MapVector(FVector(0.0, 0.0, Extent.Z)).GetAbs();
    return {NewCenter - NewExtent, NewCenter + NewExtent};
}
} // namespace

FBox FBox::TransformBy(const FTransform& M) const
{
    if (!bIsValid)
    {
        return FBox();
    }
    return MapBox(*this, M.TransformPosition(GetCenter()),
                  [&M](const FVector& V) { return M.TransformVector(V); });
}

FBox FBox::InverseTransformBy(const FTransform& M) const
{
    if (!bIsValid)
    {
        return FBox();
    }
    return MapBox(*this, M.InverseTransformPosition(GetCenter()),
                  [&M](const FVector& V) { return M.InverseTransformVector(V); });
}

FSphere FSphere::TransformBy(const FTransform& M) const
{
    // The largest scale keeps the stretched shape covered: under scale (1, 3, 2) a radius of 2
    // becomes 6.
    return {M.TransformPosition(Center), W * M.GetMaximumAxisScale()};
}

// ---- Box and sphere bounds ------------------------------------------------------------------------

FBoxSphereBounds::FBoxSphereBounds(const FBox& Box)
{
    if (!Box.bIsValid)
    {
        return;
    }
    Box.GetCenterAndExtents(Origin, BoxExtent);
    // The distance from centre to corner, so the sphere encloses the box: half extents (3, 4, 12)
    // give 13.
    SphereRadius = BoxExtent.Size();
}

FBoxSphereBounds FBoxSphereBounds::TransformBy(const FTransform& M) const
{
    FBoxSphereBounds Result;
    Result.Origin = M.TransformPosition(Origin);
    const FVector AxisX = M.TransformVector(FVector(BoxExtent.X, 0.0, 0.0));
    const FVector AxisY = M.TransformVector(FVector(0.0, BoxExtent.Y, 0.0));
    const FVector AxisZ = M.TransformVector(FVector(0.0, 0.0, BoxExtent.Z));
    Result.BoxExtent = AxisX.GetAbs() + AxisY.GetAbs() + AxisZ.GetAbs();
    // A turned box's corners lie on the scaled sphere; with unequal scales its box can be smaller.
    Result.SphereRadius = FMath::Min(SphereRadius * M.GetMaximumAxisScale(), Result.BoxExtent.Size());
    return Result;
}

FBoxSphereBounds FBoxSphereBounds::operator+(const FBoxSphereBounds& Other) const
{
    // The new radius comes from the merged box alone; the two old radii are not used.
    return FBoxSphereBounds(GetBox() + Other.GetBox());
}

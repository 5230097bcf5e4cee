// FBox2D: an axis-aligned rectangle (Min, Max) with a validity flag, for screen and map areas.
// Same rules as FBox: a default box is empty, IsInside is strict, adding a point to an empty box
// makes it that point.
#pragma once

#include "CoreTypes.h"
#include "Math/Vector2D.h"

// Grows a rectangle from points and other rectangles, then answers measure, distance and overlap
// queries from its two corners. The two-corner constructor sets bIsValid, and the growing
// operators read it to tell an empty box from one at the origin. The measures and tests use Min
// and Max alone, so a caller that may hold an empty box checks the flag first.
struct CORE_API FBox2D
{
    FVector2D Min = FVector2D::ZeroVector;
    FVector2D Max = FVector2D::ZeroVector;
    bool bIsValid = false;

    constexpr FBox2D() = default;
    constexpr explicit FBox2D(EForceInit) {}
    constexpr FBox2D(const FVector2D& InMin, const FVector2D& InMax) : Min(InMin), Max(InMax), bIsValid(true)
    {
    }

    FBox2D& operator+=(const FVector2D& Other)
    {
        // The zero corners of an empty box must not be merged: adding (5, 5) would otherwise give
        // (0, 0) to (5, 5) instead of the single point.
        if (!bIsValid)
        {
            *this = FBox2D(Other, Other);
            return *this;
        }
        Min = FVector2D::Min(Min, Other);
        Max = FVector2D::Max(Max, Other);
        return *this;
    }
    FBox2D& operator+=(const FBox2D& Other)
    {
        if (!Other.bIsValid)
        {
            return *this;
        }
        // Copying Other whole also takes over its set bIsValid.
        if (!bIsValid)
        {
            return *this = Other;
        }
        Min = FVector2D::Min(Min, Other.Min);
        Max = FVector2D::Max(Max, Other.Max);
        return *this;
    }
    FBox2D operator+(const FVector2D& Other) const { return FBox2D(*this) += Other; }
    FBox2D operator+(const FBox2D& Other) const { return FBox2D(*this) += Other; }

    // bIsValid is not compared, so an empty box equals a valid one whose corners are both zero.
    bool operator==(const FBox2D& Other) const { return Min == Other.Min && Max == Other.Max; }
    bool operator!=(const FBox2D& Other) const { return !(*this == Other); }

    FVector2D GetCenter() const { return (Min + Max) * 0.5; }
    FVector2D GetExtent() const { return (Max - Min) * 0.5; }
    FVector2D GetSize() const { return Max - Min; }
    double GetArea() const { return (Max.X - Min.X) * (Max.Y - Min.Y); }
    // W is added on each side, so the size grows by 2 * W; the result is marked valid whatever
    // this box was.
    FBox2D ExpandBy(double W) const { return {Min - W, Max + W}; }
    FBox2D ShiftBy(const FVector2D& Offset) const { return {Min + Offset, Max + Offset}; }

    FVector2D GetClosestPointTo(const FVector2D& Point) const
    {
        return {FMath::Clamp(Point.X, Min.X, Max.X), FMath::Clamp(Point.Y, Min.Y, Max.Y)};
    }
    double ComputeSquaredDistanceToPoint(const FVector2D& Point) const
    {
        // For a box (0, 0) to (10, 10) and the point (13, 14), the nearest point is (10, 10) and
        // the result 9 + 16 = 25; a point inside is its own nearest point and gives 0.
        return FVector2D::DistSquared(Point, GetClosestPointTo(Point));
    }

    bool Intersect(const FBox2D& Other) const
    {
        // Two boxes are apart when a gap separates them on either axis; the strict comparisons
        // make touching edges count as intersecting.
        return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y);
    }
    bool IsInside(const FVector2D& In) const
    {
        return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y;
    }
    bool IsInsideOrOn(const FVector2D& In) const
    {
        return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y;
    }
    // Testing two opposite corners is enough for axis-aligned boxes; a shared edge fails, so a box
    // is not inside itself.
    bool IsInside(const FBox2D& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }
};

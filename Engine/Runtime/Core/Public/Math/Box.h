// FBox: an axis-aligned box (Min, Max) with a validity flag; bounds, trigger volumes, spawn areas.
//
// Rules a caller must know:
// - A default box is empty (bIsValid false). Adding a point to an empty box makes it that point;
//   adding an empty box changes nothing.
// - IsInside is strict (a point on a face is outside); IsInsideOrOn includes the faces.
// - Intersect counts touching faces as intersecting. Neither looks at bIsValid.
#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"

#include <span>

struct CORE_API FBox
{
    FVector Min = FVector::ZeroVector;
    FVector Max = FVector::ZeroVector;
    bool bIsValid = false;

    constexpr FBox() = default;
    constexpr explicit FBox(EForceInit) {}
    constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), bIsValid(true) {}
    // The smallest box holding every point; empty for no points.
    explicit FBox(std::span<const FVector> Points);
    FBox(const FVector* Points, int32 Count)
        : FBox(std::span<const FVector>(Points, size_t(Count > 0 ? Count : 0)))
    {
    }

    static FBox BuildAABB(const FVector& Origin, const FVector& Extent)
    {
        return {Origin - Extent, Origin + Extent};
    }

    void Init() { *this = FBox(); }

    // ---- Growing ----

    FBox& operator+=(const FVector& Other);
    FBox& operator+=(const FBox& Other);
    FBox operator+(const FVector& Other) const { return FBox(*this) += Other; }
    FBox operator+(const FBox& Other) const { return FBox(*this) += Other; }

    bool operator==(const FBox& Other) const { return Min == Other.Min && Max == Other.Max; }
    bool operator!=(const FBox& Other) const { return !(*this == Other); }
    bool Equals(const FBox& Other, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return Min.Equals(Other.Min, Tolerance) && Max.Equals(Other.Max, Tolerance);
    }

    // 0 is Min, 1 is Max.
    FVector& operator[](int32 Index)
    {
        check(Index == 0 || Index == 1);
        return Index == 0 ? Min : Max;
    }
    const FVector& operator[](int32 Index) const
    {
        check(Index == 0 || Index == 1);
        return Index == 0 ? Min : Max;
    }

    FBox ExpandBy(double W) const { return {Min - W, Max + W}; }
    FBox ExpandBy(const FVector& V) const { return {Min - V, Max + V}; }
    FBox ExpandBy(const FVector& Neg, const FVector& Pos) const { return {Min - Neg, Max + Pos}; }
    FBox ShiftBy(const FVector& Offset) const { return {Min + Offset, Max + Offset}; }
    // The same size, centred on Destination.
    FBox MoveTo(const FVector& Destination) const
    {
        const FVector Offset = Destination - GetCenter();
        return {Min + Offset, Max + Offset};
    }

    // ---- Measures ----

    FVector GetCenter() const { return (Min + Max) * 0.5; }
    // Half the size.
    FVector GetExtent() const { return (Max - Min) * 0.5; }
    FVector GetSize() const { return Max - Min; }
    double GetVolume() const
    {
        const FVector Size = GetSize();
        return Size.X * Size.Y * Size.Z;
    }
    void GetCenterAndExtents(FVector& Center, FVector& Extents) const
    {
        Extents = GetExtent();
        Center = Min + Extents;
    }

    // The point of the box nearest to Point (Point itself when inside).
    FVector GetClosestPointTo(const FVector& Point) const;
    // 0 inside or on the box.
    double ComputeSquaredDistanceToPoint(const FVector& Point) const;
    double ComputeSquaredDistanceToBox(const FBox& Box) const;

    // ---- Tests ----

    bool Intersect(const FBox& Other) const;
    bool IntersectXY(const FBox& Other) const;
    // The common part of two boxes; an empty box when they do not intersect.
    FBox Overlap(const FBox& Other) const;

    bool IsInside(const FVector& In) const
    {
        return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y && In.Z > Min.Z && In.Z < Max.Z;
    }
    bool IsInsideOrOn(const FVector& In) const
    {
        return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y && In.Z >= Min.Z &&
               In.Z <= Max.Z;
    }
    // Other lies strictly inside this box.
    bool IsInside(const FBox& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }
    bool IsInsideXY(const FVector& In) const
    {
        return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y;
    }
    bool IsInsideOrOnXY(const FVector& In) const
    {
        return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y;
    }

    // The axis-aligned box around this box moved by M; an empty box stays empty.
    FBox TransformBy(const FTransform& M) const;
    FBox InverseTransformBy(const FTransform& M) const;
};

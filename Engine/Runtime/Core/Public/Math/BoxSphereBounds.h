// FBoxSphereBounds: the bounds of a component: a box (origin and half extent) and a sphere
// (origin and radius) around the same thing.
//
// Rules a caller must know:
// - TransformBy moves the origin, turns and scales the box (its new extent encloses the turned
//   box) and scales the radius by the largest axis scale, never beyond the new box's half diagonal.
// - Adding two bounds gives the bounds of both boxes, with the sphere around that box.
#pragma once

#include "CoreTypes.h"
#include "Math/Box.h"
#include "Math/Transform.h"
#include "Math/Vector.h"

struct CORE_API FBoxSphereBounds
{
    FVector Origin = FVector::ZeroVector;
    FVector BoxExtent = FVector::ZeroVector;
    double SphereRadius = 0.0;

    constexpr FBoxSphereBounds() = default;
    constexpr explicit FBoxSphereBounds(EForceInit) {}
    constexpr FBoxSphereBounds(const FVector& InOrigin, const FVector& InBoxExtent, double InSphereRadius)
        : Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius)
    {
    }
    // The box's centre and extent, with the sphere through its corners (empty: all zero).
    explicit FBoxSphereBounds(const FBox& Box);

    FBox GetBox() const { return FBox(Origin - BoxExtent, Origin + BoxExtent); }
    FVector GetBoxExtrema(uint32 Extrema) const { return Extrema ? Origin + BoxExtent : Origin - BoxExtent; }
    FBoxSphereBounds TransformBy(const FTransform& M) const;
    FBoxSphereBounds operator+(const FBoxSphereBounds& Other) const;

    bool operator==(const FBoxSphereBounds& Other) const
    {
        return Origin == Other.Origin && BoxExtent == Other.BoxExtent && SphereRadius == Other.SphereRadius;
    }
};

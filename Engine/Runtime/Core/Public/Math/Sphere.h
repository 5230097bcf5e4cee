// FSphere: a centre and a radius (W); bounds and overlap tests. A default sphere is a point at the
// origin (radius 0).
#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"

struct CORE_API FSphere
{
    FVector Center = FVector::ZeroVector;
    double W = 0.0;

    constexpr FSphere() = default;
    constexpr explicit FSphere(EForceInit) {}
    constexpr FSphere(const FVector& InCenter, double InW) : Center(InCenter), W(InW) {}

    bool Equals(const FSphere& Sphere, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return Center.Equals(Sphere.Center, Tolerance) && FMath::Abs(W - Sphere.W) <= Tolerance;
    }
    // This sphere lies wholly inside Other (within Tolerance).
    bool IsInside(const FSphere& Other, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        if (W > Other.W + Tolerance)
        {
            return false;
        }
        return (Center - Other.Center).SizeSquared() <= FMath::Square(Other.W + Tolerance - W);
    }
    bool IsInside(const FVector& In, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return (Center - In).SizeSquared() <= FMath::Square(W + Tolerance);
    }
    // The two spheres overlap or touch (within Tolerance).
    bool Intersects(const FSphere& Other, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return (Center - Other.Center).SizeSquared() <=
               FMath::Square(FMath::Max(0.0, Other.W + W + Tolerance));
    }
    double GetVolume() const { return (4.0 / 3.0) * UE_DOUBLE_PI * (W * W * W); }

    // Moved by M; the radius grows by the largest scale component.
    FSphere TransformBy(const FTransform& M) const;
};

/*
 * Builds box, sphere and capsule shapes whose size sits in one Extent vector, and reads that size
 * back according to the shape type. The Make functions clamp negative sizes to zero, and Inflated
 * goes back through them, so a resized shape keeps the same limits.
 */
#include "Engine/CollisionShape.h"

const FCollisionShape FCollisionShape::LineShape;

FCollisionShape FCollisionShape::MakeBox(const FVector& BoxHalfExtent)
{
    FCollisionShape Shape;
    Shape.ShapeType = ECollisionShape::Box;
    Shape.Extent = FVector(FMath::Max(0.0, BoxHalfExtent.X), FMath::Max(0.0, BoxHalfExtent.Y),
                           FMath::Max(0.0, BoxHalfExtent.Z));
    return Shape;
}

FCollisionShape FCollisionShape::MakeSphere(float SphereRadius)
{
    FCollisionShape Shape;
    Shape.ShapeType = ECollisionShape::Sphere;
    const double Radius = FMath::Max(0.0f, SphereRadius);
    Shape.Extent = FVector(Radius, Radius, Radius);
    return Shape;
}

FCollisionShape FCollisionShape::MakeCapsule(float CapsuleRadius, float CapsuleHalfHeight)
{
    FCollisionShape Shape;
    Shape.ShapeType = ECollisionShape::Capsule;
    const double Radius = FMath::Max(0.0f, CapsuleRadius);
    // The half height includes the round caps, so it is never less than the radius: radius 50 with
    // half height 20 is stored as (50, 50, 50), which is a sphere.
    Shape.Extent = FVector(Radius, Radius, FMath::Max<double>(Radius, CapsuleHalfHeight));
    return Shape;
}

FCollisionShape FCollisionShape::MakeCapsule(const FVector& InExtent)
{
    return MakeCapsule(static_cast<float>(InExtent.X), static_cast<float>(InExtent.Z));
}

bool FCollisionShape::IsNearlyZero() const
{
    // All three components must be tiny, so a flat box of (100, 0, 0) does not count as zero.
    return IsLine() || Extent.IsNearlyZero(UE_KINDA_SMALL_NUMBER);
}

FVector FCollisionShape::GetExtent() const
{
    switch (ShapeType)
    {
    case ECollisionShape::Box:
        return Extent;
    case ECollisionShape::Sphere:
        return FVector(Extent.X);
    case ECollisionShape::Capsule:
        return FVector(Extent.X, Extent.X, Extent.Z);
    case ECollisionShape::Line:
    default:
        return FVector::ZeroVector;
    }
}

FCollisionShape FCollisionShape::Inflated(float Inflation) const
{
    switch (ShapeType)
    {
    case ECollisionShape::Box:
        return MakeBox(Extent + FVector(Inflation));
    case ECollisionShape::Sphere:
        // A negative inflation may exceed the size: radius 10 inflated by -15 gives -5, which
        // MakeSphere turns into 0.
        return MakeSphere(static_cast<float>(Extent.X) + Inflation);
    case ECollisionShape::Capsule:
        return MakeCapsule(static_cast<float>(Extent.X) + Inflation,
                           static_cast<float>(Extent.Z) + Inflation);
    case ECollisionShape::Line:
    default:
        return *this;
    }
}

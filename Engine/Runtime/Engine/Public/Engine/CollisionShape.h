// FCollisionShape: the shape a sweep or overlap query moves or tests (a line, box, sphere or
// capsule), in world units. Box extents are half sizes; a capsule's half height includes its
// hemispherical caps and is never below its radius.
#pragma once

#include "CoreMinimal.h"

namespace ECollisionShape
{
enum Type : uint8
{
    Line,
    Box,
    Sphere,
    Capsule,
};
}

struct ENGINE_API FCollisionShape
{
    ECollisionShape::Type ShapeType = ECollisionShape::Line;
    // Box: half extents. Sphere: X is the radius. Capsule: X radius, Z half height.
    FVector Extent = FVector::ZeroVector;

    static FCollisionShape MakeBox(const FVector& BoxHalfExtent);
    static FCollisionShape MakeSphere(float SphereRadius);
    static FCollisionShape MakeCapsule(float CapsuleRadius, float CapsuleHalfHeight);
    static FCollisionShape MakeCapsule(const FVector& Extent);

    bool IsLine() const { return ShapeType == ECollisionShape::Line; }
    bool IsBox() const { return ShapeType == ECollisionShape::Box; }
    bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
    bool IsCapsule() const { return ShapeType == ECollisionShape::Capsule; }
    // True when the shape has no volume (a line, or every size near zero).
    bool IsNearlyZero() const;
    FVector GetBox() const { return Extent; }
    float GetSphereRadius() const { return static_cast<float>(Extent.X); }
    float GetCapsuleRadius() const { return static_cast<float>(Extent.X); }
    float GetCapsuleHalfHeight() const { return static_cast<float>(Extent.Z); }
    // The half extents of the box around the shape (unrotated).
    FVector GetExtent() const;
    // A copy grown by Inflation on every side (never below zero).
    FCollisionShape Inflated(float Inflation) const;

    static const FCollisionShape LineShape;
};

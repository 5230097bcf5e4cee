/*
 * Composes, inverts, blends and converts transforms made of a rotation, a translation and a
 * per-axis scale. A point is scaled first, then rotated, then translated, and A * B applies A
 * before B; the inverse, the relative transforms and the matrix conversions are all built around
 * that order. Divisions by scale go through GetSafeScaleReciprocal, so a flattened axis yields
 * zero instead of infinity.
 */
#include "Math/Transform.h"

#include "Math/Matrix.h"

namespace
{
// Blend weights this close to 0 or 1 take one side as it is.
constexpr float ZeroBlendWeightThreshold = 0.00001f;
} // namespace

FTransform::FTransform(const FRotator& InRotation) : Rotation(InRotation.Quaternion()) {}

FTransform::FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D)
    : Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D)
{
}

void FTransform::Multiply(FTransform* OutTransform, const FTransform* A, const FTransform* B)
{
    // A first, then B: scale by A then B, rotate by A then B, and carry A's translation into B's space.
    const FQuat Rotation = B->Rotation * A->Rotation;
    const FVector Scale3D = A->Scale3D * B->Scale3D;
    // With B scaling by 2, turning 90 degrees in yaw and moving by (10, 0, 0), a translation of
    // (1, 0, 0) in A becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
    const FVector Translation = B->Rotation.RotateVector(B->Scale3D * A->Translation) + B->Translation;
    // The inputs are fully read before this write, so OutTransform may be the same object as A or
    // B.
    OutTransform->SetComponents(Rotation, Translation, Scale3D);
}

FTransform FTransform::operator*(const FTransform& Other) const
{
    FTransform Result;
    Multiply(&Result, this, &Other);
    return Result;
}

FTransform FTransform::Inverse() const
{
    // A transform that squashes everything to a point has no inverse: the engine answers the
    // identity rather than a transform that maps everything to the negated translation.
    if (Scale3D.GetAbsMax() <= UE_DOUBLE_SMALL_NUMBER)
    {
        return FTransform::Identity;
    }
    const FQuat InvRotation = Rotation.Inverse();
    const FVector InvScale3D = GetSafeScaleReciprocal(Scale3D);
    // Scaling before rotating mirrors Multiply, which makes the translation of *this * Inverse()
    // cancel to zero even when the scale differs per axis.
    const FVector InvTranslation = InvRotation.RotateVector(InvScale3D * -Translation);
    return FTransform(InvRotation, InvTranslation, InvScale3D);
}

// Solves Result * Other == *this where Other has no zero scale. If Other sits at (10, 0, 0) with
// scale 2 and no rotation, a translation of (14, 0, 0) becomes (2, 0, 0).
FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
    const FVector SafeRecipScale3D = GetSafeScaleReciprocal(Other.Scale3D);
    const FQuat InverseRotation = Other.Rotation.Inverse();
    return FTransform(InverseRotation * Rotation,
                      InverseRotation.RotateVector(Translation - Other.Translation) * SafeRecipScale3D,
                      Scale3D * SafeRecipScale3D);
}

// The opposite direction: under uniform scale, *this * Result gives Other.
FTransform FTransform::GetRelativeTransformReverse(const FTransform& Other) const
{
    const FVector RelativeScale3D = Other.Scale3D * GetSafeScaleReciprocal(Scale3D);
    const FQuat RelativeRotation = Other.Rotation * Rotation.Inverse();
    return FTransform(RelativeRotation,
                      Other.Translation - RelativeScale3D * RelativeRotation.RotateVector(Translation),
                      RelativeScale3D);
}

void FTransform::Blend(const FTransform& Atom1, const FTransform& Atom2, float Alpha)
{
    if (Alpha <= ZeroBlendWeightThreshold)
    {
        *this = Atom1;
        return;
    }
    if (Alpha >= 1.f - ZeroBlendWeightThreshold)
    {
        *this = Atom2;
        return;
    }
    FQuat BlendedRotation = FQuat::FastLerp(Atom1.Rotation, Atom2.Rotation, Alpha);
    // A linear blend of unit quaternions falls short of unit length: about 0.92 midway between
    // rotations 90 degrees apart.
    BlendedRotation.Normalize();
    SetComponents(BlendedRotation, FMath::Lerp(Atom1.Translation, Atom2.Translation, Alpha),
                  FMath::Lerp(Atom1.Scale3D, Atom2.Scale3D, Alpha));
}

FRotator FTransform::Rotator() const
{
    return Rotation.Rotator();
}

FVector FTransform::GetUnitAxis(EAxis::Type Axis) const
{
    switch (Axis)
    {
    case EAxis::X:
        return Rotation.GetAxisX();
    case EAxis::Y:
        return Rotation.GetAxisY();
    case EAxis::Z:
        return Rotation.GetAxisZ();
    default:
        return FVector::ZeroVector;
    }
}

FVector FTransform::GetScaledAxis(EAxis::Type Axis) const
{
    return GetUnitAxis(Axis) * Scale3D.GetComponentForAxis(Axis);
}

FMatrix FTransform::ToMatrixWithScale() const
{
    FMatrix Result = ToMatrixNoScale();
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        for (int32 Column = 0; Column < 3; ++Column)
        {
            // Row Axis holds one rotated axis, so the whole row takes that axis's scale. Row 3,
            // the origin, is left out because the translation is not scaled.
            Result.M[Axis][Column] *= Scale3D[Axis];
        }
    }
    return Result;
}

FMatrix FTransform::ToMatrixNoScale() const
{
    FMatrix Result = Rotation.ToMatrix();
    Result.SetOrigin(Translation);
    return Result;
}

FVector FTransform::GetSafeScaleReciprocal(const FVector& InScale, double Tolerance)
{
    // A scale of (2, 0, -4) gives (0.5, 0, -0.25).
    const auto Reciprocal = [Tolerance](double S) { return FMath::Abs(S) <= Tolerance ? 0.0 : 1.0 / S; };
    return {Reciprocal(InScale.X), Reciprocal(InScale.Y), Reciprocal(InScale.Z)};
}

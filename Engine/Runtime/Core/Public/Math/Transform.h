// FTransform: scale, then rotation, then translation; the placement of actors and components.
//
// Rules a caller must know:
// - TransformPosition(P) = Rotation * (Scale3D * P) + Translation.
// - A * B applies A first, then B: a child's world transform is ChildRelative * ParentWorld, and
//   A.GetRelativeTransform(B) is the R with R * B == A.
// - Inverse and the InverseTransform* functions treat a scale component within 1e-8 of zero as zero
//   (its reciprocal is 0) instead of dividing by it; Inverse of a transform whose three scale
//   components are all within 1e-8 of zero is the identity.
// - Composition with non-uniform scale and rotation together is only exact where the engine's is:
//   scales multiply component-wise, they do not shear.
// - The rotation is expected to be normalised; the default transform is the identity.
#pragma once

#include "CoreTypes.h"
#include "Math/Axis.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

struct CORE_API FTransform
{
    static const FTransform Identity;

    FTransform() = default;
    explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
    explicit FTransform(const FQuat& InRotation) : Rotation(InRotation) {}
    explicit FTransform(const FRotator& InRotation);
    FTransform(const FQuat& InRotation, const FVector& InTranslation,
               const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
    {
    }
    FTransform(const FRotator& InRotation, const FVector& InTranslation,
               const FVector& InScale3D = FVector::OneVector);

    // ---- Composition ----

    // This transform applied first, then Other.
    FTransform operator*(const FTransform& Other) const;
    FTransform& operator*=(const FTransform& Other) { return *this = *this * Other; }
    // This transform applied first, then the rotation Other.
    FTransform operator*(const FQuat& Other) const { return *this * FTransform(Other); }

    // Writes A * B into OutTransform.
    static void Multiply(FTransform* OutTransform, const FTransform* A, const FTransform* B);

    FTransform Inverse() const;
    // The transform R with R * Other == *this: this transform seen from Other's space.
    FTransform GetRelativeTransform(const FTransform& Other) const;
    // The R with *this * R == Other: what to apply after this transform to arrive at Other.
    FTransform GetRelativeTransformReverse(const FTransform& Other) const;

    // Translation, scale and a renormalised fast-lerped rotation between two transforms.
    void Blend(const FTransform& Atom1, const FTransform& Atom2, float Alpha);
    void BlendWith(const FTransform& OtherAtom, float Alpha) { Blend(*this, OtherAtom, Alpha); }

    // ---- Applying ----

    FVector TransformPosition(const FVector& V) const
    {
        return Rotation.RotateVector(Scale3D * V) + Translation;
    }
    FVector TransformPositionNoScale(const FVector& V) const
    {
        return Rotation.RotateVector(V) + Translation;
    }
    FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
    FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
    FVector InverseTransformPosition(const FVector& V) const
    {
        return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D);
    }
    FVector InverseTransformPositionNoScale(const FVector& V) const
    {
        return Rotation.UnrotateVector(V - Translation);
    }
    FVector InverseTransformVector(const FVector& V) const
    {
        return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D);
    }
    FVector InverseTransformVectorNoScale(const FVector& V) const { return Rotation.UnrotateVector(V); }
    FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
    FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }

    // ---- Parts ----

    FVector GetLocation() const { return Translation; }
    const FVector& GetTranslation() const { return Translation; }
    void SetLocation(const FVector& Origin) { Translation = Origin; }
    void SetTranslation(const FVector& NewTranslation) { Translation = NewTranslation; }
    void AddToTranslation(const FVector& DeltaTranslation) { Translation += DeltaTranslation; }

    const FQuat& GetRotation() const { return Rotation; }
    void SetRotation(const FQuat& NewRotation) { Rotation = NewRotation; }
    void ConcatenateRotation(const FQuat& DeltaRotation) { Rotation = Rotation * DeltaRotation; }
    void NormalizeRotation() { Rotation.Normalize(); }
    FRotator Rotator() const;

    const FVector& GetScale3D() const { return Scale3D; }
    void SetScale3D(const FVector& NewScale3D) { Scale3D = NewScale3D; }
    void MultiplyScale3D(const FVector& Scale3DMultiplier) { Scale3D *= Scale3DMultiplier; }
    double GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
    double GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }

    void SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D)
    {
        Rotation = InRotation;
        Translation = InTranslation;
        Scale3D = InScale3D;
    }
    void SetIdentity() { *this = FTransform(); }

    // The rotated unit axis, and the rotated axis scaled by its scale component.
    FVector GetUnitAxis(EAxis::Type Axis) const;
    FVector GetScaledAxis(EAxis::Type Axis) const;

    FMatrix ToMatrixWithScale() const;
    FMatrix ToMatrixNoScale() const;

    // ---- Comparison ----

    bool Equals(const FTransform& Other, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return EqualsNoScale(Other, Tolerance) && Scale3D.Equals(Other.Scale3D, Tolerance);
    }
    bool EqualsNoScale(const FTransform& Other, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance);
    }
    bool ContainsNaN() const
    {
        return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN();
    }

    // 1 / S per component, or 0 where |S| <= Tolerance.
    static FVector GetSafeScaleReciprocal(const FVector& InScale, double Tolerance = UE_DOUBLE_SMALL_NUMBER);

    // Public so that reflection and serialisation can reach them; code uses the accessors.
    FQuat Rotation = FQuat::Identity;
    FVector Translation = FVector::ZeroVector;
    FVector Scale3D = FVector::OneVector;
};

inline const FTransform FTransform::Identity{};

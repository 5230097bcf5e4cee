/*
 * Implements 4x4 matrix arithmetic and builds rotation matrices from angles, quaternions or
 * direction vectors. Vectors are treated as rows: rows 0 to 2 hold the mapped X, Y and Z axes and
 * row 3 the translation. The two-axis MakeFrom functions normalise a primary axis, get a usable
 * second direction from SecondaryHint and complete the frame with two cross products; the one-axis
 * forms supply that direction through UpHintFor.
 */
#include "Math/Matrix.h"

#include "Math/Quat.h"
#include "Math/RotationMatrix.h"
#include "Math/Rotator.h"

namespace
{
FVector Row(const FMatrix& Matrix, int32 Index)
{
    return {Matrix.M[Index][0], Matrix.M[Index][1], Matrix.M[Index][2]};
}

// World up, unless NewAxis is (nearly) vertical, then world X.
FVector UpHintFor(const FVector& NewAxis)
{
    // The hint must not be parallel to the axis, or their cross product would be zero. NewAxis (0,
    // 0, 1) therefore gets X, and (1, 0, 0) gets Z.
    return FMath::Abs(NewAxis.Z) < (1.0 - UE_DOUBLE_KINDA_SMALL_NUMBER) ? FVector::ZAxisVector
                                                                        : FVector::XAxisVector;
}

// The normalised secondary hint, replaced when it is zero or parallel to the primary axis.
FVector SecondaryHint(const FVector& NewPrimary, const FVector& Hint)
{
    const FVector Norm = Hint.GetSafeNormal();
    // NewPrimary must be unit length or zero, since the parallel test reads an absolute dot
    // product of 1 as the same or the opposite direction.
    if (Norm.IsZero() || FMath::IsNearlyEqual(FMath::Abs(NewPrimary | Norm), 1.0))
    {
        return UpHintFor(NewPrimary);
    }
    return Norm;
}
} // namespace

FMatrix FMatrix::operator*(const FMatrix& Other) const
{
    FMatrix Result;
    for (int32 I = 0; I < 4; ++I)
    {
        for (int32 J = 0; J < 4; ++J)
        {
            Result.M[I][J] = M[I][0] * Other.M[0][J] + M[I][1] * Other.M[1][J] + M[I][2] * Other.M[2][J] +
                             M[I][3] * Other.M[3][J];
        }
    }
    return Result;
}

bool FMatrix::operator==(const FMatrix& Other) const
{
    return Equals(Other, 0.0);
}

bool FMatrix::Equals(const FMatrix& Other, double Tolerance) const
{
    for (int32 I = 0; I < 4; ++I)
    {
        for (int32 J = 0; J < 4; ++J)
        {
            // A difference equal to Tolerance still passes, which lets operator== use 0 for an
            // exact comparison.
            if (FMath::Abs(M[I][J] - Other.M[I][J]) > Tolerance)
            {
                return false;
            }
        }
    }
    return true;
}

FVector FMatrix::TransformPosition(const FVector& V) const
{
    return TransformVector(V) + GetOrigin();
}

FVector FMatrix::TransformVector(const FVector& V) const
{
    // Leaves out row 3, so translation does not affect directions; TransformPosition adds it.
    return Row(*this, 0) * V.X + Row(*this, 1) * V.Y + Row(*this, 2) * V.Z;
}

FVector FMatrix::InverseTransformVector(const FVector& V) const
{
    // Multiplies by the transpose, which equals the inverse only while the three rows are
    // perpendicular and of unit length, so the matrix must carry no scale or shear.
    return {V | Row(*this, 0), V | Row(*this, 1), V | Row(*this, 2)};
}

FMatrix FMatrix::GetTransposed() const
{
    FMatrix Result;
    for (int32 I = 0; I < 4; ++I)
    {
        for (int32 J = 0; J < 4; ++J)
        {
            Result.M[I][J] = M[J][I];
        }
    }
    return Result;
}

FVector FMatrix::GetScaledAxis(EAxis::Type Axis) const
{
    switch (Axis)
    {
    case EAxis::X:
        return Row(*this, 0);
    case EAxis::Y:
        return Row(*this, 1);
    case EAxis::Z:
        return Row(*this, 2);
    default:
        return FVector::ZeroVector;
    }
}

void FMatrix::GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const
{
    X = Row(*this, 0);
    Y = Row(*this, 1);
    Z = Row(*this, 2);
}

void FMatrix::SetOrigin(const FVector& NewOrigin)
{
    M[3][0] = NewOrigin.X;
    M[3][1] = NewOrigin.Y;
    M[3][2] = NewOrigin.Z;
}

FRotator FMatrix::Rotator() const
{
    const FVector XAxis = GetScaledAxis(EAxis::X);
    const FVector YAxis = GetScaledAxis(EAxis::Y);
    const FVector ZAxis = GetScaledAxis(EAxis::Z);

    // Row 0 of a rotation is (CP * CY, CP * SY, SP), so pitch is its angle above the XY plane and
    // yaw its angle within it. An X axis of (0, 1, 0) gives pitch 0 and yaw 90. Roll stays 0 until
    // the roll-free Y axis has been derived from these two.
    FRotator Result(
        FMath::RadiansToDegrees(std::atan2(XAxis.Z, std::sqrt(XAxis.X * XAxis.X + XAxis.Y * XAxis.Y))),
        FMath::RadiansToDegrees(std::atan2(XAxis.Y, XAxis.X)), 0.0);

    // Roll is how far the Y axis has turned about X away from the Y axis of the roll-free rotation.
    const FVector SYAxis = FRotationMatrix(Result).GetScaledAxis(EAxis::Y);
    // Measured along SYAxis, ZAxis gives the sine of the roll and YAxis the cosine. With no pitch
    // or yaw, ZAxis (0, 1, 0) and YAxis (0, 0, -1) give atan2(1, 0), a roll of 90.
    Result.Roll = FMath::RadiansToDegrees(std::atan2(ZAxis | SYAxis, YAxis | SYAxis));
    return Result;
}

FQuat FMatrix::ToQuat() const
{
    return FQuat(*this);
}

// Takes angles in degrees and combines them so that roll acts first, then pitch, then yaw. Yaw 90
// alone gives the rows (0, 1, 0), (-1, 0, 0) and (0, 0, 1).
FRotationMatrix::FRotationMatrix(const FRotator& Rot)
{
    double SP = 0.0;
    double CP = 0.0;
    double SY = 0.0;
    double CY = 0.0;
    double SR = 0.0;
    double CR = 0.0;
    FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(Rot.Pitch));
    FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(Rot.Yaw));
    FMath::SinCos(&SR, &CR, FMath::DegreesToRadians(Rot.Roll));

    *static_cast<FMatrix*>(this) = FMatrix(
        FVector(CP * CY, CP * SY, SP), FVector(SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP),
        FVector(-(CR * SP * CY + SR * SY), CY * SR - CR * SP * SY, CR * CP), FVector::ZeroVector);
}

FMatrix FRotationMatrix::Make(const FQuat& Rot)
{
    return Rot.ToMatrix();
}

FMatrix FRotationMatrix::MakeFromX(const FVector& XAxis)
{
    // The axis is normalised for the hint because UpHintFor compares its Z with a limit just below
    // 1.
    return MakeFromXZ(XAxis, UpHintFor(XAxis.GetSafeNormal()));
}

FMatrix FRotationMatrix::MakeFromY(const FVector& YAxis)
{
    return MakeFromYZ(YAxis, UpHintFor(YAxis.GetSafeNormal()));
}

FMatrix FRotationMatrix::MakeFromZ(const FVector& ZAxis)
{
    // A vertical axis gets world X as its Y hint, so ZAxis (0, 0, 1) gives the rows (0, -1, 0),
    // (1, 0, 0) and (0, 0, 1), not the identity.
    return MakeFromZY(ZAxis, UpHintFor(ZAxis.GetSafeNormal()));
}

// The first axis keeps its direction and the second is bent until it is perpendicular. XAxis (1,
// 0, 0) with YAxis (1, 1, 0) gives NewZ (0, 0, 1) and a Y row of (0, 1, 0). XAxis must not be
// zero, or all three rows become zero.
FMatrix FRotationMatrix::MakeFromXY(const FVector& XAxis, const FVector& YAxis)
{
    const FVector NewX = XAxis.GetSafeNormal();
    const FVector NewZ = (NewX ^ SecondaryHint(NewX, YAxis)).GetSafeNormal();
    // NewZ and NewX are perpendicular unit vectors, so their cross product needs no normalising.
    return FMatrix(NewX, NewZ ^ NewX, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromXZ(const FVector& XAxis, const FVector& ZAxis)
{
    const FVector NewX = XAxis.GetSafeNormal();
    // The operand order follows Z ^ X = Y; swapping it would point NewY and NewZ the opposite way.
    const FVector NewY = (SecondaryHint(NewX, ZAxis) ^ NewX).GetSafeNormal();
    return FMatrix(NewX, NewY, NewX ^ NewY, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromYX(const FVector& YAxis, const FVector& XAxis)
{
    const FVector NewY = YAxis.GetSafeNormal();
    const FVector NewZ = (SecondaryHint(NewY, XAxis) ^ NewY).GetSafeNormal();
    return FMatrix(NewY ^ NewZ, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromYZ(const FVector& YAxis, const FVector& ZAxis)
{
    const FVector NewY = YAxis.GetSafeNormal();
    // X comes from Y ^ Z, so the Z hint stands on the right here, while MakeFromZY has its Y hint
    // on the left.
    const FVector NewX = (NewY ^ SecondaryHint(NewY, ZAxis)).GetSafeNormal();
    return FMatrix(NewX, NewY, NewX ^ NewY, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromZX(const FVector& ZAxis, const FVector& XAxis)
{
    const FVector NewZ = ZAxis.GetSafeNormal();
    const FVector NewY = (NewZ ^ SecondaryHint(NewZ, XAxis)).GetSafeNormal();
    return FMatrix(NewY ^ NewZ, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromZY(const FVector& ZAxis, const FVector& YAxis)
{
    const FVector NewZ = ZAxis.GetSafeNormal();
    const FVector NewX = (SecondaryHint(NewZ, YAxis) ^ NewZ).GetSafeNormal();
    return FMatrix(NewX, NewZ ^ NewX, NewZ, FVector::ZeroVector);
}

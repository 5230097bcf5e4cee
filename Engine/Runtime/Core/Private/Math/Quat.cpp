#include "Math/Quat.h"

#include "Math/Matrix.h"
#include "Math/Rotator.h"

namespace
{
// Beyond this |sin(pitch) / 2| the pitch is taken as exactly +-90 degrees and roll and yaw are folded
// together, since they turn about the same axis there.
constexpr double GimbalSingularityThreshold = 0.4999995;

// Slerp weights for two quaternions whose dot product is Cosom >= 0.
void SlerpScales(double Cosom, double Alpha, double& Scale0, double& Scale1)
{
    if (Cosom >= 0.9999)
    {
        // Nearly the same rotation: a linear blend is accurate and avoids dividing by sin(~0).
        Scale0 = 1.0 - Alpha;
        Scale1 = Alpha;
        return;
    }
    const double Omega = std::acos(Cosom);
    const double InvSin = 1.0 / std::sin(Omega);
    Scale0 = std::sin((1.0 - Alpha) * Omega) * InvSin;
    Scale1 = std::sin(Alpha * Omega) * InvSin;
}

// The half-way construction: the quaternion (A x B, |A||B| + A.B) normalised rotates A onto B.
FQuat FindBetweenHelper(const FVector& A, const FVector& B, double NormAB)
{
    const double W = NormAB + (A | B);
    FQuat Result;
    if (W >= 1e-6 * NormAB)
    {
        const FVector Axis = A ^ B;
        Result = FQuat(Axis.X, Axis.Y, Axis.Z, W);
    }
    else
    {
        // Opposite directions: turn half a turn about any axis perpendicular to A.
        const double AX = FMath::Abs(A.X);
        const double AY = FMath::Abs(A.Y);
        const double AZ = FMath::Abs(A.Z);
        const FVector Basis = (AX > AY && AX > AZ) ? FVector::YAxisVector : -FVector::XAxisVector;
        const FVector Axis = A ^ Basis;
        Result = FQuat(Axis.X, Axis.Y, Axis.Z, 0.0);
    }
    Result.Normalize();
    return Result;
}
} // namespace

FQuat::FQuat(const FRotator& R)
{
    *this = R.Quaternion();
}

FQuat::FQuat(const FMatrix& Matrix)
{
    // A matrix with a zero axis has no rotation to speak of.
    if (Matrix.GetScaledAxis(EAxis::X).IsNearlyZero() || Matrix.GetScaledAxis(EAxis::Y).IsNearlyZero() ||
        Matrix.GetScaledAxis(EAxis::Z).IsNearlyZero())
    {
        *this = Identity;
        return;
    }

    const auto& M = Matrix.M;
    const double Trace = M[0][0] + M[1][1] + M[2][2];
    if (Trace > 0.0)
    {
        const double InvS = FMath::InvSqrt(Trace + 1.0);
        const double S = 0.5 * InvS;
        W = 0.5 / InvS;
        X = (M[1][2] - M[2][1]) * S;
        Y = (M[2][0] - M[0][2]) * S;
        Z = (M[0][1] - M[1][0]) * S;
        return;
    }

    // Build from the largest diagonal element to stay away from a tiny divisor.
    int32 I = 0;
    if (M[1][1] > M[0][0])
    {
        I = 1;
    }
    if (M[2][2] > M[I][I])
    {
        I = 2;
    }
    static constexpr int32 Next[3] = {1, 2, 0};
    const int32 J = Next[I];
    const int32 K = Next[J];

    const double InvS = FMath::InvSqrt(M[I][I] - M[J][J] - M[K][K] + 1.0);
    const double S = 0.5 * InvS;
    double Q[4];
    Q[I] = 0.5 / InvS;
    Q[3] = (M[J][K] - M[K][J]) * S;
    Q[J] = (M[I][J] + M[J][I]) * S;
    Q[K] = (M[I][K] + M[K][I]) * S;
    X = Q[0];
    Y = Q[1];
    Z = Q[2];
    W = Q[3];
}

FQuat::FQuat(const FVector& Axis, double AngleRad)
{
    const double S = std::sin(AngleRad * 0.5);
    X = Axis.X * S;
    Y = Axis.Y * S;
    Z = Axis.Z * S;
    W = std::cos(AngleRad * 0.5);
}

FVector FQuat::RotateVector(const FVector& V) const
{
    // v' = v + 2w (q x v) + q x (2 (q x v)), the expanded form of q v q*.
    const FVector Q(X, Y, Z);
    const FVector TT = (Q ^ V) * 2.0;
    return V + (TT * W) + (Q ^ TT);
}

FVector FQuat::UnrotateVector(const FVector& V) const
{
    const FVector Q(-X, -Y, -Z);
    const FVector TT = (Q ^ V) * 2.0;
    return V + (TT * W) + (Q ^ TT);
}

FVector FQuat::GetRotationAxis() const
{
    const double SquareSum = X * X + Y * Y + Z * Z;
    if (SquareSum < UE_DOUBLE_SMALL_NUMBER)
    {
        return FVector::XAxisVector;
    }
    const double Scale = FMath::InvSqrt(SquareSum);
    return {X * Scale, Y * Scale, Z * Scale};
}

void FQuat::ToSwingTwist(const FVector& InTwistAxis, FQuat& OutSwing, FQuat& OutTwist) const
{
    const FVector Projection = InTwistAxis * (InTwistAxis | FVector(X, Y, Z));
    OutTwist = FQuat(Projection.X, Projection.Y, Projection.Z, W);
    if (OutTwist.SizeSquared() == 0.0)
    {
        OutTwist = Identity;
    }
    else
    {
        OutTwist.Normalize();
    }
    OutSwing = *this * OutTwist.Inverse();
}

FRotator FQuat::Rotator() const
{
    // SingularityTest is sin(pitch) / 2: the Z of the rotated X axis, halved.
    const double SingularityTest = Z * X - W * Y;
    const double YawY = 2.0 * (W * Z + X * Y);
    const double YawX = 1.0 - 2.0 * (Y * Y + Z * Z);
    const double Yaw = FMath::RadiansToDegrees(std::atan2(YawY, YawX));

    if (SingularityTest < -GimbalSingularityThreshold)
    {
        const double Roll = FRotator::NormalizeAxis(-Yaw - 2.0 * FMath::RadiansToDegrees(std::atan2(X, W)));
        return {-90.0, Yaw, Roll};
    }
    if (SingularityTest > GimbalSingularityThreshold)
    {
        const double Roll = FRotator::NormalizeAxis(Yaw - 2.0 * FMath::RadiansToDegrees(std::atan2(X, W)));
        return {90.0, Yaw, Roll};
    }
    const double Pitch = FMath::RadiansToDegrees(FMath::Asin(2.0 * SingularityTest));
    const double Roll =
        FMath::RadiansToDegrees(std::atan2(-2.0 * (W * X + Y * Z), 1.0 - 2.0 * (X * X + Y * Y)));
    return {Pitch, Yaw, Roll};
}

FVector FQuat::Euler() const
{
    return Rotator().Euler();
}

FMatrix FQuat::ToMatrix() const
{
    const double X2 = X + X;
    const double Y2 = Y + Y;
    const double Z2 = Z + Z;
    const double XX = X * X2;
    const double XY = X * Y2;
    const double XZ = X * Z2;
    const double YY = Y * Y2;
    const double YZ = Y * Z2;
    const double ZZ = Z * Z2;
    const double WX = W * X2;
    const double WY = W * Y2;
    const double WZ = W * Z2;
    return FMatrix(FVector(1.0 - (YY + ZZ), XY + WZ, XZ - WY), FVector(XY - WZ, 1.0 - (XX + ZZ), YZ + WX),
                   FVector(XZ + WY, YZ - WX, 1.0 - (XX + YY)), FVector::ZeroVector);
}

FQuat FQuat::MakeFromRotator(const FRotator& R)
{
    return R.Quaternion();
}

FQuat FQuat::MakeFromEuler(const FVector& Euler)
{
    return FRotator::MakeFromEuler(Euler).Quaternion();
}

FQuat FQuat::FindBetweenNormals(const FVector& A, const FVector& B)
{
    return FindBetweenHelper(A, B, 1.0);
}

FQuat FQuat::FindBetweenVectors(const FVector& A, const FVector& B)
{
    return FindBetweenHelper(A, B, std::sqrt(A.SizeSquared() * B.SizeSquared()));
}

FQuat FQuat::Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, double Slerp)
{
    const double RawCosom = Quat1 | Quat2;
    double Scale0 = 0.0;
    double Scale1 = 0.0;
    SlerpScales(FMath::Abs(RawCosom), Slerp, Scale0, Scale1);
    // Going toward -Quat2 when the two lie on opposite sides takes the shorter arc.
    if (RawCosom < 0.0)
    {
        Scale1 = -Scale1;
    }
    return (Quat1 * Scale0) + (Quat2 * Scale1);
}

FQuat FQuat::SlerpFullPath_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, double Alpha)
{
    const double CosAngle = FMath::Clamp(Quat1 | Quat2, -1.0, 1.0);
    const double Angle = std::acos(CosAngle);
    if (FMath::Abs(Angle) < UE_DOUBLE_KINDA_SMALL_NUMBER)
    {
        return Quat1;
    }
    const double InvSinAngle = 1.0 / std::sin(Angle);
    const double Scale0 = std::sin((1.0 - Alpha) * Angle) * InvSinAngle;
    const double Scale1 = std::sin(Alpha * Angle) * InvSinAngle;
    return (Quat1 * Scale0) + (Quat2 * Scale1);
}

FQuat FQuat::Squad(const FQuat& Quat1, const FQuat& Tang1, const FQuat& Quat2, const FQuat& Tang2,
                   double Alpha)
{
    // The keys along the shorter arc keep the rotation from flipping about its axis.
    const FQuat Q1 = Slerp_NotNormalized(Quat1, Quat2, Alpha);
    const FQuat Q2 = SlerpFullPath_NotNormalized(Tang1, Tang2, Alpha);
    return SlerpFullPath(Q1, Q2, 2.0 * Alpha * (1.0 - Alpha));
}

void FQuat::CalcTangents(const FQuat& PrevP, const FQuat& P, const FQuat& NextP, double Tension,
                         FQuat& OutTan)
{
    (void)Tension;
    const FQuat InvP = P.Inverse();
    const FQuat Part1 = (InvP * PrevP).Log();
    const FQuat Part2 = (InvP * NextP).Log();
    const FQuat PreExp = (Part1 + Part2) * -0.5;
    OutTan = P * PreExp.Exp();
}

FQuat FQuat::Log() const
{
    FQuat Result(0.0, 0.0, 0.0, 0.0);
    if (FMath::Abs(W) < 1.0)
    {
        const double Angle = std::acos(W);
        const double SinAngle = std::sin(Angle);
        if (FMath::Abs(SinAngle) >= UE_DOUBLE_SMALL_NUMBER)
        {
            const double Scale = Angle / SinAngle;
            return {Scale * X, Scale * Y, Scale * Z, 0.0};
        }
    }
    Result.X = X;
    Result.Y = Y;
    Result.Z = Z;
    return Result;
}

FQuat FQuat::Exp() const
{
    const double Angle = std::sqrt(X * X + Y * Y + Z * Z);
    const double SinAngle = std::sin(Angle);
    const double Scale = FMath::Abs(SinAngle) >= UE_DOUBLE_SMALL_NUMBER ? SinAngle / Angle : 1.0;
    return {Scale * X, Scale * Y, Scale * Z, std::cos(Angle)};
}

/*
 * Rotates vectors and turns them into angles, rotators, quaternions and perpendicular axes. The
 * heading, rotator and quaternion conversions take yaw from X and Y, and pitch is the rise of Z
 * over the horizontal length, so roll stays 0. Nothing here changes the vector it is called on.
 */
#include "Math/Vector.h"

#include "Math/Quat.h"
#include "Math/Rotator.h"

// Axis must already have length 1. A quarter turn of (1,0,0) about (0,0,1) has S=1, C=0 and gives
// (0,1,0).
FVector FVector::RotateAngleAxisRad(double AngleRad, const FVector& Axis) const
{
    // Rodrigues' rotation matrix for the unit Axis, applied to this vector.
    double S = 0.0;
    double C = 0.0;
    FMath::SinCos(&S, &C, AngleRad);

    const double XX = Axis.X * Axis.X;
    const double YY = Axis.Y * Axis.Y;
    const double ZZ = Axis.Z * Axis.Z;
    const double XY = Axis.X * Axis.Y;
    const double YZ = Axis.Y * Axis.Z;
    const double ZX = Axis.Z * Axis.X;
    const double XS = Axis.X * S;
    const double YS = Axis.Y * S;
    const double ZS = Axis.Z * S;
    const double OMC = 1.0 - C;

    return {(OMC * XX + C) * X + (OMC * XY - ZS) * Y + (OMC * ZX + YS) * Z,
            (OMC * XY + ZS) * X + (OMC * YY + C) * Y + (OMC * YZ - XS) * Z,
            (OMC * ZX - YS) * X + (OMC * YZ + XS) * Y + (OMC * ZZ + C) * Z};
}

double FVector::CosineAngle2D(FVector B) const
{
    FVector A = *this;
    A.Z = 0.0;
    B.Z = 0.0;
    A.Normalize();
    B.Normalize();
    return A | B;
}

double FVector::HeadingAngle() const
{
    // Acos covers only 0 to pi, so the sign of Y picks the side: (0,-2) gives -pi/2.
    const FVector PlaneDir = FVector(X, Y, 0.0).GetSafeNormal();
    const double Angle = FMath::Acos(PlaneDir.X);
    return PlaneDir.Y < 0.0 ? -Angle : Angle;
}

FRotator FVector::Rotation() const
{
    const double Yaw = FMath::RadiansToDegrees(FMath::Atan2(Y, X));
    // Atan2 needs no normalized input and copes with a vertical vector: (0,0,5) gives pitch 90 and
    // yaw 0.
    const double Pitch = FMath::RadiansToDegrees(FMath::Atan2(Z, std::sqrt(X * X + Y * Y)));
    return {Pitch, Yaw, 0.0};
}

FRotator FVector::ToOrientationRotator() const
{
    return Rotation();
}

FQuat FVector::ToOrientationQuat() const
{
    // The rotator-to-quaternion conversion with roll 0, done on the half angles directly.
    const double YawRad = FMath::Atan2(Y, X);
    const double PitchRad = FMath::Atan2(Z, std::sqrt(X * X + Y * Y));
    double SP = 0.0;
    double CP = 0.0;
    double SY = 0.0;
    double CY = 0.0;
    FMath::SinCos(&SP, &CP, PitchRad * 0.5);
    FMath::SinCos(&SY, &CY, YawRad * 0.5);
    return {SP * SY, -SP * CY, CP * SY, CP * CY};
}

void FVector::FindBestAxisVectors(FVector& Axis1, FVector& Axis2) const
{
    // Start from the world axis least aligned with this one, then make it perpendicular.
    const double NX = FMath::Abs(X);
    const double NY = FMath::Abs(Y);
    const double NZ = FMath::Abs(Z);
    const FVector Seed = (NZ > NX && NZ > NY) ? XAxisVector : ZAxisVector;
    // Taking out the part of Seed along this vector leaves a perpendicular only if this vector has
    // unit length.
    Axis1 = (Seed - *this * (Seed | *this)).GetSafeNormal();
    Axis2 = Axis1 ^ *this;
}

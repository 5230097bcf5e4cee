/*
 * Turns a rotation held as pitch, yaw and roll in degrees into direction vectors, quaternions and
 * rotated vectors. The forward direction and the quaternion are worked out straight from the
 * angles, while the right and up axes and the vector rotations go through an FRotationMatrix built
 * afresh on each call. Nothing is cached here, so a caller with many vectors to rotate does better
 * to keep one matrix.
 */
#include "Math/Rotator.h"

#include "Math/Quat.h"
#include "Math/RotationMatrix.h"

FRotator::FRotator(const FQuat& Quat)
{
    *this = Quat.Rotator();
}

void FRotator::SetClosestToMe(FRotator& MakeClosest) const
{
    const FRotator OtherChoice = MakeClosest.GetEquivalentRotator();
    if (GetManhattanDistance(OtherChoice) < GetManhattanDistance(MakeClosest))
    {
        MakeClosest = OtherChoice;
    }
}

void FRotator::GetWindingAndRemainder(FRotator& Winding, FRotator& Remainder) const
{
    // A yaw of 450 splits into a remainder of 90 and a winding of 360; the two add up to the
    // original angles.
    Remainder = GetNormalized();
    Winding = *this - Remainder;
}

FVector FRotator::Vector() const
{
    // Removing whole turns first keeps the sine and cosine accurate for large angles.
    double SP = 0.0;
    double CP = 0.0;
    double SY = 0.0;
    double CY = 0.0;
    FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(FMath::Fmod(Pitch, 360.0)));
    FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(FMath::Fmod(Yaw, 360.0)));
    return {CP * CY, CP * SY, SP};
}

FVector FRotator::GetRightVector() const
{
    return FRotationMatrix(*this).GetScaledAxis(EAxis::Y);
}

FVector FRotator::GetUpVector() const
{
    return FRotationMatrix(*this).GetScaledAxis(EAxis::Z);
}

FQuat FRotator::Quaternion() const
{
    // Yaw about +Z, then pitch about -Y (nose up), then roll about -X, composed as Yaw * Pitch * Roll
    // and written out on the half angles.
    double SP = 0.0;
    double CP = 0.0;
    double SY = 0.0;
    double CY = 0.0;
    double SR = 0.0;
    double CR = 0.0;
    // Converts to radians and halves in one factor: 90 degrees becomes pi/4.
    const double HalfDegToRad = UE_DOUBLE_PI / 360.0;
    FMath::SinCos(&SP, &CP, FMath::Fmod(Pitch, 360.0) * HalfDegToRad);
    FMath::SinCos(&SY, &CY, FMath::Fmod(Yaw, 360.0) * HalfDegToRad);
    FMath::SinCos(&SR, &CR, FMath::Fmod(Roll, 360.0) * HalfDegToRad);

    return {CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY,
            CR * CP * CY + SR * SP * SY};
}

FRotator FRotator::GetInverse() const
{
    // Negating the three angles is not enough, since the inverse must also undo them in reverse
    // order.
    return Quaternion().Inverse().Rotator();
}

FVector FRotator::RotateVector(const FVector& V) const
{
    return FRotationMatrix(*this).TransformVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
    return FRotationMatrix(*this).InverseTransformVector(V);
}

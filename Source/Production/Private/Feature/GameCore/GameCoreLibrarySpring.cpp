// The critically damped springs of the game (the camera eases with them; the function library offers
// them to content).
#include "Feature/GameCore/GameCoreLibrary.h"

#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"

#include <cmath>

namespace
{
// Limits a spring's vector velocity to MaxVelocity; a positive limit below 0.0001 stops it.
template <typename TVector> TVector LimitSpringVelocity(const TVector& Velocity, float MaxVelocity)
{
    // A limit of zero or less means no limit at all, so callers pass 0 to leave the velocity free.
    if (MaxVelocity <= 0.f)
    {
        return Velocity;
    }
    if (MaxVelocity < UE_KINDA_SMALL_NUMBER)
    {
        return TVector(0.0, 0.0, 0.0, 0.0);
    }
    // All four components count toward the length, so a caller with three passes W as zero.
    const double LengthSquared =
        Velocity.X * Velocity.X + Velocity.Y * Velocity.Y + Velocity.Z * Velocity.Z + Velocity.W * Velocity.W;
    const double Max = MaxVelocity;
    if (LengthSquared <= Max * Max)
    {
        return Velocity;
    }
    // The length is above a positive limit here, so the division cannot be by zero. Velocity (3,
    // 4, 0, 0) with a limit of 2 has length 5, scale 0.4 and becomes (1.2, 1.6, 0, 0).
    const double Scale = Max / std::sqrt(LengthSquared);
    return TVector(Velocity.X * Scale, Velocity.Y * Scale, Velocity.Z * Scale, Velocity.W * Scale);
}

// The damping denominator (1 + w dt)^2 of the critically damped spring.
double SpringDenominator(float DeltaTime, float InterpSpeed)
{
    // With a non-negative speed and time step this is at least 1, which lets the callers divide by
    // it unchecked.
    const double Damp = 1.0 + double(InterpSpeed) * double(DeltaTime);
    return Damp * Damp;
}

// The velocity gained per unit of displacement in one step, w^2 dt, before the damping divides it.
// At zero speed it is zero and the spring no longer pulls.
double SpringStiffness(float DeltaTime, float InterpSpeed)
{
    return double(InterpSpeed) * double(InterpSpeed) * double(DeltaTime);
}
} // namespace

// Steps the velocity first and then moves by the new velocity. From 10 toward 0 at rest, with a
// DeltaTime of 0.1 and an InterpSpeed of 10, the stiffness is 10 and the denominator 4, so the
// velocity becomes -25 and the result 7.5. The caller must keep Velocity between calls, as it
// carries the motion on.
float FGameCoreLibrary::FloatSpringInterpCD(float Current, float Target, float& Velocity, float DeltaTime,
                                            float InterpSpeed, float MaxVelocity)
{
    const float Displacement = Current - Target;
    float NewVelocity = float((double(Velocity) - Displacement * SpringStiffness(DeltaTime, InterpSpeed)) /
                              SpringDenominator(DeltaTime, InterpSpeed));
    if (MaxVelocity > 0.f)
    {
        // Only the positive side is limited.
        NewVelocity = FMath::Min(NewVelocity, MaxVelocity);
    }
    Velocity = NewVelocity;
    return Current + NewVelocity * DeltaTime;
}

FVector FGameCoreLibrary::VectorSpringInterpCD(const FVector& Current, const FVector& Target,
                                               FVector& Velocity, float DeltaTime, float InterpSpeed,
                                               float MaxVelocity)
{
    const FVector Displacement = Current - Target;
    const FVector Raw = (Velocity - Displacement * SpringStiffness(DeltaTime, InterpSpeed)) /
                        SpringDenominator(DeltaTime, InterpSpeed);
    const FVector4 Limited = LimitSpringVelocity(FVector4(Raw.X, Raw.Y, Raw.Z, 0.0), MaxVelocity);
    // The limited velocity is both stored and used for the move, so the next step starts from the
    // speed really applied.
    Velocity = FVector(Limited.X, Limited.Y, Limited.Z);
    return Current + Velocity * double(DeltaTime);
}

// Runs the same spring on the four quaternion components. Velocity is their rate of change, not an
// angular velocity, and MaxVelocity limits its four-component length.
FQuat FGameCoreLibrary::QuatSpringInterpCD(const FQuat& Current, const FQuat& Target, FVector4& Velocity,
                                           float DeltaTime, float InterpSpeed, float MaxVelocity)
{
    // The shorter way round: a target on the far hemisphere is taken negated.
    const FQuat Goal = (Current | Target) >= 0.0 ? Target : -Target;
    const FQuat Displacement = Current - Goal;
    const double Stiffness = SpringStiffness(DeltaTime, InterpSpeed);
    const double Denominator = SpringDenominator(DeltaTime, InterpSpeed);
    const FVector4 Raw((Velocity.X - Displacement.X * Stiffness) / Denominator,
                       (Velocity.Y - Displacement.Y * Stiffness) / Denominator,
                       (Velocity.Z - Displacement.Z * Stiffness) / Denominator,
                       (Velocity.W - Displacement.W * Stiffness) / Denominator);
    Velocity = LimitSpringVelocity(Raw, MaxVelocity);
    const double Dt = DeltaTime;
    // The sum is returned as it is, without normalising it.
    return FQuat(Current.X + Velocity.X * Dt, Current.Y + Velocity.Y * Dt, Current.Z + Velocity.Z * Dt,
                 Current.W + Velocity.W * Dt);
}

// Going through quaternions avoids the jump at 180 degrees: from yaw 170 to yaw -170 the dot
// product is negative, the target is negated and the turn covers 20 degrees instead of 340.
// Velocity holds quaternion rates, not degrees per second.
FRotator FGameCoreLibrary::RotatorSpringInterpCD(const FRotator& Current, const FRotator& Target,
                                                 FVector4& Velocity, float DeltaTime, float InterpSpeed,
                                                 float MaxVelocity)
{
    const FQuat Result = QuatSpringInterpCD(Current.Quaternion(), Target.Quaternion(), Velocity, DeltaTime,
                                            InterpSpeed, MaxVelocity);
    return Result.Rotator();
}


// FRotator: an orientation as Pitch, Yaw and Roll in degrees (doubles), in the engine frame.
//
// Rules a caller must know:
// - The constructor order is (Pitch, Yaw, Roll). Positive yaw turns from +X toward +Y (to the right),
//   positive pitch raises the nose toward +Z, positive roll turns about the forward axis (right wing
//   down: +Y toward -Z). The rotation applies roll first, then pitch, then yaw.
// - FRotator(0, 90, 0).Vector() is (0, 1, 0) and FRotator(90, 0, 0).Vector() is (0, 0, 1).
// - ClampAxis wraps an angle into [0, 360), NormalizeAxis into (-180, 180]. Operators do not normalise;
//   Equals and IsNearlyZero compare normalised differences, so 0 and 360 are equal there.
// - A default-constructed rotator is zero.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

struct CORE_API FRotator
{
    double Pitch = 0.0;
    double Yaw = 0.0;
    double Roll = 0.0;

    static const FRotator ZeroRotator;

    constexpr FRotator() = default;
    constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll)
    {
    }
    constexpr explicit FRotator(double InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
    constexpr explicit FRotator(EForceInit) {}
    explicit FRotator(const FQuat& Quat);

    // ---- Operators (component-wise, no normalisation) ----

    constexpr FRotator operator+(const FRotator& R) const
    {
        return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll};
    }
    constexpr FRotator operator-(const FRotator& R) const
    {
        return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll};
    }
    template <CArithmetic S> constexpr FRotator operator*(S Scale) const
    {
        const double D = double(Scale);
        return {Pitch * D, Yaw * D, Roll * D};
    }
    FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
    FRotator& operator-=(const FRotator& R) { return *this = *this - R; }
    template <CArithmetic S> FRotator& operator*=(S Scale) { return *this = *this * Scale; }

    constexpr bool operator==(const FRotator& R) const
    {
        return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll;
    }
    constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }

    // ---- Comparison ----

    bool IsNearlyZero(double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance &&
               FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
    }
    // True when every axis is a whole number of turns.
    bool IsZero() const { return ClampAxis(Pitch) == 0.0 && ClampAxis(Yaw) == 0.0 && ClampAxis(Roll) == 0.0; }
    bool Equals(const FRotator& R, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance &&
               FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
               FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
    }
    bool ContainsNaN() const { return !std::isfinite(Pitch) || !std::isfinite(Yaw) || !std::isfinite(Roll); }

    // ---- Normalisation ----

    static double ClampAxis(double Angle) { return MathDetail::ClampAxis(Angle); }
    static double NormalizeAxis(double Angle) { return MathDetail::NormalizeAxis(Angle); }

    // Every axis in (-180, 180].
    FRotator GetNormalized() const { return {NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)}; }
    void Normalize() { *this = GetNormalized(); }
    // Every axis in [0, 360).
    FRotator GetDenormalized() const { return {ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)}; }
    FRotator Clamp() const { return GetDenormalized(); }

    // The same orientation written the other way (pitch through the pole).
    FRotator GetEquivalentRotator() const { return {180.0 - Pitch, Yaw + 180.0, Roll + 180.0}; }
    // Replaces MakeClosest by its equivalent rotator when that one is nearer to this rotator
    // (by GetManhattanDistance); both describe the same orientation.
    void SetClosestToMe(FRotator& MakeClosest) const;
    // Sum of the absolute normalised differences of the two rotators' axes.
    double GetManhattanDistance(const FRotator& R) const
    {
        return FMath::Abs(FMath::FindDeltaAngleDegrees(Yaw, R.Yaw)) +
               FMath::Abs(FMath::FindDeltaAngleDegrees(Pitch, R.Pitch)) +
               FMath::Abs(FMath::FindDeltaAngleDegrees(Roll, R.Roll));
    }
    // Splits into whole turns (Winding) and the part in (-180, 180] (Remainder).
    void GetWindingAndRemainder(FRotator& Winding, FRotator& Remainder) const;

    // ---- Directions and conversions ----

    // The forward (X) direction of this rotation: (cos P cos Y, cos P sin Y, sin P).
    FVector Vector() const;
    FVector GetForwardVector() const { return Vector(); }
    FVector GetRightVector() const;
    FVector GetUpVector() const;

    FQuat Quaternion() const;
    // The rotation that undoes this one.
    FRotator GetInverse() const;

    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;

    // (Roll, Pitch, Yaw) as X, Y, Z.
    FVector Euler() const { return {Roll, Pitch, Yaw}; }
    static FRotator MakeFromEuler(const FVector& Euler) { return {Euler.Y, Euler.Z, Euler.X}; }
};

template <CArithmetic S> constexpr FRotator operator*(S Scale, const FRotator& R)
{
    return R * Scale;
}

// Hashes the components as written: rotators equal under Equals() but not == may hash apart.
inline uint32 GetTypeHash(const FRotator& R)
{
    const uint32 PY = MathDetail::HashCombine(MathDetail::HashDouble(R.Pitch), MathDetail::HashDouble(R.Yaw));
    return MathDetail::HashCombine(PY, MathDetail::HashDouble(R.Roll));
}

inline constexpr FRotator FRotator::ZeroRotator{0.0, 0.0, 0.0};

// A + the normalised delta * Alpha: the short way round.
template <typename U> FRotator FMath::Lerp(const FRotator& A, const FRotator& B, const U& Alpha)
{
    return A + (B - A).GetNormalized() * Alpha;
}

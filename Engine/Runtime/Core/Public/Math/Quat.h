// FQuat: a rotation as a unit quaternion (X, Y, Z, W doubles) in the engine frame.
//
// Rules a caller must know:
// - A default-constructed quaternion is the identity; FQuat(ForceInitToZero) is all zeros.
// - A * B applies B first, then A (as with matrices acting on column vectors).
// - Angles are in radians here (the axis-angle constructor, GetAngle, AngularDistance).
// - Most functions expect a normalised quaternion; Normalize() turns a degenerate one (squared size
//   below the tolerance) into the identity.
// - Equals() accepts both Q and -Q, which are the same rotation; operator== compares components.
// - Rotator(): within about 0.115 degrees of straight up or down (|sin(pitch)| > 0.999999) the pitch
//   comes back as exactly +-90 and the yaw and roll, which then turn about the same axis, are folded
//   into one pair describing the same orientation.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

struct CORE_API FQuat
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 1.0;

    static const FQuat Identity;

    constexpr FQuat() = default;
    constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    // ForceInit gives the identity, ForceInitToZero all zeros.
    constexpr explicit FQuat(EForceInit Init) : W(Init == ForceInitToZero ? 0.0 : 1.0) {}
    explicit FQuat(const FRotator& R);
    explicit FQuat(const FMatrix& M);
    // A rotation of AngleRad radians about the unit Axis.
    FQuat(const FVector& Axis, double AngleRad);

    // ---- Operators ----

    constexpr FQuat operator+(const FQuat& Q) const { return {X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W}; }
    constexpr FQuat operator-(const FQuat& Q) const { return {X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W}; }
    constexpr FQuat operator-() const { return {-X, -Y, -Z, -W}; }
    // Composition: (A * B) rotates by B, then by A.
    constexpr FQuat operator*(const FQuat& Q) const
    {
        return {W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
                W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z};
    }
    FVector operator*(const FVector& V) const { return RotateVector(V); }
    template <CArithmetic S> constexpr FQuat operator*(S Scale) const
    {
        const double D = double(Scale);
        return {X * D, Y * D, Z * D, W * D};
    }
    template <CArithmetic S> constexpr FQuat operator/(S Scale) const
    {
        const double RScale = 1.0 / double(Scale);
        return {X * RScale, Y * RScale, Z * RScale, W * RScale};
    }
    FQuat& operator+=(const FQuat& Q) { return *this = *this + Q; }
    FQuat& operator-=(const FQuat& Q) { return *this = *this - Q; }
    FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
    template <CArithmetic S> FQuat& operator*=(S Scale) { return *this = *this * Scale; }
    template <CArithmetic S> FQuat& operator/=(S Scale) { return *this = *this / Scale; }

    // 4D dot product.
    constexpr double operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

    constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
    constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }

    // ---- Comparison ----

    // The same rotation within Tolerance per component, either sign.
    bool Equals(const FQuat& Q, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        const bool bSame = FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance &&
                           FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance;
        const bool bNegated = FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance &&
                              FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance;
        return bSame || bNegated;
    }
    bool IsIdentity(double Tolerance = UE_DOUBLE_SMALL_NUMBER) const { return Equals(Identity, Tolerance); }
    bool ContainsNaN() const
    {
        return !std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z) || !std::isfinite(W);
    }

    // ---- Size and normalisation ----

    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    double Size() const { return std::sqrt(SizeSquared()); }
    bool IsNormalized() const { return FMath::Abs(1.0 - SizeSquared()) < UE_THRESH_QUAT_NORMALIZED; }

    // Scales to unit size; a squared size below Tolerance becomes the identity.
    void Normalize(double Tolerance = UE_DOUBLE_SMALL_NUMBER)
    {
        const double SquareSum = SizeSquared();
        if (SquareSum >= Tolerance)
        {
            *this *= FMath::InvSqrt(SquareSum);
            return;
        }
        *this = Identity;
    }
    FQuat GetNormalized(double Tolerance = UE_DOUBLE_SMALL_NUMBER) const
    {
        FQuat Result = *this;
        Result.Normalize(Tolerance);
        return Result;
    }

    // The inverse of a unit quaternion (its conjugate).
    constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }
    // Flips this quaternion when needed so that it lies on the same side as Other (dot >= 0).
    void EnforceShortestArcWith(const FQuat& Other)
    {
        if ((Other | *this) < 0.0)
        {
            *this = -*this;
        }
    }

    // ---- Rotation ----

    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;

    FVector GetAxisX() const { return RotateVector(FVector::XAxisVector); }
    FVector GetAxisY() const { return RotateVector(FVector::YAxisVector); }
    FVector GetAxisZ() const { return RotateVector(FVector::ZAxisVector); }
    FVector GetForwardVector() const { return GetAxisX(); }
    FVector GetRightVector() const { return GetAxisY(); }
    FVector GetUpVector() const { return GetAxisZ(); }
    FVector Vector() const { return GetAxisX(); }

    // The rotation angle in radians, [0, 2 pi].
    double GetAngle() const { return 2.0 * FMath::Acos(W); }
    // The unit rotation axis; +X when the rotation is (nearly) none.
    FVector GetRotationAxis() const;
    void ToAxisAndAngle(FVector& Axis, double& Angle) const
    {
        Axis = GetRotationAxis();
        Angle = GetAngle();
    }
    void ToAxisAndAngle(FVector& Axis, float& Angle) const
    {
        Axis = GetRotationAxis();
        Angle = float(GetAngle());
    }
    // The angle in radians of the rotation from this to Q, [0, pi].
    double AngularDistance(const FQuat& Q) const
    {
        const double InnerProd = *this | Q;
        return FMath::Acos((2.0 * InnerProd * InnerProd) - 1.0);
    }
    // Splits into a swing (perpendicular to TwistAxis) and a twist (about it): this = Swing * Twist.
    void ToSwingTwist(const FVector& InTwistAxis, FQuat& OutSwing, FQuat& OutTwist) const;

    FRotator Rotator() const;
    // (Roll, Pitch, Yaw) in degrees.
    FVector Euler() const;
    FMatrix ToMatrix() const;

    static FQuat MakeFromRotator(const FRotator& R);
    static FQuat MakeFromEuler(const FVector& Euler);

    // The shortest rotation taking unit vector A onto unit vector B.
    static FQuat FindBetweenNormals(const FVector& A, const FVector& B);
    // The same for vectors of any non-zero length.
    static FQuat FindBetweenVectors(const FVector& A, const FVector& B);
    static FQuat FindBetween(const FVector& A, const FVector& B) { return FindBetweenVectors(A, B); }

    // ---- Interpolation ----

    // Spherical interpolation along the shorter arc; the result is not normalised.
    static FQuat Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, double Slerp);
    static FQuat Slerp(const FQuat& Quat1, const FQuat& Quat2, double Slerp)
    {
        return Slerp_NotNormalized(Quat1, Quat2, Slerp).GetNormalized();
    }
    // Spherical interpolation without taking the shorter arc.
    static FQuat SlerpFullPath_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, double Alpha);
    static FQuat SlerpFullPath(const FQuat& Quat1, const FQuat& Quat2, double Alpha)
    {
        return SlerpFullPath_NotNormalized(Quat1, Quat2, Alpha).GetNormalized();
    }
    // Linear blend along the shorter arc; not normalised.
    static FQuat FastLerp(const FQuat& A, const FQuat& B, double Alpha)
    {
        const double Bias = (A | B) >= 0.0 ? 1.0 : -1.0;
        return (B * Alpha) + (A * (Bias * (1.0 - Alpha)));
    }
    static double Error(const FQuat& Q1, const FQuat& Q2)
    {
        const double Cosom = FMath::Abs(Q1 | Q2);
        return (FMath::Abs(Cosom) < 0.9999999) ? FMath::Acos(Cosom) * (1.0 / UE_DOUBLE_PI) : 0.0;
    }

    // Spherical cubic interpolation from Quat1 to Quat2 with their tangents (CalcTangents): the
    // shorter arc between the two keys, blended towards the full path between the tangents.
    static FQuat Squad(const FQuat& Quat1, const FQuat& Tang1, const FQuat& Quat2, const FQuat& Tang2,
                       double Alpha);
    // The tangent at P of a spherical spline through PrevP, P and NextP (Tension is not used).
    static void CalcTangents(const FQuat& PrevP, const FQuat& P, const FQuat& NextP, double Tension,
                             FQuat& OutTan);

    // Logarithm and exponential of a unit quaternion (W of the log is 0).
    FQuat Log() const;
    FQuat Exp() const;
};

template <CArithmetic S> constexpr FQuat operator*(S Scale, const FQuat& Q)
{
    return Q * Scale;
}

inline constexpr FQuat FQuat::Identity{0.0, 0.0, 0.0, 1.0};

template <typename U> FQuat FMath::Lerp(const FQuat& A, const FQuat& B, const U& Alpha)
{
    return FQuat::Slerp(A, B, double(Alpha));
}

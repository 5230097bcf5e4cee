// FVector4: four doubles, for homogeneous points and 4D spring velocities.
// As in the engine, the default constructor gives (0, 0, 0, 1); use FVector4(ForceInitToZero) or
// FVector4(0, 0, 0, 0) for an all-zero value. The 3-suffixed functions ignore W.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

// Four-component value type whose plain operators treat W like any other component, while the 3D
// operations (cross product, normals, Dot3) read XYZ alone. Those returning a vector write W = 0
// explicitly, because an omitted W would become 1. Callers therefore have to choose between the 3D
// and 4D form of size and dot product. The default vector shows the difference: SizeSquared3 is 0
// but SizeSquared is 1.
struct CORE_API FVector4
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 1.0;

    // Also an implicit conversion from a number, filling X only: 2.0 becomes (2, 0, 0, 1). Since
    // no scalar operator+ exists, V + 2.0 goes through it and adds 2 to X and 1 to W.
    constexpr FVector4(double InX = 0.0, double InY = 0.0, double InZ = 0.0, double InW = 1.0)
        : X(InX), Y(InY), Z(InZ), W(InW)
    {
    }
    // The default W = 1 suits a position; pass 0 for a direction, which translation must not
    // affect.
    constexpr FVector4(const FVector& V, double InW = 1.0) : X(V.X), Y(V.Y), Z(V.Z), W(InW) {}
    constexpr FVector4(const FVector2D& XY, const FVector2D& ZW) : X(XY.X), Y(XY.Y), Z(ZW.X), W(ZW.Y) {}
    // ForceInitToZero gives all zeros; ForceInit gives (0, 0, 0, 1).
    constexpr explicit FVector4(EForceInit Init) : W(Init == ForceInitToZero ? 0.0 : 1.0) {}
    explicit FVector4(const FLinearColor& Color);

    double& operator[](int32 Index)
    {
        check(Index >= 0 && Index < 4);
        // Anything other than 0, 1 or 2 falls through to W, so the check is what catches a bad
        // index.
        return Index == 0 ? X : (Index == 1 ? Y : (Index == 2 ? Z : W));
    }
    double operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 4);
        return Index == 0 ? X : (Index == 1 ? Y : (Index == 2 ? Z : W));
    }
    double& Component(int32 Index) { return (*this)[Index]; }
    double Component(int32 Index) const { return (*this)[Index]; }

    void Set(double InX, double InY, double InZ, double InW)
    {
        X = InX;
        Y = InY;
        Z = InZ;
        W = InW;
    }

    constexpr FVector4 operator+(const FVector4& V) const { return {X + V.X, Y + V.Y, Z + V.Z, W + V.W}; }
    // W is subtracted too: the difference of two points with W = 1 has W = 0, as a direction
    // should, while adding them gives W = 2.
    constexpr FVector4 operator-(const FVector4& V) const { return {X - V.X, Y - V.Y, Z - V.Z, W - V.W}; }
    constexpr FVector4 operator*(const FVector4& V) const { return {X * V.X, Y * V.Y, Z * V.Z, W * V.W}; }
    constexpr FVector4 operator/(const FVector4& V) const { return {X / V.X, Y / V.Y, Z / V.Z, W / V.W}; }
    constexpr FVector4 operator-() const { return {-X, -Y, -Z, -W}; }
    // The cross product of the XYZ parts, W = 0.
    constexpr FVector4 operator^(const FVector4& V) const
    {
        // (1, 0, 0) ^ (0, 1, 0) gives (0, 0, 1), and swapping the operands flips the sign.
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X, 0.0};
    }

    template <CArithmetic S> constexpr FVector4 operator*(S Scale) const
    {
        const double D = double(Scale);
        // Scaling W as well leaves a homogeneous point where it was: (2, 4, 6, 1) * 0.5 is (1, 2,
        // 3, 0.5), which still projects to (2, 4, 6).
        return {X * D, Y * D, Z * D, W * D};
    }
    template <CArithmetic S> constexpr FVector4 operator/(S Scale) const
    {
        // Scale is a copy, so V /= V.W is well defined as a perspective divide: (2, 4, 6, 2)
        // becomes (1, 2, 3, 1).
        const double RScale = 1.0 / double(Scale);
        return {X * RScale, Y * RScale, Z * RScale, W * RScale};
    }

    FVector4& operator+=(const FVector4& V) { return *this = *this + V; }
    FVector4& operator-=(const FVector4& V) { return *this = *this - V; }
    FVector4& operator*=(const FVector4& V) { return *this = *this * V; }
    FVector4& operator/=(const FVector4& V) { return *this = *this / V; }
    template <CArithmetic S> FVector4& operator*=(S Scale) { return *this = *this * Scale; }
    template <CArithmetic S> FVector4& operator/=(S Scale) { return *this = *this / Scale; }

    constexpr bool operator==(const FVector4& V) const
    {
        return X == V.X && Y == V.Y && Z == V.Z && W == V.W;
    }
    constexpr bool operator!=(const FVector4& V) const { return !(*this == V); }

    constexpr bool Equals(const FVector4& V, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance &&
               FMath::Abs(Z - V.Z) <= Tolerance && FMath::Abs(W - V.W) <= Tolerance;
    }
    // W is not looked at, so a default-constructed vector passes although its W is 1.
    constexpr bool IsNearlyZero3(double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
    }
    bool ContainsNaN() const
    {
        // Covers W as well, and reports infinities along with NaN.
        return !std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z) || !std::isfinite(W);
    }

    constexpr double SizeSquared3() const { return X * X + Y * Y + Z * Z; }
    double Size3() const { return std::sqrt(SizeSquared3()); }
    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    double Size() const { return std::sqrt(SizeSquared()); }

    // The safe normal of the XYZ part (W = 0); zero when the squared length is below Tolerance.
    FVector4 GetSafeNormal(double Tolerance = UE_DOUBLE_SMALL_NUMBER) const
    {
        const double SquareSum = SizeSquared3();
        // A NaN sum fails this test too and gives the zero result; W never influences the outcome.
        if (SquareSum > Tolerance)
        {
            const double Scale = FMath::InvSqrt(SquareSum);
            return {X * Scale, Y * Scale, Z * Scale, 0.0};
        }
        return {0.0, 0.0, 0.0, 0.0};
    }
    // Skips the length test, so the caller must guarantee a non-zero XYZ part; a zero one has no
    // finite scale.
    FVector4 GetUnsafeNormal3() const
    {
        const double Scale = FMath::InvSqrt(SizeSquared3());
        return {X * Scale, Y * Scale, Z * Scale, 0.0};
    }

    static constexpr double Dot3(const FVector4& A, const FVector4& B)
    {
        return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
    }
    // Evaluates a plane against a point when W is 1: plane (0, 0, 1, -5) and point (7, 8, 5, 1)
    // give 5 - 5 = 0, so the point lies on it.
    static constexpr double Dot4(const FVector4& A, const FVector4& B)
    {
        return A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W;
    }
};

template <CArithmetic S> constexpr FVector4 operator*(S Scale, const FVector4& V)
{
    return V * Scale;
}

// Defined here because it needs the complete FVector4. W is dropped without dividing by it: (2, 4,
// 6, 2) gives (2, 4, 6), so divide first when a projected point is wanted.
inline FVector::FVector(const FVector4& V) : X(V.X), Y(V.Y), Z(V.Z) {}

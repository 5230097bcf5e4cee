// FVector2D: two doubles (stick input, screen positions, ranges given as (Min, Max)).
// A default-constructed vector is zero. GetSafeNormal() returns zero unless the squared length is
// greater than the tolerance (1e-8 by default); Normalize() zeroes the vector in that case.
#pragma once

#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Math/UnrealMathUtility.h"

// Small 2D vector value type whose arithmetic works componentwise and returns new values. The
// compound assignments, the static helpers and the size functions are thin layers over a few
// primitives: the binary operators, the | and ^ products, and SizeSquared. Squared lengths are
// preferred for tests, and a square root is taken only where a real length is needed. Exact
// comparison (==, IsZero) and tolerant comparison (Equals, IsNearlyZero) are separate, and the
// relational operators form a partial order.
struct CORE_API FVector2D
{
    double X = 0.0;
    double Y = 0.0;

    // Only declared here because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const FVector2D ZeroVector;
    static const FVector2D UnitVector;
    static const FVector2D Unit45Deg;

    constexpr FVector2D() = default;
    constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
    // Explicit, so a lone number never silently becomes a vector with that number on both axes.
    constexpr explicit FVector2D(double InF) : X(InF), Y(InF) {}
    // The argument is ignored: any EForceInit value leaves the member initialisers in force and
    // gives (0, 0).
    constexpr explicit FVector2D(EForceInit) {}
    constexpr explicit FVector2D(const FIntPoint& InPos) : X(InPos.X), Y(InPos.Y) {}
    // Drops Z.
    explicit FVector2D(const FVector& V);

    double& operator[](int32 Index)
    {
        check(Index >= 0 && Index < 2);
        // Every index other than 0 selects Y, so the check above is what catches a bad index.
        return Index == 0 ? X : Y;
    }
    double operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 2);
        return Index == 0 ? X : Y;
    }
    double& Component(int32 Index) { return (*this)[Index]; }
    double Component(int32 Index) const { return (*this)[Index]; }

    constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    constexpr FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
    constexpr FVector2D operator/(const FVector2D& V) const { return {X / V.X, Y / V.Y}; }
    constexpr FVector2D operator-() const { return {-X, -Y}; }

    template <CArithmetic S> constexpr FVector2D operator*(S Scale) const
    {
        return {X * double(Scale), Y * double(Scale)};
    }
    template <CArithmetic S> constexpr FVector2D operator/(S Scale) const
    {
        // Scale becomes a double first, so an integer divisor does not truncate: (3, 5) / 2 gives
        // (1.5, 2.5). Multiplying by a rounded reciprocal can differ in the last bit from dividing
        // each component.
        const double RScale = 1.0 / double(Scale);
        return {X * RScale, Y * RScale};
    }
    template <CArithmetic S> constexpr FVector2D operator+(S A) const
    {
        return {X + double(A), Y + double(A)};
    }
    template <CArithmetic S> constexpr FVector2D operator-(S A) const
    {
        return {X - double(A), Y - double(A)};
    }

    // The compound forms build the complete result before assigning, so V /= V reads the old X and
    // Y throughout.
    FVector2D& operator+=(const FVector2D& V) { return *this = *this + V; }
    FVector2D& operator-=(const FVector2D& V) { return *this = *this - V; }
    FVector2D& operator*=(const FVector2D& V) { return *this = *this * V; }
    FVector2D& operator/=(const FVector2D& V) { return *this = *this / V; }
    template <CArithmetic S> FVector2D& operator*=(S Scale) { return *this = *this * Scale; }
    template <CArithmetic S> FVector2D& operator/=(S Scale) { return *this = *this / Scale; }

    // Dot product.
    constexpr double operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
    // The Z of the 3D cross product.
    constexpr double operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }

    constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
    constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }
    // Both components smaller / greater (for bounds tests).
    constexpr bool operator<(const FVector2D& V) const { return X < V.X && Y < V.Y; }
    // Neither < nor > need hold for unequal vectors: (1, 5) and (2, 3) are unordered. That makes
    // these unsuitable as a sort predicate.
    constexpr bool operator>(const FVector2D& V) const { return X > V.X && Y > V.Y; }
    // Not the same as "< or ==": (1, 3) <= (2, 3) is true although both of those are false.
    constexpr bool operator<=(const FVector2D& V) const { return X <= V.X && Y <= V.Y; }
    constexpr bool operator>=(const FVector2D& V) const { return X >= V.X && Y >= V.Y; }

    static constexpr double DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
    // Positive when B lies counter-clockwise from A: (1, 0) and (0, 1) give 1, and swapping them
    // gives -1.
    static constexpr double CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }
    static constexpr double DistSquared(const FVector2D& A, const FVector2D& B)
    {
        return FMath::Square(B.X - A.X) + FMath::Square(B.Y - A.Y);
    }
    static double Distance(const FVector2D& A, const FVector2D& B) { return std::sqrt(DistSquared(A, B)); }
    // Works per axis, so the result may be neither input: (1, 5) and (3, 2) give (3, 5).
    static constexpr FVector2D Max(const FVector2D& A, const FVector2D& B)
    {
        return {FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y)};
    }
    static constexpr FVector2D Min(const FVector2D& A, const FVector2D& B)
    {
        return {FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y)};
    }

    // The tolerance applies to each axis, not to the distance, so vectors up to about 1.41 *
    // Tolerance apart can still match. A NaN component makes the result false.
    constexpr bool Equals(const FVector2D& V, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
    }
    constexpr bool IsNearlyZero(double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
    }
    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0; }

    void Set(double InX, double InY)
    {
        X = InX;
        Y = InY;
    }

    constexpr double GetMax() const { return FMath::Max(X, Y); }
    // Compares magnitudes: (-5, 2) gives 5, where GetMax gives 2.
    constexpr double GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
    constexpr double GetMin() const { return FMath::Min(X, Y); }
    constexpr double GetAbsMin() const { return FMath::Min(FMath::Abs(X), FMath::Abs(Y)); }
    constexpr FVector2D GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y)}; }
    // Zero counts as positive, so no component of the result is ever 0.
    constexpr FVector2D GetSignVector() const { return {X >= 0.0 ? 1.0 : -1.0, Y >= 0.0 ? 1.0 : -1.0}; }
    constexpr FVector2D ComponentMin(const FVector2D& V) const { return Min(*this, V); }
    constexpr FVector2D ComponentMax(const FVector2D& V) const { return Max(*this, V); }

    constexpr double SizeSquared() const { return X * X + Y * Y; }
    double Size() const { return std::sqrt(SizeSquared()); }
    double Length() const { return Size(); }
    constexpr double SquaredLength() const { return SizeSquared(); }

    FVector2D GetSafeNormal(double Tolerance = UE_DOUBLE_SMALL_NUMBER) const
    {
        const double SquareSum = SizeSquared();
        // The strict test also rejects a NaN sum, and with Tolerance 0 it still keeps a zero
        // vector away from InvSqrt. For (3, 4) the sum is 25, the scale about 0.2 and the result
        // about (0.6, 0.8).
        if (SquareSum > Tolerance)
        {
            const double Scale = FMath::InvSqrt(SquareSum);
            return {X * Scale, Y * Scale};
        }
        return {0.0, 0.0};
    }

    void Normalize(double Tolerance = UE_DOUBLE_SMALL_NUMBER) { *this = GetSafeNormal(Tolerance); }

    // Direction and length in one pass; a near-zero vector gives a zero direction.
    void ToDirectionAndLength(FVector2D& OutDir, double& OutLength) const
    {
        OutLength = Size();
        // The threshold is compared with the length here, not its square as in GetSafeNormal. A
        // vector of length 1e-5 therefore gets a unit direction here but a zero result there.
        OutDir = OutLength > UE_DOUBLE_SMALL_NUMBER ? *this * (1.0 / OutLength) : ZeroVector;
    }

    // Rotated counter-clockwise (from +X toward +Y) by AngleDeg degrees.
    FVector2D GetRotated(double AngleDeg) const
    {
        double S = 0.0;
        double C = 0.0;
        FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
        // Standard rotation matrix: (1, 0) turned by 90 degrees has S = 1 and C near 0, giving
        // about (0, 1).
        return {C * X - S * Y, S * X + C * Y};
    }

    // Clamps the axes independently, which can change the direction: (3, 1) limited to [-2, 2]
    // becomes (2, 1).
    FVector2D ClampAxes(double MinAxisVal, double MaxAxisVal) const
    {
        return {FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal)};
    }

    FVector2D GetClampedToSize(double MinSize, double MaxSize) const
    {
        double Length = Size();
        // The direction must be taken before Length is overwritten by the clamp. A near-zero
        // vector has no direction and so stays zero even when MinSize is positive. With limits 0
        // and 2, (3, 4) has length 5 and becomes (1.2, 1.6).
        const FVector2D Dir = Length > UE_DOUBLE_SMALL_NUMBER ? *this / Length : ZeroVector;
        Length = FMath::Clamp(Length, MinSize, MaxSize);
        return Dir * Length;
    }

    FVector2D GetClampedToMaxSize(double MaxSize) const
    {
        // Also catches negative limits, whose sign would vanish in the squared comparison below
        // and then flip the vector through Scale.
        if (MaxSize < UE_DOUBLE_KINDA_SMALL_NUMBER)
        {
            return ZeroVector;
        }
        const double VSq = SizeSquared();
        // Comparing squares avoids a root for vectors already within the limit, which are returned
        // unchanged, bit for bit.
        if (VSq > FMath::Square(MaxSize))
        {
            const double Scale = MaxSize * FMath::InvSqrt(VSq);
            return {X * Scale, Y * Scale};
        }
        return *this;
    }

    // std::round sends halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    FVector2D RoundToVector() const { return {std::round(X), std::round(Y)}; }
    FIntPoint IntPoint() const { return {FMath::RoundToInt(X), FMath::RoundToInt(Y)}; }
    // Infinities count too, not just NaN.
    bool ContainsNaN() const { return !std::isfinite(X) || !std::isfinite(Y); }
};

template <CArithmetic S> constexpr FVector2D operator*(S Scale, const FVector2D& V)
{
    return V * Scale;
}

// Hashes the exact components, so it goes with operator== and not Equals: vectors within tolerance
// of each other can hash differently.
inline uint32 GetTypeHash(const FVector2D& V)
{
    return MathDetail::HashCombine(MathDetail::HashDouble(V.X), MathDetail::HashDouble(V.Y));
}

// Constant initialisation makes these usable from other static initialisers, whatever their order;
// inline lets every including source share one definition.
inline constexpr FVector2D FVector2D::ZeroVector{0.0, 0.0};
// One on each axis, so its length is about 1.414, not 1; Unit45Deg is the one of length 1.
inline constexpr FVector2D FVector2D::UnitVector{1.0, 1.0};
inline constexpr FVector2D FVector2D::Unit45Deg{0.70710678118654752440, 0.70710678118654752440};

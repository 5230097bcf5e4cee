// FIntVector: three int32 (grid coordinates, voxel indices). Arithmetic is component-wise and wraps
// like int32; division by a zero scalar is the caller's fault.
#pragma once

#include "CoreTypes.h"

// Three-component counterpart of FIntPoint, with the same by-value arithmetic and compound
// operators that assign the plain operator's result back. Scaling takes a single int32 for all
// axes. Equality, IsZero and the hash read all three components, so vectors that compare equal
// also hash alike.
struct CORE_API FIntVector
{
    int32 X = 0;
    int32 Y = 0;
    int32 Z = 0;

    static const FIntVector ZeroValue;
    static const FIntVector NoneValue;

    constexpr FIntVector() = default;
    constexpr FIntVector(int32 InX, int32 InY, int32 InZ) : X(InX), Y(InY), Z(InZ) {}
    constexpr explicit FIntVector(int32 InValue) : X(InValue), Y(InValue), Z(InValue) {}
    constexpr explicit FIntVector(EForceInit) {}

    int32& operator[](int32 Index)
    {
        check(Index >= 0 && Index < 3);
        // Any index other than 0 or 1 selects Z, so out-of-range values are stopped only by the
        // check above.
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }
    int32 operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }

    constexpr bool operator==(const FIntVector& Other) const
    {
        return X == Other.X && Y == Other.Y && Z == Other.Z;
    }
    constexpr bool operator!=(const FIntVector& Other) const { return !(*this == Other); }

    constexpr FIntVector operator+(const FIntVector& Other) const
    {
        return {X + Other.X, Y + Other.Y, Z + Other.Z};
    }
    constexpr FIntVector operator-(const FIntVector& Other) const
    {
        return {X - Other.X, Y - Other.Y, Z - Other.Z};
    }
    constexpr FIntVector operator*(int32 Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
    // The fraction is dropped toward zero on each axis: (7, -7, 1) / 2 gives (3, -3, 0).
    constexpr FIntVector operator/(int32 Divisor) const { return {X / Divisor, Y / Divisor, Z / Divisor}; }
    constexpr FIntVector operator-() const { return {-X, -Y, -Z}; }

    FIntVector& operator+=(const FIntVector& Other) { return *this = *this + Other; }
    FIntVector& operator-=(const FIntVector& Other) { return *this = *this - Other; }
    FIntVector& operator*=(int32 Scale) { return *this = *this * Scale; }
    FIntVector& operator/=(int32 Divisor) { return *this = *this / Divisor; }

    constexpr int32 GetMax() const
    {
        // Reduces X and Y first, then compares the winner with Z: (3, 7, 5) goes through 7 and
        // returns 7. The result is signed, not a largest magnitude.
        const int32 XY = X > Y ? X : Y;
        return XY > Z ? XY : Z;
    }
    constexpr int32 GetMin() const
    {
        const int32 XY = X < Y ? X : Y;
        return XY < Z ? XY : Z;
    }
    // True only when all three components are 0, as in a default-constructed vector.
    constexpr bool IsZero() const { return *this == ZeroValue; }

    static constexpr FIntVector DivideAndRoundUp(const FIntVector& Lhs, int32 Divisor)
    {
        // For non-negative components and a positive Divisor, a partial cell counts as a full one:
        // (10, 16, 17) by 8 becomes 17 / 8, 23 / 8 and 24 / 8, so (2, 2, 3). A component of 0
        // stays 0.
        return {(Lhs.X + Divisor - 1) / Divisor, (Lhs.Y + Divisor - 1) / Divisor,
                (Lhs.Z + Divisor - 1) / Divisor};
    }
};

inline constexpr uint32 GetTypeHash(const FIntVector& Vector)
{
    uint32 Hash = uint32(Vector.X) * 0x9E3779B1u;
    // The shifts on the right read Hash as it was before this assignment, so Y is mixed with X's
    // value alone.
    Hash ^= uint32(Vector.Y) + 0x9E3779B9u + (Hash << 6) + (Hash >> 2);
    // Z is mixed into a hash that already carries X and Y, which makes the result depend on
    // component order. Changing the steps changes the hash values.
    return Hash ^ (uint32(Vector.Z) + 0x9E3779B9u + (Hash << 6) + (Hash >> 2));
}

inline constexpr FIntVector FIntVector::ZeroValue{0, 0, 0};
// Matches by equality only when every component is INDEX_NONE; one such component is not enough.
inline constexpr FIntVector FIntVector::NoneValue{INDEX_NONE, INDEX_NONE, INDEX_NONE};

// FIntPoint: a pair of int32 (screen sizes, grid cells). Arithmetic is component-wise and wraps like
// int32; division by a zero scalar is the caller's fault.
#pragma once

#include "CoreTypes.h"

#include <cmath>

// Holds two int32 components and builds its operations from them by value: the compound operators
// call the plain ones and assign the result back. Integer division drops the fraction, which is
// why separate helpers exist for tile counts. Equality and GetTypeHash both use exactly X and Y,
// so equal points hash alike and the type can serve as a hash key.
struct CORE_API FIntPoint
{
    int32 X = 0;
    int32 Y = 0;

    static const FIntPoint ZeroValue;
    static const FIntPoint NoneValue;

    constexpr FIntPoint() = default;
    constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
    constexpr explicit FIntPoint(int32 InXY) : X(InXY), Y(InXY) {}
    constexpr explicit FIntPoint(EForceInit) {}

    int32& operator[](int32 Index)
    {
        // The selection below sends every index but 0 to Y, so this check is what catches a 2 or a
        // -1.
        check(Index >= 0 && Index < 2);
        return Index == 0 ? X : Y;
    }
    int32 operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 2);
        return Index == 0 ? X : Y;
    }

    constexpr bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
    constexpr bool operator!=(const FIntPoint& Other) const { return !(*this == Other); }

    constexpr FIntPoint operator+(const FIntPoint& Other) const { return {X + Other.X, Y + Other.Y}; }
    constexpr FIntPoint operator-(const FIntPoint& Other) const { return {X - Other.X, Y - Other.Y}; }
    constexpr FIntPoint operator*(const FIntPoint& Other) const { return {X * Other.X, Y * Other.Y}; }
    constexpr FIntPoint operator/(const FIntPoint& Other) const { return {X / Other.X, Y / Other.Y}; }
    constexpr FIntPoint operator*(int32 Scale) const { return {X * Scale, Y * Scale}; }
    // Truncates toward zero: -7 / 2 gives -3.
    constexpr FIntPoint operator/(int32 Divisor) const { return {X / Divisor, Y / Divisor}; }
    constexpr FIntPoint operator-() const { return {-X, -Y}; }

    FIntPoint& operator+=(const FIntPoint& Other) { return *this = *this + Other; }
    FIntPoint& operator-=(const FIntPoint& Other) { return *this = *this - Other; }
    FIntPoint& operator*=(int32 Scale) { return *this = *this * Scale; }
    FIntPoint& operator/=(int32 Divisor) { return *this = *this / Divisor; }

    constexpr int32 GetMax() const { return X > Y ? X : Y; }
    constexpr int32 GetMin() const { return X < Y ? X : Y; }
    // Computed in int32, so the sum of squares must fit: with the other component 0, the largest
    // usable value is 46340.
    constexpr int32 SizeSquared() const { return X * X + Y * Y; }
    int32 Size() const
    {
        // Widened before squaring, because 50000 * 50000 is already beyond int32. The root is then
        // truncated: (3, 4) gives 5 and (1, 1) gives 1.
        const int64 X64 = X;
        const int64 Y64 = Y;
        return int32(std::sqrt(double(X64 * X64 + Y64 * Y64)));
    }

    constexpr FIntPoint ComponentMin(const FIntPoint& Other) const
    {
        // Each axis is chosen on its own, so the result may equal neither input: (1, 9) and (4, 2)
        // give (1, 2).
        return {X < Other.X ? X : Other.X, Y < Other.Y ? Y : Other.Y};
    }
    constexpr FIntPoint ComponentMax(const FIntPoint& Other) const
    {
        return {X > Other.X ? X : Other.X, Y > Other.Y ? Y : Other.Y};
    }

    // Each component divided by Divisor, rounded up (positive values) as used for tiling.
    static constexpr FIntPoint DivideAndRoundUp(const FIntPoint& Lhs, int32 Divisor)
    {
        // Adding Divisor - 1 carries any remainder into one more tile: 1080 by 64 is 1143 / 64 =
        // 17, while 1920 by 64 stays 30. Divisor must be positive.
        return {(Lhs.X + Divisor - 1) / Divisor, (Lhs.Y + Divisor - 1) / Divisor};
    }
    static constexpr FIntPoint DivideAndRoundDown(const FIntPoint& Lhs, int32 Divisor)
    {
        // Counts only whole tiles for non-negative values: 1080 by 64 gives 16.
        return {Lhs.X / Divisor, Lhs.Y / Divisor};
    }
};

inline constexpr uint32 GetTypeHash(const FIntPoint& Point)
{
    // The casts to uint32 make the multiplication and additions wrap with defined results,
    // negative components included.
    const uint32 Hash = uint32(Point.X) * 0x9E3779B1u;
    return Hash ^ (uint32(Point.Y) + 0x9E3779B9u + (Hash << 6) + (Hash >> 2));
}

// Defined after the struct because a constexpr object needs its complete type.
inline constexpr FIntPoint FIntPoint::ZeroValue{0, 0};
inline constexpr FIntPoint FIntPoint::NoneValue{INDEX_NONE, INDEX_NONE};

// FMath: the engine's scalar math toolbox (clamping, interpolation, angles, rounding, trigonometry),
// the named constants, and the process-wide random functions.
//
// Rules a caller must know:
// - Scalar templates accept mixed float/double/integer arguments and compute in the common type;
//   trigonometry and rounding of integers is done in double.
// - FRand() is (Rand() & 0x7FFF) / 32767: both 0 and 1 can come out. Rand() draws from the C library's
//   rand() unless a test installs its own generator with SetRandomGenerator(); RandInit() seeds rand().
// - Angles: ClampAxis-style helpers give [0, 360), NormalizeAxis-style helpers give (-180, 180].
// - Functions on vectors, rotators, quaternions and colours are declared here and defined with those
//   types; include the type's header (or Math/UnrealMath.h) to call them.
#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"

#include <bit>
#include <cmath>
#include <functional>
#include <type_traits>

// Single-precision constants, as the engine spells them.
inline constexpr float UE_PI = 3.1415926535897932f;
inline constexpr float UE_SMALL_NUMBER = 1.e-8f;
inline constexpr float UE_KINDA_SMALL_NUMBER = 1.e-4f;
inline constexpr float UE_BIG_NUMBER = 3.4e+38f;
inline constexpr float UE_EULERS_NUMBER = 2.71828182845904523536f;
inline constexpr float UE_MAX_FLT = 3.402823466e+38f;
inline constexpr float UE_INV_PI = 0.31830988618f;
inline constexpr float UE_HALF_PI = 1.57079632679f;
inline constexpr float UE_TWO_PI = 6.28318530717f;
inline constexpr float UE_PI_SQUARED = 9.86960440108f;
inline constexpr float UE_DELTA = 0.00001f;
inline constexpr float UE_SQRT_2 = 1.4142135623730950488016887242097f;
inline constexpr float UE_INV_SQRT_2 = 0.70710678118654752440084436210485f;
inline constexpr float UE_THRESH_POINT_ON_PLANE = 0.10f;
inline constexpr float UE_THRESH_VECTOR_NORMALIZED = 0.01f;
inline constexpr float UE_THRESH_QUAT_NORMALIZED = 0.01f;
inline constexpr float UE_THRESH_ZERO_NORM_SQUARED = 0.0001f;
inline constexpr float UE_THRESH_NORMALS_ARE_PARALLEL = 0.999845f;
inline constexpr float UE_THRESH_NORMALS_ARE_ORTHOGONAL = 0.017455f;

// Double-precision constants, used by the double vector types.
inline constexpr double UE_DOUBLE_PI = 3.141592653589793238462643383279502884197169399;
inline constexpr double UE_DOUBLE_SMALL_NUMBER = 1.e-8;
inline constexpr double UE_DOUBLE_KINDA_SMALL_NUMBER = 1.e-4;
inline constexpr double UE_DOUBLE_BIG_NUMBER = 3.4e+38;
inline constexpr double UE_DOUBLE_INV_PI = 0.31830988618379067154;
inline constexpr double UE_DOUBLE_HALF_PI = 1.57079632679489661923;
inline constexpr double UE_DOUBLE_TWO_PI = 6.28318530717958647692;
inline constexpr double UE_DOUBLE_DELTA = 0.00001;

// The older names of the same constants.
inline constexpr float PI = UE_PI;
inline constexpr float SMALL_NUMBER = UE_SMALL_NUMBER;
inline constexpr float KINDA_SMALL_NUMBER = UE_KINDA_SMALL_NUMBER;
inline constexpr float BIG_NUMBER = UE_BIG_NUMBER;
inline constexpr float HALF_PI = UE_HALF_PI;
inline constexpr float INV_PI = UE_INV_PI;
inline constexpr float DOUBLE_PI = static_cast<float>(UE_DOUBLE_PI);
inline constexpr float MAX_FLT = UE_MAX_FLT;
inline constexpr float DELTA = UE_DELTA;
inline constexpr float THRESH_VECTOR_NORMALIZED = UE_THRESH_VECTOR_NORMALIZED;
inline constexpr float THRESH_QUAT_NORMALIZED = UE_THRESH_QUAT_NORMALIZED;

template <typename T>
concept CArithmetic = std::is_arithmetic_v<T>;

namespace MathDetail
{
// The floating type a computation on T is done in: T itself when floating, double otherwise.
template <typename T> using TFloatFor = std::conditional_t<std::is_floating_point_v<T>, T, double>;

template <typename... Ts> using TCommonFloat = TFloatFor<std::common_type_t<Ts...>>;

// Mixes Value into Hash (the 32-bit golden-ratio combine); used by the math types' GetTypeHash.
constexpr uint32 HashCombine(uint32 Hash, uint32 Value)
{
    return Hash ^ (Value + 0x9E3779B9u + (Hash << 6) + (Hash >> 2));
}

// The hash of a double that agrees with ==: 0.0 and -0.0 hash alike.
inline uint32 HashDouble(double Value)
{
    const uint64 Bits = std::bit_cast<uint64>(Value == 0.0 ? 0.0 : Value);
    return uint32(Bits) ^ uint32(Bits >> 32);
}

// Wraps an angle in degrees into [0, 360).
template <typename T> inline T ClampAxis(T Angle)
{
    Angle = std::fmod(Angle, T(360));
    if (Angle < T(0))
    {
        Angle += T(360);
    }
    // A tiny negative remainder plus 360 rounds to 360 itself.
    return Angle >= T(360) ? T(0) : Angle;
}

// Wraps an angle in degrees into (-180, 180].
template <typename T> inline T NormalizeAxis(T Angle)
{
    Angle = ClampAxis(Angle);
    return Angle > T(180) ? Angle - T(360) : Angle;
}
} // namespace MathDetail

struct CORE_API FMath
{
    // ---- Comparison and clamping ----

    template <typename T> static constexpr T Abs(const T A)
    {
        if constexpr (std::is_unsigned_v<T>)
        {
            return A;
        }
        else
        {
            return (A < T(0)) ? -A : A;
        }
    }

    // 1, 0 or -1 in the argument's own type.
    template <typename T> static constexpr T Sign(const T A)
    {
        return (A > T(0)) ? T(1) : ((A < T(0)) ? T(-1) : T(0));
    }

    template <typename T> static constexpr T Max(const T& A, const T& B) { return (A >= B) ? A : B; }

    template <CArithmetic A, CArithmetic B>
    requires(!std::is_same_v<A, B>) static constexpr std::common_type_t<A, B> Max(const A X, const B Y)
    {
        using R = std::common_type_t<A, B>;
        return Max<R>(R(X), R(Y));
    }

    template <typename T> static constexpr T Min(const T& A, const T& B) { return (A <= B) ? A : B; }

    template <CArithmetic A, CArithmetic B>
    requires(!std::is_same_v<A, B>) static constexpr std::common_type_t<A, B> Min(const A X, const B Y)
    {
        using R = std::common_type_t<A, B>;
        return Min<R>(R(X), R(Y));
    }

    template <typename T> static constexpr T Max3(const T& A, const T& B, const T& C)
    {
        return Max(Max(A, B), C);
    }

    template <typename T> static constexpr T Min3(const T& A, const T& B, const T& C)
    {
        return Min(Min(A, B), C);
    }

    template <typename T> static constexpr T Clamp(const T& X, const T& MinValue, const T& MaxValue)
    {
        return (X < MinValue) ? MinValue : ((X < MaxValue) ? X : MaxValue);
    }

    template <CArithmetic A, CArithmetic B, CArithmetic C>
    requires(!(std::is_same_v<A, B> &&
               std::is_same_v<B, C>)) static constexpr std::common_type_t<A, B, C> Clamp(const A X,
                                                                                         const B MinValue,
                                                                                         const C MaxValue)
    {
        using R = std::common_type_t<A, B, C>;
        return Clamp<R>(R(X), R(MinValue), R(MaxValue));
    }

    // Wraps X into [Min, Max] by whole steps of (Max - Min); an empty range gives Max.
    template <CArithmetic T> static T Wrap(const T X, const T MinValue, const T MaxValue)
    {
        const T Size = MaxValue - MinValue;
        if (Size == T(0))
        {
            return MaxValue;
        }
        if (X < MinValue)
        {
            return X + Size * CeilSteps<T>(MinValue - X, Size);
        }
        if (X > MaxValue)
        {
            return X - Size * CeilSteps<T>(X - MaxValue, Size);
        }
        return X;
    }

    template <typename T>
    static constexpr bool IsWithin(const T& TestValue, const T& MinValue, const T& MaxValue)
    {
        return (TestValue >= MinValue) && (TestValue < MaxValue);
    }

    template <typename T>
    static constexpr bool IsWithinInclusive(const T& TestValue, const T& MinValue, const T& MaxValue)
    {
        return (TestValue >= MinValue) && (TestValue <= MaxValue);
    }

    template <CArithmetic A, CArithmetic B> static constexpr bool IsNearlyEqual(const A X, const B Y)
    {
        using R = MathDetail::TCommonFloat<A, B>;
        return Abs(R(X) - R(Y)) <= R(UE_DOUBLE_SMALL_NUMBER);
    }

    template <CArithmetic A, CArithmetic B, CArithmetic C>
    static constexpr bool IsNearlyEqual(const A X, const B Y, const C ErrorTolerance)
    {
        using R = MathDetail::TCommonFloat<A, B, C>;
        return Abs(R(X) - R(Y)) <= R(ErrorTolerance);
    }

    template <CArithmetic A> static constexpr bool IsNearlyZero(const A Value)
    {
        using R = MathDetail::TFloatFor<A>;
        return Abs(R(Value)) <= R(UE_DOUBLE_SMALL_NUMBER);
    }

    template <CArithmetic A, CArithmetic B>
    static constexpr bool IsNearlyZero(const A Value, const B ErrorTolerance)
    {
        using R = MathDetail::TCommonFloat<A, B>;
        return Abs(R(Value)) <= R(ErrorTolerance);
    }

    template <CArithmetic T> static bool IsNaN(const T A) { return std::isnan(A); }

    template <CArithmetic T> static bool IsFinite(const T A) { return std::isfinite(A); }

    // ValueGEZero when Comparand >= 0, otherwise ValueLTZero.
    template <typename T, CArithmetic C>
    static constexpr T FloatSelect(const C Comparand, const T& ValueGEZero, const T& ValueLTZero)
    {
        return Comparand >= C(0) ? ValueGEZero : ValueLTZero;
    }

    // ---- Powers and roots ----

    template <typename T> static constexpr T Square(const T& A) { return A * A; }

    template <typename T> static constexpr T Cube(const T& A) { return A * A * A; }

    template <CArithmetic T> static auto Sqrt(const T Value)
    {
        return std::sqrt(MathDetail::TFloatFor<T>(Value));
    }

    template <CArithmetic T> static auto InvSqrt(const T Value)
    {
        using R = MathDetail::TFloatFor<T>;
        return R(1) / std::sqrt(R(Value));
    }

    template <CArithmetic A, CArithmetic B> static auto Pow(const A Base, const B Exponent)
    {
        using R = MathDetail::TCommonFloat<A, B>;
        return std::pow(R(Base), R(Exponent));
    }

    template <CArithmetic T> static auto Exp(const T Value)
    {
        return std::exp(MathDetail::TFloatFor<T>(Value));
    }

    template <CArithmetic T> static auto Exp2(const T Value)
    {
        return std::exp2(MathDetail::TFloatFor<T>(Value));
    }

    template <CArithmetic T> static auto Loge(const T Value)
    {
        return std::log(MathDetail::TFloatFor<T>(Value));
    }

    template <CArithmetic T> static auto Log2(const T Value)
    {
        return std::log2(MathDetail::TFloatFor<T>(Value));
    }

    template <CArithmetic A, CArithmetic B> static auto LogX(const A Base, const B Value)
    {
        using R = MathDetail::TCommonFloat<A, B>;
        return std::log(R(Value)) / std::log(R(Base));
    }

    // Remainder of X / Y with the sign of X; 0 when |Y| is below 1e-8 instead of NaN.
    template <CArithmetic A, CArithmetic B> static auto Fmod(const A X, const B Y)
    {
        using R = MathDetail::TCommonFloat<A, B>;
        if (std::fabs(R(Y)) <= R(UE_DOUBLE_SMALL_NUMBER))
        {
            return R(0);
        }
        return std::fmod(R(X), R(Y));
    }

    // ---- Trigonometry (radians) ----

    template <CArithmetic T> static auto Sin(const T Value)
    {
        return std::sin(MathDetail::TFloatFor<T>(Value));
    }

    template <CArithmetic T> static auto Cos(const T Value)
    {
        return std::cos(MathDetail::TFloatFor<T>(Value));
    }

    template <CArithmetic T> static auto Tan(const T Value)
    {
        return std::tan(MathDetail::TFloatFor<T>(Value));
    }

    // The input is clamped to [-1, 1] so rounding noise never gives NaN.
    template <CArithmetic T> static auto Asin(const T Value)
    {
        using R = MathDetail::TFloatFor<T>;
        return std::asin(Clamp<R>(R(Value), R(-1), R(1)));
    }

    template <CArithmetic T> static auto Acos(const T Value)
    {
        using R = MathDetail::TFloatFor<T>;
        return std::acos(Clamp<R>(R(Value), R(-1), R(1)));
    }

    template <CArithmetic T> static auto Atan(const T Value)
    {
        return std::atan(MathDetail::TFloatFor<T>(Value));
    }

    template <CArithmetic A, CArithmetic B> static auto Atan2(const A Y, const B X)
    {
        using R = MathDetail::TCommonFloat<A, B>;
        return std::atan2(R(Y), R(X));
    }

    template <typename T, CArithmetic V> static void SinCos(T* ScalarSin, T* ScalarCos, const V Value)
    {
        *ScalarSin = T(std::sin(Value));
        *ScalarCos = T(std::cos(Value));
    }

    template <CArithmetic T> static constexpr auto RadiansToDegrees(const T RadVal)
    {
        using R = MathDetail::TFloatFor<T>;
        return R(RadVal) * (R(180) / R(UE_DOUBLE_PI));
    }

    template <CArithmetic T> static constexpr auto DegreesToRadians(const T DegVal)
    {
        using R = MathDetail::TFloatFor<T>;
        return R(DegVal) * (R(UE_DOUBLE_PI) / R(180));
    }

    // ---- Rounding ----

    template <CArithmetic T> static int32 TruncToInt(const T F) { return int32(F); }

    template <CArithmetic T> static int32 FloorToInt(const T F)
    {
        return int32(std::floor(MathDetail::TFloatFor<T>(F)));
    }

    template <CArithmetic T> static int32 CeilToInt(const T F)
    {
        return int32(std::ceil(MathDetail::TFloatFor<T>(F)));
    }

    // Halves round up: RoundToInt(-0.5) is 0, RoundToInt(0.5) is 1.
    template <CArithmetic T> static int32 RoundToInt(const T F)
    {
        using R = MathDetail::TFloatFor<T>;
        return FloorToInt(R(F) + R(0.5));
    }

    template <CArithmetic T> static int64 TruncToInt64(const T F) { return int64(F); }

    template <CArithmetic T> static int64 FloorToInt64(const T F)
    {
        return int64(std::floor(MathDetail::TFloatFor<T>(F)));
    }

    template <CArithmetic T> static int64 CeilToInt64(const T F)
    {
        return int64(std::ceil(MathDetail::TFloatFor<T>(F)));
    }

    template <CArithmetic T> static int64 RoundToInt64(const T F)
    {
        using R = MathDetail::TFloatFor<T>;
        return FloorToInt64(R(F) + R(0.5));
    }

    template <CArithmetic T> static auto TruncToFloat(const T F)
    {
        return std::trunc(MathDetail::TFloatFor<T>(F));
    }

    template <CArithmetic T> static auto FloorToFloat(const T F)
    {
        return std::floor(MathDetail::TFloatFor<T>(F));
    }

    template <CArithmetic T> static auto CeilToFloat(const T F)
    {
        return std::ceil(MathDetail::TFloatFor<T>(F));
    }

    template <CArithmetic T> static auto RoundToFloat(const T F)
    {
        using R = MathDetail::TFloatFor<T>;
        return std::floor(R(F) + R(0.5));
    }

    static double FloorToDouble(const double F) { return std::floor(F); }
    static double CeilToDouble(const double F) { return std::ceil(F); }
    static double RoundToDouble(const double F) { return std::floor(F + 0.5); }
    static double TruncToDouble(const double F) { return std::trunc(F); }

    // Value - floor(Value): always in [0, 1), also for negative values.
    template <CArithmetic T> static auto Frac(const T Value)
    {
        using R = MathDetail::TFloatFor<T>;
        return R(Value) - std::floor(R(Value));
    }

    // Value - trunc(Value): keeps the sign of Value.
    template <CArithmetic T> static auto Fractional(const T Value)
    {
        using R = MathDetail::TFloatFor<T>;
        return R(Value) - std::trunc(R(Value));
    }

    // Snaps Location to the nearest multiple of Grid; a zero grid leaves it alone.
    template <CArithmetic A, CArithmetic B> static auto GridSnap(const A Location, const B Grid)
    {
        using R = MathDetail::TCommonFloat<A, B>;
        if (Grid == B(0))
        {
            return R(Location);
        }
        return std::floor((R(Location) + R(0.5) * R(Grid)) / R(Grid)) * R(Grid);
    }

    // ---- Integers ----

    // True for 0 as well, as the engine's test is Value & (Value - 1).
    template <typename T> static constexpr bool IsPowerOfTwo(const T Value)
    {
        return (Value & (Value - 1)) == T(0);
    }

    template <typename T> static constexpr T DivideAndRoundUp(const T Dividend, const T Divisor)
    {
        return (Dividend + Divisor - 1) / Divisor;
    }

    template <typename T> static constexpr T DivideAndRoundDown(const T Dividend, const T Divisor)
    {
        return Dividend / Divisor;
    }

    template <typename T> static constexpr T DivideAndRoundNearest(const T Dividend, const T Divisor)
    {
        return (Dividend >= 0) ? (Dividend + Divisor / 2) / Divisor : (Dividend - Divisor / 2 + 1) / Divisor;
    }

    // floor(log2(Value)); 0 for 0.
    static uint32 FloorLog2(uint32 Value);
    // ceil(log2(Value)); 0 for 0 and 1.
    static uint32 CeilLogTwo(uint32 Value);
    // The smallest power of two not below Value; 1 for 0.
    static uint32 RoundUpToPowerOfTwo(uint32 Value);

    // ---- Interpolation ----

    template <typename T, typename U> static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
    {
        return T(A + Alpha * (B - A));
    }

    template <CArithmetic T1, CArithmetic T2, CArithmetic T3>
    requires(!std::is_same_v<T1, T2>) static constexpr auto Lerp(const T1 A, const T2 B, const T3 Alpha)
    {
        using R = std::common_type_t<T1, T2, T3>;
        return R(R(A) + R(Alpha) * (R(B) - R(A)));
    }

    // Shortest-path interpolation of rotators; defined in Math/Rotator.h.
    template <typename U> static FRotator Lerp(const FRotator& A, const FRotator& B, const U& Alpha);

    // Spherical interpolation of quaternions; defined in Math/Quat.h.
    template <typename U> static FQuat Lerp(const FQuat& A, const FQuat& B, const U& Alpha);

    // A * (1 - Alpha) + B * Alpha: exact at both ends.
    template <typename T, typename U> static constexpr T LerpStable(const T& A, const T& B, const U& Alpha)
    {
        return T((A * (U(1) - Alpha)) + (B * Alpha));
    }

    template <typename T> static T InterpEaseIn(const T& A, const T& B, float Alpha, float Exp)
    {
        return Lerp(A, B, Pow(Alpha, Exp));
    }

    template <typename T> static T InterpEaseOut(const T& A, const T& B, float Alpha, float Exp)
    {
        return Lerp(A, B, 1.f - Pow(1.f - Alpha, Exp));
    }

    template <typename T> static T InterpEaseInOut(const T& A, const T& B, float Alpha, float Exp)
    {
        return Lerp(A, B, EaseInOutAlpha(Alpha, [Exp](float X) { return Pow(X, Exp); }));
    }

    // Moves from A to B in Steps equal jumps; Alpha 0 gives A and Alpha 1 gives B.
    template <typename T> static T InterpStep(const T& A, const T& B, float Alpha, int32 Steps)
    {
        if (Steps <= 1 || Alpha <= 0.f)
        {
            return A;
        }
        if (Alpha >= 1.f)
        {
            return B;
        }
        const float StepsAsFloat = float(Steps);
        const float ModifiedAlpha = FloorToFloat(Alpha * StepsAsFloat) / (StepsAsFloat - 1.f);
        return Lerp(A, B, ModifiedAlpha);
    }

    template <typename T> static T InterpSinIn(const T& A, const T& B, float Alpha)
    {
        return Lerp(A, B, SinInAlpha(Alpha));
    }

    template <typename T> static T InterpSinOut(const T& A, const T& B, float Alpha)
    {
        return Lerp(A, B, std::sin(Alpha * UE_HALF_PI));
    }

    template <typename T> static T InterpSinInOut(const T& A, const T& B, float Alpha)
    {
        return Lerp(A, B, EaseInOutAlpha(Alpha, &FMath::SinInAlpha));
    }

    template <typename T> static T InterpExpoIn(const T& A, const T& B, float Alpha)
    {
        return Lerp(A, B, ExpoInAlpha(Alpha));
    }

    template <typename T> static T InterpExpoOut(const T& A, const T& B, float Alpha)
    {
        return Lerp(A, B, Alpha == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * Alpha));
    }

    template <typename T> static T InterpExpoInOut(const T& A, const T& B, float Alpha)
    {
        return Lerp(A, B, EaseInOutAlpha(Alpha, &FMath::ExpoInAlpha));
    }

    template <typename T> static T InterpCircularIn(const T& A, const T& B, float Alpha)
    {
        return Lerp(A, B, CircularInAlpha(Alpha));
    }

    template <typename T> static T InterpCircularOut(const T& A, const T& B, float Alpha)
    {
        const float Shifted = Alpha - 1.f;
        return Lerp(A, B, std::sqrt(1.f - Shifted * Shifted));
    }

    template <typename T> static T InterpCircularInOut(const T& A, const T& B, float Alpha)
    {
        return Lerp(A, B, EaseInOutAlpha(Alpha, &FMath::CircularInAlpha));
    }

    // 0 below A, 1 from B on, the cubic 3t^2 - 2t^3 in between.
    template <CArithmetic T1, CArithmetic T2, CArithmetic T3>
    static auto SmoothStep(const T1 A, const T2 B, const T3 X)
    {
        using R = MathDetail::TCommonFloat<T1, T2, T3>;
        if (R(X) < R(A))
        {
            return R(0);
        }
        if (R(X) >= R(B))
        {
            return R(1);
        }
        const R Fraction = (R(X) - R(A)) / (R(B) - R(A));
        return Fraction * Fraction * (R(3) - R(2) * Fraction);
    }

    // Hermite curve from P0 (tangent T0) to P1 (tangent T1) at A in [0, 1].
    template <typename T, typename U>
    static T CubicInterp(const T& P0, const T& T0, const T& P1, const T& T1, const U& A)
    {
        const U A2 = A * A;
        const U A3 = A2 * A;
        return T((((U(2) * A3) - (U(3) * A2) + U(1)) * P0) + ((A3 - (U(2) * A2) + A) * T0) +
                 ((A3 - A2) * T1) + (((U(-2) * A3) + (U(3) * A2)) * P1));
    }

    template <typename T, typename U>
    static T CubicInterpDerivative(const T& P0, const T& T0, const T& P1, const T& T1, const U& A)
    {
        const T QuadA = U(6) * P0 + U(3) * T0 + U(3) * T1 - U(6) * P1;
        const T QuadB = U(-6) * P0 - U(4) * T0 - U(2) * T1 + U(6) * P1;
        const T QuadC = T0;
        const U A2 = A * A;
        return T((QuadA * A2) + (QuadB * A) + QuadC);
    }

    // Eases Current toward Target: moves the fraction clamp(DeltaTime * InterpSpeed, 0, 1) of the gap.
    // A speed of 0 or less jumps to Target, and so does a gap whose square is below 1e-8.
    template <CArithmetic T1, CArithmetic T2, CArithmetic T3, CArithmetic T4>
    static auto FInterpTo(const T1 Current, const T2 Target, const T3 DeltaTime, const T4 InterpSpeed)
    {
        using R = MathDetail::TCommonFloat<T1, T2, T3, T4>;
        if (R(InterpSpeed) <= R(0))
        {
            return R(Target);
        }
        const R Dist = R(Target) - R(Current);
        if (Dist * Dist < R(UE_DOUBLE_SMALL_NUMBER))
        {
            return R(Target);
        }
        return R(Current) + Dist * Clamp<R>(R(DeltaTime) * R(InterpSpeed), R(0), R(1));
    }

    // Moves Current toward Target by at most DeltaTime * InterpSpeed; a speed of 0 does not move.
    template <CArithmetic T1, CArithmetic T2, CArithmetic T3, CArithmetic T4>
    static auto FInterpConstantTo(const T1 Current, const T2 Target, const T3 DeltaTime, const T4 InterpSpeed)
    {
        using R = MathDetail::TCommonFloat<T1, T2, T3, T4>;
        const R Dist = R(Target) - R(Current);
        if (Dist * Dist < R(UE_DOUBLE_SMALL_NUMBER))
        {
            return R(Target);
        }
        const R Step = R(InterpSpeed) * R(DeltaTime);
        return R(Current) + Clamp<R>(Dist, -Step, Step);
    }

    // The vector forms: the gap's squared length below 1e-4 counts as arrived.
    static FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime,
                             float InterpSpeed);
    static FVector VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime,
                                     float InterpSpeed);
    static FVector2D Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime,
                                      float InterpSpeed);
    static FVector2D Vector2DInterpConstantTo(const FVector2D& Current, const FVector2D& Target,
                                              float DeltaTime, float InterpSpeed);
    // Rotator forms work on the normalised delta, so they turn the short way round; the result is
    // normalised. A zero DeltaTime, or Current == Target, returns Current.
    static FRotator RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime,
                              float InterpSpeed);
    static FRotator RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime,
                                      float InterpSpeed);
    // Quaternion forms slerp; nearly equal quaternions (within 1e-4) return Target.
    static FQuat QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed);
    static FQuat QInterpConstantTo(const FQuat& Current, const FQuat& Target, float DeltaTime,
                                   float InterpSpeed);
    static FLinearColor CInterpTo(const FLinearColor& Current, const FLinearColor& Target, float DeltaTime,
                                  float InterpSpeed);

    // ---- Ranges ----

    // Where Value lies between MinValue and MaxValue (0 at Min, 1 at Max, unclamped). An empty range
    // gives 1 when Value is at or past it, else 0.
    template <CArithmetic T1, CArithmetic T2, CArithmetic T3>
    static auto GetRangePct(const T1 MinValue, const T2 MaxValue, const T3 Value)
    {
        using R = MathDetail::TCommonFloat<T1, T2, T3>;
        const R Divisor = R(MaxValue) - R(MinValue);
        if (IsNearlyZero(Divisor))
        {
            return (R(Value) >= R(MaxValue)) ? R(1) : R(0);
        }
        return (R(Value) - R(MinValue)) / Divisor;
    }

    static double GetRangePct(const FVector2D& Range, double Value);
    static double GetRangeValue(const FVector2D& Range, double Pct);
    // Maps Value from InputRange (X..Y) to OutputRange, the fraction clamped to [0, 1] first.
    static double GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                             double Value);
    static double GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                               double Value);

    // ---- Angles ----

    // Brings an angle in degrees into [-180, 180] by whole turns.
    template <CArithmetic T> static auto UnwindDegrees(const T A)
    {
        return UnwindAngle(MathDetail::TFloatFor<T>(A), MathDetail::TFloatFor<T>(180));
    }

    template <CArithmetic T> static auto UnwindRadians(const T A)
    {
        using R = MathDetail::TFloatFor<T>;
        return UnwindAngle(R(A), R(UE_DOUBLE_PI));
    }

    // The signed turn from A1 to A2, in [-180, 180].
    template <CArithmetic T1, CArithmetic T2> static auto FindDeltaAngleDegrees(const T1 A1, const T2 A2)
    {
        using R = MathDetail::TCommonFloat<T1, T2>;
        return UnwindDegrees(R(A2) - R(A1));
    }

    template <CArithmetic T1, CArithmetic T2> static auto FindDeltaAngleRadians(const T1 A1, const T2 A2)
    {
        using R = MathDetail::TCommonFloat<T1, T2>;
        return UnwindRadians(R(A2) - R(A1));
    }

    // Clamps an angle to the arc that runs from MinAngleDegrees up to MaxAngleDegrees (increasing
    // angles, wrapping through 360); outside it, the nearer edge wins. Result in (-180, 180].
    template <CArithmetic T1, CArithmetic T2, CArithmetic T3>
    static auto ClampAngle(const T1 AngleDegrees, const T2 MinAngleDegrees, const T3 MaxAngleDegrees)
    {
        using R = MathDetail::TCommonFloat<T1, T2, T3>;
        const R MaxDelta = MathDetail::ClampAxis(R(MaxAngleDegrees) - R(MinAngleDegrees)) * R(0.5);
        const R RangeCenter = MathDetail::ClampAxis(R(MinAngleDegrees) + MaxDelta);
        const R DeltaFromCenter = MathDetail::NormalizeAxis(R(AngleDegrees) - RangeCenter);
        if (DeltaFromCenter > MaxDelta)
        {
            return MathDetail::NormalizeAxis(RangeCenter + MaxDelta);
        }
        if (DeltaFromCenter < -MaxDelta)
        {
            return MathDetail::NormalizeAxis(RangeCenter - MaxDelta);
        }
        return MathDetail::NormalizeAxis(R(AngleDegrees));
    }

    // Turns InCurrent toward InDesired the short way by at most |InDeltaRate| degrees; result in [0, 360).
    static float FixedTurn(float InCurrent, float InDesired, float InDeltaRate);

    // ---- Geometry ----

    // Where the line through Point1 and Point2 meets the plane; the line must not be parallel to it.
    static FVector LinePlaneIntersection(const FVector& Point1, const FVector& Point2,
                                         const FVector& PlaneOrigin, const FVector& PlaneNormal);
    // Distance from Point to the infinite line through Origin along Direction.
    static double PointDistToLine(const FVector& Point, const FVector& Direction, const FVector& Origin,
                                  FVector& OutClosestPoint);
    static double PointDistToLine(const FVector& Point, const FVector& Direction, const FVector& Origin);
    static FVector ClosestPointOnSegment(const FVector& Point, const FVector& StartPoint,
                                         const FVector& EndPoint);
    static FVector2D ClosestPointOnSegment2D(const FVector2D& Point, const FVector2D& StartPoint,
                                             const FVector2D& EndPoint);
    // The point of the infinite line through LineStart and LineEnd nearest to Point.
    static FVector ClosestPointOnInfiniteLine(const FVector& LineStart, const FVector& LineEnd,
                                              const FVector& Point);
    static FVector ClosestPointOnLine(const FVector& LineStart, const FVector& LineEnd, const FVector& Point);
    static double PointDistToSegment(const FVector& Point, const FVector& StartPoint,
                                     const FVector& EndPoint);
    static double PointDistToSegmentSquared(const FVector& Point, const FVector& StartPoint,
                                            const FVector& EndPoint);
    // The closest points between segments A1-B1 and A2-B2 (degenerate segments allowed).
    static void SegmentDistToSegment(const FVector& A1, const FVector& B1, const FVector& A2,
                                     const FVector& B2, FVector& OutP1, FVector& OutP2);
    static void SegmentDistToSegmentSafe(const FVector& A1, const FVector& B1, const FVector& A2,
                                         const FVector& B2, FVector& OutP1, FVector& OutP2);
    // Direction mirrored about the plane of SurfaceNormal (normalised first).
    static FVector GetReflectionVector(const FVector& Direction, const FVector& SurfaceNormal);

    // ---- Random ----

    // The next value of the process-wide generator (the C library's rand() unless replaced).
    static int32 Rand();
    // Seeds the C library generator (srand).
    static void RandInit(int32 Seed);
    // Installs Generator as the source of Rand(); an empty function restores rand().
    static void SetRandomGenerator(std::function<int32()> Generator);
    static void ResetRandomGenerator();

    // (Rand() & 0x7FFF) / 32767: uniform in [0, 1], both ends included.
    static float FRand() { return float(Rand() & 0x7FFF) / 32767.0f; }

    // A value in [0, A - 1]; 0 when A <= 0.
    static int32 RandHelper(int32 A) { return A > 0 ? Min(TruncToInt(FRand() * float(A)), A - 1) : 0; }

    // Inclusive of both ends.
    static int32 RandRange(int32 InMin, int32 InMax) { return InMin + RandHelper((InMax - InMin) + 1); }
    static float RandRange(float InMin, float InMax) { return FRandRange(InMin, InMax); }
    static double RandRange(double InMin, double InMax) { return FRandRange(InMin, InMax); }

    // InMin + (InMax - InMin) * FRand(); computed in double when either end is a double.
    template <CArithmetic A, CArithmetic B>
    static std::conditional_t<std::is_same_v<A, double> || std::is_same_v<B, double>, double, float>
    FRandRange(const A InMin, const B InMax)
    {
        using R = std::conditional_t<std::is_same_v<A, double> || std::is_same_v<B, double>, double, float>;
        return R(InMin) + (R(InMax) - R(InMin)) * R(FRand());
    }

    static bool RandBool() { return RandRange(0, 1) == 1; }

    // A random unit vector, uniform over the sphere.
    static FVector VRand();
    // A random unit vector within ConeHalfAngleRad of Dir.
    static FVector VRandCone(const FVector& Dir, float ConeHalfAngleRad);
    static FVector RandPointInBox(const FBox& Box);
    // A uniform point of the disc of the given radius around the origin.
    static FVector2D RandPointInCircle(float CircleRadius);

    // A separate seeded sequence in [0, 1) that does not touch rand().
    static void SRandInit(int32 Seed);
    static int32 GetRandSeed();
    static float SRand();

private:
    template <CArithmetic T> static T CeilSteps(const T Distance, const T Size)
    {
        if constexpr (std::is_integral_v<T>)
        {
            return (Distance + Size - 1) / Size;
        }
        else
        {
            return std::ceil(Distance / Size);
        }
    }

    template <typename R> static R UnwindAngle(R A, const R HalfTurn)
    {
        A = std::fmod(A, HalfTurn * R(2));
        if (A > HalfTurn)
        {
            return A - HalfTurn * R(2);
        }
        if (A < -HalfTurn)
        {
            return A + HalfTurn * R(2);
        }
        return A;
    }

    // The in-out form of an ease: the ease-in curve on the first half, mirrored on the second.
    template <typename F> static float EaseInOutAlpha(float Alpha, F EaseIn)
    {
        if (Alpha < 0.5f)
        {
            return float(EaseIn(Alpha * 2.f)) * 0.5f;
        }
        return (1.f - float(EaseIn(2.f - Alpha * 2.f))) * 0.5f + 0.5f;
    }

    static float SinInAlpha(float Alpha) { return 1.f - std::cos(Alpha * UE_HALF_PI); }
    static float ExpoInAlpha(float Alpha) { return Alpha == 0.f ? 0.f : std::pow(2.f, 10.f * (Alpha - 1.f)); }
    static float CircularInAlpha(float Alpha) { return 1.f - std::sqrt(1.f - Alpha * Alpha); }
};

// FTimespan: a signed time interval counted in ticks of 100 nanoseconds, the unit FDateTime uses.
//
// Rules a caller must know:
// - The From* factories round to the nearest tick and clamp to MinValue()..MaxValue(); a NaN
//   gives Zero().
// - GetDays/GetHours/GetMinutes/GetSeconds are the components of the interval (hours 0..23 of
//   the day, and so on) and carry the interval's sign; GetTotal* give the whole interval in one
//   unit as a double.
// - ToString formats the absolute components; %n / %N add the sign (see ToString below).
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

#include <compare>

namespace ETimespan
{
inline constexpr int64 NanosecondsPerTick = 100;
inline constexpr int64 TicksPerMicrosecond = 10;
inline constexpr int64 TicksPerMillisecond = 10000;
inline constexpr int64 TicksPerSecond = 10000000;
inline constexpr int64 TicksPerMinute = 60 * TicksPerSecond;
inline constexpr int64 TicksPerHour = 60 * TicksPerMinute;
inline constexpr int64 TicksPerDay = 24 * TicksPerHour;
inline constexpr int64 TicksPerWeek = 7 * TicksPerDay;
inline constexpr int64 TicksPerYear = 365 * TicksPerDay;
inline constexpr int64 MaxTicks = INT64_MAX;
inline constexpr int64 MinTicks = INT64_MIN;
} // namespace ETimespan

struct CORE_API FTimespan
{
    constexpr FTimespan() = default;
    constexpr explicit FTimespan(int64 InTicks) : Ticks(InTicks) {}
    constexpr FTimespan(int32 Hours, int32 Minutes, int32 Seconds) : FTimespan(0, Hours, Minutes, Seconds, 0)
    {
    }
    constexpr FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds)
        : FTimespan(Days, Hours, Minutes, Seconds, 0)
    {
    }
    constexpr FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano)
        : Ticks(Days * ETimespan::TicksPerDay + Hours * ETimespan::TicksPerHour +
                Minutes * ETimespan::TicksPerMinute + Seconds * ETimespan::TicksPerSecond +
                FractionNano / ETimespan::NanosecondsPerTick)
    {
    }

    static FTimespan FromDays(double Days) { return FromUnits(Days, ETimespan::TicksPerDay); }
    static FTimespan FromHours(double Hours) { return FromUnits(Hours, ETimespan::TicksPerHour); }
    static FTimespan FromMinutes(double Minutes) { return FromUnits(Minutes, ETimespan::TicksPerMinute); }
    static FTimespan FromSeconds(double Seconds) { return FromUnits(Seconds, ETimespan::TicksPerSecond); }
    static FTimespan FromMilliseconds(double Milliseconds)
    {
        return FromUnits(Milliseconds, ETimespan::TicksPerMillisecond);
    }
    static FTimespan FromMicroseconds(double Microseconds)
    {
        return FromUnits(Microseconds, ETimespan::TicksPerMicrosecond);
    }

    static constexpr FTimespan Zero() { return FTimespan(0); }
    static constexpr FTimespan MaxValue() { return FTimespan(ETimespan::MaxTicks); }
    static constexpr FTimespan MinValue() { return FTimespan(ETimespan::MinTicks); }
    // A / B as a double; 0 when B is zero.
    static double Ratio(FTimespan A, FTimespan B)
    {
        return B.Ticks == 0 ? 0.0 : static_cast<double>(A.Ticks) / static_cast<double>(B.Ticks);
    }

    constexpr int64 GetTicks() const { return Ticks; }
    constexpr bool IsZero() const { return Ticks == 0; }
    constexpr FTimespan GetDuration() const { return FTimespan(Ticks >= 0 ? Ticks : -Ticks); }

    // Components.
    constexpr int32 GetDays() const { return static_cast<int32>(Ticks / ETimespan::TicksPerDay); }
    constexpr int32 GetHours() const { return static_cast<int32>((Ticks / ETimespan::TicksPerHour) % 24); }
    constexpr int32 GetMinutes() const
    {
        return static_cast<int32>((Ticks / ETimespan::TicksPerMinute) % 60);
    }
    constexpr int32 GetSeconds() const
    {
        return static_cast<int32>((Ticks / ETimespan::TicksPerSecond) % 60);
    }
    constexpr int32 GetFractionMilli() const
    {
        return static_cast<int32>((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMillisecond);
    }
    constexpr int32 GetFractionMicro() const
    {
        return static_cast<int32>((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMicrosecond);
    }
    constexpr int32 GetFractionTicks() const { return static_cast<int32>(Ticks % ETimespan::TicksPerSecond); }
    constexpr int32 GetFractionNano() const
    {
        return static_cast<int32>((Ticks % ETimespan::TicksPerSecond) * ETimespan::NanosecondsPerTick);
    }

    // The whole interval in one unit.
    constexpr double GetTotalDays() const { return InUnits(ETimespan::TicksPerDay); }
    constexpr double GetTotalHours() const { return InUnits(ETimespan::TicksPerHour); }
    constexpr double GetTotalMinutes() const { return InUnits(ETimespan::TicksPerMinute); }
    constexpr double GetTotalSeconds() const { return InUnits(ETimespan::TicksPerSecond); }
    constexpr double GetTotalMilliseconds() const { return InUnits(ETimespan::TicksPerMillisecond); }
    constexpr double GetTotalMicroseconds() const { return InUnits(ETimespan::TicksPerMicrosecond); }

    // "[-]h:mm:ss.fff" style: "%n%h:%m:%s.%f", with "%d." after the sign when there are days.
    FString ToString() const;
    // %d days, %D days (8 digits), %h hours, %m minutes, %s seconds (2 digits each), %f
    // milliseconds (3 digits), %u microseconds (6), %t ticks (7), %n "-" when negative, %N "-" or
    // "+", %% a percent sign. Other characters are copied.
    FString ToString(const TCHAR* Format) const;
    // Reads "[-][d.]h:mm[:ss[.fffffff]]"; false (and OutTimespan unchanged) on anything else.
    static bool Parse(const FString& TimespanString, FTimespan& OutTimespan);

    constexpr FTimespan operator+(FTimespan Other) const { return FTimespan(Ticks + Other.Ticks); }
    constexpr FTimespan operator-(FTimespan Other) const { return FTimespan(Ticks - Other.Ticks); }
    constexpr FTimespan operator-() const { return FTimespan(-Ticks); }
    constexpr FTimespan operator%(FTimespan Other) const
    {
        return FTimespan(Other.Ticks ? Ticks % Other.Ticks : 0);
    }
    FTimespan operator*(double Scalar) const { return FromUnits(static_cast<double>(Ticks) * Scalar, 1); }
    FTimespan operator/(double Scalar) const { return FromUnits(static_cast<double>(Ticks) / Scalar, 1); }
    FTimespan& operator+=(FTimespan Other)
    {
        Ticks += Other.Ticks;
        return *this;
    }
    FTimespan& operator-=(FTimespan Other)
    {
        Ticks -= Other.Ticks;
        return *this;
    }
    FTimespan& operator*=(double Scalar) { return *this = *this * Scalar; }
    FTimespan& operator/=(double Scalar) { return *this = *this / Scalar; }
    friend FTimespan operator*(double Scalar, FTimespan Span) { return Span * Scalar; }

    friend constexpr bool operator==(FTimespan, FTimespan) = default;
    friend constexpr auto operator<=>(FTimespan, FTimespan) = default;

    friend uint32 GetTypeHash(FTimespan Span)
    {
        return static_cast<uint32>(Span.Ticks) ^ static_cast<uint32>(static_cast<uint64>(Span.Ticks) >> 32);
    }

private:
    // Value * TicksPerUnit rounded to the nearest tick, clamped to the representable range.
    static FTimespan FromUnits(double Value, int64 TicksPerUnit);
    constexpr double InUnits(int64 TicksPerUnit) const
    {
        return static_cast<double>(Ticks) / static_cast<double>(TicksPerUnit);
    }

    int64 Ticks = 0;
};

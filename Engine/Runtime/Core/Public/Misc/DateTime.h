// FDateTime: a date and time of day in the proleptic Gregorian calendar, counted in ticks of
// 100 nanoseconds since 0001-01-01 00:00:00 (years 1 to 9999).
//
// Rules a caller must know:
// - An FDateTime does not know its time zone. Now() is local time, UtcNow() is UTC; both come
//   from FClock, so they move only when the engine loop advances the clock.
// - The component constructor expects values that pass Validate(); invalid components give the
//   zero date (MinValue()). Validate first when the values come from outside.
// - ToString(Format) uses the engine's letters: %a am/pm, %A AM/PM, %d day, %D day of year,
//   %m month, %y two-digit year, %Y year, %h 12-hour hour, %H 24-hour hour, %M minute, %S second,
//   %s millisecond; numbers are zero-padded. See ToString for the rest.
// - Parse and ParseIso8601 return false and leave the output unchanged on malformed text.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/Timespan.h"

#include <compare>

// Monday is 0, as the count of days since 0001-01-01 (a Monday) modulo 7 gives it.
enum class EDayOfWeek : uint8
{
    Monday = 0,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
    Sunday
};

enum class EMonthOfYear : uint8
{
    January = 1,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December
};

struct CORE_API FDateTime
{
    constexpr FDateTime() = default;
    constexpr explicit FDateTime(int64 InTicks) : Ticks(InTicks) {}
    FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0,
              int32 Millisecond = 0);

    // Clock readings (see FClock).
    static FDateTime Now();
    static FDateTime UtcNow();
    static FDateTime Today();

    static constexpr FDateTime MinValue() { return FDateTime(0); }
    static constexpr FDateTime MaxValue() { return FDateTime(MaxTicksValue); }

    // Calendar rules. DaysInMonth is 0 for a month outside 1..12.
    static bool IsLeapYear(int32 Year);
    static int32 DaysInMonth(int32 Year, int32 Month);
    static int32 DaysInYear(int32 Year);
    static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second,
                         int32 Millisecond);

    constexpr int64 GetTicks() const { return Ticks; }
    FDateTime GetDate() const { return FDateTime(Ticks - Ticks % ETimespan::TicksPerDay); }
    void GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const;
    int32 GetYear() const;
    int32 GetMonth() const;
    EMonthOfYear GetMonthOfYear() const { return static_cast<EMonthOfYear>(GetMonth()); }
    int32 GetDay() const;
    EDayOfWeek GetDayOfWeek() const { return static_cast<EDayOfWeek>((Ticks / ETimespan::TicksPerDay) % 7); }
    // 1 for the first of January.
    int32 GetDayOfYear() const;
    FTimespan GetTimeOfDay() const { return FTimespan(Ticks % ETimespan::TicksPerDay); }
    int32 GetHour() const { return static_cast<int32>((Ticks / ETimespan::TicksPerHour) % 24); }
    // 12 for midnight and noon, 1..11 otherwise.
    int32 GetHour12() const;
    int32 GetMinute() const { return static_cast<int32>((Ticks / ETimespan::TicksPerMinute) % 60); }
    int32 GetSecond() const { return static_cast<int32>((Ticks / ETimespan::TicksPerSecond) % 60); }
    int32 GetMillisecond() const
    {
        return static_cast<int32>((Ticks / ETimespan::TicksPerMillisecond) % 1000);
    }
    bool IsMorning() const { return GetHour() < 12; }
    bool IsAfternoon() const { return GetHour() >= 12; }

    double GetJulianDay() const
    {
        return 1721425.5 + static_cast<double>(Ticks) / static_cast<double>(ETimespan::TicksPerDay);
    }

    // "%Y.%m.%d-%H.%M.%S", e.g. "2024.03.07-18.05.09".
    FString ToString() const;
    // The engine's letters (see the file comment) plus: %e day and %l 12-hour hour without
    // padding, %j day of year (as %D), %w day of week (0 Sunday .. 6 Saturday), %b / %B month name
    // short / full, %p AM/PM, %P am/pm, %% a percent sign. Any other letter is copied without
    // its percent sign.
    FString ToString(const TCHAR* Format) const;
    // "YYYY-MM-DDTHH:MM:SS.sssZ"; the value is taken to be UTC.
    FString ToIso8601() const;

    // Reads six or seven numbers separated by any of "-.: " in the order year, month, day, hour,
    // minute, second[, millisecond]: "2024.03.07-18.05.09" as ToString writes it.
    static bool Parse(const FString& DateTimeString, FDateTime& OutDateTime);
    // Reads "YYYY-MM-DD" optionally followed by "THH:MM[:SS[.fraction]]" and a zone ("Z", "+HH:MM",
    // "-HHMM", "+HH"); a zone offset is subtracted, so the result is UTC.
    static bool ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime);

    // Whole seconds since 1970-01-01 00:00:00, rounded down.
    int64 ToUnixTimestamp() const;
    double ToUnixTimestampDecimal() const;
    // Clamped to MinValue()..MaxValue().
    static FDateTime FromUnixTimestamp(int64 UnixTime);

    FDateTime operator+(FTimespan Span) const { return FDateTime(Ticks + Span.GetTicks()); }
    FDateTime operator-(FTimespan Span) const { return FDateTime(Ticks - Span.GetTicks()); }
    FTimespan operator-(FDateTime Other) const { return FTimespan(Ticks - Other.Ticks); }
    FDateTime& operator+=(FTimespan Span)
    {
        Ticks += Span.GetTicks();
        return *this;
    }
    FDateTime& operator-=(FTimespan Span)
    {
        Ticks -= Span.GetTicks();
        return *this;
    }

    friend constexpr bool operator==(FDateTime, FDateTime) = default;
    friend constexpr auto operator<=>(FDateTime, FDateTime) = default;

    friend uint32 GetTypeHash(FDateTime Date)
    {
        return static_cast<uint32>(Date.Ticks) ^ static_cast<uint32>(static_cast<uint64>(Date.Ticks) >> 32);
    }

private:
    // 9999-12-31 23:59:59.9999999.
    static constexpr int64 MaxTicksValue = 3652059 * ETimespan::TicksPerDay - 1;

    int64 Ticks = 0;
};

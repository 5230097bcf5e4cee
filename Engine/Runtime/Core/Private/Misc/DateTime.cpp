/*
 * Converts between calendar dates and ticks counted from 0001-01-01, and formats and parses dates
 * on top of that. DaysFromCivil counts days from 1970 while CivilFromDayNumber takes days from
 * year one, and DaysBeforeYearOne bridges the two. The parsers validate their fields before they
 * build a date and leave the output untouched on failure. Current times come from FClock and are
 * clamped to the range a date can hold.
 */
#include "Misc/DateTime.h"

#include "Misc/Clock.h"

#include <algorithm>

namespace
{
// Days since 1970-01-01 of a proleptic Gregorian date (the era-based civil calendar algorithm).
constexpr int64 DaysFromCivil(int64 Year, int64 Month, int64 Day)
{
    // The year is taken to start in March, so a leap day falls at its very end, and January and
    // February count with the year before.
    Year -= Month <= 2 ? 1 : 0;
    // Division truncates toward zero, so a negative year is first moved down by 399 to round
    // toward the lower era: year -1 lands in era -1, not 0.
    const int64 Era = (Year >= 0 ? Year : Year - 399) / 400;
    const int64 YearOfEra = Year - Era * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31
    // for April, 61 for May.
    const int64 DayOfYear = (153 * (Month + (Month > 2 ? -3 : 9)) + 2) / 5 + Day - 1;
    const int64 DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
    // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to
    // 1970-01-01.
    return Era * 146097 + DayOfEra - 719468;
}

// DaysFromCivil(1, 1, 1) is -719162, so adding this 719162 turns days since 1970 into days since
// 0001-01-01.
constexpr int64 DaysBeforeYearOne = -DaysFromCivil(1, 1, 1);
constexpr int64 UnixEpochTicks = (DaysFromCivil(1970, 1, 1) + DaysBeforeYearOne) * ETimespan::TicksPerDay;
static_assert(UnixEpochTicks == 621355968000000000LL);

struct FCivilDate
{
    int32 Year;
    int32 Month;
    int32 Day;
};

// Undoes DaysFromCivil, for a day number that is 0 on 0001-01-01.
FCivilDate CivilFromDayNumber(int64 DayNumber)
{
    // Day 0 becomes 306, the days from 0000-03-01 to 0001-01-01.
    const int64 Shifted = DayNumber - DaysBeforeYearOne + 719468;
    const int64 Era = (Shifted >= 0 ? Shifted : Shifted - 146096) / 146097;
    const int64 DayOfEra = Shifted - Era * 146097;
    // The corrections take out leap days before the division, or the last day of a leap year would
    // spill into the next. For the last day of an era, 146096 - 100 + 4 - 1 = 145999, and dividing
    // by 365 gives year 399.
    const int64 YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
    const int64 DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
    // The inverse of the month formula in DaysFromCivil: day 30 gives 152 / 153 = 0, March, and
    // day 31 gives 157 / 153 = 1, April.
    const int64 MonthIndex = (5 * DayOfYear + 2) / 153;
    const int64 Day = DayOfYear - (153 * MonthIndex + 2) / 5 + 1;
    // Index 0 is March and 9 is December; 10 and 11 are January and February, which belong to the
    // next calendar year, hence the 1 added below.
    const int64 Month = MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9;
    const int64 Year = YearOfEra + Era * 400 + (Month <= 2 ? 1 : 0);
    return {static_cast<int32>(Year), static_cast<int32>(Month), static_cast<int32>(Day)};
}

FDateTime ClampedDate(int64 Ticks)
{
    return FDateTime(std::clamp(Ticks, FDateTime::MinValue().GetTicks(), FDateTime::MaxValue().GetTicks()));
}

const char* const MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

// A cursor over NUL-terminated text for the ISO reader.
struct FTextReader
{
    const TCHAR* Pos;

    bool Peek(TCHAR Char) const { return *Pos == Char; }
    bool Skip(TCHAR Char)
    {
        if (*Pos != Char)
        {
            return false;
        }
        ++Pos;
        return true;
    }
    // Exactly Count digits.
    bool ReadFixed(int32 Count, int32& OutValue)
    {
        // The terminator is not a digit, so a short text ends the read instead of running past it.
        // After a failure Pos has already moved over the digits before the bad character, so
        // callers give up rather than retry.
        OutValue = 0;
        for (int32 Index = 0; Index < Count; ++Index, ++Pos)
        {
            if (!FChar::IsDigit(*Pos))
            {
                return false;
            }
            OutValue = OutValue * 10 + (*Pos - '0');
        }
        return true;
    }
    // One or more digits as a fraction of a second in ticks; digits past the tick are ignored.
    bool ReadFractionTicks(int64& OutTicks)
    {
        OutTicks = 0;
        int64 Scale = ETimespan::TicksPerSecond;
        const TCHAR* Start = Pos;
        for (; FChar::IsDigit(*Pos); ++Pos)
        {
            // A second has ten million ticks, so Scale reaches 0 at the eighth digit: ".5" gives
            // 5000000 and ".12345678" gives 1234567.
            Scale /= 10;
            OutTicks += (*Pos - '0') * Scale;
        }
        return Pos != Start;
    }
};

bool ReadIsoTime(FTextReader& Reader, int64& OutTicks)
{
    int32 Hour = 0;
    int32 Minute = 0;
    int32 Second = 0;
    int64 FractionTicks = 0;
    if (!Reader.ReadFixed(2, Hour) || !Reader.Skip(':') || !Reader.ReadFixed(2, Minute))
    {
        return false;
    }
    // Seconds are optional, and a fraction is read only after them. "12:30.5" stops at the dot,
    // which ReadIsoZone then refuses.
    if (Reader.Skip(':'))
    {
        if (!Reader.ReadFixed(2, Second))
        {
            return false;
        }
        if ((Reader.Skip('.') || Reader.Skip(',')) && !Reader.ReadFractionTicks(FractionTicks))
        {
            return false;
        }
    }
    // ReadFixed yields no negative values, so the upper bounds are enough. A leap second, 60, is
    // refused.
    if (Hour > 23 || Minute > 59 || Second > 59)
    {
        return false;
    }
    OutTicks = Hour * ETimespan::TicksPerHour + Minute * ETimespan::TicksPerMinute +
               Second * ETimespan::TicksPerSecond + FractionTicks;
    return true;
}

bool ReadIsoZone(FTextReader& Reader, int64& OutOffsetTicks)
{
    OutOffsetTicks = 0;
    // A time without a zone counts as UTC. Peek leaves the terminator in place for the caller's
    // check that the text has ended.
    if (Reader.Skip('Z') || Reader.Skip('z') || Reader.Peek('\0'))
    {
        return true;
    }
    // Noted before Skip moves past the sign.
    const bool bNegative = Reader.Peek('-');
    if (!Reader.Skip('+') && !Reader.Skip('-'))
    {
        return false;
    }
    int32 Hours = 0;
    int32 Minutes = 0;
    if (!Reader.ReadFixed(2, Hours))
    {
        return false;
    }
    const bool bColon = Reader.Skip(':');
    // Minutes may be missing only if the text ends right after the hours: "+02", "+0230" and
    // "+02:30" are read, "+02:" is refused.
    if ((bColon || !Reader.Peek('\0')) && !Reader.ReadFixed(2, Minutes))
    {
        return false;
    }
    if (Hours > 23 || Minutes > 59)
    {
        return false;
    }
    const int64 Offset = Hours * ETimespan::TicksPerHour + Minutes * ETimespan::TicksPerMinute;
    OutOffsetTicks = bNegative ? -Offset : Offset;
    return true;
}
} // namespace

// Fields that fail Validate leave Ticks at its initial value and nothing is reported, so a caller
// that must tell a bad date apart has to call Validate first, as the parsers do.
FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second,
                     int32 Millisecond)
{
    if (!Validate(Year, Month, Day, Hour, Minute, Second, Millisecond))
    {
        return;
    }
    const int64 DayNumber = DaysFromCivil(Year, Month, Day) + DaysBeforeYearOne;
    Ticks = DayNumber * ETimespan::TicksPerDay + Hour * ETimespan::TicksPerHour +
            Minute * ETimespan::TicksPerMinute + Second * ETimespan::TicksPerSecond +
            Millisecond * ETimespan::TicksPerMillisecond;
}

FDateTime FDateTime::Now()
{
    const FClock& Clock = FClock::Get();
    // Clamped after the offset is added, since the offset can carry a reading near either end out
    // of range.
    return ClampedDate(Clock.GetUtcNowTicks() + Clock.GetLocalOffsetTicks());
}

FDateTime FDateTime::UtcNow()
{
    return ClampedDate(FClock::Get().GetUtcNowTicks());
}

FDateTime FDateTime::Today()
{
    return Now().GetDate();
}

bool FDateTime::IsLeapYear(int32 Year)
{
    // 1900 is not a leap year, 2000 is.
    return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
    static constexpr int32 Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Month < 1 || Month > 12)
    {
        return 0;
    }
    return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

int32 FDateTime::DaysInYear(int32 Year)
{
    return IsLeapYear(Year) ? 366 : 365;
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second,
                         int32 Millisecond)
{
    return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
           Day <= DaysInMonth(Year, Month) && Hour >= 0 && Hour <= 23 && Minute >= 0 && Minute <= 59 &&
           Second >= 0 && Second <= 59 && Millisecond >= 0 && Millisecond <= 999;
}

void FDateTime::GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const
{
    const FCivilDate Date = CivilFromDayNumber(Ticks / ETimespan::TicksPerDay);
    OutYear = Date.Year;
    OutMonth = Date.Month;
    OutDay = Date.Day;
}

int32 FDateTime::GetYear() const
{
    return CivilFromDayNumber(Ticks / ETimespan::TicksPerDay).Year;
}

int32 FDateTime::GetMonth() const
{
    return CivilFromDayNumber(Ticks / ETimespan::TicksPerDay).Month;
}

int32 FDateTime::GetDay() const
{
    return CivilFromDayNumber(Ticks / ETimespan::TicksPerDay).Day;
}

int32 FDateTime::GetDayOfYear() const
{
    const int32 Year = GetYear();
    const int64 FirstDay = DaysFromCivil(Year, 1, 1) + DaysBeforeYearOne;
    // Counted from 1, so 1 January gives 1 and 31 December gives 365 or 366.
    return static_cast<int32>(Ticks / ETimespan::TicksPerDay - FirstDay + 1);
}

int32 FDateTime::GetHour12() const
{
    // Midnight and noon both leave 0 and are shown as 12; hour 13 gives 1.
    const int32 Hour = GetHour() % 12;
    return Hour == 0 ? 12 : Hour;
}

FString FDateTime::ToString() const
{
    return ToString(TEXT("%Y.%m.%d-%H.%M.%S"));
}

// Replaces each percent code with a field of the date and copies other characters. A null Format
// gives an empty string.
FString FDateTime::ToString(const TCHAR* Format) const
{
    FString Result;
    if (!Format)
    {
        return Result;
    }
    int32 Year = 0;
    int32 Month = 0;
    int32 Day = 0;
    GetDate(Year, Month, Day);
    for (const TCHAR* Char = Format; *Char != '\0'; ++Char)
    {
        // A '%' at the very end has no code after it and is copied as it stands.
        if (*Char != '%' || Char[1] == '\0')
        {
            Result.AppendChar(*Char);
            continue;
        }
        ++Char;
        switch (*Char)
        {
        case 'a':
            Result += IsMorning() ? "am" : "pm";
            break;
        case 'A':
            Result += IsMorning() ? "AM" : "PM";
            break;
        case 'P':
            Result += IsMorning() ? "am" : "pm";
            break;
        case 'p':
            Result += IsMorning() ? "AM" : "PM";
            break;
        case 'd':
            Result.Appendf("%02d", Day);
            break;
        case 'e':
            Result.Appendf("%d", Day);
            break;
        case 'D':
        case 'j':
            Result.Appendf("%03d", GetDayOfYear());
            break;
        case 'm':
            Result.Appendf("%02d", Month);
            break;
        case 'b':
            Result.Append(MonthNames[Month - 1], 3);
            break;
        case 'B':
            Result += MonthNames[Month - 1];
            break;
        case 'y':
            Result.Appendf("%02d", Year % 100);
            break;
        case 'Y':
            Result.Appendf("%04d", Year);
            break;
        case 'w':
            // Moves the day number on by one, with the last wrapping round: 0 gives 1, and 6 gives
            // 7 % 7 = 0.
            Result.Appendf("%d", (static_cast<int32>(GetDayOfWeek()) + 1) % 7);
            break;
        case 'h':
            Result.Appendf("%02d", GetHour12());
            break;
        case 'l':
            Result.Appendf("%d", GetHour12());
            break;
        case 'H':
            Result.Appendf("%02d", GetHour());
            break;
        case 'M':
            Result.Appendf("%02d", GetMinute());
            break;
        case 'S':
            Result.Appendf("%02d", GetSecond());
            break;
        case 's':
            Result.Appendf("%03d", GetMillisecond());
            break;
        default:
            // An unknown code prints its character without the percent sign, which is also how
            // "%%" comes out as "%".
            Result.AppendChar(*Char);
            break;
        }
    }
    return Result;
}

FString FDateTime::ToIso8601() const
{
    // The Z is plain text and nothing is converted, so the date must already be in UTC.
    return ToString(TEXT("%Y-%m-%dT%H:%M:%S.%sZ"));
}

// Reads six or seven runs of digits, from year to millisecond, split by any mix of the four
// separators. The layout itself is not checked, so "2024.01.05-10.20.30", as ToString writes it,
// and "2024-1-5 10:20:30" give the same date.
bool FDateTime::Parse(const FString& DateTimeString, FDateTime& OutDateTime)
{
    int32 Values[7] = {0, 0, 0, 0, 0, 0, 0};
    int32 Count = 0;
    int32 Digits = 0;
    for (const char Char : DateTimeString)
    {
        if (FChar::IsDigit(Char))
        {
            // An eighth number would be written past the end of Values.
            if (Digits == 0 && Count == 7)
            {
                return false;
            }
            Count += Digits == 0 ? 1 : 0;
            // Nine digits fit an int32, while a tenth could overflow it.
            if (++Digits > 9)
            {
                return false;
            }
            Values[Count - 1] = Values[Count - 1] * 10 + (Char - '0');
            continue;
        }
        if (Char != '-' && Char != '.' && Char != ':' && Char != ' ')
        {
            return false;
        }
        // Separators in a row keep this at 0, so they act as one.
        Digits = 0;
    }
    if (Count < 6 || !Validate(Values[0], Values[1], Values[2], Values[3], Values[4], Values[5], Values[6]))
    {
        return false;
    }
    OutDateTime = FDateTime(Values[0], Values[1], Values[2], Values[3], Values[4], Values[5], Values[6]);
    return true;
}

bool FDateTime::ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime)
{
    if (!DateTimeString)
    {
        return false;
    }
    FTextReader Reader{DateTimeString};
    int32 Year = 0;
    int32 Month = 0;
    int32 Day = 0;
    if (!Reader.ReadFixed(4, Year) || !Reader.Skip('-') || !Reader.ReadFixed(2, Month) || !Reader.Skip('-') ||
        !Reader.ReadFixed(2, Day) || !Validate(Year, Month, Day, 0, 0, 0, 0))
    {
        return false;
    }
    int64 TimeTicks = 0;
    int64 OffsetTicks = 0;
    // A date alone means midnight UTC, but once there is a T a full time must follow.
    if ((Reader.Skip('T') || Reader.Skip('t')) &&
        (!ReadIsoTime(Reader, TimeTicks) || !ReadIsoZone(Reader, OffsetTicks)))
    {
        return false;
    }
    if (!Reader.Peek('\0'))
    {
        return false;
    }
    // The offset is how far local time runs ahead of UTC, so it is subtracted:
    // 2024-01-01T01:00+02:00 becomes 2023-12-31T23:00. Near either end of the range this can step
    // outside it, hence the check below.
    const int64 Result = FDateTime(Year, Month, Day).GetTicks() + TimeTicks - OffsetTicks;
    if (Result < MinValue().GetTicks() || Result > MaxValue().GetTicks())
    {
        return false;
    }
    OutDateTime = FDateTime(Result);
    return true;
}

int64 FDateTime::ToUnixTimestamp() const
{
    const int64 Since = Ticks - UnixEpochTicks;
    const int64 Seconds = Since / ETimespan::TicksPerSecond;
    // Rounds down rather than toward zero: half a second before 1970 has quotient 0 and a negative
    // remainder, and gives -1.
    return Since % ETimespan::TicksPerSecond < 0 ? Seconds - 1 : Seconds;
}

double FDateTime::ToUnixTimestampDecimal() const
{
    // More than 2^53 ticks from 1970, about 28.5 years, the count no longer fits a double exactly
    // and the last ticks may be rounded.
    return static_cast<double>(Ticks - UnixEpochTicks) / static_cast<double>(ETimespan::TicksPerSecond);
}

FDateTime FDateTime::FromUnixTimestamp(int64 UnixTime)
{
    // Clamping in seconds comes before the multiplication, which a huge UnixTime would otherwise
    // overflow. The lower bound is -62135596800, which lands exactly on tick 0.
    const int64 MinSeconds = -UnixEpochTicks / ETimespan::TicksPerSecond;
    const int64 MaxSeconds = (MaxTicksValue - UnixEpochTicks) / ETimespan::TicksPerSecond;
    const int64 Seconds = std::clamp(UnixTime, MinSeconds, MaxSeconds);
    return FDateTime(UnixEpochTicks + Seconds * ETimespan::TicksPerSecond);
}

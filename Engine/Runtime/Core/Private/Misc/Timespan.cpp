/*
 * Builds time spans from fractional units and turns them into text and back. Everything rests on
 * one signed tick count: FromUnits clamps to its range, ToString prints the parts without sign and
 * adds the sign separately, and Parse sums the parts before it applies the sign. ReadDigits and
 * ReadSeparatedNumber move a shared position through the text for Parse.
 */
#include "Misc/Timespan.h"

#include <cmath>
#include <cstdlib>

namespace
{
// The first double past the int64 range. The largest int64 itself has no exact double, so the
// limit is compared with >= and not with >.
constexpr double TwoToThe63 = 9223372036854775808.0;

// Reads one run of decimal digits at Text[Pos]; false when there is none or it is too long.
bool ReadDigits(const FString& Text, int32& Pos, int32 MaxDigits, int64& OutValue, int32& OutCount)
{
    OutValue = 0;
    OutCount = 0;
    while (Pos < Text.Len() && FChar::IsDigit(Text[Pos]))
    {
        // One digit more than allowed fails the whole read instead of being left for the next
        // part.
        if (OutCount == MaxDigits)
        {
            return false;
        }
        OutValue = OutValue * 10 + (Text[Pos] - '0');
        ++OutCount;
        ++Pos;
    }
    return OutCount > 0;
}

bool ReadSeparatedNumber(const FString& Text, int32& Pos, char Separator, int64 Max, int64& OutValue)
{
    if (Pos >= Text.Len() || Text[Pos] != Separator)
    {
        return false;
    }
    ++Pos;
    int32 Count = 0;
    // Exactly two digits are required: ":05" passes, ":5" does not.
    return ReadDigits(Text, Pos, 2, OutValue, Count) && Count == 2 && OutValue <= Max;
}
} // namespace

FTimespan FTimespan::FromUnits(double Value, int64 TicksPerUnit)
{
    const double TickCount = Value * static_cast<double>(TicksPerUnit);
    // NaN fails both range tests below, and converting it to int64 would be undefined.
    if (std::isnan(TickCount))
    {
        return Zero();
    }
    if (TickCount >= TwoToThe63)
    {
        return MaxValue();
    }
    if (TickCount <= -TwoToThe63)
    {
        return MinValue();
    }
    // Rounds to the nearest tick, with halves going up: 2.5 becomes 3 and -2.5 becomes -2.
    return FTimespan(static_cast<int64>(std::floor(TickCount + 0.5)));
}

FString FTimespan::ToString() const
{
    return ToString(GetDays() == 0 ? TEXT("%n%h:%m:%s.%f") : TEXT("%n%d.%h:%m:%s.%f"));
}

FString FTimespan::ToString(const TCHAR* Format) const
{
    FString Result;
    if (!Format)
    {
        return Result;
    }
    // The parts are printed through abs, so the sign shows only where the format has %n or %N.
    const bool bNegative = Ticks < 0;
    for (const TCHAR* Char = Format; *Char != '\0'; ++Char)
    {
        // A % at the very end has no letter after it and is written as it is, which also keeps the
        // loop from stepping past the terminator.
        if (*Char != '%' || Char[1] == '\0')
        {
            Result.AppendChar(*Char);
            continue;
        }
        ++Char;
        switch (*Char)
        {
        case 'd':
            Result.Appendf("%d", std::abs(GetDays()));
            break;
        case 'D':
            Result.Appendf("%08d", std::abs(GetDays()));
            break;
        case 'h':
            Result.Appendf("%02d", std::abs(GetHours()));
            break;
        case 'm':
            Result.Appendf("%02d", std::abs(GetMinutes()));
            break;
        case 's':
            Result.Appendf("%02d", std::abs(GetSeconds()));
            break;
        case 'f':
            Result.Appendf("%03d", std::abs(GetFractionMilli()));
            break;
        case 'u':
            Result.Appendf("%06d", std::abs(GetFractionMicro()));
            break;
        case 't':
            Result.Appendf("%07d", std::abs(GetFractionTicks()));
            break;
        case 'n':
            Result += bNegative ? "-" : "";
            break;
        case 'N':
            Result += bNegative ? "-" : "+";
            break;
        default:
            // An unknown letter is written without its %, so %% gives a single %.
            Result.AppendChar(*Char);
            break;
        }
    }
    return Result;
}

// Accepts an optional minus, optional days with a dot, hours and minutes, then optional seconds
// and an optional fraction. OutTimespan is set only when the whole text fits.
bool FTimespan::Parse(const FString& TimespanString, FTimespan& OutTimespan)
{
    const FString Text = TimespanString.TrimStartAndEnd();
    int32 Pos = 0;
    const bool bNegative = Pos < Text.Len() && Text[Pos] == '-';
    Pos += bNegative ? 1 : 0;

    int64 First = 0;
    int32 Count = 0;
    if (!ReadDigits(Text, Pos, 8, First, Count))
    {
        return false;
    }
    int64 Days = 0;
    // The first number counts as hours until a dot after it shows that it was days: "1.02:03" is 1
    // day, 2 hours and 3 minutes.
    int64 Hours = First;
    if (Pos < Text.Len() && Text[Pos] == '.')
    {
        ++Pos;
        Days = First;
        if (!ReadDigits(Text, Pos, 2, Hours, Count))
        {
            return false;
        }
    }
    int64 Minutes = 0;
    int64 Seconds = 0;
    int64 FractionTicks = 0;
    // Hours are limited to 23 even without days, so "24:00" is refused and must be written
    // "1.00:00".
    if (Hours > 23 || !ReadSeparatedNumber(Text, Pos, ':', 59, Minutes))
    {
        return false;
    }
    if (Pos < Text.Len() && !ReadSeparatedNumber(Text, Pos, ':', 59, Seconds))
    {
        return false;
    }
    if (Pos < Text.Len())
    {
        if (Text[Pos] != '.')
        {
            return false;
        }
        ++Pos;
        if (!ReadDigits(Text, Pos, 7, FractionTicks, Count))
        {
            return false;
        }
        // Scales the fraction to seven digits, since its place decides its value: ".5" is read as
        // 5 with Count 1 and becomes 5000000 ticks.
        for (; Count < 7; ++Count)
        {
            FractionTicks *= 10;
        }
    }
    // Anything left over, such as a letter after the fraction, refuses the text.
    if (Pos != Text.Len())
    {
        return false;
    }
    const int64 Total = Days * ETimespan::TicksPerDay + Hours * ETimespan::TicksPerHour +
                        Minutes * ETimespan::TicksPerMinute + Seconds * ETimespan::TicksPerSecond +
                        FractionTicks;
    OutTimespan = FTimespan(bNegative ? -Total : Total);
    return true;
}

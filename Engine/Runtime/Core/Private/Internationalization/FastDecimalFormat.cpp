/*
 * Turns integers and doubles into text by a culture's separators and signs. Each NumberToString
 * overload reduces a finite value to a sign plus integral and fractional digit strings, and
 * Assemble applies the digit limits, grouping and sign. Doubles are first scaled and rounded to a
 * whole number, so the rounding mode acts on the last digit kept. NaN and infinity bypass
 * Assemble.
 */
#include "FastDecimalFormat.h"

#include "Internationalization/Culture.h"
#include "Internationalization/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// Enough for every fraction a double can carry and small enough to keep the scaling in range.
constexpr int32 MaxSupportedFractionalDigits = 20;

struct FDigits
{
    bool bNegative = false;
    std::string Integral;   // decimal digits, no sign
    std::string Fractional; // decimal digits after the separator
};

int32 ClampedMaxFractional(const FNumberFormattingOptions& Options)
{
    const int32 Max = std::clamp(Options.MaximumFractionalDigits, 0, MaxSupportedFractionalDigits);
    // The minimum wins over a smaller maximum: minimum 3 with maximum 1 gives 3.
    return std::max(Max, std::clamp(Options.MinimumFractionalDigits, 0, MaxSupportedFractionalDigits));
}

// Rounds a non-negative magnitude to a whole number; bNegative tells which way the signed
// rounding modes go.
long double RoundMagnitude(long double Magnitude, bool bNegative, ERoundingMode Mode)
{
    switch (Mode)
    {
    case ERoundingMode::HalfToEven:
        // nearbyint follows the current floating-point rounding mode, which is half-to-even by
        // default.
        return std::nearbyint(Magnitude);
    case ERoundingMode::HalfFromZero:
        return std::round(Magnitude);
    case ERoundingMode::HalfToZero:
        // Only an exact half needs care: 2.5 gives 2, while 2.6 still rounds to 3.
        return (Magnitude - std::floor(Magnitude) == 0.5L) ? std::floor(Magnitude) : std::round(Magnitude);
    case ERoundingMode::FromZero:
        return std::ceil(Magnitude);
    case ERoundingMode::ToZero:
        return std::floor(Magnitude);
    case ERoundingMode::ToNegativeInfinity:
        // The magnitude has lost its sign, so the direction flips for negatives: -2.1 goes down to
        // -3 by raising 2.1 to 3.
        return bNegative ? std::ceil(Magnitude) : std::floor(Magnitude);
    case ERoundingMode::ToPositiveInfinity:
        return bNegative ? std::floor(Magnitude) : std::ceil(Magnitude);
    }
    return std::nearbyint(Magnitude);
}

std::string GroupIntegral(const std::string& Integral, const FDecimalNumberFormattingRules& Rules)
{
    const int32 Primary = std::max<int32>(Rules.PrimaryGroupingSize, 1);
    const int32 Secondary = std::max<int32>(Rules.SecondaryGroupingSize, 1);
    const int32 Length = static_cast<int32>(Integral.size());
    // With groups of 3, a minimum of 1 groups "1234", while a minimum of 2 leaves it whole and
    // starts at "12345".
    if (Length < Primary + Rules.MinimumGroupingDigits)
    {
        return Integral;
    }
    // Walk from the right: a separator after the first Primary digits, then every Secondary.
    std::string Reversed;
    int32 InGroup = 0;
    int32 GroupSize = Primary;
    for (int32 Index = Length - 1; Index >= 0; --Index)
    {
        if (InGroup == GroupSize)
        {
            // The separator goes in byte-reversed because the whole string is reversed at the end,
            // which restores multi-byte separators. Sizes 3 then 2 turn "1234567" into
            // "12,34,567".
            Reversed.append(Rules.GroupingSeparator.View().rbegin(), Rules.GroupingSeparator.View().rend());
            InGroup = 0;
            GroupSize = Secondary;
        }
        Reversed += Integral[Index];
        ++InGroup;
    }
    return std::string(Reversed.rbegin(), Reversed.rend());
}

bool IsAllZero(const std::string& Digits)
{
    return std::all_of(Digits.begin(), Digits.end(), [](char Digit) { return Digit == '0'; });
}

FString Assemble(FDigits Digits, const FDecimalNumberFormattingRules& Rules,
                 const FNumberFormattingOptions& Options)
{
    const int32 MinFractional = std::clamp(Options.MinimumFractionalDigits, 0, MaxSupportedFractionalDigits);
    // Zeros beyond the minimum are dropped: "2500" with a minimum of 3 becomes "250".
    while (static_cast<int32>(Digits.Fractional.size()) > MinFractional && Digits.Fractional.back() == '0')
    {
        Digits.Fractional.pop_back();
    }
    if (static_cast<int32>(Digits.Fractional.size()) < MinFractional)
    {
        Digits.Fractional.append(MinFractional - Digits.Fractional.size(), '0');
    }

    std::string& Integral = Digits.Integral;
    // All leading zeros go, even a lone "0", so MinimumIntegralDigits decides whether 0.5 keeps
    // its zero. For all-zero text find_first_not_of returns npos, which min turns into the full
    // size.
    Integral.erase(0, std::min(Integral.find_first_not_of('0'), Integral.size()));
    const int32 MinIntegral = std::max(Options.MinimumIntegralDigits, 0);
    const int32 MaxIntegral = std::max(Options.MaximumIntegralDigits, MinIntegral);
    if (static_cast<int32>(Integral.size()) < MinIntegral)
    {
        Integral.insert(0, MinIntegral - Integral.size(), '0');
    }
    if (static_cast<int32>(Integral.size()) > MaxIntegral)
    {
        // Cuts the high digits: 12345 with a maximum of 3 leaves "345".
        Integral.erase(0, Integral.size() - MaxIntegral);
    }
    if (Integral.empty() && Digits.Fractional.empty())
    {
        Integral = "0";
    }

    // Tested on the final digits, so -0.001 rounded to 0.00 gets no minus sign.
    const bool bZero = IsAllZero(Integral) && IsAllZero(Digits.Fractional);
    FString Result;
    if (Digits.bNegative && !bZero)
    {
        Result += Rules.NegativePrefixString;
    }
    else if (Options.AlwaysSign)
    {
        Result += Rules.PlusPrefixString;
    }
    Result.Append(std::string_view(Options.UseGrouping ? GroupIntegral(Integral, Rules) : Integral));
    if (!Digits.Fractional.empty())
    {
        Result += Rules.DecimalSeparator;
        Result.Append(std::string_view(Digits.Fractional));
    }
    return Result;
}
} // namespace

namespace FastDecimalFormat
{
FString NumberToString(int64 Value, const FDecimalNumberFormattingRules& Rules,
                       const FNumberFormattingOptions& Options)
{
    // The magnitude as unsigned, which also holds the magnitude of the lowest int64.
    const uint64 Magnitude = Value < 0 ? 0 - static_cast<uint64>(Value) : static_cast<uint64>(Value);
    FDigits Digits;
    Digits.bNegative = Value < 0;
    Digits.Integral = std::to_string(Magnitude);
    return Assemble(std::move(Digits), Rules, Options);
}

FString NumberToString(uint64 Value, const FDecimalNumberFormattingRules& Rules,
                       const FNumberFormattingOptions& Options)
{
    FDigits Digits;
    Digits.Integral = std::to_string(Value);
    return Assemble(std::move(Digits), Rules, Options);
}

FString NumberToString(double Value, const FDecimalNumberFormattingRules& Rules,
                       const FNumberFormattingOptions& Options)
{
    if (std::isnan(Value))
    {
        return Rules.NaNString;
    }
    if (std::isinf(Value))
    {
        return (Value < 0 ? Rules.NegativePrefixString
                          : (Options.AlwaysSign ? Rules.PlusPrefixString : FString())) +
               Rules.InfinityString;
    }

    const int32 MaxFractional = ClampedMaxFractional(Options);
    FDigits Digits;
    // signbit also reports -0.0 as negative; Assemble drops that sign.
    Digits.bNegative = std::signbit(Value);
    const long double Scaled = std::fabs(static_cast<long double>(Value)) * std::pow(10.0L, MaxFractional);
    const long double Rounded = RoundMagnitude(Scaled, Digits.bNegative, Options.RoundingMode);

    // Large enough for the 309 integral digits of the largest double plus the 20 that scaling can
    // add.
    char Buffer[400];
    std::snprintf(Buffer, sizeof(Buffer), "%.0Lf", Rounded);
    std::string All(Buffer);
    // Pads so that at least one integral digit remains: 0.05 with 3 decimals scales to "50",
    // becomes "0050" and splits into "0" and "050".
    if (static_cast<int32>(All.size()) <= MaxFractional)
    {
        All.insert(0, MaxFractional + 1 - All.size(), '0');
    }
    Digits.Integral = All.substr(0, All.size() - MaxFractional);
    Digits.Fractional = All.substr(All.size() - MaxFractional);
    return Assemble(std::move(Digits), Rules, Options);
}
} // namespace FastDecimalFormat

// Text conversions of console variables: how each value type reads from and writes to the text
// the console and the configuration use, and how it converts to the other types.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/AsciiCase.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace ConsoleManagerPrivate
{
// Console names are looked up by their lower-case text; a null name is the empty one.
inline std::string ToLowerKey(const char* Text)
{
    return AsciiCase::ToLower(Text ? Text : "");
}

// ---- Text conversions shared by every variable type ----

inline bool ParseBoolWord(const char* Text, bool& bOut)
{
    const FString Trimmed = FString(Text).TrimStartAndEnd();
    for (const char* Word : {"true", "yes", "on"})
    {
        if (Trimmed.Equals(Word, ESearchCase::IgnoreCase))
        {
            bOut = true;
            return true;
        }
    }
    for (const char* Word : {"false", "no", "off"})
    {
        if (Trimmed.Equals(Word, ESearchCase::IgnoreCase))
        {
            bOut = false;
            return true;
        }
    }
    return false;
}

inline void ValueFromString(const char* Text, bool& Out)
{
    Out = FCString::ToBool(Text);
}

inline void ValueFromString(const char* Text, int32& Out)
{
    bool bWord = false;
    Out = ParseBoolWord(Text, bWord) ? (bWord ? 1 : 0) : FCString::Atoi(Text);
}

inline void ValueFromString(const char* Text, float& Out)
{
    bool bWord = false;
    Out = ParseBoolWord(Text, bWord) ? (bWord ? 1.0f : 0.0f) : FCString::Atof(Text);
}

inline void ValueFromString(const char* Text, FString& Out)
{
    Out = Text;
}

// The shortest text that reads back as the same float.
inline FString FloatToString(float Value)
{
    char Buffer[64];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    return FString(Buffer, static_cast<int32>(Result.ptr - Buffer));
}

inline FString ValueToString(bool Value)
{
    return Value ? FString("true") : FString("false");
}

inline FString ValueToString(int32 Value)
{
    return FString::FromInt(Value);
}

inline FString ValueToString(float Value)
{
    return FloatToString(Value);
}

inline FString ValueToString(const FString& Value)
{
    return Value;
}

template <class T> bool ValueToBool(const T& Value)
{
    if constexpr (std::is_same_v<T, FString>)
    {
        return FCString::ToBool(*Value);
    }
    else
    {
        return Value != 0;
    }
}

template <class T> int32 ValueToInt(const T& Value)
{
    if constexpr (std::is_same_v<T, FString>)
    {
        int32 Result = 0;
        ValueFromString(*Value, Result);
        return Result;
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        // Out-of-range floats saturate instead of being undefined.
        if (!(Value > -2147483648.0f))
        {
            return Value != Value ? 0 : INT32_MIN;
        }
        return Value >= 2147483648.0f ? INT32_MAX : static_cast<int32>(Value);
    }
    else
    {
        return static_cast<int32>(Value);
    }
}

template <class T> float ValueToFloat(const T& Value)
{
    if constexpr (std::is_same_v<T, FString>)
    {
        float Result = 0.0f;
        ValueFromString(*Value, Result);
        return Result;
    }
    else
    {
        return static_cast<float>(Value);
    }
}
// Strict reading of a value typed at the console or set from text: the whole text must be a
// value of the type. False, with the reason, for text that does not parse or does not fit.
inline bool TryParseValue(const char* Text, bool& Out, FString&)
{
    ValueFromString(Text, Out);
    return true;
}

inline bool TryParseValue(const char* Text, FString& Out, FString&)
{
    Out = Text;
    return true;
}

// A number: the whole (trimmed) text, finite. Bool words count as 1 and 0.
inline bool TryParseNumber(const char* Text, double& Out, FString& OutReason)
{
    const FString Trimmed = FString(Text).TrimStartAndEnd();
    bool bWord = false;
    if (ParseBoolWord(*Trimmed, bWord))
    {
        Out = bWord ? 1.0 : 0.0;
        return true;
    }
    const char* Begin = *Trimmed;
    const char* End = Begin + Trimmed.Len();
    if (Begin != End && *Begin == '+')
    {
        ++Begin;
    }
    const auto Result = std::from_chars(Begin, End, Out);
    if (Begin == End || Result.ec == std::errc::invalid_argument || Result.ptr != End)
    {
        OutReason = TEXT("it is not a number");
        return false;
    }
    if (Result.ec == std::errc::result_out_of_range || !std::isfinite(Out))
    {
        OutReason = TEXT("it is not a finite number");
        return false;
    }
    return true;
}

inline bool TryParseValue(const char* Text, int32& Out, FString& OutReason)
{
    double Number = 0.0;
    if (!TryParseNumber(Text, Number, OutReason))
    {
        return false;
    }
    if (Number < -2147483648.0 || Number >= 2147483648.0)
    {
        OutReason = TEXT("it does not fit a 32-bit whole number");
        return false;
    }
    Out = static_cast<int32>(Number); // a fraction is cut off, as the engine's reading does
    return true;
}

inline bool TryParseValue(const char* Text, float& Out, FString& OutReason)
{
    double Number = 0.0;
    if (!TryParseNumber(Text, Number, OutReason))
    {
        return false;
    }
    if (std::fabs(Number) > static_cast<double>(std::numeric_limits<float>::max()))
    {
        OutReason = TEXT("it does not fit a float");
        return false;
    }
    Out = static_cast<float>(Number);
    return true;
}
} // namespace ConsoleManagerPrivate

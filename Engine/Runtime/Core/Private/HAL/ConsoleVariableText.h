// Text conversions of console variables: how each value type reads from and writes to the text
// the console and the configuration use, and how it converts to the other types.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/AsciiCase.h"

#include <charconv>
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
} // namespace ConsoleManagerPrivate

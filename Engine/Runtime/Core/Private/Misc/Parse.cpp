#include "Misc/Parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
bool IsAsciiAlnum(char Character)
{
    return FChar::IsAlnum(Character);
}

bool IsSpaceOrTab(char Character)
{
    return Character == ' ' || Character == '\t';
}

// The text right after the key, or null when the key is not there.
const char* ValueStart(const char* Stream, const char* Match, bool bSkipQuoted)
{
    const char* Found = FParse::Find(Stream, Match, bSkipQuoted);
    return Found ? Found + std::strlen(Match) : nullptr;
}

// The unquoted value token as text, for the number parsers.
FString NumberText(const char* Start)
{
    while (IsSpaceOrTab(*Start))
    {
        ++Start;
    }
    const char* End = Start;
    while (*End && !FChar::IsWhitespace(*End) && *End != ',' && *End != ')')
    {
        ++End;
    }
    return FString(Start, static_cast<int32>(End - Start));
}

template <typename IntType> bool ParseInteger(const char* Stream, const char* Match, IntType& Out)
{
    const char* Start = ValueStart(Stream, Match, false);
    if (Start == nullptr)
    {
        return false;
    }
    const FString Text = NumberText(Start);
    char* End = nullptr;
    errno = 0;
    if constexpr (std::numeric_limits<IntType>::is_signed)
    {
        const long long Value = std::strtoll(*Text, &End, 10);
        if (End == *Text || errno == ERANGE || Value < std::numeric_limits<IntType>::min() ||
            Value > std::numeric_limits<IntType>::max())
        {
            return false;
        }
        Out = static_cast<IntType>(Value);
    }
    else
    {
        if (Text.StartsWith("-"))
        {
            return false;
        }
        const unsigned long long Value = std::strtoull(*Text, &End, 10);
        if (End == *Text || errno == ERANGE || Value > std::numeric_limits<IntType>::max())
        {
            return false;
        }
        Out = static_cast<IntType>(Value);
    }
    return true;
}

template <typename FloatType> bool ParseFloat(const char* Stream, const char* Match, FloatType& Out)
{
    const char* Start = ValueStart(Stream, Match, false);
    if (Start == nullptr)
    {
        return false;
    }
    const FString Text = NumberText(Start);
    char* End = nullptr;
    const double Value = std::strtod(*Text, &End);
    if (End == *Text || !std::isfinite(Value))
    {
        return false;
    }
    Out = static_cast<FloatType>(Value);
    return true;
}
} // namespace

const char* FParse::Find(const char* Stream, const char* Match, bool bSkipQuoted)
{
    if (Stream == nullptr || Match == nullptr || *Match == '\0')
    {
        return nullptr;
    }
    const size_t MatchLength = std::strlen(Match);
    bool bInQuotes = false;
    bool bAfterAlnum = false;
    for (const char* Cursor = Stream; *Cursor; ++Cursor)
    {
        if (bSkipQuoted && *Cursor == '"')
        {
            bInQuotes = !bInQuotes;
        }
        if (!bInQuotes && !bAfterAlnum && FCString::Strnicmp(Cursor, Match, MatchLength) == 0)
        {
            return Cursor;
        }
        bAfterAlnum = IsAsciiAlnum(*Cursor);
    }
    return nullptr;
}

bool FParse::Value(const char* Stream, const char* Match, FString& Out, bool bShouldStopOnSeparator)
{
    const char* Start = ValueStart(Stream, Match, true);
    if (Start == nullptr)
    {
        return false;
    }
    if (*Start == '"')
    {
        ++Start;
        const char* End = std::strchr(Start, '"');
        Out = FString(Start, static_cast<int32>(End ? End - Start : std::strlen(Start)));
        return true;
    }
    while (IsSpaceOrTab(*Start))
    {
        ++Start;
    }
    const char* End = Start;
    while (*End && !FChar::IsWhitespace(*End) && !(bShouldStopOnSeparator && (*End == ',' || *End == ')')))
    {
        ++End;
    }
    Out = FString(Start, static_cast<int32>(End - Start));
    return true;
}

bool FParse::Value(const char* Stream, const char* Match, FName& Out)
{
    FString Text;
    if (!Value(Stream, Match, Text))
    {
        return false;
    }
    Out = FName(Text);
    return true;
}

bool FParse::Value(const char* Stream, const char* Match, int32& Out)
{
    return ParseInteger(Stream, Match, Out);
}

bool FParse::Value(const char* Stream, const char* Match, uint32& Out)
{
    return ParseInteger(Stream, Match, Out);
}

bool FParse::Value(const char* Stream, const char* Match, int64& Out)
{
    return ParseInteger(Stream, Match, Out);
}

bool FParse::Value(const char* Stream, const char* Match, float& Out)
{
    return ParseFloat(Stream, Match, Out);
}

bool FParse::Value(const char* Stream, const char* Match, double& Out)
{
    return ParseFloat(Stream, Match, Out);
}

bool FParse::Value(const char* Stream, const char* Match, bool& Out)
{
    FString Text;
    if (!Value(Stream, Match, Text))
    {
        return false;
    }
    // The words of LexTryParseString: true/yes/on/1 and false/no/off/0, in any case.
    return LexTryParseString(Out, *Text);
}

bool FParse::Param(const char* Stream, const char* Param)
{
    if (Stream == nullptr || Param == nullptr || *Param == '\0')
    {
        return false;
    }
    const size_t ParamLength = std::strlen(Param);
    for (const char* Found = Find(Stream, Param, true); Found; Found = Find(Found + 1, Param, true))
    {
        const bool bSwitchMark = Found > Stream && (Found[-1] == '-' || Found[-1] == '/');
        const bool bWordStart = bSwitchMark && (Found - 1 == Stream || FChar::IsWhitespace(Found[-2]));
        const char After = Found[ParamLength];
        if (bWordStart && (After == '\0' || FChar::IsWhitespace(After)))
        {
            return true;
        }
    }
    return false;
}

bool FParse::Token(const char*& Stream, FString& Out, bool bUseEscape)
{
    Out.Empty();
    if (Stream == nullptr)
    {
        return false;
    }
    while (FChar::IsWhitespace(*Stream))
    {
        ++Stream;
    }
    if (*Stream == '"')
    {
        ++Stream;
        while (*Stream && *Stream != '"')
        {
            if (*Stream == '\\' && bUseEscape && Stream[1] != '\0')
            {
                ++Stream;
            }
            Out.AppendChar(*Stream++);
        }
        if (*Stream == '"')
        {
            ++Stream;
        }
        return true;
    }
    bool bInQuotes = false;
    while (*Stream && (bInQuotes || !FChar::IsWhitespace(*Stream)))
    {
        const char Character = *Stream++;
        if (Character == '\\' && bUseEscape && bInQuotes && *Stream)
        {
            Out.AppendChar(Character);
            Out.AppendChar(*Stream++);
            continue;
        }
        if (Character == '"')
        {
            bInQuotes = !bInQuotes;
        }
        Out.AppendChar(Character);
    }
    return !Out.IsEmpty();
}

FString FParse::Token(const char*& Stream, bool bUseEscape)
{
    FString Out;
    Token(Stream, Out, bUseEscape);
    return Out;
}

bool FParse::Line(const char*& Stream, FString& Out, bool bExact)
{
    Out.Empty();
    if (Stream == nullptr || *Stream == '\0')
    {
        return false;
    }
    bool bInQuotes = false;
    bool bInComment = false;
    while (*Stream && *Stream != '\n' && *Stream != '\r')
    {
        if (!bExact && !bInQuotes && Stream[0] == '/' && Stream[1] == '/')
        {
            bInComment = true;
        }
        if (!bExact && !bInQuotes && *Stream == '|')
        {
            break;
        }
        if (*Stream == '"')
        {
            bInQuotes = !bInQuotes;
        }
        if (!bInComment)
        {
            Out.AppendChar(*Stream);
        }
        ++Stream;
    }
    if (bExact)
    {
        if (*Stream == '\r')
        {
            ++Stream;
        }
        if (*Stream == '\n')
        {
            ++Stream;
        }
        return true;
    }
    while (*Stream == '\n' || *Stream == '\r' || *Stream == '|')
    {
        ++Stream;
    }
    return true;
}

bool FParse::Command(const char*& Stream, const char* Match)
{
    if (Stream == nullptr || Match == nullptr)
    {
        return false;
    }
    const char* Cursor = Stream;
    while (IsSpaceOrTab(*Cursor))
    {
        ++Cursor;
    }
    const size_t MatchLength = std::strlen(Match);
    if (MatchLength == 0 || FCString::Strnicmp(Cursor, Match, MatchLength) != 0)
    {
        return false;
    }
    const char After = Cursor[MatchLength];
    if (IsAsciiAlnum(After) || After == '_')
    {
        return false;
    }
    Cursor += MatchLength;
    while (IsSpaceOrTab(*Cursor))
    {
        ++Cursor;
    }
    Stream = Cursor;
    return true;
}

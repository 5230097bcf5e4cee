/*
 * Implements a string held in a std::string, along with C-string helpers and conversions between
 * text and values. Substring searches go through Find, which like the prefix, suffix and equality
 * tests relies on RangeEquals and its case rule. Positions and lengths are int32 counts of char,
 * with INDEX_NONE for no match. Number reading comes in two strengths: the FCString readers take
 * whatever number the text starts with, while LexTryParseString demands that the whole text be a
 * value and leaves its output untouched on failure.
 */
#include "Containers/UnrealString.h"

#include "Logging/VarargsFormat.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>

namespace
{
bool CharsEqual(char A, char B, ESearchCase::Type SearchCase)
{
    return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
}

bool RangeEquals(std::string_view A, std::string_view B, ESearchCase::Type SearchCase)
{
    if (A.size() != B.size())
    {
        return false;
    }
    for (SIZE_T Index = 0; Index < A.size(); ++Index)
    {
        if (!CharsEqual(A[Index], B[Index], SearchCase))
        {
            return false;
        }
    }
    return true;
}

// Matches '*' (any run) and '?' (any one character) against Text.
bool WildcardMatch(std::string_view Text, std::string_view Pattern, ESearchCase::Type SearchCase)
{
    // T and P walk the text and the pattern; StarP remembers the last '*' and StarT where the text
    // after its run begins. For "abcbd" against "a*bd", the '*' first matches nothing and 'b' fits
    // at index 1, but 'd' fails against 'c'. The run then grows to "bc", and "bd" fits at index 3.
    SIZE_T T = 0, P = 0, StarP = std::string_view::npos, StarT = 0;
    while (T < Text.size())
    {
        if (P < Pattern.size() &&
            (Pattern[P] == '?' || (Pattern[P] != '*' && CharsEqual(Pattern[P], Text[T], SearchCase))))
        {
            ++T;
            ++P;
        }
        else if (P < Pattern.size() && Pattern[P] == '*')
        {
            StarP = P++;
            StarT = T;
        }
        else if (StarP != std::string_view::npos)
        {
            // Let the last '*' take one more character and retry the pattern after it. Earlier
            // stars need no second try, because a longer run there would only leave less text for
            // the rest.
            P = StarP + 1;
            T = ++StarT;
        }
        else
        {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern must be able to match nothing: "ab"
    // matches "ab**" but not "ab?".
    while (P < Pattern.size() && Pattern[P] == '*')
    {
        ++P;
    }
    return P == Pattern.size();
}

// Decimal, or hexadecimal with a 0x prefix; never octal, so "010" reads as ten.
int NumberBase(const char* Text)
{
    // Steps over whitespace and a sign only to see the prefix, so "-0x1F" gives 16. The caller
    // still passes the full text to the conversion.
    while (FChar::IsWhitespace(*Text))
    {
        ++Text;
    }
    if (*Text == '-' || *Text == '+')
    {
        ++Text;
    }
    return (Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) ? 16 : 10;
}

// True when the number read from Text ends at End with nothing but whitespace after it.
bool IsWholeNumber(const char* Text, const char* End)
{
    if (End == Text)
    {
        return false; // nothing was read
    }
    while (FChar::IsWhitespace(*End))
    {
        ++End;
    }
    return *End == '\0';
}

// Writes OutValue only if the complete text is a number in range for IntType. Both branches read a
// 64-bit value and then compare it with the limits, so "300" fails for uint8 instead of wrapping
// to 44.
template <typename IntType> bool ParseInteger(IntType& OutValue, const char* Text)
{
    if (!Text || !*Text)
    {
        return false;
    }
    // The strto functions set errno on overflow but never clear it, so an old ERANGE would make a
    // good number fail.
    errno = 0;
    char* End = nullptr;
    if constexpr (std::numeric_limits<IntType>::is_signed)
    {
        const long long Value = std::strtoll(Text, &End, NumberBase(Text));
        if (errno == ERANGE || Value < std::numeric_limits<IntType>::min() ||
            Value > std::numeric_limits<IntType>::max() || !IsWholeNumber(Text, End))
        {
            return false;
        }
        OutValue = static_cast<IntType>(Value);
    }
    else
    {
        const char* Start = Text;
        while (FChar::IsWhitespace(*Start))
        {
            ++Start;
        }
        // strtoull accepts a minus sign and negates the result as unsigned, which would turn "-1"
        // into the largest 64-bit value. The sign is therefore refused up front, even for "-0".
        if (*Start == '-')
        {
            return false;
        }
        const unsigned long long Value = std::strtoull(Text, &End, NumberBase(Text));
        if (errno == ERANGE || Value > std::numeric_limits<IntType>::max() || !IsWholeNumber(Text, End))
        {
            return false;
        }
        OutValue = static_cast<IntType>(Value);
    }
    return true;
}

// Whether a value read from text fits FloatType: a double overflows only to infinity (reported as
// a range error); a float takes whatever rounds to a finite float, that is below FLT_MAX plus half
// a unit in its last place. Infinities and NaN written as such are kept.
template <typename FloatType> bool FitsFloatType(double Value, bool bRangeError)
{
    // Underflow may also report a range error, but its value is zero or tiny and finite, so it is
    // accepted.
    if (bRangeError && std::isinf(Value))
    {
        return false;
    }
    if constexpr (std::is_same_v<FloatType, float>)
    {
        return !std::isfinite(Value) || std::fabs(Value) < 0x1.ffffffp127;
    }
    return true;
}

template <typename FloatType> bool ParseFloat(FloatType& OutValue, const char* Text)
{
    if (!Text || !*Text)
    {
        return false;
    }
    errno = 0;
    char* End = nullptr;
    const double Value = std::strtod(Text, &End);
    const bool bRangeError = errno == ERANGE;
    // The engine writes floats with an optional trailing 'f'.
    const char* NumberEnd = End != Text && (*End == 'f' || *End == 'F') ? End + 1 : End;
    // For "1.5f" the number ends after the suffix. A lone "f" reads nothing, so NumberEnd stays at
    // Text and the text is refused.
    if (!IsWholeNumber(Text, NumberEnd) || !FitsFloatType<FloatType>(Value, bRangeError))
    {
        return false;
    }
    // A double just above the largest float can pass the check, yet casting it directly would be
    // out of range, so it is clamped first. Infinity and NaN bypass the clamp.
    constexpr double Largest = std::numeric_limits<FloatType>::max();
    OutValue = static_cast<FloatType>(std::isfinite(Value) ? std::clamp(Value, -Largest, Largest) : Value);
    return true;
}
} // namespace

// A positive Slack reserves room for refilling the string; otherwise the buffer is offered back,
// although shrink_to_fit is only a request.
void FString::Empty(int32 Slack)
{
    Data.clear();
    if (Slack > 0)
    {
        Data.reserve(Slack);
    }
    else
    {
        Data.shrink_to_fit();
    }
}

FString& FString::Append(std::string_view Text)
{
    Data.append(Text);
    return *this;
}

// Count is not checked against a terminator, so Text must have at least that many readable
// characters. A null Text or a Count of zero or less appends nothing.
FString& FString::Append(const char* Text, int32 Count)
{
    if (Text && Count > 0)
    {
        Data.append(Text, Count);
    }
    return *this;
}

FString& FString::AppendChar(char Character)
{
    Data.push_back(Character);
    return *this;
}

FString& FString::AppendInt(int32 Value)
{
    Data.append(std::to_string(Value));
    return *this;
}

// Adds a slash when neither side has one at the seam and drops one when both do: "a" with "b" and
// "a/" with "/b" both give "a/b". An empty left side gains no slash, so a relative Path stays
// relative.
FString& FString::operator/=(const FString& Path)
{
    if (Path.IsEmpty())
    {
        return *this;
    }
    const bool bEndsWithSlash = !Data.empty() && (Data.back() == '/' || Data.back() == '\\');
    const bool bStartsWithSlash = Path.Data.front() == '/' || Path.Data.front() == '\\';
    if (!Data.empty() && !bEndsWithSlash && !bStartsWithSlash)
    {
        Data.push_back('/');
    }
    if (bEndsWithSlash && bStartsWithSlash)
    {
        // Path's leading separator is the one skipped, so the left side keeps its own, be it a
        // slash or a backslash.
        Data.append(Path.Data, 1, std::string::npos);
    }
    else
    {
        Data.append(Path.Data);
    }
    return *this;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
    return RangeEquals(Data, Other.Data, SearchCase);
}

// Ignores case, and a null B equals an empty string.
bool operator==(const FString& A, const char* B)
{
    return RangeEquals(A.Data, B ? B : "", ESearchCase::IgnoreCase);
}

// The first differing character decides, and if there is none the shorter string sorts first, so
// "ab" comes before "abc".
int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
    const SIZE_T Common = std::min(Data.size(), Other.Data.size());
    for (SIZE_T Index = 0; Index < Common; ++Index)
    {
        char A = Data[Index];
        char B = Other.Data[Index];
        if (SearchCase == ESearchCase::IgnoreCase)
        {
            A = FChar::ToLower(A);
            B = FChar::ToLower(B);
        }
        if (A != B)
        {
            // Compared as unsigned, so that characters above 127 sort after ASCII whether or not
            // char is signed.
            return static_cast<unsigned char>(A) < static_cast<unsigned char>(B) ? -1 : 1;
        }
    }
    if (Data.size() == Other.Data.size())
    {
        return 0;
    }
    return Data.size() < Other.Data.size() ? -1 : 1;
}

// Compares SubStr at one start position after another, so the cost can grow with the product of
// both lengths. With the default start, an empty SubStr matches at once: at 0 from the start, at
// Len() from the end.
int32 FString::Find(std::string_view SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir,
                    int32 StartPosition) const
{
    const int32 SubLen = static_cast<int32>(SubStr.size());
    const int32 Length = Len();
    if (SubLen > Length)
    {
        return INDEX_NONE;
    }
    const std::string_view Text(Data);
    if (SearchDir == ESearchDir::FromStart)
    {
        const int32 First = StartPosition == INDEX_NONE ? 0 : std::max(StartPosition, 0);
        for (int32 Index = First; Index + SubLen <= Length; ++Index)
        {
            if (RangeEquals(Text.substr(Index, SubLen), SubStr, SearchCase))
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }
    // From the end, StartPosition is the index just past the last character considered.
    const int32 Limit = StartPosition == INDEX_NONE ? Length : std::min(StartPosition, Length);
    // A match must end at or before Limit. Searching "abcabc" for "abc" with StartPosition 5
    // begins at index 2 and finds 0, since the match at 3 would end at 6.
    for (int32 Index = Limit - SubLen; Index >= 0; --Index)
    {
        if (RangeEquals(Text.substr(Index, SubLen), SubStr, SearchCase))
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

bool FString::FindChar(char Character, int32& OutIndex) const
{
    // There is no case option here, unlike Find, and a miss still writes INDEX_NONE to OutIndex.
    const SIZE_T Pos = Data.find(Character);
    OutIndex = Pos == std::string::npos ? INDEX_NONE : static_cast<int32>(Pos);
    return OutIndex != INDEX_NONE;
}

bool FString::FindLastChar(char Character, int32& OutIndex) const
{
    const SIZE_T Pos = Data.rfind(Character);
    OutIndex = Pos == std::string::npos ? INDEX_NONE : static_cast<int32>(Pos);
    return OutIndex != INDEX_NONE;
}

bool FString::StartsWith(std::string_view Prefix, ESearchCase::Type SearchCase) const
{
    return Prefix.size() <= Data.size() &&
           RangeEquals(std::string_view(Data).substr(0, Prefix.size()), Prefix, SearchCase);
}

bool FString::EndsWith(std::string_view Suffix, ESearchCase::Type SearchCase) const
{
    // The size test has to come first: with a longer suffix the unsigned subtraction would wrap
    // and substr would throw.
    return Suffix.size() <= Data.size() &&
           RangeEquals(std::string_view(Data).substr(Data.size() - Suffix.size()), Suffix, SearchCase);
}

bool FString::MatchesWildcard(std::string_view Wildcard, ESearchCase::Type SearchCase) const
{
    return WildcardMatch(Data, Wildcard, SearchCase);
}

FString FString::Left(int32 Count) const
{
    return FString(Data.substr(0, std::clamp(Count, 0, Len())));
}

FString FString::Right(int32 Count) const
{
    const int32 Keep = std::clamp(Count, 0, Len());
    return FString(Data.substr(Len() - Keep));
}

FString FString::LeftChop(int32 Count) const
{
    // Clamping Count before subtracting avoids overflow for a large negative Count, which chops
    // nothing.
    return Left(Len() - std::clamp(Count, 0, Len()));
}

FString FString::RightChop(int32 Count) const
{
    return Right(Len() - std::clamp(Count, 0, Len()));
}

FString FString::Mid(int32 Start, int32 Count) const
{
    if (Count <= 0)
    {
        return FString();
    }
    // A negative start eats into the count, as if the string were padded on the left.
    const int64 End = std::clamp<int64>(static_cast<int64>(Start) + Count, 0, Len());
    // With Start -2 and Count 5, End is 3 and First is 0, so at most three characters come back.
    // The sum for End is formed in 64 bits so that a huge Count cannot overflow it.
    const int32 First = std::clamp(Start, 0, Len());
    return End <= First ? FString() : FString(Data.substr(First, static_cast<SIZE_T>(End - First)));
}

// On a miss neither output is written, and a null output is skipped. Splitting "a=b=c" at "="
// gives "a" and "b=c" from the start, or "a=b" and "c" from the end.
bool FString::Split(std::string_view InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase,
                    ESearchDir::Type SearchDir) const
{
    const int32 Index = Find(InS, SearchCase, SearchDir);
    if (Index == INDEX_NONE)
    {
        return false;
    }
    if (LeftS)
    {
        *LeftS = Left(Index);
    }
    if (RightS)
    {
        *RightS = Mid(Index + static_cast<int32>(InS.size()));
    }
    return true;
}

// Delimiters match by exact case. "a,,b" split at "," gives three pieces, or two with bCullEmpty.
// An empty string gives one empty piece, or none when culled.
int32 FString::ParseIntoArray(TArray<FString>& OutArray, std::string_view Delimiter, bool bCullEmpty) const
{
    OutArray.Reset();
    // An empty delimiter would be found at Start again and again without moving on, so the whole
    // string becomes the only piece.
    if (Delimiter.empty())
    {
        if (!bCullEmpty || !IsEmpty())
        {
            OutArray.Add(*this);
        }
        return OutArray.Num();
    }
    SIZE_T Start = 0;
    while (true)
    {
        const SIZE_T Pos = Data.find(Delimiter, Start);
        const std::string_view Piece =
            std::string_view(Data).substr(Start, Pos == std::string::npos ? std::string::npos : Pos - Start);
        if (!bCullEmpty || !Piece.empty())
        {
            OutArray.Add(FString(Piece));
        }
        if (Pos == std::string::npos)
        {
            break;
        }
        // After a trailing delimiter Start equals the size, and the next pass adds a final empty
        // piece unless these are culled.
        Start = Pos + Delimiter.size();
    }
    return OutArray.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
    OutArray.Reset();
    SIZE_T Start = 0;
    while (Start <= Data.size())
    {
        SIZE_T Pos = Data.find_first_of("\r\n", Start);
        const SIZE_T End = Pos == std::string::npos ? Data.size() : Pos;
        const std::string_view Piece = std::string_view(Data).substr(Start, End - Start);
        if (!bCullEmpty || !Piece.empty())
        {
            OutArray.Add(FString(Piece));
        }
        if (Pos == std::string::npos)
        {
            break;
        }
        // "\r\n" counts as one break, while a lone '\r' or '\n' is a break of its own.
        Start = (Data[Pos] == '\r' && Pos + 1 < Data.size() && Data[Pos + 1] == '\n') ? Pos + 2 : Pos + 1;
        // A break at the very end closes the last line and opens no new one: "a\n" gives one line,
        // where ParseIntoArray with "\n" could give two.
        if (Start == Data.size())
        {
            break;
        }
    }
    return OutArray.Num();
}

void FString::InsertAt(int32 Index, const FString& Text)
{
    Data.insert(static_cast<SIZE_T>(std::clamp(Index, 0, Len())), Text.Data);
}

void FString::RemoveAt(int32 Index, int32 Count)
{
    // An index outside the string is ignored, whereas InsertAt clamps it. A Count that runs past
    // the end erases just what is there.
    if (Index < 0 || Index >= Len() || Count <= 0)
    {
        return;
    }
    Data.erase(Index, Count);
}

bool FString::RemoveFromStart(std::string_view Prefix, ESearchCase::Type SearchCase)
{
    // StartsWith accepts an empty prefix, so it is ruled out here to make true mean that something
    // was removed.
    if (Prefix.empty() || !StartsWith(Prefix, SearchCase))
    {
        return false;
    }
    Data.erase(0, Prefix.size());
    return true;
}

bool FString::RemoveFromEnd(std::string_view Suffix, ESearchCase::Type SearchCase)
{
    if (Suffix.empty() || !EndsWith(Suffix, SearchCase))
    {
        return false;
    }
    Data.erase(Data.size() - Suffix.size());
    return true;
}

FString FString::ToUpper() const
{
    FString Result = *this;
    Result.ToUpperInline();
    return Result;
}

FString FString::ToLower() const
{
    FString Result = *this;
    Result.ToLowerInline();
    return Result;
}

void FString::ToUpperInline()
{
    for (char& C : Data)
    {
        C = FChar::ToUpper(C);
    }
}

void FString::ToLowerInline()
{
    for (char& C : Data)
    {
        C = FChar::ToLower(C);
    }
}

FString FString::TrimStart() const
{
    SIZE_T First = 0;
    while (First < Data.size() && FChar::IsWhitespace(Data[First]))
    {
        ++First;
    }
    return FString(Data.substr(First));
}

FString FString::TrimEnd() const
{
    SIZE_T Last = Data.size();
    while (Last > 0 && FChar::IsWhitespace(Data[Last - 1]))
    {
        --Last;
    }
    return FString(Data.substr(0, Last));
}

FString FString::TrimStartAndEnd() const
{
    return TrimStart().TrimEnd();
}

FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
    // Two characters are required so that a lone quote is not taken as both the opening and the
    // closing one. Just one pair is stripped.
    const bool bQuoted = Data.size() >= 2 && Data.front() == '"' && Data.back() == '"';
    if (bQuotesRemoved)
    {
        *bQuotesRemoved = bQuoted;
    }
    return bQuoted ? FString(Data.substr(1, Data.size() - 2)) : *this;
}

FString FString::Replace(std::string_view From, std::string_view To, ESearchCase::Type SearchCase) const
{
    FString Result = *this;
    Result.ReplaceInline(From, To, SearchCase);
    return Result;
}

// Copies the stretches between matches and puts To in place of each match. The scan resumes after
// the match in the old text, so inserted text is not searched again: replacing "a" with "aa" in
// "aba" gives "aabaa" and returns 2.
int32 FString::ReplaceInline(std::string_view From, std::string_view To, ESearchCase::Type SearchCase)
{
    // An empty From would match at the same index forever.
    if (From.empty() || IsEmpty())
    {
        return 0;
    }
    // Data is not changed until the loop is over, so From and To may be views into this same
    // string.
    std::string Result;
    int32 Count = 0;
    int32 Index = 0;
    while (true)
    {
        const int32 Found = Find(From, SearchCase, ESearchDir::FromStart, Index);
        if (Found == INDEX_NONE)
        {
            break;
        }
        Result.append(Data, Index, Found - Index);
        Result.append(To);
        Index = Found + static_cast<int32>(From.size());
        ++Count;
    }
    if (Count > 0)
    {
        Result.append(Data, Index, std::string::npos);
        Data = std::move(Result);
    }
    return Count;
}

FString FString::Reverse() const
{
    return FString(std::string(Data.rbegin(), Data.rend()));
}

FString FString::LeftPad(int32 Count) const
{
    // Count is the wanted total length, not the number of spaces: "ab" padded to 5 gains three. A
    // longer string is returned uncut.
    return Count > Len() ? ChrN(Count - Len(), ' ') + *this : *this;
}

FString FString::RightPad(int32 Count) const
{
    return Count > Len() ? *this + ChrN(Count - Len(), ' ') : *this;
}

bool FString::IsNumeric() const
{
    return FCString::IsNumeric(**this);
}

bool FString::ToBool() const
{
    return FCString::ToBool(**this);
}

FString FString::FromInt(int32 Value)
{
    return FString(std::to_string(Value));
}

// Writes plain decimal notation without an exponent and trims zeros. "%f" gives six decimals, so
// 0.0000001 ends up as zero, and a minimum above six adds no further digits.
FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
    if (std::isnan(Value))
    {
        return FString("nan");
    }
    if (std::isinf(Value))
    {
        return FString(Value < 0 ? "-inf" : "inf");
    }
    // "%f" writes every integer digit: up to 309 of them for large doubles.
    std::string Text(static_cast<SIZE_T>(std::snprintf(nullptr, 0, "%f", Value)), '\0');
    // The first call only measured the length. The extra one in the size is for the terminator,
    // which lands on the string's own.
    std::snprintf(Text.data(), Text.size() + 1, "%f", Value);
    // Drop trailing zeros, keeping at least MinFractionalDigits after the point.
    const SIZE_T Point = Text.find('.');
    if (Point != std::string::npos)
    {
        SIZE_T Keep = Text.size();
        // Stops at the shortest allowed length. 2.5 starts as "2.500000" and becomes "2.5" with a
        // minimum of 1 or "2.50" with a minimum of 2.
        while (Keep > Point + 1 + static_cast<SIZE_T>(std::max(MinFractionalDigits, 0)) &&
               Text[Keep - 1] == '0')
        {
            --Keep;
        }
        // No decimals are left and none were asked for, so the point goes too: 3.0 becomes "3".
        if (Keep == Point + 1 && MinFractionalDigits <= 0)
        {
            --Keep;
        }
        Text.resize(Keep);
    }
    return FString(std::move(Text));
}

FString FString::ChrN(int32 Count, char Character)
{
    return FString(std::string(Count > 0 ? Count : 0, Character));
}

FString FString::Printf(const char* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    FString Result = LogImpl::FormatVarargs(Format, Args);
    va_end(Args);
    return Result;
}

FString& FString::Appendf(const char* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    // The formatted text is complete before Append changes Data, so an argument may point into
    // this string.
    Append(LogImpl::FormatVarargs(Format, Args));
    va_end(Args);
    return *this;
}

// Characters are lower-cased first, so strings that differ only in case get the same hash, in line
// with the case-insensitive operator== above. The multiplication is meant to wrap at 32 bits.
uint32 GetTypeHash(const FString& Text)
{
    uint32 Hash = 2166136261u;
    for (const char C : Text.View())
    {
        Hash = (Hash ^ static_cast<unsigned char>(FChar::ToLower(C))) * 16777619u;
    }
    return Hash;
}

void PrintTo(const FString& Text, std::ostream* Stream)
{
    *Stream << '"' << Text.View() << '"';
}

// Reads the leading decimal number and ignores the rest: "12abc" gives 12, "0x10" gives 0, and
// text without a number gives 0, as does null. Callers cannot tell a failure from a real zero;
// LexTryParseString can.
int32 FCString::Atoi(const char* Text)
{
    return Text ? static_cast<int32>(std::strtol(Text, nullptr, 10)) : 0;
}

int64 FCString::Atoi64(const char* Text)
{
    return Text ? static_cast<int64>(std::strtoll(Text, nullptr, 10)) : 0;
}

float FCString::Atof(const char* Text)
{
    return Text ? std::strtof(Text, nullptr) : 0.0f;
}

double FCString::Atod(const char* Text)
{
    return Text ? std::strtod(Text, nullptr) : 0.0;
}

bool FCString::ToBool(const char* Text)
{
    if (!Text)
    {
        return false;
    }
    // The words compare without regard to case.
    if (Stricmp(Text, "True") == 0 || Stricmp(Text, "Yes") == 0 || Stricmp(Text, "On") == 0)
    {
        return true;
    }
    if (Stricmp(Text, "False") == 0 || Stricmp(Text, "No") == 0 || Stricmp(Text, "Off") == 0)
    {
        return false;
    }
    // Any other text counts by its leading integer: "2" is true, but "0.5" is false because Atoi
    // stops at the point.
    return Atoi(Text) != 0;
}

int32 FCString::Stricmp(const char* A, const char* B)
{
    // The comparison ends at a terminator anyway, so the largest count means no limit.
    return Strnicmp(A, B, std::numeric_limits<SIZE_T>::max());
}

int32 FCString::Strnicmp(const char* A, const char* B, SIZE_T Count)
{
    // Null is treated as an empty string, so two nulls compare equal.
    A = A ? A : "";
    B = B ? B : "";
    for (SIZE_T Index = 0; Index < Count; ++Index)
    {
        const unsigned char CharA = static_cast<unsigned char>(FChar::ToLower(A[Index]));
        const unsigned char CharB = static_cast<unsigned char>(FChar::ToLower(B[Index]));
        if (CharA != CharB)
        {
            return CharA < CharB ? -1 : 1;
        }
        // Both characters are equal at this point, so both strings end here and neither is read
        // past its terminator.
        if (CharA == '\0')
        {
            return 0;
        }
    }
    return 0;
}

// Accepts one optional sign, digits and at most one point, with no whitespace, exponent or hex
// prefix. "-.5" and "5." pass, while "1e3" fails although the float parser takes it. Requiring a
// digit refuses "-" and ".".
bool FCString::IsNumeric(const char* Text)
{
    if (!Text || !*Text)
    {
        return false;
    }
    if (*Text == '-' || *Text == '+')
    {
        ++Text;
    }
    bool bHasDot = false;
    bool bHasDigit = false;
    for (; *Text; ++Text)
    {
        if (*Text == '.')
        {
            if (bHasDot)
            {
                return false;
            }
            bHasDot = true;
        }
        else if (FChar::IsDigit(*Text))
        {
            bHasDigit = true;
        }
        else
        {
            return false;
        }
    }
    return bHasDigit;
}

FString LexToString(bool Value)
{
    return FString(Value ? "true" : "false");
}

FString LexToString(int32 Value)
{
    return FString(std::to_string(Value));
}

FString LexToString(uint32 Value)
{
    return FString(std::to_string(Value));
}

FString LexToString(int64 Value)
{
    return FString(std::to_string(Value));
}

FString LexToString(uint64 Value)
{
    return FString(std::to_string(Value));
}

// At most six decimals are written, so the text does not always read back as the same value.
FString LexToString(float Value)
{
    return FString::SanitizeFloat(Value);
}

FString LexToString(double Value)
{
    return FString::SanitizeFloat(Value);
}

// Stricter than FCString::ToBool: after trimming, just the listed words count, so "2" fails
// instead of reading as true.
bool LexTryParseString(bool& OutValue, const char* Text)
{
    if (!Text)
    {
        return false;
    }
    const FString Trimmed = FString(Text).TrimStartAndEnd();
    for (const char* True : {"true", "yes", "on", "1"})
    {
        if (Trimmed.Equals(True, ESearchCase::IgnoreCase))
        {
            OutValue = true;
            return true;
        }
    }
    for (const char* False : {"false", "no", "off", "0"})
    {
        if (Trimmed.Equals(False, ESearchCase::IgnoreCase))
        {
            OutValue = false;
            return true;
        }
    }
    return false;
}

bool LexTryParseString(int32& OutValue, const char* Text)
{
    return ParseInteger(OutValue, Text);
}
bool LexTryParseString(uint32& OutValue, const char* Text)
{
    return ParseInteger(OutValue, Text);
}
bool LexTryParseString(int64& OutValue, const char* Text)
{
    return ParseInteger(OutValue, Text);
}
bool LexTryParseString(uint64& OutValue, const char* Text)
{
    return ParseInteger(OutValue, Text);
}
// Reads a number, not a character: "7" gives the value 7, and "256" fails.
bool LexTryParseString(uint8& OutValue, const char* Text)
{
    return ParseInteger(OutValue, Text);
}
// Refuses "1e39" as too large for a float, while the double overload accepts it.
bool LexTryParseString(float& OutValue, const char* Text)
{
    return ParseFloat(OutValue, Text);
}
bool LexTryParseString(double& OutValue, const char* Text)
{
    return ParseFloat(OutValue, Text);
}

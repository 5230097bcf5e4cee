// FString: UTF-8 text with the engine's string operations. Comparison through == and < ignores
// case, as game code expects of the engine's strings; Equals/Compare take the case rule
// explicitly. operator* yields a NUL-terminated C string valid until the string changes.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace ESearchCase
{
// The defaults differ by kind of function: Equals and Compare default to CaseSensitive, while the
// searching, splitting, trimming-by-prefix and replacing functions default to IgnoreCase.
enum Type
{
    CaseSensitive,
    IgnoreCase,
};
}

namespace ESearchDir
{
enum Type
{
    FromStart,
    FromEnd,
};
}

// The text lives in one std::string, so copying and moving need no code here. Lengths and indices
// count bytes, not characters: "é" stored as UTF-8 has Len() 2, and operator[] gives one of its
// two bytes.
class CORE_API FString
{
public:
    FString() = default;
    // Null becomes the empty string, because std::string must not be built from a null pointer.
    // The constructor is not explicit, so a literal can be passed wherever a const FString& is
    // expected.
    FString(const char* Text) : Data(Text ? Text : "") {}
    // Text needs no terminating NUL, but Count bytes must be readable. A negative Count is raised
    // to 0; converted to the unsigned size it would become a huge length.
    FString(const char* Text, int32 Count) : Data(Text, Count > 0 ? Count : 0) {}
    FString(std::string Text) : Data(std::move(Text)) {}
    // Explicit, so that turning a view into an owning string, which copies the bytes, is visible
    // at the call.
    explicit FString(std::string_view Text) : Data(Text) {}

    // C functions reading this pointer stop at the first NUL, so a string with an embedded NUL
    // looks shorter to them than Len() says.
    const char* operator*() const { return Data.c_str(); }
    const std::string& ToStdString() const { return Data; }
    // The view owns nothing: it must not outlive the string or be used after a change to it.
    std::string_view View() const { return Data; }

    int32 Len() const { return static_cast<int32>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }
    void Empty(int32 Slack = 0);
    // Does the same as Empty, whereas the containers' Reset may differ from their Empty in what
    // happens to the memory.
    void Reset(int32 Slack = 0) { Empty(Slack); }
    void Reserve(int32 Count) { Data.reserve(Count > 0 ? Count : 0); }
    // Len() itself is not valid: "abc" accepts 0 to 2, and operator[] refuses 3 although
    // std::string keeps its terminator there.
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }

    char& operator[](int32 Index)
    {
        check(IsValidIndex(Index));
        return Data[Index];
    }
    char operator[](int32 Index) const
    {
        check(IsValidIndex(Index));
        return Data[Index];
    }

    // When a string is appended to itself, this view points into the very buffer that grows, so
    // the string_view overload has to cope with that.
    FString& Append(const FString& Text) { return Append(Text.View()); }
    FString& Append(std::string_view Text);
    FString& Append(const char* Text, int32 Count);
    FString& AppendChar(char Character);
    FString& AppendInt(int32 Value);
    FString& operator+=(const FString& Text) { return Append(Text.View()); }
    // The string_view is spelled out because a const char* converts equally well to FString and to
    // std::string_view, which would make the call to Append ambiguous. Null appends nothing.
    FString& operator+=(const char* Text) { return Append(std::string_view(Text ? Text : "")); }
    FString& operator+=(char Character) { return AppendChar(Character); }
    FString& operator/=(const FString& Path); // joins path parts with one '/'

    // Comparison. The operators ignore case; Equals and Compare take the rule.
    bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
    int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

    // Searching. The default is to ignore case, as the engine does.
    int32 Find(std::string_view SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
               ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
    bool Contains(std::string_view SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
                  ESearchDir::Type SearchDir = ESearchDir::FromStart) const
    {
        // A match at the very start has index 0, so the result is compared with INDEX_NONE instead
        // of being used as a truth value.
        return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
    }
    bool FindChar(char Character, int32& OutIndex) const;
    bool FindLastChar(char Character, int32& OutIndex) const;
    bool StartsWith(std::string_view Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    bool EndsWith(std::string_view Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    bool MatchesWildcard(std::string_view Wildcard,
                         ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;

    // Pieces. Counts are clamped to the string, so out-of-range requests give shorter results.
    FString Left(int32 Count) const;
    FString Right(int32 Count) const;
    FString LeftChop(int32 Count) const;
    FString RightChop(int32 Count) const;
    // The default Count is the largest int32, which clamping turns into "up to the end". Adding it
    // to a positive Start would overflow int32.
    FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
    // The Inline forms that assign like this one build the shortened string first and then move it
    // in, so pointers and views taken earlier must not be used afterwards.
    void LeftInline(int32 Count) { *this = Left(Count); }
    void RightInline(int32 Count) { *this = Right(Count); }
    void LeftChopInline(int32 Count) { *this = LeftChop(Count); }
    void RightChopInline(int32 Count) { *this = RightChop(Count); }
    void MidInline(int32 Start, int32 Count = 0x7fffffff) { *this = Mid(Start, Count); }
    bool Split(std::string_view InS, FString* LeftS, FString* RightS,
               ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
               ESearchDir::Type SearchDir = ESearchDir::FromStart) const;
    int32 ParseIntoArray(TArray<FString>& OutArray, std::string_view Delimiter, bool bCullEmpty = true) const;
    int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;
    void InsertAt(int32 Index, const FString& Text);
    void RemoveAt(int32 Index, int32 Count = 1);
    bool RemoveFromStart(std::string_view Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
    bool RemoveFromEnd(std::string_view Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

    // Transforms.
    FString ToUpper() const;
    FString ToLower() const;
    void ToUpperInline();
    void ToLowerInline();
    FString TrimStart() const;
    FString TrimEnd() const;
    FString TrimStartAndEnd() const;
    void TrimStartInline() { *this = TrimStart(); }
    void TrimEndInline() { *this = TrimEnd(); }
    void TrimStartAndEndInline() { *this = TrimStartAndEnd(); }
    FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
    FString Replace(std::string_view From, std::string_view To,
                    ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    int32 ReplaceInline(std::string_view From, std::string_view To,
                        ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
    FString Reverse() const;
    FString LeftPad(int32 Count) const;
    FString RightPad(int32 Count) const;

    // Numbers. IsNumeric accepts an optional sign, digits and one decimal point.
    bool IsNumeric() const;
    bool ToBool() const;
    static FString FromInt(int32 Value);
    static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);
    // The parentheses matter: std::string{1, Character} would be a list of two characters, the
    // first with code 1.
    static FString Chr(char Character) { return FString(std::string(1, Character)); }
    static FString ChrN(int32 Count, char Character);

    // printf-style formatting; arguments follow the C rules (%s takes *String).
    static FString Printf(const char* Format, ...) __attribute__((format(printf, 1, 2)));
    // The attribute counts the hidden this as argument 1, so Format is 2 and the values start at
    // 3; the static Printf has no this and uses 1 and 2.
    FString& Appendf(const char* Format, ...) __attribute__((format(printf, 2, 3)));

    // Elements need a matching operator+=, such as FString, const char* or char. A number would
    // convert to char and add a single character, so turn numbers into text first.
    template <typename RangeType> static FString Join(const RangeType& Range, std::string_view Separator)
    {
        FString Result;
        bool bFirst = true;
        for (const auto& Element : Range)
        {
            // Writing the separator before all elements but the first leaves none at the end.
            // Empty elements still get theirs: "a", "", "c" joined with "," gives "a,,c", and an
            // empty range gives an empty string.
            if (!bFirst)
            {
                Result.Append(Separator);
            }
            bFirst = false;
            Result += Element;
        }
        return Result;
    }

    auto begin() { return Data.begin(); }
    auto end() { return Data.end(); }
    auto begin() const { return Data.begin(); }
    auto end() const { return Data.end(); }

    friend FString operator+(const FString& A, const FString& B) { return FString(A.Data + B.Data); }
    friend FString operator+(const FString& A, const char* B) { return FString(A.Data + (B ? B : "")); }
    friend FString operator+(const char* A, const FString& B) { return FString((A ? A : "") + B.Data); }
    friend FString operator/(const FString& A, const FString& B)
    {
        FString Result = A;
        Result /= B;
        return Result;
    }
    // Differs from Equals with its default rule: "Foo" == "foo" is true, but Equals on the same
    // pair asks for a case-sensitive match.
    friend bool operator==(const FString& A, const FString& B)
    {
        return A.Equals(B, ESearchCase::IgnoreCase);
    }
    friend CORE_API bool operator==(const FString& A, const char* B);
    // Must keep the same case rule as ==; otherwise two strings could be equal and yet ordered,
    // which breaks sorting and ordered lookups.
    friend bool operator<(const FString& A, const FString& B)
    {
        return A.Compare(B, ESearchCase::IgnoreCase) < 0;
    }

private:
    std::string Data;
};

// Case-insensitive, so that strings equal under == hash alike.
CORE_API uint32 GetTypeHash(const FString& Text);

// Lets test frameworks print strings readably.
CORE_API void PrintTo(const FString& Text, std::ostream* Stream);

// Character and C-string helpers in the engine's spelling.
struct CORE_API FChar
{
    // These tests compare plain ASCII ranges, independent of locale. Bytes of multi-byte UTF-8
    // characters match none of them, so ToUpper and ToLower leave such bytes unchanged.
    static bool IsDigit(char C) { return C >= '0' && C <= '9'; }
    static bool IsAlpha(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
    static bool IsAlnum(char C) { return IsDigit(C) || IsAlpha(C); }
    static bool IsWhitespace(char C)
    {
        return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\v' || C == '\f';
    }
    static bool IsHexDigit(char C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }
    // The value of a hex digit, -1 for any other character.
    static int32 HexDigitValue(char C)
    {
        // 'b' gives 'b' - 'a' + 10 = 11 and 'F' gives 15, so "2F" is 2 * 16 + 15 = 47. Test for -1
        // before combining digits.
        return IsDigit(C)               ? C - '0'
               : (C >= 'a' && C <= 'f') ? C - 'a' + 10
               : (C >= 'A' && C <= 'F') ? C - 'A' + 10
                                        : -1;
    }
    static bool IsUpper(char C) { return C >= 'A' && C <= 'Z'; }
    static bool IsLower(char C) { return C >= 'a' && C <= 'z'; }
    // The arithmetic is done in int, hence the cast back: 'q' is 113 - 97 + 65 = 81, which is 'Q'.
    static char ToUpper(char C) { return IsLower(C) ? static_cast<char>(C - 'a' + 'A') : C; }
    static char ToLower(char C) { return IsUpper(C) ? static_cast<char>(C - 'A' + 'a') : C; }
};

struct CORE_API FCString
{
    // Leading integer of the text, 0 when there is none (the C library's rules).
    static int32 Atoi(const char* Text);
    static int64 Atoi64(const char* Text);
    static float Atof(const char* Text);
    static double Atod(const char* Text);
    static bool ToBool(const char* Text);
    static int32 Stricmp(const char* A, const char* B);
    static int32 Strnicmp(const char* A, const char* B, SIZE_T Count);
    static bool IsNumeric(const char* Text);
};

// Conversions to and from text used by config, console and serialization code. Each
// LexTryParseString returns false and leaves the value unchanged when the text is not a
// complete, in-range value of the type.
CORE_API FString LexToString(bool Value);
// There is no uint8 overload; integral promotion brings a uint8 here.
CORE_API FString LexToString(int32 Value);
CORE_API FString LexToString(uint32 Value);
CORE_API FString LexToString(int64 Value);
CORE_API FString LexToString(uint64 Value);
CORE_API FString LexToString(float Value);
CORE_API FString LexToString(double Value);
// Lets generic code call LexToString on strings too, without a copy. The result refers to the
// argument, so it must not be kept when the argument is a temporary. A bare const char* picks the
// bool overload instead, since pointer to bool is a built-in conversion; wrap it in FString first.
inline const FString& LexToString(const FString& Value)
{
    return Value;
}
// The type of OutValue selects the parser. A non-const reference does not convert, so an int16
// variable fails to compile instead of being filled through a wider type.
CORE_API bool LexTryParseString(bool& OutValue, const char* Text);
CORE_API bool LexTryParseString(int32& OutValue, const char* Text);
CORE_API bool LexTryParseString(uint32& OutValue, const char* Text);
CORE_API bool LexTryParseString(int64& OutValue, const char* Text);
CORE_API bool LexTryParseString(uint64& OutValue, const char* Text);
CORE_API bool LexTryParseString(uint8& OutValue, const char* Text);
CORE_API bool LexTryParseString(float& OutValue, const char* Text);
CORE_API bool LexTryParseString(double& OutValue, const char* Text);
// Any text is a complete string value, so this cannot report failure. Null yields an empty string
// through the FString constructor. The temporary is built before the assignment, so Text may point
// into OutValue itself.
inline bool LexTryParseString(FString& OutValue, const char* Text)
{
    OutValue = Text;
    return true;
}

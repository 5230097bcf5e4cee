// FJsonPullParser: reads JSON text held elsewhere one value at a time, in place, without building
// a document. The caller asks for what it expects next (a string, a number, the members of an
// object) and the parser checks the grammar as it goes: strict JSON (no comments, no trailing
// commas), strings of valid UTF-8 without raw control characters, escapes with paired
// surrogates, nesting at most MaxDepth deep.
//
// Rules a caller must know:
// - The first fault stops the parser: every later call fails, HasError() is true and GetError()
//   says what was wrong and at which byte. Nothing here throws.
// - A string comes back as a view into the text when it holds no escapes, else decoded into the
//   caller's scratch buffer; either stays valid until the next call that reads a string.
// - Numbers keep the kind the text gives them: unsigned (a whole number of at least 0 that fits
//   64 bits), integer (a negative whole number that fits), else float.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "JsonByteScan.h"

#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

class FJsonPullParser
{
public:
    enum class EToken : uint8
    {
        Null,
        False,
        True,
        Number,
        String,
        Object,
        Array,
        Invalid, // the text ends, holds no value here, or the parser has failed
    };

    struct FNumber
    {
        enum class EKind : uint8
        {
            Unsigned,
            Integer,
            Float,
        };
        EKind Kind = EKind::Unsigned;
        uint64 Unsigned = 0;
        int64 Integer = 0;
        double Float = 0.0;
    };

    FJsonPullParser(std::string_view InText, int32 InMaxDepth) : Text(InText), MaxDepth(InMaxDepth) {}

    // What the next value is, by its first character (whitespace before it is passed over).
    EToken Peek()
    {
        // Compact text has no whitespace before a value: that case is decided here.
        if (!bFailed && Offset < Text.size())
        {
            const EToken Token = TokenOf(Text[Offset]);
            if (Token != EToken::Invalid)
            {
                return Token;
            }
        }
        return PeekPastWhitespace();
    }

    // Each reads the next value, which must be of its kind.
    bool ReadLiteral(EToken Literal);
    bool ReadNumber(FNumber& Out)
    {
        return TryReadShortNumber(Out) || ReadNumberInFull(Out);
    }
    bool ReadString(std::string_view& Out, std::string& Scratch);

    // Quick forms of the reads, for values of the shapes compact text gives them: each reads the
    // next value only when it starts right at the offset and has its simple shape, and then gives
    // what the full read gives; else it moves nothing and is false, and the caller reads the value
    // in full (which also says what is wrong with it).
    // A string of printable ASCII characters other than the quote and the backslash (no escapes).
    [[gnu::always_inline]] bool TryReadPlainString(std::string_view& Out)
    {
        return !bFailed && ReadInPlace(&FJsonPullParser::PlainStringAt, Out);
    }
    // A whole number of at most nineteen digits (eighteen when negative), or one with a fraction
    // and at most fifteen digits in all, without an exponent.
    [[gnu::always_inline]] bool TryReadShortNumber(FNumber& Out)
    {
        return !bFailed && ReadInPlace(&FJsonPullParser::ShortNumberAt, Out);
    }
    // true or false.
    [[gnu::always_inline]] bool TryReadBool(bool& Out)
    {
        return !bFailed && ReadInPlace(&FJsonPullParser::BoolAt, Out);
    }

    // The quick forms on a cursor of the caller's, for a caller that reads a run of values of
    // compact text in place (GetCursor, then MoveTo past what it read; only while the parser has
    // not failed): each reads the value that starts at At and passes it, or is false and moves
    // nothing, as the quick form above.
    [[gnu::always_inline]] static bool PlainStringAt(const char*& At, const char* End, std::string_view& Out)
    {
        if (At >= End || *At != '"')
        {
            return false;
        }
        const char* const Begin = At + 1;
        const char* Close = nullptr;
        // Names, keys and short texts end within the first sixteen bytes; a longer text is scanned
        // on from there.
        const bool bSixteen = End - Begin >= 16;
        if (const uint32 Marks = bSixteen ? JsonByteScan::NotPlainStringBytesOfSixteen(Begin) : 0)
        {
            Close = Begin + std::countr_zero(Marks);
        }
        else
        {
            const std::string_view Rest(Begin, static_cast<SIZE_T>(End - Begin));
            Close = Begin + JsonByteScan::PlainStringRunEnd(Rest, bSixteen ? 16 : 0);
        }
        if (Close >= End || *Close != '"')
        {
            return false;
        }
        Out = std::string_view(Begin, static_cast<SIZE_T>(Close - Begin));
        At = Close + 1;
        return true;
    }
    [[gnu::always_inline]] static bool ShortNumberAt(const char*& Cursor, const char* End, FNumber& Out)
    {
        const char* At = Cursor;
        const bool bNegative = At < End && *At == '-';
        At += bNegative ? 1 : 0;
        uint64 Digits = 0;
        const SIZE_T WholeDigits = ReadDigits(At, End, 19, Digits);
        if (WholeDigits == 0 || (WholeDigits > 1 && *At == '0'))
        {
            return false;
        }
        At += WholeDigits;
        if (At == End || (!IsDigit(*At) && *At != '.' && *At != 'e' && *At != 'E'))
        {
            if (!bNegative)
            {
                Out.Kind = FNumber::EKind::Unsigned;
                Out.Unsigned = Digits;
            }
            else if (WholeDigits <= 18)
            {
                Out.Kind = FNumber::EKind::Integer;
                Out.Integer = -static_cast<int64>(Digits);
            }
            else
            {
                return false;
            }
            Cursor = At;
            return true;
        }
        if (*At != '.' || WholeDigits >= 15)
        {
            return false;
        }
        ++At;
        const SIZE_T FractionDigits = ReadDigits(At, End, 15 - WholeDigits, Digits);
        At += FractionDigits;
        if (FractionDigits == 0 || (At < End && (IsDigit(*At) || *At == 'e' || *At == 'E')))
        {
            return false;
        }
        // Digits and its power of ten are both exact doubles: one division, rounded once, is the
        // nearest double, as the full conversion gives.
        const double Magnitude = static_cast<double>(Digits) / PowersOfTen(FractionDigits);
        Out.Kind = FNumber::EKind::Float;
        Out.Float = bNegative ? -Magnitude : Magnitude;
        Cursor = At;
        return true;
    }
    [[gnu::always_inline]] static bool BoolAt(const char*& At, const char* End, bool& Out)
    {
        const SIZE_T Left = static_cast<SIZE_T>(End - At);
        if (Left >= 4 && std::memcmp(At, "true", 4) == 0)
        {
            Out = true;
            At += 4;
            return true;
        }
        if (Left >= 5 && std::memcmp(At, "false", 5) == 0)
        {
            Out = false;
            At += 5;
            return true;
        }
        return false;
    }
    // A key kept as compact text writes it (see NextMemberIsQuoted), Size bytes of Quoted.
    [[gnu::always_inline]] static bool QuotedKeyAt(const char*& At, const char* End, const char* Quoted, SIZE_T Size)
    {
        if (Size > static_cast<SIZE_T>(End - At) || !SameShortBytes(At, Quoted, Size))
        {
            return false;
        }
        At += Size;
        return true;
    }
    const char* GetCursor() const { return Text.data() + Offset; }
    const char* GetEnd() const { return Text.data() + Text.size(); }
    void MoveTo(const char* At) { Offset = static_cast<SIZE_T>(At - Text.data()); }

    // The closing brace of an object right at the offset: passes it, as NextMember does there.
    [[gnu::always_inline]] bool TryEndObject()
    {
        if (!bFailed && Offset < Text.size() && Text[Offset] == '}')
        {
            ++Offset;
            --Depth;
            return true;
        }
        return false;
    }

    // BeginObject enters an object; each NextMember then reads the next key and the colon after it
    // (the caller reads or skips the member's value) and is false at the closing brace or on a
    // fault. bFirst starts true and is kept by the caller for the object. Arrays likewise.
    bool BeginObject() { return Peek() == EToken::Object ? Enter() : Fail("expected an object"); }
    bool NextMember(bool& bFirst, std::string_view& OutKey, std::string& Scratch);
    // When the next member's key is PlainKey (printable ASCII without quotes or backslashes) between
    // quotes, right after the comma and followed by the colon, as compact text writes it: passes
    // them and is true. Else moves nothing and is false, and NextMember reads whatever is there.
    bool NextMemberIs(bool& bFirst, std::string_view PlainKey)
    {
        const SIZE_T Comma = bFirst ? 0 : 1;
        const SIZE_T Size = Comma + PlainKey.size() + 3;
        if (bFailed || Size > Text.size() - Offset)
        {
            return false;
        }
        const char* At = Text.data() + Offset;
        if (At[0] != (bFirst ? '"' : ',') || At[Comma] != '"' || At[Size - 2] != '"' || At[Size - 1] != ':' ||
            !JsonByteScan::SameBytes(At + Comma + 1, PlainKey.data(), PlainKey.size()))
        {
            return false;
        }
        Offset += Size;
        bFirst = false;
        return true;
    }
    // The same for a key kept as compact text writes it after an earlier member: the comma, the
    // key between quotes and the colon (Size bytes, at most 32), all passed when they are there.
    [[gnu::always_inline]] bool NextMemberIsQuoted(bool& bFirst, const char* Quoted, SIZE_T Size)
    {
        const SIZE_T Skip = bFirst ? 1 : 0; // no comma before the first member
        if (bFailed || !ReadInPlace(&FJsonPullParser::QuotedKeyAt, Quoted + Skip, Size - Skip))
        {
            return false;
        }
        bFirst = false;
        return true;
    }
    bool BeginArray() { return Peek() == EToken::Array ? Enter() : Fail("expected an array"); }
    // Enters the object or array that Peek has just found, as BeginObject or BeginArray would.
    bool EnterPeeked() { return Enter(); }
    // True while one more object or array may be entered.
    bool CanEnter() const { return Depth < MaxDepth; }
    bool NextElement(bool& bFirst)
    {
        // Compact text: the closing bracket, or the comma (none before the first element) right
        // at the offset.
        if (!bFailed && Offset < Text.size())
        {
            const char Character = Text[Offset];
            if (Character == ']')
            {
                ++Offset;
                --Depth;
                return false;
            }
            if (bFirst ? !IsWhitespace(Character) : Character == ',')
            {
                Offset += bFirst ? 0 : 1;
                bFirst = false;
                return true;
            }
        }
        return NextElementPastWhitespace(bFirst);
    }

    // Reads the next value whatever it is, checking it as fully as reading it would. OutBegin is
    // the offset of its first character, so that the caller can hand the value's text on.
    bool SkipValue(SIZE_T* OutBegin = nullptr);

    // True when only whitespace is left.
    bool Finish();

    SIZE_T GetOffset() const { return Offset; }
    std::string_view GetText() const { return Text; }
    bool HasError() const { return bFailed; }
    const FString& GetError() const { return Error; }

    // Stops the parser with a fault found by the caller in what it read; always false.
    bool Fail(const char* What);

    // Byte for byte equal; the sizes of keys and names (up to 32) with a few overlapping loads,
    // inline.
    [[gnu::always_inline]] static bool SameShortBytes(const char* A, const char* B, SIZE_T Size)
    {
        if (Size >= 16 && Size <= 32)
        {
            return SameByWords<unsigned __int128>(A, B, Size);
        }
        if (Size >= 8 && Size < 16)
        {
            return SameByWords<uint64>(A, B, Size);
        }
        if (Size >= 4 && Size < 8)
        {
            return SameByWords<uint32>(A, B, Size);
        }
        return JsonByteScan::SameBytes(A, B, Size);
    }

private:
    // Reads with one of the cursor forms from the offset, and passes what it read.
    template <class FRead, class... TArgs> [[gnu::always_inline]] bool ReadInPlace(FRead Read, TArgs&&... Args)
    {
        const char* At = GetCursor();
        if (!Read(At, GetEnd(), std::forward<TArgs>(Args)...))
        {
            return false;
        }
        MoveTo(At);
        return true;
    }
    // The kind of value a character starts (Invalid for whitespace and anything else).
    static EToken TokenOf(char Character)
    {
        switch (Character)
        {
        case 'n':
            return EToken::Null;
        case 'f':
            return EToken::False;
        case 't':
            return EToken::True;
        case '"':
            return EToken::String;
        case '{':
            return EToken::Object;
        case '[':
            return EToken::Array;
        case '-':
            return EToken::Number;
        default:
            return Character >= '0' && Character <= '9' ? EToken::Number : EToken::Invalid;
        }
    }
    EToken PeekPastWhitespace();
    bool ReadNumberInFull(FNumber& Out);
    bool NextElementPastWhitespace(bool& bFirst);
    static bool IsDigit(char Character) { return Character >= '0' && Character <= '9'; }
    // Equal for Size from one word to two: the first word and the last, overlapping below two.
    template <class TWord> [[gnu::always_inline]] static bool SameByWords(const char* A, const char* B, SIZE_T Size)
    {
        TWord Words[4];
        std::memcpy(&Words[0], A, sizeof(TWord));
        std::memcpy(&Words[1], A + Size - sizeof(TWord), sizeof(TWord));
        std::memcpy(&Words[2], B, sizeof(TWord));
        std::memcpy(&Words[3], B + Size - sizeof(TWord), sizeof(TWord));
        return ((Words[0] ^ Words[2]) | (Words[1] ^ Words[3])) == 0;
    }
    // The decimal digits that start at At, at most Max of them (Max at most 19) and before End:
    // their count, and Value (which starts with the digits before them) with them appended.
    // The first four one by one (most numbers of saves and content are that short), the rest eight
    // at a time where eight bytes are left.
    [[gnu::always_inline]] static SIZE_T ReadDigits(const char* At, const char* End, SIZE_T Max, uint64& Value)
    {
        static constexpr uint64 Scale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        constexpr SIZE_T OneByOne = 4;
        SIZE_T Count = 0;
        for (; Count < OneByOne && Count < Max && At < End && IsDigit(*At); ++At, ++Count)
        {
            Value = Value * 10 + static_cast<uint64>(*At - '0');
        }
        if (Count < OneByOne || Count == Max || At == End || !IsDigit(*At))
        {
            return Count;
        }
        while (Count < Max && End - At >= 8)
        {
            uint64 Word;
            std::memcpy(&Word, At, 8);
            // A digit is 0x30 to 0x39: its high half is 3, and still 3 after adding 6. A carry out
            // of a byte only reaches the bytes after it, past the first that is no digit.
            const uint64 NotDigit = ((Word & 0xF0F0F0F0F0F0F0F0ull) ^ 0x3030303030303030ull) |
                                    (((Word + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) ^ 0x3030303030303030ull);
            SIZE_T Run = NotDigit ? static_cast<SIZE_T>(std::countr_zero(NotDigit)) / 8 : 8;
            Run = Run < Max - Count ? Run : Max - Count;
            if (Run == 0)
            {
                return Count;
            }
            // The run's digit values in the last Run bytes, zeros (leading zero digits) before them,
            // then combined in pairs, fours and eights.
            uint64 Values = (Word - 0x3030303030303030ull) << (8 * (8 - Run));
            Values = (Values * 10 + (Values >> 8)) & 0x00FF00FF00FF00FFull;
            Values = (Values * 100 + (Values >> 16)) & 0x0000FFFF0000FFFFull;
            Values = (Values * 10000 + (Values >> 32)) & 0xFFFFFFFFull;
            Value = Value * Scale[Run] + Values;
            Count += Run;
            At += Run;
            if (Run < 8)
            {
                return Count;
            }
        }
        for (; Count < Max && At < End && IsDigit(*At); ++At, ++Count)
        {
            Value = Value * 10 + static_cast<uint64>(*At - '0');
        }
        return Count;
    }
    // 10 to the power, for Power up to 15: each is exact as a double.
    static double PowersOfTen(SIZE_T Power)
    {
        static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        return Powers[Power];
    }
    void SkipWhitespace()
    {
        while (Offset < Text.size() && IsWhitespace(Text[Offset]))
        {
            ++Offset;
        }
    }
    static bool IsWhitespace(char Character)
    {
        return Character == ' ' || Character == '\n' || Character == '\r' || Character == '\t';
    }
    // Passes the character (after any whitespace) or fails with What.
    bool Expect(char Character, const char* What)
    {
        if (Offset < Text.size() && Text[Offset] == Character)
        {
            ++Offset;
            return true;
        }
        return ExpectPastWhitespace(Character, What);
    }
    bool ExpectPastWhitespace(char Character, const char* What);
    // Passes the opening bracket of a container, one level deeper.
    bool Enter()
    {
        if (++Depth > MaxDepth)
        {
            return TooDeep();
        }
        ++Offset;
        return true;
    }
    bool TooDeep();
    bool ScanString(std::string_view& Out, std::string& Scratch);
    bool DecodeEscape(std::string& Scratch);
    bool CheckUtf8Sequence();
    std::string_view Text;
    SIZE_T Offset = 0;
    int32 MaxDepth = 64;
    int32 Depth = 0;
    bool bFailed = false;
    FString Error;
};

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

#include <string>
#include <string_view>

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
    bool ReadNumber(FNumber& Out);
    bool ReadString(std::string_view& Out, std::string& Scratch);

    // BeginObject enters an object; each NextMember then reads the next key and the colon after it
    // (the caller reads or skips the member's value) and is false at the closing brace or on a
    // fault. bFirst starts true and is kept by the caller for the object. Arrays likewise.
    bool BeginObject();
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
    bool BeginArray();
    bool NextElement(bool& bFirst);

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

private:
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
    bool Enter();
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

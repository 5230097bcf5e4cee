/*
 * Holds the complete reads that the inline quick forms in the header fall back on: whitespace,
 * long numbers, escapes, UTF-8 checks and error messages. All of them work on one shared Offset
 * into the text. A read normally starts with Peek, which moves Offset to the value, then checks
 * the grammar while passing it. The first fault sets bFailed, and false travels back through the
 * callers. Containers raise Depth on entry, and NextMember or NextElement lowers it at the closing
 * bracket.
 */
#include "JsonPullParser.h"

#include "JsonByteScan.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

using namespace JsonByteScan;

namespace
{
// Encodes one code point in one to four bytes: 0xE9 becomes C3 A9. It checks nothing itself;
// DecodeEscape has already refused lone surrogates, and a surrogate pair cannot exceed 0x10FFFF.
void AppendUtf8(std::string& Out, uint32 CodePoint)
{
    if (CodePoint < 0x80)
    {
        Out += static_cast<char>(CodePoint);
    }
    else if (CodePoint < 0x800)
    {
        Out += static_cast<char>(0xC0 | (CodePoint >> 6));
        Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
    else if (CodePoint < 0x10000)
    {
        Out += static_cast<char>(0xE0 | (CodePoint >> 12));
        Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
    else
    {
        Out += static_cast<char>(0xF0 | (CodePoint >> 18));
        Out += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
}

} // namespace

bool FJsonPullParser::Fail(const char* What)
{
    // Only the first fault is recorded, since callers may report a vaguer one while returning. The
    // byte given is where Offset stands now, so each check decides whether to move before or after
    // failing.
    if (!bFailed)
    {
        bFailed = true;
        Error = FString::Printf(TEXT("not valid JSON: %s at byte %llu"), What,
                                static_cast<unsigned long long>(Offset));
    }
    return false;
}

bool FJsonPullParser::ExpectPastWhitespace(char Character, const char* What)
{
    SkipWhitespace();
    if (Offset >= Text.size() || Text[Offset] != Character)
    {
        return Fail(What);
    }
    ++Offset;
    return true;
}

bool FJsonPullParser::TooDeep()
{
    // Enter calls this before passing the bracket, with Depth already raised. Depth is not
    // restored, which doesn't matter once bFailed stops the parser.
    if (!bFailed)
    {
        bFailed = true;
        Error = FString::Printf(TEXT("JSON nested deeper than %d"), MaxDepth);
    }
    return false;
}

FJsonPullParser::EToken FJsonPullParser::PeekPastWhitespace()
{
    // Invalid makes the reads that peek first take their failure path, where Fail keeps the
    // original message.
    if (bFailed)
    {
        return EToken::Invalid;
    }
    SkipWhitespace();
    return Offset < Text.size() ? TokenOf(Text[Offset]) : EToken::Invalid;
}

bool FJsonPullParser::ReadLiteral(EToken Literal)
{
    // A token that is no literal gives an empty word and is refused below, even if it matches the
    // text.
    const std::string_view Word = Literal == EToken::Null    ? std::string_view("null")
                                  : Literal == EToken::False ? std::string_view("false")
                                  : Literal == EToken::True  ? std::string_view("true")
                                                             : std::string_view();
    // Peek must run first: it moves Offset past whitespace, and a match guarantees Offset is
    // inside the text for substr. It looks at the first letter only, so "nul" is caught by the
    // comparison.
    if (Peek() != Literal || Word.empty() || Text.substr(Offset, Word.size()) != Word)
    {
        return Fail("expected a literal");
    }
    Offset += Word.size();
    return true;
}

bool FJsonPullParser::ReadNumberInFull(FNumber& Out)
{
    if (Peek() != EToken::Number)
    {
        return Fail("expected a number");
    }
    // The first quick attempt may have failed only because of whitespace, which Peek has now
    // passed.
    if (TryReadShortNumber(Out)) // after whitespace
    {
        return true;
    }
    const SIZE_T Begin = Offset;
    const bool bNegative = Text[Offset] == '-';
    Offset += bNegative ? 1 : 0;
    if (Offset >= Text.size() || !IsDigit(Text[Offset]))
    {
        return Fail("expected a digit");
    }
    // The whole part's value as it is passed, while it surely fits (nineteen digits).
    const SIZE_T WholeBegin = Offset;
    uint64 WholeValue = 0;
    // A leading zero ends the whole part. "012" therefore reads as 0, and the "12" left behind is
    // refused by whatever expects a comma, a bracket or the end.
    if (Text[Offset] == '0')
    {
        ++Offset;
    }
    else
    {
        while (Offset < Text.size() && IsDigit(Text[Offset]))
        {
            // This wraps beyond 64 bits, which unsigned arithmetic defines. The digit count is
            // checked before the result is used.
            WholeValue = WholeValue * 10 + static_cast<uint64>(Text[Offset] - '0');
            ++Offset;
        }
    }
    const SIZE_T WholeDigits = Offset - WholeBegin;
    bool bWhole = true;
    // The digits after the point are gathered beside the whole part while they surely fit, for
    // the exact case below.
    uint64 Digits = WholeValue;
    SIZE_T FractionDigits = 0;
    if (Offset < Text.size() && Text[Offset] == '.')
    {
        bWhole = false;
        ++Offset;
        if (Offset >= Text.size() || !IsDigit(Text[Offset]))
        {
            return Fail("expected a digit after the decimal point");
        }
        const SIZE_T FractionBegin = Offset;
        while (Offset < Text.size() && IsDigit(Text[Offset]))
        {
            Digits = Digits * 10 + static_cast<uint64>(Text[Offset] - '0');
            ++Offset;
        }
        FractionDigits = Offset - FractionBegin;
    }
    bool bExponent = false;
    if (Offset < Text.size() && (Text[Offset] == 'e' || Text[Offset] == 'E'))
    {
        bWhole = false;
        bExponent = true;
        ++Offset;
        if (Offset < Text.size() && (Text[Offset] == '+' || Text[Offset] == '-'))
        {
            ++Offset;
        }
        if (Offset >= Text.size() || !IsDigit(Text[Offset]))
        {
            return Fail("expected a digit in the exponent");
        }
        while (Offset < Text.size() && IsDigit(Text[Offset]))
        {
            ++Offset;
        }
    }
    // Nineteen digits always fit a uint64, but not an int64, whose limit is about 9.22e18. A
    // negative number of nineteen digits, such as -9223372036854775808, goes to the checked
    // conversion below instead.
    if (bWhole && WholeDigits <= (bNegative ? 18u : 19u))
    {
        if (bNegative)
        {
            Out.Kind = FNumber::EKind::Integer;
            Out.Integer = -static_cast<int64>(WholeValue);
        }
        else
        {
            Out.Kind = FNumber::EKind::Unsigned;
            Out.Unsigned = WholeValue;
        }
        return true;
    }
    // A fraction without an exponent whose digits, at most fifteen, make an integer a double holds
    // exactly, over a power of ten it holds exactly: one division, rounded once, is the nearest
    // double, as the full conversion below gives.
    if (!bWhole && !bExponent && WholeDigits + FractionDigits <= 15)
    {
        const double Magnitude = static_cast<double>(Digits) / PowersOfTen(FractionDigits);
        Out.Kind = FNumber::EKind::Float;
        Out.Float = bNegative ? -Magnitude : Magnitude;
        return true;
    }
    const char* First = Text.data() + Begin;
    const char* Last = Text.data() + Offset;
    if (bWhole && !bNegative)
    {
        // Detects overflow that counting digits cannot: 18446744073709551615 stays unsigned, while
        // 18446744073709551616 is out of range and continues to the float conversion.
        const std::from_chars_result Result = std::from_chars(First, Last, Out.Unsigned);
        if (Result.ec == std::errc() && Result.ptr == Last)
        {
            Out.Kind = FNumber::EKind::Unsigned;
            return true;
        }
    }
    else if (bWhole)
    {
        const std::from_chars_result Result = std::from_chars(First, Last, Out.Integer);
        if (Result.ec == std::errc() && Result.ptr == Last)
        {
            Out.Kind = FNumber::EKind::Integer;
            return true;
        }
    }
    // A fraction, an exponent, or a whole number too large for 64 bits.
    Out.Kind = FNumber::EKind::Float;
    const std::from_chars_result Result = std::from_chars(First, Last, Out.Float);
    if (Result.ec == std::errc() && Result.ptr == Last)
    {
        return true;
    }
    // Out of the range of a double: the C library gives the infinity or zero it rounds to.
    const std::string Copy(First, Last);
    // strtod needs a terminated string, and the text is only a view, hence the copy. The read
    // still succeeds: "1e400" gives infinity.
    Out.Float = std::strtod(Copy.c_str(), nullptr);
    return true;
}

// Passes one multi-byte sequence. The lead byte sets the number of continuation bytes and the
// range of the second byte; later ones are 0x80 to 0xBF. Offset moves only once everything
// matches, so a fault names the lead byte.
bool FJsonPullParser::CheckUtf8Sequence()
{
    // Past the end this gives 0, which is below every lower bound, so a sequence cut short fails
    // the range test.
    const auto Byte = [this](SIZE_T At) -> uint32
    { return At < Text.size() ? static_cast<unsigned char>(Text[At]) : 0u; };
    const uint32 Lead = Byte(Offset);
    int32 Continuations = 0;
    uint32 SecondLow = 0x80;
    uint32 SecondHigh = 0xBF;
    // Leads 0x80 to 0xC1 match no branch: they are continuation bytes or would start an overlong
    // two-byte form.
    if (Lead >= 0xC2 && Lead <= 0xDF)
    {
        Continuations = 1;
    }
    else if (Lead >= 0xE0 && Lead <= 0xEF)
    {
        Continuations = 2;
        // After 0xE0 a smaller second byte would encode a value below 0x800, which needs only two
        // bytes. After 0xED a larger one would encode a surrogate.
        SecondLow = Lead == 0xE0 ? 0xA0 : 0x80;
        SecondHigh = Lead == 0xED ? 0x9F : 0xBF;
    }
    else if (Lead >= 0xF0 && Lead <= 0xF4)
    {
        Continuations = 3;
        // The same for four bytes: 0xF0 needs at least 0x90 to reach 0x10000, and 0xF4 at most
        // 0x8F to stay within 0x10FFFF.
        SecondLow = Lead == 0xF0 ? 0x90 : 0x80;
        SecondHigh = Lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
    {
        return Fail("invalid UTF-8 in a string");
    }
    for (int32 Index = 1; Index <= Continuations; ++Index)
    {
        const uint32 Next = Byte(Offset + Index);
        const uint32 Low = Index == 1 ? SecondLow : 0x80;
        const uint32 High = Index == 1 ? SecondHigh : 0xBF;
        if (Next < Low || Next > High)
        {
            return Fail("invalid UTF-8 in a string");
        }
    }
    Offset += static_cast<SIZE_T>(Continuations) + 1;
    return true;
}

bool FJsonPullParser::DecodeEscape(std::string& Scratch)
{
    // Offset is at the backslash.
    if (Offset + 1 >= Text.size())
    {
        return Fail("unterminated escape");
    }
    const char Kind = Text[Offset + 1];
    // Passes the backslash and the letter together, so later faults in this escape are reported
    // after them.
    Offset += 2;
    switch (Kind)
    {
    case '"':
    case '\\':
    case '/':
        Scratch += Kind;
        return true;
    case 'b':
        Scratch += '\b';
        return true;
    case 'f':
        Scratch += '\f';
        return true;
    case 'n':
        Scratch += '\n';
        return true;
    case 'r':
        Scratch += '\r';
        return true;
    case 't':
        Scratch += '\t';
        return true;
    case 'u':
        break;
    default:
        return Fail("unknown escape");
    }
    // Reads exactly four hex digits and stops at the first bad one, leaving Offset there for the
    // message.
    const auto ReadHex = [this](uint32& Out)
    {
        Out = 0;
        for (int32 Index = 0; Index < 4; ++Index)
        {
            const int32 Digit = Offset < Text.size() ? FChar::HexDigitValue(Text[Offset]) : -1;
            if (Digit < 0)
            {
                return false;
            }
            Out = Out * 16 + static_cast<uint32>(Digit);
            ++Offset;
        }
        return true;
    };
    uint32 CodePoint = 0;
    if (!ReadHex(CodePoint))
    {
        return Fail("expected four hex digits after \\u");
    }
    // Surrogates have no UTF-8 form of their own, so a lone one would put invalid text into
    // Scratch.
    if (CodePoint >= 0xDC00 && CodePoint <= 0xDFFF)
    {
        return Fail("a low surrogate without a high one");
    }
    if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF)
    {
        uint32 Low = 0;
        if (Offset + 1 >= Text.size() || Text[Offset] != '\\' || Text[Offset + 1] != 'u')
        {
            return Fail("a high surrogate without a low one");
        }
        Offset += 2;
        if (!ReadHex(Low) || Low < 0xDC00 || Low > 0xDFFF)
        {
            return Fail("a high surrogate without a low one");
        }
        // Each half carries ten bits. For D83D DE00: 0x3D shifted by ten is 0xF400, plus 0x200 and
        // 0x10000 gives 0x1F600.
        CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Low - 0xDC00);
    }
    // An escaped zero is accepted, so decoded text can contain a NUL; use the view's size, not a
    // terminator.
    AppendUtf8(Scratch, CodePoint);
    return true;
}

bool FJsonPullParser::ScanString(std::string_view& Out, std::string& Scratch)
{
    // Offset is at the opening quote.
    ++Offset;
    const SIZE_T Begin = Offset;
    // Most strings are plain to their closing quote: a view of their text.
    if (const SIZE_T End = PlainStringRunEnd(Text, Begin); End < Text.size() && Text[End] == '"')
    {
        Out = Text.substr(Begin, End - Begin);
        Offset = End + 1;
        return true;
    }
    // Stays false until the first backslash. A string with multi-byte characters but no escapes is
    // checked here, yet still returned as a view of the text.
    bool bDecoding = false;
    while (true)
    {
        const SIZE_T Run = PlainStringRunEnd(Text, Offset);
        if (bDecoding)
        {
            Scratch.append(Text.data() + Offset, Run - Offset);
        }
        Offset = Run;
        if (Offset >= Text.size())
        {
            return Fail("unterminated string");
        }
        const unsigned char Character = static_cast<unsigned char>(Text[Offset]);
        if (Character == '"')
        {
            // The decoded view points into Scratch, so changing that buffer invalidates it.
            Out = bDecoding ? std::string_view(Scratch) : Text.substr(Begin, Offset - Begin);
            ++Offset;
            return true;
        }
        if (Character < 0x20)
        {
            return Fail("a control character in a string");
        }
        if (Character == '\\')
        {
            if (!bDecoding)
            {
                bDecoding = true;
                // Drops what an earlier string left in Scratch and copies the part already passed.
                // For a\tb this stores "a"; the escape adds the tab and the next run adds "b".
                Scratch.assign(Text.data() + Begin, Offset - Begin);
            }
            if (!DecodeEscape(Scratch))
            {
                return false;
            }
            continue;
        }
        // Quotes, control characters and backslashes are handled above, so this byte is 0x80 or
        // higher.
        const SIZE_T SequenceBegin = Offset;
        if (!CheckUtf8Sequence())
        {
            return false;
        }
        if (bDecoding)
        {
            Scratch.append(Text.data() + SequenceBegin, Offset - SequenceBegin);
        }
    }
}

bool FJsonPullParser::ReadString(std::string_view& Out, std::string& Scratch)
{
    if (Peek() != EToken::String)
    {
        return Fail("expected a string");
    }
    return ScanString(Out, Scratch);
}

bool FJsonPullParser::NextMember(bool& bFirst, std::string_view& OutKey, std::string& Scratch)
{
    // False means either the object's end or a fault, so the caller must check HasError after its
    // loop.
    if (bFailed)
    {
        return false;
    }
    SkipWhitespace();
    if (Offset < Text.size() && Text[Offset] == '}')
    {
        ++Offset;
        --Depth;
        return false;
    }
    // The brace was tested before the comma, so after a comma only a name will do: {"a":1,} fails
    // here.
    if (!bFirst)
    {
        if (!Expect(',', "expected ',' or '}' in an object"))
        {
            return false;
        }
        SkipWhitespace();
    }
    bFirst = false;
    if (Offset >= Text.size() || Text[Offset] != '"')
    {
        return Fail("expected a member name");
    }
    // An escaped key lives in Scratch. Reading the member's value with the same buffer overwrites
    // it, so use the key first.
    return ScanString(OutKey, Scratch) && Expect(':', "expected ':' after a member name");
}

bool FJsonPullParser::NextElementPastWhitespace(bool& bFirst)
{
    if (bFailed)
    {
        return false;
    }
    SkipWhitespace();
    if (Offset < Text.size() && Text[Offset] == ']')
    {
        ++Offset;
        --Depth;
        return false;
    }
    // A bracket after this comma is not noticed here. In [1, ] the call returns true, and reading
    // the missing element then fails.
    if (!bFirst && !Expect(',', "expected ',' or ']' in an array"))
    {
        return false;
    }
    bFirst = false;
    return true;
}

// Calls itself for nested values; the depth check in Enter bounds the recursion. Strings and
// numbers are fully checked and their results dropped.
bool FJsonPullParser::SkipValue(SIZE_T* OutBegin)
{
    // Peek passes the whitespace first, so the offset handed out is that of the value itself.
    const EToken Token = Peek();
    if (OutBegin)
    {
        *OutBegin = Offset;
    }
    switch (Token)
    {
    case EToken::Null:
    case EToken::False:
    case EToken::True:
        return ReadLiteral(Token);
    case EToken::Number:
    {
        FNumber Number;
        return ReadNumber(Number);
    }
    case EToken::String:
    {
        std::string_view Value;
        std::string Scratch;
        return ScanString(Value, Scratch);
    }
    case EToken::Object:
    {
        if (!BeginObject())
        {
            return false;
        }
        bool bFirst = true;
        std::string_view Key;
        std::string Scratch;
        while (NextMember(bFirst, Key, Scratch))
        {
            if (!SkipValue())
            {
                return false;
            }
        }
        // The loop also ends when NextMember fails, and only bFailed tells that from the closing
        // brace.
        return !bFailed;
    }
    case EToken::Array:
    {
        if (!BeginArray())
        {
            return false;
        }
        bool bFirst = true;
        while (NextElement(bFirst))
        {
            if (!SkipValue())
            {
                return false;
            }
        }
        return !bFailed;
    }
    case EToken::Invalid:
        break;
    }
    // A parser that had already failed also arrives here, and its first message is kept.
    return Fail(Offset >= Text.size() ? "unexpected end of text" : "expected a value");
}

bool FJsonPullParser::Finish()
{
    if (bFailed)
    {
        return false;
    }
    SkipWhitespace();
    // Fail runs only when text is left over: "{} x" is refused at byte 3. Empty text passes,
    // because this doesn't check that a value was read.
    return Offset == Text.size() || Fail("unexpected text after the value");
}

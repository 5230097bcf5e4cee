/*
 * Converts between UTF-8, UTF-16 and Latin-1 and guesses the encoding of raw bytes. DecodeUtf8 is
 * the one strict reader, used for both validation and conversion, and AppendCodePoint the one
 * writer, so the two share the same idea of a valid code point. Apart from IsValidUtf8, which only
 * reports, malformed input does not fail a conversion: it becomes U+FFFD or, in BytesToText, is
 * read as Latin-1.
 */
#include "Misc/StringConv.h"

namespace
{
constexpr uint32 ReplacementCharacter = 0xFFFD;

bool IsSurrogate(uint32 Unit)
{
    return Unit >= 0xD800 && Unit <= 0xDFFF;
}

// Decodes one UTF-8 sequence at Text[Index]; returns its length, or 0 when it is malformed
// (overlong, surrogate, beyond U+10FFFF or cut short).
int32 DecodeUtf8(std::string_view Text, size_t Index, uint32& OutCodePoint)
{
    // Index must be below Text.size(). For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
    // OutCodePoint is left alone on failure.
    const auto Lead = static_cast<uint8>(Text[Index]);
    int32 Length = 0;
    uint32 CodePoint = 0;
    // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    uint32 Minimum = 0;
    if (Lead < 0x80)
    {
        OutCodePoint = Lead;
        return 1;
    }
    if ((Lead & 0xE0) == 0xC0)
    {
        Length = 2;
        CodePoint = Lead & 0x1F;
        Minimum = 0x80;
    }
    else if ((Lead & 0xF0) == 0xE0)
    {
        Length = 3;
        CodePoint = Lead & 0x0F;
        Minimum = 0x800;
    }
    else if ((Lead & 0xF8) == 0xF0)
    {
        Length = 4;
        CodePoint = Lead & 0x07;
        Minimum = 0x10000;
    }
    else
    {
        // A continuation byte without a lead, or a byte from 0xF8 up.
        return 0;
    }
    if (Index + Length > Text.size())
    {
        return 0;
    }
    for (int32 Offset = 1; Offset < Length; ++Offset)
    {
        const auto Continuation = static_cast<uint8>(Text[Index + Offset]);
        if ((Continuation & 0xC0) != 0x80)
        {
            return 0;
        }
        CodePoint = (CodePoint << 6) | (Continuation & 0x3F);
    }
    if (CodePoint < Minimum || CodePoint > 0x10FFFF || IsSurrogate(CodePoint))
    {
        return 0;
    }
    OutCodePoint = CodePoint;
    return Length;
}

// Puts each unit together from two bytes, so it depends neither on the machine's byte order nor on
// alignment. An odd last byte is dropped.
FString Utf16BytesToUtf8(const uint8* Bytes, int64 Num, bool bBigEndian)
{
    TArray<UTF16CHAR> Units;
    Units.Reserve(static_cast<int32>(Num / 2));
    for (int64 Index = 0; Index + 1 < Num; Index += 2)
    {
        const uint16 First = Bytes[Index];
        const uint16 Second = Bytes[Index + 1];
        Units.Add(static_cast<UTF16CHAR>(bBigEndian ? (First << 8) | Second : (Second << 8) | First));
    }
    return StringConv::Utf16ToUtf8(Units.GetData(), Units.Num());
}
} // namespace

namespace StringConv
{
bool IsValidUtf8(std::string_view Text)
{
    size_t Index = 0;
    while (Index < Text.size())
    {
        uint32 CodePoint = 0;
        const int32 Length = DecodeUtf8(Text, Index, CodePoint);
        if (Length == 0)
        {
            return false;
        }
        Index += static_cast<size_t>(Length);
    }
    return true;
}

void AppendCodePoint(FString& Out, uint32 CodePoint)
{
    if (CodePoint > 0x10FFFF || IsSurrogate(CodePoint))
    {
        // Surrogates and values past U+10FFFF have no UTF-8 form; with them replaced, the appended
        // bytes are valid UTF-8.
        CodePoint = ReplacementCharacter;
    }
    if (CodePoint < 0x80)
    {
        Out.AppendChar(static_cast<char>(CodePoint));
    }
    else if (CodePoint < 0x800)
    {
        // The lead byte marks the length and holds the top bits, and each further byte carries
        // six: 0xE9 becomes C3 A9.
        Out.AppendChar(static_cast<char>(0xC0 | (CodePoint >> 6)));
        Out.AppendChar(static_cast<char>(0x80 | (CodePoint & 0x3F)));
    }
    else if (CodePoint < 0x10000)
    {
        Out.AppendChar(static_cast<char>(0xE0 | (CodePoint >> 12)));
        Out.AppendChar(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
        Out.AppendChar(static_cast<char>(0x80 | (CodePoint & 0x3F)));
    }
    else
    {
        Out.AppendChar(static_cast<char>(0xF0 | (CodePoint >> 18)));
        Out.AppendChar(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
        Out.AppendChar(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
        Out.AppendChar(static_cast<char>(0x80 | (CodePoint & 0x3F)));
    }
}

FString Utf16ToUtf8(const UTF16CHAR* Text, int32 Count)
{
    FString Out;
    if (Text == nullptr || Count <= 0)
    {
        return Out;
    }
    // A lower bound, as each unit yields at least one byte; other than ASCII takes more.
    Out.Reserve(Count);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        const uint32 Unit = Text[Index];
        const bool bHighSurrogate = Unit >= 0xD800 && Unit <= 0xDBFF;
        const bool bLowNext = Index + 1 < Count && Text[Index + 1] >= 0xDC00 && Text[Index + 1] <= 0xDFFF;
        if (bHighSurrogate && bLowNext)
        {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            AppendCodePoint(Out, 0x10000 + ((Unit - 0xD800) << 10) + (Text[Index + 1] - 0xDC00));
            ++Index;
            continue;
        }
        // A half without its partner is replaced by itself, and the unit after it is read afresh.
        AppendCodePoint(Out, IsSurrogate(Unit) ? ReplacementCharacter : Unit);
    }
    return Out;
}

TArray<UTF16CHAR> Utf8ToUtf16(std::string_view Text)
{
    TArray<UTF16CHAR> Out;
    // Enough for any input, since no sequence yields more units than it has bytes.
    Out.Reserve(static_cast<int32>(Text.size()));
    size_t Index = 0;
    while (Index < Text.size())
    {
        uint32 CodePoint = ReplacementCharacter;
        const int32 Length = DecodeUtf8(Text, Index, CodePoint);
        // A malformed sequence gives up only its first byte: E2 82 41 becomes two replacement
        // characters and then A.
        Index += Length > 0 ? static_cast<size_t>(Length) : 1;
        if (Length == 0)
        {
            CodePoint = ReplacementCharacter;
        }
        if (CodePoint >= 0x10000)
        {
            // The reverse of the pairing in Utf16ToUtf8: 0x1F600 leaves 0xF600, which splits into
            // D83D and DE00.
            const uint32 Offset = CodePoint - 0x10000;
            Out.Add(static_cast<UTF16CHAR>(0xD800 + (Offset >> 10)));
            Out.Add(static_cast<UTF16CHAR>(0xDC00 + (Offset & 0x3FF)));
        }
        else
        {
            Out.Add(static_cast<UTF16CHAR>(CodePoint));
        }
    }
    return Out;
}

FString Latin1ToUtf8(std::string_view Text)
{
    FString Out;
    Out.Reserve(static_cast<int32>(Text.size()));
    for (const char Character : Text)
    {
        // Latin-1 bytes equal the first 256 code points. The cast to uint8 matters where char is
        // signed, as 0xE9 would otherwise turn into a huge value.
        AppendCodePoint(Out, static_cast<uint8>(Character));
    }
    return Out;
}

FString BytesToText(const uint8* Bytes, int64 Num)
{
    if (Bytes == nullptr || Num <= 0)
    {
        return FString();
    }
    // A byte order mark decides first. FF and FE never occur in UTF-8, so this cannot misjudge
    // valid UTF-8 text.
    if (Num >= 2 && Bytes[0] == 0xFF && Bytes[1] == 0xFE)
    {
        return Utf16BytesToUtf8(Bytes + 2, Num - 2, false);
    }
    if (Num >= 2 && Bytes[0] == 0xFE && Bytes[1] == 0xFF)
    {
        return Utf16BytesToUtf8(Bytes + 2, Num - 2, true);
    }
    int64 Start = 0;
    if (Num >= 3 && Bytes[0] == 0xEF && Bytes[1] == 0xBB && Bytes[2] == 0xBF)
    {
        Start = 3;
    }
    const std::string_view Text(reinterpret_cast<const char*>(Bytes + Start),
                                static_cast<size_t>(Num - Start));
    // Decided for the text as a whole: a single malformed byte makes all of it Latin-1, and each
    // byte above 0x7F then becomes a character of its own.
    return IsValidUtf8(Text) ? FString(Text) : Latin1ToUtf8(Text);
}
} // namespace StringConv

/*
 * Writes JSON events as text through a fixed staging buffer, covering the cases the inline header
 * code passes on. Each event places a comma if a value came before it, puts its text in the
 * staging buffer and sets bAfterValue for the next event. Quoted takes the cheapest route that
 * fits a string: a checked copy, a library dump for invalid UTF-8, or escaping byte by byte.
 * Finish hands the staged bytes to Write, which also takes texts larger than the buffer directly,
 * and the output is complete only after the last Finish.
 */
#include "JsonTextSink.h"

#include "JsonByteScan.h"
#include "Misc/Crc.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace
{
// Well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view Text)
{
    const auto* Bytes = reinterpret_cast<const unsigned char*>(Text.data());
    const size_t Size = Text.size();
    for (size_t Index = 0; Index < Size;)
    {
        const unsigned char Lead = Bytes[Index];
        if (Lead < 0x80)
        {
            ++Index;
            continue;
        }
        size_t Length = 0;
        uint32 Code = 0;
        if ((Lead & 0xE0) == 0xC0)
        {
            Length = 2;
            Code = Lead & 0x1F;
        }
        else if ((Lead & 0xF0) == 0xE0)
        {
            Length = 3;
            Code = Lead & 0x0F;
        }
        else if ((Lead & 0xF8) == 0xF0)
        {
            Length = 4;
            Code = Lead & 0x07;
        }
        else
        {
            return false;
        }
        // A sequence cut off by the end of the text is rejected here, before the loop below could
        // read past it.
        if (Index + Length > Size)
        {
            return false;
        }
        for (size_t Next = 1; Next < Length; ++Next)
        {
            const unsigned char Continuation = Bytes[Index + Next];
            if ((Continuation & 0xC0) != 0x80)
            {
                return false;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            Code = (Code << 6) | (Continuation & 0x3F);
        }
        // Indexed by sequence length, the least code that needs that many bytes. C0 AF decodes to
        // 0x2F, below 0x80, so it is rejected as an overlong form.
        constexpr uint32 Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (Code < Smallest[Length] || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        {
            return false;
        }
        Index += Length;
    }
    return true;
}

// The shortest text of Value at At (room up to Limit, two bytes more), with ".0" after a whole
// number so that it reads back as a floating-point number.
template <class T> char* ShortestNumberText(char* At, char* Limit, T Value)
{
    char* End = std::to_chars(At, Limit, Value).ptr;
    bool bWhole = true;
    for (const char* Digit = At; Digit != End; ++Digit)
    {
        // An exponent also marks a floating-point number, so 1e+20 stays as it is while 3 becomes
        // 3.0.
        bWhole = bWhole && *Digit != '.' && *Digit != 'e';
    }
    if (bWhole)
    {
        *End++ = '.';
        *End++ = '0';
    }
    return End;
}
} // namespace

FJsonKey::FJsonKey(std::string_view InName)
    : Name(InName), bPlain(JsonByteScan::PlainStringRunEnd(InName, 0) == InName.size())
{
}

const FJsonKey& FJsonKey::MapPairKey()
{
    static const FJsonKey Key("Key");
    return Key;
}

const FJsonKey& FJsonKey::MapPairValue()
{
    static const FJsonKey Key("Value");
    return Key;
}

void FJsonTextSink::Write(std::string_view Text)
{
    // The checksum continues from its previous value, so pieces must arrive here in output order,
    // each once.
    if (TextCrc)
    {
        *TextCrc = FCrc::MemCrc32(Text.data(), static_cast<int32>(Text.size()), *TextCrc);
    }
    if (OutBytes)
    {
        OutBytes->Append(reinterpret_cast<const uint8*>(Text.data()), static_cast<int32>(Text.size()));
    }
    else
    {
        OutText->append(Text);
    }
}

void FJsonTextSink::Finish()
{
    // With nothing staged this does nothing, so calling it again, as the destructor does, is
    // harmless.
    if (Used > 0)
    {
        Write(std::string_view(Staging, Used));
        Used = 0;
    }
}

void FJsonTextSink::Quoted(std::string_view Value)
{
    // Most strings are plain ASCII with nothing to escape: those go in whole, checked as they are
    // copied.
    if (Value.size() + 2 <= StagingBytes - Used)
    {
        // Used moves only after the whole copy succeeds. A failed copy leaves stray bytes past
        // Used, which later writes overwrite.
        char* const At = Staging + Used;
        At[0] = '"';
        if (JsonByteScan::CopyPlainString(At + 1, Value.data(), Value.size()))
        {
            At[Value.size() + 1] = '"';
            Used += Value.size() + 2;
            return;
        }
    }
    else if (JsonByteScan::PlainStringRunEnd(Value, 0) == Value.size())
    {
        Put('"');
        Put(Value);
        Put('"');
        return;
    }
    if (!IsValidUtf8(Value))
    {
        // The dump brings its own quotes, and the replace handler substitutes bad bytes where the
        // default one would throw.
        Put(nlohmann::json(std::string(Value))
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    Put('"');
    for (const char Character : Value)
    {
        // char may be signed, so the unsigned copy keeps UTF-8 bytes from 0x80 up out of the
        // control range tested below.
        const auto Byte = static_cast<unsigned char>(Character);
        switch (Character)
        {
        case '"':
            Put("\\\"");
            continue;
        case '\\':
            Put("\\\\");
            continue;
        case '\b':
            Put("\\b");
            continue;
        case '\f':
            Put("\\f");
            continue;
        case '\n':
            Put("\\n");
            continue;
        case '\r':
            Put("\\r");
            continue;
        case '\t':
            Put("\\t");
            continue;
        default:
            break;
        }
        if (Byte < 0x20)
        {
            Put("\\u00");
            Put(Hex[Byte >> 4]);
            Put(Hex[Byte & 0x0F]);
            continue;
        }
        Put(Character);
    }
    Put('"');
}

void FJsonTextSink::Null()
{
    Separate();
    Put("null");
    bAfterValue = true;
}

char* FJsonTextSink::GeneralNumberText(char* At, float Value)
{
    // The limit stops two bytes short to leave room for the ".0" that may be added.
    return ShortestNumberText(At, At + MaxNumberBytes - 2, Value);
}

char* FJsonTextSink::GeneralNumberText(char* At, double Value)
{
    return ShortestNumberText(At, At + MaxNumberBytes - 2, Value);
}

void FJsonTextSink::Double(double Value)
{
    char* const At = ValueAt(Room(1 + MaxNumberBytes));
    ValueEnds(GeneralNumberText(At, Value));
}

void FJsonTextSink::OtherString(std::string_view Value)
{
    Separate();
    Quoted(Value);
    bAfterValue = true;
}

void FJsonTextSink::NameString(std::string_view Base, int32 Number)
{
    // A numbered name is written from its base and number, with no text of its own made.
    if (FJsonShortText::Fits(Base.size() + 2) && JsonByteScan::PlainStringRunEnd(Base, 0) == Base.size())
    {
        // The comma is always included; PlainNameString skips it when no value comes before. With
        // the quote it takes two bytes, so a base of up to 30 bytes fits.
        FJsonShortText CommaQuoteBase;
        CommaQuoteBase.Append(",\"");
        CommaQuoteBase.Append(Base);
        PlainNameString(CommaQuoteBase, Number);
        return;
    }
    SpelledNameString(Base, Number);
}

void FJsonTextSink::SpelledNameString(std::string_view Base, int32 Number)
{
    String(FNameText(Base, Number).Get());
}

void FJsonTextSink::Document(const nlohmann::json& Value)
{
    Separate();
    Put(Value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    bAfterValue = true;
}

void FJsonTextSink::Key(std::string_view Key)
{
    Separate();
    Quoted(Key);
    Put(':');
    // The value after the colon must not get a comma, so the flag is cleared although text was
    // just written.
    bAfterValue = false;
}


/*
 * Converts 128-bit guids to and from text and draws random ones. ToString and ParseExact branch on
 * the format: two formats have an encoding of their own, the rest go through a shared pattern.
 * Parse works out the format from the text and hands over to ParseExact. The readers build their
 * value in a local and assign the output on success alone; ParseExact invalidates it on failure,
 * while LexTryParseString leaves its output as it was. The random generator in NewGuid is shared
 * by all callers, behind a mutex.
 */
#include "Misc/Guid.h"

#include <array>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

namespace
{
// The hexadecimal forms are written and read through one pattern per form: 'X' stands for one
// hexadecimal digit, every other character must appear as it stands. All patterns hold the 32
// digits of A, B, C and D in that order.
constexpr std::string_view DigitsPattern = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
constexpr std::string_view HyphensPattern = "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX";
constexpr std::string_view BracesPattern = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
constexpr std::string_view ParenthesesPattern = "(XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX)";
// The small 'x' of each "0x" is a literal, since the placeholder is the capital letter; a text
// with "0X" is therefore refused.
constexpr std::string_view HexValuesPattern =
    "{0xXXXXXXXX,0xXXXX,0xXXXX,{0xXX,0xXX,0xXX,0xXX,0xXX,0xXX,0xXX,0xXX}}";
constexpr std::string_view UniqueObjectPattern = "XXXXXXXX-XXXXXXXX-XXXXXXXX-XXXXXXXX";

constexpr std::string_view UpperDigits = "0123456789ABCDEF";
constexpr std::string_view LowerDigits = "0123456789abcdef";
// A character's position is its six-bit value, so reordering would change the meaning of short
// forms already written.
constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view Base36Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// 128 bits at six per character: 21 characters hold 126 bits and one more carries the last 2.
constexpr int32 ShortLength = 22;
// 36^24 is below 2^128 and 36^25 above it, so 25 digits are the fewest that hold any guid.
constexpr int32 Base36Length = 25;

std::string_view PatternOf(EGuidFormats Format)
{
    switch (Format)
    {
    case EGuidFormats::Digits:
    case EGuidFormats::DigitsLower:
        return DigitsPattern;
    case EGuidFormats::DigitsWithHyphens:
    case EGuidFormats::DigitsWithHyphensLower:
        return HyphensPattern;
    case EGuidFormats::DigitsWithHyphensInBraces:
        return BracesPattern;
    case EGuidFormats::DigitsWithHyphensInParentheses:
        return ParenthesesPattern;
    case EGuidFormats::HexValuesInBraces:
        return HexValuesPattern;
    case EGuidFormats::UniqueObjectGuid:
        return UniqueObjectPattern;
    default:
        // Short and Base36Encoded have no pattern. ParseExact takes the empty view as a failure.
        return {};
    }
}

bool IsLowerCaseForm(EGuidFormats Format)
{
    return Format == EGuidFormats::DigitsLower || Format == EGuidFormats::DigitsWithHyphensLower;
}

// Copies the pattern and overwrites its placeholders in order, so separators need no code of their
// own. DigitIndex counts digits, not characters: digit 9 is in word 9 / 8 = 1, that is B, with
// shift 28 - 4 * 1 = 24, its second-highest digit.
FString WritePattern(const FGuid& Guid, std::string_view Pattern, bool bLowerCase)
{
    const std::string_view Alphabet = bLowerCase ? LowerDigits : UpperDigits;
    std::string Result(Pattern);
    int32 DigitIndex = 0;
    for (char& Character : Result)
    {
        if (Character != 'X')
        {
            continue;
        }
        const uint32 Word = Guid[DigitIndex / 8];
        const int32 Shift = 28 - 4 * (DigitIndex % 8);
        Character = Alphabet[(Word >> Shift) & 0xF];
        ++DigitIndex;
    }
    return FString(std::move(Result));
}

bool ReadPattern(std::string_view Text, std::string_view Pattern, FGuid& OutGuid)
{
    if (Text.size() != Pattern.size())
    {
        return false;
    }
    FGuid Result;
    int32 DigitIndex = 0;
    for (size_t Index = 0; Index < Pattern.size(); ++Index)
    {
        if (Pattern[Index] != 'X')
        {
            if (Text[Index] != Pattern[Index])
            {
                return false;
            }
            continue;
        }
        const int32 Value = FChar::HexDigitValue(Text[Index]);
        if (Value < 0)
        {
            return false;
        }
        // Each digit pushes the earlier ones up by four bits, so '1' then 'A' gives 0x1A, and
        // after eight digits the first one is at the top of the word.
        Result[DigitIndex / 8] = (Result[DigitIndex / 8] << 4) | static_cast<uint32>(Value);
        ++DigitIndex;
    }
    OutGuid = Result;
    return true;
}

// Lowest byte of A first: A = 0x11223344 starts the array with 44 33 22 11, whatever the byte
// order of the host. ReadShort undoes this order, so the two must change together.
std::array<uint8, 16> LittleEndianBytes(const FGuid& Guid)
{
    std::array<uint8, 16> Bytes{};
    for (int32 Index = 0; Index < 16; ++Index)
    {
        Bytes[Index] = static_cast<uint8>(Guid[Index / 4] >> (8 * (Index % 4)));
    }
    return Bytes;
}

FString WriteShort(const FGuid& Guid)
{
    const std::array<uint8, 16> Bytes = LittleEndianBytes(Guid);
    std::string Result;
    Result.reserve(ShortLength);
    uint32 Buffer = 0;
    int32 BufferedBits = 0;
    for (uint8 Byte : Bytes)
    {
        Buffer = (Buffer << 8) | Byte;
        BufferedBits += 8;
        // At most 4 bits are left from the byte before, so 12 can be waiting and give two
        // characters. A first byte of 0x44 gives its top six bits, 17, as 'R' and leaves 2 bits.
        while (BufferedBits >= 6)
        {
            BufferedBits -= 6;
            Result += Base64Alphabet[(Buffer >> BufferedBits) & 0x3F];
        }
    }
    // 128 bits leave 2 over: they make the last character, padded with zero bits.
    Result += Base64Alphabet[(Buffer << (6 - BufferedBits)) & 0x3F];
    return FString(std::move(Result));
}

bool ReadShort(std::string_view Text, FGuid& OutGuid)
{
    if (Text.size() != ShortLength)
    {
        return false;
    }
    std::array<uint8, 16> Bytes{};
    int32 ByteIndex = 0;
    uint32 Buffer = 0;
    int32 BufferedBits = 0;
    for (char Character : Text)
    {
        const size_t Value = Base64Alphabet.find(Character);
        if (Value == std::string_view::npos)
        {
            return false;
        }
        Buffer = (Buffer << 6) | static_cast<uint32>(Value);
        BufferedBits += 6;
        // At most one byte becomes complete per character. 22 characters bring 132 bits; 16 bytes
        // take 128 and leave the 4 padding bits for the check below.
        if (BufferedBits >= 8 && ByteIndex < 16)
        {
            BufferedBits -= 8;
            Bytes[ByteIndex++] = static_cast<uint8>(Buffer >> BufferedBits);
        }
    }
    // The padding bits of the last character must be zero, so that each guid has one short form.
    if ((Buffer & ((1u << BufferedBits) - 1)) != 0)
    {
        return false;
    }
    FGuid Result;
    for (int32 Index = 0; Index < 16; ++Index)
    {
        // ORs the bytes in, which counts on a default FGuid being all zero.
        Result[Index / 4] |= static_cast<uint32>(Bytes[Index]) << (8 * (Index % 4));
    }
    OutGuid = Result;
    return true;
}

using FUInt128 = unsigned __int128;

FUInt128 ToUInt128(const FGuid& Guid)
{
    return (static_cast<FUInt128>(Guid.A) << 96) | (static_cast<FUInt128>(Guid.B) << 64) |
           (static_cast<FUInt128>(Guid.C) << 32) | static_cast<FUInt128>(Guid.D);
}

FString WriteBase36(const FGuid& Guid)
{
    std::string Result(Base36Length, '0');
    FUInt128 Value = ToUInt128(Guid);
    // Fills digits from the right and stops when nothing is left, so leading zeros come from the
    // initial text. The value 37 ends in "11": 37 % 36 is 1 and 37 / 36 is 1.
    for (int32 Index = Base36Length - 1; Index >= 0 && Value != 0; --Index)
    {
        Result[Index] = Base36Alphabet[static_cast<size_t>(Value % 36)];
        Value /= 36;
    }
    return FString(std::move(Result));
}

bool ReadBase36(std::string_view Text, FGuid& OutGuid)
{
    if (Text.size() != Base36Length)
    {
        return false;
    }
    const FUInt128 Max = ~static_cast<FUInt128>(0);
    FUInt128 Value = 0;
    for (char Character : Text)
    {
        const size_t Digit = Base36Alphabet.find(FChar::ToUpper(Character));
        if (Digit == std::string_view::npos)
        {
            return false;
        }
        // Tested before multiplying, because unsigned arithmetic would wrap silently and turn a
        // too large number into a wrong guid. Value * 36 + Digit fits exactly when Value is at
        // most (Max - Digit) / 36, rounded down.
        if (Value > (Max - Digit) / 36)
        {
            return false; // more than 128 bits
        }
        Value = Value * 36 + Digit;
    }
    OutGuid = FGuid(static_cast<uint32>(Value >> 96), static_cast<uint32>(Value >> 64),
                    static_cast<uint32>(Value >> 32), static_cast<uint32>(Value));
    return true;
}

// Picks the form of a text from its length and first character, as Parse accepts them.
bool DetectFormat(std::string_view Text, EGuidFormats& OutFormat)
{
    switch (Text.size())
    {
    // The lengths serve as case labels, so forms of equal length have to share a case, as braces
    // and parentheses do. The lower-case formats are not reported: they share their patterns with
    // the upper-case ones.
    case DigitsPattern.size():
        OutFormat = EGuidFormats::Digits;
        return true;
    case UniqueObjectPattern.size():
        OutFormat = EGuidFormats::UniqueObjectGuid;
        return true;
    case HyphensPattern.size():
        OutFormat = EGuidFormats::DigitsWithHyphens;
        return true;
    case BracesPattern.size():
        // Both forms have 38 characters. Any first character but '(' is taken as the brace form,
        // and ReadPattern refuses it later if it is not '{'.
        OutFormat = Text[0] == '(' ? EGuidFormats::DigitsWithHyphensInParentheses
                                   : EGuidFormats::DigitsWithHyphensInBraces;
        return true;
    case HexValuesPattern.size():
        OutFormat = EGuidFormats::HexValuesInBraces;
        return true;
    case ShortLength:
        OutFormat = EGuidFormats::Short;
        return true;
    case Base36Length:
        OutFormat = EGuidFormats::Base36Encoded;
        return true;
    default:
        return false;
    }
}
} // namespace

uint32& FGuid::operator[](int32 Index)
{
    check(Index >= 0 && Index < 4);
    switch (Index)
    {
    case 0:
        return A;
    case 1:
        return B;
    case 2:
        return C;
    default:
        return D;
    }
}

const uint32& FGuid::operator[](int32 Index) const
{
    return const_cast<FGuid&>(*this)[Index];
}

FString FGuid::ToString(EGuidFormats Format) const
{
    if (Format == EGuidFormats::Short)
    {
        return WriteShort(*this);
    }
    if (Format == EGuidFormats::Base36Encoded)
    {
        return WriteBase36(*this);
    }
    if (Format == EGuidFormats::Digits || Format == EGuidFormats::DigitsLower)
    {
        // The plain form, written directly: graph nodes and paths are named by it.
        const char* const HexDigits =
            Format == EGuidFormats::Digits ? "0123456789ABCDEF" : "0123456789abcdef";
        const uint32 Words[4] = {A, B, C, D};
        std::string Text(32, '0');
        for (int32 Word = 0; Word < 4; ++Word)
        {
            for (int32 Digit = 0; Digit < 8; ++Digit)
            {
                Text[static_cast<size_t>(Word * 8 + Digit)] = HexDigits[(Words[Word] >> (28 - 4 * Digit)) & 0xF];
            }
        }
        return FString(std::move(Text));
    }
    return WritePattern(*this, PatternOf(Format), IsLowerCaseForm(Format));
}

FGuid FGuid::NewGuid()
{
    static std::mutex GeneratorMutex;
    // Seeded once, on the first call; initialization of a static local is thread-safe, so it can
    // precede the lock.
    static std::mt19937_64 Generator = []
    {
        std::random_device Device;
        std::seed_seq Seed{Device(), Device(), Device(), Device()};
        return std::mt19937_64(Seed);
    }();

    std::lock_guard<std::mutex> Lock(GeneratorMutex);
    FGuid Result;
    // Draws again in the rare case that the result is not valid. To run at all, the loop counts on
    // a default FGuid being invalid.
    while (!Result.IsValid())
    {
        const uint64 High = Generator();
        const uint64 Low = Generator();
        Result = FGuid(static_cast<uint32>(High >> 32), static_cast<uint32>(High),
                       static_cast<uint32>(Low >> 32), static_cast<uint32>(Low));
    }
    return Result;
}

bool FGuid::Parse(const FString& GuidString, FGuid& OutGuid)
{
    EGuidFormats Format = EGuidFormats::Digits;
    if (!DetectFormat(GuidString.View(), Format))
    {
        OutGuid.Invalidate();
        return false;
    }
    return ParseExact(GuidString, Format, OutGuid);
}

bool FGuid::ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid)
{
    const std::string_view Text = GuidString.View();
    bool bParsed = false;
    if (Format == EGuidFormats::Short)
    {
        bParsed = ReadShort(Text, OutGuid);
    }
    else if (Format == EGuidFormats::Base36Encoded)
    {
        bParsed = ReadBase36(Text, OutGuid);
    }
    else
    {
        const std::string_view Pattern = PatternOf(Format);
        // Without the test for an empty pattern, an empty text would match it and count as parsed.
        bParsed = !Pattern.empty() && ReadPattern(Text, Pattern, OutGuid);
    }
    if (!bParsed)
    {
        OutGuid.Invalidate();
    }
    return bParsed;
}

bool LexTryParseString(FGuid& OutGuid, const char* Text)
{
    // Parse invalidates its output on failure; the local keeps that from reaching the caller's
    // value.
    FGuid Parsed;
    if (!Text || !FGuid::Parse(FString(Text), Parsed))
    {
        return false;
    }
    OutGuid = Parsed;
    return true;
}

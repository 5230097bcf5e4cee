// FJsonTextSink: writes the events as compact JSON text as they come, appended to a string or to
// bytes. The text reads back as the same values as the document form would give (numbers in their
// shortest form, strings as UTF-8 with the control characters escaped, invalid UTF-8 replaced).
// The text is staged in a small buffer of the sink's own and moves to the string or bytes each
// time the buffer fills, so no second copy of the whole text is held; Finish (or the destructor)
// moves the rest.
//
// The common events (numbers, bools, brackets, short plain strings and names, checked keys) are
// written here in the header, straight into the staging buffer, so that a writer holding the sink
// by its own type has them inlined; the rest are in JsonTextSink.cpp.
#pragma once

#include "Containers/Array.h"
#include "JsonByteScan.h"
#include "JsonSink.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace JsonTextSinkDetail
{
// The decimal digits of Value at At (at most 10), two at a time from a table; returns their end.
inline char* DecimalText(char* At, uint32 Value)
{
    static constexpr char Pairs[] = "0001020304050607080910111213141516171819"
                                    "2021222324252627282930313233343536373839"
                                    "4041424344454647484950515253545556575859"
                                    "6061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    const int32 Digits = Value < 10u          ? 1
                         : Value < 100u       ? 2
                         : Value < 1000u      ? 3
                         : Value < 10000u     ? 4
                         : Value < 100000u    ? 5
                         : Value < 1000000u   ? 6
                         : Value < 10000000u  ? 7
                         : Value < 100000000u ? 8
                         : Value < 1000000000u ? 9
                                               : 10;
    char* const End = At + Digits;
    char* Out = End;
    while (Value >= 100u)
    {
        const uint32 Pair = (Value % 100u) * 2u;
        Value /= 100u;
        Out -= 2;
        Out[0] = Pairs[Pair];
        Out[1] = Pairs[Pair + 1];
    }
    if (Value >= 10u)
    {
        Out[-2] = Pairs[Value * 2u];
        Out[-1] = Pairs[Value * 2u + 1u];
    }
    else
    {
        Out[-1] = static_cast<char>('0' + Value);
    }
    return End;
}

// The shortest text of a float (what std::to_chars writes, with ".0" after a whole number) for the
// floats whose shortest text is their exact decimal value: whole numbers of sixteenths small enough
// that the float's spacing is finer than the last decimal digit of that value (so no shorter
// decimal reads back as the same float), and whole numbers without four trailing zeros (which
// std::to_chars may write in exponent form). Writes at most 16 bytes at At and returns their end,
// or returns null (nothing written) for any other float; zero and non-finite values are others.
inline char* ShortFloatText(char* At, float Value)
{
    // Scaling by a power of two is exact; the range check also turns away NaN.
    const float Scaled = Value * 16.0f;
    if (!(Scaled > -268435456.0f && Scaled < 268435456.0f)) // 2^24 sixteenths
    {
        return nullptr;
    }
    const int32 Sixteenths = static_cast<int32>(Scaled);
    if (static_cast<float>(Sixteenths) != Scaled || Sixteenths == 0)
    {
        return nullptr;
    }
    const uint32 Magnitude = static_cast<uint32>(Sixteenths < 0 ? -Sixteenths : Sixteenths);
    const uint32 Whole = Magnitude >> 4;
    const uint32 Fraction = Magnitude & 15u;
    // The bound of the whole part for each count of binary fraction digits (0 to 4): the float's
    // spacing must stay below ten units of the value's last decimal digit (a last digit of 5 for
    // fractions, so any shorter decimal is at least half that spacing away). Every float this
    // writes was checked against std::to_chars, and the next power of two fails for each count.
    static constexpr uint32 WholeLimit[5] = {1u << 24, 1u << 23, 1u << 20, 1u << 17, 1u << 14};
    const int32 FractionBits = Fraction ? 4 - std::countr_zero(Fraction) : 0;
    if (Whole >= WholeLimit[FractionBits] || (Fraction == 0 && Whole % 10000u == 0))
    {
        return nullptr;
    }
    *At = '-';
    At += Sixteenths < 0 ? 1 : 0;
    At = DecimalText(At, Whole);
    *At++ = '.';
    if (Fraction == 0)
    {
        *At++ = '0';
        return At;
    }
    // Sixteenths as four decimal digits (1/16 = 0.0625), of which a fraction of N binary digits
    // has N (the last one a 5).
    const uint32 Digits = Fraction * 625u;
    At[0] = static_cast<char>('0' + Digits / 1000u);
    At[1] = static_cast<char>('0' + Digits / 100u % 10u);
    At[2] = static_cast<char>('0' + Digits / 10u % 10u);
    At[3] = static_cast<char>('0' + Digits % 10u);
    return At + FractionBits;
}
} // namespace JsonTextSinkDetail

// A short text (at most Capacity bytes) kept in a buffer with room to spare, so that the sink
// copies it with the same few fixed-size moves whatever its length: a member's key with the comma
// before it, a run of names' opening quote and base.
struct FJsonShortText
{
    static constexpr SIZE_T Capacity = 32;

    static bool Fits(SIZE_T Size) { return Size <= Capacity; }
    // Adds Text at the end; the whole must fit.
    void Append(std::string_view Text)
    {
        std::memcpy(Bytes + Size, Text.data(), Text.size());
        Size += Text.size();
    }
    std::string_view View() const { return std::string_view(Bytes, Size); }

    // A copy of Capacity bytes may start one byte in.
    char Bytes[Capacity + 8] = {};
    SIZE_T Size = 0;
};

class FJsonTextSink final : public FJsonSink
{
public:
    static constexpr SIZE_T StagingBytes = 4096;

    explicit FJsonTextSink(std::string& InOut) : OutText(&InOut) {}
    explicit FJsonTextSink(TArray<uint8>& InOut) : OutBytes(&InOut) {}
    // Bytes with the CRC-32 (FCrc::MemCrc32) of the text carried on in OutTextCrc as each piece
    // moves out of the staging buffer, while the piece is still at hand.
    FJsonTextSink(TArray<uint8>& InOut, uint32& OutTextCrc) : OutBytes(&InOut), TextCrc(&OutTextCrc) {}
    ~FJsonTextSink() override { Finish(); }
    FJsonTextSink(const FJsonTextSink&) = delete;
    FJsonTextSink& operator=(const FJsonTextSink&) = delete;

    // Moves what the staging buffer still holds to the output.
    void Finish();

    void Null() override;
    void Bool(bool Value) override
    {
        char* const At = ValueAt(Room(1 + 5));
        std::memcpy(At, Value ? "true" : "false", 5);
        ValueEnds(At + (Value ? 4 : 5));
    }
    void Int(int64 Value) override
    {
        char* At = ValueAt(Room(1 + MaxNumberBytes));
        if (Value >= -int64(0xFFFFFFFF) && Value <= int64(0xFFFFFFFF))
        {
            *At = '-';
            At += Value < 0 ? 1 : 0;
            ValueEnds(JsonTextSinkDetail::DecimalText(At, static_cast<uint32>(Value < 0 ? -Value : Value)));
            return;
        }
        ValueEnds(std::to_chars(At, At + MaxNumberBytes, Value).ptr);
    }
    void UInt(uint64 Value) override
    {
        char* const At = ValueAt(Room(1 + MaxNumberBytes));
        ValueEnds(Value <= 0xFFFFFFFFu ? JsonTextSinkDetail::DecimalText(At, static_cast<uint32>(Value))
                                       : std::to_chars(At, At + MaxNumberBytes, Value).ptr);
    }
    void Double(double Value) override;
    // The float's own shortest text: the text of the double the base class would write.
    void Float(float Value) override
    {
        char* const At = ValueAt(Room(1 + MaxNumberBytes));
        char* const End = JsonTextSinkDetail::ShortFloatText(At, Value);
        ValueEnds(End ? End : GeneralNumberText(At, Value));
    }
    void String(std::string_view Value) override
    {
        // A plain string that fits goes in whole, checked as it is copied.
        if (Value.size() + 3 <= StagingBytes - Used) // comma and quotes
        {
            char* const At = ValueAt(Staging + Used);
            *At = '"';
            if (JsonByteScan::CopyPlainString(At + 1, Value.data(), Value.size()))
            {
                At[Value.size() + 1] = '"';
                ValueEnds(At + Value.size() + 2);
                return;
            }
        }
        OtherString(Value);
    }
    void NameString(std::string_view Base, int32 Number) override;
    // The same for a plain base (printable ASCII without quotes or backslashes), given as a comma,
    // the opening quote and the base: made once for a run of names of one base.
    void PlainNameString(const FJsonShortText& CommaQuoteBase, int32 Number)
    {
        if (Number < 0)
        {
            SpelledNameString(CommaQuoteBase.View().substr(2), Number);
            return;
        }
        constexpr SIZE_T MaxSuffixBytes = 1 + 10 + 1; // '_', the digits of a positive int32, '"'
        char* At = Room(FJsonShortText::Capacity + MaxSuffixBytes);
        const SIZE_T Skip = bAfterValue ? 0 : 1;
        std::memcpy(At, CommaQuoteBase.Bytes + Skip, FJsonShortText::Capacity);
        At += CommaQuoteBase.Size - Skip;
        if (Number > 0)
        {
            *At++ = '_';
            At = JsonTextSinkDetail::DecimalText(At, static_cast<uint32>(Number - 1));
        }
        *At = '"';
        ValueEnds(At + 1);
    }
    void Document(const nlohmann::json& Value) override;

    void BeginObject() override { Open('{'); }
    void Key(std::string_view Key) override;
    void CheckedKey(const FJsonKey& Key) override
    {
        if (!Key.bPlain || Key.Name.size() + 4 > StagingBytes)
        {
            this->Key(Key.Name);
            return;
        }
        // The comma, the quoted name and the colon, with nothing to check.
        char* At = ValueAt(Room(Key.Name.size() + 4));
        *At = '"';
        JsonByteScan::CopyBytes(At + 1, Key.Name.data(), Key.Name.size());
        At += Key.Name.size() + 1;
        At[0] = '"';
        At[1] = ':';
        KeyEnds(At + 2);
    }
    // A plain key given as its whole text with the comma before it (,"Name":), made once per
    // member: the comma is left out when nothing comes before the key in its object.
    void KeyText(const FJsonShortText& CommaAndKey)
    {
        char* const At = Room(FJsonShortText::Capacity);
        const SIZE_T Skip = bAfterValue ? 0 : 1;
        std::memcpy(At, CommaAndKey.Bytes + Skip, FJsonShortText::Capacity);
        KeyEnds(At + CommaAndKey.Size - Skip);
    }
    void EndObject() override { Close('}'); }
    void BeginArray() override { Open('['); }
    void EndArray() override { Close(']'); }

private:
    // The most bytes a number's text takes: a sign, 17 digits, a point, an exponent and ".0".
    static constexpr SIZE_T MaxNumberBytes = 40;

    // Where the next Bytes go, with room for them (Bytes is at most StagingBytes): the staging
    // buffer is moved to the output first when they do not fit behind what it holds.
    char* Room(SIZE_T Bytes)
    {
        if (Bytes > StagingBytes - Used)
        {
            Finish();
        }
        return Staging + Used;
    }
    // Where a value or key starts that is to go at At: after a comma when it is not the first
    // of its container. At has room for the comma.
    char* ValueAt(char* At) const
    {
        *At = ',';
        return At + (bAfterValue ? 1 : 0);
    }
    void ValueEnds(char* End)
    {
        Used = static_cast<SIZE_T>(End - Staging);
        bAfterValue = true;
    }
    void KeyEnds(char* End)
    {
        Used = static_cast<SIZE_T>(End - Staging);
        bAfterValue = false;
    }
    void Open(char Bracket)
    {
        char* const At = ValueAt(Room(2));
        *At = Bracket;
        KeyEnds(At + 1);
    }
    void Close(char Bracket)
    {
        char* const At = Room(1);
        *At = Bracket;
        ValueEnds(At + 1);
    }
    // The shortest text of a finite number, with ".0" after a whole one so that it reads back as
    // a floating-point number; at most MaxNumberBytes at At.
    static char* GeneralNumberText(char* At, float Value);
    static char* GeneralNumberText(char* At, double Value);

    void OtherString(std::string_view Value);
    // A name's whole text made and written as a string.
    void SpelledNameString(std::string_view Base, int32 Number);
    // The comma before a value or key that is not the first of its container.
    void Separate()
    {
        if (bAfterValue)
        {
            Put(',');
        }
    }
    void Put(char Character)
    {
        if (Used == StagingBytes)
        {
            Finish();
        }
        Staging[Used++] = Character;
    }
    void Put(std::string_view Text)
    {
        if (Text.size() > StagingBytes - Used)
        {
            Finish();
            if (Text.size() > StagingBytes)
            {
                Write(Text);
                return;
            }
        }
        JsonByteScan::CopyBytes(Staging + Used, Text.data(), Text.size());
        Used += Text.size();
    }
    void Write(std::string_view Text);
    void Quoted(std::string_view Value);

    std::string* OutText = nullptr;
    TArray<uint8>* OutBytes = nullptr;
    uint32* TextCrc = nullptr;
    SIZE_T Used = 0;
    // True after a value or a closed container, false after an opening bracket or a key: a comma
    // goes before the next value or key exactly when it is true.
    bool bAfterValue = false;
    char Staging[StagingBytes] = {};
};

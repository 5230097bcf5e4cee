// Scans of JSON text eight bytes at a time, for the parser and the text writer. Each test sets the
// high bit of the bytes it finds; a borrow can mark bytes after a found one too, so only the first
// marked byte of a word is certain, and only it is used.
#pragma once

#include "CoreTypes.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace JsonByteScan
{
inline constexpr uint64 OneInEachByte = 0x0101010101010101ull;
inline constexpr uint64 HighBitOfEachByte = 0x8080808080808080ull;

inline uint64 LoadEightBytes(const char* At)
{
    uint64 Word;
    std::memcpy(&Word, At, sizeof(Word));
    return Word;
}

inline uint64 BytesEqualTo(uint64 Word, unsigned char Byte)
{
    const uint64 Difference = Word ^ (OneInEachByte * Byte);
    return (Difference - OneInEachByte) & ~Difference & HighBitOfEachByte;
}

// The bytes that need care inside a string: control characters, the quote, the backslash and
// every byte of a multi-byte UTF-8 sequence.
inline uint64 NotPlainStringBytes(uint64 Word)
{
    return (Word | ((Word - OneInEachByte * 0x20) & ~Word) | BytesEqualTo(Word, '"') |
            BytesEqualTo(Word, '\\')) &
           HighBitOfEachByte;
}

inline bool IsPlainStringCharacter(unsigned char Character)
{
    return Character >= 0x20 && Character < 0x80 && Character != '"' && Character != '\\';
}

// Exactly the bytes equal to Byte (no borrow reaches another byte).
inline uint64 ExactBytesEqualTo(uint64 Word, unsigned char Byte)
{
    constexpr uint64 Low7Bits = ~HighBitOfEachByte;
    const uint64 Difference = Word ^ (OneInEachByte * Byte);
    return ~(((Difference & Low7Bits) + Low7Bits) | Difference | Low7Bits);
}

// Each byte's high bit becomes the parity of the marks at and before it.
inline uint64 PrefixParity(uint64 Marks)
{
    Marks ^= Marks << 8;
    Marks ^= Marks << 16;
    Marks ^= Marks << 32;
    return Marks;
}

inline SIZE_T FirstMarkedByte(uint64 Marks)
{
    return static_cast<SIZE_T>(std::countr_zero(Marks)) / 8;
}

// The end of the run of plain string characters (printable ASCII other than the quote and the
// backslash) that starts at At.
inline SIZE_T PlainStringRunEnd(std::string_view Text, SIZE_T At)
{
    for (; At + 8 <= Text.size(); At += 8)
    {
        if (const uint64 Marks = NotPlainStringBytes(LoadEightBytes(Text.data() + At)))
        {
            return At + FirstMarkedByte(Marks);
        }
    }
    while (At < Text.size() && IsPlainStringCharacter(static_cast<unsigned char>(Text[At])))
    {
        ++At;
    }
    return At;
}

// The first of the given bytes at or after At (the end of the text when none is).
template <unsigned char... Bytes> SIZE_T FindFirstOf(std::string_view Text, SIZE_T At)
{
    for (; At + 8 <= Text.size(); At += 8)
    {
        const uint64 Word = LoadEightBytes(Text.data() + At);
        if (const uint64 Marks = (BytesEqualTo(Word, Bytes) | ...))
        {
            return At + FirstMarkedByte(Marks);
        }
    }
    while (At < Text.size() && ((static_cast<unsigned char>(Text[At]) != Bytes) && ...))
    {
        ++At;
    }
    return At;
}
} // namespace JsonByteScan

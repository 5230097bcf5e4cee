// Scans of JSON text eight bytes at a time, for the parser and the text writer. Each test sets the
// high bit of the bytes it finds; a borrow can mark bytes after a found one too, so only the first
// marked byte of a word is certain, and only it is used.
#pragma once

#include "CoreTypes.h"

#include <bit>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Copies Size bytes; the short sizes of names and keys with a few loads and stores instead of a call.
inline void CopyBytes(char* To, const char* From, SIZE_T Size)
{
    if (Size > 16)
    {
        std::memcpy(To, From, Size);
    }
    else if (Size >= 8)
    {
        const uint64 Head = LoadEightBytes(From);
        const uint64 Tail = LoadEightBytes(From + Size - 8);
        std::memcpy(To, &Head, 8);
        std::memcpy(To + Size - 8, &Tail, 8);
    }
    else if (Size >= 4)
    {
        uint32 Head;
        uint32 Tail;
        std::memcpy(&Head, From, 4);
        std::memcpy(&Tail, From + Size - 4, 4);
        std::memcpy(To, &Head, 4);
        std::memcpy(To + Size - 4, &Tail, 4);
    }
    else
    {
        for (SIZE_T Index = 0; Index < Size; ++Index)
        {
            To[Index] = From[Index];
        }
    }
}

// Byte for byte equal; the short sizes of names and keys with a few loads instead of a call.
inline bool SameBytes(const char* A, const char* B, SIZE_T Size)
{
    if (Size >= 8)
    {
        if (Size > 16)
        {
            return std::memcmp(A, B, Size) == 0;
        }
        return ((LoadEightBytes(A) ^ LoadEightBytes(B)) |
                (LoadEightBytes(A + Size - 8) ^ LoadEightBytes(B + Size - 8))) == 0;
    }
    if (Size >= 4)
    {
        uint32 Words[4];
        std::memcpy(&Words[0], A, 4);
        std::memcpy(&Words[1], A + Size - 4, 4);
        std::memcpy(&Words[2], B, 4);
        std::memcpy(&Words[3], B + Size - 4, 4);
        return ((Words[0] ^ Words[2]) | (Words[1] ^ Words[3])) == 0;
    }
    for (SIZE_T Index = 0; Index < Size; ++Index)
    {
        if (A[Index] != B[Index])
        {
            return false;
        }
    }
    return true;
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

inline SIZE_T FirstMarkedByte(uint64 Marks)
{
    return static_cast<SIZE_T>(std::countr_zero(Marks)) / 8;
}

// Of the sixteen bytes at At, those that need care inside a string, one bit each (bit 0: the
// first byte); exact, with no borrows. Without SSE2, eight bytes at a time below do the same.
[[gnu::always_inline]] inline uint32 NotPlainStringBytesOfSixteen(const char* At)
{
#if defined(__SSE2__)
    const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(At));
    // Compared as signed bytes, those from 0x80 up are below 0x20 too.
    const __m128i Control = _mm_cmplt_epi8(Bytes, _mm_set1_epi8(0x20));
    const __m128i Quote = _mm_cmpeq_epi8(Bytes, _mm_set1_epi8('"'));
    const __m128i Backslash = _mm_cmpeq_epi8(Bytes, _mm_set1_epi8('\\'));
    return static_cast<uint32>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(Control, Quote), Backslash)));
#else
    uint32 Mask = 0;
    for (int32 Index = 0; Index < 16; ++Index)
    {
        Mask |= IsPlainStringCharacter(static_cast<unsigned char>(At[Index])) ? 0u : 1u << Index;
    }
    return Mask;
#endif
}

// The end of the run of plain string characters (printable ASCII other than the quote and the
// backslash) that starts at At.
inline SIZE_T PlainStringRunEnd(std::string_view Text, SIZE_T At)
{
#if defined(__SSE2__)
    for (; At + 16 <= Text.size(); At += 16)
    {
        if (const uint32 Marks = NotPlainStringBytesOfSixteen(Text.data() + At))
        {
            return At + static_cast<SIZE_T>(std::countr_zero(Marks));
        }
    }
#endif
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

// Copies Size bytes and tells whether every one is a plain string character. Each byte is read
// once, from the source, and checked in the registers it is copied through (checking the copy
// would read bytes just stored in pieces, which the processor cannot forward to a wider load).
inline bool CopyPlainString(char* To, const char* From, SIZE_T Size)
{
#if defined(__SSE2__)
    if (Size >= 16)
    {
        const auto Piece = [To, From](SIZE_T At)
        {
            const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From + At));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(To + At), Bytes);
            const __m128i Control = _mm_cmplt_epi8(Bytes, _mm_set1_epi8(0x20));
            const __m128i Quote = _mm_cmpeq_epi8(Bytes, _mm_set1_epi8('"'));
            const __m128i Backslash = _mm_cmpeq_epi8(Bytes, _mm_set1_epi8('\\'));
            return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(Control, Quote), Backslash));
        };
        int Marks = 0;
        SIZE_T At = 0;
        for (; At + 16 <= Size; At += 16)
        {
            Marks |= Piece(At);
        }
        if (At < Size)
        {
            Marks |= Piece(Size - 16); // the last sixteen, overlapping what is done
        }
        return Marks == 0;
    }
#else
    if (Size > 16)
    {
        std::memcpy(To, From, Size);
        return PlainStringRunEnd(std::string_view(From, Size), 0) == Size;
    }
#endif
    if (Size >= 8)
    {
        // Two words, overlapping below sixteen bytes, each checked whole.
        const uint64 Head = LoadEightBytes(From);
        const uint64 Tail = LoadEightBytes(From + Size - 8);
        std::memcpy(To, &Head, 8);
        std::memcpy(To + Size - 8, &Tail, 8);
        return (NotPlainStringBytes(Head) | NotPlainStringBytes(Tail)) == 0;
    }
    CopyBytes(To, From, Size);
    bool bPlain = true;
    for (SIZE_T Index = 0; Index < Size; ++Index)
    {
        bPlain = bPlain && IsPlainStringCharacter(static_cast<unsigned char>(From[Index]));
    }
    return bPlain;
}

} // namespace JsonByteScan

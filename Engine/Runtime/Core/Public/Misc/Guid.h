// FGuid: a 128-bit globally unique identifier made of four 32-bit words A, B, C, D.
//
// Rules a caller must know:
// - The all-zero guid is the invalid guid: FGuid() is invalid, IsValid() is true when any word
//   is non-zero. NewGuid() never returns the invalid guid.
// - Text forms (EGuidFormats) write every word big-endian, most significant digit first; the
//   default form, Digits, is 32 uppercase hexadecimal digits "AAAAAAAABBBBBBBBCCCCCCCCDDDDDDDD".
// - Parse recognises every form by its length and punctuation; ParseExact accepts one form only.
//   Both return false on bad input and leave the output invalid. Hexadecimal digits may be of
//   either case when parsing.
// - NewGuid is safe to call from any thread; the generator is seeded once from the system's
//   random device.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Templates/TypeHash.h"

enum class EGuidFormats
{
    // "00000000111111112222222233333333"
    Digits,
    // "00000000111111112222222233333333" in lower case
    DigitsLower,
    // "00000000-1111-1111-2222-222233333333"
    DigitsWithHyphens,
    // "00000000-1111-1111-2222-222233333333" in lower case
    DigitsWithHyphensLower,
    // "{00000000-1111-1111-2222-222233333333}"
    DigitsWithHyphensInBraces,
    // "(00000000-1111-1111-2222-222233333333)"
    DigitsWithHyphensInParentheses,
    // "{0x00000000,0x1111,0x1111,{0x22,0x22,0x22,0x22,0x33,0x33,0x33,0x33}}"
    HexValuesInBraces,
    // "00000000-11111111-22222222-33333333"
    UniqueObjectGuid,
    // 22 characters of URL-safe base64 ('-' and '_' for '+' and '/', no padding) over the 16
    // bytes of the words, each word little-endian.
    Short,
    // 25 uppercase base-36 digits of the guid read as one 128-bit number, A most significant.
    Base36Encoded,
};

struct CORE_API FGuid
{
    uint32 A = 0;
    uint32 B = 0;
    uint32 C = 0;
    uint32 D = 0;

    constexpr FGuid() = default;
    constexpr FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD) : A(InA), B(InB), C(InC), D(InD) {}

    bool IsValid() const { return (A | B | C | D) != 0; }
    void Invalidate() { A = B = C = D = 0; }

    // Word access by index 0..3 (A..D); any other index fails a check.
    uint32& operator[](int32 Index);
    const uint32& operator[](int32 Index) const;

    friend constexpr bool operator==(const FGuid& X, const FGuid& Y)
    {
        return X.A == Y.A && X.B == Y.B && X.C == Y.C && X.D == Y.D;
    }
    friend constexpr bool operator!=(const FGuid& X, const FGuid& Y) { return !(X == Y); }
    // Orders by A, then B, C and D.
    friend constexpr bool operator<(const FGuid& X, const FGuid& Y)
    {
        if (X.A != Y.A)
        {
            return X.A < Y.A;
        }
        if (X.B != Y.B)
        {
            return X.B < Y.B;
        }
        if (X.C != Y.C)
        {
            return X.C < Y.C;
        }
        return X.D < Y.D;
    }

    FString ToString(EGuidFormats Format = EGuidFormats::Digits) const;

    // A fresh random guid, never the invalid one.
    static FGuid NewGuid();

    // Reads a guid in any of the EGuidFormats forms.
    static bool Parse(const FString& GuidString, FGuid& OutGuid);
    // Reads a guid in exactly the given form.
    static bool ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid);
};

inline uint32 GetTypeHash(const FGuid& Guid)
{
    return HashCombine(HashCombine(Guid.A, Guid.B), HashCombine(Guid.C, Guid.D));
}

inline FString LexToString(const FGuid& Guid)
{
    return Guid.ToString();
}

// Parses any form that FGuid::Parse accepts; false and the value untouched otherwise.
CORE_API bool LexTryParseString(FGuid& OutGuid, const char* Text);

// GetTypeHash for the built-in types, and the hash-combining helpers that container keys use.
//
// A type becomes usable as a TSet element or TMap key by providing `uint32 GetTypeHash(const T&)`
// next to it (found by argument-dependent lookup) and an operator== that agrees with it: keys
// that compare equal must hash equal. Hashes are for lookup only and are not stable between
// builds for pointers; never save them.
#pragma once

#include "CoreTypes.h"

#include <concepts>
#include <cstring>
#include <type_traits>

// Mixes C into A (the 32-bit Jenkins mix, seeded with the golden ratio); order matters.
constexpr uint32 HashCombine(uint32 A, uint32 C)
{
    uint32 B = 0x9e3779b9;
    A += B;

    A -= B;
    A -= C;
    A ^= (C >> 13);
    B -= C;
    B -= A;
    B ^= (A << 8);
    C -= A;
    C -= B;
    C ^= (B >> 13);
    A -= B;
    A -= C;
    A ^= (C >> 12);
    B -= C;
    B -= A;
    B ^= (A << 16);
    C -= A;
    C -= B;
    C ^= (B >> 5);
    A -= B;
    A -= C;
    A ^= (C >> 3);
    B -= C;
    B -= A;
    B ^= (A << 10);
    C -= A;
    C -= B;
    C ^= (B >> 15);

    return C;
}

// A cheaper, weaker combine for hashes that are already well mixed.
constexpr uint32 HashCombineFast(uint32 A, uint32 B)
{
    return A ^ (B + 0x9e3779b9 + (A << 6) + (A >> 2));
}

// Integers of 32 bits or fewer hash to their value; wider ones fold the high half in.
template <typename T>
requires std::integral<T>
constexpr uint32 GetTypeHash(T Value)
{
    if constexpr (sizeof(T) <= 4)
    {
        return static_cast<uint32>(Value);
    }
    else
    {
        const uint64 Bits = static_cast<uint64>(Value);
        return static_cast<uint32>(Bits) + static_cast<uint32>(Bits >> 32) * 23;
    }
}

// Enumerations hash as their underlying integer.
template <typename T>
requires std::is_enum_v<T>
constexpr uint32 GetTypeHash(T Value)
{
    return GetTypeHash(static_cast<std::underlying_type_t<T>>(Value));
}

// Floating-point values hash their bits; -0 hashes as +0 because the two compare equal.
inline uint32 GetTypeHash(float Value)
{
    if (Value == 0.0f)
    {
        return 0;
    }
    uint32 Bits = 0;
    std::memcpy(&Bits, &Value, sizeof(Bits));
    return Bits;
}

inline uint32 GetTypeHash(double Value)
{
    if (Value == 0.0)
    {
        return 0;
    }
    uint64 Bits = 0;
    std::memcpy(&Bits, &Value, sizeof(Bits));
    return GetTypeHash(Bits);
}

// Hash of an address: the low four bits carry little information for heap pointers.
inline uint32 PointerHash(const void* Key)
{
    return GetTypeHash(reinterpret_cast<UPTRINT>(Key) >> 4);
}

inline uint32 PointerHash(const void* Key, uint32 C)
{
    return HashCombine(PointerHash(Key), C);
}

template <typename T> inline uint32 GetTypeHash(T* Pointer)
{
    return PointerHash(Pointer);
}

inline uint32 GetTypeHash(std::nullptr_t)
{
    return PointerHash(nullptr);
}

// Hash of a block of memory (byte-wise, FNV-1a), optionally continuing a previous hash.
inline uint32 GetArrayHash(const void* Data, SIZE_T NumBytes, uint32 PreviousHash = 0)
{
    uint32 Hash = 2166136261u ^ PreviousHash;
    const uint8* Bytes = static_cast<const uint8*>(Data);
    for (SIZE_T Index = 0; Index < NumBytes; ++Index)
    {
        Hash = (Hash ^ Bytes[Index]) * 16777619u;
    }
    return Hash;
}

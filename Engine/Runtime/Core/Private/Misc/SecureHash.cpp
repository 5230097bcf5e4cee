#include "Misc/SecureHash.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

// The digest is computed here (RFC 1321): no library to start, no configuration to read, so the
// first hash of a process costs what every later one does.
namespace
{
struct FMD5State
{
    uint32 Words[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    uint64 Length = 0; // bytes fed so far
    uint8 Pending[64] = {};

    static uint32 RotateLeft(uint32 Value, int Count) { return (Value << Count) | (Value >> (32 - Count)); }

    // One 64-byte block: the four rounds of sixteen steps, written out.
    void Block(const uint8* Data)
    {
        uint32 X[16];
        for (int Index = 0; Index < 16; ++Index)
        {
            const uint8* At = Data + 4 * Index;
            X[Index] = static_cast<uint32>(At[0]) | (static_cast<uint32>(At[1]) << 8) |
                       (static_cast<uint32>(At[2]) << 16) | (static_cast<uint32>(At[3]) << 24);
        }
        uint32 A = Words[0];
        uint32 B = Words[1];
        uint32 C = Words[2];
        uint32 D = Words[3];
        const auto F = [](uint32 U, uint32 V, uint32 W) { return (U & V) | (~U & W); };
        const auto G = [](uint32 U, uint32 V, uint32 W) { return (U & W) | (V & ~W); };
        const auto H = [](uint32 U, uint32 V, uint32 W) { return U ^ V ^ W; };
        const auto I = [](uint32 U, uint32 V, uint32 W) { return V ^ (U | ~W); };
#define MD5_STEP(Fn, P, Q, R, S, Word, Shift, Sine)                                                         \
    P = Q + RotateLeft(P + Fn(Q, R, S) + X[Word] + Sine, Shift)
        MD5_STEP(F, A, B, C, D, 0, 7, 0xd76aa478u);
        MD5_STEP(F, D, A, B, C, 1, 12, 0xe8c7b756u);
        MD5_STEP(F, C, D, A, B, 2, 17, 0x242070dbu);
        MD5_STEP(F, B, C, D, A, 3, 22, 0xc1bdceeeu);
        MD5_STEP(F, A, B, C, D, 4, 7, 0xf57c0fafu);
        MD5_STEP(F, D, A, B, C, 5, 12, 0x4787c62au);
        MD5_STEP(F, C, D, A, B, 6, 17, 0xa8304613u);
        MD5_STEP(F, B, C, D, A, 7, 22, 0xfd469501u);
        MD5_STEP(F, A, B, C, D, 8, 7, 0x698098d8u);
        MD5_STEP(F, D, A, B, C, 9, 12, 0x8b44f7afu);
        MD5_STEP(F, C, D, A, B, 10, 17, 0xffff5bb1u);
        MD5_STEP(F, B, C, D, A, 11, 22, 0x895cd7beu);
        MD5_STEP(F, A, B, C, D, 12, 7, 0x6b901122u);
        MD5_STEP(F, D, A, B, C, 13, 12, 0xfd987193u);
        MD5_STEP(F, C, D, A, B, 14, 17, 0xa679438eu);
        MD5_STEP(F, B, C, D, A, 15, 22, 0x49b40821u);
        MD5_STEP(G, A, B, C, D, 1, 5, 0xf61e2562u);
        MD5_STEP(G, D, A, B, C, 6, 9, 0xc040b340u);
        MD5_STEP(G, C, D, A, B, 11, 14, 0x265e5a51u);
        MD5_STEP(G, B, C, D, A, 0, 20, 0xe9b6c7aau);
        MD5_STEP(G, A, B, C, D, 5, 5, 0xd62f105du);
        MD5_STEP(G, D, A, B, C, 10, 9, 0x02441453u);
        MD5_STEP(G, C, D, A, B, 15, 14, 0xd8a1e681u);
        MD5_STEP(G, B, C, D, A, 4, 20, 0xe7d3fbc8u);
        MD5_STEP(G, A, B, C, D, 9, 5, 0x21e1cde6u);
        MD5_STEP(G, D, A, B, C, 14, 9, 0xc33707d6u);
        MD5_STEP(G, C, D, A, B, 3, 14, 0xf4d50d87u);
        MD5_STEP(G, B, C, D, A, 8, 20, 0x455a14edu);
        MD5_STEP(G, A, B, C, D, 13, 5, 0xa9e3e905u);
        MD5_STEP(G, D, A, B, C, 2, 9, 0xfcefa3f8u);
        MD5_STEP(G, C, D, A, B, 7, 14, 0x676f02d9u);
        MD5_STEP(G, B, C, D, A, 12, 20, 0x8d2a4c8au);
        MD5_STEP(H, A, B, C, D, 5, 4, 0xfffa3942u);
        MD5_STEP(H, D, A, B, C, 8, 11, 0x8771f681u);
        MD5_STEP(H, C, D, A, B, 11, 16, 0x6d9d6122u);
        MD5_STEP(H, B, C, D, A, 14, 23, 0xfde5380cu);
        MD5_STEP(H, A, B, C, D, 1, 4, 0xa4beea44u);
        MD5_STEP(H, D, A, B, C, 4, 11, 0x4bdecfa9u);
        MD5_STEP(H, C, D, A, B, 7, 16, 0xf6bb4b60u);
        MD5_STEP(H, B, C, D, A, 10, 23, 0xbebfbc70u);
        MD5_STEP(H, A, B, C, D, 13, 4, 0x289b7ec6u);
        MD5_STEP(H, D, A, B, C, 0, 11, 0xeaa127fau);
        MD5_STEP(H, C, D, A, B, 3, 16, 0xd4ef3085u);
        MD5_STEP(H, B, C, D, A, 6, 23, 0x04881d05u);
        MD5_STEP(H, A, B, C, D, 9, 4, 0xd9d4d039u);
        MD5_STEP(H, D, A, B, C, 12, 11, 0xe6db99e5u);
        MD5_STEP(H, C, D, A, B, 15, 16, 0x1fa27cf8u);
        MD5_STEP(H, B, C, D, A, 2, 23, 0xc4ac5665u);
        MD5_STEP(I, A, B, C, D, 0, 6, 0xf4292244u);
        MD5_STEP(I, D, A, B, C, 7, 10, 0x432aff97u);
        MD5_STEP(I, C, D, A, B, 14, 15, 0xab9423a7u);
        MD5_STEP(I, B, C, D, A, 5, 21, 0xfc93a039u);
        MD5_STEP(I, A, B, C, D, 12, 6, 0x655b59c3u);
        MD5_STEP(I, D, A, B, C, 3, 10, 0x8f0ccc92u);
        MD5_STEP(I, C, D, A, B, 10, 15, 0xffeff47du);
        MD5_STEP(I, B, C, D, A, 1, 21, 0x85845dd1u);
        MD5_STEP(I, A, B, C, D, 8, 6, 0x6fa87e4fu);
        MD5_STEP(I, D, A, B, C, 15, 10, 0xfe2ce6e0u);
        MD5_STEP(I, C, D, A, B, 6, 15, 0xa3014314u);
        MD5_STEP(I, B, C, D, A, 13, 21, 0x4e0811a1u);
        MD5_STEP(I, A, B, C, D, 4, 6, 0xf7537e82u);
        MD5_STEP(I, D, A, B, C, 11, 10, 0xbd3af235u);
        MD5_STEP(I, C, D, A, B, 2, 15, 0x2ad7d2bbu);
        MD5_STEP(I, B, C, D, A, 9, 21, 0xeb86d391u);
#undef MD5_STEP
        Words[0] += A;
        Words[1] += B;
        Words[2] += C;
        Words[3] += D;
    }

    void Update(const uint8* Input, uint64 Size)
    {
        if (Size == 0)
        {
            return;
        }
        uint64 Used = Length % 64;
        Length += Size;
        if (Used != 0)
        {
            const uint64 Take = Size < 64 - Used ? Size : 64 - Used;
            std::memcpy(Pending + Used, Input, static_cast<size_t>(Take));
            Input += Take;
            Size -= Take;
            Used += Take;
            if (Used < 64)
            {
                return;
            }
            Block(Pending);
        }
        for (; Size >= 64; Input += 64, Size -= 64)
        {
            Block(Input);
        }
        if (Size != 0)
        {
            std::memcpy(Pending, Input, static_cast<size_t>(Size));
        }
    }

    void Final(uint8 Digest[FMD5::DigestSize])
    {
        const uint64 BitLength = Length * 8;
        static constexpr uint8 Padding[64] = {0x80};
        const uint64 Used = Length % 64;
        Update(Padding, Used < 56 ? 56 - Used : 120 - Used);
        uint8 LengthBytes[8];
        for (int Index = 0; Index < 8; ++Index)
        {
            LengthBytes[Index] = static_cast<uint8>(BitLength >> (8 * Index));
        }
        Update(LengthBytes, 8);
        for (int Index = 0; Index < FMD5::DigestSize; ++Index)
        {
            Digest[Index] = static_cast<uint8>(Words[Index / 4] >> (8 * (Index % 4)));
        }
    }
};
} // namespace

struct FMD5::FContext
{
    FMD5State State;
};

FMD5::FMD5() : Context(new FContext()) {}

FMD5::~FMD5()
{
    delete Context;
}

void FMD5::Update(const uint8* Input, uint64 InputLen)
{
    if (!Input || InputLen == 0)
    {
        return;
    }
    Context->State.Update(Input, InputLen);
}

void FMD5::Final(uint8 Digest[DigestSize])
{
    Context->State.Final(Digest);
    Context->State = FMD5State();
}

FString FMD5::HashAnsiString(const char* Text)
{
    return HashBytes(reinterpret_cast<const uint8*>(Text ? Text : ""), Text ? std::strlen(Text) : 0);
}

FString FMD5::HashBytes(const uint8* Input, uint64 Size)
{
    FMD5 MD5;
    MD5.Update(Input, Size);
    uint8 Digest[DigestSize];
    MD5.Final(Digest);
    return DigestToHex(Digest);
}

FString FMD5::DigestToHex(const uint8 Digest[DigestSize])
{
    static constexpr char HexDigits[] = "0123456789abcdef";
    std::string Result(2 * DigestSize, '0');
    for (int32 Index = 0; Index < DigestSize; ++Index)
    {
        Result[2 * Index] = HexDigits[Digest[Index] >> 4];
        Result[2 * Index + 1] = HexDigits[Digest[Index] & 0xF];
    }
    return FString(std::move(Result));
}

FGuid FMD5::HashToGuid(const uint8 Digest[DigestSize])
{
    uint32 Words[4] = {};
    for (int32 Index = 0; Index < DigestSize; ++Index)
    {
        Words[Index / 4] = (Words[Index / 4] << 8) | Digest[Index];
    }
    return FGuid(Words[0], Words[1], Words[2], Words[3]);
}

namespace
{
// Length of the UTF-8 sequence a lead byte opens, 0 for a byte that cannot open one.
int32 Utf8SequenceLength(uint8 Lead)
{
    if ((Lead & 0xE0) == 0xC0)
    {
        return 2;
    }
    if ((Lead & 0xF0) == 0xE0)
    {
        return 3;
    }
    if ((Lead & 0xF8) == 0xF0)
    {
        return 4;
    }
    return 0;
}

// The text as 8-bit characters: ASCII stays, every other character becomes one '?'.
std::string ToAnsiReplacingWide(std::string_view Text)
{
    std::string Result;
    Result.reserve(Text.size());
    size_t Index = 0;
    while (Index < Text.size())
    {
        const uint8 Lead = static_cast<uint8>(Text[Index]);
        if (Lead < 0x80)
        {
            Result += static_cast<char>(Lead);
            ++Index;
            continue;
        }
        Result += '?';
        size_t Length = static_cast<size_t>(Utf8SequenceLength(Lead));
        size_t Continued = 1;
        while (Continued < Length && Index + Continued < Text.size() &&
               (static_cast<uint8>(Text[Index + Continued]) & 0xC0) == 0x80)
        {
            ++Continued;
        }
        // A broken sequence consumes only its lead byte; what follows is read afresh.
        Index += Continued == Length ? Length : 1;
    }
    return Result;
}
} // namespace

FGuid FMD5::HashStringToGuid(const FString& Text)
{
    const std::string_view View = Text.View();
    FMD5State MD5;
    if (std::all_of(View.begin(), View.end(), [](char Char) { return static_cast<uint8>(Char) < 0x80; }))
    {
        // Plain ASCII (every name and path the game hashes) is its own 8-bit text.
        MD5.Update(reinterpret_cast<const uint8*>(View.data()), View.size());
    }
    else
    {
        const std::string Ansi = ToAnsiReplacingWide(View);
        MD5.Update(reinterpret_cast<const uint8*>(Ansi.data()), Ansi.size());
    }
    uint8 Digest[DigestSize];
    MD5.Final(Digest);
    return HashToGuid(Digest);
}

void FMD5Hash::Set(FMD5& MD5)
{
    MD5.Final(Bytes);
    bIsValid = true;
}

FMD5Hash FMD5Hash::HashBytes(const uint8* Input, uint64 Size)
{
    FMD5 MD5;
    MD5.Update(Input, Size);
    FMD5Hash Hash;
    Hash.Set(MD5);
    return Hash;
}

bool operator==(const FMD5Hash& X, const FMD5Hash& Y)
{
    return X.bIsValid == Y.bIsValid && (!X.bIsValid || std::memcmp(X.Bytes, Y.Bytes, FMD5::DigestSize) == 0);
}

FString LexToString(const FMD5Hash& Hash)
{
    return Hash.IsValid() ? FMD5::DigestToHex(Hash.GetBytes()) : FString();
}

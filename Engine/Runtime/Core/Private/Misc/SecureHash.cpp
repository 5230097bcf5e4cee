#include "Misc/SecureHash.h"

#include "Logging/LogMacros.h"

// The digest routines of the crypto library's own MD5 (not its provider-dispatched digests,
// which start the library's providers and read its configuration on the first digest of a
// process: several thousand instructions for every hash and millions for the first).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <string_view>

DEFINE_LOG_CATEGORY_STATIC(LogSecureHash, Log, All);

// The digest itself comes from the system's crypto library. A digest that cannot be set up or fed
// hashes to the all-zero digest rather than failing the caller; the first such failure is logged.
struct FMD5::FContext
{
    MD5_CTX Digest;
    bool bReady = false;

    FContext() { Restart(); }

    void Restart()
    {
        bReady = MD5_Init(&Digest) == 1;
        if (!bReady)
        {
            static std::atomic<bool> bReported{false};
            if (!bReported.exchange(true))
            {
                UE_LOG(LogSecureHash, Error, TEXT("The crypto library could not start an MD5 digest"));
            }
        }
    }
};

FMD5::FMD5() : Context(new FContext()) {}

FMD5::~FMD5()
{
    delete Context;
}

void FMD5::Update(const uint8* Input, uint64 InputLen)
{
    if (!Input || InputLen == 0 || !Context->bReady)
    {
        return;
    }
    Context->bReady = MD5_Update(&Context->Digest, Input, static_cast<size_t>(InputLen)) == 1;
}

void FMD5::Final(uint8 Digest[DigestSize])
{
    std::memset(Digest, 0, DigestSize);
    if (Context->bReady && MD5_Final(Digest, &Context->Digest) != 1)
    {
        std::memset(Digest, 0, DigestSize);
    }
    Context->Restart();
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
    // One digest context per thread: Final leaves it ready for the next text.
    static thread_local FMD5 MD5;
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

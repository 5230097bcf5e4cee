// FMD5: the MD5 message digest (RFC 1321), fed incrementally; FMD5Hash: a finished digest as a
// value.
//
// MD5 serves here to derive stable identifiers from text (guids of graph nodes and the like),
// not security. Rules a caller must know:
// - Update may be called any number of times; Final writes the 16 digest bytes and starts the
//   object afresh, so it can hash the next message.
// - Hex texts of digests are 32 lowercase hexadecimal digits, first digest byte first.
// - HashToGuid reads the digest as a guid: each group of four bytes, big-endian, gives one word
//   (bytes 0..3 give A, 4..7 B, 8..11 C, 12..15 D), which is the guid that FGuid::Parse gives
//   for the digest's hex text.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/Guid.h"

class CORE_API FMD5
{
public:
    static constexpr int32 DigestSize = 16;

    FMD5();
    ~FMD5();
    FMD5(const FMD5&) = delete;
    FMD5& operator=(const FMD5&) = delete;

    void Update(const uint8* Input, uint64 InputLen);
    void Final(uint8 Digest[DigestSize]);

    // Hex digest of the bytes of a NUL-terminated string, the terminator excluded.
    static FString HashAnsiString(const char* Text);
    // Hex digest of Size bytes.
    static FString HashBytes(const uint8* Input, uint64 Size);

    static FString DigestToHex(const uint8 Digest[DigestSize]);
    static FGuid HashToGuid(const uint8 Digest[DigestSize]);

    // The guid of the MD5 digest of a text taken as 8-bit characters: every character above 127
    // (each UTF-8 sequence, and each stray byte of a broken one) counts as one '?'. Equal texts
    // always give equal guids, across runs and machines.
    static FGuid HashStringToGuid(const FString& Text);

private:
    struct FContext;
    FContext* Context = nullptr;
};

// A finished MD5 digest; an FMD5Hash that was never set is invalid, equal to other unset ones
// and unequal to every set one.
class CORE_API FMD5Hash
{
public:
    FMD5Hash() = default;

    bool IsValid() const { return bIsValid; }
    // Takes the digest of the hasher (which starts afresh).
    void Set(FMD5& MD5);
    const uint8* GetBytes() const { return Bytes; }
    FGuid ToGuid() const { return FMD5::HashToGuid(Bytes); }

    static FMD5Hash HashBytes(const uint8* Input, uint64 Size);

    friend CORE_API bool operator==(const FMD5Hash& X, const FMD5Hash& Y);
    friend bool operator!=(const FMD5Hash& X, const FMD5Hash& Y) { return !(X == Y); }

private:
    uint8 Bytes[FMD5::DigestSize] = {};
    bool bIsValid = false;
};

// The 32 hex digits of a set hash, the empty string for an unset one.
CORE_API FString LexToString(const FMD5Hash& Hash);

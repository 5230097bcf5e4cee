// FCrc: the 32-bit cyclic redundancy check used for checksums of saved data and for cheap
// string hashes.
//
// MemCrc32 is the standard reflected CRC-32 (polynomial 0xEDB88320, register inverted before
// and after), so its values are those of the usual file checksum tools and of every slot written
// before. Long data is folded 16 or 32 bytes at a time with the processor's carry-less multiply where
// it has one; short data, the last bytes and other processors go through zlib's crc32.
// Passing the result of one call as CRC of the next continues the checksum over the
// concatenated data: MemCrc32(B, Nb, MemCrc32(A, Na)) == MemCrc32(AB, Na + Nb).
#pragma once

#include "CoreTypes.h"

struct CORE_API FCrc
{
    // CRC-32 of Length bytes at Data, continuing from CRC (0 starts a new checksum). A null
    // Data or a Length of 0 or less returns CRC unchanged.
    static uint32 MemCrc32(const void* Data, int32 Length, uint32 CRC = 0);

    // The CRC-32 of data A followed by data B, from MemCrc32 of A and MemCrc32 of B (each started
    // from 0) and the length of B, without reading either again.
    static uint32 MemCrc32Combine(uint32 FirstCRC, uint32 SecondCRC, int64 SecondLength);

    // CRC-32 of the bytes of a NUL-terminated string, the terminator excluded; null hashes as
    // the empty string.
    static uint32 StrCrc32(const char* Text, uint32 CRC = 0);

    // CRC-32 of the string with ASCII letters taken as upper case, so texts that differ only
    // in letter case hash alike.
    static uint32 Strihash_DEPRECATED(const char* Text);

    // CRC-32 of the bytes of a trivially copyable value.
    template <typename T> static uint32 TypeCrc32(const T& Value, uint32 CRC = 0)
    {
        return MemCrc32(&Value, static_cast<int32>(sizeof(T)), CRC);
    }
};

#include "Misc/Crc.h"

#include <zlib.h>

#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CRC_HAS_CARRYLESS_FOLD 1
#else
#define CRC_HAS_CARRYLESS_FOLD 0
#endif

namespace
{
constexpr uint32 Crc32Polynomial = 0xEDB88320u;

// One table entry per byte value: the register after shifting that byte through it.
constexpr std::array<uint32, 256> MakeCrc32Table()
{
    std::array<uint32, 256> Table{};
    for (uint32 Byte = 0; Byte < 256; ++Byte)
    {
        uint32 Value = Byte;
        for (int32 Bit = 0; Bit < 8; ++Bit)
        {
            Value = (Value & 1u) ? (Value >> 1) ^ Crc32Polynomial : Value >> 1;
        }
        Table[Byte] = Value;
    }
    return Table;
}

constexpr std::array<uint32, 256> Crc32Table = MakeCrc32Table();

uint32 UpdateRegister(uint32 Register, uint8 Byte)
{
    return (Register >> 8) ^ Crc32Table[(Register ^ Byte) & 0xFFu];
}

#if CRC_HAS_CARRYLESS_FOLD
// Below this many bytes zlib's loop is as quick as setting up the fold.
constexpr SIZE_T FoldMinBytes = 128;

// x^Exponent mod P in the checksum's reflected bit order, shifted left by one, as a 64-bit
// carry-less multiply of a reflected half wants it. Moving a lane D bits ahead takes
// x^(D + 32) for its low half and x^(D - 32) for its high half.
constexpr uint64 FoldConstant(int32 Exponent)
{
    uint64 Remainder = 1;
    for (int32 Step = 0; Step < Exponent; ++Step)
    {
        Remainder <<= 1;
        if (Remainder & (uint64(1) << 32))
        {
            Remainder ^= 0x104C11DB7ull; // P unreflected, x^32 included
        }
    }
    uint64 Reflected = 0;
    for (int32 Bit = 0; Bit < 32; ++Bit)
    {
        Reflected |= ((Remainder >> Bit) & 1u) << (31 - Bit);
    }
    return Reflected << 1;
}
static_assert(FoldConstant(4 * 128 + 32) == 0x154442bd4ull && FoldConstant(128 - 32) == 0x0ccaa009eull,
              "the fold constants of the standard CRC-32");

// The lane factors: 64 bytes ahead (four lanes), 16 bytes ahead (one lane).
constexpr uint64 FourLanesLow = FoldConstant(4 * 128 + 32);
constexpr uint64 FourLanesHigh = FoldConstant(4 * 128 - 32);
constexpr uint64 OneLaneLow = FoldConstant(128 + 32);
constexpr uint64 OneLaneHigh = FoldConstant(128 - 32);

#define CRC_FOLD_TARGET __attribute__((target("pclmul,sse2")))

CRC_FOLD_TARGET inline __m128i LoadBlock(const uint8* At)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(At));
}

// The lane moved ahead by its factors, plus the block it reaches.
CRC_FOLD_TARGET inline __m128i FoldLane(__m128i Lane, __m128i Factors, __m128i Next)
{
    const __m128i Low = _mm_clmulepi64_si128(Lane, Factors, 0x00);
    const __m128i High = _mm_clmulepi64_si128(Lane, Factors, 0x11);
    return _mm_xor_si128(_mm_xor_si128(Low, High), Next);
}

// The register (not inverted) after the blocks at Data, Length a multiple of 16 and at least 64,
// with the processor's carry-less multiply. Four 16-byte lanes run 64 bytes apart; each step
// multiplies a lane's two halves by their FoldConstant and adds the block 64 bytes on, which
// keeps the lane's remainder modulo the polynomial. The lanes are then folded into one 16 bytes
// whose checksum (from a zero register) is the register of everything folded; those 16 bytes go
// through the table.
CRC_FOLD_TARGET uint32 FoldBlocks(uint32 Register, const uint8* Data, SIZE_T Length)
{
    const __m128i FourLanesAhead =
        _mm_set_epi64x(static_cast<long long>(FourLanesHigh), static_cast<long long>(FourLanesLow));
    const __m128i OneLaneAhead =
        _mm_set_epi64x(static_cast<long long>(OneLaneHigh), static_cast<long long>(OneLaneLow));

    __m128i Lane0 = _mm_xor_si128(LoadBlock(Data), _mm_cvtsi32_si128(static_cast<int>(Register)));
    __m128i Lane1 = LoadBlock(Data + 16);
    __m128i Lane2 = LoadBlock(Data + 32);
    __m128i Lane3 = LoadBlock(Data + 48);
    const uint8* At = Data + 64;
    const uint8* const End = Data + Length;
    for (; End - At >= 64; At += 64)
    {
        Lane0 = FoldLane(Lane0, FourLanesAhead, LoadBlock(At));
        Lane1 = FoldLane(Lane1, FourLanesAhead, LoadBlock(At + 16));
        Lane2 = FoldLane(Lane2, FourLanesAhead, LoadBlock(At + 32));
        Lane3 = FoldLane(Lane3, FourLanesAhead, LoadBlock(At + 48));
    }
    __m128i Folded = FoldLane(Lane0, OneLaneAhead, Lane1);
    Folded = FoldLane(Folded, OneLaneAhead, Lane2);
    Folded = FoldLane(Folded, OneLaneAhead, Lane3);
    for (; At != End; At += 16)
    {
        Folded = FoldLane(Folded, OneLaneAhead, LoadBlock(At));
    }
    alignas(16) uint8 Rest[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(Rest), Folded);
    uint32 Reduced = 0;
    for (const uint8 Byte : Rest)
    {
        Reduced = UpdateRegister(Reduced, Byte);
    }
    return Reduced;
}

bool CanFold()
{
    static const bool bCan = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    return bCan;
}
#endif
} // namespace

uint32 FCrc::MemCrc32(const void* Data, int32 Length, uint32 CRC)
{
    if (!Data || Length <= 0)
    {
        return CRC;
    }
    const auto* Bytes = static_cast<const uint8*>(Data);
#if CRC_HAS_CARRYLESS_FOLD
    if (static_cast<SIZE_T>(Length) >= FoldMinBytes && CanFold())
    {
        // The whole 16-byte blocks folded, the last few bytes through zlib.
        const SIZE_T Folded = static_cast<SIZE_T>(Length) & ~SIZE_T(15);
        const uint32 Register = FoldBlocks(~CRC, Bytes, Folded);
        return static_cast<uint32>(crc32(~Register, Bytes + Folded, static_cast<uInt>(Length - Folded)));
    }
#endif
    // zlib's crc32 is the same checksum, computed several bytes at a time (and the fallback where
    // the processor has no carry-less multiply).
    return static_cast<uint32>(crc32(CRC, Bytes, static_cast<uInt>(Length)));
}

uint32 FCrc::StrCrc32(const char* Text, uint32 CRC)
{
    if (!Text)
    {
        return CRC;
    }
    uint32 Register = ~CRC;
    for (; *Text; ++Text)
    {
        Register = UpdateRegister(Register, static_cast<uint8>(*Text));
    }
    return ~Register;
}

uint32 FCrc::Strihash_DEPRECATED(const char* Text)
{
    if (!Text)
    {
        return 0;
    }
    uint32 Register = ~0u;
    for (; *Text; ++Text)
    {
        const char Character = (*Text >= 'a' && *Text <= 'z') ? static_cast<char>(*Text - 'a' + 'A') : *Text;
        Register = UpdateRegister(Register, static_cast<uint8>(Character));
    }
    return ~Register;
}

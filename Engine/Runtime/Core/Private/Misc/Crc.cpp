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
// Below this many bytes zlib's loop is as quick as setting up the fold; the wide fold takes over
// from twice that (so that the narrow one is also used, and checked, on processors with both).
constexpr SIZE_T FoldMinBytes = 128;
constexpr SIZE_T WideFoldMinBytes = 256;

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

// The lane factors: 64 bytes ahead (four lanes), 16 bytes ahead (one lane); for the wide form,
// 128 bytes ahead (four lanes of 32 bytes) and 32 bytes ahead (one).
constexpr uint64 FourLanesLow = FoldConstant(4 * 128 + 32);
constexpr uint64 FourLanesHigh = FoldConstant(4 * 128 - 32);
constexpr uint64 OneLaneLow = FoldConstant(128 + 32);
constexpr uint64 OneLaneHigh = FoldConstant(128 - 32);
constexpr uint64 FourWideLanesLow = FoldConstant(4 * 256 + 32);
constexpr uint64 FourWideLanesHigh = FoldConstant(4 * 256 - 32);
constexpr uint64 OneWideLaneLow = FoldConstant(256 + 32);
constexpr uint64 OneWideLaneHigh = FoldConstant(256 - 32);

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
// The folded 16 bytes carried over the blocks left from At to End (a multiple of 16 bytes), then
// reduced through the table to the register they stand for.
CRC_FOLD_TARGET uint32 FinishFold(__m128i Folded, const uint8* At, const uint8* End)
{
    const __m128i OneLaneAhead =
        _mm_set_epi64x(static_cast<long long>(OneLaneHigh), static_cast<long long>(OneLaneLow));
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
    return FinishFold(Folded, At, End);
}

// The same with 32-byte lanes (two 16-byte lanes side by side in each register), where the
// processor multiplies both halves of a 32-byte register at once: Length a multiple of 16 and at
// least 128.
#define CRC_WIDE_FOLD_TARGET __attribute__((target("vpclmulqdq,avx2,pclmul,sse2")))

CRC_WIDE_FOLD_TARGET inline __m256i LoadWideBlock(const uint8* At)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(At));
}

CRC_WIDE_FOLD_TARGET inline __m256i FoldWideLane(__m256i Lane, __m256i Factors, __m256i Next)
{
    const __m256i Low = _mm256_clmulepi64_epi128(Lane, Factors, 0x00);
    const __m256i High = _mm256_clmulepi64_epi128(Lane, Factors, 0x11);
    return _mm256_xor_si256(_mm256_xor_si256(Low, High), Next);
}

// A lane's two factors, for each of its 16-byte halves.
CRC_WIDE_FOLD_TARGET inline __m256i WideFactors(uint64 High, uint64 Low)
{
    return _mm256_set_epi64x(static_cast<long long>(High), static_cast<long long>(Low),
                             static_cast<long long>(High), static_cast<long long>(Low));
}

CRC_WIDE_FOLD_TARGET uint32 FoldWideBlocks(uint32 Register, const uint8* Data, SIZE_T Length)
{
    const __m256i FourLanesAhead = WideFactors(FourWideLanesHigh, FourWideLanesLow);
    const __m256i OneLaneAhead = WideFactors(OneWideLaneHigh, OneWideLaneLow);

    const __m256i Start = _mm256_zextsi128_si256(_mm_cvtsi32_si128(static_cast<int>(Register)));
    __m256i Lane0 = _mm256_xor_si256(LoadWideBlock(Data), Start);
    __m256i Lane1 = LoadWideBlock(Data + 32);
    __m256i Lane2 = LoadWideBlock(Data + 64);
    __m256i Lane3 = LoadWideBlock(Data + 96);
    const uint8* At = Data + 128;
    const uint8* const End = Data + Length;
    for (; End - At >= 128; At += 128)
    {
        Lane0 = FoldWideLane(Lane0, FourLanesAhead, LoadWideBlock(At));
        Lane1 = FoldWideLane(Lane1, FourLanesAhead, LoadWideBlock(At + 32));
        Lane2 = FoldWideLane(Lane2, FourLanesAhead, LoadWideBlock(At + 64));
        Lane3 = FoldWideLane(Lane3, FourLanesAhead, LoadWideBlock(At + 96));
    }
    __m256i Folded = FoldWideLane(Lane0, OneLaneAhead, Lane1);
    Folded = FoldWideLane(Folded, OneLaneAhead, Lane2);
    Folded = FoldWideLane(Folded, OneLaneAhead, Lane3);
    // The register's first 16 bytes moved onto its second.
    const __m128i OneHalfAhead =
        _mm_set_epi64x(static_cast<long long>(OneLaneHigh), static_cast<long long>(OneLaneLow));
    const __m128i Half =
        FoldLane(_mm256_castsi256_si128(Folded), OneHalfAhead, _mm256_extracti128_si256(Folded, 1));
    return FinishFold(Half, At, End);
}

// Which fold the processor can run.
enum class EFold : uint8
{
    None,
    Narrow,
    Wide,
};

EFold AvailableFold()
{
    static const EFold Fold = []
    {
        if (!__builtin_cpu_supports("pclmul") || !__builtin_cpu_supports("sse2"))
        {
            return EFold::None;
        }
        return __builtin_cpu_supports("vpclmulqdq") && __builtin_cpu_supports("avx2") ? EFold::Wide
                                                                                      : EFold::Narrow;
    }();
    return Fold;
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
    const EFold Fold = static_cast<SIZE_T>(Length) >= FoldMinBytes ? AvailableFold() : EFold::None;
    if (Fold != EFold::None)
    {
        // The whole 16-byte blocks folded, the last few bytes through zlib.
        const SIZE_T Folded = static_cast<SIZE_T>(Length) & ~SIZE_T(15);
        const uint32 Register = Folded >= WideFoldMinBytes && Fold == EFold::Wide
                                    ? FoldWideBlocks(~CRC, Bytes, Folded)
                                    : FoldBlocks(~CRC, Bytes, Folded);
        return static_cast<uint32>(crc32(~Register, Bytes + Folded, static_cast<uInt>(Length - Folded)));
    }
#endif
    // zlib's crc32 is the same checksum, computed several bytes at a time (and the fallback where
    // the processor has no carry-less multiply).
    return static_cast<uint32>(crc32(CRC, Bytes, static_cast<uInt>(Length)));
}

uint32 FCrc::MemCrc32Combine(uint32 FirstCRC, uint32 SecondCRC, int64 SecondLength)
{
    return SecondLength > 0 ? static_cast<uint32>(crc32_combine64(FirstCRC, SecondCRC, SecondLength)) : FirstCRC;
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

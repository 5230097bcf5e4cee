/*
 * Checks the CRC-32 functions against known values, against themselves and against a slow
 * reference. Short tests cover fixed strings, chained calls, empty input and letter case. The
 * larger ones generate repeatable bytes and compare the results with a bit-by-bit calculation,
 * over varying lengths, alignments and start values. Chaining and combining test one rule in two
 * ways: the checksum of a whole follows from its pieces.
 */
#include "Misc/Crc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
struct FCrcCase
{
    const char* Text;
    uint32 Expected;
};

// Reference values of the standard CRC-32 (as zlib's crc32 computes them).
const FCrcCase Crc32Cases[] = {
    {"", 0x00000000u},
    {"a", 0xE8B7BE43u},
    {"abc", 0x352441C2u},
    {"123456789", 0xCBF43926u},
    {"message digest", 0x20159D7Fu},
    {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
};
} // namespace

TEST(Crc, MemCrc32MatchesStandardValues)
{
    for (const FCrcCase& Case : Crc32Cases)
    {
        EXPECT_EQ(FCrc::MemCrc32(Case.Text, static_cast<int32>(std::strlen(Case.Text))), Case.Expected)
            << Case.Text;
        EXPECT_EQ(FCrc::StrCrc32(Case.Text), Case.Expected) << Case.Text;
    }
}

TEST(Crc, ContinuingFromAPreviousResultEqualsOneRun)
{
    const char* Text = "The quick brown fox jumps over the lazy dog";
    const int32 Length = static_cast<int32>(std::strlen(Text));
    for (int32 Split = 0; Split <= Length; ++Split)
    {
        const uint32 First = FCrc::MemCrc32(Text, Split);
        // The first result is the start value of the second call. Splits 0 and Length make one
        // piece empty, which must change nothing.
        EXPECT_EQ(FCrc::MemCrc32(Text + Split, Length - Split, First), 0x414FA339u) << Split;
    }
    EXPECT_EQ(FCrc::StrCrc32("56789", FCrc::StrCrc32("1234")), 0xCBF43926u);
}

TEST(Crc, HandlesBinaryDataAndEmptyInput)
{
    const uint8 Zeros[32] = {};
    EXPECT_EQ(FCrc::MemCrc32(Zeros, sizeof(Zeros)), 0x190A55ADu);
    // Without usable data the start value comes back unchanged, even for a null pointer with a
    // length of 10 or for a negative length.
    EXPECT_EQ(FCrc::MemCrc32(nullptr, 10, 0x1234u), 0x1234u);
    EXPECT_EQ(FCrc::MemCrc32(Zeros, 0, 0x1234u), 0x1234u);
    EXPECT_EQ(FCrc::MemCrc32(Zeros, -1, 0x1234u), 0x1234u);
    EXPECT_EQ(FCrc::StrCrc32(nullptr), 0u);
}

TEST(Crc, CaseInsensitiveHashIgnoresLetterCaseOnly)
{
    EXPECT_EQ(FCrc::Strihash_DEPRECATED("PlayerStart"), FCrc::Strihash_DEPRECATED("PLAYERstart"));
    // Letters are hashed in upper case, so "abc" gives the plain checksum of "ABC".
    EXPECT_EQ(FCrc::Strihash_DEPRECATED("abc"), FCrc::StrCrc32("ABC"));
    EXPECT_NE(FCrc::Strihash_DEPRECATED("abc"), FCrc::Strihash_DEPRECATED("abd"));
}

TEST(Crc, TypeCrc32HashesTheValueBytes)
{
    const uint32 Value = 0x34333231u; // the bytes "1234" on a little-endian machine
    EXPECT_EQ(FCrc::TypeCrc32(Value), FCrc::StrCrc32("1234"));
}

namespace
{
// The checksum one bit at a time, straight from its definition.
uint32 BitwiseCrc32(const uint8* Data, SIZE_T Length, uint32 CRC)
{
    // Inverting here undoes the inversion at the end, so a previous result passed as CRC restores
    // the register and the run continues. A CRC of 0 starts it at 0xFFFFFFFF.
    uint32 Register = ~CRC;
    for (SIZE_T Index = 0; Index < Length; ++Index)
    {
        Register ^= Data[Index];
        for (int32 Bit = 0; Bit < 8; ++Bit)
        {
            // Shifts out the lowest bit and, if it was 1, applies the standard polynomial, written
            // with its bits reversed to suit the right shift.
            Register = (Register >> 1) ^ ((Register & 1u) ? 0xEDB88320u : 0u);
        }
    }
    return ~Register;
}

std::vector<uint8> PatternBytes(SIZE_T Length)
{
    std::vector<uint8> Bytes(Length);
    // The fixed start gives the same bytes on every run. The expected values for large inputs
    // depend on it and on the constants below.
    uint32 State = 0x12345678u;
    for (uint8& Byte : Bytes)
    {
        State = State * 1664525u + 1013904223u;
        // Takes the top byte, because the low bits of such a generator repeat after short periods.
        Byte = static_cast<uint8>(State >> 24);
    }
    return Bytes;
}
} // namespace

// Long inputs take a faster path than short ones: every length around its block sizes and
// thresholds, at every alignment and from a non-zero start, gives the checksum's own value.
TEST(Crc, MemCrc32OfEveryLengthAndAlignmentMatchesTheDefinition)
{
    // Covers the longest length, 1100, plus the largest offset, 15.
    const std::vector<uint8> Bytes = PatternBytes(1200);
    for (SIZE_T Length = 0; Length <= 1100; ++Length)
    {
        // Below 300 bytes all 16 offsets are tried, above that only 0, 7 and 14, which limits the
        // slow reference runs.
        for (SIZE_T Offset = 0; Offset < 16; Offset += (Length < 300 ? 1 : 7))
        {
            for (const uint32 Start : {0u, 0xFFFFFFFFu, 0x9ABCDEF0u})
            {
                ASSERT_EQ(FCrc::MemCrc32(Bytes.data() + Offset, static_cast<int32>(Length), Start),
                          BitwiseCrc32(Bytes.data() + Offset, Length, Start))
                    << "length " << Length << " offset " << Offset << " start " << Start;
            }
        }
    }
}

// Values of large inputs as every slot written so far holds them, and the same split anywhere.
TEST(Crc, MemCrc32OfLargeInputsKeepsItsValues)
{
    const struct
    {
        SIZE_T Length;
        uint32 Expected;
    } Cases[] = {
        {1 << 16, 0x3450F767u},
        {(1 << 20) + 5, 0x245E8EEAu},
    };
    for (const auto& Case : Cases)
    {
        const std::vector<uint8> Bytes = PatternBytes(Case.Length);
        const int32 Length = static_cast<int32>(Case.Length);
        const uint32 Whole = FCrc::MemCrc32(Bytes.data(), Length);
        EXPECT_EQ(Whole, Case.Expected) << Case.Length;
        EXPECT_EQ(Whole, BitwiseCrc32(Bytes.data(), Case.Length, 0)) << Case.Length;
        // The last split leaves a tail of only 17 bytes.
        for (const int32 Split : {1, 63, 64, 4097, Length / 2 + 3, Length - 17})
        {
            EXPECT_EQ(FCrc::MemCrc32(Bytes.data() + Split, Length - Split, FCrc::MemCrc32(Bytes.data(), Split)),
                      Whole)
                << Case.Length << " split at " << Split;
        }
    }
    const std::vector<uint8> Zeros(1 << 20, 0);
    EXPECT_EQ(FCrc::MemCrc32(Zeros.data(), static_cast<int32>(Zeros.size())), 0xA738EA1Cu);
}

// The checksum of two pieces put together from theirs is the checksum of the whole.
TEST(Crc, CombiningTheChecksumsOfTwoPiecesGivesTheChecksumOfBoth)
{
    const std::vector<uint8> Bytes = PatternBytes(5000);
    const int32 Length = static_cast<int32>(Bytes.size());
    const uint32 Whole = FCrc::MemCrc32(Bytes.data(), Length);
    for (const int32 Split : {0, 1, 4, 16, 255, 256, 2500, 4999, 5000})
    {
        const uint32 First = FCrc::MemCrc32(Bytes.data(), Split);
        const uint32 Second = FCrc::MemCrc32(Bytes.data() + Split, Length - Split);
        // The length passed is that of the second piece, since the first checksum has to be
        // carried over that many bytes.
        EXPECT_EQ(FCrc::MemCrc32Combine(First, Second, Length - Split), Whole) << Split;
    }
    EXPECT_EQ(FCrc::MemCrc32Combine(0x1234u, 0u, 0), 0x1234u);
}

#include "Misc/Crc.h"

#include <gtest/gtest.h>

#include <cstring>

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
        EXPECT_EQ(FCrc::MemCrc32(Text + Split, Length - Split, First), 0x414FA339u) << Split;
    }
    EXPECT_EQ(FCrc::StrCrc32("56789", FCrc::StrCrc32("1234")), 0xCBF43926u);
}

TEST(Crc, HandlesBinaryDataAndEmptyInput)
{
    const uint8 Zeros[32] = {};
    EXPECT_EQ(FCrc::MemCrc32(Zeros, sizeof(Zeros)), 0x190A55ADu);
    EXPECT_EQ(FCrc::MemCrc32(nullptr, 10, 0x1234u), 0x1234u);
    EXPECT_EQ(FCrc::MemCrc32(Zeros, 0, 0x1234u), 0x1234u);
    EXPECT_EQ(FCrc::MemCrc32(Zeros, -1, 0x1234u), 0x1234u);
    EXPECT_EQ(FCrc::StrCrc32(nullptr), 0u);
}

TEST(Crc, CaseInsensitiveHashIgnoresLetterCaseOnly)
{
    EXPECT_EQ(FCrc::Strihash_DEPRECATED("PlayerStart"), FCrc::Strihash_DEPRECATED("PLAYERstart"));
    EXPECT_EQ(FCrc::Strihash_DEPRECATED("abc"), FCrc::StrCrc32("ABC"));
    EXPECT_NE(FCrc::Strihash_DEPRECATED("abc"), FCrc::Strihash_DEPRECATED("abd"));
}

TEST(Crc, TypeCrc32HashesTheValueBytes)
{
    const uint32 Value = 0x34333231u; // the bytes "1234" on a little-endian machine
    EXPECT_EQ(FCrc::TypeCrc32(Value), FCrc::StrCrc32("1234"));
}

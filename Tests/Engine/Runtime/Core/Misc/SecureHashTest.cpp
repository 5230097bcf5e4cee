/*
 * Checks the MD5 code against fixed digests and then against itself: one-shot hashing of text and
 * of byte ranges, piecewise hashing through Update and Final, and the conversions from a digest to
 * hex text and to an FGuid. The cases in Rfc1321Cases are the ground truth for the first test and
 * also supply the message that a later test cuts in two. Several other tests compare two routes to
 * the same digest, so they rely on the fixed values to show that the shared result is right.
 */
#include "Misc/SecureHash.h"

#include "Containers/Array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
struct FDigestCase
{
    const char* Message;
    const char* Digest;
};

// The test suite of RFC 1321, appendix A.5.
const FDigestCase Rfc1321Cases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// Only reinterprets the pointer and copies nothing, so the length has to travel separately and the
// text must outlive the call.
const uint8* Bytes(const char* Text)
{
    return reinterpret_cast<const uint8*>(Text);
}
} // namespace

TEST(SecureHash, MD5MatchesRfc1321Suite)
{
    for (const FDigestCase& Case : Rfc1321Cases)
    {
        // With a std::string on the left, the comparison with the const char* goes by characters
        // and not by address.
        EXPECT_EQ(FMD5::HashAnsiString(Case.Message).ToStdString(), Case.Digest) << Case.Message;
        EXPECT_EQ(FMD5::HashBytes(Bytes(Case.Message), std::strlen(Case.Message)).ToStdString(), Case.Digest);
    }
}

// Lengths on both sides of the 56-byte padding limit and the 64-byte block, and a message of many
// blocks fed in uneven pieces (digests from an independent MD5 implementation).
TEST(SecureHash, MD5PadsAtBlockBoundariesAndHashesLongMessages)
{
    // MD5 appends one marker byte and an eight-byte length, so 55 bytes still fit one block (55 +
    // 1 + 8 = 64), while 56 push the padding into a second.
    struct FLengthCase
    {
        int32 Length;
        const char* Digest;
    };
    const FLengthCase Cases[] = {
        {55, "52c0e574e1198de5fe3f8f11440dcb1b"},   {56, "46c9907fc908ee68b1e7b8e71286a518"},
        {57, "1c805dd236c35cab25fcb1bc73802c51"},   {63, "a62f6d59e837867693f042f5b8f5a236"},
        {64, "7160b8fb5e9e4023d549c3971fbaeead"},   {65, "70bd662e7aefbda85a0f7244167b7897"},
        {127, "acce2474d6cc8302120d09c818d17ef7"},  {128, "10b2da1a82f16d99a81a7203fe9f02cb"},
        {1000, "10046f077f2082ac19676b8079f1cb1a"},
    };
    for (const FLengthCase& Case : Cases)
    {
        TArray<uint8> Data;
        for (int32 Index = 0; Index < Case.Length; ++Index)
        {
            // The bytes run 3, 10, 17 and so on, and repeat only after 256 steps because 7 is odd,
            // so neighbouring 64-byte blocks differ and mixing them up would change the digest.
            Data.Add(static_cast<uint8>((Index * 7 + 3) % 256));
        }
        EXPECT_EQ(FMD5::HashBytes(Data.GetData(), Data.Num()).ToStdString(), Case.Digest) << Case.Length;
    }

    const std::string Million(1000000, 'a');
    FMD5 MD5;
    // Pieces go 1, 4, 13, 40, 121, 364, 93 and stay within 1 to 1000; the + 1 rules out a zero
    // piece, which could stall the loop. Offset advances by the old Piece because the comma
    // operator works left to right.
    for (size_t Offset = 0, Piece = 1; Offset < Million.size(); Offset += Piece, Piece = Piece * 3 % 1000 + 1)
    {
        // Cuts the last piece to what is left. Offset is below the size here, so the unsigned
        // subtraction can't wrap.
        const size_t Size = std::min(Piece, Million.size() - Offset);
        MD5.Update(Bytes(Million.data() + Offset), Size);
    }
    uint8 Digest[FMD5::DigestSize];
    MD5.Final(Digest);
    EXPECT_EQ(FMD5::DigestToHex(Digest).ToStdString(), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(SecureHash, MD5IncrementalUpdatesEqualOneUpdateAndHasherRestartsAfterFinal)
{
    const char* Message = Rfc1321Cases[6].Message;
    const uint64 Length = std::strlen(Message);
    // One hasher serves all the splits, so Final has to return it to its starting state; otherwise
    // the round at Split 7 would still carry the first message.
    FMD5 MD5;
    // The message has 80 bytes, so Split runs from 0 to 77, and the first round also covers an
    // Update of length zero.
    for (uint64 Split = 0; Split <= Length; Split += 7)
    {
        MD5.Update(Bytes(Message), Split);
        MD5.Update(Bytes(Message) + Split, Length - Split);
        uint8 Digest[FMD5::DigestSize];
        MD5.Final(Digest);
        EXPECT_EQ(FMD5::DigestToHex(Digest).ToStdString(), Rfc1321Cases[6].Digest) << Split;
    }
}

TEST(SecureHash, MD5HashesEmbeddedZeroBytes)
{
    const uint8 Data[] = {'a', 0, 'b'};
    // HashBytes goes by the given length and takes in the zero and the 'b'; a text hash ends at
    // the terminator.
    EXPECT_NE(FMD5::HashBytes(Data, sizeof(Data)), FMD5::HashAnsiString("a"));
    EXPECT_EQ(FMD5::HashBytes(Data, 1), FMD5::HashAnsiString("a"));
    EXPECT_EQ(FMD5::HashAnsiString(nullptr), FMD5::HashAnsiString(""));
}

TEST(SecureHash, DigestReadsAsBigEndianGuidWords)
{
    uint8 Digest[FMD5::DigestSize];
    for (int32 Index = 0; Index < FMD5::DigestSize; ++Index)
    {
        // Gives 00, 11, 22 up to FF (15 * 0x11 = 255), all different, so a swapped byte inside a
        // GUID word would show.
        Digest[Index] = static_cast<uint8>(Index * 0x11);
    }
    const FGuid Guid = FMD5::HashToGuid(Digest);
    EXPECT_EQ(Guid, FGuid(0x00112233u, 0x44556677u, 0x8899AABBu, 0xCCDDEEFFu));

    FGuid Parsed;
    ASSERT_TRUE(FGuid::Parse(FMD5::DigestToHex(Digest), Parsed));
    EXPECT_EQ(Parsed, Guid);
}

TEST(SecureHash, StringToGuidIsTheParsedDigestOfTheAnsiText)
{
    // "abc" hashes to 900150983cd24fb0d6963f7d28e17f72.
    EXPECT_EQ(FMD5::HashStringToGuid("abc"), FGuid(0x90015098u, 0x3cd24fb0u, 0xd6963f7du, 0x28e17f72u));

    struct FCase
    {
        const char* Text;
        const char* AnsiText;
    };
    // A well-formed character outside ASCII becomes one '?' whatever its byte count, and a byte
    // that fits no sequence becomes one of its own. The literal split before "b" ends the hex
    // escape, which would otherwise swallow the b as another digit.
    const FCase Cases[] = {
        {"caf\xC3\xA9", "caf?"},            // two-byte character
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"}, // two three-byte characters
        {"x\xF0\x9F\x98\x80y", "x?y"},      // four-byte character
        {"a\xC3"
         "b",
         "a?b"},            // broken sequence: the lead byte alone
        {"\x80\x80", "??"}, // stray continuation bytes
    };
    for (const FCase& Case : Cases)
    {
        const FString Hex = FMD5::HashAnsiString(Case.AnsiText);
        FGuid Expected;
        ASSERT_TRUE(FGuid::Parse(Hex, Expected));
        EXPECT_EQ(FMD5::HashStringToGuid(Case.Text), Expected) << Case.AnsiText;
    }
}

TEST(SecureHash, MD5HashValueComparesDigests)
{
    // A default-constructed hash holds no digest: it prints as empty text, equals another unset
    // one and differs from a computed one.
    const FMD5Hash Unset;
    EXPECT_FALSE(Unset.IsValid());
    EXPECT_EQ(LexToString(Unset), FString());

    const FMD5Hash Abc = FMD5Hash::HashBytes(Bytes("abc"), 3);
    EXPECT_TRUE(Abc.IsValid());
    EXPECT_EQ(LexToString(Abc).ToStdString(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Abc, FMD5Hash::HashBytes(Bytes("abc"), 3));
    EXPECT_NE(Abc, FMD5Hash::HashBytes(Bytes("abd"), 3));
    EXPECT_NE(Abc, Unset);
    EXPECT_EQ(Unset, FMD5Hash());
    EXPECT_EQ(Abc.ToGuid(), FMD5::HashStringToGuid("abc"));
}

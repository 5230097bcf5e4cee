/*
 * Fixes the text forms, validity, ordering and hashing of FGuid. One sample value and one table of
 * its expected texts drive the writing, parsing and round-trip tests, so a row added to the table
 * is covered by all three. The remaining tests use hand-picked values for malformed text,
 * comparison and generation. Failed parsing has two contracts here: FGuid::Parse clears its
 * output, while LexTryParseString keeps the old value.
 */
#include "Misc/Guid.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// All sixteen bytes differ, so a swapped word or byte changes every text form. The leading zero
// digit also exposes a writer that drops padding.
const FGuid Sample(0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u);

struct FFormatCase
{
    EGuidFormats Format;
    const char* Text;
};

// Each text must be the exact output of ToString, including letter case and the leading zero of
// the base 36 form.
const FFormatCase FormatCases[] = {
    {EGuidFormats::Digits, "0123456789ABCDEFFEDCBA9876543210"},
    {EGuidFormats::DigitsLower, "0123456789abcdeffedcba9876543210"},
    {EGuidFormats::DigitsWithHyphens, "01234567-89AB-CDEF-FEDC-BA9876543210"},
    {EGuidFormats::DigitsWithHyphensLower, "01234567-89ab-cdef-fedc-ba9876543210"},
    {EGuidFormats::DigitsWithHyphensInBraces, "{01234567-89AB-CDEF-FEDC-BA9876543210}"},
    {EGuidFormats::DigitsWithHyphensInParentheses, "(01234567-89AB-CDEF-FEDC-BA9876543210)"},
    {EGuidFormats::HexValuesInBraces, "{0x01234567,0x89AB,0xCDEF,{0xFE,0xDC,0xBA,0x98,0x76,0x54,0x32,0x10}}"},
    {EGuidFormats::UniqueObjectGuid, "01234567-89ABCDEF-FEDCBA98-76543210"},
    // Words little-endian: 67 45 23 01 EF CD AB 89 98 BA DC FE 10 32 54 76.
    {EGuidFormats::Short, "Z0UjAe_Nq4mYutz-EDJUdg"},
    {EGuidFormats::Base36Encoded, "02FAPL4N1AZS9FHGHWZ46ARYO"},
};
} // namespace

TEST(Guid, DefaultIsInvalidAndAnyNonZeroWordIsValid)
{
    FGuid Guid;
    EXPECT_FALSE(Guid.IsValid());
    // Setting one word at a time catches a validity check that skips a word, and an Invalidate
    // that fails to clear it.
    for (int32 Word = 0; Word < 4; ++Word)
    {
        FGuid OneWord;
        OneWord[Word] = 1;
        EXPECT_TRUE(OneWord.IsValid()) << "word " << Word;
        OneWord.Invalidate();
        EXPECT_FALSE(OneWord.IsValid());
    }
}

TEST(Guid, WritesEveryFormat)
{
    for (const FFormatCase& Case : FormatCases)
    {
        EXPECT_EQ(Sample.ToString(Case.Format).ToStdString(), Case.Text) << static_cast<int>(Case.Format);
    }
    // Digits is the format used when none is given, and LexToString must agree with it.
    EXPECT_EQ(Sample.ToString(), Sample.ToString(EGuidFormats::Digits));
    EXPECT_EQ(LexToString(Sample), Sample.ToString(EGuidFormats::Digits));
}

TEST(Guid, ParsesEveryFormatBackToTheSameGuid)
{
    for (const FFormatCase& Case : FormatCases)
    {
        FGuid Exact;
        EXPECT_TRUE(FGuid::ParseExact(Case.Text, Case.Format, Exact)) << Case.Text;
        EXPECT_EQ(Exact, Sample) << Case.Text;

        // Parse is not told the format, so it has to recognise each form from the text alone.
        FGuid Any;
        EXPECT_TRUE(FGuid::Parse(Case.Text, Any)) << Case.Text;
        EXPECT_EQ(Any, Sample) << Case.Text;
    }
}

TEST(Guid, RoundTripsExtremeValuesInEveryFormat)
{
    // The all-zero GUID must parse successfully although IsValid is false for it, so success is
    // judged by the return value. All ones is the largest value base 36 has to hold.
    const FGuid Extremes[] = {FGuid(), FGuid(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu),
                              FGuid(0, 0, 0, 1), FGuid(0x80000000u, 0, 0, 0)};
    for (const FGuid& Guid : Extremes)
    {
        for (const FFormatCase& Case : FormatCases)
        {
            // Starts at a value that is not among the extremes, so a parser that reports success
            // without writing its output fails the comparison.
            FGuid Parsed(1, 2, 3, 4);
            const FString Text = Guid.ToString(Case.Format);
            EXPECT_TRUE(FGuid::ParseExact(Text, Case.Format, Parsed)) << *Text;
            EXPECT_EQ(Parsed, Guid) << *Text;
        }
    }
}

TEST(Guid, ParseAcceptsHexDigitsOfEitherCase)
{
    FGuid Guid;
    EXPECT_TRUE(FGuid::Parse("0123456789abcdefFEDCBA9876543210", Guid));
    EXPECT_EQ(Guid, Sample);
    // The format fixes the layout and not the letter case: lowercase digits pass even though this
    // format writes uppercase.
    EXPECT_TRUE(
        FGuid::ParseExact("01234567-89ab-cdef-fedc-ba9876543210", EGuidFormats::DigitsWithHyphens, Guid));
    EXPECT_EQ(Guid, Sample);
}

TEST(Guid, RejectsMalformedTextAndLeavesOutputInvalid)
{
    // The row with a space is still 32 characters long, so a length check alone cannot reject it.
    // In the short form, 22 characters carry 132 bits for a 128-bit value, so the last four must
    // be zero: 'g' is 32 (100000), while 'h' is 33 (100001) and sets one of them.
    const char* BadTexts[] = {
        "",
        "0123456789ABCDEFFEDCBA987654321",        // one digit short
        "0123456789ABCDEFFEDCBA98765432100",      // one digit over
        "0123456789ABCDEFFEDCBA987654321G",       // not a hex digit
        "01234567-89AB-CDEF-FEDC_BA9876543210",   // wrong separator
        "0123456-789AB-CDEF-FEDC-BA9876543210",   // hyphen out of place
        "{01234567-89AB-CDEF-FEDC-BA9876543210)", // unmatched brackets
        "[01234567-89AB-CDEF-FEDC-BA9876543210]", // wrong brackets
        "{0x01234567,0x89AB,0xCDEF,{0xFE,0xDC,0xBA,0x98,0x76,0x54,0x32,0x1G}}",
        "Z0UjAe_Nq4mYutz-EDJUd+",           // '+' is not URL-safe base64
        "Z0UjAe_Nq4mYutz-EDJUdh",           // padding bits set
        "ZZZZZZZZZZZZZZZZZZZZZZZZZ",        // more than 128 bits in base 36
        "0123456789ABCDEF FEDCBA987654321", // space inside
    };
    for (const char* Text : BadTexts)
    {
        // Starts valid, so the check below proves that a failed Parse cleared it.
        FGuid Guid = Sample;
        EXPECT_FALSE(FGuid::Parse(Text, Guid)) << Text;
        EXPECT_FALSE(Guid.IsValid()) << Text;
    }
}

TEST(Guid, ParseExactRejectsOtherForms)
{
    // Each text below is well formed in some other format, so only the requested format makes it
    // fail.
    FGuid Guid;
    EXPECT_FALSE(FGuid::ParseExact("01234567-89AB-CDEF-FEDC-BA9876543210", EGuidFormats::Digits, Guid));
    EXPECT_FALSE(
        FGuid::ParseExact("0123456789ABCDEFFEDCBA9876543210", EGuidFormats::DigitsWithHyphens, Guid));
    EXPECT_FALSE(FGuid::ParseExact("(01234567-89AB-CDEF-FEDC-BA9876543210)",
                                   EGuidFormats::DigitsWithHyphensInBraces, Guid));
    EXPECT_FALSE(Guid.IsValid());
}

TEST(Guid, LexTryParseLeavesValueUntouchedOnFailure)
{
    // Starts from a real value to show that failure, including a null string, does not overwrite
    // it.
    FGuid Guid = Sample;
    EXPECT_FALSE(LexTryParseString(Guid, "not a guid"));
    EXPECT_FALSE(LexTryParseString(Guid, nullptr));
    EXPECT_EQ(Guid, Sample);
    EXPECT_TRUE(LexTryParseString(Guid, "00000000-0000-0000-0000-000000000001"));
    EXPECT_EQ(Guid, FGuid(0, 0, 0, 1));
}

TEST(Guid, OrdersWordByWordFromA)
{
    EXPECT_LT(FGuid(0, 0xFFFFFFFFu, 0, 0), FGuid(1, 0, 0, 0));
    // The third word decides, 0 against 1, even though the smaller GUID has the largest possible
    // last word.
    EXPECT_LT(FGuid(1, 1, 0, 0xFFFFFFFFu), FGuid(1, 1, 1, 0));
    EXPECT_LT(FGuid(1, 1, 1, 1), FGuid(1, 1, 1, 2));
    EXPECT_FALSE(Sample < Sample);
    EXPECT_NE(FGuid(1, 2, 3, 4), FGuid(4, 3, 2, 1));
}

TEST(Guid, HashDependsOnEveryWordAndOrder)
{
    const FGuid Guid(1, 2, 3, 4);
    EXPECT_EQ(GetTypeHash(Guid), GetTypeHash(FGuid(1, 2, 3, 4)));
    // Swapping neighbouring words must change the hash; a plain XOR of the words would not notice,
    // since 1^2 equals 2^1.
    EXPECT_NE(GetTypeHash(Guid), GetTypeHash(FGuid(2, 1, 3, 4)));
    EXPECT_NE(GetTypeHash(Guid), GetTypeHash(FGuid(1, 2, 4, 3)));
    EXPECT_NE(GetTypeHash(Guid), GetTypeHash(FGuid(1, 2, 3, 5)));
}

TEST(Guid, NewGuidsAreValidAndDistinct)
{
    std::set<FGuid> Seen;
    for (int32 Index = 0; Index < 1000; ++Index)
    {
        const FGuid Guid = FGuid::NewGuid();
        EXPECT_TRUE(Guid.IsValid());
        // The set relies on operator<, and insert reports false in second when an equal GUID is
        // already present.
        EXPECT_TRUE(Seen.insert(Guid).second);
    }
}

/*
 * Checks the textual form of FText: WriteToBuffer turns a text into a macro-like literal, and
 * ReadFromString or ReadFromBuffer turns such a literal back into a text. The tests go from
 * writing, through a round trip, to forms that are only read, and end with malformed input.
 * Reading reports failure through its return value and leaves the target text as it was, which the
 * tests check with a "kept" value set beforehand.
 */
#include "Internationalization/Text.h"

#include "LocalizationTestFixture.h"

namespace
{
using TextStringHelper = FLocalizationTest;

// Writes into an empty buffer. The flag matters for an empty text, which gives nothing without
// quotes and a pair of quotes with them.
FString Written(const FText& Text, bool bRequiresQuotes = false)
{
    FString Buffer;
    FTextStringHelper::WriteToBuffer(Buffer, Text, bRequiresQuotes);
    return Buffer;
}
} // namespace

TEST_F(TextStringHelper, WritesEachKindAsItsLiteral)
{
    struct FCase
    {
        FText Text;
        const char* Expected;
    };
    // Table texts are written as id and key, so no ST_Menu table is needed. A formatted text is
    // written as its result: "{0}!" with 5 becomes INVTEXT("5!"), and the pattern is not kept.
    const FCase Cases[] = {
        {NSLOCTEXT("Ns", "Key", "Say \"hi\"\n"), "NSLOCTEXT(\"Ns\", \"Key\", \"Say \\\"hi\\\"\\n\")"},
        {LOCTABLE("ST_Menu", "Quit"), "LOCTABLE(\"ST_Menu\", \"Quit\")"},
        {FText::FromString("a\\b"), "INVTEXT(\"a\\\\b\")"},
        {FText::Format(FText::FromString("{0}!"), 5), "INVTEXT(\"5!\")"},
        {FText(), ""},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Written(Case.Text).ToStdString(), Case.Expected);
    }
    EXPECT_EQ(Written(FText(), true).ToStdString(), "\"\"");
}

TEST_F(TextStringHelper, ReadsBackWhatItWrites)
{
    const FText Texts[] = {NSLOCTEXT("Ns", "Key", "Tab\there \\ \"quoted\""), LOCTABLE("ST_Menu", "Quit"),
                           FText::AsCultureInvariant(FString("plain, with comma"))};
    for (const FText& Text : Texts)
    {
        const FString Buffer = Written(Text);
        FText Read;
        ASSERT_TRUE(FTextStringHelper::ReadFromString(Buffer, Read)) << *Buffer;
        // Compares the make-up and not just the display, since two different table references
        // without a table would both display the same marker. The lexical flag is needed because
        // the invariant text read back is a separate object with equal content.
        EXPECT_TRUE(Read.IdenticalTo(Text, ETextIdenticalModeFlags::DeepCompare |
                                               ETextIdenticalModeFlags::LexicalCompareInvariants))
            << *Buffer;
        EXPECT_EQ(Read.ToString(), Text.ToString());
    }
}

TEST_F(TextStringHelper, ReadsOtherForms)
{
    FText Read;
    // Blanks around the parts are ignored. LOCTEXT names no namespace, so the caller's default is
    // used.
    ASSERT_TRUE(FTextStringHelper::ReadFromString("  LOCTEXT ( \"K\" , \"Source\" ) ", Read, "DefaultNs"));
    EXPECT_EQ(FTextInspector::GetNamespace(Read).Get(FString()).ToStdString(), "DefaultNs");
    EXPECT_EQ(FTextInspector::GetKey(Read).Get(FString()).ToStdString(), "K");

    ASSERT_TRUE(FTextStringHelper::ReadFromString("\"quoted\"", Read));
    EXPECT_EQ(Read.ToString().ToStdString(), "quoted");
    EXPECT_TRUE(Read.IsCultureInvariant());

    ASSERT_TRUE(FTextStringHelper::ReadFromString("bare words", Read));
    EXPECT_EQ(Read.ToString().ToStdString(), "bare words");

    // ReadFromBuffer stops after one literal and returns the position behind it, letting a caller
    // go on with ",rest".
    const char* Buffer = "INVTEXT(\"x\"),rest";
    const char* End = FTextStringHelper::ReadFromBuffer(Buffer, Read);
    ASSERT_NE(End, nullptr);
    EXPECT_STREQ(End, ",rest");
    // With the last argument true, bare words that were accepted above are refused.
    EXPECT_EQ(FTextStringHelper::ReadFromBuffer("bare", Read, nullptr, true), nullptr);
    EXPECT_TRUE(FTextStringHelper::IsComplexText(" NSLOCTEXT(\"a\",\"b\",\"c\")"));
    // Beginning with a macro name is not enough to count as a literal.
    EXPECT_FALSE(FTextStringHelper::IsComplexText("NSLOCTEXTUAL"));
}

TEST_F(TextStringHelper, ReadsTheEscapesOfQuotedStrings)
{
    struct FCase
    {
        const char* Literal;
        const char* Expected;
    };
    const FCase Cases[] = {
        {"\"tab\\tline\\nreturn\\r\"", "tab\tline\nreturn\r"},
        {"\"say \\\"hi\\\" \\\\ it\\'s\"", "say \"hi\" \\ it's"},
        {"\"C:\\Saved\\x\"", "C:\\Saved\\x"}, // no escape: the backslash stays
    };
    for (const FCase& Case : Cases)
    {
        FText Read;
        ASSERT_TRUE(FTextStringHelper::ReadFromString(Case.Literal, Read)) << Case.Literal;
        EXPECT_EQ(Read.ToString().ToStdString(), Case.Expected) << Case.Literal;
    }
    FText Read = FText::FromString("kept");
    // The last quote is escaped and so belongs to the content, which leaves the string without an
    // end.
    EXPECT_FALSE(FTextStringHelper::ReadFromString("\"ends in an escaped quote\\\"", Read));
    EXPECT_FALSE(FTextStringHelper::ReadFromString("\"ends in a backslash\\", Read));
    EXPECT_EQ(Read.ToString().ToStdString(), "kept");
}

TEST_F(TextStringHelper, RejectsMalformedLiteralsAndKeepsTheValue)
{
    // Each entry begins like a literal, so it must fail outright and not fall back to being read
    // as bare words.
    const char* Bad[] = {
        "NSLOCTEXT(\"Ns\", \"Key\")",         // too few arguments
        "NSLOCTEXT(\"Ns\", \"Key\", \"Src\"", // no closing parenthesis
        "NSLOCTEXT(\"Ns\" \"Key\", \"Src\")", // missing comma
        "LOCTABLE(\"Id\", Key)",              // unquoted argument
        "INVTEXT(\"unterminated)",
        "\"unterminated",
        "\"quoted\" trailing",
    };
    for (const char* Text : Bad)
    {
        // Set anew for each case, so a value overwritten by one case cannot hide in the next.
        FText Value = FText::FromString("kept");
        EXPECT_FALSE(FTextStringHelper::ReadFromString(Text, Value)) << Text;
        EXPECT_EQ(Value.ToString().ToStdString(), "kept") << Text;
    }
}

/*
 * Fixes the behaviour that users of FString, FCString and LexTryParseString can rely on when they
 * format, compare, search, cut, rewrite and parse text. Comparison operators and searches ignore
 * case unless told otherwise, while Equals is case sensitive by default. Counts and positions
 * outside a string are clamped instead of failing, and text that cannot be parsed whole makes the
 * parse return false. Larger groups of inputs are kept in tables of cases.
 */
#include "Containers/UnrealString.h"

#include "../AllocationCounter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

TEST(StringFormat, PrintfMatchesTheFormatsGameCodeUses)
{
    struct Case
    {
        FString Actual;
        const char* Expected;
    };
    const FString Name("Slot");
    const Case Cases[] = {
        {FString::Printf("%s_StageRun", *Name), "Slot_StageRun"},
        {FString::Printf("%d", -42), "-42"},
        {FString::Printf("[%-34s]", "Key"), "[Key                               ]"},
        {FString::Printf("%.2f", 3.14159), "3.14"},
        {FString::Printf("%3.3f", 2.0), "2.000"},
        {FString::Printf("%llx", 0xDEADBEEFCAFEull), "deadbeefcafe"},
        {FString::Printf("%04d", 7), "0007"},
        {FString::Printf("%s", *FString::ChrN(600, 'x')), nullptr},
    };
    for (const Case& C : Cases)
    {
        // The last row has no expected text: its 600 characters are checked by length below,
        // through index 7, which must be adjusted when rows are added before it.
        if (C.Expected)
        {
            EXPECT_STREQ(*C.Actual, C.Expected);
        }
    }
    EXPECT_EQ(Cases[7].Actual.Len(), 600) << "long results are not cut at the stack buffer";
}

TEST(StringCompare, OperatorsIgnoreCaseAndEqualsTakesTheRule)
{
    EXPECT_TRUE(FString("Hello") == FString("hELLO"));
    EXPECT_FALSE(FString("Hello").Equals("hello"));
    EXPECT_TRUE(FString("Hello").Equals("hello", ESearchCase::IgnoreCase));
    EXPECT_TRUE(FString("abc") < FString("ABD"));
    // Strings that compare equal have to hash equal, or a hashed container would miss a key that
    // differs in case alone.
    EXPECT_EQ(GetTypeHash(FString("MixedCase")), GetTypeHash(FString("mixedcase")));
    EXPECT_LT(FString("ab").Compare("abc"), 0);
}

TEST(StringCompare, CStringComparisonsStopAtTheCountOrTheEnd)
{
    struct Case
    {
        const char* A;
        const char* B;
        SIZE_T Count;
        int32 Expected;
    };
    const Case Cases[] = {
        {"abc", "ABC", 3, 0},
        {"abc", "abd", 2, 0},
        {"abc", "abd", 3, -1},
        {"abd", "ABC", 3, 1},
        {"ab", "abc", 5, -1},
        {"", "", 1, 0},
        {"abc", "abd", SIZE_MAX, -1}, // a count past every string
                                      // compares them whole
        {nullptr, "", 1, 0},
    };
    for (const Case& C : Cases)
    {
        // The result is compared exactly, as -1, 0 or 1. A string that ends first counts as
        // smaller, as "ab" does against "abc", and null equals the empty text.
        EXPECT_EQ(FCString::Strnicmp(C.A, C.B, C.Count), C.Expected)
            << C.A << " / " << C.B << " / " << C.Count;
    }
    EXPECT_EQ(FCString::Stricmp("Hello", "hELLO"), 0);
    EXPECT_LT(FCString::Stricmp("ab", "abc"), 0);
    EXPECT_GT(FCString::Stricmp("b", "A"), 0);
}

TEST(StringCompare, ComparingWithTextDoesNotAllocate)
{
    // Longer than the inline storage, so turning a literal of this length into an FString for the
    // comparison would show up as an allocation.
    const FString Text("A text too long for the inline storage of a string");
    FScopedAllocationCount Allocations;
    const bool bEqual = Text == "a TEXT too long for the inline storage of a string";
    const bool bDifferent = Text == "A text too long for the inline storage of a strinG!";
    // Read before the expectations, whose own work might allocate.
    const uint64 NumAllocations = Allocations.Num();
    EXPECT_TRUE(bEqual);
    EXPECT_FALSE(bDifferent);
    EXPECT_EQ(NumAllocations, 0u);
    EXPECT_FALSE(FString("x") == nullptr);
    EXPECT_TRUE(FString() == nullptr);
}

TEST(StringSearch, FindSplitAndAffixes)
{
    const FString Text("Game.SetTutorial.Flag");
    EXPECT_EQ(Text.Find("settutorial"), 5);
    EXPECT_EQ(Text.Find("SETTUTORIAL", ESearchCase::CaseSensitive), INDEX_NONE);
    // The dots are at 4 and 16; FromEnd finds the later one, which is also where the Split below
    // cuts.
    EXPECT_EQ(Text.Find(".", ESearchCase::IgnoreCase, ESearchDir::FromEnd), 16);
    FString Left, Right;
    ASSERT_TRUE(Text.Split(".", &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
    EXPECT_STREQ(*Left, "Game.SetTutorial");
    EXPECT_STREQ(*Right, "Flag");
    EXPECT_FALSE(Text.Split("/", &Left, &Right));
    EXPECT_TRUE(Text.StartsWith("game."));
    EXPECT_TRUE(Text.EndsWith("FLAG"));
    EXPECT_TRUE(FString("Slot1.sav").MatchesWildcard("*.SAV"));
    EXPECT_FALSE(FString("Slot1.tmp").MatchesWildcard("*.sav"));
    EXPECT_TRUE(FString("abc").MatchesWildcard("a?c"));
}

TEST(StringPieces, OutOfRangeCountsAreClamped)
{
    const FString Text("abcdef");
    EXPECT_STREQ(*Text.Left(10), "abcdef");
    EXPECT_STREQ(*Text.Left(-1), "");
    EXPECT_STREQ(*Text.Right(2), "ef");
    EXPECT_STREQ(*Text.LeftChop(2), "abcd");
    EXPECT_STREQ(*Text.RightChop(4), "ef");
    EXPECT_STREQ(*Text.Mid(2, 2), "cd");
    EXPECT_STREQ(*Text.Mid(4), "ef");
    EXPECT_STREQ(*Text.Mid(10, 2), "");
    // The range covers positions -2 to 1, and the part before the start is cut off, so two
    // characters remain rather than four.
    EXPECT_STREQ(*Text.Mid(-2, 4), "ab");
}

TEST(StringParse, ParseIntoArrayCullsEmptyPiecesOnRequest)
{
    TArray<FString> Parts;
    EXPECT_EQ(FString("a;;b;").ParseIntoArray(Parts, ";"), 2);
    EXPECT_STREQ(*Parts[1], "b");
    // Without culling, the empty piece between the two separators and the one after the last are
    // kept: "a", "", "b", "".
    EXPECT_EQ(FString("a;;b;").ParseIntoArray(Parts, ";", false), 4);
    EXPECT_STREQ(*Parts[1], "");
    EXPECT_EQ(FString("one\r\ntwo\nthree").ParseIntoArrayLines(Parts), 3);
    EXPECT_STREQ(*Parts[2], "three");
}

TEST(StringTransform, ReplaceTrimAndCase)
{
    FString Text("  a-B-a  ");
    EXPECT_STREQ(*Text.TrimStartAndEnd(), "a-B-a");
    // TrimStartAndEnd returned a new string, so Text still has its spaces here; ReplaceInline
    // changes Text itself and matches "A" with both lower-case letters.
    EXPECT_EQ(Text.ReplaceInline("A", "x"), 2);
    EXPECT_STREQ(*Text, "  x-B-x  ");
    EXPECT_STREQ(*FString("MiXed").ToUpper(), "MIXED");
    EXPECT_STREQ(*FString("\"quoted\"").TrimQuotes(), "quoted");
    EXPECT_STREQ(*(FString("Saved") / FString("SaveGames")), "Saved/SaveGames");
    // The joined path gets one slash even though both sides bring their own.
    EXPECT_STREQ(*(FString("Saved/") / FString("/x")), "Saved/x");
    EXPECT_STREQ(*FString::SanitizeFloat(2.0), "2.0");
    EXPECT_STREQ(*FString::SanitizeFloat(0.25), "0.25");
}

TEST(StringTransform, SanitizeFloatWritesEveryDigitOfLargeValues)
{
    const FString Huge = FString::SanitizeFloat(1e300);
    EXPECT_EQ(Huge.Len(), 301 + 2) << *Huge; // the integer digits, then ".0"
    EXPECT_TRUE(Huge.EndsWith(".0")) << *Huge;
    EXPECT_DOUBLE_EQ(FCString::Atod(*Huge), 1e300);
    EXPECT_DOUBLE_EQ(FCString::Atod(*FString::SanitizeFloat(-DBL_MAX)), -DBL_MAX);
}

TEST(StringLex, TryParseRejectsIncompleteOrOutOfRangeValues)
{
    struct Case
    {
        const char* Text;
        bool bOk;
        int32 Value;
    };
    const Case Cases[] = {
        {"42", true, 42},          {" -7 ", true, -7},  {"010", true, 10},
        {"0x10", true, 16},        {"12abc", false, 0}, {"", false, 0},
        {"99999999999", false, 0}, {"   ", false, 0},   {"-", false, 0},
    };
    for (const Case& C : Cases)
    {
        int32 Value = 0;
        // A leading zero does not mean octal, so "010" gives 10, while "0x10" gives 16. Trailing
        // text, as in "12abc", fails the whole parse.
        EXPECT_EQ(LexTryParseString(Value, C.Text), C.bOk) << C.Text;
        EXPECT_EQ(Value, C.Value) << C.Text;
    }
    float F = 0;
    EXPECT_TRUE(LexTryParseString(F, "1.5f"));
    EXPECT_FLOAT_EQ(F, 1.5f);
    bool B = false;
    EXPECT_TRUE(LexTryParseString(B, "True"));
    EXPECT_TRUE(B);
    EXPECT_FALSE(LexTryParseString(B, "maybe"));
    uint8 Byte = 0;
    EXPECT_FALSE(LexTryParseString(Byte, "256"));
    EXPECT_FALSE(LexTryParseString(Byte, "-1"));
}

TEST(StringLex, TryParseFloatRejectsValuesOutOfTheTypesRange)
{
    struct Case
    {
        const char* Text;
        bool bOk;
        float Value;
    };
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so the range has to be
    // checked for the target type; 1e999 exceeds double as well.
    const Case Cases[] = {
        {"1e39", false, 0.0f},
        {"-1e39", false, 0.0f},
        {"1e999", false, 0.0f},
        {"3.4028235e+38", true, FLT_MAX}, // the largest float, as the shortest text writes it
        {"-3.4028235e38f", true, -FLT_MAX},
        {"1e-30", true, 1e-30f},
        {"  ", false, 0.0f},
        {"f", false, 0.0f},
    };
    for (const Case& C : Cases)
    {
        float Value = 0.0f;
        EXPECT_EQ(LexTryParseString(Value, C.Text), C.bOk) << C.Text;
        EXPECT_FLOAT_EQ(Value, C.Value) << C.Text;
    }
    double Double = 2.0;
    EXPECT_FALSE(LexTryParseString(Double, "1e999"));
    // A failed parse leaves the old value in place.
    EXPECT_DOUBLE_EQ(Double, 2.0);
    EXPECT_TRUE(LexTryParseString(Double, "1e300"));
    EXPECT_DOUBLE_EQ(Double, 1e300);
}

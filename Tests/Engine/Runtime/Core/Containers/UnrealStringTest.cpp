#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(GetTypeHash(FString("MixedCase")), GetTypeHash(FString("mixedcase")));
    EXPECT_LT(FString("ab").Compare("abc"), 0);
}

TEST(StringSearch, FindSplitAndAffixes)
{
    const FString Text("Game.SetTutorial.Flag");
    EXPECT_EQ(Text.Find("settutorial"), 5);
    EXPECT_EQ(Text.Find("SETTUTORIAL", ESearchCase::CaseSensitive), INDEX_NONE);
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
    EXPECT_STREQ(*Text.Mid(-2, 4), "ab");
}

TEST(StringParse, ParseIntoArrayCullsEmptyPiecesOnRequest)
{
    TArray<FString> Parts;
    EXPECT_EQ(FString("a;;b;").ParseIntoArray(Parts, ";"), 2);
    EXPECT_STREQ(*Parts[1], "b");
    EXPECT_EQ(FString("a;;b;").ParseIntoArray(Parts, ";", false), 4);
    EXPECT_STREQ(*Parts[1], "");
    EXPECT_EQ(FString("one\r\ntwo\nthree").ParseIntoArrayLines(Parts), 3);
    EXPECT_STREQ(*Parts[2], "three");
}

TEST(StringTransform, ReplaceTrimAndCase)
{
    FString Text("  a-B-a  ");
    EXPECT_STREQ(*Text.TrimStartAndEnd(), "a-B-a");
    EXPECT_EQ(Text.ReplaceInline("A", "x"), 2);
    EXPECT_STREQ(*Text, "  x-B-x  ");
    EXPECT_STREQ(*FString("MiXed").ToUpper(), "MIXED");
    EXPECT_STREQ(*FString("\"quoted\"").TrimQuotes(), "quoted");
    EXPECT_STREQ(*(FString("Saved") / FString("SaveGames")), "Saved/SaveGames");
    EXPECT_STREQ(*(FString("Saved/") / FString("/x")), "Saved/x");
    EXPECT_STREQ(*FString::SanitizeFloat(2.0), "2.0");
    EXPECT_STREQ(*FString::SanitizeFloat(0.25), "0.25");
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
        {"42", true, 42},       {" -7 ", true, -7},      {"010", true, 10},   {"0x10", true, 16},
        {"12abc", false, 0},    {"", false, 0},          {"99999999999", false, 0},
    };
    for (const Case& C : Cases)
    {
        int32 Value = 0;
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

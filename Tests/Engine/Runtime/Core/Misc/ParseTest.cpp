/*
 * Fixes how FParse reads command lines and console text, mostly through tables of a stream and its
 * expected result. Value, Bool and Param search a stream for a key or switch and ignore matches
 * inside quotes or longer words. Token, Line and Command instead consume text from the front and
 * move the caller's pointer, so their calls depend on the ones before. Failed lookups must leave
 * the caller's value as it was.
 */
#include "Misc/Parse.h"

#include <gtest/gtest.h>

TEST(Parse, StringValues)
{
    // With bStopOnSeparator an unquoted value ends at a comma or closing parenthesis, so "a,b,c"
    // yields "a"; without it the whole list is returned. Expected is not used when bFound is
    // false.
    struct Case
    {
        const char* Stream;
        const char* Match;
        bool bStopOnSeparator;
        bool bFound;
        const char* Expected;
    };
    const Case Cases[] = {
        {"-Saved=/tmp/run -Frames=10", "Saved=", true, true, "/tmp/run"},
        {"-saved=/tmp/run", "SAVED=", true, true, "/tmp/run"},
        {"-ExecCmds=\"stat fps;quit\" -x", "ExecCmds=", false, true, "stat fps;quit"},
        {"-ExecCmds=\"unterminated value", "ExecCmds=", true, true, "unterminated value"},
        {"-List=a,b,c", "List=", true, true, "a"},
        {"-List=a,b,c", "List=", false, true, "a,b,c"},
        {"(Name=Bob)", "Name=", true, true, "Bob"},
        {"-Key= spaced", "Key=", true, true, "spaced"},
        {"-Key=", "Key=", true, true, ""},
        {"-xmonitor=3", "monitor=", true, false, ""},          // inside a longer word
        {"-Title=\"monitor=5\"", "monitor=", true, false, ""}, // inside quotes
        {"-Other=1", "Saved=", true, false, ""},
        {"", "Saved=", true, false, ""},
    };
    for (const Case& Test : Cases)
    {
        // Tells "found but empty" from "not found": "-Key=" must overwrite this with an empty
        // string, while a missing key must leave it.
        FString Value = "untouched";
        EXPECT_EQ(FParse::Value(Test.Stream, Test.Match, Value, Test.bStopOnSeparator), Test.bFound)
            << Test.Stream;
        EXPECT_EQ(Value, Test.bFound ? Test.Expected : "untouched") << Test.Stream;
    }
}

TEST(Parse, NumberValues)
{
    // Huge exceeds the int32 maximum of 2147483647, so it fails as int32 but succeeds as int64
    // further down. Lead shows that digits before other characters still count: "7x" reads as 7.
    const char* const Stream =
        "-Frames=120 -FixedStep=0.0166 -monitor=2 -Neg=-5 -Bad=abc -Huge=99999999999 -Lead=7x";
    struct IntCase
    {
        const char* Match;
        bool bFound;
        int32 Expected;
    };
    const IntCase IntCases[] = {
        {"Frames=", true, 120}, {"monitor=", true, 2}, {"Neg=", true, -5},      {"Bad=", false, 42},
        {"Huge=", false, 42},   {"Lead=", true, 7},    {"Missing=", false, 42},
    };
    for (const IntCase& Test : IntCases)
    {
        // No key in the stream has the value 42, so finding it afterwards means nothing was
        // written.
        int32 Value = 42;
        EXPECT_EQ(FParse::Value(Stream, Test.Match, Value), Test.bFound) << Test.Match;
        EXPECT_EQ(Value, Test.Expected) << Test.Match;
    }

    float Step = 0.0f;
    EXPECT_TRUE(FParse::Value(Stream, "FixedStep=", Step));
    EXPECT_FLOAT_EQ(Step, 0.0166f);
    double Precise = 0.0;
    EXPECT_TRUE(FParse::Value(Stream, "FixedStep=", Precise));
    EXPECT_DOUBLE_EQ(Precise, 0.0166);
    uint32 Unsigned = 9;
    // A negative number is refused for an unsigned target instead of wrapping around to a huge
    // value.
    EXPECT_FALSE(FParse::Value(Stream, "Neg=", Unsigned));
    EXPECT_EQ(Unsigned, 9u);
    int64 Big = 0;
    EXPECT_TRUE(FParse::Value(Stream, "Huge=", Big));
    EXPECT_EQ(Big, 99999999999LL);
}

TEST(Parse, BoolAndNameValues)
{
    struct Case
    {
        const char* Stream;
        bool bFound;
        bool bExpected;
    };
    const Case Cases[] = {
        {"-Flag=true", true, true}, {"-Flag=Off", true, false},   {"-Flag=1", true, true},
        {"-Flag=YES", true, true},  {"-Flag=maybe", false, true}, {"-Other=1", false, true},
    };
    for (const Case& Test : Cases)
    {
        // Starts true, so "Off" proves that false is written, and "maybe" proves that an unknown
        // word changes nothing.
        bool bValue = true;
        EXPECT_EQ(FParse::Bool(Test.Stream, "Flag=", bValue), Test.bFound) << Test.Stream;
        EXPECT_EQ(bValue, Test.bExpected) << Test.Stream;
    }
    FName Map;
    EXPECT_TRUE(FParse::Value("-Map=Prologue_P -x", "Map=", Map));
    EXPECT_EQ(Map, FName("Prologue_P"));
}

TEST(Parse, ParamMatchesWholeSwitches)
{
    struct Case
    {
        const char* Stream;
        bool bExpected;
    };
    // A switch needs a '-' or '/' at the start of the stream or after whitespace, and must end at
    // whitespace or the end of the text. That is why "x-Unattended" and "-Unattended=1" both fail.
    const Case Cases[] = {
        {"-Unattended", true},
        {"-x -unattended", true},
        {"game /Unattended -y", true},
        {"-UnattendedMode", false},
        {"-NotUnattended", false},
        {"Unattended", false},
        {"x-Unattended", false},
        {"-Unattended=1", false},
        {"-Title=\"-Unattended\"", false},
        {"-Other -Unattended\t", true},
        {"", false},
    };
    for (const Case& Test : Cases)
    {
        EXPECT_EQ(FParse::Param(Test.Stream, "Unattended"), Test.bExpected) << Test.Stream;
    }
}

TEST(Parse, TokensSplitOnWhitespaceAndGroupQuotes)
{
    // Outer quotes are dropped only when they open the token; in -Opt="a b" they start midway, so
    // they stay, yet still protect the space. With escapes on, \" becomes a plain quote.
    const char* Stream = "  open \"My Map\" -Opt=\"a b\" \"esc \\\"q\\\"\" last";
    TArray<FString> Tokens;
    FString Token;
    while (FParse::Token(Stream, Token, true))
    {
        Tokens.Add(Token);
    }
    const TArray<FString> Expected = {"open", "My Map", "-Opt=\"a b\"", "esc \"q\"", "last"};
    EXPECT_EQ(Tokens, Expected);
    // The loop ends with the pointer on the terminator, so all the text was consumed.
    EXPECT_STREQ(Stream, "");

    // With escapes off, the quote after the first backslash closes the token, leaving the
    // backslash as its last character.
    const char* Plain = "\"no \\\"escapes\\\"\"";
    EXPECT_EQ(FParse::Token(Plain, false), "no \\");
}

TEST(Parse, LinesStopAtLineEndsCommentsAndChains)
{
    // By default blank lines are skipped, "//" cuts off the rest of the line but keeps the space
    // before it, and '|' splits commands unless quoted.
    const char* Stream = "first line\r\n\nsecond // comment\nthird|fourth \"a|b\"";
    TArray<FString> Lines;
    FString Line;
    while (FParse::Line(Stream, Line))
    {
        Lines.Add(Line);
    }
    const TArray<FString> Expected = {"first line", "second ", "third", "fourth \"a|b\""};
    EXPECT_EQ(Lines, Expected);

    // In exact mode "//" and '|' are ordinary text and a blank line comes back as an empty string,
    // so callers must test the return value, not the text, to find the end.
    const char* Exact = "a // not a comment|x\r\n\r\nb";
    ASSERT_TRUE(FParse::Line(&Exact, Line, true));
    EXPECT_EQ(Line, "a // not a comment|x");
    ASSERT_TRUE(FParse::Line(&Exact, Line, true));
    EXPECT_EQ(Line, "");
    ASSERT_TRUE(FParse::Line(&Exact, Line, true));
    EXPECT_EQ(Line, "b");
    EXPECT_FALSE(FParse::Line(&Exact, Line, true));
}

TEST(Parse, CommandMatchesALeadingWordAndAdvances)
{
    struct Case
    {
        const char* Stream;
        const char* Match;
        bool bExpected;
        const char* Rest;
    };
    // The match ignores case but needs a whole word, and an underscore counts as part of the word.
    // On success the pointer also skips the whitespace after the command; on failure it stays put.
    const Case Cases[] = {
        {"  Slomo 0.5", "slomo", true, "0.5"},
        {"slomo", "SLOMO", true, ""},
        {"slomotion 2", "slomo", false, "slomotion 2"},
        {"slomo_x", "slomo", false, "slomo_x"},
        {"show collision", "collision", false, "show collision"},
        {"stat\tfps", "stat", true, "fps"},
    };
    for (const Case& Test : Cases)
    {
        const char* Stream = Test.Stream;
        EXPECT_EQ(FParse::Command(Stream, Test.Match), Test.bExpected) << Test.Stream;
        EXPECT_STREQ(Stream, Test.bExpected ? Test.Rest : Test.Stream) << Test.Stream;
    }
    const char* Stream = "open level";
    // The overload taking a pointer to the pointer advances it in the same way.
    EXPECT_TRUE(FParse::Command(&Stream, "open"));
    EXPECT_STREQ(Stream, "level");
}

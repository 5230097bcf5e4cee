/*
 * Checks how the process's command line is stored, how it is built from an argument vector, and
 * how it is split again into values, tokens and switches. The stored line is shared by the whole
 * process, so the fixture copies it before a test and puts it back afterwards. The round-trip test
 * joins the two halves: what the builder quotes, the value parser has to read back without quotes.
 */
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <gtest/gtest.h>

namespace
{
// Restores the process's command line after each test.
class CommandLine : public ::testing::Test
{
protected:
    // Keeps an owned copy, so restoring does not depend on the pointer Get returned before Set was
    // called.
    void SetUp() override { Saved = FCommandLine::Get(); }
    void TearDown() override { FCommandLine::Set(*Saved); }

    FString Saved;
};
} // namespace

TEST_F(CommandLine, SetGetAndAppend)
{
    FCommandLine::Set("-Frames=3");
    EXPECT_TRUE(FCommandLine::IsInitialized());
    FCommandLine::Append(" -Unattended");
    EXPECT_STREQ(FCommandLine::Get(), "-Frames=3 -Unattended");
    FCommandLine::Set(nullptr);
    EXPECT_STREQ(FCommandLine::Get(), "");
}

TEST_F(CommandLine, BuildFromArgVQuotesArgumentsWithSpaces)
{
    struct Case
    {
        std::vector<const char*> Args;
        const char* Expected;
    };
    // The program name is dropped. Quotes go after the '=' when the space is in the value, but
    // around the whole argument when the space comes before it, as in "a b=c".
    const Case Cases[] = {
        {{"Game"}, ""},
        {{"Game", "-Frames=10", "-Unattended"}, "-Frames=10 -Unattended"},
        {{"Game", "-ExecCmds=stat fps;quit"}, "-ExecCmds=\"stat fps;quit\""},
        {{"Game", "My Map", "-x"}, "\"My Map\" -x"},
        {{"Game", "-Title=\"already quoted\""}, "-Title=\"already quoted\""},
        {{"Game", "a b=c"}, "\"a b=c\""},
    };
    for (const Case& Test : Cases)
    {
        EXPECT_EQ(FCommandLine::BuildFromArgV(static_cast<int32>(Test.Args.size()), Test.Args.data()),
                  Test.Expected);
    }
}

TEST_F(CommandLine, BuiltLineParsesBackToTheArguments)
{
    const char* Args[] = {"Game", "-ExecCmds=open Hub;stat fps", "-Saved=/tmp/my saves", "-Frames=60",
                          "-monitor=2"};
    FCommandLine::Set(*FCommandLine::BuildFromArgV(5, Args));

    FString Commands;
    ASSERT_TRUE(FParse::Value(FCommandLine::Get(), "ExecCmds=", Commands, false));
    EXPECT_EQ(Commands, "open Hub;stat fps");
    FString Saved;
    ASSERT_TRUE(FParse::Value(FCommandLine::Get(), "Saved=", Saved));
    EXPECT_EQ(Saved, "/tmp/my saves");
    int32 Frames = 0;
    int32 Monitor = 0;
    EXPECT_TRUE(FParse::Value(FCommandLine::Get(), "Frames=", Frames));
    EXPECT_TRUE(FParse::Value(FCommandLine::Get(), "monitor=", Monitor));
    EXPECT_EQ(Frames, 60);
    EXPECT_EQ(Monitor, 2);
}

TEST_F(CommandLine, ParseSeparatesTokensFromSwitches)
{
    TArray<FString> Tokens;
    TArray<FString> Switches;
    FCommandLine::Parse("MapName -Log /Windowed -Res=\"1 2\" other", Tokens, Switches);
    EXPECT_EQ(Tokens, (TArray<FString>{"MapName", "other"}));
    // Switches lose their leading '-' or '/', while quotes inside them stay.
    EXPECT_EQ(Switches, (TArray<FString>{"Log", "Windowed", "Res=\"1 2\""}));
}

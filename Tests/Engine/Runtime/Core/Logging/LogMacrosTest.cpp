/*
 * Exercises logging from the macros through category filtering to the captured output. A message
 * passes the category's compile-time maximum and its runtime verbosity before its arguments are
 * evaluated; what gets through reaches the attached captures. The fixture's Capture listens for
 * the whole test, so tests log and then compare its lines. Category verbosities are process-wide
 * and can also be set by command strings, and for that reason they are reset around each test.
 */
#include "Logging/LogMacros.h"
#include "Logging/LogCapture.h"
#include "Logging/OutputDeviceRedirector.h"
#include "Misc/CommandLine.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// The second argument is the default verbosity and the third the compile-time maximum, so Verbose
// messages are compiled in here but filtered until a test raises the level.
DEFINE_LOG_CATEGORY_STATIC(LogFilesTest, Log, All);
// Its maximum lies below its default, which makes Warning the effective level.
DEFINE_LOG_CATEGORY_STATIC(LogFilesTestCapped, Log, Warning);
DEFINE_LOG_CATEGORY_STATIC(LogFilesTestCommands, Log, All);

namespace
{
// Every test starts from the categories' defaults and leaves them so.
class LogMacros : public ::testing::Test
{
protected:
    void SetUp() override { FLogCategoryRegistry::Get().ResetAllToDefault(); }
    void TearDown() override { FLogCategoryRegistry::Get().ResetAllToDefault(); }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it is attached
    // throughout the test body.
    FScopedLogCapture Capture;
};

// Makes evaluation visible twice: the counter shows how often the argument was evaluated, and the
// returned value appears in the message.
int32 CountCalls(int32& Counter)
{
    return ++Counter;
}
} // namespace

TEST_F(LogMacros, LinesCarryCategoryAndVerbosityExceptForLog)
{
    // The default level Log would drop the last two messages.
    LogFilesTest.SetVerbosity(ELogVerbosity::VeryVerbose);
    UE_LOG(LogFilesTest, Error, TEXT("e %d"), 1);
    UE_LOG(LogFilesTest, Warning, TEXT("w %s"), "two");
    UE_LOG(LogFilesTest, Display, TEXT("d"));
    UE_LOG(LogFilesTest, Log, TEXT("l"));
    UE_LOG(LogFilesTest, Verbose, TEXT("v"));
    UE_LOG(LogFilesTest, VeryVerbose, TEXT("vv"));

    // A line at Log level carries the category alone; the other levels add their name.
    const TArray<FString> Expected = {"LogFilesTest: Error: e 1", "LogFilesTest: Warning: w two",
                                      "LogFilesTest: Display: d", "LogFilesTest: l",
                                      "LogFilesTest: Verbose: v", "LogFilesTest: VeryVerbose: vv"};
    EXPECT_EQ(Capture.Lines(), Expected);
}

TEST_F(LogMacros, CategoryVerbosityFiltersMessages)
{
    struct Case
    {
        ELogVerbosity::Type CategoryVerbosity;
        int32 ExpectedLines; // of Error, Warning, Display, Log, Verbose
    };
    // Each step lets one more of the five messages through: Warning admits Error and Warning,
    // hence 2.
    const Case Cases[] = {
        {ELogVerbosity::NoLogging, 0}, {ELogVerbosity::Error, 1}, {ELogVerbosity::Warning, 2},
        {ELogVerbosity::Display, 3},   {ELogVerbosity::Log, 4},   {ELogVerbosity::Verbose, 5},
    };
    for (const Case& Test : Cases)
    {
        // Lines accumulate across the loop; without this the Warning case would count 1 + 2 = 3.
        Capture.Clear();
        LogFilesTest.SetVerbosity(Test.CategoryVerbosity);
        UE_LOG(LogFilesTest, Error, TEXT("x"));
        UE_LOG(LogFilesTest, Warning, TEXT("x"));
        UE_LOG(LogFilesTest, Display, TEXT("x"));
        UE_LOG(LogFilesTest, Log, TEXT("x"));
        UE_LOG(LogFilesTest, Verbose, TEXT("x"));
        EXPECT_EQ(Capture.Num(), Test.ExpectedLines) << ToString(Test.CategoryVerbosity);
    }
}

TEST_F(LogMacros, SuppressedMessageDoesNotEvaluateItsArguments)
{
    int32 Calls = 0;
    // Suppressed by level, while the next call is suppressed by its condition in spite of being an
    // Error. CountCalls runs in neither.
    UE_LOG(LogFilesTest, Verbose, TEXT("%d"), CountCalls(Calls));
    UE_CLOG(false, LogFilesTest, Error, TEXT("%d"), CountCalls(Calls));
    EXPECT_EQ(Calls, 0);
    EXPECT_EQ(Capture.Num(), 0);

    // The condition is tested before the argument is evaluated, so it still sees 0 and the message
    // then says "call 1".
    UE_CLOG(Calls == 0, LogFilesTest, Warning, TEXT("call %d"), CountCalls(Calls));
    EXPECT_EQ(Calls, 1);
    EXPECT_TRUE(Capture.Contains("LogFilesTest: Warning: call 1"));
}

TEST_F(LogMacros, RuntimeVerbosityIsClampedToCompileTimeMaximum)
{
    // A request above the compile-time maximum is lowered to it, so GetVerbosity does not promise
    // messages that were compiled out.
    LogFilesTestCapped.SetVerbosity(ELogVerbosity::VeryVerbose);
    EXPECT_EQ(LogFilesTestCapped.GetVerbosity(), ELogVerbosity::Warning);
    EXPECT_EQ(LogFilesTestCapped.GetDefaultVerbosity(), ELogVerbosity::Warning);

    UE_LOG(LogFilesTestCapped, Log, TEXT("compiled out"));
    UE_LOG(LogFilesTestCapped, Warning, TEXT("kept"));
    EXPECT_EQ(Capture.Lines(), TArray<FString>{"LogFilesTestCapped: Warning: kept"});
    // The active check agrees with what UE_LOG does, so it can guard costly preparation of a
    // message.
    EXPECT_FALSE(UE_LOG_ACTIVE(LogFilesTestCapped, Log));
    EXPECT_TRUE(UE_LOG_ACTIVE(LogFilesTestCapped, Warning));
}

TEST_F(LogMacros, CaptureRecordsCategoryVerbosityAndText)
{
    UE_LOG(LogFilesTest, Warning, TEXT("Loaded %s in %d ms"), "Map", 12);
    UE_LOG(LogTemp, Error, TEXT("bad"));

    const TArray<FCapturedLogLine> Entries = Capture.GetEntries();
    ASSERT_EQ(Entries.Num(), 2);
    EXPECT_EQ(Entries[0].Category, FName("LogFilesTest"));
    EXPECT_EQ(Entries[0].Verbosity, ELogVerbosity::Warning);
    // The stored message is the formatted text without the category and verbosity prefix.
    EXPECT_EQ(Entries[0].Message, "Loaded Map in 12 ms");
    EXPECT_TRUE(Capture.Contains("Map in 12"));
    EXPECT_FALSE(Capture.Contains("map in 12")); // case-sensitive
    EXPECT_EQ(Capture.Count("LogFilesTest"), 1);
    // "Above" means more severe: the Error alone counts here, while the Warning threshold below
    // takes in both.
    EXPECT_EQ(Capture.CountAtOrAbove(ELogVerbosity::Error), 1);
    EXPECT_EQ(Capture.CountAtOrAbove(ELogVerbosity::Warning), 2);
}

TEST_F(LogMacros, CaptureOnlyHearsWhileAttached)
{
    {
        // Captures can be nested: the inner one hears only its own scope, and the outer one still
        // receives both lines.
        FScopedLogCapture Inner;
        UE_LOG(LogFilesTest, Log, TEXT("inside"));
        EXPECT_EQ(Inner.Num(), 1);
    }
    UE_LOG(LogFilesTest, Log, TEXT("outside"));
    EXPECT_EQ(Capture.Lines(), (TArray<FString>{"LogFilesTest: inside", "LogFilesTest: outside"}));
}

TEST_F(LogMacros, LogCommandsSetVerbosityByName)
{
    // Category and level names are matched in any case, and "off" stands for NoLogging.
    EXPECT_TRUE(
        FLogCategoryRegistry::Get().ApplyLogCommands("LogFilesTest Verbose, logfilestestcommands off"));
    EXPECT_EQ(LogFilesTest.GetVerbosity(), ELogVerbosity::Verbose);
    EXPECT_EQ(LogFilesTestCommands.GetVerbosity(), ELogVerbosity::NoLogging);

    // A malformed entry is reported; the good ones still apply.
    EXPECT_FALSE(
        FLogCategoryRegistry::Get().ApplyLogCommands("LogFilesTest Loud, LogFilesTestCommands Error"));
    // "Loud" is no level, so this category keeps Verbose from the first command while the valid
    // entry after it is applied.
    EXPECT_EQ(LogFilesTest.GetVerbosity(), ELogVerbosity::Verbose);
    EXPECT_EQ(LogFilesTestCommands.GetVerbosity(), ELogVerbosity::Error);
}

TEST_F(LogMacros, LogCommandsFromCommandLineReachCategoriesMadeLater)
{
    // Global lowers the existing categories to Warning. The entry for a category not yet made is
    // kept, and it wins over Global even though Global comes later in the list.
    EXPECT_TRUE(FLogCategoryRegistry::Get().ApplyCommandLine(
        "-Frames=3 -LogCmds=\"LogFilesTestLater VeryVerbose, Global Warning\" -Unattended"));
    EXPECT_EQ(LogFilesTest.GetVerbosity(), ELogVerbosity::Warning);

    // Constructed only now, and it picks up the stored level in place of its default Log. Being
    // local, it is destroyed before TearDown resets the categories, so the registry must no longer
    // reach it by then.
    const FLogCategory<ELogVerbosity::Log, ELogVerbosity::All> Later("LogFilesTestLater");
    EXPECT_EQ(Later.GetVerbosity(), ELogVerbosity::VeryVerbose);
    EXPECT_EQ(FLogCategoryRegistry::Get().Find(FName("LogFilesTestLater")), &Later);
    EXPECT_TRUE(FLogCategoryRegistry::Get().GetCategoryNames().Contains(FName("LogFilesTestLater")));
}

TEST_F(LogMacros, CoreCategoriesExist)
{
    for (const char* Name : {"LogTemp", "LogInit", "LogCore", "LogConsoleResponse"})
    {
        EXPECT_NE(FLogCategoryRegistry::Get().Find(FName(Name)), nullptr) << Name;
    }
}

TEST_F(LogMacros, VerbosityNamesRoundTrip)
{
    for (int32 Level = ELogVerbosity::NoLogging; Level <= ELogVerbosity::VeryVerbose; ++Level)
    {
        const auto Verbosity = static_cast<ELogVerbosity::Type>(Level);
        // Starts at a value outside the tested range, so a parse that returned true without
        // writing would be noticed.
        ELogVerbosity::Type Parsed = ELogVerbosity::NumVerbosity;
        EXPECT_TRUE(TryParseLogVerbosity(ToString(Verbosity), Parsed));
        EXPECT_EQ(Parsed, Verbosity);
    }
    // A failed parse must leave the caller's value alone.
    ELogVerbosity::Type Parsed = ELogVerbosity::Log;
    EXPECT_FALSE(TryParseLogVerbosity("Loud", Parsed));
    EXPECT_EQ(Parsed, ELogVerbosity::Log);
}

TEST_F(LogMacros, MessagesFromManyThreadsAllArrive)
{
    constexpr int32 NumThreads = 4;
    constexpr int32 PerThread = 200;
    std::vector<std::thread> Threads;
    for (int32 Thread = 0; Thread < NumThreads; ++Thread)
    {
        // Thread is captured by value because the loop goes on changing it while the new thread
        // runs. PerThread is a constant and needs no capture.
        Threads.emplace_back(
            [Thread]
            {
                for (int32 Index = 0; Index < PerThread; ++Index)
                {
                    UE_LOG(LogFilesTest, Log, TEXT("thread %d message %d"), Thread, Index);
                }
            });
    }
    for (std::thread& Thread : Threads)
    {
        // Waits for each thread before counting; destroying a std::thread that is still joinable
        // would end the process.
        Thread.join();
    }
    // 4 threads with 200 messages each must give exactly 800 lines. Their order is left unchecked,
    // as the threads interleave freely.
    EXPECT_EQ(Capture.Num(), NumThreads * PerThread);
}

using LogMacrosDeathTest = LogMacros;

TEST_F(LogMacrosDeathTest, FatalWritesTheMessageThenAborts)
{
    // This style runs the test binary again for the child process instead of continuing from a
    // plain fork, which matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The abort happens in the child process, so the message is matched against its error output
    // and not against Capture.
    EXPECT_DEATH(UE_LOG(LogFilesTest, Fatal, TEXT("broken %d"), 7), "LogFilesTest: Fatal: broken 7");
}

/*
 * Checks how crash text is scrubbed and joined, and how reports are written, listed, sent and
 * pruned on disk. The scrub and join tests call static functions with fixed input and need no
 * game, while the file tests start one and work through its file system. Writing a report also
 * puts its file name into a pending list. Sending reads that list, hands each readable text to a
 * callback and keeps the names the callback refused for the next pass.
 */
#include "Feature/Analytics/CrashReportContext.h"
#include "../GameCore/GameCoreTestSupport.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

namespace
{
FCrashReportContext::FScrubContext TestMachine()
{
    FCrashReportContext::FScrubContext Context;
    Context.FindModuleBase = [](const FString& Module, uint64& OutBase)
    {
        if (Module == TEXT("libGame.so"))
        {
            OutBase = 0x7f0000000000ull;
            return true;
        }
        return false;
    };
    Context.UserProfile = TEXT("C:\\Users\\Robin");
    Context.ComputerName = TEXT("DESKTOP-42");
    Context.UserName = TEXT("robin");
    return Context;
}

TEST(CrashReportScrub, RemovesAddressesPathsAndNames)
{
    struct FCase
    {
        const char* Input;
        const char* Expected;
    };
    // Freestanding numbers are judged by length: 0x1F stays as a code, while the five digits of
    // 0x12345 become 0x?. The profile path matches in either case and with either slash. Names
    // match as whole words, so Robin_Admin is left alone.
    const FCase Cases[] = {
        {"0x7f0000001234 libGame.so!Tick() [Game.cpp:12]", "libGame.so+0x1234!Tick() [Game.cpp:12]"},
        {"  0x00007ffa12345678 Other.dll!Run()", "Other.dll!Run()"},
        {"code 0x1F at 0x12345 and 0x00000000000000001", "code 0x1F at 0x? and 0x?"},
        {"0X7f0000001234 libGame.so!Tick()", "libGame.so+0x1234!Tick()"},
        {"code 0X1F at 0X12345", "code 0X1F at 0x?"},
        {"C:\\Users\\Robin\\Saved\\a.txt", "%USERPROFILE%\\Saved\\a.txt"},
        {"c:/users/robin/Saved/a.txt", "%USERPROFILE%/Saved/a.txt"},
        {"robin on DESKTOP-42 as Robin_Admin", "USER on PC as Robin_Admin"},
        {"line one\n\n   line two  ", "line one\nline two"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FCrashReportContext::ScrubCrashText(Case.Input, TestMachine()), FString(Case.Expected))
            << Case.Input;
    }
}

TEST(CrashReportText, DescriptionAndHistoryCombineWithoutRepeating)
{
    // The history already holds the trimmed description, compared without regard to case, so the
    // history alone is returned. Otherwise the two are joined by a line break, and a blank side
    // adds no line.
    EXPECT_EQ(FCrashReportContext::BuildCrashText(TEXT(" boom "), TEXT("at A\nBOOM here")),
              TEXT("at A\nBOOM here"));
    EXPECT_EQ(FCrashReportContext::BuildCrashText(TEXT("boom"), TEXT("  ")), TEXT("boom"));
    EXPECT_EQ(FCrashReportContext::BuildCrashText(TEXT("boom"), TEXT("stack")), TEXT("boom\nstack"));
    EXPECT_EQ(FCrashReportContext::BuildCrashText(TEXT(""), TEXT("stack")), TEXT("stack"));
}

class FCrashReportFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Runs.Start(nullptr, FString())); }
    void TearDown() override { Runs.Stop(); }

    FString Dir() const { return FCrashReportContext::GetCrashDirectory(); }
    void Write(const FString& Name, const FString& Text) { Files().SaveStringToFile(Text, Dir() + Name); }
    IFileSystem& Files() { return Runs.FileSystem(); }

    FGameRuns Runs;
};

TEST_F(FCrashReportFilesTest, ReportIsWrittenListedAndRewrittenOnlyWhenItsTextGrows)
{
    FCrashReportContext Context(TEXT("1.2.3"), Runs.World());
    // Set before the first write, so that the scrubbing does not use the names of the machine
    // running the test.
    Context.SetScrubContextForTesting(TestMachine());
    Context.SetRoomLine(TEXT(" Room=Gate Wave=2"));
    Context.WriteCrashReport(TEXT("boom"), TEXT("stack"));
    const FString Path = Context.GetReportPath();
    FString Report;
    ASSERT_TRUE(Files().LoadFileToString(Report, Path));
    EXPECT_TRUE(Report.StartsWith(TEXT("Crash 1.2.3  ID "))) << Report.ToStdString();
    // The room line brings its own leading space and is inserted as it stands. The uptime is zero
    // because the game loop has not been advanced since the start.
    EXPECT_TRUE(Report.Contains(TEXT(" Room=Gate Wave=2 Uptime=0m00s\n")));
    EXPECT_TRUE(Report.EndsWith(TEXT("\nboom\nstack")));
    FString Pending;
    ASSERT_TRUE(Files().LoadFileToString(Pending, Dir() + FCrashReportContext::PendingFileName));
    EXPECT_EQ(Pending, FPaths::GetCleanFilename(Path) + TEXT("\n"));

    // "boom" and "s" join to 6 characters against the 10 already in the file, so the file stays.
    // The next call makes 19 and replaces the text under the same path.
    Context.WriteCrashReport(TEXT("boom"), TEXT("s"));
    ASSERT_TRUE(Files().LoadFileToString(Report, Path));
    EXPECT_TRUE(Report.EndsWith(TEXT("\nboom\nstack"))) << "a shorter text does not replace the report";
    Context.WriteCrashReport(TEXT("boom"), TEXT("stack and more"));
    ASSERT_TRUE(Files().LoadFileToString(Report, Path));
    EXPECT_TRUE(Report.EndsWith(TEXT("\nboom\nstack and more")));
    ASSERT_TRUE(Files().LoadFileToString(Pending, Dir() + FCrashReportContext::PendingFileName));
    EXPECT_EQ(Pending, FPaths::GetCleanFilename(Path) + TEXT("\n")) << "listed once";
}

TEST_F(FCrashReportFilesTest, PendingReportsAreSentKeptOrDroppedAndOldReportsPruned)
{
    Write(TEXT("Crash-2024-01-02_00-00-00-B.txt"), TEXT("second"));
    Write(TEXT("Crash-2024-01-03_00-00-00-C.txt"), TEXT("third"));
    // Seven old reports, days 10 to 16. The checks below put the cut between day 11 and day 12,
    // which leaves five of them on the kept side.
    for (int32 Day = 10; Day < 17; ++Day)
    {
        Write(FString::Printf(TEXT("Crash-2024-01-%02d_00-00-00-X.txt"), Day), TEXT("old"));
    }
    Write(TEXT("Outside.txt"), TEXT("secret"));
    Write(FCrashReportContext::PendingFileName, TEXT("Crash-2024-01-01_00-00-00-A.txt\n"
                                                     "Crash-2024-01-02_00-00-00-B.txt\n"
                                                     "../Outside.txt\n"
                                                     "Crash-2024-01-03_00-00-00-C.txt\n"));
    TArray<FString> Sent;
    FCrashReportContext::SendPendingCrashReports(
        [&Sent](const FString& Text)
        {
            Sent.Add(Text);
            // Returning false stands for a failed send: "third" is offered, but its name has to
            // stay in the list.
            return Text != TEXT("third");
        });
    // The texts arrive in list order, and before the call returns. Neither A, for which no file
    // was written, nor the entry with a path in it yields a text.
    EXPECT_EQ(Sent, (TArray<FString>{TEXT("second"), TEXT("third")}));
    FString Pending;
    ASSERT_TRUE(Files().LoadFileToString(Pending, Dir() + FCrashReportContext::PendingFileName));
    EXPECT_EQ(Pending, TEXT("Crash-2024-01-03_00-00-00-C.txt\n"));
    EXPECT_FALSE(Files().FileExists(Dir() + TEXT("Crash-2024-01-10_00-00-00-X.txt")));
    EXPECT_FALSE(Files().FileExists(Dir() + TEXT("Crash-2024-01-11_00-00-00-X.txt")));
    EXPECT_TRUE(Files().FileExists(Dir() + TEXT("Crash-2024-01-12_00-00-00-X.txt")));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("Dropped a pending crash report name")));

    // With the last name accepted, the list file itself is removed and not left behind empty.
    FCrashReportContext::SendPendingCrashReports([](const FString&) { return true; });
    EXPECT_FALSE(Files().FileExists(Dir() + FCrashReportContext::PendingFileName)) << "nothing left to send";
}
} // namespace

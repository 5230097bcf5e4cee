// The event log's file: one write per frame that has lines, and a process killed in the middle of
// a frame leaves every earlier frame's lines in the file, whole.
#include "Feature/GameplayLog/GameplayEventLogFile.h"

#include "Misc/FileSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace
{
// A fresh folder on the real disk, removed afterwards.
struct FRealFolder
{
    FString Path;
    FRealFolder()
    {
        char Template[] = "/tmp/GameplayEventLogFileTest.XXXXXX";
        const char* Made = ::mkdtemp(Template);
        Path = Made ? FString(Made) : FString();
    }
    ~FRealFolder()
    {
        std::error_code Error;
        std::filesystem::remove_all(Path.ToStdString(), Error);
    }
};

FString ReadAll(const FString& Path)
{
    FString Text;
    IFileSystem::Get().LoadFileToString(Text, Path);
    return Text;
}
} // namespace

TEST(GameplayEventLogFile, WritesAFramesLinesWhenItEndsAndNothingForAQuietFrame)
{
    const FRealFolder Folder;
    ASSERT_FALSE(Folder.Path.IsEmpty());
    const FString Path = Folder.Path / TEXT("Events.jsonl");
    FGameplayEventLogFile File;
    ASSERT_TRUE(File.Open(Path));

    File.AddLine(TEXT("{\"frame\":1,\"event\":\"A\"}"));
    File.AddLine(TEXT("{\"frame\":1,\"event\":\"B\"}"));
    EXPECT_EQ(ReadAll(Path), FString()) << "lines are held until the frame ends";
    EXPECT_TRUE(File.EndFrame());
    const FString AfterFirst = TEXT("{\"frame\":1,\"event\":\"A\"}\n{\"frame\":1,\"event\":\"B\"}\n");
    EXPECT_EQ(ReadAll(Path), AfterFirst);
    EXPECT_TRUE(File.EndFrame());
    EXPECT_EQ(ReadAll(Path), AfterFirst);
    File.AddLine(TEXT("{\"frame\":3,\"event\":\"C\"}"));
    EXPECT_TRUE(File.Close());
    EXPECT_EQ(ReadAll(Path), AfterFirst + TEXT("{\"frame\":3,\"event\":\"C\"}\n"));
    EXPECT_FALSE(File.HasFailed());

    // Opening again starts the file empty.
    ASSERT_TRUE(File.Open(Path));
    EXPECT_TRUE(File.Close());
    EXPECT_EQ(ReadAll(Path), FString());
}

// A write that fails answers false, is remembered with the system's reason, and fails the close;
// quiet frames before it cost nothing and so do not fail.
TEST(GameplayEventLogFile, AFailedWriteIsRememberedWithItsReason)
{
    FGameplayEventLogFile File;
    EXPECT_FALSE(File.Open(TEXT("")));
    EXPECT_FALSE(File.Open(TEXT("/nonexistent-folder-of-the-test/Events.jsonl")));
    ASSERT_TRUE(File.Open(TEXT("/dev/full")));
    EXPECT_TRUE(File.EndFrame());
    EXPECT_FALSE(File.HasFailed());
    File.AddLine(TEXT("{\"frame\":1}"));
    EXPECT_FALSE(File.EndFrame());
    EXPECT_TRUE(File.HasFailed());
    EXPECT_FALSE(File.GetFailure().IsEmpty());
    EXPECT_FALSE(File.Close());
}

// The process is killed with lines of its fourth frame gathered: the three frames before it are
// in the file, line for line, and nothing of the fourth.
TEST(GameplayEventLogFile, AKilledProcessLosesOnlyTheFrameItDiedIn)
{
    const FRealFolder Folder;
    ASSERT_FALSE(Folder.Path.IsEmpty());
    const FString Path = Folder.Path / TEXT("Events.jsonl");
    const auto LineOf = [](int32 Frame, int32 Index)
    { return FString::Printf(TEXT("{\"frame\":%d,\"event\":\"E%d\"}"), Frame, Index); };
    EXPECT_EXIT(
        {
            FGameplayEventLogFile File;
            if (!File.Open(Path))
            {
                std::exit(1);
            }
            for (int32 Frame = 1; Frame <= 4; ++Frame)
            {
                for (int32 Index = 0; Index < 40; ++Index)
                {
                    File.AddLine(LineOf(Frame, Index));
                }
                if (Frame == 4)
                {
                    std::raise(SIGKILL);
                }
                File.EndFrame();
            }
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    FString Expected;
    for (int32 Frame = 1; Frame <= 3; ++Frame)
    {
        for (int32 Index = 0; Index < 40; ++Index)
        {
            Expected += LineOf(Frame, Index) + TEXT("\n");
        }
    }
    FString Text;
    ASSERT_TRUE(IFileSystem::Get().LoadFileToString(Text, Path));
    EXPECT_EQ(Text, Expected);
}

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
int32 CountAppends(const FMemoryFileSystem& FileSystem)
{
    int32 Count = 0;
    for (const FMemoryFileSystem::FOperation& Operation : FileSystem.GetOperationLog())
    {
        Count += Operation.Kind == EFileOp::Append ? 1 : 0;
    }
    return Count;
}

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
} // namespace

TEST(GameplayEventLogFile, WritesEachFramesLinesInOneWriteAndNothingForAQuietFrame)
{
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scoped(FileSystem);
    FGameplayEventLogFile File;
    ASSERT_TRUE(File.Open(TEXT("/Logs/Events.jsonl")));
    FileSystem.ResetOperations();

    File.AddLine(TEXT("{\"frame\":1,\"event\":\"A\"}"));
    File.AddLine(TEXT("{\"frame\":1,\"event\":\"B\"}"));
    File.AddLine(TEXT("{\"frame\":1,\"event\":\"C\"}"));
    EXPECT_TRUE(File.EndFrame());
    EXPECT_TRUE(File.EndFrame());
    File.AddLine(TEXT("{\"frame\":3,\"event\":\"D\"}"));
    EXPECT_TRUE(File.EndFrame());

    EXPECT_EQ(CountAppends(FileSystem), 2);
    FString Text;
    ASSERT_TRUE(FileSystem.LoadFileToString(Text, TEXT("/Logs/Events.jsonl")));
    EXPECT_EQ(Text, FString(TEXT("{\"frame\":1,\"event\":\"A\"}\n{\"frame\":1,\"event\":\"B\"}\n"
                                 "{\"frame\":1,\"event\":\"C\"}\n{\"frame\":3,\"event\":\"D\"}\n")));

    // A failed write is reported and its lines are not written twice.
    FileSystem.FailOperationsOfKind(EFileOp::Append);
    File.AddLine(TEXT("lost"));
    EXPECT_FALSE(File.EndFrame());
    FileSystem.ClearFailures();
    File.AddLine(TEXT("next"));
    EXPECT_TRUE(File.EndFrame());
    ASSERT_TRUE(FileSystem.LoadFileToString(Text, TEXT("/Logs/Events.jsonl")));
    EXPECT_TRUE(Text.EndsWith(TEXT("\"D\"}\nnext\n"))) << *Text;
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

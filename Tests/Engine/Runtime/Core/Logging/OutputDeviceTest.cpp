/*
 * Checks log output at three levels: the text a device makes of a message, the routing of messages
 * through the global GLog, and the devices that write to the console and to a file. The tests that
 * add a device to GLog use one on the stack and take it out again before it goes out of scope. The
 * file tests run on an in-memory file system that a fixture installs. The last test needs a real
 * symbolic link, so it works in a temporary directory on disk.
 */
#include "Misc/OutputDevice.h"
#include "Logging/LogCapture.h"
#include "Logging/LogMacros.h"
#include "Logging/LogSafeText.h"
#include "Logging/OutputDeviceConsole.h"
#include "Logging/OutputDeviceFile.h"
#include "Logging/OutputDeviceRedirector.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

DEFINE_LOG_CATEGORY_STATIC(LogDeviceTest, Log, All);

namespace
{
// Logs again from inside Serialize, the way a careless device might.
class FEchoingDevice : public FOutputDevice
{
public:
    // A count above 1 after a single log call means the device's own echo was delivered back to
    // it.
    int32 Calls = 0;

    void Serialize(const char* Message, ELogVerbosity::Type, const FName&) override
    {
        ++Calls;
        // For "hello" this logs "echo of hello" while the outer delivery is still running. The
        // test expects that line to reach neither this device nor the capture.
        UE_LOG(LogDeviceTest, Log, TEXT("echo of %s"), Message);
    }
};

FString ReadText(IFileSystem& FileSystem, const FString& Path)
{
    // The load result is ignored, so a file that cannot be read may look just like an empty one. A
    // test about a missing file has to ask FileExists instead.
    FString Text;
    FileSystem.LoadFileToString(Text, Path);
    return Text;
}
} // namespace

TEST(OutputDeviceRedirector, RemovedDeviceHearsNothingMore)
{
    FLogCapture Device;
    GLog->AddOutputDevice(&Device);
    GLog->AddOutputDevice(&Device); // added once only
    EXPECT_TRUE(GLog->IsRedirectingTo(&Device));
    UE_LOG(LogDeviceTest, Log, TEXT("one"));
    GLog->RemoveOutputDevice(&Device);
    UE_LOG(LogDeviceTest, Log, TEXT("two"));

    EXPECT_FALSE(GLog->IsRedirectingTo(&Device));
    // One line proves two things: adding the device twice did not deliver "one" twice, and "two"
    // came after the removal.
    EXPECT_EQ(Device.Lines(), TArray<FString>{"LogDeviceTest: one"});
}

TEST(OutputDeviceRedirector, DeviceThatLogsFromSerializeDoesNotRecurse)
{
    FScopedLogCapture Capture;
    FEchoingDevice Echo;
    GLog->AddOutputDevice(&Echo);
    UE_LOG(LogDeviceTest, Log, TEXT("hello"));
    GLog->RemoveOutputDevice(&Echo);

    EXPECT_EQ(Echo.Calls, 1);
    EXPECT_EQ(Capture.Lines(), TArray<FString>{"LogDeviceTest: hello"});
}

TEST(OutputDevice, LogfSendsUncategorizedLines)
{
    // This device is never added to GLog; the calls go straight to it.
    FLogCapture Device;
    Device.Logf(TEXT("%d items"), 3);
    Device.Logf(ELogVerbosity::Warning, TEXT("careful"));
    Device.CategorizedLogf(FName("LogX"), ELogVerbosity::Error, TEXT("bad %s"), "thing");
    Device.Log(FString("plain"));

    // The plain verbosity adds no prefix, a warning adds its name, and a category goes in front of
    // the verbosity.
    const TArray<FString> Expected = {"3 items", "Warning: careful", "LogX: Error: bad thing", "plain"};
    EXPECT_EQ(Device.Lines(), Expected);
}

TEST(OutputDevice, StringDeviceCollectsTextLineByLine)
{
    FStringOutputDevice Output;
    Output.Logf(TEXT("first %d"), 1);
    // The verbosity leaves no trace in the collected text: "second" arrives without a "Warning: "
    // prefix.
    Output.Log(ELogVerbosity::Warning, FString("second"));
    EXPECT_EQ(static_cast<const FString&>(Output), "first 1\nsecond\n");
    EXPECT_EQ(Output.GetLines(), (TArray<FString>{"first 1", "second"}));

    FStringOutputDevice Joined;
    Joined.SetAutoEmitLineTerminator(false);
    Joined.Log("a");
    Joined.Log("b");
    EXPECT_EQ(static_cast<const FString&>(Joined), "ab");
}

TEST(OutputDeviceConsole, WarningsAndErrorsGoToStderr)
{
    FOutputDeviceConsole Console;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Normal and severe messages alternate, so the checks also show that each stream keeps its own
    // order.
    Console.Serialize("normal", ELogVerbosity::Log, FName("LogC"));
    Console.Serialize("careful", ELogVerbosity::Warning, FName("LogC"));
    Console.Serialize("bad", ELogVerbosity::Error, FName("LogC"));
    Console.Serialize("shown", ELogVerbosity::Display, FName("LogC"));
    // The flush comes before the captured text is fetched, so that nothing still buffered is
    // missing from it.
    Console.Flush();
    const std::string Out = ::testing::internal::GetCapturedStdout();
    const std::string Err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(Out, "LogC: normal\nLogC: Display: shown\n");
    EXPECT_EQ(Err, "LogC: Warning: careful\nLogC: Error: bad\n");
}

class OutputDeviceFile : public ::testing::Test
{
protected:
    void SetUp() override { FPaths::SetSavedDir("/Game/Saved"); }
    // The directory is set through a static call and would otherwise carry over into later tests.
    void TearDown() override { FPaths::SetSavedDir(FString()); }

    // Declared before UseFileSystem, which takes a reference to it. Members are destroyed in
    // reverse order, so the override ends while the file system still exists.
    FMemoryFileSystem FileSystem;
    FScopedFileSystem UseFileSystem{FileSystem};
};

TEST_F(OutputDeviceFile, WritesFormattedLinesToTheLogFolder)
{
    // Gives the log path some old content; without it the empty read after opening would prove
    // nothing.
    FileSystem.SaveStringToFile("old run\n", "/Game/Saved/Logs/Game.log");
    FOutputDeviceFile File;
    ASSERT_TRUE(File.OpenInLogDir("Game"));
    EXPECT_EQ(File.GetFilename(), "/Game/Saved/Logs/Game.log");
    EXPECT_EQ(ReadText(FileSystem, File.GetFilename()), ""); // opening starts a new file

    File.Serialize("started", ELogVerbosity::Log, FName("LogInit"));
    File.Serialize("missing", ELogVerbosity::Warning, FName("LogCore"));
    // This line stays pending after the warning has been written, so the first read lacks it and
    // the read after Flush has it.
    File.Serialize("later", ELogVerbosity::Display, FName("LogCore"));
    // A warning is written at once, with what was pending before it.
    EXPECT_EQ(ReadText(FileSystem, File.GetFilename()), "LogInit: started\nLogCore: Warning: missing\n");

    File.Flush();
    EXPECT_EQ(ReadText(FileSystem, File.GetFilename()),
              "LogInit: started\nLogCore: Warning: missing\nLogCore: Display: later\n");
}

TEST_F(OutputDeviceFile, TearDownFlushesWhatIsPendingAndClosesTheFile)
{
    FOutputDeviceFile File;
    ASSERT_TRUE(File.Open("/Logs/Run.log"));
    GLog->AddOutputDevice(&File);
    // A plain Log line is not written at once, so TearDown has to bring it to the file.
    UE_LOG(LogDeviceTest, Log, TEXT("through GLog"));
    GLog->RemoveOutputDevice(&File);
    File.TearDown();

    EXPECT_FALSE(File.IsOpened());
    EXPECT_EQ(ReadText(FileSystem, "/Logs/Run.log"), "LogDeviceTest: through GLog\n");
    // A warning is used because an open device would write it immediately; here the file must stay
    // as it was.
    File.Serialize("after close", ELogVerbosity::Warning, FName("LogX"));
    EXPECT_EQ(ReadText(FileSystem, "/Logs/Run.log"), "LogDeviceTest: through GLog\n");
}

TEST_F(OutputDeviceFile, FailedOpenDropsMessages)
{
    FileSystem.FailOperationsOfKind(EFileOp::Write);
    FOutputDeviceFile File;
    EXPECT_FALSE(File.Open("/Logs/Run.log"));
    EXPECT_FALSE(File.IsOpened());
    // Even an error, the most urgent message used here, must not create the file later.
    File.Serialize("dropped", ELogVerbosity::Error, FName("LogX"));
    EXPECT_FALSE(FileSystem.FileExists("/Logs/Run.log"));
}

TEST_F(OutputDeviceFile, FailedAppendIsLoggedWithoutDeadlock)
{
    FScopedLogCapture Capture;
    FOutputDeviceFile File;
    ASSERT_TRUE(File.Open("/Logs/Run.log"));
    GLog->AddOutputDevice(&File);
    // Set only after Open has succeeded, so that the failure hits the later write and not the
    // opening.
    FileSystem.FailOperationsOfKind(EFileOp::Append);
    // A warning is written at once, so the append fails while GLog is still delivering. If
    // reporting that failure waited for a lock already held, the test would hang here.
    UE_LOG(LogDeviceTest, Warning, TEXT("cannot be written"));
    File.Flush();
    GLog->RemoveOutputDevice(&File);

    EXPECT_TRUE(Capture.Contains("LogDeviceTest: Warning: cannot be written"));
    EXPECT_EQ(ReadText(FileSystem, "/Logs/Run.log"), "");
}

TEST(LogSafeText, ControlCharactersAreEscapedAndLongTextIsCutBetweenCharactersWithItsLength)
{
    struct FCase
    {
        std::string Input;
        // Limits the text that is kept, not the note after it: with 4, four x's stay and the note
        // follows. The size in the note is that of the whole input in bytes, so two three-byte
        // characters count as 6.
        int32 MaxBytes;
        const char* Expected;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows:
    // "\x9B31m" would be read as one value, 9B31.
    const FCase Cases[] = {
        {"plain text", 200, "plain text"},
        {"a\nb\tc\rd\\e", 200, "a\\nb\\tc\\rd\\\\e"},
        {"\x1b[31mred\x07\x7f", 200, "\\x1B[31mred\\x07\\x7F"},
        {"K\xC3\xA4se", 200, "K\xC3\xA4se"},
        {std::string(300, 'x'), 4, "xxxx... (cut; 300 bytes in all)"},
        // The C1 controls (CSI here) are control characters; other two-byte characters are not.
        {"a\xC2\x9B"
         "31mb\xC2\xA0",
         200, "a\\xC2\\x9B31mb\xC2\xA0"},
        // A cut never splits a character: its first bytes go with the rest.
        {"ab\xC3\xA4" + std::string(10, 'x'), 3, "ab... (cut; 14 bytes in all)"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 4, "\xE2\x82\xAC... (cut; 6 bytes in all)"},
        {"\xF0\x9F\x98\x80" + std::string(4, 'x'), 2, "... (cut; 8 bytes in all)"},
        // Bytes that are no UTF-8 (a stray continuation, a lead byte cut short, an overlong form)
        // are written as their values, so the line stays valid text.
        {"\x80{} last read: '\xC2'", 200, "\\x80{} last read: '\\xC2'"},
        {"a\xC0\xAF"
         "b\xE2\x82",
         200, "a\\xC0\\xAFb\\xE2\\x82"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(LogSafeText::Escape(Case.Input, Case.MaxBytes).ToStdString(), Case.Expected) << Case.Input;
    }
}

// A link planted at the log's name must not make the log truncate or fill the link's target.
TEST(OutputDeviceFileOnDisk, ALinkAtTheLogFileNameIsNotFollowed)
{
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char Template[] = "/tmp/OutputDeviceFile.XXXXXX";
    ASSERT_NE(::mkdtemp(Template), nullptr);
    const std::string Root = Template;
    const std::string Target = Root + "/victim.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // link is made.
    std::ofstream(Target) << "keep me";
    std::filesystem::create_symlink(Target, Root + "/Game.log");
    {
        // Declared before File, so File is destroyed first, while the real file system is still in
        // use. The target is read only after both are gone.
        FScopedFileSystem Real(IFileSystem::GetReal());
        FOutputDeviceFile File;
        EXPECT_FALSE(File.Open(FString(Root + "/Game.log")));
        File.Serialize("a line", ELogVerbosity::Warning, FName("LogTest"));
    }
    std::ifstream Stream(Target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()),
              "keep me");
    // The error_code overload reports a failed removal without throwing, so cleanup cannot fail
    // the test.
    std::error_code Error;
    std::filesystem::remove_all(Root, Error);
}

/*
 * Holds the real and the in-memory file system to one set of expectations, then uses the in-memory
 * one to test how saving behaves under failures and crashes. The typed tests run through a fixture
 * that gives each of them a fresh root folder, whichever implementation lies behind it. Untyped
 * tests cover path normalization, the replaceable current file system and UTF conversion. The
 * fault tests arm a failure by operation number, kind or predicate, run a save through
 * ReplaceFileDurably, clear the failure and inspect what is left. Tests on links and pipes need
 * the real file system.
 */
#include "Misc/FileSystem.h"
#include "Logging/LogCapture.h"
#include "Misc/StringConv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{
// A real file system rooted in a fresh temporary folder, removed afterwards.
struct FRealEnvironment
{
    FRealFileSystem FileSystem;
    FString Root;

    FRealEnvironment()
    {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char Template[] = "/tmp/FileSystemTest.XXXXXX";
        const char* Made = ::mkdtemp(Template);
        // An empty Root records that no folder could be made. The tests that create this
        // environment themselves assert on it first, because Root + "/x" would then name a path at
        // the top of the disk.
        Root = Made ? FString(Made) : FString();
    }
    ~FRealEnvironment()
    {
        // The overload taking an error code reports a failed removal instead of throwing, which
        // would end the program from within a destructor. remove_all deletes symbolic links
        // themselves and not their targets, so links made by a test are cleaned up too.
        std::error_code Error;
        std::filesystem::remove_all(Root.ToStdString(), Error);
    }
};

struct FMemoryEnvironment
{
    FMemoryFileSystem FileSystem;
    FString Root = "/Root";

    // Makes the root exist from the start, as mkdtemp does for the real environment, so both begin
    // with an empty folder that is already there.
    FMemoryEnvironment() { FileSystem.MakeDirectory(Root); }
};

// Takes ints so that character literals and values such as 0xC3 can share one list. The cast keeps
// the low eight bits, so values should stay within 0 to 255.
TArray<uint8> Bytes(std::initializer_list<int> Values)
{
    TArray<uint8> Result;
    for (const int Value : Values)
    {
        Result.Add(static_cast<uint8>(Value));
    }
    return Result;
}
} // namespace

// The same behaviour is asked of both file systems.
template <typename EnvironmentType> class FileSystemConformance : public ::testing::Test
{
protected:
    EnvironmentType Environment;
    // Must stay below Environment: members are initialized in declaration order and this reference
    // binds to a part of it. Calls go through the interface, so the tests can use only what both
    // implementations offer.
    IFileSystem& Fs = Environment.FileSystem;

    FString P(const char* Relative) const { return Environment.Root + "/" + Relative; }

    // Turns a failed load into a visible marker. A missing file then differs from an empty one,
    // which reads as "", and the assertion message shows which of the two happened.
    FString Read(const FString& Path)
    {
        FString Text;
        return Fs.LoadFileToString(Text, Path) ? Text : FString("<missing>");
    }
};

using FileSystemTypes = ::testing::Types<FRealEnvironment, FMemoryEnvironment>;
// GoogleTest instantiates the typed tests once for each type in the list, with a new fixture for
// each run. The fixture is a dependent base class there, so its members have to be reached through
// this->.
TYPED_TEST_SUITE(FileSystemConformance, FileSystemTypes);

TYPED_TEST(FileSystemConformance, TextRoundTripsInEveryEncoding)
{
    struct Case
    {
        EEncoding Encoding;
        TArray<uint8> ExpectedStart;
    };
    // Only the first bytes are compared, which is enough to tell the encodings apart: plain UTF-8
    // starts directly with the text, the second form with EF BB BF, and UTF-16 with FF FE followed
    // by the low byte of each unit first.
    const Case Cases[] = {
        {EEncoding::Utf8, Bytes({'K', 0xC3, 0xA4})},
        {EEncoding::Utf8WithBom, Bytes({0xEF, 0xBB, 0xBF, 'K'})},
        {EEncoding::Utf16, Bytes({0xFF, 0xFE, 'K', 0})},
    };
    // Mixes characters of one, two, three and four UTF-8 bytes, so UTF-16 needs a surrogate pair
    // as well. A hex escape runs on for as long as hex digits follow; \xA4 ends here only because
    // "s" is not one.
    const FString Text = "K\xC3\xA4se \xE2\x82\xAC \xF0\x9F\x98\x80\nline two"; // Käse € U+1F600
    for (const Case& Test : Cases)
    {
        const FString Path = this->P("text.txt");
        ASSERT_TRUE(this->Fs.SaveStringToFile(Text, Path, Test.Encoding));
        EXPECT_EQ(this->Read(Path), Text);
        TArray<uint8> Raw;
        ASSERT_TRUE(this->Fs.LoadFileToArray(Raw, Path));
        // Has to stop the test on failure, since the next line reads that many bytes from Raw and
        // would run past the end of a shorter file.
        ASSERT_GE(Raw.Num(), Test.ExpectedStart.Num());
        EXPECT_EQ(TArray<uint8>(Raw.GetData(), Test.ExpectedStart.Num()), Test.ExpectedStart);
    }
}

TYPED_TEST(FileSystemConformance, LoadDecodesByteOrderMarksAndEightBitText)
{
    struct Case
    {
        const char* Name;
        TArray<uint8> Raw;
        FString Expected;
    };
    // The byte order mark selects the decoder. In the big-endian row D8 3D DE 00 is the pair D83D
    // DE00, which joins to U+1F600. D800 without a partner becomes U+FFFD, and the fifth byte of
    // the odd row is half a unit and is dropped. With no mark, bytes that are not valid UTF-8 are
    // read as Latin-1, so E9 becomes é.
    const Case Cases[] = {
        {"utf16 le", Bytes({0xFF, 0xFE, 'h', 0, 'i', 0, 0xAC, 0x20}), "hi\xE2\x82\xAC"},
        {"utf16 be", Bytes({0xFE, 0xFF, 0, 'h', 0, 'i', 0xD8, 0x3D, 0xDE, 0x00}), "hi\xF0\x9F\x98\x80"},
        {"utf16 odd byte dropped", Bytes({0xFF, 0xFE, 'a', 0, 'b'}), "a"},
        {"unpaired surrogate", Bytes({0xFF, 0xFE, 0x00, 0xD8, 'x', 0}), "\xEF\xBF\xBDx"},
        {"utf8 bom", Bytes({0xEF, 0xBB, 0xBF, 'o', 'k'}), "ok"},
        {"latin1 fallback", Bytes({'c', 'a', 'f', 0xE9}), "caf\xC3\xA9"},
        {"empty", Bytes({}), ""},
    };
    for (const Case& Test : Cases)
    {
        const FString Path = this->P("raw.bin");
        ASSERT_TRUE(this->Fs.SaveArrayToFile(Test.Raw, Path));
        EXPECT_EQ(this->Read(Path), Test.Expected) << Test.Name;
    }
}

TYPED_TEST(FileSystemConformance, LoadFileToStringArraySplitsLines)
{
    const FString Path = this->P("lines.txt");
    ASSERT_TRUE(this->Fs.SaveStringToFile("a\r\nb\n\nc\n", Path));
    // The old element must vanish, since loading replaces the array. CR LF and LF both end a line,
    // an empty line in the middle is kept, and the newline at the end adds no fifth element.
    TArray<FString> Lines = {"stale"};
    ASSERT_TRUE(this->Fs.LoadFileToStringArray(Lines, Path));
    EXPECT_EQ(Lines, (TArray<FString>{"a", "b", "", "c"}));
}

TYPED_TEST(FileSystemConformance, MissingFileLoadsNothingQuietly)
{
    // Looking for a file that is not there is an ordinary question, so it must leave both outputs
    // untouched and log nothing at warning level or above. FileSize answers -1, which keeps a
    // missing file distinct from an empty one of size 0.
    FScopedLogCapture Capture;
    FString Text = "unchanged";
    TArray<uint8> Data = Bytes({1});
    EXPECT_FALSE(this->Fs.LoadFileToString(Text, this->P("none.txt")));
    EXPECT_FALSE(this->Fs.LoadFileToArray(Data, this->P("no/such/folder/none.txt")));
    EXPECT_EQ(Text, "unchanged");
    EXPECT_EQ(Data, Bytes({1}));
    EXPECT_EQ(Capture.CountAtOrAbove(ELogVerbosity::Warning), 0) << *Capture.Text();
    EXPECT_EQ(this->Fs.FileSize(this->P("none.txt")), -1);
}

TYPED_TEST(FileSystemConformance, WritingMakesTheFolderTreeAndReplacesContents)
{
    const FString Path = this->P("deep/er/file.sav");
    ASSERT_TRUE(this->Fs.SaveArrayToFile(Bytes({1, 2, 3, 4}), Path));
    EXPECT_TRUE(this->Fs.DirectoryExists(this->P("deep/er")));
    EXPECT_EQ(this->Fs.FileSize(Path), 4);
    // Writes one byte over four. If the old contents were not cut off first, the file would read
    // back as 9, 2, 3, 4.
    ASSERT_TRUE(this->Fs.SaveArrayToFile(Bytes({9}), Path));
    TArray<uint8> Data;
    ASSERT_TRUE(this->Fs.LoadFileToArray(Data, Path));
    EXPECT_EQ(Data, Bytes({9}));
    // An empty array is a valid save: it leaves a file of size 0 and does not delete or skip it.
    EXPECT_TRUE(this->Fs.SaveArrayToFile(TArray<uint8>(), Path));
    EXPECT_EQ(this->Fs.FileSize(Path), 0);
}

TYPED_TEST(FileSystemConformance, AppendCreatesThenExtends)
{
    const FString Path = this->P("log/append.txt");
    ASSERT_TRUE(this->Fs.AppendStringToFile("one\n", Path));
    ASSERT_TRUE(this->Fs.AppendStringToFile("two\n", Path));
    EXPECT_EQ(this->Read(Path), "one\ntwo\n");
}

TYPED_TEST(FileSystemConformance, PathsAreNormalized)
{
    // The text after the root is \sub\\file.txt. Backslashes turn into slashes and doubled ones
    // collapse, so the file lands at sub/file.txt. The checks below also require that a file is
    // never reported as a folder, or a folder as a file.
    ASSERT_TRUE(this->Fs.SaveStringToFile("x", this->Environment.Root + "\\sub\\\\file.txt"));
    EXPECT_TRUE(this->Fs.FileExists(this->P("sub/file.txt")));
    EXPECT_TRUE(this->Fs.DirectoryExists(this->P("sub/")));
    EXPECT_FALSE(this->Fs.FileExists(this->P("sub")));
    EXPECT_FALSE(this->Fs.DirectoryExists(this->P("sub/file.txt")));
    EXPECT_FALSE(this->Fs.FileExists(""));
}

TYPED_TEST(FileSystemConformance, CopyAndMoveHonourTheReplaceFlag)
{
    struct Case
    {
        bool bMove;
        bool bReplace;
        bool bDestinationExists;
        bool bExpectSuccess;
        const char* ExpectedDestination;
        bool bSourceRemains;
    };
    // The destination is replaced only when the flag allows it. A refused move must leave both
    // files as they were, so the third row of moves and copies to an existing target keeps "old"
    // and the source.
    const Case Cases[] = {
        {false, false, false, true, "source", true}, {false, false, true, false, "old", true},
        {false, true, true, true, "source", true},   {true, false, false, true, "source", false},
        {true, false, true, false, "old", true},     {true, true, true, true, "source", false},
    };
    for (const Case& Test : Cases)
    {
        const FString Source = this->P("copy/source.txt");
        const FString Destination = this->P("copy/target/dest.txt");
        // Starts each case from nothing, as an earlier case may have left a destination behind.
        // The result is ignored. When no destination is prepared, copy/target does not exist
        // either, so Copy and Move have to create the folder.
        this->Fs.DeleteDirectory(this->P("copy"), true);
        ASSERT_TRUE(this->Fs.SaveStringToFile("source", Source));
        if (Test.bDestinationExists)
        {
            ASSERT_TRUE(this->Fs.SaveStringToFile("old", Destination));
        }
        const bool bResult = Test.bMove ? this->Fs.Move(Destination, Source, Test.bReplace)
                                        : this->Fs.Copy(Destination, Source, Test.bReplace);
        const FString Label = FString::Printf("%s replace=%d exists=%d", Test.bMove ? "move" : "copy",
                                              Test.bReplace, Test.bDestinationExists);
        EXPECT_EQ(bResult, Test.bExpectSuccess) << *Label;
        EXPECT_EQ(this->Read(Destination), Test.ExpectedDestination) << *Label;
        EXPECT_EQ(this->Fs.FileExists(Source), Test.bSourceRemains) << *Label;
    }
}

TYPED_TEST(FileSystemConformance, MoveRenamesFoldersAndRejectsMissingSources)
{
    ASSERT_TRUE(this->Fs.SaveStringToFile("a", this->P("old/inner/a.txt")));
    // Destination first, then source, as in Move and Copy. Moving a folder takes the whole tree
    // below it along.
    ASSERT_TRUE(this->Fs.Rename(this->P("new"), this->P("old")));
    EXPECT_FALSE(this->Fs.DirectoryExists(this->P("old")));
    EXPECT_EQ(this->Read(this->P("new/inner/a.txt")), "a");

    FScopedLogCapture Capture;
    EXPECT_FALSE(this->Fs.Move(this->P("x.txt"), this->P("missing.txt")));
    EXPECT_FALSE(this->Fs.Copy(this->P("x.txt"), this->P("missing.txt")));
    // A failed move or copy from a missing source must not leave an empty destination behind.
    EXPECT_FALSE(this->Fs.FileExists(this->P("x.txt")));
}

TYPED_TEST(FileSystemConformance, DeleteIsQuietAboutMissingFiles)
{
    const FString Path = this->P("del/file.txt");
    // By default a file that is already gone counts as deleted. Passing true as the second
    // argument makes its absence a failure.
    EXPECT_TRUE(this->Fs.Delete(Path));
    EXPECT_FALSE(this->Fs.Delete(Path, true));

    ASSERT_TRUE(this->Fs.SaveStringToFile("x", Path));
    EXPECT_FALSE(this->Fs.Delete(this->P("del"), false, false, true)); // a folder is not a file
    EXPECT_TRUE(this->Fs.Delete(Path, true));
    EXPECT_FALSE(this->Fs.FileExists(Path));
}

TYPED_TEST(FileSystemConformance, ReadOnlyFilesResistWritesAndDeletes)
{
    const FString Path = this->P("ro.txt");
    ASSERT_TRUE(this->Fs.SaveStringToFile("keep", Path));
    ASSERT_TRUE(this->Fs.SetReadOnly(Path, true));
    EXPECT_TRUE(this->Fs.IsReadOnly(Path));

    FScopedLogCapture Capture;
    // Both refusals must leave the contents alone and mention the read-only state in the log.
    // Overriding it takes an explicit third argument to Delete, as the last call shows.
    EXPECT_FALSE(this->Fs.SaveStringToFile("lost", Path));
    EXPECT_FALSE(this->Fs.Delete(Path));
    EXPECT_EQ(this->Read(Path), "keep");
    EXPECT_TRUE(Capture.Contains("read-only"));

    EXPECT_TRUE(this->Fs.Delete(Path, false, true));
    EXPECT_FALSE(this->Fs.FileExists(Path));
}

TYPED_TEST(FileSystemConformance, FindFilesMatchesWildcardsAndReturnsCleanSortedNames)
{
    for (const char* Name : {"b.sav", "A.sav", "c.txt", "sub/d.sav"})
    {
        ASSERT_TRUE(this->Fs.SaveStringToFile("x", this->P(Name)));
    }
    // A folder whose name matches *.sav, to prove that FindFiles returns files only. The file
    // sub/d.sav likewise shows that the search does not descend.
    ASSERT_TRUE(this->Fs.MakeDirectory(this->P("folder.sav")));

    struct Case
    {
        const char* Wildcard;
        TArray<FString> Expected;
    };
    // Matching ignores case, so *.SAV finds both files, and an empty wildcard means the same as *.
    // Results are bare names in sorted order, although b.sav was written first.
    const Case Cases[] = {
        {"*.sav", {"A.sav", "b.sav"}},      {"*.SAV", {"A.sav", "b.sav"}},     {"?.txt", {"c.txt"}},
        {"*", {"A.sav", "b.sav", "c.txt"}}, {"", {"A.sav", "b.sav", "c.txt"}}, {"*.none", {}},
    };
    for (const Case& Test : Cases)
    {
        TArray<FString> Found;
        this->Fs.FindFiles(Found, this->Environment.Root + "/", Test.Wildcard);
        EXPECT_EQ(Found, Test.Expected) << Test.Wildcard;
    }

    // FindFiles adds to the array and does not clear it, unlike LoadFileToStringArray, so a caller
    // that reuses an array has to empty it.
    TArray<FString> Appended = {"kept"};
    this->Fs.FindFiles(Appended, this->P("sub"), "*.sav");
    EXPECT_EQ(Appended, (TArray<FString>{"kept", "d.sav"}));

    TArray<FString> Missing;
    this->Fs.FindFiles(Missing, this->P("nowhere"), "*");
    EXPECT_TRUE(Missing.IsEmpty());

    TArray<FString> Folders;
    this->Fs.FindDirectories(Folders, this->Environment.Root);
    EXPECT_EQ(Folders, (TArray<FString>{"folder.sav", "sub"}));
}

TYPED_TEST(FileSystemConformance, FindFilesRecursiveReturnsFullPaths)
{
    for (const char* Name : {"a.ini", "x/b.ini", "x/y/c.ini", "x/y/d.txt"})
    {
        ASSERT_TRUE(this->Fs.SaveStringToFile("x", this->P(Name)));
    }
    TArray<FString> Found;
    this->Fs.FindFilesRecursive(Found, this->Environment.Root, "*.ini");
    EXPECT_EQ(Found, (TArray<FString>{this->P("a.ini"), this->P("x/b.ini"), this->P("x/y/c.ini")}));

    TArray<FString> Folders;
    // The last two arguments choose files and folders. With false and true only folders are
    // returned, and the root of the search is not among them.
    this->Fs.FindFilesRecursive(Folders, this->Environment.Root, "*", false, true);
    EXPECT_EQ(Folders, (TArray<FString>{this->P("x"), this->P("x/y")}));
}

TYPED_TEST(FileSystemConformance, MakeAndDeleteDirectoryTrees)
{
    // Without the tree flag only the last folder may be missing; a/b does not exist yet, so this
    // fails. Once the tree is there, making it again succeeds, but a file of the same name is an
    // error.
    EXPECT_FALSE(this->Fs.MakeDirectory(this->P("a/b/c")));
    EXPECT_TRUE(this->Fs.MakeDirectory(this->P("a/b/c"), true));
    EXPECT_TRUE(this->Fs.MakeDirectory(this->P("a/b/c"))); // already there
    EXPECT_TRUE(this->Fs.MakeDirectory(this->P("a/b/d")));
    ASSERT_TRUE(this->Fs.SaveStringToFile("x", this->P("a/file")));
    EXPECT_FALSE(this->Fs.MakeDirectory(this->P("a/file")));

    // A folder with contents is deleted only when the second argument is true, and a refusal must
    // not have removed part of the tree. Deleting a folder that is already gone succeeds, in line
    // with Delete for files.
    EXPECT_FALSE(this->Fs.DeleteDirectory(this->P("a")));
    EXPECT_TRUE(this->Fs.DirectoryExists(this->P("a/b/c")));
    EXPECT_TRUE(this->Fs.DeleteDirectory(this->P("a/b/d")));
    EXPECT_TRUE(this->Fs.DeleteDirectory(this->P("a"), true));
    EXPECT_FALSE(this->Fs.DirectoryExists(this->P("a")));
    EXPECT_FALSE(this->Fs.FileExists(this->P("a/file")));
    EXPECT_TRUE(this->Fs.DeleteDirectory(this->P("a"))); // gone already
}

TYPED_TEST(FileSystemConformance, FlushNeedsAnExistingTarget)
{
    const FString Path = this->P("flush/file.sav");
    // Flushing something that does not exist is a failure and not a silent success, so a caller
    // cannot take a lost file for a durable one. FlushFile also refuses a folder.
    EXPECT_FALSE(this->Fs.FlushFile(Path));
    EXPECT_FALSE(this->Fs.FlushDirectory(this->P("flush")));
    ASSERT_TRUE(this->Fs.SaveStringToFile("x", Path));
    EXPECT_TRUE(this->Fs.FlushFile(Path));
    EXPECT_TRUE(this->Fs.FlushDirectory(this->P("flush")));
    EXPECT_FALSE(this->Fs.FlushFile(this->P("flush")));
}

TEST(FileSystem, CurrentIsRealUntilReplacedAndScopedRestores)
{
    EXPECT_EQ(&IFileSystem::Get(), &IFileSystem::GetReal());
    // Declared outside the scopes that install them, so each outlives its FScopedFileSystem. The
    // scopes nest, and leaving one brings back the file system that was current before it, not
    // always the real one.
    FMemoryFileSystem Outer;
    FMemoryFileSystem Inner;
    {
        FScopedFileSystem UseOuter(Outer);
        EXPECT_EQ(&IFileSystem::Get(), &Outer);
        {
            FScopedFileSystem UseInner(Inner);
            EXPECT_EQ(&IFileSystem::Get(), &Inner);
        }
        EXPECT_EQ(&IFileSystem::Get(), &Outer);
    }
    EXPECT_EQ(&IFileSystem::Get(), &IFileSystem::GetReal());
}

TEST(FileSystem, NormalizePath)
{
    // A trailing slash is removed unless the slash is the entire path: "a//b/" becomes "a/b",
    // while "/" and "//" both stay the root. An empty path stays empty and does not turn into the
    // root.
    const std::pair<const char*, const char*> Cases[] = {
        {"a\\b\\c", "a/b/c"}, {"a//b/", "a/b"}, {"/", "/"}, {"//", "/"}, {"", ""}, {"C:\\x\\", "C:/x"},
    };
    for (const auto& [Input, Expected] : Cases)
    {
        EXPECT_EQ(IFileSystem::NormalizePath(Input), Expected) << Input;
    }
}

TEST(StringConv, Utf16ConversionsRoundTripAndRepairBadInput)
{
    const FString Text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const TArray<UTF16CHAR> Units = StringConv::Utf8ToUtf16(Text.View());
    EXPECT_EQ(Units.Num(), 5); // a, é, €, and a surrogate pair
    EXPECT_EQ(StringConv::Utf16ToUtf8(Units.GetData(), Units.Num()), Text);

    // The three forms a lenient decoder might let through: C0 AF is a two-byte spelling of "/", ED
    // A0 80 encodes the surrogate D800, and E2 82 lacks the third byte of €.
    EXPECT_FALSE(StringConv::IsValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(StringConv::IsValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(StringConv::IsValidUtf8("\xE2\x82"));     // cut short
    EXPECT_TRUE(StringConv::IsValidUtf8(Text.View()));
    // One invalid byte becomes one U+FFFD and decoding goes on with the next byte, so the text
    // around the damage survives.
    const TArray<UTF16CHAR> Repaired = StringConv::Utf8ToUtf16("x\xFFy");
    EXPECT_EQ(Repaired, (TArray<UTF16CHAR>{u'x', 0xFFFD, u'y'}));
}

// ---- The in-memory file system's failure injection and crash simulation.

namespace
{
constexpr const char* SlotPath = "/Saved/SaveGames/Slot.sav";
// Lies in the same folder as SlotPath, so flushing that one folder covers both names that the
// rename changes.
constexpr const char* TempPath = "/Saved/SaveGames/Slot.sav.tmp";
constexpr const char* SlotFolder = "/Saved/SaveGames";

// The save path the engine's slot and configuration writers use.
bool SaveSlot(IFileSystem& Fs, const FString& Text)
{
    const TArray<uint8> Data(reinterpret_cast<const uint8*>(*Text), Text.Len());
    // Only Durable counts as success. If the final folder flush fails, this returns false even
    // though the slot already holds the new text.
    return Fs.ReplaceFileDurably(Data, SlotPath, TempPath) == EReplaceResult::Durable;
}

// Copies the files into a map of path to text, so that two states compare with == whatever order
// they were made in. Loading is itself an operation that can be made to fail, so take a snapshot
// before arming read failures or after clearing them. Folders and read-only flags are not
// recorded.
std::map<std::string, std::string> Snapshot(FMemoryFileSystem& Fs)
{
    std::map<std::string, std::string> Files;
    for (const FString& Path : Fs.GetAllFiles())
    {
        FString Text;
        Fs.LoadFileToString(Text, Path);
        Files[Path.ToStdString()] = Text.ToStdString();
    }
    return Files;
}

// Marking the state durable makes the old slot survive a simulated crash. Resetting the operations
// afterwards makes the first step of the next save number 1, so a failure has to be armed after
// this call.
void PrepareOldSlot(FMemoryFileSystem& Fs)
{
    Fs.SaveStringToFile("old", SlotPath);
    Fs.MarkAllDurable();
    Fs.ResetOperations();
}
} // namespace

TEST(MemoryFileSystemFaults, FailAtOperationFailsExactlyThatOperation)
{
    FMemoryFileSystem Fs;
    // Numbers start at 1 and the failure fires once: the second save fails and the third succeeds.
    // The failed attempt still takes a number and a log entry, which is why Log[1] carries the
    // number 2.
    Fs.FailAtOperation(2);
    EXPECT_TRUE(Fs.SaveStringToFile("1", "/a.txt"));
    EXPECT_FALSE(Fs.SaveStringToFile("2", "/b.txt"));
    EXPECT_TRUE(Fs.SaveStringToFile("3", "/c.txt"));
    EXPECT_FALSE(Fs.FileExists("/b.txt"));

    const TArray<FMemoryFileSystem::FOperation> Log = Fs.GetOperationLog();
    ASSERT_EQ(Log.Num(), 3);
    EXPECT_EQ(Log[1].Number, 2);
    EXPECT_EQ(Log[1].Kind, EFileOp::Write);
    EXPECT_EQ(Log[1].Path, "/b.txt");
    EXPECT_TRUE(Log[1].bInjectedFailure);
    EXPECT_FALSE(Log[1].bSucceeded);
    EXPECT_TRUE(Log[2].bSucceeded);
}

TEST(MemoryFileSystemFaults, QueriesAndListingsAreNotCounted)
{
    FMemoryFileSystem Fs;
    Fs.SaveStringToFile("x", "/a.txt");
    Fs.FileExists("/a.txt");
    Fs.DirectoryExists("/");
    Fs.FileSize("/a.txt");
    Fs.IsReadOnly("/a.txt");
    TArray<FString> Found;
    Fs.FindFiles(Found, "/", "*");
    // Only the save counts. Queries can thus be added to the code under test without shifting the
    // numbers that the failure sweeps rely on.
    EXPECT_EQ(Fs.GetOperationCount(), 1);
}

TEST(MemoryFileSystemFaults, FailingAKindFailsEveryOperationOfIt)
{
    struct Case
    {
        EFileOp Kind;
        bool (*Operation)(IFileSystem&);
    };
    // Each operation has to succeed on the state prepared below, with /f as a file and /e as an
    // empty folder, because the loop finally runs it with failures cleared. Otherwise the expected
    // failures could come from a bad call and not from the injection.
    const Case Cases[] = {
        {EFileOp::Read,
         [](IFileSystem& Fs)
         {
             TArray<uint8> D;
             return Fs.LoadFileToArray(D, "/f");
         }},
        {EFileOp::Write, [](IFileSystem& Fs) { return Fs.SaveStringToFile("new", "/f"); }},
        {EFileOp::Append, [](IFileSystem& Fs) { return Fs.AppendStringToFile("new", "/f"); }},
        {EFileOp::Delete, [](IFileSystem& Fs) { return Fs.Delete("/f"); }},
        {EFileOp::Move, [](IFileSystem& Fs) { return Fs.Move("/g", "/f"); }},
        {EFileOp::Copy, [](IFileSystem& Fs) { return Fs.Copy("/g", "/f"); }},
        {EFileOp::MakeDirectory, [](IFileSystem& Fs) { return Fs.MakeDirectory("/d"); }},
        {EFileOp::DeleteDirectory, [](IFileSystem& Fs) { return Fs.DeleteDirectory("/e"); }},
        {EFileOp::SetReadOnly, [](IFileSystem& Fs) { return Fs.SetReadOnly("/f", true); }},
        {EFileOp::FlushFile, [](IFileSystem& Fs) { return Fs.FlushFile("/f"); }},
        {EFileOp::FlushDirectory, [](IFileSystem& Fs) { return Fs.FlushDirectory("/"); }},
    };
    for (const Case& Test : Cases)
    {
        FMemoryFileSystem Fs;
        Fs.SaveStringToFile("old", "/f");
        Fs.MakeDirectory("/e");
        const auto Before = Snapshot(Fs);
        Fs.FailOperationsOfKind(Test.Kind);
        EXPECT_FALSE(Test.Operation(Fs)) << LexToString(Test.Kind);
        // The second call shows that failing a kind lasts until it is cleared, whereas
        // FailAtOperation fires once.
        EXPECT_FALSE(Test.Operation(Fs)) << LexToString(Test.Kind);
        Fs.ClearFailures();
        EXPECT_EQ(Snapshot(Fs), Before) << LexToString(Test.Kind);
        // A snapshot holds only file contents, so the folder and the read-only flag are checked
        // separately. These two lines matter for the DeleteDirectory and SetReadOnly cases.
        EXPECT_TRUE(Fs.DirectoryExists("/e"));
        EXPECT_FALSE(Fs.IsReadOnly("/f"));
        EXPECT_TRUE(Test.Operation(Fs)) << LexToString(Test.Kind);
    }
}

TEST(MemoryFileSystemFaults, PredicateChoosesWhatFails)
{
    FMemoryFileSystem Fs;
    Fs.SetFailurePredicate([](const FMemoryFileSystem::FOperation& Operation)
                           { return Operation.Path.EndsWith(".tmp"); });
    EXPECT_TRUE(Fs.SaveStringToFile("x", "/a.sav"));
    EXPECT_FALSE(Fs.SaveStringToFile("x", "/a.sav.tmp"));
    // The destination comes first, and a match on it is enough to fail the move. The source must
    // still be there afterwards.
    EXPECT_FALSE(Fs.Move("/a.sav.tmp", "/a.sav"));
    EXPECT_TRUE(Fs.FileExists("/a.sav"));
}

TEST(MemoryFileSystemFaults, SweepOverTheSaveSequenceNeverLosesTheOldSlot)
{
    // A clean run gives the number of operations; a stepwise one the state after each of them.
    FMemoryFileSystem Counting;
    PrepareOldSlot(Counting);
    ASSERT_TRUE(SaveSlot(Counting, "new"));
    const int32 Count = Counting.GetOperationCount();
    // Write, flush the file, move it over the slot, flush the folder. The sweep and the step table
    // below are built on these four steps, so a change to the sequence means changing them too.
    ASSERT_EQ(Count, 4);

    FMemoryFileSystem Stepwise;
    PrepareOldSlot(Stepwise);
    // The index is the number of completed steps: 0 is the old slot alone, 1 and 2 also have the
    // temporary file, and 3 is the state after the move.
    std::vector<std::map<std::string, std::string>> StateAfter = {Snapshot(Stepwise)};
    ASSERT_TRUE(Stepwise.SaveStringToFile("new", TempPath));
    StateAfter.push_back(Snapshot(Stepwise));
    ASSERT_TRUE(Stepwise.FlushFile(TempPath));
    StateAfter.push_back(Snapshot(Stepwise));
    ASSERT_TRUE(Stepwise.Move(SlotPath, TempPath, true));
    StateAfter.push_back(Snapshot(Stepwise));

    const EFileOp ExpectedKinds[] = {EFileOp::Write, EFileOp::FlushFile, EFileOp::Move,
                                     EFileOp::FlushDirectory};
    for (int32 FailAt = 1; FailAt <= Count; ++FailAt)
    {
        FMemoryFileSystem Fs;
        PrepareOldSlot(Fs);
        Fs.FailAtOperation(FailAt);
        EXPECT_FALSE(SaveSlot(Fs, "new")) << FailAt;

        const TArray<FMemoryFileSystem::FOperation> Log = Fs.GetOperationLog();
        // The log may be longer than FailAt, because cleaning up after the failure adds operations
        // of its own.
        ASSERT_GE(Log.Num(), FailAt);
        EXPECT_EQ(Log[FailAt - 1].Kind, ExpectedKinds[FailAt - 1]);
        EXPECT_TRUE(Log[FailAt - 1].bInjectedFailure);
        // The failed operation changed nothing, and a temporary file it left is removed: the state
        // is the one before the save, or the new slot once the rename has happened.
        const int32 Kept = ExpectedKinds[FailAt - 1] == EFileOp::FlushDirectory ? FailAt - 1 : 0;
        // Failing at 2 finds the temporary file already written, yet the expected state is entry
        // 0, since clean-up removes the file. Failing at 4 expects entry 3: the move has happened
        // and is not taken back, so the slot reads "new".
        EXPECT_EQ(Snapshot(Fs), StateAfter[Kept]) << "failed at " << FailAt;
        FString Slot;
        ASSERT_TRUE(Fs.LoadFileToString(Slot, SlotPath));
        EXPECT_TRUE(Slot == "old" || Slot == "new") << *Slot;
    }
}

TEST(MemoryFileSystemFaults, TornWriteLeavesHalfTheNewBytes)
{
    FMemoryFileSystem Fs;
    Fs.SaveStringToFile("old contents", "/f");
    // Lets a failing write leave a partial result: four of the eight new bytes arrive and the old
    // contents are lost. Without this setting a failed write leaves the file as it was.
    Fs.SetTornWrites(true);
    Fs.FailOperationsOfKind(EFileOp::Write);
    EXPECT_FALSE(Fs.SaveStringToFile("ABCDEFGH", "/f"));
    FString Text;
    ASSERT_TRUE(Fs.LoadFileToString(Text, "/f"));
    EXPECT_EQ(Text, "ABCD");
}

TEST(MemoryFileSystemCrash, OnlyFlushedDataAndNamesSurvive)
{
    struct Case
    {
        const char* Name;
        bool bFlushFile;
        bool bFlushDirectory;
        const char* Expected; // null: the file is gone
    };
    // The data and the name of a file become durable separately. Flushing only the data leaves no
    // directory entry to find it by, and flushing only the folder leaves an entry with no
    // contents, so the file comes back empty.
    const Case Cases[] = {
        {"nothing flushed", false, false, nullptr},
        {"data only", true, false, nullptr},
        {"name only", false, true, ""},
        {"data and name", true, true, "data"},
    };
    for (const Case& Test : Cases)
    {
        FMemoryFileSystem Fs(EMemoryDurability::OnFlush);
        Fs.MakeDirectory("/Saved");
        // Secures the folder itself. Otherwise /Saved would vanish in the crash and the rows that
        // expect the file to exist could not hold.
        Fs.MarkAllDurable();
        Fs.SaveStringToFile("data", "/Saved/file.txt");
        if (Test.bFlushFile)
        {
            Fs.FlushFile("/Saved/file.txt");
        }
        if (Test.bFlushDirectory)
        {
            Fs.FlushDirectory("/Saved");
        }
        Fs.SimulateCrash();
        FString Text;
        const bool bExists = Fs.LoadFileToString(Text, "/Saved/file.txt");
        EXPECT_EQ(bExists, Test.Expected != nullptr) << Test.Name;
        if (Test.Expected)
        {
            EXPECT_EQ(Text, Test.Expected) << Test.Name;
        }
    }
}

TEST(MemoryFileSystemCrash, CrashAtAnyPointOfTheSaveKeepsOldOrNewSlot)
{
    // The index is the number of steps finished before the crash. After three steps the rename has
    // been made but not flushed, so the crash undoes it and "old" returns. Only the fourth step,
    // the folder flush, makes "new" permanent.
    const char* const ExpectedAfterSteps[] = {"old", "old", "old", "old", "new"};
    for (int32 Steps = 0; Steps <= 4; ++Steps)
    {
        FMemoryFileSystem Fs(EMemoryDurability::OnFlush);
        Fs.SaveStringToFile("old", SlotPath);
        Fs.FlushFile(SlotPath);
        Fs.MarkAllDurable();
        Fs.ResetOperations();
        Fs.FailAtOperation(Steps + 1); // the crash interrupts the sequence here
        SaveSlot(Fs, "new");
        // Has to come before the check. With Steps at 4 the save needs no fifth operation, so the
        // failure is still armed and could hit the load below.
        Fs.ClearFailures();
        Fs.SimulateCrash();

        FString Slot;
        ASSERT_TRUE(Fs.LoadFileToString(Slot, SlotPath)) << Steps;
        EXPECT_STREQ(*Slot, ExpectedAfterSteps[Steps]) << "crash after " << Steps << " steps";
    }
}

// Harsher sweeps of the same path: torn writes with two failures in one run, and a crash at each
// operation with nothing after it (no clean-up, as when the process dies). The slot then holds
// the old or the new text, never a mix, and a later save still succeeds.
TEST(MemoryFileSystemCrash, TornWritesTwoFailuresAndCrashesWithoutCleanUpKeepOldOrNewSlot)
{
    // Two undisturbed saves take 4 + 4 = 8 operations, so the failure numbers reach across both.
    // Second goes one further, which adds runs where only the first failure falls within those
    // eight.
    constexpr int32 MaxOperations = 8;
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this lambda,
    // so the sweep goes on. The check ends by saving "next" over the slot, so it has to be the
    // last use of a file system.
    auto CheckSlot = [](FMemoryFileSystem& Fs, const std::string& Trace)
    {
        FString Slot;
        ASSERT_TRUE(Fs.LoadFileToString(Slot, SlotPath)) << Trace;
        EXPECT_TRUE(Slot == "old" || Slot == "new") << Trace << ": " << *Slot;
        EXPECT_TRUE(SaveSlot(Fs, "next")) << Trace << ": a later save is not blocked";
    };
    for (int32 First = 1; First <= MaxOperations; ++First)
    {
        for (int32 Second = First + 1; Second <= MaxOperations + 1; ++Second)
        {
            FMemoryFileSystem Fs(EMemoryDurability::OnFlush);
            PrepareOldSlot(Fs);
            Fs.SetTornWrites(true);
            Fs.SetFailurePredicate([First, Second](const FMemoryFileSystem::FOperation& Operation)
                                   { return Operation.Number == First || Operation.Number == Second; });
            SaveSlot(Fs, "new");
            // Starts from whatever the first attempt left behind, which can include a half-written
            // temporary file. It must neither be blocked by that file nor move it over the slot.
            SaveSlot(Fs, "new");
            Fs.ClearFailures();
            // Failures and torn writes are switched off before the check, because its own save has
            // to succeed.
            Fs.SetTornWrites(false);
            Fs.SimulateCrash();
            CheckSlot(Fs, "failures at " + std::to_string(First) + " and " + std::to_string(Second));
        }
    }
    for (int32 CrashAt = 1; CrashAt <= MaxOperations; ++CrashAt)
    {
        FMemoryFileSystem Fs(EMemoryDurability::OnFlush);
        PrepareOldSlot(Fs);
        Fs.SetTornWrites(true);
        // Fails the chosen operation and those after it, so even the removal of the temporary file
        // cannot run. With CrashAt above 4 the save completes first and the slot holds the new
        // text.
        Fs.SetFailurePredicate([CrashAt](const FMemoryFileSystem::FOperation& Operation)
                               { return Operation.Number >= CrashAt; });
        SaveSlot(Fs, "new");
        Fs.ClearFailures();
        Fs.SetTornWrites(false);
        Fs.SimulateCrash();
        CheckSlot(Fs, "crash at " + std::to_string(CrashAt));
    }
}

TEST(MemoryFileSystemCrash, UnflushedDeleteAndUnreachableFoldersAreUndone)
{
    FMemoryFileSystem Fs(EMemoryDurability::OnFlush);
    Fs.SaveStringToFile("keep", "/a.txt");
    Fs.MarkAllDurable();

    // Neither the deletion nor the new folder is flushed in "/", so the crash brings /a.txt back
    // with its text. Although b.txt has its data and its own folder flushed, it is lost with /New,
    // since no durable path leads to it.
    Fs.Delete("/a.txt");
    Fs.SaveStringToFile("x", "/New/Sub/b.txt");
    Fs.FlushFile("/New/Sub/b.txt");
    Fs.FlushDirectory("/New/Sub"); // "/New" itself was never made durable in "/"
    Fs.SimulateCrash();

    FString Text;
    EXPECT_TRUE(Fs.LoadFileToString(Text, "/a.txt"));
    EXPECT_EQ(Text, "keep");
    EXPECT_FALSE(Fs.DirectoryExists("/New"));
    EXPECT_FALSE(Fs.FileExists("/New/Sub/b.txt"));
}

TEST(MemoryFileSystemCrash, ImmediateDurabilityLosesNothing)
{
    // The default durability keeps changes at once, without a flush. Crash tests therefore have to
    // ask for EMemoryDurability::OnFlush, or they would pass without proving anything.
    FMemoryFileSystem Fs;
    Fs.SaveStringToFile("x", "/a/b.txt");
    Fs.SimulateCrash();
    EXPECT_TRUE(Fs.FileExists("/a/b.txt"));
}

TEST(RealFileSystem, MoveWithoutReplaceLeavesAnExistingTargetAlone)
{
    FRealEnvironment Environment;
    ASSERT_FALSE(Environment.Root.IsEmpty());
    IFileSystem& Fs = Environment.FileSystem;
    const FString From = Environment.Root + "/from.txt";
    const FString To = Environment.Root + "/to.txt";
    ASSERT_TRUE(Fs.SaveStringToFile("from", From));
    ASSERT_TRUE(Fs.SaveStringToFile("to", To));
    EXPECT_FALSE(Fs.Move(To, From, false));
    FString Text;
    ASSERT_TRUE(Fs.LoadFileToString(Text, To));
    EXPECT_EQ(Text, "to");
    EXPECT_TRUE(Fs.FileExists(From));
    // Asks the standard library as well, so the result does not rest on the implementation under
    // test alone.
    EXPECT_TRUE(std::filesystem::exists(To.ToStdString()));
}

TYPED_TEST(FileSystemConformance, PathKindsAndNewFilesThatRefuseWhatIsThere)
{
    ASSERT_TRUE(this->Fs.SaveStringToFile("x", this->P("file.txt")));
    ASSERT_TRUE(this->Fs.MakeDirectory(this->P("folder")));
    EXPECT_EQ(this->Fs.GetPathKind(this->P("file.txt")), EPathKind::File);
    EXPECT_EQ(this->Fs.GetPathKind(this->P("folder")), EPathKind::Directory);
    EXPECT_EQ(this->Fs.GetPathKind(this->P("missing")), EPathKind::None);
    EXPECT_FALSE(this->Fs.ResolvePath(this->P("file.txt")).IsEmpty());
    EXPECT_TRUE(this->Fs.ResolvePath(this->P("missing")).IsEmpty());

    const TArray<uint8> Data = Bytes({'n', 'e', 'w'});
    // SaveArrayToNewFile refuses when a file or a folder already has the name, and must leave the
    // existing contents alone. It still creates missing parent folders, as the call for
    // sub/new.txt shows.
    EXPECT_FALSE(this->Fs.SaveArrayToNewFile(Data, this->P("file.txt")));
    EXPECT_FALSE(this->Fs.SaveArrayToNewFile(Data, this->P("folder")));
    EXPECT_EQ(this->Read(this->P("file.txt")), "x");
    EXPECT_TRUE(this->Fs.SaveArrayToNewFile(Data, this->P("sub/new.txt")));
    EXPECT_EQ(this->Read(this->P("sub/new.txt")), "new");
}

TYPED_TEST(FileSystemConformance, ReplaceFileDurablyReplacesAndClearsAStaleTemporaryFile)
{
    ASSERT_TRUE(this->Fs.SaveStringToFile("old", this->P("a.ini")));
    // Stands for the remains of an interrupted save. It must not block the replacement or end up
    // in the result, and the name must be free again afterwards.
    ASSERT_TRUE(this->Fs.SaveStringToFile("stale", this->P("a.ini.tmp")));
    EXPECT_EQ(this->Fs.ReplaceFileDurably(Bytes({'n', 'e', 'w'}), this->P("a.ini"), this->P("a.ini.tmp")),
              EReplaceResult::Durable);
    EXPECT_EQ(this->Read(this->P("a.ini")), "new");
    EXPECT_EQ(this->Fs.GetPathKind(this->P("a.ini.tmp")), EPathKind::None);
}

namespace
{
// Reads through the standard library and so past the file system under test, which might hide a
// change it made itself. A file that cannot be opened gives an empty string, which never equals
// the contents expected below.
std::string ReadRaw(const FString& Path)
{
    std::ifstream Stream(Path.ToStdString());
    return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
}
} // namespace

// A link planted where a file is about to be written (a temporary file, a log, a configuration)
// must not make the write land on the link's target.
TEST(RealFileSystem, WritesNeverFollowALinkAtTheFileName)
{
    FRealEnvironment Environment;
    ASSERT_FALSE(Environment.Root.IsEmpty());
    IFileSystem& Fs = Environment.FileSystem;
    const FString Target = Environment.Root + "/target.txt";
    const FString Link = Environment.Root + "/link.txt";
    ASSERT_TRUE(Fs.SaveStringToFile("keep", Target));
    std::filesystem::create_symlink(Target.ToStdString(), Link.ToStdString());
    // The link is reported as a link even though its target is a regular file, so a caller can
    // tell the two apart before writing.
    EXPECT_EQ(Fs.GetPathKind(Link), EPathKind::Link);

    FScopedLogCapture Capture;
    EXPECT_FALSE(Fs.SaveStringToFile("overwritten", Link));
    EXPECT_FALSE(Fs.AppendStringToFile("appended", Link));
    EXPECT_FALSE(Fs.SaveArrayToNewFile(Bytes({'x'}), Link));
    EXPECT_EQ(ReadRaw(Target), "keep");
    EXPECT_TRUE(Capture.Contains("is a symbolic link, which is not followed")) << *Capture.Text();

    // The durable replacement removes the planted link and writes a file of its own.
    const FString Final = Environment.Root + "/final.txt";
    EXPECT_EQ(Fs.ReplaceFileDurably(Bytes({'n', 'e', 'w'}), Final, Link), EReplaceResult::Durable);
    EXPECT_EQ(ReadRaw(Target), "keep");
    EXPECT_EQ(ReadRaw(Final), "new");
}

TEST(RealFileSystem, SpecialFilesAreNeitherReadNorWrittenAndNeverBlock)
{
    FRealEnvironment Environment;
    ASSERT_FALSE(Environment.Root.IsEmpty());
    IFileSystem& Fs = Environment.FileSystem;
    const FString Fifo = Environment.Root + "/pipe";
    // Opening a pipe normally waits until the other end is opened too. Mode 0600 gives the owner
    // read and write access, so the refusals below cannot be put down to missing permissions.
    ASSERT_EQ(::mkfifo(*Fifo, 0600), 0);
    const FString Dangling = Environment.Root + "/dangling";
    // A link can be made to a target that does not exist. Its kind is still Link, but ResolvePath
    // finds nothing at the end of it and returns an empty path.
    std::filesystem::create_symlink((Environment.Root + "/nowhere").ToStdString(), Dangling.ToStdString());

    EXPECT_EQ(Fs.GetPathKind(Fifo), EPathKind::Other);
    EXPECT_EQ(Fs.GetPathKind(Dangling), EPathKind::Link);
    EXPECT_TRUE(Fs.ResolvePath(Dangling).IsEmpty());
    TArray<uint8> Data;
    FScopedLogCapture Capture;
    EXPECT_FALSE(Fs.LoadFileToArray(Data, Fifo)) << "no writer: a blocking open would hang here";
    EXPECT_FALSE(Fs.SaveStringToFile("x", Fifo)) << "no reader: a blocking open would hang here";
    EXPECT_FALSE(Fs.SaveStringToFile("x", Dangling));
    // Writing through the link would have created its target, so the absence of that file proves
    // the link was not followed.
    EXPECT_FALSE(std::filesystem::exists(Environment.Root.ToStdString() + "/nowhere"));
}

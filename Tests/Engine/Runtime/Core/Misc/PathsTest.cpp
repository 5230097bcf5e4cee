/*
 * Checks FPaths: the project folders, the string operations on paths, the rules for file names and
 * the existence queries. The project root and saved folder are shared static state, so the tests
 * run on a fixture that resets both afterwards. Most other tests only transform strings through
 * tables of input and expected output. The full-path and default-root tests also read the process
 * working directory, and the last test swaps in an in-memory file system.
 */
#include "Misc/Paths.h"
#include "Misc/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Leaves the project root and saved folder as it found them (the defaults).
class Paths : public ::testing::Test
{
protected:
    // Runs after each test in the fixture, even one whose checks failed, so a root set by one test
    // cannot reach the test of the default root.
    void TearDown() override
    {
        FPaths::SetRoot(FString());
        FPaths::SetSavedDir(FString());
    }
};
} // namespace

TEST_F(Paths, ProjectFoldersHangOffTheRootAndTheSavedFolder)
{
    // The backslash and the missing final slash are deliberate input: the folders must come back
    // with forward slashes and a trailing slash.
    FPaths::SetRoot("/Game\\Project");
    // The folder strings are computed while this array is built, so the root has to be set before
    // it.
    const std::pair<FString, const char*> Cases[] = {
        {FPaths::ProjectDir(), "/Game/Project/"},
        {FPaths::ProjectConfigDir(), "/Game/Project/Config/"},
        {FPaths::ProjectContentDir(), "/Game/Project/Content/"},
        {FPaths::ProjectSavedDir(), "/Game/Project/Saved/"},
        {FPaths::ProjectLogDir(), "/Game/Project/Saved/Logs/"},
        {FPaths::GeneratedConfigDir(), "/Game/Project/Saved/Config/"},
        {FPaths::SaveGamesDir(), "/Game/Project/Saved/SaveGames/"},
    };
    for (const auto& [Actual, Expected] : Cases)
    {
        EXPECT_EQ(Actual, Expected);
    }

    // Overriding the saved folder moves everything below it, such as logs and save games, while
    // the config folder stays under the project root.
    FPaths::SetSavedDir("/tmp/run7");
    EXPECT_EQ(FPaths::ProjectSavedDir(), "/tmp/run7/");
    EXPECT_EQ(FPaths::SaveGamesDir(), "/tmp/run7/SaveGames/");
    EXPECT_EQ(FPaths::ProjectLogDir(), "/tmp/run7/Logs/");
    EXPECT_EQ(FPaths::ProjectConfigDir(), "/Game/Project/Config/");

    // Clearing the override returns the saved folder to the root set earlier, which is still in
    // force.
    FPaths::SetSavedDir(FString());
    EXPECT_EQ(FPaths::ProjectSavedDir(), "/Game/Project/Saved/");
}

TEST_F(Paths, DefaultRootIsTheWorkingDirectory)
{
    // Holds only while no root has been set. The slash is added because the working directory
    // comes without one.
    const FString Expected = FString(std::filesystem::current_path().string()) + "/";
    EXPECT_EQ(FPaths::ProjectDir(), Expected);
    EXPECT_EQ(FPaths::ProjectSavedDir(), Expected + "Saved/");
}

TEST_F(Paths, CombineJoinsWithOneSlash)
{
    EXPECT_EQ(FPaths::Combine(FString("a"), "b", FString("c.txt")), "a/b/c.txt");
    EXPECT_EQ(FPaths::Combine(FString("a/"), "/b"), "a/b");
    EXPECT_EQ(FPaths::Combine(FString("a/"), "b/"), "a/b/");
    // Empty pieces add no slash of their own, so the result neither starts with a slash nor
    // doubles one.
    EXPECT_EQ(FPaths::Combine(FString(""), "b", "", "c"), "b/c");
    EXPECT_EQ(FPaths::Combine(FString("/")), "/");
}

TEST_F(Paths, FilenamePieces)
{
    struct Case
    {
        const char* Path;
        const char* Clean;
        const char* Base;
        const char* Extension;
        const char* Folder;
    };
    // Only the last dot of the last component starts an extension: "archive.tar.gz" splits into
    // "archive.tar" and "gz", and the dot in "dir.v2" is ignored. A path ending in a slash has an
    // empty file name. The folder keeps its original backslashes.
    const Case Cases[] = {
        {"Saved/SaveGames/Slot1.sav", "Slot1.sav", "Slot1", "sav", "Saved/SaveGames"},
        {"C:\\Game\\Default.ini", "Default.ini", "Default", "ini", "C:\\Game"},
        {"archive.tar.gz", "archive.tar.gz", "archive.tar", "gz", ""},
        {"dir.v2/noext", "noext", "noext", "", "dir.v2"},
        {"/folder/", "", "", "", "/folder"},
        {"", "", "", "", ""},
    };
    for (const Case& Test : Cases)
    {
        EXPECT_EQ(FPaths::GetCleanFilename(Test.Path), Test.Clean) << Test.Path;
        EXPECT_EQ(FPaths::GetBaseFilename(Test.Path), Test.Base) << Test.Path;
        EXPECT_EQ(FPaths::GetExtension(Test.Path), Test.Extension) << Test.Path;
        EXPECT_EQ(FPaths::GetPath(Test.Path), Test.Folder) << Test.Path;
        FString Folder, Name, Extension;
        // Split must give the same three pieces as the separate getters.
        FPaths::Split(Test.Path, Folder, Name, Extension);
        EXPECT_EQ(Folder, Test.Folder);
        EXPECT_EQ(Name, Test.Base);
        EXPECT_EQ(Extension, Test.Extension);
    }
    EXPECT_EQ(FPaths::GetExtension("a/b.sav", true), ".sav");
    EXPECT_EQ(FPaths::GetBaseFilename("a/b.sav", false), "a/b");
    // Unlike GetCleanFilename, this looks past a trailing slash and returns the folder's own name.
    EXPECT_EQ(FPaths::GetPathLeaf("Saved/SaveGames/"), "SaveGames");
}

TEST_F(Paths, ChangeAndSetExtension)
{
    struct Case
    {
        const char* Path;
        const char* Extension;
        const char* Changed;
        const char* Set;
    };
    // The two calls differ only for a path without an extension: ChangeExtension leaves "a/slot"
    // alone, while SetExtension makes it "a/slot.sav". The leading dot is optional, and an empty
    // extension removes the current one.
    const Case Cases[] = {
        {"a/slot.sav", "tmp", "a/slot.tmp", "a/slot.tmp"}, {"a/slot.sav", ".bak", "a/slot.bak", "a/slot.bak"},
        {"a/slot", "sav", "a/slot", "a/slot.sav"},         {"a/slot.sav", "", "a/slot", "a/slot"},
        {"a.b/slot", "sav", "a.b/slot", "a.b/slot.sav"},
    };
    for (const Case& Test : Cases)
    {
        EXPECT_EQ(FPaths::ChangeExtension(Test.Path, Test.Extension), Test.Changed) << Test.Path;
        EXPECT_EQ(FPaths::SetExtension(Test.Path, Test.Extension), Test.Set) << Test.Path;
    }
}

TEST_F(Paths, CollapseRelativeDirectories)
{
    struct Case
    {
        const char* Input;
        bool bOk;
        const char* Expected;
    };
    // Each ".." cancels the component before it and fails when none is left. In "/a/../../b" the
    // first removes "a" and the second would climb above the root, so the call returns false and
    // the path keeps its original text, not a half-collapsed one.
    const Case Cases[] = {
        {"a/b/../c", true, "a/c"}, {"/a/./b/", true, "/a/b/"},          {"a/..", true, ""},
        {"../a", false, "../a"},   {"/a/../../b", false, "/a/../../b"}, {"C:/x/../y", true, "C:/y"},
        {"C:/..", false, "C:/.."},
    };
    for (const Case& Test : Cases)
    {
        FString Path = Test.Input;
        EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Test.bOk) << Test.Input;
        EXPECT_EQ(Path, Test.Expected) << Test.Input;
    }
}

TEST_F(Paths, RelativeAndFullPaths)
{
    EXPECT_TRUE(FPaths::IsRelative("Saved/x"));
    EXPECT_TRUE(FPaths::IsRelative("./x"));
    EXPECT_FALSE(FPaths::IsRelative("/x"));
    EXPECT_FALSE(FPaths::IsRelative("C:/x"));

    // The base counts as a directory, so ".." removes "dir"; the double slash is merged as well.
    // An absolute path ignores the base, as the next check shows.
    EXPECT_EQ(FPaths::ConvertRelativePathToFull("/base/dir", "../other//f.txt"), "/base/other/f.txt");
    EXPECT_EQ(FPaths::ConvertRelativePathToFull("/base", "/abs/f.txt"), "/abs/f.txt");
    const FString Cwd = FString(std::filesystem::current_path().string());
    EXPECT_EQ(FPaths::ConvertRelativePathToFull("x/y"), Cwd + "/x/y");

    FString Path = "/a/b/c/file.txt";
    // "/a/d" is taken as a directory: one step up reaches the shared "/a", then the path goes down
    // through "b/c".
    EXPECT_TRUE(FPaths::MakePathRelativeTo(Path, "/a/d"));
    EXPECT_EQ(Path, "../b/c/file.txt");
    FString Mixed = "relative/file.txt";
    // A relative path and an absolute base have no common start, so the call fails and leaves the
    // path unchanged.
    EXPECT_FALSE(FPaths::MakePathRelativeTo(Mixed, "/abs"));
    EXPECT_EQ(Mixed, "relative/file.txt");
}

TEST_F(Paths, NormalizeNames)
{
    FString File = "a\\b\\c.txt";
    FPaths::NormalizeFilename(File);
    EXPECT_EQ(File, "a/b/c.txt");
    FString Folder = "a\\b\\";
    FPaths::NormalizeDirectoryName(Folder);
    EXPECT_EQ(Folder, "a/b");
    // The root is the exception to dropping the trailing slash, since without it nothing would
    // remain.
    FString Root = "/";
    FPaths::NormalizeDirectoryName(Root);
    EXPECT_EQ(Root, "/");
    EXPECT_EQ(FPaths::RemoveDuplicateSlashes("a//b///c"), "a/b/c");
}

TEST_F(Paths, ValidFileNames)
{
    struct Case
    {
        FString Name;
        bool bValid;
    };
    // Control characters are refused even when encoded as two UTF-8 bytes (C2 9B is U+009B), while
    // an ordinary non-ASCII letter such as C3 A4 is allowed. Spaces are fine inside a name but not
    // at its end. The last two rows pin the length limit: 255 passes, 256 fails.
    const Case Cases[] = {
        {"Slot1", true},
        {"My Save.sav", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"c:d", false},
        {"what?", false},
        {"tab\tname", false},
        {"esc\x1Bname", false},
        {"c1\xC2\x9Bname", false},
        {"K\xC3\xA4se", true},
        {"trailing.", false},
        {"trailing ", false},
        {FString::ChrN(256, 'x'), false},
        {FString::ChrN(255, 'x'), true},
    };
    for (const Case& Test : Cases)
    {
        FString Reason;
        EXPECT_EQ(FPaths::IsValidFileName(Test.Name, &Reason), Test.bValid) << *Test.Name;
        // A reason must be given for each rejected name and must stay empty for an accepted one.
        EXPECT_EQ(Reason.IsEmpty(), Test.bValid) << *Test.Name;
    }
}

TEST_F(Paths, ExistenceQueriesAskTheCurrentFileSystem)
{
    FMemoryFileSystem FileSystem;
    // Declared after the file system so that it is destroyed first, while the object it refers to
    // still exists.
    FScopedFileSystem UseFileSystem(FileSystem);
    // Saving the file is enough to make its parent folder exist; no directory is created
    // explicitly.
    FileSystem.SaveStringToFile("x", "/Project/Config/DefaultGame.ini");
    EXPECT_TRUE(FPaths::FileExists("/Project/Config/DefaultGame.ini"));
    EXPECT_TRUE(FPaths::DirectoryExists("/Project/Config"));
    EXPECT_FALSE(FPaths::FileExists("/Project/Config"));
}

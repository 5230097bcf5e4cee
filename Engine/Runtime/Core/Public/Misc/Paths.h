// FPaths: the project's folders and the string operations on paths.
//
// Rules a caller must know:
// - The host (or a test) sets the project root with SetRoot; until then it is the working
//   directory. The saved folder is "<ProjectDir>Saved/" unless SetSavedDir moved it.
// - Folder getters return paths ending in '/'; GetPath returns a folder without one.
// - Only '/' separates; NormalizeFilename turns '\' into '/'.
// - SetRoot/SetSavedDir are for start-up and tests; the getters may be called from any thread.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

class CORE_API FPaths
{
public:
    // Folders.
    static void SetRoot(const FString& InProjectDir);
    // Empty restores the default, "<ProjectDir>Saved/".
    static void SetSavedDir(const FString& InSavedDir);
    static FString ProjectDir();
    static FString ProjectConfigDir();   // <ProjectDir>Config/
    static FString ProjectContentDir();  // <ProjectDir>Content/
    static FString ProjectPluginsDir();  // <ProjectDir>Plugins/
    static FString EngineDir();          // <ProjectDir>Engine/
    static FString EngineConfigDir();    // <ProjectDir>Engine/Config/
    static FString ProjectSavedDir();    // <ProjectDir>Saved/ or the folder given to SetSavedDir
    static FString ProjectLogDir();      // <Saved>Logs/
    static FString GeneratedConfigDir(); // <Saved>Config/
    static FString SaveGamesDir();       // <Saved>SaveGames/

    // Joins parts with one '/' between them; empty parts are skipped.
    template <typename... PathTypes> static FString Combine(const FString& First, const PathTypes&... Rest)
    {
        FString Result = First;
        (AppendPart(Result, FString(Rest)), ...);
        return Result;
    }

    // Pieces of "Folder/Name.ext".
    static FString GetCleanFilename(const FString& Path);                         // Name.ext
    static FString GetBaseFilename(const FString& Path, bool bRemovePath = true); // Name (or Folder/Name)
    static FString GetExtension(const FString& Path, bool bIncludeDot = false);   // ext
    static FString GetPath(const FString& Path);                                  // Folder
    static FString GetPathLeaf(const FString& Path); // last part of a folder path ("b" of "a/b/")
    static void Split(const FString& Path, FString& OutPath, FString& OutName, FString& OutExtension);
    // Replaces the extension; does nothing when there is none. An empty extension removes it.
    static FString ChangeExtension(const FString& Path, const FString& NewExtension);
    // Replaces or adds the extension (with or without the dot).
    static FString SetExtension(const FString& Path, const FString& NewExtension);

    // Normalization.
    static void NormalizeFilename(FString& Path);      // '\' to '/'
    static void NormalizeDirectoryName(FString& Path); // also drops a trailing '/'
    // Removes "." parts and resolves "Folder/.." pairs. False (Path unchanged) when ".." would
    // climb above the start of the path.
    static bool CollapseRelativeDirectories(FString& Path);
    static FString RemoveDuplicateSlashes(const FString& Path);

    static bool IsRelative(const FString& Path);
    // Makes a relative path absolute against the working directory (or BasePath), normalized.
    static FString ConvertRelativePathToFull(const FString& Path);
    static FString ConvertRelativePathToFull(const FString& BasePath, const FString& Path);
    // Makes Path relative to the folder RelativeTo (both absolute or both relative). False when
    // they share no start.
    static bool MakePathRelativeTo(FString& Path, const FString& RelativeTo);

    // A single file or folder name that is safe to put in a path: not empty, at most 255 bytes,
    // not "." or "..", no '/', '\', ':', '*', '?', '"', '<', '>', '|' or control characters (C0,
    // DEL or C1), and not ending in a space or a dot. OutReason (when given) says what is wrong.
    static bool IsValidFileName(const FString& Name, FString* OutReason = nullptr);

    // Forwarded to the current IFileSystem.
    static bool FileExists(const FString& Path);
    static bool DirectoryExists(const FString& Path);

private:
    static void AppendPart(FString& Result, const FString& Part);
};

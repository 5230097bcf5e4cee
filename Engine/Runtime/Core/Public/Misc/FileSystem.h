// The file system every module reads and writes through. IFileSystem::Get() is the current one:
// the real disk (FRealFileSystem) unless a test installs another, typically an FMemoryFileSystem
// that can fail chosen operations and simulate a crash that loses what was never flushed.
//
// Rules a caller must know:
// - Paths use '/' (a '\' is read as '/'); a trailing '/' is ignored. Relative paths are relative
//   to the working directory on the real disk and to "/" in memory.
// - Nothing throws. Every operation returns false (or an empty result) on failure; failures that
//   are not "the file is not there" are logged in LogFileSystem.
// - Writing a file creates its folder tree first. A write replaces the whole file.
// - Text is UTF-8 in memory. LoadFileToString reads UTF-8 (with or without BOM), UTF-16 LE or BE
//   with a BOM, and falls back to Latin-1 for 8-bit text that is not valid UTF-8.
// - Durability is explicit: data written is safe from a crash after FlushFile, a new, renamed or
//   deleted name after FlushDirectory of its folder. ReplaceFileDurably is the save path: write a
//   temporary file, FlushFile it, Move it over the target, FlushDirectory the folder.
// - Writes never follow a symbolic link at the file's own name (a link there makes the write
//   fail); links among the folders above it are followed. Reads open without blocking, so a
//   FIFO or device at a path reads as "not a file" instead of hanging.
// - The current file system must outlive its installation: FScopedFileSystem restores the
//   previous one when it goes out of scope.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Logging/LogMacros.h"

#include <functional>
#include <memory>

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogFileSystem, Log, All);

// How SaveStringToFile writes text.
enum class EEncoding : uint8
{
    Utf8,        // UTF-8 without BOM
    Utf8WithBom, // UTF-8 with the EF BB BF mark
    Utf16,       // UTF-16 little endian with the FF FE mark
    ForceUnicode = Utf16,
};

// The kinds of operation a file system performs; FMemoryFileSystem counts and fails them.
enum class EFileOp : uint8
{
    Read,
    Write,
    Append,
    Delete,
    Move,
    Copy,
    MakeDirectory,
    DeleteDirectory,
    SetReadOnly,
    FlushFile,
    FlushDirectory,
};

CORE_API const char* LexToString(EFileOp Kind);

// What a path names, the path itself: a symbolic link there is reported as a link, not followed.
enum class EPathKind : uint8
{
    None,      // nothing
    File,      // a regular file
    Directory, // a folder
    Link,      // a symbolic link (to anything, or dangling)
    Other,     // a FIFO, socket or device
};

CORE_API const char* LexToString(EPathKind Kind);

// How ReplaceFileDurably ended.
enum class EReplaceResult : uint8
{
    Durable,     // the new contents are in place and survive a crash
    NotReplaced, // nothing changed at the path: the previous file (if any) is kept
    NotDurable,  // the new contents are in place, but the folder could not be flushed: a crash
                 // (power cut) may bring back the previous file
};

// How DoWriteFile writes.
enum class EWriteMode : uint8
{
    Replace,   // create or truncate
    Append,    // create or append
    CreateNew, // create; fail when anything (a file, a folder, a link) is at the path
};

class CORE_API IFileSystem
{
public:
    virtual ~IFileSystem() = default;

    // The current file system (the real one unless a test installed another). Thread-safe.
    static IFileSystem& Get();
    // Installs a file system; null restores the real one. The caller keeps ownership.
    static void SetCurrent(IFileSystem* FileSystem);
    // The real disk, whatever is current.
    static IFileSystem& GetReal();

    // Queries. These never count as operations and never log.
    bool FileExists(const FString& Path) const;
    bool DirectoryExists(const FString& Path) const;
    // Size in bytes, or -1 when the path is not a file.
    int64 FileSize(const FString& Path) const;
    bool IsReadOnly(const FString& Path) const;
    // What is at the path itself (links not followed).
    EPathKind GetPathKind(const FString& Path) const;
    // The absolute path with every link and "." / ".." resolved; empty when the path does not
    // lead to anything (missing, dangling link, loop).
    FString ResolvePath(const FString& Path) const;

    // Reading. A missing file returns false without a message.
    bool LoadFileToArray(TArray<uint8>& Out, const FString& Path);
    bool LoadFileToString(FString& Out, const FString& Path);
    // The file's lines without their line ends (LF or CRLF).
    bool LoadFileToStringArray(TArray<FString>& Out, const FString& Path);

    // Writing. Each replaces the file's contents (Append adds to them, creating the file).
    bool SaveArrayToFile(const TArray<uint8>& Data, const FString& Path);
    bool SaveBytesToFile(const uint8* Data, int64 Num, const FString& Path);
    bool SaveStringToFile(const FString& Text, const FString& Path, EEncoding Encoding = EEncoding::Utf8);
    // Creates the file exclusively: fails when anything is at the path already (counted as a write).
    bool SaveArrayToNewFile(const TArray<uint8>& Data, const FString& Path);
    // The safe replacement of a file: removes whatever stale entry is at TempPath, creates TempPath
    // exclusively with the data, flushes it, moves it over Path and flushes the folder. Stops at the
    // first failure and removes the temporary file again where it can.
    EReplaceResult ReplaceFileDurably(const TArray<uint8>& Data, const FString& Path,
                                      const FString& TempPath);
    // As above; BeforeMove (when set) runs once the temporary file is written and flushed, just
    // before it is moved over Path (the moment a crash leaves both files on disk).
    EReplaceResult ReplaceFileDurably(const TArray<uint8>& Data, const FString& Path, const FString& TempPath,
                                      const std::function<void()>& BeforeMove);
    // The safe copy of a file: reads From and replaces To with its bytes as ReplaceFileDurably
    // does, through TempPath. NotReplaced when From cannot be read.
    EReplaceResult CopyFileDurably(const FString& To, const FString& From, const FString& TempPath);
    // Appends the text as UTF-8.
    bool AppendStringToFile(const FString& Text, const FString& Path);
    bool SetReadOnly(const FString& Path, bool bReadOnly);

    // Deletes a file. True when the file is gone afterwards: a missing file is fine unless
    // bRequireExists. A read-only file is kept unless bEvenReadOnly. bQuiet silences the log.
    bool Delete(const FString& Path, bool bRequireExists = false, bool bEvenReadOnly = false,
                bool bQuiet = false);
    // Moves (renames) a file or folder. Without bReplace it fails when To exists; with it, an
    // existing file at To is replaced in one step (rename(2) on disk).
    bool Move(const FString& To, const FString& From, bool bReplace = true);
    bool Rename(const FString& To, const FString& From, bool bReplace = true)
    {
        return Move(To, From, bReplace);
    }
    // Copies a file. Without bReplace it fails when To exists. The target is written in place,
    // so a crash during the copy may leave it empty: copies that must survive use CopyFileDurably.
    bool Copy(const FString& To, const FString& From, bool bReplace = true);
    // True when the folder exists afterwards. Without bTree the parent must exist.
    bool MakeDirectory(const FString& Path, bool bTree = false);
    // True when the folder is gone afterwards. Without bTree it must be empty.
    bool DeleteDirectory(const FString& Path, bool bTree = false);

    // Durability: FlushFile makes the file's data durable (fsync on the file); FlushDirectory
    // makes the names created, renamed or deleted in the folder durable (fsync on the folder).
    bool FlushFile(const FString& Path);
    bool FlushDirectory(const FString& Path);

    // Appends to Out the clean names (no folder) of the files in Directory that match the
    // wildcard ("*.sav", "Slot?.*"; empty means every file), ignoring case, sorted.
    void FindFiles(TArray<FString>& Out, const FString& Directory, const FString& Wildcard) const;
    // Appends to Out the clean names of the sub-folders of Directory, sorted.
    void FindDirectories(TArray<FString>& Out, const FString& Directory) const;
    // Appends to Out the full paths (Directory + relative part) of the matching files and/or
    // folders anywhere below Directory, sorted.
    void FindFilesRecursive(TArray<FString>& Out, const FString& Directory, const FString& Wildcard,
                            bool bFiles = true, bool bDirectories = false) const;

    // '\' to '/', no trailing '/' (except a lone "/"), no doubled '/'.
    static FString NormalizePath(const FString& Path);

protected:
    // The primitives each file system supplies; paths arrive normalized and non-empty.
    virtual bool DoFileExists(const FString& Path) const = 0;
    virtual bool DoDirectoryExists(const FString& Path) const = 0;
    virtual int64 DoFileSize(const FString& Path) const = 0;
    virtual bool DoIsReadOnly(const FString& Path) const = 0;
    virtual EPathKind DoGetPathKind(const FString& Path) const = 0;
    virtual FString DoResolvePath(const FString& Path) const = 0;
    // Clean names of the entries of a folder, in any order. False when it is not a folder.
    virtual bool DoListDirectory(const FString& Directory, TArray<FString>& OutFiles,
                                 TArray<FString>& OutDirectories) const = 0;
    virtual bool DoReadFile(TArray<uint8>& Out, const FString& Path) = 0;
    virtual bool DoWriteFile(const FString& Path, const uint8* Data, int64 Num, EWriteMode Mode) = 0;
    virtual bool DoSetReadOnly(const FString& Path, bool bReadOnly) = 0;
    virtual bool DoDelete(const FString& Path, bool bRequireExists, bool bEvenReadOnly, bool bQuiet) = 0;
    virtual bool DoMove(const FString& To, const FString& From, bool bReplace) = 0;
    virtual bool DoCopy(const FString& To, const FString& From, bool bReplace) = 0;
    virtual bool DoMakeDirectory(const FString& Path, bool bTree) = 0;
    virtual bool DoDeleteDirectory(const FString& Path, bool bTree) = 0;
    virtual bool DoFlushFile(const FString& Path) = 0;
    virtual bool DoFlushDirectory(const FString& Path) = 0;
};

// Installs a file system for the life of the object and restores the previous one after.
class CORE_API FScopedFileSystem
{
public:
    explicit FScopedFileSystem(IFileSystem& FileSystem);
    ~FScopedFileSystem();
    FScopedFileSystem(const FScopedFileSystem&) = delete;
    FScopedFileSystem& operator=(const FScopedFileSystem&) = delete;

private:
    IFileSystem* Previous;
};

// The disk, through POSIX calls and std::filesystem. Thread-safe as the operating system is.
class CORE_API FRealFileSystem : public IFileSystem
{
protected:
    bool DoFileExists(const FString& Path) const override;
    bool DoDirectoryExists(const FString& Path) const override;
    int64 DoFileSize(const FString& Path) const override;
    bool DoIsReadOnly(const FString& Path) const override;
    EPathKind DoGetPathKind(const FString& Path) const override;
    FString DoResolvePath(const FString& Path) const override;
    bool DoListDirectory(const FString& Directory, TArray<FString>& OutFiles,
                         TArray<FString>& OutDirectories) const override;
    bool DoReadFile(TArray<uint8>& Out, const FString& Path) override;
    bool DoWriteFile(const FString& Path, const uint8* Data, int64 Num, EWriteMode Mode) override;
    bool DoSetReadOnly(const FString& Path, bool bReadOnly) override;
    bool DoDelete(const FString& Path, bool bRequireExists, bool bEvenReadOnly, bool bQuiet) override;
    bool DoMove(const FString& To, const FString& From, bool bReplace) override;
    bool DoCopy(const FString& To, const FString& From, bool bReplace) override;
    bool DoMakeDirectory(const FString& Path, bool bTree) override;
    bool DoDeleteDirectory(const FString& Path, bool bTree) override;
    bool DoFlushFile(const FString& Path) override;
    bool DoFlushDirectory(const FString& Path) override;
};

// When the in-memory file system's data becomes safe from SimulateCrash.
enum class EMemoryDurability : uint8
{
    Immediate, // every change is durable at once; SimulateCrash changes nothing
    OnFlush,   // data is durable after FlushFile, names after FlushDirectory of their folder
};

// An in-memory file system for tests: a map of paths to bytes plus a set of folders, rooted at
// "/". Every operation that can fail (reads, writes, appends, deletes, moves, copies, folder
// changes, read-only changes and flushes) is counted and numbered from 1; a test can make the
// Nth one fail, every one of a kind fail, or decide by predicate. A failed operation changes
// nothing, unless torn writes are on: then a failed write or append leaves the first half of the
// new bytes in the file. It has no links and no special files: GetPathKind answers None, File or
// Directory, and ResolvePath the normalized path of what exists. Thread-safe.
//
// A fault sweep over a save sequence: run it once to learn GetOperationCount(); then, for each N
// from 1 to that count, run it on a fresh file system with FailAtOperation(N) and check that the
// old data (or the new) is intact; GetOperationLog() tells which operation failed.
class CORE_API FMemoryFileSystem : public IFileSystem
{
public:
    struct FOperation
    {
        int32 Number = 0;
        EFileOp Kind = EFileOp::Read;
        FString Path;
        FString OtherPath; // the source of a move or copy
        bool bInjectedFailure = false;
        bool bSucceeded = false;
    };
    using FFailurePredicate = std::function<bool(const FOperation& Operation)>;

    explicit FMemoryFileSystem(EMemoryDurability Durability = EMemoryDurability::Immediate);
    ~FMemoryFileSystem() override;
    FMemoryFileSystem(const FMemoryFileSystem&) = delete;
    FMemoryFileSystem& operator=(const FMemoryFileSystem&) = delete;

    // Counting. The count and the log start at zero again after ResetOperations.
    int32 GetOperationCount() const;
    TArray<FOperation> GetOperationLog() const;
    void ResetOperations();

    // Failure injection. Failures stay set until ClearFailures.
    void FailAtOperation(int32 OperationNumber);
    void FailOperationsOfKind(EFileOp Kind, bool bFail = true);
    void SetFailurePredicate(FFailurePredicate Predicate);
    void ClearFailures();
    void SetTornWrites(bool bTorn);

    // Crash simulation (OnFlush durability): everything not yet durable is lost: unflushed data
    // goes back to what was last flushed (empty for a file never flushed), names go back to what
    // their folder held at its last flush.
    void SimulateCrash();
    // Makes the whole current state durable, e.g. after a test has set up its files.
    void MarkAllDurable();

    // Every file path, sorted (for test diagnostics).
    TArray<FString> GetAllFiles() const;

protected:
    bool DoFileExists(const FString& Path) const override;
    bool DoDirectoryExists(const FString& Path) const override;
    int64 DoFileSize(const FString& Path) const override;
    bool DoIsReadOnly(const FString& Path) const override;
    EPathKind DoGetPathKind(const FString& Path) const override;
    FString DoResolvePath(const FString& Path) const override;
    bool DoListDirectory(const FString& Directory, TArray<FString>& OutFiles,
                         TArray<FString>& OutDirectories) const override;
    bool DoReadFile(TArray<uint8>& Out, const FString& Path) override;
    bool DoWriteFile(const FString& Path, const uint8* Data, int64 Num, EWriteMode Mode) override;
    bool DoSetReadOnly(const FString& Path, bool bReadOnly) override;
    bool DoDelete(const FString& Path, bool bRequireExists, bool bEvenReadOnly, bool bQuiet) override;
    bool DoMove(const FString& To, const FString& From, bool bReplace) override;
    bool DoCopy(const FString& To, const FString& From, bool bReplace) override;
    bool DoMakeDirectory(const FString& Path, bool bTree) override;
    bool DoDeleteDirectory(const FString& Path, bool bTree) override;
    bool DoFlushFile(const FString& Path) override;
    bool DoFlushDirectory(const FString& Path) override;

private:
    struct FState;
    std::unique_ptr<FState> State;
};

// FRealFileSystem: POSIX calls for everything whose durability matters (write, rename, fsync),
// std::filesystem (error-code forms only) for folder trees.

#include "Misc/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Uses the pointer that the GNU strerror_r returns, since the text need not have been put into
// Buffer.
FString ErrorText(int Error)
{
    char Buffer[256];
    return FString(strerror_r(Error, Buffer, sizeof(Buffer)));
}

// Follows links: a link counts as what it points to, and a dangling one fails like a missing path.
bool StatPath(const FString& Path, struct stat& Out)
{
    return ::stat(*Path, &Out) == 0;
}

bool IsRegularFile(const FString& Path)
{
    struct stat Info;
    return StatPath(Path, Info) && S_ISREG(Info.st_mode);
}

bool IsDirectory(const FString& Path)
{
    struct stat Info;
    return StatPath(Path, Info) && S_ISDIR(Info.st_mode);
}

// lstat does not follow links, so a dangling link exists here although StatPath fails on it.
// Callers use this to learn whether a name is taken.
bool PathExists(const FString& Path)
{
    struct stat Info;
    return ::lstat(*Path, &Info) == 0;
}

// Looks at the owner's write bit alone, not at whether this process may write. Missing paths and
// folders are not read-only.
bool IsReadOnlyFile(const FString& Path)
{
    struct stat Info;
    return StatPath(Path, Info) && S_ISREG(Info.st_mode) && (Info.st_mode & S_IWUSR) == 0;
}

// The folder part of a normalized path; "." for a bare name.
FString ParentOf(const FString& Path)
{
    int32 Slash = INDEX_NONE;
    if (!Path.FindLastChar('/', Slash))
    {
        return FString(".");
    }
    // For "/a.txt" the slash is at 0 and Left(0) would be empty, so the root is named outright;
    // "a/b.txt" gives "a".
    return Slash == 0 ? FString("/") : Path.Left(Slash);
}

// Succeeds whenever the folder is there at the end, whoever made it.
bool MakeTree(const FString& Directory)
{
    if (IsDirectory(Directory))
    {
        return true;
    }
    std::error_code Error;
    std::filesystem::create_directories(std::filesystem::path(Directory.ToStdString()), Error);
    // Looks again after an error, since another process may have made the folder in the meantime.
    if (Error && !IsDirectory(Directory))
    {
        UE_LOG(LogFileSystem, Warning, "Could not make the folder '%s': %s", *Directory,
               Error.message().c_str());
        return false;
    }
    return true;
}

// Repeats write until all bytes are taken, because one call may take fewer: if 4 of 10 go out, the
// next call starts at Data + 4 with 6 left. With Num 0 nothing is written and the result is true.
bool WriteAll(int Descriptor, const uint8* Data, int64 Num)
{
    int64 Written = 0;
    while (Written < Num)
    {
        const ssize_t Result = ::write(Descriptor, Data + Written, static_cast<size_t>(Num - Written));
        // A signal interrupted the call before it wrote anything, so the same range is tried
        // again.
        if (Result < 0 && errno == EINTR)
        {
            continue;
        }
        if (Result <= 0)
        {
            return false;
        }
        Written += Result;
    }
    return true;
}

int OpenFlagsFor(EWriteMode Mode)
{
    // O_NOFOLLOW: a link planted at the file's name must not redirect the write elsewhere.
    // O_NONBLOCK: a FIFO there must not hold the write until a reader comes; it is refused.
    const int Common = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    switch (Mode)
    {
    case EWriteMode::Append:
        return Common | O_APPEND;
    case EWriteMode::CreateNew:
        // O_EXCL makes the test for an existing name and the creation one step in the kernel, so
        // two processes cannot both create the file.
        return Common | O_EXCL;
    case EWriteMode::Replace:
        break;
    }
    // O_TRUNC empties an existing file at open, before the first new byte is written.
    return Common | O_TRUNC;
}

// Shared by DoWriteFile and DoCopy. Makes missing parent folders, opens the file, checks what was
// opened and only then writes. It does not flush; that is left to DoFlushFile and
// DoFlushDirectory.
bool WriteWholeFile(const FString& Path, const uint8* Data, int64 Num, EWriteMode Mode)
{
    // Tested explicitly because a privileged process could open the file despite its mode bits.
    // CreateNew needs no test, as O_EXCL refuses any existing file.
    if (Mode != EWriteMode::CreateNew && IsReadOnlyFile(Path))
    {
        UE_LOG(LogFileSystem, Warning, "Could not write '%s': the file is read-only", *Path);
        return false;
    }
    if (!MakeTree(ParentOf(Path)))
    {
        return false;
    }
    // The mode counts only when the file is created, and the process's umask narrows it further.
    const int Descriptor = ::open(*Path, OpenFlagsFor(Mode), 0644);
    if (Descriptor < 0)
    {
        // Saved at once, since later calls, logging among them, may change errno.
        const int OpenError = errno;
        // O_NOFOLLOW reports a link at the file's own name as ELOOP.
        if (OpenError == ELOOP)
        {
            UE_LOG(LogFileSystem, Warning,
                   "Could not write '%s': it is a symbolic link, which is not followed", *Path);
        }
        else if (OpenError == EEXIST && Mode == EWriteMode::CreateNew)
        {
            UE_LOG(LogFileSystem, Warning, "Could not create '%s': something is already there", *Path);
        }
        else
        {
            UE_LOG(LogFileSystem, Warning, "Could not open '%s' for writing: %s", *Path,
                   *ErrorText(OpenError));
        }
        return false;
    }
    struct stat Opened;
    // Asks the descriptor, not the path, so the answer holds for the very file that was opened
    // even if the name now leads elsewhere.
    if (::fstat(Descriptor, &Opened) != 0 || !S_ISREG(Opened.st_mode))
    {
        ::close(Descriptor);
        UE_LOG(LogFileSystem, Warning, "Could not write '%s': it is not a regular file", *Path);
        return false;
    }
    const bool bWritten = WriteAll(Descriptor, Data, Num);
    // close may overwrite errno, so the cause of a failed write is kept first.
    const int WriteError = errno;
    // Some file systems report a delayed write error only at close, so its result decides too.
    const bool bClosed = ::close(Descriptor) == 0;
    if (!bWritten || !bClosed)
    {
        // After a complete write only close can have failed, and then errno is its own.
        UE_LOG(LogFileSystem, Warning, "Could not write '%s': %s", *Path,
               *ErrorText(bWritten ? errno : WriteError));
        return false;
    }
    return true;
}

// Flushes a file or folder through a descriptor of its own. fsync covers the file's data and not
// just what one descriptor wrote, so a file written and closed earlier can be flushed here.
bool SyncPath(const FString& Path, int Flags)
{
    const int Descriptor = ::open(*Path, Flags | O_CLOEXEC);
    if (Descriptor < 0)
    {
        // A missing path fails without a log entry.
        if (errno != ENOENT)
        {
            UE_LOG(LogFileSystem, Warning, "Could not open '%s' to flush it: %s", *Path, *ErrorText(errno));
        }
        return false;
    }
    const bool bSynced = ::fsync(Descriptor) == 0 || errno == EINVAL; // EINVAL: nothing to flush here
    // Taken before close, which may change errno.
    const int SyncError = errno;
    ::close(Descriptor);
    if (!bSynced)
    {
        UE_LOG(LogFileSystem, Warning, "Could not flush '%s': %s", *Path, *ErrorText(SyncError));
    }
    return bSynced;
}
} // namespace

bool FRealFileSystem::DoFileExists(const FString& Path) const
{
    return IsRegularFile(Path);
}

bool FRealFileSystem::DoDirectoryExists(const FString& Path) const
{
    return IsDirectory(Path);
}

int64 FRealFileSystem::DoFileSize(const FString& Path) const
{
    struct stat Info;
    if (!StatPath(Path, Info) || !S_ISREG(Info.st_mode))
    {
        // -1 tells a missing path or a folder from an empty file, whose size is 0.
        return -1;
    }
    return static_cast<int64>(Info.st_size);
}

bool FRealFileSystem::DoIsReadOnly(const FString& Path) const
{
    return IsReadOnlyFile(Path);
}

// Unlike DoFileExists and DoDirectoryExists, this does not follow links: a link to a folder is a
// Link here and a directory there.
EPathKind FRealFileSystem::DoGetPathKind(const FString& Path) const
{
    struct stat Info;
    if (::lstat(*Path, &Info) != 0)
    {
        return EPathKind::None;
    }
    if (S_ISLNK(Info.st_mode))
    {
        return EPathKind::Link;
    }
    if (S_ISREG(Info.st_mode))
    {
        return EPathKind::File;
    }
    return S_ISDIR(Info.st_mode) ? EPathKind::Directory : EPathKind::Other;
}

FString FRealFileSystem::DoResolvePath(const FString& Path) const
{
    // With a null buffer realpath allocates the result with malloc, hence the free below. Every
    // part of the path must exist; otherwise the result is an empty string.
    char* Resolved = ::realpath(*Path, nullptr);
    if (Resolved == nullptr)
    {
        return FString();
    }
    FString Result(Resolved);
    std::free(Resolved);
    return Result;
}

// Adds bare names, not paths, in the order readdir gives them, which is not sorted. The arrays are
// added to and not emptied first. A link is listed as what it points to; dangling links, FIFOs and
// the like appear in neither array.
bool FRealFileSystem::DoListDirectory(const FString& Directory, TArray<FString>& OutFiles,
                                      TArray<FString>& OutDirectories) const
{
    DIR* Handle = ::opendir(*Directory);
    if (Handle == nullptr)
    {
        return false;
    }
    while (const dirent* Entry = ::readdir(Handle))
    {
        const FString Name(Entry->d_name);
        if (Name.Equals(".") || Name.Equals(".."))
        {
            continue;
        }
        // The root already ends in a slash: "/" and "etc" give "/etc", not "//etc".
        const FString Full = Directory.Equals("/") ? "/" + Name : Directory + "/" + Name;
        if (IsDirectory(Full))
        {
            OutDirectories.Add(Name);
        }
        else if (IsRegularFile(Full))
        {
            OutFiles.Add(Name);
        }
    }
    ::closedir(Handle);
    return true;
}

// Reads until read reports the end, not just up to the size seen at the start. Out is replaced
// only on success and keeps its content on failure.
bool FRealFileSystem::DoReadFile(TArray<uint8>& Out, const FString& Path)
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const int Descriptor = ::open(*Path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Descriptor < 0)
    {
        // A missing file is an ordinary answer for the caller and is not logged.
        if (errno != ENOENT && errno != ENOTDIR)
        {
            UE_LOG(LogFileSystem, Warning, "Could not open '%s' for reading: %s", *Path, *ErrorText(errno));
        }
        return false;
    }
    struct stat Info;
    // A folder can be opened for reading too, so it is refused here, as a FIFO is.
    if (::fstat(Descriptor, &Info) != 0 || !S_ISREG(Info.st_mode))
    {
        ::close(Descriptor);
        return false;
    }
    // Read straight into an array of the size the file has now, so that it is not grown (and held
    // twice) piece by piece; a file that grows meanwhile is read on in pieces.
    TArray<uint8> Bytes;
    // A size of 0 does not prove a file empty, as files under /proc show; those are read through
    // Buffer. Sizes that an int32 count cannot hold get no array up front either.
    if (Info.st_size > 0 && Info.st_size < std::numeric_limits<int32>::max())
    {
        Bytes.SetNumUninitialized(static_cast<int32>(Info.st_size));
    }
    int32 Filled = 0;
    uint8 Buffer[64 * 1024];
    for (;;)
    {
        // True while the presized array has room. For a 100-byte file the first read may fill all
        // 100, and the next goes to Buffer, where 0 confirms the end.
        const bool bIntoArray = Filled < Bytes.Num();
        const ssize_t Result = bIntoArray ? ::read(Descriptor, Bytes.GetData() + Filled,
                                                   static_cast<SIZE_T>(Bytes.Num() - Filled))
                                          : ::read(Descriptor, Buffer, sizeof(Buffer));
        if (Result < 0 && errno == EINTR)
        {
            continue;
        }
        if (Result < 0)
        {
            UE_LOG(LogFileSystem, Warning, "Could not read '%s': %s", *Path, *ErrorText(errno));
            ::close(Descriptor);
            return false;
        }
        if (Result == 0)
        {
            break;
        }
        if (bIntoArray)
        {
            Filled += static_cast<int32>(Result);
            continue;
        }
        // Summed in 64 bits before the append, because the array counts its elements in int32.
        if (static_cast<int64>(Bytes.Num()) + Result > std::numeric_limits<int32>::max())
        {
            UE_LOG(LogFileSystem, Warning, "Could not read '%s': the file is too large", *Path);
            ::close(Descriptor);
            return false;
        }
        Bytes.Append(Buffer, static_cast<int32>(Result));
        // Keeps Filled equal to Num, so later reads go on through Buffer.
        Filled = Bytes.Num();
    }
    // A file that shrank meanwhile is what was read.
    Bytes.SetNum(Filled, /*bAllowShrinking=*/false);
    ::close(Descriptor);
    Out = std::move(Bytes);
    return true;
}

bool FRealFileSystem::DoWriteFile(const FString& Path, const uint8* Data, int64 Num, EWriteMode Mode)
{
    // Tested before the write so that a folder gets its own message in each mode.
    if (IsDirectory(Path))
    {
        UE_LOG(LogFileSystem, Warning, "Could not write '%s': it is a folder", *Path);
        return false;
    }
    return WriteWholeFile(Path, Data, Num, Mode);
}

// Setting the flag clears the write bits of owner, group and others; clearing it gives back only
// the owner's. So 0666 becomes 0444 and then 0644.
bool FRealFileSystem::DoSetReadOnly(const FString& Path, bool bReadOnly)
{
    struct stat Info;
    if (!StatPath(Path, Info) || !S_ISREG(Info.st_mode))
    {
        return false;
    }
    const mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
    const mode_t NewMode = bReadOnly ? (Info.st_mode & ~WriteBits) : (Info.st_mode | S_IWUSR);
    // st_mode also holds the file type; the mask leaves the permission, set-id and sticky bits for
    // chmod.
    if (::chmod(*Path, NewMode & 07777) != 0)
    {
        UE_LOG(LogFileSystem, Warning, "Could not change the read-only flag of '%s': %s", *Path,
               *ErrorText(errno));
        return false;
    }
    return true;
}

// Removes a link itself and not its target, but refuses a link to a folder, as IsDirectory follows
// links. bRequireExists only decides the result for a path that is missing at the start.
bool FRealFileSystem::DoDelete(const FString& Path, bool bRequireExists, bool bEvenReadOnly, bool bQuiet)
{
    if (!PathExists(Path))
    {
        return !bRequireExists;
    }
    if (IsDirectory(Path))
    {
        UE_CLOG(!bQuiet, LogFileSystem, Warning, "Could not delete '%s': it is a folder", *Path);
        return false;
    }
    // unlink asks for write permission on the folder, not on the file, so a read-only file would
    // go without this test.
    if (!bEvenReadOnly && IsReadOnlyFile(Path))
    {
        UE_CLOG(!bQuiet, LogFileSystem, Warning, "Could not delete '%s': the file is read-only", *Path);
        return false;
    }
    // ENOENT means that someone else removed it since the check, which leaves the wanted state.
    if (::unlink(*Path) != 0 && errno != ENOENT)
    {
        UE_CLOG(!bQuiet, LogFileSystem, Warning, "Could not delete '%s': %s", *Path, *ErrorText(errno));
        return false;
    }
    return true;
}

// Renames where it can and makes the target's parent folders first. A regular file that has to go
// to another file system is copied and then deleted.
bool FRealFileSystem::DoMove(const FString& To, const FString& From, bool bReplace)
{
    if (!PathExists(From))
    {
        UE_LOG(LogFileSystem, Warning, "Could not move '%s': it does not exist", *From);
        return false;
    }
    if (To.Equals(From))
    {
        return true;
    }
    if (!MakeTree(ParentOf(To)))
    {
        return false;
    }
    int Result = 0;
    if (bReplace)
    {
        Result = ::rename(*From, *To);
    }
    else
    {
        // RENAME_NOREPLACE lets the kernel test for the target and rename in one step, so a file
        // that appears at the last moment is not overwritten.
        Result = ::renameat2(AT_FDCWD, *From, AT_FDCWD, *To, RENAME_NOREPLACE);
        if (Result != 0 && (errno == EINVAL || errno == ENOSYS))
        {
            // The file system cannot refuse to replace by itself.
            if (PathExists(To))
            {
                return false;
            }
            Result = ::rename(*From, *To);
        }
    }
    if (Result == 0)
    {
        return true;
    }
    if (errno == EEXIST && !bReplace)
    {
        return false; // the caller asked not to replace
    }
    // rename cannot cross file systems. The source is deleted only after a successful copy, even
    // when read-only; if that deletion fails, both files remain and the result is false. Folders
    // are not copied and end in the warning below.
    if (errno == EXDEV && IsRegularFile(From))
    {
        return DoCopy(To, From, bReplace) && DoDelete(From, false, true, false);
    }
    UE_LOG(LogFileSystem, Warning, "Could not move '%s' to '%s': %s", *From, *To, *ErrorText(errno));
    return false;
}

bool FRealFileSystem::DoCopy(const FString& To, const FString& From, bool bReplace)
{
    if (!IsRegularFile(From))
    {
        UE_LOG(LogFileSystem, Warning, "Could not copy '%s': it is not a file", *From);
        return false;
    }
    if (To.Equals(From))
    {
        return true;
    }
    // PathExists sees dangling links as well, so a name held by one is taken. A link to a regular
    // file passes with bReplace, but O_NOFOLLOW then refuses the write.
    if (PathExists(To) && (!bReplace || !IsRegularFile(To)))
    {
        return false;
    }
    TArray<uint8> Bytes;
    // The source is read completely before the target is opened, so an unreadable source leaves
    // the target as it was. The content passes through memory, which limits it to what one TArray
    // holds, and the source's mode is not carried over.
    return DoReadFile(Bytes, From) && WriteWholeFile(To, Bytes.GetData(), Bytes.Num(), EWriteMode::Replace);
}

bool FRealFileSystem::DoMakeDirectory(const FString& Path, bool bTree)
{
    if (IsDirectory(Path))
    {
        return true;
    }
    if (bTree)
    {
        return MakeTree(Path);
    }
    // EEXIST with a folder there means that another process made it after the check above.
    if (::mkdir(*Path, 0755) != 0 && !(errno == EEXIST && IsDirectory(Path)))
    {
        // ENOENT here means that the parent is missing, which fails quietly when bTree is false.
        if (errno != ENOENT)
        {
            UE_LOG(LogFileSystem, Warning, "Could not make the folder '%s': %s", *Path, *ErrorText(errno));
        }
        return false;
    }
    return true;
}

// A folder that is already gone counts as deleted, while a file at the path is refused. Without
// bTree only an empty folder is removed.
bool FRealFileSystem::DoDeleteDirectory(const FString& Path, bool bTree)
{
    if (!PathExists(Path))
    {
        return true;
    }
    if (!IsDirectory(Path))
    {
        return false;
    }
    if (bTree)
    {
        std::error_code Error;
        // remove_all removes links inside the tree without following them, so their targets stay.
        std::filesystem::remove_all(std::filesystem::path(Path.ToStdString()), Error);
        if (Error)
        {
            UE_LOG(LogFileSystem, Warning, "Could not delete the folder '%s': %s", *Path,
                   Error.message().c_str());
            return false;
        }
        return true;
    }
    if (::rmdir(*Path) != 0)
    {
        // A folder that still has entries is an expected refusal and is not logged; POSIX allows
        // either code for it.
        if (errno != ENOTEMPTY && errno != EEXIST)
        {
            UE_LOG(LogFileSystem, Warning, "Could not delete the folder '%s': %s", *Path, *ErrorText(errno));
        }
        return false;
    }
    return true;
}

bool FRealFileSystem::DoFlushFile(const FString& Path)
{
    // Opening for reading is enough for fsync on Linux, so a read-only file can be flushed too.
    return IsRegularFile(Path) && SyncPath(Path, O_RDONLY);
}

// Flushing a file need not make its name durable. After a file is created or renamed, its folder
// must be flushed as well for the entry to outlast a crash.
bool FRealFileSystem::DoFlushDirectory(const FString& Path)
{
    return IsDirectory(Path) && SyncPath(Path, O_RDONLY | O_DIRECTORY);
}

/*
 * Puts one interface in front of whichever file system is installed, the real one by default. The
 * public calls normalize their paths and refuse empty ones before handing over to the matching Do
 * method; the listing calls take an empty folder as the current one instead. Larger operations are
 * built from these calls: text and line loading go through LoadFileToArray, and ReplaceFileDurably
 * chains a write, flushes and a move whose order matters.
 */
#include "Misc/FileSystem.h"

#include "Misc/StringConv.h"

#include <algorithm>
#include <atomic>

DEFINE_LOG_CATEGORY(LogFileSystem);

namespace
{
// Null means that nothing is installed and Get falls back to GetReal. The pointer is not owned, so
// an installed object must outlive its use here.
std::atomic<IFileSystem*> CurrentFileSystem{nullptr};

// Compares without regard to case first and uses case only to break a tie, so "a.txt" and "A.txt"
// get a fixed order however the folder listed them.
bool LessFileName(const FString& A, const FString& B)
{
    const int32 IgnoringCase = A.Compare(B, ESearchCase::IgnoreCase);
    return IgnoringCase != 0 ? IgnoringCase < 0 : A.Compare(B, ESearchCase::CaseSensitive) < 0;
}

bool MatchesWildcard(const FString& Name, const FString& Wildcard)
{
    // An empty wildcard matches every name.
    return Wildcard.IsEmpty() || Name.MatchesWildcard(Wildcard.View(), ESearchCase::IgnoreCase);
}

FString JoinPath(const FString& Directory, const FString& Name)
{
    if (Directory.IsEmpty())
    {
        return Name;
    }
    // The root already ends in a slash, so "/" and "a" give "/a", not "//a".
    return Directory.EndsWith("/") ? Directory + Name : Directory + "/" + Name;
}

// Utf16 is converted and gets a byte order mark. For the other encodings the string's bytes are
// already UTF-8 and are copied, with a mark in front only for Utf8WithBom.
TArray<uint8> EncodeText(const FString& Text, EEncoding Encoding)
{
    TArray<uint8> Bytes;
    if (Encoding == EEncoding::Utf16)
    {
        const TArray<UTF16CHAR> Units = StringConv::Utf8ToUtf16(Text.View());
        Bytes.Reserve(2 + Units.Num() * 2);
        Bytes.Add(0xFF);
        Bytes.Add(0xFE);
        for (const UTF16CHAR Unit : Units)
        {
            // Low byte first, to agree with the FF FE mark whatever the processor's own byte
            // order: 0x20AC is written as AC 20.
            Bytes.Add(static_cast<uint8>(Unit & 0xFF));
            Bytes.Add(static_cast<uint8>(Unit >> 8));
        }
        return Bytes;
    }
    Bytes.Reserve(Text.Len() + 3);
    if (Encoding == EEncoding::Utf8WithBom)
    {
        Bytes.Add(0xEF);
        Bytes.Add(0xBB);
        Bytes.Add(0xBF);
    }
    for (const char Character : Text)
    {
        Bytes.Add(static_cast<uint8>(Character));
    }
    return Bytes;
}
} // namespace

const char* LexToString(EFileOp Kind)
{
    switch (Kind)
    {
    case EFileOp::Read:
        return "Read";
    case EFileOp::Write:
        return "Write";
    case EFileOp::Append:
        return "Append";
    case EFileOp::Delete:
        return "Delete";
    case EFileOp::Move:
        return "Move";
    case EFileOp::Copy:
        return "Copy";
    case EFileOp::MakeDirectory:
        return "MakeDirectory";
    case EFileOp::DeleteDirectory:
        return "DeleteDirectory";
    case EFileOp::SetReadOnly:
        return "SetReadOnly";
    case EFileOp::FlushFile:
        return "FlushFile";
    case EFileOp::FlushDirectory:
        return "FlushDirectory";
    }
    // Reached by a value with no case above. Leaving out a default lets the compiler warn when a
    // new enumerator is not handled.
    return "Unknown";
}

const char* LexToString(EPathKind Kind)
{
    switch (Kind)
    {
    case EPathKind::None:
        return "nothing";
    case EPathKind::File:
        return "a file";
    case EPathKind::Directory:
        return "a folder";
    case EPathKind::Link:
        return "a symbolic link";
    case EPathKind::Other:
        return "a special file";
    }
    return "unknown";
}

IFileSystem& IFileSystem::Get()
{
    // Pairs with the release store in SetCurrent, so a thread that sees the pointer also sees the
    // object fully constructed.
    IFileSystem* Current = CurrentFileSystem.load(std::memory_order_acquire);
    return Current ? *Current : GetReal();
}

// Null goes back to the real file system. The change applies to the whole process, not just the
// calling thread.
void IFileSystem::SetCurrent(IFileSystem* FileSystem)
{
    CurrentFileSystem.store(FileSystem, std::memory_order_release);
}

IFileSystem& IFileSystem::GetReal()
{
    // Never destroyed, so that code running after main returns can still write files.
    static FRealFileSystem* Instance = new FRealFileSystem();
    return *Instance;
}

// Turns backslashes into slashes, joins runs of them and drops one at the end, so "a\b//c/"
// becomes "a/b/c". Parts such as ".." are kept, and an empty path stays empty, which the callers
// test for.
FString IFileSystem::NormalizePath(const FString& Path)
{
    FString Result;
    Result.Reserve(Path.Len());
    for (const char Character : Path)
    {
        const char Separator = Character == '\\' ? '/' : Character;
        if (Separator == '/' && Result.EndsWith("/"))
        {
            continue;
        }
        Result.AppendChar(Separator);
    }
    // The length check keeps the root "/" from becoming an empty path.
    if (Result.Len() > 1 && Result.EndsWith("/"))
    {
        Result.LeftChopInline(1);
    }
    return Result;
}

bool IFileSystem::FileExists(const FString& Path) const
{
    const FString Normal = NormalizePath(Path);
    return !Normal.IsEmpty() && DoFileExists(Normal);
}

bool IFileSystem::DirectoryExists(const FString& Path) const
{
    const FString Normal = NormalizePath(Path);
    return !Normal.IsEmpty() && DoDirectoryExists(Normal);
}

int64 IFileSystem::FileSize(const FString& Path) const
{
    const FString Normal = NormalizePath(Path);
    // -1 rather than 0, which would look like an empty file.
    return Normal.IsEmpty() ? -1 : DoFileSize(Normal);
}

bool IFileSystem::IsReadOnly(const FString& Path) const
{
    const FString Normal = NormalizePath(Path);
    return !Normal.IsEmpty() && DoIsReadOnly(Normal);
}

EPathKind IFileSystem::GetPathKind(const FString& Path) const
{
    const FString Normal = NormalizePath(Path);
    return Normal.IsEmpty() ? EPathKind::None : DoGetPathKind(Normal);
}

FString IFileSystem::ResolvePath(const FString& Path) const
{
    const FString Normal = NormalizePath(Path);
    return Normal.IsEmpty() ? FString() : DoResolvePath(Normal);
}

bool IFileSystem::LoadFileToArray(TArray<uint8>& Out, const FString& Path)
{
    const FString Normal = NormalizePath(Path);
    if (Normal.IsEmpty())
    {
        return false;
    }
    // Read into a local array first, so Out keeps its contents when the read fails.
    TArray<uint8> Bytes;
    if (!DoReadFile(Bytes, Normal))
    {
        return false;
    }
    Out = std::move(Bytes);
    return true;
}

bool IFileSystem::LoadFileToString(FString& Out, const FString& Path)
{
    TArray<uint8> Bytes;
    if (!LoadFileToArray(Bytes, Path))
    {
        return false;
    }
    Out = StringConv::BytesToText(Bytes.GetData(), Bytes.Num());
    return true;
}

// Splits at each '\n' and drops one '\r' before it. "a\r\nb" gives "a" and "b", "a\n\n" gives "a"
// and an empty line, and an empty file gives no lines.
bool IFileSystem::LoadFileToStringArray(TArray<FString>& Out, const FString& Path)
{
    FString Text;
    if (!LoadFileToString(Text, Path))
    {
        return false;
    }
    Out.Reset();
    int32 LineStart = 0;
    // Runs one step past the last character, so a last line without a line end is added too.
    for (int32 Index = 0; Index <= Text.Len(); ++Index)
    {
        const bool bAtEnd = Index == Text.Len();
        if (!bAtEnd && Text[Index] != '\n')
        {
            continue;
        }
        if (bAtEnd && LineStart == Index)
        {
            break; // no empty line after a final line end
        }
        FString Line = Text.Mid(LineStart, Index - LineStart);
        if (Line.EndsWith("\r"))
        {
            Line.LeftChopInline(1);
        }
        Out.Add(std::move(Line));
        LineStart = Index + 1;
    }
    return true;
}

bool IFileSystem::SaveArrayToFile(const TArray<uint8>& Data, const FString& Path)
{
    return SaveBytesToFile(Data.GetData(), Data.Num(), Path);
}

bool IFileSystem::SaveBytesToFile(const uint8* Data, int64 Num, const FString& Path)
{
    const FString Normal = NormalizePath(Path);
    // Null Data is accepted when Num is 0, which writes an empty file.
    if (Normal.IsEmpty() || Num < 0 || (Data == nullptr && Num > 0))
    {
        return false;
    }
    return DoWriteFile(Normal, Data, Num, EWriteMode::Replace);
}

bool IFileSystem::SaveArrayToNewFile(const TArray<uint8>& Data, const FString& Path)
{
    const FString Normal = NormalizePath(Path);
    return !Normal.IsEmpty() && DoWriteFile(Normal, Data.GetData(), Data.Num(), EWriteMode::CreateNew);
}

EReplaceResult IFileSystem::ReplaceFileDurably(const TArray<uint8>& Data, const FString& Path,
                                               const FString& TempPath)
{
    // An empty function tests as false in the other overload, so nothing is called before the
    // move.
    return ReplaceFileDurably(Data, Path, TempPath, std::function<void()>());
}

// Writes Data to TempPath, flushes it, moves it over Path and flushes the parent folder. Flushing
// before the move keeps Path from naming contents that have not reached the disk; flushing the
// folder makes the move itself last. BeforeMove runs when the temporary file is complete and Path
// still has its old contents.
EReplaceResult IFileSystem::ReplaceFileDurably(const TArray<uint8>& Data, const FString& Path,
                                               const FString& TempPath, const std::function<void()>& BeforeMove)
{
    const FString Folder = NormalizePath(Path);
    int32 Slash = INDEX_NONE;
    // The folder to flush: "." for "a", "/" for "/a" and "dir" for "dir/a". Without the middle
    // case "/a" would give an empty path, which FlushDirectory refuses.
    const FString Parent = !Folder.FindLastChar('/', Slash) ? FString(".")
                           : Slash == 0                     ? FString("/")
                                                            : Folder.Left(Slash);
    // A stale temporary file (or a link planted there) goes first: the new one is made afresh.
    if (GetPathKind(TempPath) != EPathKind::None && !Delete(TempPath, false, true, /*bQuiet=*/true))
    {
        return EReplaceResult::NotReplaced;
    }
    const bool bTempWritten = SaveArrayToNewFile(Data, TempPath) && FlushFile(TempPath);
    if (bTempWritten && BeforeMove)
    {
        BeforeMove();
    }
    if (!bTempWritten || !Move(Path, TempPath, /*bReplace=*/true))
    {
        // Cleans up after a failed write, flush or move, but removes only a plain file; any other
        // kind of entry found at TempPath is left alone.
        if (GetPathKind(TempPath) == EPathKind::File)
        {
            Delete(TempPath, false, true, /*bQuiet=*/true);
        }
        return EReplaceResult::NotReplaced;
    }
    // Path already has the new contents by now, so a failed flush is NotDurable, not NotReplaced.
    return FlushDirectory(Parent) ? EReplaceResult::Durable : EReplaceResult::NotDurable;
}

EReplaceResult IFileSystem::CopyFileDurably(const FString& To, const FString& From, const FString& TempPath)
{
    TArray<uint8> Bytes;
    // A path reported as a link, folder or special file is refused, not just a missing one. The
    // whole source is held in memory before the destination is touched.
    if (GetPathKind(From) != EPathKind::File || !LoadFileToArray(Bytes, From))
    {
        UE_LOG(LogFileSystem, Warning, "Could not copy '%s': it is not a readable file",
               *NormalizePath(From));
        return EReplaceResult::NotReplaced;
    }
    return ReplaceFileDurably(Bytes, To, TempPath);
}

bool IFileSystem::SaveStringToFile(const FString& Text, const FString& Path, EEncoding Encoding)
{
    return SaveArrayToFile(EncodeText(Text, Encoding), Path);
}

bool IFileSystem::AppendStringToFile(const FString& Text, const FString& Path)
{
    const FString Normal = NormalizePath(Path);
    if (Normal.IsEmpty())
    {
        return false;
    }
    // Appends the string's own UTF-8 bytes with no mark or conversion, so this does not suit a
    // file saved as Utf16.
    return DoWriteFile(Normal, reinterpret_cast<const uint8*>(*Text), Text.Len(), EWriteMode::Append);
}

bool IFileSystem::SetReadOnly(const FString& Path, bool bReadOnly)
{
    const FString Normal = NormalizePath(Path);
    return !Normal.IsEmpty() && DoSetReadOnly(Normal, bReadOnly);
}

bool IFileSystem::Delete(const FString& Path, bool bRequireExists, bool bEvenReadOnly, bool bQuiet)
{
    const FString Normal = NormalizePath(Path);
    return !Normal.IsEmpty() && DoDelete(Normal, bRequireExists, bEvenReadOnly, bQuiet);
}

// The destination comes first and the source second, here and in Copy.
bool IFileSystem::Move(const FString& To, const FString& From, bool bReplace)
{
    const FString NormalTo = NormalizePath(To);
    const FString NormalFrom = NormalizePath(From);
    return !NormalTo.IsEmpty() && !NormalFrom.IsEmpty() && DoMove(NormalTo, NormalFrom, bReplace);
}

bool IFileSystem::Copy(const FString& To, const FString& From, bool bReplace)
{
    const FString NormalTo = NormalizePath(To);
    const FString NormalFrom = NormalizePath(From);
    return !NormalTo.IsEmpty() && !NormalFrom.IsEmpty() && DoCopy(NormalTo, NormalFrom, bReplace);
}

bool IFileSystem::MakeDirectory(const FString& Path, bool bTree)
{
    const FString Normal = NormalizePath(Path);
    return !Normal.IsEmpty() && DoMakeDirectory(Normal, bTree);
}

bool IFileSystem::DeleteDirectory(const FString& Path, bool bTree)
{
    const FString Normal = NormalizePath(Path);
    return !Normal.IsEmpty() && DoDeleteDirectory(Normal, bTree);
}

bool IFileSystem::FlushFile(const FString& Path)
{
    const FString Normal = NormalizePath(Path);
    return !Normal.IsEmpty() && DoFlushFile(Normal);
}

bool IFileSystem::FlushDirectory(const FString& Path)
{
    const FString Normal = NormalizePath(Path);
    return !Normal.IsEmpty() && DoFlushDirectory(Normal);
}

// Adds bare names without the folder. Only the new matches are sorted, after whatever Out already
// held, and a folder that cannot be listed leaves Out as it was.
void IFileSystem::FindFiles(TArray<FString>& Out, const FString& Directory, const FString& Wildcard) const
{
    const FString Normal = NormalizePath(Directory.IsEmpty() ? FString(".") : Directory);
    TArray<FString> Files;
    TArray<FString> Directories;
    if (!DoListDirectory(Normal, Files, Directories))
    {
        return;
    }
    TArray<FString> Matches;
    for (const FString& Name : Files)
    {
        if (MatchesWildcard(Name, Wildcard))
        {
            Matches.Add(Name);
        }
    }
    Matches.Sort(LessFileName);
    Out.Append(std::move(Matches));
}

void IFileSystem::FindDirectories(TArray<FString>& Out, const FString& Directory) const
{
    const FString Normal = NormalizePath(Directory.IsEmpty() ? FString(".") : Directory);
    TArray<FString> Files;
    TArray<FString> Directories;
    if (!DoListDirectory(Normal, Files, Directories))
    {
        return;
    }
    Directories.Sort(LessFileName);
    Out.Append(std::move(Directories));
}

// Walks the tree with a list of folders still to visit instead of recursion. Results are paths
// that start with the normalized Directory, but Wildcard is tested against the bare name: "*.txt"
// under "a" can give "a/b/c.txt".
void IFileSystem::FindFilesRecursive(TArray<FString>& Out, const FString& Directory, const FString& Wildcard,
                                     bool bFiles, bool bDirectories) const
{
    const FString Root = NormalizePath(Directory.IsEmpty() ? FString(".") : Directory);
    TArray<FString> Matches;
    TArray<FString> ToVisit = {Root};
    while (ToVisit.Num() > 0)
    {
        const FString Current = ToVisit.Pop();
        TArray<FString> Files;
        TArray<FString> Directories;
        if (!DoListDirectory(Current, Files, Directories))
        {
            // A folder that cannot be listed is skipped and the search goes on, so the caller gets
            // a partial result with no sign of it.
            continue;
        }
        for (const FString& Name : Files)
        {
            if (bFiles && MatchesWildcard(Name, Wildcard))
            {
                Matches.Add(JoinPath(Current, Name));
            }
        }
        for (const FString& Name : Directories)
        {
            const FString Child = JoinPath(Current, Name);
            if (bDirectories && MatchesWildcard(Name, Wildcard))
            {
                Matches.Add(Child);
            }
            // Visited even if its name does not match or bDirectories is false, since matching
            // entries may lie below it.
            ToVisit.Add(Child);
        }
    }
    // Folders are taken from the end of the list, so matches arrive in no useful order until this
    // sort over the full paths.
    Matches.Sort(LessFileName);
    Out.Append(std::move(Matches));
}

// Remembers the installed file system and replaces it until the destructor runs. Scopes can nest,
// but must end in the reverse order of their creation, or an older pointer is put back too early.
FScopedFileSystem::FScopedFileSystem(IFileSystem& FileSystem)
    : Previous(CurrentFileSystem.load(std::memory_order_acquire))
{
    IFileSystem::SetCurrent(&FileSystem);
}

FScopedFileSystem::~FScopedFileSystem()
{
    // Previous is null if nothing was installed before, and storing that brings back the real file
    // system.
    IFileSystem::SetCurrent(Previous);
}

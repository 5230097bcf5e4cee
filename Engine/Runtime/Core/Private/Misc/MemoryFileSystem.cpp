// FMemoryFileSystem: files are nodes (bytes plus the bytes last flushed) named by absolute paths.
// Two namespaces are kept: the current one, which every operation changes, and the durable one,
// which only FlushDirectory changes (per folder) in OnFlush mode. SimulateCrash replaces the
// current namespace with the durable one and every node's bytes with its flushed bytes.
//
// Messages are logged after the lock is released: a log device may write through this very file
// system.

#include "Misc/FileSystem.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace
{
// Counts on FlushDirectory being the last enumerator; FailKinds has one entry per kind and is
// indexed by it.
constexpr int32 NumFileOpKinds = static_cast<int32>(EFileOp::FlushDirectory) + 1;

// Holds a file's contents apart from its name, so both namespaces can refer to the same node and a
// move only changes a map. bReadOnly has no flushed copy: a crash leaves it as it is.
struct FNode
{
    TArray<uint8> Data;
    TArray<uint8> DurableData;
    bool bReadOnly = false;
};

// Holds at most one message and logs it when destroyed. Operations declare it before their lock
// guard: locals are destroyed in reverse order, so the mutex is free again by then. Swapping the
// two declarations would log under the lock.
struct FDeferredLog
{
    ELogVerbosity::Type Verbosity = ELogVerbosity::NoLogging;
    FString Text;

    void Set(ELogVerbosity::Type InVerbosity, FString InText)
    {
        Verbosity = InVerbosity;
        Text = std::move(InText);
    }

    ~FDeferredLog()
    {
        if (Verbosity == ELogVerbosity::Warning)
        {
            UE_LOG(LogFileSystem, Warning, "%s", *Text);
        }
        else if (Verbosity == ELogVerbosity::Log)
        {
            UE_LOG(LogFileSystem, Log, "%s", *Text);
        }
    }
};

// "/a/b" from "a/b", "/a/./b", "/a/c/../b". ".." at the root stays at the root.
std::string ToKey(const FString& Path)
{
    std::string Key;
    size_t Start = 0;
    const std::string& Text = Path.ToStdString();
    // Start ends at size + 1, after the last part. An empty path gives one empty part and so the
    // root.
    while (Start <= Text.size())
    {
        size_t End = Text.find('/', Start);
        if (End == std::string::npos)
        {
            End = Text.size();
        }
        const std::string Part = Text.substr(Start, End - Start);
        Start = End + 1;
        if (Part.empty() || Part == ".")
        {
            continue;
        }
        if (Part == "..")
        {
            // Cuts the last part off: "/a/c" becomes "/a". An empty Key has no slash and stays
            // empty.
            const size_t Slash = Key.rfind('/');
            Key.resize(Slash == std::string::npos ? 0 : Slash);
            continue;
        }
        Key += '/';
        Key += Part;
    }
    return Key.empty() ? std::string("/") : Key;
}

// "/a/b" gives "/a", "/a" gives "/", and the root gives an empty string, which MakeParents and
// CanMakeParents test for to end their walk upwards.
std::string ParentKey(const std::string& Key)
{
    if (Key == "/")
    {
        return std::string();
    }
    const size_t Slash = Key.rfind('/');
    return Slash == 0 ? std::string("/") : Key.substr(0, Slash);
}

std::string ChildPrefix(const std::string& Directory)
{
    return Directory == "/" ? Directory : Directory + "/";
}

// The slash at the end of the prefix keeps "/ab" from counting as below "/a". A folder is not
// below itself, which DoMove and DoDeleteDirectory have to allow for.
bool IsBelow(const std::string& Key, const std::string& Directory)
{
    const std::string Prefix = ChildPrefix(Directory);
    return Key.size() > Prefix.size() && Key.compare(0, Prefix.size(), Prefix) == 0;
}
} // namespace

// Everything the mutex guards. The methods here don't lock; the operations hold the mutex while
// they call them, and as std::mutex is not recursive, locking again in here would deadlock. In the
// current namespace the root and the parent of each entry are present in Directories, and no key
// is both file and folder.
struct FMemoryFileSystem::FState
{
    mutable std::mutex Mutex;
    EMemoryDurability Durability = EMemoryDurability::Immediate;

    // Ordered by key, so keys with a common prefix lie next to each other; HasChildren and
    // DoListDirectory depend on that.
    std::map<std::string, uint64> Files;
    std::set<std::string> Directories = {"/"};
    std::map<std::string, uint64> DurableFiles;
    std::set<std::string> DurableDirectories = {"/"};
    std::unordered_map<uint64, FNode> Nodes;
    // Only counts up, so an id still held by DurableFiles cannot come to mean a newer file.
    uint64 NextNode = 1;

    int32 OperationCount = 0;
    TArray<FOperation> Operations;
    // 0 matches no operation, since numbering starts at 1.
    int32 FailAt = 0;
    bool FailKinds[NumFileOpKinds] = {};
    FFailurePredicate Predicate;
    bool bTornWrites = false;

    bool IsFile(const std::string& Key) const { return Files.count(Key) != 0; }
    bool IsDirectory(const std::string& Key) const { return Directories.count(Key) != 0; }
    bool Exists(const std::string& Key) const { return IsFile(Key) || IsDirectory(Key); }
    // The returned pointer stays good while nodes are added, as unordered_map keeps its elements
    // in place, but not once CollectGarbage has dropped the node.
    FNode* FindNode(const std::string& Key)
    {
        const auto It = Files.find(Key);
        return It == Files.end() ? nullptr : &Nodes[It->second];
    }

    // Looks at one entry in each container: the first key after "/a/" is below "/a" if any is. The
    // search starts at the prefix because "/a.txt" sorts between "/a" and "/a/x".
    bool HasChildren(const std::string& Directory) const
    {
        const std::string Prefix = ChildPrefix(Directory);
        const auto FileIt = Files.upper_bound(Prefix);
        const auto DirIt = Directories.upper_bound(Prefix);
        return (FileIt != Files.end() && IsBelow(FileIt->first, Directory)) ||
               (DirIt != Directories.end() && IsBelow(*DirIt, Directory));
    }

    // Records the operation; true when it is to fail.
    bool Begin(EFileOp Kind, const std::string& Path, const std::string& OtherPath = std::string())
    {
        FOperation& Operation = Operations.AddDefaulted_GetRef();
        Operation.Number = ++OperationCount;
        Operation.Kind = Kind;
        Operation.Path = FString(Path);
        Operation.OtherPath = FString(OtherPath);
        // The predicate comes last and is skipped if the number or kind already decides. It sees
        // the filled-in operation and runs with the mutex held, so it must not call back into this
        // file system.
        Operation.bInjectedFailure = Operation.Number == FailAt || FailKinds[static_cast<int32>(Kind)] ||
                                     (Predicate && Predicate(Operation));
        return Operation.bInjectedFailure;
    }

    // Writes the outcome into the latest record, so each Begin needs its End before the next
    // Begin; holding the lock throughout sees to that.
    bool End(bool bSucceeded)
    {
        Operations.Last().bSucceeded = bSucceeded;
        return bSucceeded;
    }

    bool Inject(FDeferredLog& Log)
    {
        const FOperation& Operation = Operations.Last();
        Log.Set(ELogVerbosity::Log,
                FString::Printf("Injected failure of %s '%s' (operation %d)", LexToString(Operation.Kind),
                                *Operation.Path, Operation.Number));
        return End(false);
    }

    // Makes the folders above Key; false when one of them is a file.
    bool MakeParents(const std::string& Key)
    {
        // Collected first and inserted at the end, so that a file in the way leaves no half-made
        // path. The walk stops at the first folder found, as the ones above it exist already: for
        // "/a/b/c" with "/a" present, only "/a/b" is added.
        std::vector<std::string> Missing;
        for (std::string Parent = ParentKey(Key); !Parent.empty() && !IsDirectory(Parent);
             Parent = ParentKey(Parent))
        {
            if (IsFile(Parent))
            {
                return false;
            }
            Missing.push_back(Parent);
        }
        Directories.insert(Missing.begin(), Missing.end());
        return true;
    }

    bool CanMakeParents(const std::string& Key) const
    {
        for (std::string Parent = ParentKey(Key); !Parent.empty() && !IsDirectory(Parent);
             Parent = ParentKey(Parent))
        {
            if (IsFile(Parent))
            {
                return false;
            }
        }
        return true;
    }

    uint64 NewNode(TArray<uint8> Data)
    {
        const uint64 Id = NextNode++;
        Nodes[Id].Data = std::move(Data);
        return Id;
    }

    // Rewriting keeps the node, so a durable name goes on referring to it and its flushed bytes
    // stay until they are flushed again. The caller has to make the parents first and keep Num
    // within int32, because of the cast below.
    void WriteBytes(const std::string& Key, const uint8* Data, int64 Num, bool bAppend)
    {
        FNode* Node = FindNode(Key);
        if (Node == nullptr)
        {
            Files[Key] = NewNode(TArray<uint8>());
            Node = FindNode(Key);
        }
        if (!bAppend)
        {
            Node->Data.Reset();
        }
        Node->Data.Append(Data, static_cast<int32>(Num));
    }

    // A node lives as long as either namespace names it. That is how a file whose deletion was not
    // flushed can return after a crash. Pointers to a dropped node are invalid afterwards, so
    // operations call this after their last use of one.
    void CollectGarbage()
    {
        std::set<uint64> Used;
        for (const auto& [Key, Id] : Files)
        {
            Used.insert(Id);
        }
        for (const auto& [Key, Id] : DurableFiles)
        {
            Used.insert(Id);
        }
        std::erase_if(Nodes, [&](const auto& Entry) { return Used.count(Entry.first) == 0; });
    }

    // An entry may be durable while a folder above it is not: flushing "/a" records "/a/b", but
    // "/a" itself needs a flush of "/". Such an entry could not be found after a crash.
    bool IsDurablyReachable(const std::string& Directory) const
    {
        for (std::string Current = Directory; Current != "/"; Current = ParentKey(Current))
        {
            if (DurableDirectories.count(Current) == 0)
            {
                return false;
            }
        }
        return true;
    }
};

FMemoryFileSystem::FMemoryFileSystem(EMemoryDurability Durability) : State(std::make_unique<FState>())
{
    State->Durability = Durability;
}

FMemoryFileSystem::~FMemoryFileSystem() = default;

int32 FMemoryFileSystem::GetOperationCount() const
{
    std::lock_guard Lock(State->Mutex);
    return State->OperationCount;
}

TArray<FMemoryFileSystem::FOperation> FMemoryFileSystem::GetOperationLog() const
{
    std::lock_guard Lock(State->Mutex);
    return State->Operations;
}

// Numbering starts again at 1, and a number given to FailAtOperation counts from here. The
// configured failures stay.
void FMemoryFileSystem::ResetOperations()
{
    std::lock_guard Lock(State->Mutex);
    State->OperationCount = 0;
    State->Operations.Empty();
}

void FMemoryFileSystem::FailAtOperation(int32 OperationNumber)
{
    std::lock_guard Lock(State->Mutex);
    State->FailAt = OperationNumber;
}

void FMemoryFileSystem::FailOperationsOfKind(EFileOp Kind, bool bFail)
{
    std::lock_guard Lock(State->Mutex);
    State->FailKinds[static_cast<int32>(Kind)] = bFail;
}

void FMemoryFileSystem::SetFailurePredicate(FFailurePredicate Predicate)
{
    std::lock_guard Lock(State->Mutex);
    State->Predicate = std::move(Predicate);
}

// Leaves the torn-write setting and the operation count alone.
void FMemoryFileSystem::ClearFailures()
{
    std::lock_guard Lock(State->Mutex);
    State->FailAt = 0;
    for (bool& bFail : State->FailKinds)
    {
        bFail = false;
    }
    State->Predicate = nullptr;
}

void FMemoryFileSystem::SetTornWrites(bool bTorn)
{
    std::lock_guard Lock(State->Mutex);
    State->bTornWrites = bTorn;
}

void FMemoryFileSystem::SimulateCrash()
{
    std::lock_guard Lock(State->Mutex);
    FState& S = *State;
    if (S.Durability == EMemoryDurability::Immediate)
    {
        // In this mode changes count as durable at once, and the flushes don't keep the durable
        // side up to date, so there is nothing to go back to.
        return;
    }
    std::set<std::string> Directories;
    for (const std::string& Directory : S.DurableDirectories)
    {
        if (S.IsDurablyReachable(Directory))
        {
            Directories.insert(Directory);
        }
    }
    std::map<std::string, uint64> Files;
    for (const auto& [Key, Id] : S.DurableFiles)
    {
        if (Directories.count(ParentKey(Key)) != 0)
        {
            Files.emplace(Key, Id);
        }
    }
    // Both namespaces end up equal; each local is copied first because the move after it empties
    // it.
    S.Directories = Directories;
    S.DurableDirectories = std::move(Directories);
    S.Files = Files;
    S.DurableFiles = std::move(Files);
    S.CollectGarbage();
    for (auto& [Id, Node] : S.Nodes)
    {
        // A file whose name was flushed but whose bytes never were comes back empty.
        Node.Data = Node.DurableData;
    }
}

// Takes the present names, folders and bytes as flushed in one step, whatever the mode.
void FMemoryFileSystem::MarkAllDurable()
{
    std::lock_guard Lock(State->Mutex);
    FState& S = *State;
    S.DurableFiles = S.Files;
    S.DurableDirectories = S.Directories;
    for (auto& [Id, Node] : S.Nodes)
    {
        Node.DurableData = Node.Data;
    }
    S.CollectGarbage();
}

TArray<FString> FMemoryFileSystem::GetAllFiles() const
{
    std::lock_guard Lock(State->Mutex);
    TArray<FString> Result;
    for (const auto& [Key, Id] : State->Files)
    {
        Result.Add(FString(Key));
    }
    return Result;
}

bool FMemoryFileSystem::DoFileExists(const FString& Path) const
{
    std::lock_guard Lock(State->Mutex);
    return State->IsFile(ToKey(Path));
}

bool FMemoryFileSystem::DoDirectoryExists(const FString& Path) const
{
    std::lock_guard Lock(State->Mutex);
    return State->IsDirectory(ToKey(Path));
}

int64 FMemoryFileSystem::DoFileSize(const FString& Path) const
{
    std::lock_guard Lock(State->Mutex);
    const FNode* Node = State->FindNode(ToKey(Path));
    return Node ? Node->Data.Num() : -1;
}

bool FMemoryFileSystem::DoIsReadOnly(const FString& Path) const
{
    std::lock_guard Lock(State->Mutex);
    const FNode* Node = State->FindNode(ToKey(Path));
    return Node && Node->bReadOnly;
}

EPathKind FMemoryFileSystem::DoGetPathKind(const FString& Path) const
{
    std::lock_guard Lock(State->Mutex);
    const std::string Key = ToKey(Path);
    if (State->IsFile(Key))
    {
        return EPathKind::File;
    }
    return State->IsDirectory(Key) ? EPathKind::Directory : EPathKind::None;
}

FString FMemoryFileSystem::DoResolvePath(const FString& Path) const
{
    std::lock_guard Lock(State->Mutex);
    const std::string Key = ToKey(Path);
    return State->IsFile(Key) || State->IsDirectory(Key) ? FString(Key) : FString();
}

bool FMemoryFileSystem::DoListDirectory(const FString& Directory, TArray<FString>& OutFiles,
                                        TArray<FString>& OutDirectories) const
{
    std::lock_guard Lock(State->Mutex);
    const std::string Key = ToKey(Directory);
    if (!State->IsDirectory(Key))
    {
        return false;
    }
    const std::string Prefix = ChildPrefix(Key);
    // The loop covers the whole subtree, as "/a/b/c" lies in the range of "/a" too; the parent
    // test keeps direct children. Names are added without their folder, in key order, behind
    // whatever the arrays hold.
    for (auto It = State->Files.upper_bound(Prefix); It != State->Files.end() && IsBelow(It->first, Key);
         ++It)
    {
        if (ParentKey(It->first) == Key)
        {
            OutFiles.Add(FString(It->first.substr(Prefix.size())));
        }
    }
    for (auto It = State->Directories.upper_bound(Prefix);
         It != State->Directories.end() && IsBelow(*It, Key); ++It)
    {
        if (ParentKey(*It) == Key)
        {
            OutDirectories.Add(FString(It->substr(Prefix.size())));
        }
    }
    return true;
}

bool FMemoryFileSystem::DoReadFile(TArray<uint8>& Out, const FString& Path)
{
    FDeferredLog Log;
    std::lock_guard Lock(State->Mutex);
    const std::string Key = ToKey(Path);
    if (State->Begin(EFileOp::Read, Key))
    {
        return State->Inject(Log);
    }
    const FNode* Node = State->FindNode(Key);
    if (Node == nullptr)
    {
        return State->End(false);
    }
    Out = Node->Data;
    return State->End(true);
}

bool FMemoryFileSystem::DoWriteFile(const FString& Path, const uint8* Data, int64 Num, EWriteMode Mode)
{
    FDeferredLog Log;
    std::lock_guard Lock(State->Mutex);
    FState& S = *State;
    const std::string Key = ToKey(Path);
    const bool bAppend = Mode == EWriteMode::Append;
    if (S.Begin(bAppend ? EFileOp::Append : EFileOp::Write, Key))
    {
        const FNode* Existing = S.FindNode(Key);
        const bool bWritable = !S.IsDirectory(Key) && !(Existing && Existing->bReadOnly) &&
                               !(Existing && Mode == EWriteMode::CreateNew);
        // A torn write leaves half the bytes, rounded down: 5 become 2, after the old content when
        // appending and in place of it otherwise. The call still reports failure. MakeParents
        // stands last in the condition because it changes state, so no folders appear unless the
        // write is torn.
        if (S.bTornWrites && bWritable && S.MakeParents(Key))
        {
            S.WriteBytes(Key, Data, Num / 2, bAppend);
        }
        return S.Inject(Log);
    }
    if (S.IsDirectory(Key))
    {
        Log.Set(ELogVerbosity::Warning, FString::Printf("Could not write '%s': it is a folder", *Path));
        return S.End(false);
    }
    const FNode* Existing = S.FindNode(Key);
    if (Existing && Mode == EWriteMode::CreateNew)
    {
        Log.Set(ELogVerbosity::Warning,
                FString::Printf("Could not create '%s': something is already there", *Path));
        return S.End(false);
    }
    if (Existing && Existing->bReadOnly)
    {
        Log.Set(ELogVerbosity::Warning,
                FString::Printf("Could not write '%s': the file is read-only", *Path));
        return S.End(false);
    }
    // 0x7fffffff is the largest int32, the limit of the cast in WriteBytes. The size is tested
    // first, so a refused size makes no folders.
    if (Num > 0x7fffffff || !S.MakeParents(Key))
    {
        Log.Set(ELogVerbosity::Warning, FString::Printf("Could not write '%s'", *Path));
        return S.End(false);
    }
    S.WriteBytes(Key, Data, Num, bAppend);
    return S.End(true);
}

bool FMemoryFileSystem::DoSetReadOnly(const FString& Path, bool bReadOnly)
{
    FDeferredLog Log;
    std::lock_guard Lock(State->Mutex);
    const std::string Key = ToKey(Path);
    if (State->Begin(EFileOp::SetReadOnly, Key))
    {
        return State->Inject(Log);
    }
    FNode* Node = State->FindNode(Key);
    if (Node == nullptr)
    {
        return State->End(false);
    }
    Node->bReadOnly = bReadOnly;
    return State->End(true);
}

bool FMemoryFileSystem::DoDelete(const FString& Path, bool bRequireExists, bool bEvenReadOnly, bool bQuiet)
{
    FDeferredLog Log;
    std::lock_guard Lock(State->Mutex);
    FState& S = *State;
    const std::string Key = ToKey(Path);
    if (S.Begin(EFileOp::Delete, Key))
    {
        return S.Inject(Log);
    }
    if (S.IsDirectory(Key))
    {
        if (!bQuiet)
        {
            Log.Set(ELogVerbosity::Warning, FString::Printf("Could not delete '%s': it is a folder", *Path));
        }
        return S.End(false);
    }
    const FNode* Node = S.FindNode(Key);
    if (Node == nullptr)
    {
        // A missing file counts as deleted unless the caller asked for it to exist.
        return S.End(!bRequireExists);
    }
    if (Node->bReadOnly && !bEvenReadOnly)
    {
        if (!bQuiet)
        {
            Log.Set(ELogVerbosity::Warning,
                    FString::Printf("Could not delete '%s': the file is read-only", *Path));
        }
        return S.End(false);
    }
    // Only the current name goes. If DurableFiles still has the file, its node survives
    // CollectGarbage and a crash can bring it back, until the parent folder is flushed.
    S.Files.erase(Key);
    S.CollectGarbage();
    return S.End(true);
}

bool FMemoryFileSystem::DoMove(const FString& To, const FString& From, bool bReplace)
{
    FDeferredLog Log;
    std::lock_guard Lock(State->Mutex);
    FState& S = *State;
    const std::string ToKeyPath = ToKey(To);
    const std::string FromKey = ToKey(From);
    // The record holds the target as Path and the source as OtherPath; DoCopy does the same, and a
    // failure predicate has to expect it.
    if (S.Begin(EFileOp::Move, ToKeyPath, FromKey))
    {
        return S.Inject(Log);
    }
    if (!S.Exists(FromKey))
    {
        Log.Set(ELogVerbosity::Warning, FString::Printf("Could not move '%s': it does not exist", *From));
        return S.End(false);
    }
    if (ToKeyPath == FromKey)
    {
        return S.End(true);
    }
    const bool bFromIsFile = S.IsFile(FromKey);
    if (S.Exists(ToKeyPath))
    {
        // As rename(2): a file replaces a file, a folder replaces an empty folder.
        const bool bCompatible =
            bFromIsFile ? S.IsFile(ToKeyPath) : (S.IsDirectory(ToKeyPath) && !S.HasChildren(ToKeyPath));
        if (!bReplace || !bCompatible)
        {
            return S.End(false);
        }
    }
    // Moving "/a" to "/a/b" would cut the tree off from the root. The test also keeps the root
    // from being moved, since every other key is below it.
    if (!bFromIsFile && IsBelow(ToKeyPath, FromKey))
    {
        return S.End(false);
    }
    if (!S.MakeParents(ToKeyPath))
    {
        return S.End(false);
    }
    if (bFromIsFile)
    {
        // The name changes hands, not the bytes: the node keeps its id, flushed bytes and
        // read-only flag. A replaced target's node loses its current name and is dropped if no
        // durable name is left.
        S.Files[ToKeyPath] = S.Files[FromKey];
        S.Files.erase(FromKey);
        S.CollectGarbage();
        return S.End(true);
    }
    std::map<std::string, uint64> MovedFiles;
    for (auto It = S.Files.begin(); It != S.Files.end();)
    {
        if (IsBelow(It->first, FromKey))
        {
            // Swaps the leading path: moving "/a" to "/b" turns "/a/x/f" into "/b" + "/x/f". The
            // target is absent or an empty folder by now, so no new key meets an existing file.
            MovedFiles.emplace(ToKeyPath + It->first.substr(FromKey.size()), It->second);
            It = S.Files.erase(It);
            continue;
        }
        ++It;
    }
    std::set<std::string> MovedDirectories = {ToKeyPath};
    for (auto It = S.Directories.begin(); It != S.Directories.end();)
    {
        // The equality test takes out the old folder's own entry, which IsBelow does not match.
        if (*It == FromKey || IsBelow(*It, FromKey))
        {
            MovedDirectories.insert(ToKeyPath + It->substr(FromKey.size()));
            It = S.Directories.erase(It);
            continue;
        }
        ++It;
    }
    S.Files.insert(MovedFiles.begin(), MovedFiles.end());
    S.Directories.insert(MovedDirectories.begin(), MovedDirectories.end());
    return S.End(true);
}

bool FMemoryFileSystem::DoCopy(const FString& To, const FString& From, bool bReplace)
{
    FDeferredLog Log;
    std::lock_guard Lock(State->Mutex);
    FState& S = *State;
    const std::string ToKeyPath = ToKey(To);
    const std::string FromKey = ToKey(From);
    if (S.Begin(EFileOp::Copy, ToKeyPath, FromKey))
    {
        return S.Inject(Log);
    }
    const FNode* Source = S.FindNode(FromKey);
    if (Source == nullptr)
    {
        Log.Set(ELogVerbosity::Warning, FString::Printf("Could not copy '%s': it is not a file", *From));
        return S.End(false);
    }
    if (ToKeyPath == FromKey)
    {
        return S.End(true);
    }
    if (S.Exists(ToKeyPath) && (!bReplace || !S.IsFile(ToKeyPath)))
    {
        return S.End(false);
    }
    const FNode* Target = S.FindNode(ToKeyPath);
    if (Target && Target->bReadOnly)
    {
        Log.Set(ELogVerbosity::Warning, FString::Printf("Could not write '%s': the file is read-only", *To));
        return S.End(false);
    }
    if (!S.MakeParents(ToKeyPath))
    {
        return S.End(false);
    }
    const TArray<uint8> Bytes = Source->Data;
    // The target has its bytes in a node of its own, so later writes to either file don't show in
    // the other. The source's read-only flag is not copied.
    S.WriteBytes(ToKeyPath, Bytes.GetData(), Bytes.Num(), false);
    return S.End(true);
}

bool FMemoryFileSystem::DoMakeDirectory(const FString& Path, bool bTree)
{
    FDeferredLog Log;
    std::lock_guard Lock(State->Mutex);
    FState& S = *State;
    const std::string Key = ToKey(Path);
    if (S.Begin(EFileOp::MakeDirectory, Key))
    {
        return S.Inject(Log);
    }
    if (S.IsDirectory(Key))
    {
        return S.End(true);
    }
    // With no file among the parents, the MakeParents call further down cannot fail, which is why
    // its result is not used.
    if (S.IsFile(Key) || !S.CanMakeParents(Key))
    {
        return S.End(false);
    }
    if (!bTree && !S.IsDirectory(ParentKey(Key)))
    {
        return S.End(false);
    }
    S.MakeParents(Key);
    S.Directories.insert(Key);
    return S.End(true);
}

bool FMemoryFileSystem::DoDeleteDirectory(const FString& Path, bool bTree)
{
    FDeferredLog Log;
    std::lock_guard Lock(State->Mutex);
    FState& S = *State;
    const std::string Key = ToKey(Path);
    if (S.Begin(EFileOp::DeleteDirectory, Key))
    {
        return S.Inject(Log);
    }
    if (!S.Exists(Key))
    {
        return S.End(true);
    }
    // The root has to stay: the walks up the tree count on meeting a folder that exists, and each
    // entry on having its parent.
    if (!S.IsDirectory(Key) || Key == "/")
    {
        return S.End(false);
    }
    if (S.HasChildren(Key))
    {
        if (!bTree)
        {
            return S.End(false);
        }
        std::erase_if(S.Files, [&](const auto& Entry) { return IsBelow(Entry.first, Key); });
        std::erase_if(S.Directories, [&](const std::string& Directory) { return IsBelow(Directory, Key); });
    }
    S.Directories.erase(Key);
    S.CollectGarbage();
    return S.End(true);
}

bool FMemoryFileSystem::DoFlushFile(const FString& Path)
{
    FDeferredLog Log;
    std::lock_guard Lock(State->Mutex);
    const std::string Key = ToKey(Path);
    if (State->Begin(EFileOp::FlushFile, Key))
    {
        return State->Inject(Log);
    }
    FNode* Node = State->FindNode(Key);
    if (Node == nullptr)
    {
        return State->End(false);
    }
    if (State->Durability == EMemoryDurability::OnFlush)
    {
        // Saves the bytes but not the name: a new file is still lost in a crash unless its parent
        // folder is flushed as well.
        Node->DurableData = Node->Data;
    }
    return State->End(true);
}

bool FMemoryFileSystem::DoFlushDirectory(const FString& Path)
{
    FDeferredLog Log;
    std::lock_guard Lock(State->Mutex);
    FState& S = *State;
    const std::string Key = ToKey(Path);
    if (S.Begin(EFileOp::FlushDirectory, Key))
    {
        return S.Inject(Log);
    }
    if (!S.IsDirectory(Key))
    {
        return S.End(false);
    }
    if (S.Durability == EMemoryDurability::Immediate)
    {
        return S.End(true);
    }
    // Clears the durable direct children and then copies the current ones in, so deletions and
    // renames become durable as well as additions. Deeper entries are left alone. If a durable
    // file moves from "/a" to "/b" and only "/b" is flushed, its old name in "/a" stays durable
    // too.
    std::erase_if(S.DurableFiles, [&](const auto& Entry) { return ParentKey(Entry.first) == Key; });
    // Flushing the root does not drop its own entry, as ParentKey("/") is empty.
    std::erase_if(S.DurableDirectories,
                  [&](const std::string& Directory) { return ParentKey(Directory) == Key; });
    for (const auto& [File, Id] : S.Files)
    {
        if (ParentKey(File) == Key)
        {
            S.DurableFiles.emplace(File, Id);
        }
    }
    for (const std::string& Directory : S.Directories)
    {
        if (ParentKey(Directory) == Key)
        {
            S.DurableDirectories.insert(Directory);
        }
    }
    S.CollectGarbage();
    return S.End(true);
}

/*
 * Keeps save games as one file per slot name in the save folder. The public calls check the name
 * first, then work under one lock that covers slot files on every thread. A write goes to a
 * temporary file that then replaces the slot, and a slot that cannot be loaded as a save is moved
 * aside under a new name, or remembered when that fails, so that a later write does not destroy
 * it. The asynchronous calls do file work on a background thread, but objects are serialized on
 * the calling thread, created on the game thread, and results are delivered there.
 */
#include "SaveGame/SaveGameSlots.h"

#include "Async/Async.h"
#include "Containers/Set.h"
#include "HAL/CriticalSection.h"
#include "Misc/DateTime.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveGame.h"
#include "SaveGame/SaveGameSerializer.h"
#include "SaveGame/SaveGameTypes.h"
#include "UObject/Class.h"

#include <atomic>

namespace
{
// The crash tests' seam (SetBeforeRenameHook); null in normal runs.
std::atomic<FSaveGameSlots::FBeforeSlotRename> GBeforeSlotRename{nullptr};

// Held by every slot file operation, on any thread.
FCriticalSection& SlotFileLock()
{
    static FCriticalSection Lock;
    return Lock;
}

// Slot files found damaged that could not be moved aside: a write must not replace them until
// they are. Guarded by the slot file lock.
TSet<FString>& StuckDamagedSlots()
{
    static TSet<FString> Slots;
    return Slots;
}

// The gate of the public calls: a refused name is logged here, so callers just return their
// failure value.
bool CheckSlotName(const FString& SlotName)
{
    FString Reason;
    if (FSaveGameSlots::IsValidSlotName(SlotName, &Reason))
    {
        return true;
    }
    UE_LOG(LogSaveGame, Warning, TEXT("Save slot name \"%s\" refused: %s"), *SlotName, *Reason);
    return false;
}

// FlushDirectory needs a real folder name, so an empty parent becomes "/" for a rooted path and
// "." for a relative one: the parent of "Saves" is ".".
FString ParentFolder(const FString& Folder)
{
    const FString Parent = FPaths::GetPath(Folder);
    if (!Parent.IsEmpty())
    {
        return Parent;
    }
    return Folder.StartsWith(TEXT("/")) ? FString(TEXT("/")) : FString(TEXT("."));
}

// Makes the folder and, for every folder that had to be made, flushes its parent, so that the
// folder itself survives a crash.
bool MakeDurableFolder(IFileSystem& FileSystem, const FString& Folder)
{
    if (FileSystem.DirectoryExists(Folder))
    {
        return true;
    }
    TArray<FString> Missing;
    // Must run before MakeDirectory, after which nothing would be missing. The deepest folder
    // comes first: for a/b/c with only a present, the list is a/b/c, a/b.
    for (FString Current = Folder;
         !Current.IsEmpty() && Current != TEXT("/") && !FileSystem.DirectoryExists(Current);
         Current = FPaths::GetPath(Current))
    {
        Missing.Add(Current);
    }
    if (!FileSystem.MakeDirectory(Folder, /*bTree=*/true))
    {
        return false;
    }
    // Goes from the outermost new folder inwards: in that example a is flushed for the entry a/b,
    // then a/b for the entry a/b/c.
    for (int32 Index = Missing.Num() - 1; Index >= 0; --Index)
    {
        if (!FileSystem.FlushDirectory(ParentFolder(Missing[Index])))
        {
            return false;
        }
    }
    return true;
}

// What reading a slot's file found.
enum class ESlotRead : uint8
{
    Missing, // nothing at the slot's path
    Read,    // the file's bytes
    Damaged, // something is there that cannot be read as a slot file (the reason says what)
    Failed,  // the file could not be read just now (an I/O error): it is left as it is
};

// Data is meant for use only when Result is Read; Reason explains Damaged and Failed.
struct FSlotRead
{
    ESlotRead Result = ESlotRead::Missing;
    TArray<uint8> Data;
    FString Reason;
};

bool IsInsideFolder(const FString& Path, const FString& Folder)
{
    // The closing slash keeps a sibling out: without it "/saves-old/x" would count as inside
    // "/saves". An empty folder would give the prefix "/", so the next line refuses it outright.
    const FString Prefix = Folder.EndsWith(TEXT("/")) ? Folder : Folder + TEXT("/");
    return !Folder.IsEmpty() && Path.StartsWith(Prefix.View(), ESearchCase::CaseSensitive);
}

// Why the entry at the slot's path is no slot file, or empty when it is a regular file that may
// be read (directly or through a link that stays inside the folder).
FString WhyNotReadable(IFileSystem& FileSystem, const FString& Folder, const FString& SlotPath,
                       EPathKind Kind)
{
    if (Kind == EPathKind::Directory || Kind == EPathKind::Other)
    {
        return FString::Printf(TEXT("the path holds %s, not a regular file"), LexToString(Kind));
    }
    if (Kind != EPathKind::Link)
    {
        return FString();
    }
    const FString Target = FileSystem.ResolvePath(SlotPath);
    if (Target.IsEmpty())
    {
        return TEXT("the path holds a symbolic link that leads nowhere");
    }
    // Both sides are resolved, so a save folder that is itself reached through a link still
    // matches its own files.
    if (!IsInsideFolder(Target, FileSystem.ResolvePath(Folder)))
    {
        return FString::Printf(TEXT("the path holds a symbolic link that leads outside the save folder (%s)"),
                               *Target);
    }
    return FileSystem.GetPathKind(Target) == EPathKind::File
               ? FString()
               : TEXT("the path holds a symbolic link to something that is not a regular file");
}

// Caller holds the lock.
FSlotRead ReadSlotFileLocked(IFileSystem& FileSystem, const FString& Folder, const FString& SlotPath)
{
    FSlotRead Read;
    const EPathKind Kind = FileSystem.GetPathKind(SlotPath);
    if (Kind == EPathKind::None)
    {
        return Read;
    }
    // Damaged is assumed from here on, so the early returns below need to set only the reason.
    Read.Result = ESlotRead::Damaged;
    Read.Reason = WhyNotReadable(FileSystem, Folder, SlotPath, Kind);
    if (!Read.Reason.IsEmpty())
    {
        return Read;
    }
    const int64 Size = FileSystem.FileSize(SlotPath);
    // The size is tested before loading, so an oversized file is never read into memory.
    if (Size > SaveGameFormat::MaxFileBytes)
    {
        Read.Reason =
            FString::Printf(TEXT("the file is too large (%lld bytes)"), static_cast<long long>(Size));
        return Read;
    }
    // A negative size means it could not be determined. This is Failed and not Damaged, because
    // LoadSlot moves damaged slots aside and a passing I/O error must not cost the player a good
    // save.
    if (Size < 0 || !FileSystem.LoadFileToArray(Read.Data, SlotPath))
    {
        Read.Result = ESlotRead::Failed;
        Read.Reason = TEXT("the file could not be read");
        return Read;
    }
    Read.Result = ESlotRead::Read;
    return Read;
}

// For callers that do not hold the lock. It is released on return, so the slot may change before
// the bytes are used; LoadSlot uses the locked form to rule that out.
FSlotRead ReadSlotFile(IFileSystem& FileSystem, const FString& Folder, const FString& SlotName)
{
    FScopeLock Lock(SlotFileLock());
    return ReadSlotFileLocked(FileSystem, Folder, Folder / (SlotName + SaveGameFormat::SlotExtension));
}

// "<Slot>.damaged-<UTC time>[-N].sav" beside the slot, never one that exists already.
FString FindDamagedCopyPath(IFileSystem& FileSystem, const FString& Folder, const FString& SlotName)
{
    const FString Stamp = FDateTime::UtcNow().ToString(TEXT("%Y%m%dT%H%M%SZ"));
    // Names made within the same second share a stamp, so the first try has no suffix, the second
    // gets "-2", and so on up to "-1000". After that the empty result tells the caller to leave
    // the slot in place.
    for (int32 Attempt = 1; Attempt <= 1000; ++Attempt)
    {
        const FString Suffix = Attempt == 1 ? FString() : FString::Printf(TEXT("-%d"), Attempt);
        const FString Candidate =
            Folder / FString::Printf(TEXT("%s%s%s%s%s"), *SlotName, SaveGameFormat::DamagedInfix, *Stamp,
                                     *Suffix, SaveGameFormat::SlotExtension);
        if (FileSystem.GetPathKind(Candidate) == EPathKind::None)
        {
            return Candidate;
        }
    }
    return FString();
}

// Moves an unreadable slot's entry aside so that nothing written later replaces it, and says so.
// Caller holds the lock. False when it could not be moved: then it stays and must not be replaced.
bool MoveDamagedSlotAsideLocked(IFileSystem& FileSystem, const FString& Folder, const FString& SlotName,
                                const FString& Reason)
{
    const FString SlotPath = Folder / (SlotName + SaveGameFormat::SlotExtension);
    const FString CopyPath = FindDamagedCopyPath(FileSystem, Folder, SlotName);
    // Replacing is off as a second guard: should something take the chosen name after it was found
    // free, the move fails and that entry survives.
    if (CopyPath.IsEmpty() || !FileSystem.Move(CopyPath, SlotPath, /*bReplace=*/false))
    {
        UE_LOG(LogSaveGame, Error,
               TEXT("Slot \"%s\" holds no valid save (%s) and could not be moved aside; it is left in place "
                    "and will not be overwritten"),
               *SlotName, *Reason);
        return false;
    }
    FileSystem.FlushDirectory(Folder);
    UE_LOG(LogSaveGame, Warning, TEXT("Slot \"%s\" holds no valid save (%s); it was moved to %s"), *SlotName,
           *Reason, *CopyPath);
    return true;
}

// Before a write: an entry at the slot's path that is not a file or a link (a folder, a FIFO) is
// moved aside, as is a slot file an earlier load found damaged but could not move. False when
// such an entry is still in the way.
bool ClearWayForWriteLocked(IFileSystem& FileSystem, const FString& Folder, const FString& SlotName)
{
    // Caller holds the lock and must keep it through the write, so that the path stays as this
    // function left it.
    const FString SlotPath = Folder / (SlotName + SaveGameFormat::SlotExtension);
    const EPathKind Kind = FileSystem.GetPathKind(SlotPath);
    if (Kind == EPathKind::Directory || Kind == EPathKind::Other)
    {
        return MoveDamagedSlotAsideLocked(FileSystem, Folder, SlotName,
                                          WhyNotReadable(FileSystem, Folder, SlotPath, Kind));
    }
    TSet<FString>& Stuck = StuckDamagedSlots();
    // A marked file is the only copy of data that could not be loaded, and the coming write would
    // replace it. If it still cannot be moved, the write is refused.
    if (Kind != EPathKind::None && Stuck.Contains(SlotPath))
    {
        if (!MoveDamagedSlotAsideLocked(FileSystem, Folder, SlotName, TEXT("found damaged earlier")))
        {
            return false;
        }
    }
    // Does nothing for an unmarked path. When the marked entry has since disappeared, dropping the
    // mark keeps the file about to be written from being taken for the damaged one.
    Stuck.Remove(SlotPath);
    return true;
}

bool SaveDataWith(IFileSystem& FileSystem, const FString& Folder, const FString& SlotName,
                  const TArray<uint8>& Data)
{
    // Held from the folder check to the final rename, so two saves cannot share the temporary file
    // and a load cannot fall between the steps.
    FScopeLock Lock(SlotFileLock());
    const FString SlotPath = Folder / (SlotName + SaveGameFormat::SlotExtension);
    // The order matters: the folder has to exist before the slot's path is examined, and the path
    // has to be clear before the replacement starts.
    if (!MakeDurableFolder(FileSystem, Folder) || !ClearWayForWriteLocked(FileSystem, Folder, SlotName))
    {
        UE_LOG(LogSaveGame, Warning, TEXT("Could not write slot \"%s\"; the previous save is kept"),
               *SlotName);
        return false;
    }
    // Read once, so the test and the call use the same hook even if another thread changes it in
    // between.
    const FSaveGameSlots::FBeforeSlotRename BeforeRename = GBeforeSlotRename.load(std::memory_order_acquire);
    const EReplaceResult Result =
        BeforeRename ? FileSystem.ReplaceFileDurably(Data, SlotPath, SlotPath + SaveGameFormat::TempSuffix,
                                                     [BeforeRename, &SlotName] { BeforeRename(SlotName); })
                     : FileSystem.ReplaceFileDurably(Data, SlotPath, SlotPath + SaveGameFormat::TempSuffix);
    switch (Result)
    {
    case EReplaceResult::Durable:
        return true;
    // False here does not mean that the old save is still there: the new one has already taken its
    // place and only its survival is in doubt.
    case EReplaceResult::NotDurable:
        UE_LOG(
            LogSaveGame, Warning,
            TEXT("Wrote slot \"%s\", but its folder could not be flushed: the new save is in place but may "
                 "not survive a power cut"),
            *SlotName);
        return false;
    case EReplaceResult::NotReplaced:
        break;
    }
    UE_LOG(LogSaveGame, Warning, TEXT("Could not write slot \"%s\"; the previous save is kept"), *SlotName);
    return false;
}

// The object in the bytes, or null with the reason.
USaveGame* LoadVerified(const TArray<uint8>& Data, const UClass* ExpectedClass, FString& OutReason)
{
    USaveGame* SaveGameObject = FSaveGameSerializer::LoadFromBytes(Data, &OutReason);
    // A null ExpectedClass accepts whatever save game class the data names; otherwise that class
    // or one derived from it is required.
    if (SaveGameObject && ExpectedClass && !SaveGameObject->IsA(ExpectedClass))
    {
        OutReason = FString::Printf(TEXT("it holds a %s, not a %s"), *SaveGameObject->GetClass()->GetName(),
                                    *ExpectedClass->GetName());
        SaveGameObject->MarkAsGarbage();
        return nullptr;
    }
    return SaveGameObject;
}

// The whole load on the game thread: read, verify, and move an unreadable slot aside.
USaveGame* LoadSlot(IFileSystem& FileSystem, const FString& Folder, const FString& SlotName,
                    const UClass* ExpectedClass, ESaveSlotState* OutState)
{
    // Covers reading, verifying and moving aside as one step. If the lock were dropped in between,
    // another thread could write a good save that would then be moved aside in place of the bad
    // one.
    FScopeLock Lock(SlotFileLock());
    const FString SlotPath = Folder / (SlotName + SaveGameFormat::SlotExtension);
    FSlotRead Read = ReadSlotFileLocked(FileSystem, Folder, SlotPath);
    USaveGame* SaveGameObject = nullptr;
    if (Read.Result == ESlotRead::Read)
    {
        SaveGameObject = LoadVerified(Read.Data, ExpectedClass, Read.Reason);
        // Any refusal by LoadVerified counts as Damaged, a class mismatch or unsupported format
        // version included, so such a slot is moved aside too.
        Read.Result = SaveGameObject ? ESlotRead::Read : ESlotRead::Damaged;
    }
    // Failed and Damaged both reach the caller as Unreadable; only the log and what happens to the
    // file tell them apart.
    if (OutState)
    {
        *OutState = Read.Result == ESlotRead::Missing ? ESaveSlotState::Missing
                    : SaveGameObject                  ? ESaveSlotState::Loaded
                                                      : ESaveSlotState::Unreadable;
    }
    if (Read.Result == ESlotRead::Failed)
    {
        UE_LOG(LogSaveGame, Warning, TEXT("Slot \"%s\" could not be read; it is left as it is"), *SlotName);
    }
    else if (Read.Result == ESlotRead::Damaged &&
             !MoveDamagedSlotAsideLocked(FileSystem, Folder, SlotName, Read.Reason))
    {
        // The mark makes ClearWayForWriteLocked try the move again before anything is written to
        // this path.
        StuckDamagedSlots().Add(SlotPath);
    }
    return SaveGameObject;
}
} // namespace

// The reason doubles as the verdict: a name is valid exactly when no check has left a text in it.
// The length limit counts bytes, and two dots in a row are refused anywhere, so "a..b" fails as
// well.
bool FSaveGameSlots::IsValidSlotName(const FString& SlotName, FString* OutReason)
{
    FString Reason;
    if (SlotName.IsEmpty())
    {
        Reason = TEXT("the name is empty");
    }
    else if (SlotName.Len() > SaveGameFormat::MaxSlotNameBytes)
    {
        Reason = FString::Printf(TEXT("the name is longer than %d bytes"), SaveGameFormat::MaxSlotNameBytes);
    }
    else if (SlotName.Contains(TEXT(".."), ESearchCase::CaseSensitive))
    {
        Reason = TEXT("the name contains \"..\"");
    }
    else
    {
        // The return value is not needed, since a refusal shows in the reason.
        FPaths::IsValidFileName(SlotName, &Reason);
    }
    if (OutReason)
    {
        *OutReason = Reason;
    }
    return Reason.IsEmpty();
}

// Finds the infix anywhere in the name and in any letter case, so it also matches a slot that a
// player happened to name that way.
bool FSaveGameSlots::IsDamagedCopyName(const FString& SlotName)
{
    return SlotName.Contains(SaveGameFormat::DamagedInfix, ESearchCase::IgnoreCase);
}

// Null turns the hook off. The release store pairs with the acquire load in SaveDataWith; a save
// that has already loaded the old hook still calls it.
void FSaveGameSlots::SetBeforeRenameHook(FBeforeSlotRename Hook)
{
    GBeforeSlotRename.store(Hook, std::memory_order_release);
}

int32 FSaveGameSlots::RemoveStaleTempFiles()
{
    IFileSystem& FileSystem = IFileSystem::Get();
    const FString Folder = GetSaveGamesDir();
    // Writers hold this lock for as long as their temporary file is in use, so no file found below
    // belongs to a save running in this process.
    FScopeLock Lock(SlotFileLock());
    TArray<FString> Names;
    FileSystem.FindFiles(Names, Folder, FString(TEXT("*")) + SaveGameFormat::TempSuffix);
    TArray<FString> Removed;
    for (const FString& Name : Names)
    {
        // One file that cannot be deleted is logged and does not stop the rest; the returned count
        // covers only those really removed.
        if (FileSystem.Delete(Folder / Name, false, true, /*bQuiet=*/true))
        {
            Removed.Add(Name);
        }
        else
        {
            UE_LOG(LogSaveGame, Warning, TEXT("The stale temporary file \"%s\" could not be removed"),
                   *(Folder / Name));
        }
    }
    if (!Removed.IsEmpty())
    {
        UE_LOG(LogSaveGame, Warning, TEXT("Removed %d temporary file(s) an interrupted write left in %s: %s"),
               Removed.Num(), *Folder, *FString::Join(Removed, TEXT(", ")));
    }
    return Removed.Num();
}

FString FSaveGameSlots::GetSaveGamesDir()
{
    FString Folder = FPaths::SaveGamesDir();
    FPaths::NormalizeDirectoryName(Folder);
    return Folder;
}

// Builds the path without checking the name, so callers validate it first.
FString FSaveGameSlots::GetSlotFilePath(const FString& SlotName)
{
    return GetSaveGamesDir() / (SlotName + SaveGameFormat::SlotExtension);
}

// True for anything at the slot's path, even a folder or a damaged file, so a load may still fail
// afterwards.
bool FSaveGameSlots::DoesSaveGameExist(const FString& SlotName, int32 /*UserIndex*/)
{
    return CheckSlotName(SlotName) &&
           IFileSystem::Get().GetPathKind(GetSlotFilePath(SlotName)) != EPathKind::None;
}

// Stops at the first failure: a bad name costs no serialization, and an object that cannot be
// serialized leaves the slot's file untouched.
bool FSaveGameSlots::SaveGameToSlot(const USaveGame* SaveGameObject, const FString& SlotName, int32 UserIndex)
{
    TArray<uint8> Data;
    return CheckSlotName(SlotName) && FSaveGameSerializer::SaveToBytes(SaveGameObject, Data) &&
           SaveDataToSlot(Data, SlotName, UserIndex);
}

USaveGame* FSaveGameSlots::LoadGameFromSlot(const FString& SlotName, int32 UserIndex)
{
    return LoadGameFromSlot(SlotName, UserIndex, nullptr, nullptr);
}

USaveGame* FSaveGameSlots::LoadGameFromSlot(const FString& SlotName, int32 /*UserIndex*/,
                                            const UClass* ExpectedClass, ESaveSlotState* OutState)
{
    // Set before the name check, so a refused name reports Missing; LoadSlot overwrites it with
    // the real outcome.
    if (OutState)
    {
        *OutState = ESaveSlotState::Missing;
    }
    if (!CheckSlotName(SlotName))
    {
        return nullptr;
    }
    return LoadSlot(IFileSystem::Get(), GetSaveGamesDir(), SlotName, ExpectedClass, OutState);
}

bool FSaveGameSlots::DeleteGameInSlot(const FString& SlotName, int32 /*UserIndex*/)
{
    if (!CheckSlotName(SlotName))
    {
        return false;
    }
    IFileSystem& FileSystem = IFileSystem::Get();
    const FString SlotPath = GetSlotFilePath(SlotName);
    FScopeLock Lock(SlotFileLock());
    const EPathKind Kind = FileSystem.GetPathKind(SlotPath);
    // A folder or other special entry is not deleted, and an empty slot also returns false.
    if (Kind != EPathKind::File && Kind != EPathKind::Link)
    {
        return false;
    }
    StuckDamagedSlots().Remove(SlotPath);
    // A temporary file left by an interrupted write goes with its slot.
    FileSystem.Delete(SlotPath + SaveGameFormat::TempSuffix, false, false, /*bQuiet=*/true);
    // The flush makes the removal last through a crash. If only the flush fails, the result is
    // false although the slot's file is gone.
    return FileSystem.Delete(SlotPath) && FileSystem.FlushDirectory(GetSaveGamesDir());
}

// Stores the bytes as given, with no check that they form a save game; LoadGameFromSlot would find
// that out later.
bool FSaveGameSlots::SaveDataToSlot(const TArray<uint8>& Data, const FString& SlotName, int32 /*UserIndex*/)
{
    return CheckSlotName(SlotName) && SaveDataWith(IFileSystem::Get(), GetSaveGamesDir(), SlotName, Data);
}

// Gives back raw bytes without verifying them. Unlike LoadGameFromSlot it leaves an unreadable
// slot where it is, and OutData changes only on success. An empty slot returns false without a
// warning.
bool FSaveGameSlots::LoadDataFromSlot(const FString& SlotName, int32 /*UserIndex*/, TArray<uint8>& OutData)
{
    if (!CheckSlotName(SlotName))
    {
        return false;
    }
    FSlotRead Read = ReadSlotFile(IFileSystem::Get(), GetSaveGamesDir(), SlotName);
    if (Read.Result != ESlotRead::Read)
    {
        UE_CLOG(Read.Result != ESlotRead::Missing, LogSaveGame, Warning,
                TEXT("Slot \"%s\" could not be read: %s"), *SlotName, *Read.Reason);
        return false;
    }
    OutData = std::move(Read.Data);
    return true;
}

void FSaveGameSlots::AsyncSaveGameToSlot(const USaveGame* SaveGameObject, const FString& SlotName,
                                         int32 UserIndex, FOnSaved OnSaved)
{
    // Every outcome passes through here, so OnSaved runs in a game thread task even when the save
    // is refused at once. An empty callback is allowed.
    auto Complete = [OnSaved, SlotName, UserIndex](bool bSuccess)
    {
        AsyncTask(ENamedThreads::GameThread,
                  [OnSaved, SlotName, UserIndex, bSuccess]()
                  {
                      if (OnSaved)
                      {
                          OnSaved(SlotName, UserIndex, bSuccess);
                      }
                  });
    };
    TArray<uint8> Data;
    // The object is serialized before this call returns, so later changes to it do not reach the
    // save and the worker never touches it.
    if (!CheckSlotName(SlotName) || !FSaveGameSerializer::SaveToBytes(SaveGameObject, Data))
    {
        Complete(false);
        return;
    }
    // The file system and folder are those of the caller's moment, not of the worker's.
    IFileSystem* FileSystem = &IFileSystem::Get();
    const FString Folder = GetSaveGamesDir();
    // The worker owns copies of the folder, name and bytes, but the file system is a bare pointer
    // and has to outlive the task.
    AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask, [FileSystem, Folder, SlotName, Data, Complete]()
              { Complete(SaveDataWith(*FileSystem, Folder, SlotName, Data)); });
}

void FSaveGameSlots::AsyncLoadGameFromSlot(const FString& SlotName, int32 UserIndex, FOnLoaded OnLoaded)
{
    // The worker passes on bytes, not an object; the task queued here turns them into one and then
    // calls OnLoaded, with null when nothing could be loaded.
    auto Complete = [OnLoaded, SlotName, UserIndex](ESlotRead Result, TArray<uint8> Data)
    {
        AsyncTask(ENamedThreads::GameThread,
                  [OnLoaded, SlotName, UserIndex, Result, Data]()
                  {
                      // Objects are made on the game thread. A slot that did not read cleanly is
                      // loaded again here, so that the damaged-slot rule runs under the lock.
                      FString Reason;
                      USaveGame* SaveGameObject =
                          Result == ESlotRead::Read ? LoadVerified(Data, nullptr, Reason) : nullptr;
                      // Covers damaged slots, failed reads and bytes that did not verify. Reading
                      // afresh also means that a save written since the worker's read is judged by
                      // its present content, not by the old bytes. Missing is final and skips
                      // this.
                      if (!SaveGameObject && Result != ESlotRead::Missing && IsValidSlotName(SlotName))
                      {
                          SaveGameObject = LoadGameFromSlot(SlotName, UserIndex);
                      }
                      if (OnLoaded)
                      {
                          OnLoaded(SlotName, UserIndex, SaveGameObject);
                      }
                  });
    };
    if (!CheckSlotName(SlotName))
    {
        // Missing keeps the task from trying the refused name again, and the caller still gets its
        // callback, with a null object.
        Complete(ESlotRead::Missing, TArray<uint8>());
        return;
    }
    IFileSystem* FileSystem = &IFileSystem::Get();
    const FString Folder = GetSaveGamesDir();
    AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask,
              [FileSystem, Folder, SlotName, Complete]()
              {
                  // The lock is held only for this read, not until the game thread task runs. The
                  // reason is not passed on, because the second load works it out again.
                  FSlotRead Read = ReadSlotFile(*FileSystem, Folder, SlotName);
                  Complete(Read.Result, std::move(Read.Data));
              });
}

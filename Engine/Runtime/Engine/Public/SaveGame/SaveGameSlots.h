// FSaveGameSlots: save games in named slots. A slot is the file <Saved>/SaveGames/<Slot>.sav
// (FPaths::SaveGamesDir()), read and written through IFileSystem::Get(), so tests can install
// an FMemoryFileSystem. UGameplayStatics' save-game functions forward here.
//
// Rules a caller must know:
// - Slot names are checked before they become paths: empty names, path separators, "..", drive
//   letters ("C:"), control characters and the other characters FPaths::IsValidFileName refuses
//   are refused with a warning naming the reason. The user index is accepted and ignored: one
//   user per machine.
// - A write goes to "<Slot>.sav.tmp" in the same folder (a stale temporary file or a link there is
//   removed first and the new one created exclusively, never through a link), is flushed, renamed
//   over the slot and the folder flushed (a new folder is made durable in its parent too). True
//   only when all of that succeeded; on a failure before the rename the previous slot file stays
//   (the temporary file is removed where possible); when only the last flush failed the new save
//   is in place but may not survive a power cut, and the warning says so.
// - A missing slot loads as null quietly. A slot that is there but cannot be read (damaged,
//   truncated, oversized, a newer or foreign format, not of the expected class, a folder, FIFO or
//   other non-file, a link that leads nowhere or outside the save folder) loads as null and is
//   moved aside to "<Slot>.damaged-<UTC time>.sav" (never over an earlier copy) before anything
//   can be written in its place; the warning names the slot, the reason and the copy. A slot that
//   cannot be moved aside is not overwritten. A read error that says nothing about the file
//   (an I/O failure) leaves it where it is.
// - The synchronous functions run on the game thread. The Async forms snapshot the object (save)
//   on the calling game thread, do the file work on GThreadPool, and call back on the game
//   thread from its task queue, so never before the next drain of that queue, also for
//   refused input. Every slot file operation holds one lock, so async and sync calls to the
//   same slot never interleave.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class USaveGame;
class UClass;
class IFileSystem;

// What a load found in the slot.
enum class ESaveSlotState : uint8
{
    Missing,    // nothing there (or the name was refused)
    Loaded,     // a valid save of the expected class
    Unreadable, // something that is not a usable save; it was moved aside where possible
};

class ENGINE_API FSaveGameSlots
{
public:
    using FOnSaved = TFunction<void(const FString& SlotName, int32 UserIndex, bool bSuccess)>;
    using FOnLoaded = TFunction<void(const FString& SlotName, int32 UserIndex, USaveGame* SaveGameObject)>;

    // True when the name may name a slot; otherwise OutReason says why.
    static bool IsValidSlotName(const FString& SlotName, FString* OutReason = nullptr);
    // True for the name of a damaged slot's kept copy ("<Slot>.damaged-<UTC time>"): it names no
    // slot of its own.
    static bool IsDamagedCopyName(const FString& SlotName);
    // Removes the temporary files ("*.tmp") that writes killed before their rename left in the
    // save folder, with one log line naming them; answers how many. Run at start, before anything
    // writes a slot.
    static int32 RemoveStaleTempFiles();
    // The folder of the slots (no trailing '/') and the file of a slot (the name is not checked).
    static FString GetSaveGamesDir();
    static FString GetSlotFilePath(const FString& SlotName);

    // True when anything is at the slot's path (a file, or a folder or link a load would report).
    static bool DoesSaveGameExist(const FString& SlotName, int32 UserIndex);
    static bool SaveGameToSlot(const USaveGame* SaveGameObject, const FString& SlotName, int32 UserIndex);
    static USaveGame* LoadGameFromSlot(const FString& SlotName, int32 UserIndex);
    // As above; a valid save of a class other than ExpectedClass (or its subclasses) counts as
    // unreadable. OutState tells a first run (Missing) from a damaged slot (Unreadable).
    static USaveGame* LoadGameFromSlot(const FString& SlotName, int32 UserIndex, const UClass* ExpectedClass,
                                       ESaveSlotState* OutState);
    // True when the slot's file existed and is gone.
    static bool DeleteGameInSlot(const FString& SlotName, int32 UserIndex);

    // The raw slot file. SaveDataToSlot writes any bytes with the same safe sequence;
    // LoadDataFromSlot refuses files larger than the format allows before reading them.
    static bool SaveDataToSlot(const TArray<uint8>& Data, const FString& SlotName, int32 UserIndex);
    static bool LoadDataFromSlot(const FString& SlotName, int32 UserIndex, TArray<uint8>& OutData);

    // A test seam for crash tests: when set, every slot write calls it with the slot's name once
    // its new contents are flushed to "<Slot>.sav.tmp", just before the rename over the slot (a
    // process killed there leaves both files). Null, the default, costs one load per write. Set it
    // before any write starts; it may run on a pool thread (async saves).
    using FBeforeSlotRename = void (*)(const FString& SlotName);
    static void SetBeforeRenameHook(FBeforeSlotRename Hook);

    static void AsyncSaveGameToSlot(const USaveGame* SaveGameObject, const FString& SlotName, int32 UserIndex,
                                    FOnSaved OnSaved);
    static void AsyncLoadGameFromSlot(const FString& SlotName, int32 UserIndex, FOnLoaded OnLoaded);
};

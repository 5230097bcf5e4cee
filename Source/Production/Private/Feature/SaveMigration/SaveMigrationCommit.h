// FSaveMigrationCommit: the commit record of a migration, "<slot>.migration" beside the slots. It is
// made durable before the first slot file of the commit is replaced and removed after the last, so a
// start after a crash or a kill in between finds it and settles the commit one way for every slot.
//
// Rules a caller must know:
// - An entry names a slot the commit touches (the main slot or one of its two side slots): its file
//   is replaced by "<slot>.sav.tmp", whose digest the record holds, or deleted; and whether this run
//   made a backup of it ("<slot>_backup_<Version>.bak"; none when the slot had no file).
// - Settle finishes a commit (State Commit) when every slot still to be replaced has its temporary
//   file with the recorded digest; otherwise, and always once the record says Undo, it puts every
//   slot back from its backup and deletes the slots that had none. Only then is the record removed:
//   a commit that cannot be settled keeps it for the next start.
// - A record that cannot be read (damaged, or naming slots that are not the main slot's) is logged
//   and removed: it says nothing that can be acted on. Game thread, through IFileSystem::Get().
#pragma once

#include "CoreMinimal.h"

class FSaveMigrationCommit
{
public:
    static constexpr const TCHAR* RecordExtension = TEXT(".migration");

    enum class EState : uint8
    {
        Commit,
        Undo,
    };

    struct FEntry
    {
        FString SlotName;
        bool bDelete = false;
        // The digest of the migrated file (replaced slots only).
        FString Digest;
        bool bHasBackup = false;
    };

    FString MainSlot;
    // The save version the backups are named after.
    FString Version;
    EState State = EState::Commit;
    TArray<FEntry> Entries;

    static FString GetRecordPath(const FString& MainSlot);
    // The digest a record holds of a file's bytes.
    static FString DigestOf(const TArray<uint8>& Bytes);

    // Replaces the record durably; false when it may not survive a crash.
    bool Write() const;
    // Deletes the record and flushes the folder.
    bool Remove() const;
    // Finishes or undoes the commit, then removes the record; false when the record stays.
    bool Settle() const;

    // Reads the record of MainSlot. False when there is none, or it could not be read (OutError
    // says why then).
    static bool Read(const FString& MainSlot, FSaveMigrationCommit& Out, FString& OutError);
    // Settles the record of MainSlot, if any: true when no record is left.
    static bool SettleSlot(const FString& MainSlot);
    // Settles every record in the save folder.
    static void SettleAll();

private:
    bool CanFinish() const;
    bool Finish() const;
    bool Undo() const;
};

/*
 * Stores the commit record of a save migration as a small JSON file and uses it to settle a commit
 * that was cut short. Read accepts a record only after checking its slot names, actions, digests
 * and backup names, because Settle then replaces and deletes files on its word. Settle picks one
 * direction for the whole record: Finish moves the remaining temporary files into place, or Undo
 * copies the backups back. Both compare file digests first, so work that was already done is
 * skipped and a settlement that was itself interrupted can be repeated.
 */
#include "Feature/SaveMigration/SaveMigrationCommit.h"

#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/SaveMigration/SaveMigrationPipeline.h"
#include "Misc/FileSystem.h"
#include "Misc/SecureHash.h"
#include "SaveGame/SaveGameSlots.h"
#include "SaveGame/SaveGameTypes.h"
#include "Serialization/PropertyJson.h"

#include <nlohmann/json.hpp>

DEFINE_LOG_CATEGORY_STATIC(LogSaveMigration, Log, All);

namespace
{
// Upper limit for a record file, checked before it is loaded: 65536 bytes still pass, 65537 do
// not.
constexpr int32 MaxRecordBytes = 64 * 1024;

FString SlotPath(const FString& Slot)
{
    return FSaveGameSlots::GetSlotFilePath(Slot);
}

FString TempPath(const FString& Slot)
{
    return SlotPath(Slot) + SaveGameFormat::TempSuffix;
}

// The digest of a file's bytes; empty when there is no readable file.
FString FileDigest(const FString& Path)
{
    TArray<uint8> Bytes;
    IFileSystem& FileSystem = IFileSystem::Get();
    // The empty result never equals a recorded digest that passed IsDigest, so a missing or
    // unreadable file counts as not matching.
    if (FileSystem.GetPathKind(Path) != EPathKind::File || !FileSystem.LoadFileToArray(Bytes, Path))
    {
        return FString();
    }
    return FSaveMigrationCommit::DigestOf(Bytes);
}

bool IsDigest(const FString& Text)
{
    // A digest is written as two hex characters per byte, so the 16 bytes of an MD5 digest give 32
    // characters. Uppercase letters are refused below.
    if (Text.Len() != 2 * FMD5::DigestSize)
    {
        return false;
    }
    for (const TCHAR Character : Text)
    {
        if (!((Character >= '0' && Character <= '9') || (Character >= 'a' && Character <= 'f')))
        {
            return false;
        }
    }
    return true;
}

bool ReadEntry(const nlohmann::json& In, const FSaveMigrationCommit& Record,
               FSaveMigrationCommit::FEntry& Out, FString& OutError)
{
    // The order of the tests matters: In is const, where operator[] needs an existing key, and
    // get<std::string>() throws on another type. So each field is tested for presence, then for
    // type, before it is read.
    if (!In.is_object() || !In.contains("slot") || !In["slot"].is_string() || !In.contains("action") ||
        !In["action"].is_string() || !In.contains("backup") || !In["backup"].is_boolean())
    {
        OutError = TEXT("an entry is not {\"slot\", \"action\", \"backup\"}");
        return false;
    }
    Out.SlotName = FString(In["slot"].get<std::string>());
    const FString& Main = Record.MainSlot;
    // Limits what a record can touch: an entry may name only the main slot or a side slot derived
    // from it, since Finish and Undo overwrite and delete the files of these slots.
    if (Out.SlotName != Main && Out.SlotName != FProductionSaveSlots::GetStageRunSlotName(Main) &&
        Out.SlotName != FProductionSaveSlots::GetRoguelikeRunSlotName(Main))
    {
        OutError = TEXT("an entry names a slot that is not the main slot or one of its side slots");
        return false;
    }
    const std::string Action = In["action"].get<std::string>();
    Out.bDelete = Action == "delete";
    Out.bHasBackup = In["backup"].get<bool>();
    if (!Out.bDelete)
    {
        Out.Digest = In.contains("digest") && In["digest"].is_string()
                         ? FString(In["digest"].get<std::string>())
                         : FString();
    }
    // An unknown action lands here too: "copy" leaves bDelete false and is not "replace", so it is
    // refused. A "replace" with a missing or malformed digest is refused as well, while a "delete"
    // needs none.
    if ((!Out.bDelete && Action != "replace") || (!Out.bDelete && !IsDigest(Out.Digest)))
    {
        OutError = TEXT("an entry is neither a deletion nor a replacement with its digest");
        return false;
    }
    return true;
}
} // namespace

FString FSaveMigrationCommit::GetRecordPath(const FString& MainSlot)
{
    return FSaveGameSlots::GetSaveGamesDir() / (MainSlot + RecordExtension);
}

FString FSaveMigrationCommit::DigestOf(const TArray<uint8>& Bytes)
{
    return FMD5::HashBytes(Bytes.GetData(), static_cast<uint64>(Bytes.Num()));
}

bool FSaveMigrationCommit::Write() const
{
    nlohmann::json Json;
    Json["slot"] = MainSlot.ToStdString();
    Json["version"] = Version.ToStdString();
    Json["state"] = State == EState::Commit ? "commit" : "undo";
    Json["entries"] = nlohmann::json::array();
    for (const FEntry& Entry : Entries)
    {
        nlohmann::json Item;
        Item["slot"] = Entry.SlotName.ToStdString();
        Item["action"] = Entry.bDelete ? "delete" : "replace";
        // A deletion has no resulting file to compare, so it carries no digest; ReadEntry does not
        // ask for one either.
        if (!Entry.bDelete)
        {
            Item["digest"] = Entry.Digest.ToStdString();
        }
        Item["backup"] = Entry.bHasBackup;
        Json["entries"].push_back(std::move(Item));
    }
    const std::string Text = Json.dump();
    TArray<uint8> Bytes;
    Bytes.Append(reinterpret_cast<const uint8*>(Text.data()), static_cast<int32>(Text.size()));
    const FString Path = GetRecordPath(MainSlot);
    // Any result short of Durable counts as failure, because the pipeline starts replacing slot
    // files on the strength of this answer.
    return IFileSystem::Get().ReplaceFileDurably(Bytes, Path, Path + SaveGameFormat::TempSuffix) ==
           EReplaceResult::Durable;
}

bool FSaveMigrationCommit::Remove() const
{
    IFileSystem& FileSystem = IFileSystem::Get();
    // The folder is flushed so that the deletion itself outlasts a power cut; otherwise a settled
    // record could reappear at the next start.
    return FileSystem.Delete(GetRecordPath(MainSlot), false, true, true) &&
           FileSystem.FlushDirectory(FSaveGameSlots::GetSaveGamesDir());
}

bool FSaveMigrationCommit::Read(const FString& MainSlot, FSaveMigrationCommit& Out, FString& OutError)
{
    OutError.Reset();
    IFileSystem& FileSystem = IFileSystem::Get();
    const FString Path = GetRecordPath(MainSlot);
    // With no record, OutError stays empty. SettleSlot relies on that to tell "nothing to settle"
    // from "a damaged record", as both return false.
    if (FileSystem.GetPathKind(Path) == EPathKind::None)
    {
        return false;
    }
    FString Text;
    nlohmann::json Json;
    if (FileSystem.GetPathKind(Path) != EPathKind::File || FileSystem.FileSize(Path) > MaxRecordBytes ||
        !FileSystem.LoadFileToString(Text, Path))
    {
        OutError = TEXT("it is not a readable file of a few bytes");
        return false;
    }
    if (!FPropertyJson::ParseJson(Text, Json, &OutError, 8))
    {
        return false;
    }
    // The slot stored inside must match the one in the file name, so a record copied or renamed to
    // another slot is refused. Three entries are the most a commit can have: the main slot and its
    // two side slots.
    if (!Json.is_object() || !Json.contains("slot") || !Json["slot"].is_string() ||
        FString(Json["slot"].get<std::string>()) != MainSlot || !Json.contains("version") ||
        !Json["version"].is_string() || !Json.contains("state") || !Json["state"].is_string() ||
        !Json.contains("entries") || !Json["entries"].is_array() || Json["entries"].size() > 3)
    {
        OutError = TEXT("it is not the record of this slot");
        return false;
    }
    FSaveMigrationCommit Record;
    Record.MainSlot = MainSlot;
    Record.Version = FString(Json["version"].get<std::string>());
    const std::string State = Json["state"].get<std::string>();
    if (State != "commit" && State != "undo")
    {
        OutError = TEXT("its state is neither commit nor undo");
        return false;
    }
    Record.State = State == "commit" ? EState::Commit : EState::Undo;
    for (const nlohmann::json& Item : Json["entries"])
    {
        FEntry Entry;
        if (!ReadEntry(Item, Record, Entry, OutError))
        {
            return false;
        }
        FString Reason;
        // The version comes from the file and becomes part of a path, so the backup name built
        // from it has to pass the slot name check. Entries without a backup skip this, as Undo
        // builds no backup path for them.
        if (Entry.bHasBackup &&
            !FSaveGameSlots::IsValidSlotName(
                FSaveMigrationPipeline::GetBackupName(Entry.SlotName, Record.Version), &Reason))
        {
            OutError = FString::Printf(TEXT("its backup name is refused: %s"), *Reason);
            return false;
        }
        if (Record.Entries.ContainsByPredicate([&Entry](const FEntry& Other)
                                               { return Other.SlotName == Entry.SlotName; }))
        {
            OutError = TEXT("it names a slot twice");
            return false;
        }
        Record.Entries.Add(MoveTemp(Entry));
    }
    // Out is written only once the whole record has passed, so a failed read leaves the caller's
    // record as it was.
    Out = MoveTemp(Record);
    return true;
}

bool FSaveMigrationCommit::CanFinish() const
{
    for (const FEntry& Entry : Entries)
    {
        // A replacement can be finished from either place. If the main slot was moved before the
        // crash and a side slot was not, the first matches by its slot file and the second by its
        // temporary file, and the commit can finish. Deletions need no data and cannot block it.
        if (!Entry.bDelete && FileDigest(SlotPath(Entry.SlotName)) != Entry.Digest &&
            FileDigest(TempPath(Entry.SlotName)) != Entry.Digest)
        {
            return false;
        }
    }
    return true;
}

bool FSaveMigrationCommit::Finish() const
{
    IFileSystem& FileSystem = IFileSystem::Get();
    for (const FEntry& Entry : Entries)
    {
        if (Entry.bDelete)
        {
            FProductionSaveSlots::DeleteSlot(Entry.SlotName);
            // What counts is whether the slot is gone, not what DeleteSlot reports, so a slot
            // deleted before the crash passes as well.
            if (FProductionSaveSlots::DoesSlotExist(Entry.SlotName))
            {
                return false;
            }
            continue;
        }
        // A slot that already has the recorded digest was moved before the interruption and its
        // temporary file is gone, so a second move would fail.
        if (FileDigest(SlotPath(Entry.SlotName)) != Entry.Digest &&
            !FileSystem.Move(SlotPath(Entry.SlotName), TempPath(Entry.SlotName), true))
        {
            return false;
        }
    }
    return FileSystem.FlushDirectory(FSaveGameSlots::GetSaveGamesDir());
}

bool FSaveMigrationCommit::Undo() const
{
    IFileSystem& FileSystem = IFileSystem::Get();
    for (const FEntry& Entry : Entries)
    {
        if (!Entry.bHasBackup)
        {
            // The slot had no file before the commit.
            FProductionSaveSlots::DeleteSlot(Entry.SlotName);
            if (FProductionSaveSlots::DoesSlotExist(Entry.SlotName))
            {
                return false;
            }
            continue;
        }
        const FString Backup = FSaveMigrationPipeline::GetBackupFilePath(Entry.SlotName, Version);
        // An empty digest means the backup cannot be read. Stopping here keeps the record, so the
        // undo can be tried again.
        const FString BackupDigest = FileDigest(Backup);
        if (BackupDigest.IsEmpty())
        {
            UE_LOG(LogSaveMigration, Error,
                   TEXT("[RecoverMigration] The backup \"%s\" of \"%s\" cannot be read"), *Backup,
                   *Entry.SlotName);
            return false;
        }
        // The copy is staged through the slot's own temporary path, which overwrites any migrated
        // file still waiting there. A slot that already equals its backup is left alone.
        if (FileDigest(SlotPath(Entry.SlotName)) != BackupDigest &&
            FileSystem.CopyFileDurably(SlotPath(Entry.SlotName), Backup, TempPath(Entry.SlotName)) !=
                EReplaceResult::Durable)
        {
            return false;
        }
    }
    // Leftover temporary files are removed only after every slot is restored; a failure above
    // returns before this loop.
    for (const FEntry& Entry : Entries)
    {
        if (!FileSystem.Delete(TempPath(Entry.SlotName), false, true, true))
        {
            return false;
        }
    }
    return FileSystem.FlushDirectory(FSaveGameSlots::GetSaveGamesDir());
}

bool FSaveMigrationCommit::Settle() const
{
    // A record marked Undo is not tested with CanFinish: some slots may already be restored, and
    // finishing the others would mix old and new saves.
    const bool bFinish = State == EState::Commit && CanFinish();
    // Remove is reached only if the chosen direction succeeded, so a failed settlement leaves the
    // record in place for the next attempt.
    if (!(bFinish ? Finish() : Undo()) || !Remove())
    {
        UE_LOG(
            LogSaveMigration, Error,
            TEXT("[RecoverMigration] The interrupted migration of \"%s\" could not be %s; it is tried again "
                 "at the next start"),
            *MainSlot, bFinish ? TEXT("finished") : TEXT("undone"));
        return false;
    }
    UE_LOG(LogSaveMigration, Warning, TEXT("[RecoverMigration] %s the interrupted migration of \"%s\""),
           bFinish ? TEXT("Finished") : TEXT("Undid"), *MainSlot);
    return true;
}

bool FSaveMigrationCommit::SettleSlot(const FString& MainSlot)
{
    FSaveMigrationCommit Record;
    FString Error;
    if (Read(MainSlot, Record, Error))
    {
        return Record.Settle();
    }
    // No record and no error: the slot has nothing to settle, which counts as success.
    if (Error.IsEmpty())
    {
        return true;
    }
    const FString Path = GetRecordPath(MainSlot);
    UE_LOG(LogSaveMigration, Warning, TEXT("[RecoverMigration] Removed the commit record \"%s\": %s"), *Path,
           *Error);
    IFileSystem::Get().Delete(Path, false, true, true);
    // Success depends on the record being gone, since one that stays would be met again by the
    // next call.
    return IFileSystem::Get().GetPathKind(Path) == EPathKind::None;
}

void FSaveMigrationCommit::SettleAll()
{
    TArray<FString> Names;
    IFileSystem::Get().FindFiles(Names, FSaveGameSlots::GetSaveGamesDir(),
                                 FString(TEXT("*")) + RecordExtension);
    for (const FString& Name : Names)
    {
        // Cuts the extension off to get the slot name: "Slot1.migration" has 15 characters, the
        // extension 10, which leaves "Slot1".
        const FString MainSlot = Name.LeftChop(FString(RecordExtension).Len());
        if (FSaveGameSlots::IsValidSlotName(MainSlot))
        {
            // The result is not used, so one slot that cannot be settled does not keep the others
            // from being tried.
            SettleSlot(MainSlot);
        }
    }
}

/*
 * Brings a main save and its two side saves from their stored version up to the game's version as
 * one unit. Run settles any earlier interrupted commit, loads the saves, backs up their files,
 * applies the selected steps in memory, and writes and verifies temporary files before it touches
 * a slot. A durable commit record then covers the moves and deletions; if one of them fails, the
 * changed slots are copied back from this run's backups. The order is what protects the saves:
 * until the record is written, a failure leaves the slot files as they were.
 */
#include "Feature/SaveMigration/SaveMigrationPipeline.h"

#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/Roguelike/RoguelikeRunSaveGame.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/SaveMigration/SaveMigrationCommit.h"
#include "Feature/SaveMigration/SaveMigrationStep.h"
#include "Feature/SaveMigration/SaveResetRule.h"
#include "Feature/SaveMigration/SaveVersion.h"
#include "Feature/StageRun/StageRunSaveGame.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Misc/FileSystem.h"
#include "SaveGame/SaveGameSerializer.h"
#include "SaveGame/SaveGameSlots.h"
#include "SaveGame/SaveGameTypes.h"

DEFINE_LOG_CATEGORY_STATIC(LogSaveMigration, Log, All);

namespace
{

// Keeps the loaded saves from being collected while the pipeline runs.
class FRootedSaves
{
public:
    FRootedSaves() = default;
    // Copying is disabled because a copy's destructor would take the same saves off the root a
    // second time, possibly while the first holder still needs them.
    FRootedSaves(const FRootedSaves&) = delete;
    FRootedSaves& operator=(const FRootedSaves&) = delete;
    ~FRootedSaves()
    {
        for (USaveGame* Save : Saves)
        {
            Save->RemoveFromRoot();
        }
    }
    void Add(USaveGame* Save)
    {
        // Null is accepted so that Run can pass side saves that may be absent without testing them
        // first.
        if (Save)
        {
            Save->AddToRoot();
            Saves.Add(Save);
        }
    }

private:
    TArray<USaveGame*> Saves;
};

// Reads a side slot without the slots' damaged-file rule: a damaged file is not moved aside here,
// so that it stays in place, is backed up with the others and is restored like them; it simply
// counts as absent (it is not rewritten).
template <class T> T* LoadSideSave(const FString& SlotName)
{
    TArray<uint8> Data;
    // A missing slot or unreadable data gives null without a log line; the warning below is for
    // data that was read but holds no save of type T.
    if (!FProductionSaveSlots::DoesSlotExist(SlotName) ||
        !FSaveGameSlots::LoadDataFromSlot(SlotName, FProductionSaveSlots::UserIndex, Data))
    {
        return nullptr;
    }
    FString Error;
    USaveGame* Save = FSaveGameSerializer::LoadFromBytes(Data, &Error);
    if (T* Typed = Cast<T>(Save))
    {
        return Typed;
    }
    if (Save)
    {
        // The bytes held a valid save of another class. Nobody will use that object, so it is
        // released for collection here.
        Save->MarkAsGarbage();
    }
    UE_LOG(LogSaveMigration, Warning,
           TEXT("[RunMigrationPipeline] Side slot \"%s\" holds no %s save (%s); it is backed up and left as "
                "it is"),
           *SlotName, *T::StaticClass()->GetName(), Error.IsEmpty() ? TEXT("another class") : *Error);
    return nullptr;
}

// One slot file that existed when the backups were made, with its copy's path. A slot without a
// file gets no FBackup, and the commit record marks it as having no backup.
struct FBackup
{
    FString SlotName;
    FString SlotPath;
    FString BackupPath;
};

// One migrated save on its way to disk: serialized to TempPath first and moved over SlotPath
// during the commit. Save is not owned; FRootedSaves keeps it alive in Run.
struct FPendingWrite
{
    const USaveGame* Save = nullptr;
    FString SlotName;
    FString SlotPath;
    FString TempPath;
    // The digest of the bytes written to TempPath.
    FString Digest;
};

// Fills OutBackups with the slots that have a file, then copies them. On a false return some
// copies may already exist, but no slot file has been changed.
bool MakeBackups(const TArray<FString>& SlotNames, const FString& SaveVersion, TArray<FBackup>& OutBackups)
{
    IFileSystem& FileSystem = IFileSystem::Get();
    // Every name is checked before the first copy, so a refused name leaves no partial backup.
    for (const FString& SlotName : SlotNames)
    {
        const FString BackupName = FSaveMigrationPipeline::GetBackupName(SlotName, SaveVersion);
        FString Reason;
        if (!FSaveGameSlots::IsValidSlotName(BackupName, &Reason))
        {
            UE_LOG(LogSaveMigration, Warning,
                   TEXT("[RunMigrationPipeline] Refused backup name for \"%s\": %s"), *SlotName, *Reason);
            return false;
        }
        const FString SlotPath = FSaveGameSlots::GetSlotFilePath(SlotName);
        // The test is on the file, not on whether the save could be loaded, so a damaged side slot
        // is backed up too.
        if (FileSystem.FileExists(SlotPath))
        {
            OutBackups.Add(
                {SlotName, SlotPath, FSaveMigrationPipeline::GetBackupFilePath(SlotName, SaveVersion)});
        }
    }
    for (const FBackup& Backup : OutBackups)
    {
        // A backup counts only once it survives a crash: the migration is about to replace the slot.
        if (FileSystem.CopyFileDurably(Backup.BackupPath, Backup.SlotPath,
                                       Backup.BackupPath + SaveGameFormat::TempSuffix) !=
            EReplaceResult::Durable)
        {
            UE_LOG(LogSaveMigration, Warning, TEXT("[RunMigrationPipeline] Failed to create backup: \"%s\""),
                   *Backup.BackupPath);
            return false;
        }
    }
    return true;
}

bool ApplySteps(const TArray<USaveMigrationStep*>& Steps, FSaveMigrationContext& Context,
                FString& OutFailedVersion)
{
    for (USaveMigrationStep* Step : Steps)
    {
        // Set before the rules run, so that both the reset rules and the step see the version they
        // are working for; it is also the version reported on failure.
        Context.CurrentStepVersion = Step->GetStepVersion();
        bool bApplied = true;
        // A step's reset rules run before the step itself, in their listed order. A null rule or
        // one that fails ends the whole run, and the step is not applied on top of a half-done
        // reset.
        for (USaveResetRule* Rule : Step->ResetRules)
        {
            if (!Rule || !Rule->Apply(Context))
            {
                bApplied = false;
                break;
            }
        }
        if (!bApplied || !Step->ApplyStep(Context))
        {
            OutFailedVersion = Context.CurrentStepVersion;
            UE_LOG(LogSaveMigration, Warning, TEXT("[RunMigrationPipeline] Step %s failed"),
                   *OutFailedVersion);
            return false;
        }
    }
    return true;
}

// Runs on failure paths, where some files may never have been written or were already moved into
// place, so the outcome of each deletion is ignored.
void DeleteTempFiles(const TArray<FPendingWrite>& Writes)
{
    for (const FPendingWrite& Write : Writes)
    {
        IFileSystem::Get().Delete(Write.TempPath, false, false, true);
    }
}

// Writes, flushes, reads back and checks the temporary file of every save.
bool WriteTempFiles(TArray<FPendingWrite>& Writes)
{
    IFileSystem& FileSystem = IFileSystem::Get();
    for (FPendingWrite& Write : Writes)
    {
        TArray<uint8> Bytes;
        TArray<uint8> ReadBack;
        FString Error;
        // Each part runs only if the one before succeeded. The file is flushed before it is read
        // back, and the record written later relies on these files still being there after a
        // crash.
        const bool bWritten = FSaveGameSerializer::SaveToBytes(Write.Save, Bytes) &&
                              FileSystem.SaveArrayToFile(Bytes, Write.TempPath) &&
                              FileSystem.FlushFile(Write.TempPath) &&
                              FileSystem.LoadFileToArray(ReadBack, Write.TempPath);
        // Two separate checks: the bytes on disk equal the bytes that were serialized, and those
        // bytes load as a save again. The second catches data that was written faithfully but
        // cannot be read.
        if (!bWritten || !(ReadBack == Bytes) || !FSaveGameSerializer::LoadFromBytes(ReadBack, &Error))
        {
            UE_LOG(LogSaveMigration, Warning,
                   TEXT("[RunMigrationPipeline] Failed to write and verify \"%s\""), *Write.TempPath);
            return false;
        }
        // Taken after verification, so the digest in the commit record describes bytes known to be
        // on disk.
        Write.Digest = FSaveMigrationCommit::DigestOf(Bytes);
    }
    return true;
}

// The record of the commit about to start: every slot it replaces or deletes, and which of them
// this run backed up.
FSaveMigrationCommit MakeCommitRecord(const FString& SlotName, const FString& SaveVersion,
                                      const TArray<FPendingWrite>& Writes, const TArray<FString>& Deletions,
                                      const TArray<FBackup>& Backups)
{
    FSaveMigrationCommit Record;
    Record.MainSlot = SlotName;
    Record.Version = SaveVersion;
    // An entry without a backup tells an undo to delete the slot, so this has to reflect the
    // backups this run made and not old backup files in the folder.
    const auto HasBackup = [&Backups](const FString& Slot) {
        return Backups.ContainsByPredicate([&Slot](const FBackup& Backup)
                                           { return Backup.SlotName == Slot; });
    };
    for (const FPendingWrite& Write : Writes)
    {
        Record.Entries.Add({Write.SlotName, false, Write.Digest, HasBackup(Write.SlotName)});
    }
    for (const FString& Slot : Deletions)
    {
        Record.Entries.Add({Slot, true, FString(), HasBackup(Slot)});
    }
    return Record;
}
} // namespace

FString FSaveMigrationPipeline::GetBackupName(const FString& SlotName, const FString& SaveVersion)
{
    // The full file name is formatted and its extension cut off, because the slot name check works
    // on names without one. Slot "Main" at version "1.0.0" gives "Main_backup_1.0.0.bak" and then
    // "Main_backup_1.0.0"; GetBackupFilePath adds the extension again.
    const FString FileName = FString::Printf(TEXT("%s_backup_%s.bak"), *SlotName, *SaveVersion);
    return FileName.LeftChop(FString(BackupExtension).Len());
}

FString FSaveMigrationPipeline::GetBackupFilePath(const FString& SlotName, const FString& SaveVersion)
{
    return FSaveGameSlots::GetSaveGamesDir() / (GetBackupName(SlotName, SaveVersion) + BackupExtension);
}

bool FSaveMigrationPipeline::IsSuccess(ESaveMigrationPipelineResult Result)
{
    // NothingToMigrate is a success because the save can be used as it stands; every other result
    // counts as a failure.
    return Result == ESaveMigrationPipelineResult::Migrated ||
           Result == ESaveMigrationPipelineResult::NothingToMigrate;
}

// Picks the steps newer than the save and not newer than the game, oldest first. For a save at
// 1.0.0 and a game at 1.2.0, steps 1.0.0, 1.1.0, 1.2.0 and 1.3.0 are cut down to 1.1.0 and 1.2.0.
// Null steps and steps without a valid target version are skipped silently.
TArray<USaveMigrationStep*> FSaveMigrationPipeline::SelectSteps(const TArray<USaveMigrationStep*>& Steps,
                                                                const FString& SaveVersion,
                                                                const FString& GameVersion)
{
    TArray<USaveMigrationStep*> Selected;
    for (USaveMigrationStep* Step : Steps)
    {
        if (!Step || !Step->HasValidTargetVersion())
        {
            continue;
        }
        const FString StepVersion = Step->GetStepVersion();
        if (FSaveVersion::CompareGameVersions(StepVersion, SaveVersion) == EVersionCompareResult::Newer &&
            FSaveVersion::CompareGameVersions(StepVersion, GameVersion) != EVersionCompareResult::Newer)
        {
            Selected.Add(Step);
        }
    }
    // The sort is stable, so steps with the same version keep the order of the input list. The
    // predicate takes references because TArray dereferences pointer elements when sorting.
    Selected.StableSort(
        [](const USaveMigrationStep& A, const USaveMigrationStep& B)
        {
            return FSaveVersion::CompareGameVersions(A.GetStepVersion(), B.GetStepVersion()) ==
                   EVersionCompareResult::Older;
        });
    return Selected;
}

// Runs the whole migration of one main slot. Each failure returns early with a result that tells
// how far it got; SlotsWithMigratedData is filled only when slots may hold migrated data that
// could not be put back.
FSaveMigrationPipelineOutcome FSaveMigrationPipeline::Run(const FString& SlotName,
                                                          const TArray<USaveMigrationStep*>& Steps,
                                                          const FString& GameVersion)
{
    FSaveMigrationPipelineOutcome Outcome;
    // An earlier commit of these slots that was cut short is settled first: no new one starts
    // over slots that are half migrated.
    if (!FSaveMigrationCommit::SettleSlot(SlotName))
    {
        Outcome.Result = ESaveMigrationPipelineResult::RestoreFailed;
        // It is not known here which slots the interrupted commit had reached, so all three are
        // reported.
        Outcome.SlotsWithMigratedData = {SlotName, UStageRunSubsystem::GetSideSlotName(SlotName),
                                         URoguelikeSubsystem::GetSideSlotName(SlotName)};
        return Outcome;
    }
    if (!FProductionSaveSlots::DoesSlotExist(SlotName))
    {
        return Outcome;
    }
    UMainSaveGame* MainSave = UMainSaveGame::LoadFromSlot(SlotName);
    if (!MainSave)
    {
        UE_LOG(LogSaveMigration, Warning, TEXT("[RunMigrationPipeline] Failed to load save: \"%s\""),
               *SlotName);
        return Outcome;
    }
    FRootedSaves Rooted;
    Rooted.Add(MainSave);

    // Kept from before the migration, because SaveGameVersion is overwritten further down while
    // the backup names, the step selection and the commit record need the old version.
    Outcome.SaveVersion = MainSave->SaveGameVersion;
    // A save that is not older than the game is left alone, which covers an equal version as well
    // as a save from a newer game.
    if (FSaveVersion::CompareGameVersions(Outcome.SaveVersion, GameVersion) != EVersionCompareResult::Older)
    {
        Outcome.Result = ESaveMigrationPipelineResult::NothingToMigrate;
        return Outcome;
    }

    // These names have to match the ones FSaveMigrationCommit::Read accepts for the main slot. If
    // they differed, a record left by a crash would be refused and removed instead of settled.
    const FString StageRunSlot = UStageRunSubsystem::GetSideSlotName(SlotName);
    const FString RunSlot = URoguelikeSubsystem::GetSideSlotName(SlotName);
    FSaveMigrationContext Context;
    Context.MainSave = MainSave;
    Context.StageRunSave = LoadSideSave<UStageRunSaveGame>(StageRunSlot);
    Context.RunSave = LoadSideSave<URoguelikeRunSaveGame>(RunSlot);
    // Rooted before any step runs, since a step may create objects and so lead to a collection
    // while only the context points to these saves.
    Rooted.Add(Context.StageRunSave);
    Rooted.Add(Context.RunSave);

    TArray<FBackup> Backups;
    // The backups are made before the steps, under the old version, and include side slots whose
    // contents could not be loaded.
    if (!MakeBackups({SlotName, StageRunSlot, RunSlot}, Outcome.SaveVersion, Backups))
    {
        Outcome.Result = ESaveMigrationPipelineResult::BackupFailed;
        return Outcome;
    }

    const TArray<USaveMigrationStep*> Selected = SelectSteps(Steps, Outcome.SaveVersion, GameVersion);
    if (!ApplySteps(Selected, Context, Outcome.FailedStepVersion))
    {
        // The steps changed only the saves in memory, so there is nothing to restore. The report
        // entries gathered up to the failing step are still handed on.
        Outcome.ReportEntries = Context.ReportEntries;
        Outcome.Result = ESaveMigrationPipelineResult::StepFailed;
        return Outcome;
    }
    // The version is raised even when no step was selected, and the save is then written like any
    // other, so the next run finds it up to date.
    MainSave->SaveGameVersion = GameVersion;
    Outcome.ReportEntries = Context.ReportEntries;

    TArray<FPendingWrite> Writes;
    const auto AddWrite = [&Writes](const USaveGame* Save, const FString& Slot)
    {
        const FString SlotPath = FSaveGameSlots::GetSlotFilePath(Slot);
        Writes.Add({Save, Slot, SlotPath, SlotPath + SaveGameFormat::TempSuffix, FString()});
    };
    AddWrite(MainSave, SlotName);
    // The delete flag wins over a loaded save, so a slot ends up in Writes or in Deletions but
    // never in both. A side save that is absent or damaged and not flagged is in neither and its
    // file stays untouched.
    if (!Context.bDeleteStageRunSave && Context.StageRunSave)
    {
        AddWrite(Context.StageRunSave, StageRunSlot);
    }
    if (!Context.bDeleteRunSave && Context.RunSave)
    {
        AddWrite(Context.RunSave, RunSlot);
    }
    TArray<FString> Deletions;
    if (Context.bDeleteStageRunSave)
    {
        Deletions.Add(StageRunSlot);
    }
    if (Context.bDeleteRunSave)
    {
        Deletions.Add(RunSlot);
    }

    if (!WriteTempFiles(Writes))
    {
        DeleteTempFiles(Writes);
        Outcome.Result = ESaveMigrationPipelineResult::CommitFailed;
        return Outcome;
    }
    // The commit record is durable before the first slot file changes: a start after a crash
    // during the commit finishes it or undoes it.
    FSaveMigrationCommit Record = MakeCommitRecord(SlotName, Outcome.SaveVersion, Writes, Deletions, Backups);
    if (!Record.Write())
    {
        UE_LOG(LogSaveMigration, Warning,
               TEXT("[RunMigrationPipeline] Failed to write the commit record of \"%s\""), *SlotName);
        // A write that was not durable may still have left a record on disk. It is removed so that
        // the next start does not finish a commit that was reported as failed.
        Record.Remove();
        DeleteTempFiles(Writes);
        Outcome.Result = ESaveMigrationPipelineResult::CommitFailed;
        return Outcome;
    }

    // Commit. Changed: the slots whose files now differ from their backups.
    IFileSystem& FileSystem = IFileSystem::Get();
    TArray<FString> Changed;
    bool bCommitted = true;
    for (const FPendingWrite& Write : Writes)
    {
        if (!FileSystem.Move(Write.SlotPath, Write.TempPath, true))
        {
            UE_LOG(LogSaveMigration, Warning, TEXT("[RunMigrationPipeline] Failed to commit \"%s\""),
                   *Write.SlotPath);
            bCommitted = false;
            break;
        }
        // Added only after the move succeeded, so the undo below restores just the slots that were
        // really replaced.
        Changed.Add(Write.SlotName);
    }
    // Deletions come after all the replacements, and the loop does not start if one of those
    // failed.
    for (int32 Index = 0; bCommitted && Index < Deletions.Num(); ++Index)
    {
        const FString& Slot = Deletions[Index];
        // A side slot that was already empty needs no deletion and is not listed in Changed, as
        // there would be nothing to restore.
        if (!FProductionSaveSlots::DoesSlotExist(Slot))
        {
            continue;
        }
        // The slot is gone even when only the folder flush after the delete failed.
        FProductionSaveSlots::DeleteSlot(Slot);
        if (FProductionSaveSlots::DoesSlotExist(Slot))
        {
            UE_LOG(LogSaveMigration, Warning, TEXT("[RunMigrationPipeline] Failed to delete \"%s\""), *Slot);
            bCommitted = false;
            break;
        }
        Changed.Add(Slot);
    }
    if (bCommitted)
    {
        // Without the flush the record stays, and the next start confirms the migrated files.
        if (!FileSystem.FlushDirectory(FSaveGameSlots::GetSaveGamesDir()))
        {
            UE_LOG(
                LogSaveMigration, Warning,
                TEXT("[RunMigrationPipeline] The migrated save is in place but may not survive a power cut"));
        }
        else if (!Record.Remove())
        {
            UE_LOG(LogSaveMigration, Warning,
                   TEXT("[RunMigrationPipeline] The commit record of \"%s\" stays until the next start"),
                   *SlotName);
        }
        // With no step selected the commit only raised the stored version, so the result is
        // NothingToMigrate even though the main slot was rewritten.
        Outcome.Result = Selected.IsEmpty() ? ESaveMigrationPipelineResult::NothingToMigrate
                                            : ESaveMigrationPipelineResult::Migrated;
        return Outcome;
    }

    // Put back what this run changed, from the backups this run made; older backups of another
    // run are never used. The record says so first: a crash during the undo is undone at the next
    // start, never finished.
    Record.State = FSaveMigrationCommit::EState::Undo;
    Record.Write();
    DeleteTempFiles(Writes);
    for (const FString& Slot : Changed)
    {
        const FBackup* Backup =
            Backups.FindByPredicate([&Slot](const FBackup& Entry) { return Entry.SlotName == Slot; });
        // A restore that is not durable may come back as the migrated file after a crash.
        if (!Backup || FileSystem.CopyFileDurably(Backup->SlotPath, Backup->BackupPath,
                                                  Backup->SlotPath + SaveGameFormat::TempSuffix) !=
                           EReplaceResult::Durable)
        {
            UE_LOG(LogSaveMigration, Error, TEXT("[RunMigrationPipeline] Failed to restore \"%s\""), *Slot);
            Outcome.SlotsWithMigratedData.Add(Slot);
        }
    }
    // A record that stays has the next start try the undo again.
    if (Outcome.SlotsWithMigratedData.IsEmpty())
    {
        // Removed only when every changed slot is back; the record would otherwise no longer be
        // there to drive another undo.
        Record.Remove();
    }
    // CommitFailed means the old files are in place again; RestoreFailed means at least one slot
    // may still hold migrated data.
    Outcome.Result = Outcome.SlotsWithMigratedData.IsEmpty() ? ESaveMigrationPipelineResult::CommitFailed
                                                             : ESaveMigrationPipelineResult::RestoreFailed;
    return Outcome;
}

// Needs no slot name, as it goes through the records in the save folder. Run settles its own slot
// as well, so a migration does not depend on this having been called first.
void FSaveMigrationPipeline::RecoverInterruptedCommits()
{
    FSaveMigrationCommit::SettleAll();
}

FText FSaveMigrationPipeline::GetFailureTitle()
{
    return NSLOCTEXT("SaveMigration", "FailedTitle", "Update Failed");
}

// Only RestoreFailed gets the message that lists slots; any other result gets the "left unchanged"
// text, so call this for failed outcomes only.
FText FSaveMigrationPipeline::GetFailureMessage(const FSaveMigrationPipelineOutcome& Outcome)
{
    if (Outcome.Result != ESaveMigrationPipelineResult::RestoreFailed)
    {
        return NSLOCTEXT("SaveMigration", "FailedMessage",
                         "The save could not be updated and was left unchanged.");
    }
    // The slot names replace {0} as one comma-separated text, so two slots A and B appear as "A,
    // B".
    return FText::Format(NSLOCTEXT("SaveMigration", "RestoreFailedMessage",
                                   "The save could not be updated, and its backup could not be put back in "
                                   "place. These save files may hold partly updated data: {0}"),
                         FText::FromString(FString::Join(Outcome.SlotsWithMigratedData, TEXT(", "))));
}

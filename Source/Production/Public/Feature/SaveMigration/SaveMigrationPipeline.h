// FSaveMigrationPipeline: migrates one main slot and its two run side slots to the game version
// with the data-driven migration steps, as one transaction over the files of the save folder.
//
// Rules a caller must know:
// - Run works through IFileSystem::Get() and the engine's save-game serialisation; game thread,
//   synchronous. It loads the saves, backs up every slot file that exists as
//   "<slot>_backup_<save version>.bak", applies the steps in memory, writes each changed save to
//   "<slot>.sav.tmp", reads it back and checks it, then moves the temporary files over the slot
//   files and deletes the run slots a step ended.
// - Nothing is written before every step succeeded. When committing fails, only the slots this
//   run changed are put back, and only from the backups this run made; a slot that cannot be put
//   back is named in the outcome (SlotsWithMigratedData). Backup files are never deleted.
// - A backup name is a slot name: one the slot-name check refuses fails the backup before any
//   file is copied.
// - The commit is one step for all three slots: a commit record beside them ("<slot>.migration")
//   is made durable before the first slot file is replaced and removed after the last (or after
//   an undo). RecoverInterruptedCommits, run at start, finishes or undoes every commit a crash or a
//   kill cut short; Run settles its slot's record first and, when that fails, migrates nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/SaveMigration/SaveMigrationTypes.h"

class USaveMigrationStep;

class PRODUCTION_API FSaveMigrationPipeline
{
public:
    // Backups are "%s_backup_%s.bak": slot name, the save's version as stored.
    static constexpr const TCHAR* BackupExtension = TEXT(".bak");

    static FSaveMigrationPipelineOutcome
    Run(const FString& SlotName, const TArray<USaveMigrationStep*>& Steps, const FString& GameVersion);
    // Settles the commit record of every slot in the save folder (see above).
    static void RecoverInterruptedCommits();

    // The backup's name (without extension) of a slot for a save version.
    static FString GetBackupName(const FString& SlotName, const FString& SaveVersion);
    static FString GetBackupFilePath(const FString& SlotName, const FString& SaveVersion);

    // The steps that apply between the two versions, in version order (listed order among
    // steps of the same version).
    static TArray<USaveMigrationStep*> SelectSteps(const TArray<USaveMigrationStep*>& Steps,
                                                   const FString& SaveVersion, const FString& GameVersion);

    // What the player is told after a failed migration: the save was left unchanged, or, when
    // restoring failed, which slots may hold updated data.
    static FText GetFailureTitle();
    static FText GetFailureMessage(const FSaveMigrationPipelineOutcome& Outcome);
    // Migrated or NothingToMigrate: the save can be loaded.
    static bool IsSuccess(ESaveMigrationPipelineResult Result);
};

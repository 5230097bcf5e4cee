// The vocabulary of save versions and save migration: how two version strings compare, what the
// front end learns about a save, how a migration ended and what it did.
//
// Rules a caller must know:
// - Version strings have four numeric parts (major.minor.patch.build); the build part may be the
//   placeholder "{build}" and is never compared.
// - FSaveMigrationContext lives only while one migration runs; rules and steps change the saves
//   it holds in memory, the pipeline decides what reaches the disk.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "UObject/ObjectMacros.h"

class UMainSaveGame;
class UStageRunSaveGame;
class URoguelikeRunSaveGame;
struct FGameplayTag;

// The result of comparing version A with version B: Older means A is older than B.
enum class EVersionCompareResult : uint8
{
    Same = 0,
    Older = 1,
    Newer = 2,
    Invalid = 3,
};
DECLARE_ENUM(EVersionCompareResult)

enum class ESaveMigrationStatus : uint8
{
    UpToDate = 0,
    NeedsMigration = 1,
    NewerVersion = 2,
    MigrationFailed = 3,
    SaveInvalid = 4,
    Obsolete = 5,
};
DECLARE_ENUM(ESaveMigrationStatus)

// What the migration prompt tells the front end.
enum class ESaveMigrationPromptResult : uint8
{
    Ready = 0,
    Migrated = 1,
    Declined = 2,
    MigrationFailed = 3,
    NotLoadable = 4,
};
DECLARE_ENUM(ESaveMigrationPromptResult)

enum class ESaveMigrationPipelineResult : uint8
{
    Migrated = 0,
    NothingToMigrate = 1,
    LoadFailed = 2,
    BackupFailed = 3,
    StepFailed = 4,
    CommitFailed = 5,
    RestoreFailed = 6,
};
DECLARE_ENUM(ESaveMigrationPipelineResult)

struct PRODUCTION_API SaveMigrationReportEntry
{
    DECLARE_STRUCT(SaveMigrationReportEntry)
    FString StepVersion;
    FText Description;
    int32 RefundedExp = 0;
};

struct PRODUCTION_API SaveMigrationReport
{
    DECLARE_STRUCT(SaveMigrationReport)
    TArray<SaveMigrationReportEntry> Entries;
};

// What every reset rule and step of one migration works on.
struct PRODUCTION_API FSaveMigrationContext
{
    UMainSaveGame* MainSave = nullptr;
    UStageRunSaveGame* StageRunSave = nullptr;
    URoguelikeRunSaveGame* RunSave = nullptr;
    TArray<SaveMigrationReportEntry> ReportEntries;
    FString CurrentStepVersion;
    bool bDeleteStageRunSave = false;
    bool bDeleteRunSave = false;

    // Pays Amount of the permanent currency Exp into the main save and reports it. False without
    // a main save or for a negative amount; true without change for 0.
    bool AddRefund(int32 Amount, const FText& Reason);
    // Takes an owned skill away from the main save, out of every equipped list too. True when
    // the skill was owned and not temporary (so its cost is owed back); false, without change,
    // when it is not owned.
    bool RemoveOwnedSkill(const FGameplayTag& Tag);
    // Appends a report entry for the step being applied.
    void AddReportEntry(const FText& Description, int32 RefundedExp);
};

// How a run of the migration pipeline ended.
struct PRODUCTION_API FSaveMigrationPipelineOutcome
{
    ESaveMigrationPipelineResult Result = ESaveMigrationPipelineResult::LoadFailed;
    FString SaveVersion;
    FString FailedStepVersion;
    TArray<SaveMigrationReportEntry> ReportEntries;
    // After RestoreFailed: the slots whose files may hold migrated (or deleted) data, because
    // their backup could not be put back.
    TArray<FString> SlotsWithMigratedData;
};

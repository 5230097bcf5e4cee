// Save versions: reading, comparing and showing version strings, the migration status of a
// save, the purge of obsolete saves and the library migration with its rollback.
#include "../GameCore/GameCoreTestSupport.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Logging/LogCapture.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveGameSlots.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Section and key path shared by FVersionTestScope and the start-up test. Unloading GGameIni
// removes the value again, after which GetProjectVersion answers empty.
constexpr const TCHAR* ProjectSettings = TEXT("/Script/EngineSettings.GeneralProjectSettings");
constexpr const TCHAR* GameVersion = TEXT("0.9.2.1375");

// A save folder in memory, the project version and the purge settings of one test.
class FVersionTestScope
{
public:
    // Members are initialised in declaration order, so the saved folder and both purge settings
    // are read before the body or a test changes them. A null ProjectVersion sets up a game
    // without a version; the default argument gives the normal one.
    explicit FVersionTestScope(const TCHAR* ProjectVersion = GameVersion,
                               EMemoryDurability Durability = EMemoryDurability::Immediate)
        : FileSystem(Durability), Scoped(FileSystem), PreviousSavedDir(FPaths::ProjectSavedDir()),
          Config(GetMutableDefault<UConfigGame>()), bForceDelete(Config->bForceDeleteOlderVersion),
          OlderVersion(Config->OlderVersionToDelete)
    {
        FPaths::SetSavedDir(TEXT("/Saved/"));
        if (ProjectVersion)
        {
            GConfig->SetString(ProjectSettings, TEXT("ProjectVersion"), ProjectVersion, GGameIni);
        }
        else
        {
            // Whatever read the game configuration before (the tag registry does on first use)
            // may have left the project's version in it.
            GConfig->UnloadConfig(GGameIni);
        }
    }
    // The saved folder, the game configuration and the config object are process-wide, so whatever
    // stays changed here would reach the next test. The version is dropped by unloading GGameIni
    // instead of being put back to an earlier value.
    ~FVersionTestScope()
    {
        GConfig->UnloadConfig(GGameIni);
        Config->bForceDeleteOlderVersion = bForceDelete;
        Config->OlderVersionToDelete = OlderVersion;
        FPaths::SetSavedDir(PreviousSavedDir);
    }
    // A copy would restore the same global state a second time when it is destroyed.
    FVersionTestScope(const FVersionTestScope&) = delete;
    FVersionTestScope& operator=(const FVersionTestScope&) = delete;

    // Declared before Scoped, which is built from it, so that it is also destroyed after it.
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scoped;
    // Each scope has its own capture. Loops that build a scope per case therefore can't pass on a
    // message logged by an earlier case.
    FScopedLogCapture Log;

private:
    FString PreviousSavedDir;

public:
    // This is the class default object, not a private copy, which is why the destructor has to
    // restore it. It must stay declared above bForceDelete and OlderVersion, whose initialisers
    // read through it.
    UConfigGame* Config;

private:
    bool bForceDelete;
    FString OlderVersion;
};

// PlayedTime is a marker value: the migration test expects the same 42 afterwards, which shows
// that the contents survive along with the new version.
UMainSaveGame* MakeSave(const FString& Version, bool bMigrationFailed = false)
{
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    Save->SaveGameVersion = Version;
    Save->bMigrationFailed = bMigrationFailed;
    Save->PlayedTime = 42.0f;
    return Save;
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves this helper but not the
// calling test. A test whose write failed therefore goes on and fails again at its own checks.
void WriteSave(const TCHAR* Slot, const FString& Version, bool bMigrationFailed = false)
{
    ASSERT_TRUE(FSaveGameSlots::SaveGameToSlot(MakeSave(Version, bMigrationFailed), Slot, 0));
}

// The cast gives null when the slot loads nothing or holds another class, so callers check for
// null before reading fields.
UMainSaveGame* LoadSave(const TCHAR* Slot)
{
    return Cast<UMainSaveGame>(FSaveGameSlots::LoadGameFromSlot(Slot, 0));
}

// The result of the load is not passed on; callers judge by comparing the bytes with a copy taken
// earlier.
TArray<uint8> ReadFile(const FString& Path)
{
    TArray<uint8> Bytes;
    IFileSystem::Get().LoadFileToArray(Bytes, Path);
    return Bytes;
}
} // namespace

// The empty string is the answer for an unreadable version, and the purge test below relies on
// that to tell readable versions from others.
TEST(SaveVersion, NormalizeKeepsFourNumericPartsAndReadsTheBuildPlaceholderAsZero)
{
    struct FCase
    {
        const TCHAR* Version;
        const TCHAR* Expected;
    };
    const FCase Cases[] = {
        {TEXT("0.9.2.1375"), TEXT("0.9.2.1375")},
        {TEXT("0.9.2.{build}"), TEXT("0.9.2.0")},
        {TEXT("0.9.2.{BUILD}"), TEXT("0.9.2.0")},
        {TEXT("0.9.2"), TEXT("")},
        {TEXT("0.9.2.1.5"), TEXT("")},
        {TEXT("0..2.1"), TEXT("")},
        {TEXT("0.9.2."), TEXT("")},
        {TEXT("0.x.2.1"), TEXT("")},
        {TEXT("0.9.2.build"), TEXT("")},
        {TEXT("0.9.{build}.1"), TEXT("")},
        {TEXT("-1.9.2.1"), TEXT("")},
        {TEXT("../../x.y"), TEXT("")},
        {TEXT(""), TEXT("")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(UGameLibrarySystem::NormalizeGameVersion(Case.Version), FString(Case.Expected))
            << Case.Version;
    }
}

TEST(SaveVersion, CompareUsesTheFirstThreePartsAsNumbers)
{
    struct FCase
    {
        const TCHAR* A;
        const TCHAR* B;
        EVersionCompareResult Expected;
        bool bOlder;
    };
    // 0.8 against 0.10 would come out wrong as text, since "8" sorts after "1". Leading zeros
    // don't count, so 002 equals 2. The twenty-digit part is larger than a 64-bit integer can hold
    // and must still rank above 1 instead of wrapping round.
    const FCase Cases[] = {
        {TEXT("0.8.0.1"), TEXT("0.8.0.7"), EVersionCompareResult::Same, false},
        {TEXT("0.8.0.0"), TEXT("0.10.0.0"), EVersionCompareResult::Older, true},
        {TEXT("0.9.0.{build}"), TEXT("0.8.5.0"), EVersionCompareResult::Newer, false},
        {TEXT("1.0.0.0"), TEXT("0.99.99.99"), EVersionCompareResult::Newer, false},
        {TEXT("0.9.002.0"), TEXT("0.9.2.0"), EVersionCompareResult::Same, false},
        {TEXT("0.9.2.0"), TEXT("0.9.002.0"), EVersionCompareResult::Same, false},
        {TEXT("0.9.99999999999999999999.0"), TEXT("0.9.1.0"), EVersionCompareResult::Newer, false},
        {TEXT("0.8"), TEXT("0.8.0.0"), EVersionCompareResult::Invalid, true},
        {TEXT("not a version"), TEXT("0.8.0.0"), EVersionCompareResult::Invalid, true},
        {TEXT("0.8.0.0"), TEXT("not a version"), EVersionCompareResult::Invalid, false},
        {TEXT(""), TEXT(""), EVersionCompareResult::Invalid, false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(UGameLibrarySystem::CompareGameVersions(Case.A, Case.B), Case.Expected)
            << Case.A << " " << Case.B;
        // This is not simply "the comparison said Older". An unreadable first version counts as
        // older than a readable second one, while an unreadable second version gives false. Code
        // that deletes saves must therefore check readability as well, or "0.8" would pass as old.
        EXPECT_EQ(UGameLibrarySystem::IsVersionOlderThan(Case.A, Case.B), Case.bOlder)
            << Case.A << " " << Case.B;
    }
}

TEST(SaveVersion, DisplayTextShowsThreePartsOrUnknown)
{
    EXPECT_EQ(UGameLibrarySystem::GetVersionDisplayText(TEXT("0.9.2.1375")).ToString(),
              FString(TEXT("v0.9.2")));
    // Display is more lenient than NormalizeGameVersion: two parts are shown as they are, although
    // a comparison treats such a string as invalid.
    EXPECT_EQ(UGameLibrarySystem::GetVersionDisplayText(TEXT("1.2")).ToString(), FString(TEXT("v1.2")));
    EXPECT_EQ(UGameLibrarySystem::GetVersionDisplayText(TEXT("")).ToString(), FString(TEXT("Unknown")));
    // Dots alone leave no part to show, so the result must not be a bare "v".
    EXPECT_EQ(UGameLibrarySystem::GetVersionDisplayText(TEXT("..")).ToString(), FString(TEXT("Unknown")));
}

TEST(SaveVersion, StatusOfASaveAgainstTheProjectVersion)
{
    struct FCase
    {
        const TCHAR* SaveVersion;
        bool bMigrationFailed;
        bool bPurge;
        ESaveMigrationStatus Expected;
    };
    const FCase Cases[] = {
        {TEXT("0.9.2.7"), false, true, ESaveMigrationStatus::UpToDate},
        {TEXT("0.9.1.0"), false, true, ESaveMigrationStatus::NeedsMigration},
        {TEXT("0.9.1.0"), true, true, ESaveMigrationStatus::MigrationFailed},
        {TEXT("0.9.3.0"), false, true, ESaveMigrationStatus::NewerVersion},
        {TEXT("0.9.2"), false, true, ESaveMigrationStatus::SaveInvalid},
        {TEXT("0.9.2.{build}"), false, true, ESaveMigrationStatus::UpToDate},
        {TEXT("0.8.0.9"), false, true, ESaveMigrationStatus::NeedsMigration},
        {TEXT("0.7.9.0"), false, true, ESaveMigrationStatus::Obsolete},
        {TEXT("0.7.9.0"), false, false, ESaveMigrationStatus::NeedsMigration},
        // An empty version says nothing about the save's age: reported, never purged.
        {TEXT(""), false, true, ESaveMigrationStatus::SaveInvalid},
        {TEXT(""), false, false, ESaveMigrationStatus::SaveInvalid},
    };
    // One scope serves the whole table, because the status is worked out from the object and no
    // slot is written.
    FVersionTestScope Scope;
    for (const FCase& Case : Cases)
    {
        Scope.Config->bForceDeleteOlderVersion = Case.bPurge;
        EXPECT_EQ(
            UGameLibrarySystem::GetSaveMigrationStatus(MakeSave(Case.SaveVersion, Case.bMigrationFailed)),
            Case.Expected)
            << "version \"" << Case.SaveVersion << "\" purge " << Case.bPurge;
    }
    // A null save is answered like an unreadable one, but it also leaves a log line, so the two
    // can be told apart.
    EXPECT_EQ(UGameLibrarySystem::GetSaveMigrationStatus(nullptr), ESaveMigrationStatus::SaveInvalid);
    EXPECT_TRUE(Scope.Log.Contains(TEXT("[GetSaveMigrationStatus] Save is null")));
}

TEST(SaveVersion, WithoutAProjectVersionEverySaveIsInvalidAndNoneIsPurged)
{
    FVersionTestScope Scope(nullptr);
    // Without this precondition a version left over from elsewhere would make the checks below
    // test the ordinary case.
    ASSERT_TRUE(UGameLibrarySystem::GetProjectVersion().IsEmpty());
    // A readable save version is invalid here too, since there is nothing to compare it with.
    for (const TCHAR* Version : {TEXT("0.9.2.0"), TEXT("")})
    {
        EXPECT_EQ(UGameLibrarySystem::GetSaveMigrationStatus(MakeSave(Version)),
                  ESaveMigrationStatus::SaveInvalid);
    }
    WriteSave(TEXT("Slot1"), TEXT(""));
    // Even with a retry requested, the slot stays: a missing project version must not cost the
    // player a save.
    EXPECT_EQ(UGameLibrarySystem::TryMigrateSave(TEXT("Slot1"), true), ESaveMigrationStatus::SaveInvalid);
    EXPECT_TRUE(FSaveGameSlots::DoesSaveGameExist(TEXT("Slot1"), 0));
}

TEST(SaveVersion, PurgeDeletesOnlySavesOfAReadableOlderVersion)
{
    struct FCase
    {
        const TCHAR* Version;
        bool bPurge;
        bool bDeleted;
    };
    // Deletion needs the switch on and a readable version below 0.8.0.0. "0.7" looks older but has
    // two parts, so it is kept like the empty string and "garbage".
    const FCase Cases[] = {
        {TEXT("0.7.9.0"), true, true}, {TEXT("0.7.9.0"), false, false}, {TEXT("0.8.0.9"), true, false},
        {TEXT(""), true, false},       {TEXT("0.7"), true, false},      {TEXT("garbage"), true, false},
    };
    for (const FCase& Case : Cases)
    {
        FVersionTestScope Scope;
        Scope.Config->bForceDeleteOlderVersion = Case.bPurge;
        WriteSave(TEXT("Slot1"), Case.Version);
        const FString Backup = UGameLibrarySystem::GetLibraryBackupFilePath(TEXT("Slot1"));
        // The backup is planted so that the checks can show it shares the fate of its slot:
        // removed with a purged save, left alone beside a kept one.
        ASSERT_TRUE(IFileSystem::Get().SaveStringToFile(TEXT("old backup"), Backup));

        EXPECT_EQ(UGameLibrarySystem::PurgeObsoleteSave(TEXT("Slot1")), Case.bDeleted) << Case.Version;
        EXPECT_EQ(FSaveGameSlots::DoesSaveGameExist(TEXT("Slot1"), 0), !Case.bDeleted) << Case.Version;
        EXPECT_EQ(IFileSystem::Get().FileExists(Backup), !Case.bDeleted) << Case.Version;
        if (Case.bDeleted)
        {
            EXPECT_TRUE(
                Scope.Log.Contains(TEXT("[PurgeObsoleteSave] Deleted slot \"Slot1\" (version \"0.7.9.0\" < "
                                        "\"0.8.0.0\")")));
        }
        if (Case.bPurge && UGameLibrarySystem::NormalizeGameVersion(Case.Version).IsEmpty())
        {
            EXPECT_TRUE(Scope.Log.Contains(TEXT("[PurgeObsoleteSave] Kept slot \"Slot1\""))) << Case.Version;
        }
    }
}

TEST(SaveVersion, TryMigrateSaveMigratesOlderSavesAndLeavesOthers)
{
    struct FCase
    {
        const TCHAR* Version;
        bool bMigrationFailed;
        bool bRetry;
        ESaveMigrationStatus Expected;
        bool bRewritten;
    };
    const FCase Cases[] = {
        {TEXT("0.9.1.0"), false, false, ESaveMigrationStatus::UpToDate, true},
        {TEXT("0.9.1.0"), true, true, ESaveMigrationStatus::UpToDate, true},
        {TEXT("0.9.1.0"), true, false, ESaveMigrationStatus::MigrationFailed, false},
        {TEXT("0.9.3.0"), false, true, ESaveMigrationStatus::NewerVersion, false},
        {TEXT("0.9.2.0"), false, true, ESaveMigrationStatus::UpToDate, false},
        {TEXT("0.7.0.0"), false, true, ESaveMigrationStatus::Obsolete, false},
    };
    for (const FCase& Case : Cases)
    {
        FVersionTestScope Scope;
        WriteSave(TEXT("Slot1"), Case.Version, Case.bMigrationFailed);
        // Taken before the call, as it is the reference both for the backup and for a slot that
        // must not change.
        const TArray<uint8> Before = ReadFile(FSaveGameSlots::GetSlotFilePath(TEXT("Slot1")));

        EXPECT_EQ(UGameLibrarySystem::TryMigrateSave(TEXT("Slot1"), Case.bRetry), Case.Expected)
            << Case.Version;
        // TryMigrateSave itself carries out the purge. This case does not set the purge switch, so
        // it depends on the value UConfigGame has by default.
        if (Case.Expected == ESaveMigrationStatus::Obsolete)
        {
            EXPECT_FALSE(FSaveGameSlots::DoesSaveGameExist(TEXT("Slot1"), 0));
            continue;
        }
        const UMainSaveGame* After = LoadSave(TEXT("Slot1"));
        ASSERT_NE(After, nullptr);
        if (Case.bRewritten)
        {
            EXPECT_EQ(After->SaveGameVersion, FString(GameVersion));
            EXPECT_FALSE(After->bMigrationFailed);
            EXPECT_EQ(After->PlayedTime, 42.0f);
            // The backup keeps the save as it was.
            EXPECT_EQ(ReadFile(UGameLibrarySystem::GetLibraryBackupFilePath(TEXT("Slot1"))), Before);
            EXPECT_TRUE(Scope.Log.Contains(TEXT("[TryMigrateSave] Migration success")));
        }
        else
        {
            // Comparing bytes catches changes that the fields checked above would miss.
            EXPECT_EQ(ReadFile(FSaveGameSlots::GetSlotFilePath(TEXT("Slot1"))), Before) << Case.Version;
        }
    }
}

TEST(SaveVersion, AFailedLibraryMigrationRollsBackAndMarksTheSave)
{
    struct FCase
    {
        const char* Name;
        EFileOp FailingKind;
        bool bOnlyIntoTheSlot;
        const TCHAR* Message;
    };
    // The backup and the write of a slot each go through a temporary file that is flushed and
    // moved over the target.
    const FCase Cases[] = {
        {"backup copy fails", EFileOp::FlushFile, false, TEXT("[MigrateSave] Failed to create backup")},
        {"slot write fails", EFileOp::Move, true, TEXT("[MigrateSave] Failed to save migrated slot")},
    };
    for (const FCase& Case : Cases)
    {
        FVersionTestScope Scope;
        WriteSave(TEXT("Slot1"), TEXT("0.9.1.0"));
        const FString SlotPath = FSaveGameSlots::GetSlotFilePath(TEXT("Slot1"));
        const TArray<uint8> Before = ReadFile(SlotPath);
        // The lambda holds references to Case and SlotPath, and SlotPath is destroyed before
        // Scope. It must be out of use by then, which the ClearFailures call below takes care of.
        // It is installed after WriteSave, so the set-up is not hit.
        Scope.FileSystem.SetFailurePredicate(
            [&](const FMemoryFileSystem::FOperation& Operation) {
                return Operation.Kind == Case.FailingKind &&
                       (!Case.bOnlyIntoTheSlot || Operation.Path == SlotPath);
            });

        EXPECT_EQ(UGameLibrarySystem::TryMigrateSave(TEXT("Slot1"), false),
                  ESaveMigrationStatus::MigrationFailed)
            << Case.Name;
        Scope.FileSystem.ClearFailures();
        EXPECT_TRUE(Scope.Log.Contains(Case.Message)) << Case.Name << "\n" << *Scope.Log.Text();
        EXPECT_TRUE(Scope.Log.Contains(TEXT("[TryMigrateSave] Migration failed"))) << Case.Name;
        // The slot holds the save as it was (the failed write could not mark it either).
        const UMainSaveGame* After = LoadSave(TEXT("Slot1"));
        ASSERT_NE(After, nullptr) << Case.Name;
        EXPECT_EQ(After->SaveGameVersion, FString(TEXT("0.9.1.0"))) << Case.Name;
        EXPECT_EQ(ReadFile(FSaveGameSlots::GetSlotFilePath(TEXT("Slot1"))), Before) << Case.Name;
    }
}

TEST(SaveVersion, AFailedMigrationStepIsStoredOnTheRestoredSave)
{
    FVersionTestScope Scope;
    WriteSave(TEXT("Slot1"), TEXT("0.9.1.0"));
    // The second move is the migrated write (the first puts the backup in place); the rollback
    // and the marked save's write after it succeed.
    int32 Moves = 0;
    // The kind is tested first, so other operations don't advance the counter. Move 1 is the
    // backup, move 2 fails, and from move 3 on everything passes, which is what lets the failure
    // mark reach the disk here, unlike in the test above.
    Scope.FileSystem.SetFailurePredicate([&Moves](const FMemoryFileSystem::FOperation& Operation)
                                         { return Operation.Kind == EFileOp::Move && ++Moves == 2; });

    EXPECT_FALSE(UGameLibrarySystem::MigrateSave(TEXT("Slot1")));
    Scope.FileSystem.ClearFailures();
    const UMainSaveGame* After = LoadSave(TEXT("Slot1"));
    ASSERT_NE(After, nullptr);
    EXPECT_EQ(After->SaveGameVersion, FString(TEXT("0.9.1.0")));
    // The old version together with the mark is what makes later status checks report a failed
    // migration instead of a pending one.
    EXPECT_TRUE(After->bMigrationFailed);
    EXPECT_EQ(UGameLibrarySystem::GetSaveMigrationStatus(After), ESaveMigrationStatus::MigrationFailed);
}

// A crash (the process killed) at any file operation of a library migration whose migrated write
// fails, so that it rolls back: after the crash the slot loads, old or migrated, and the backup,
// where there is one, holds the slot as it was.
TEST(SaveVersion, ACrashDuringTheBackupOrTheRollbackOfALibraryMigrationLeavesTheSlotWhole)
{
    // Each round runs the migration afresh and crashes one operation later. If it took 12
    // operations, rounds 1 to 12 would be cut short, and round 13 would count 12, which is below
    // 13, and end the loop.
    bool bReachedTheEnd = false;
    for (int32 CrashAt = 1; !bReachedTheEnd; ++CrashAt)
    {
        // Guards against a loop without end, should the operation count never fall below CrashAt.
        ASSERT_LT(CrashAt, 100) << "the migration never ended before the crash";
        FVersionTestScope Scope(GameVersion, EMemoryDurability::OnFlush);
        WriteSave(TEXT("Slot1"), TEXT("0.9.1.0"));
        // The starting save has to survive the crash; otherwise a lost slot could come from the
        // set-up and not from the migration.
        Scope.FileSystem.MarkAllDurable();
        const FString SlotPath = FSaveGameSlots::GetSlotFilePath(TEXT("Slot1"));
        const TArray<uint8> Before = ReadFile(SlotPath);
        // Operation numbers must start at the migration, since CrashAt is compared with them.
        Scope.FileSystem.ResetOperations();
        int32 Moves = 0;
        Scope.FileSystem.SetFailurePredicate(
            [&](const FMemoryFileSystem::FOperation& Operation)
            {
                // The migrated write is the second move (the backup's is the first).
                const bool bMigratedWrite = Operation.Kind == EFileOp::Move && ++Moves == 2;
                // A killed process does nothing more, so every operation from CrashAt on fails,
                // not just that one. The failed migrated write is added in each round to force the
                // rollback path.
                return Operation.Number >= CrashAt || bMigratedWrite;
            });
        UGameLibrarySystem::MigrateSave(TEXT("Slot1"));
        // Read before the checks below, which go through the same file system.
        bReachedTheEnd = Scope.FileSystem.GetOperationCount() < CrashAt;
        Scope.FileSystem.ClearFailures();
        Scope.FileSystem.SimulateCrash();

        // Loading at all is the requirement; which version is found depends on where the crash
        // fell.
        EXPECT_NE(LoadSave(TEXT("Slot1")), nullptr) << "crash at " << CrashAt;
        const FString BackupPath = UGameLibrarySystem::GetLibraryBackupFilePath(TEXT("Slot1"));
        // An early crash may leave no backup, which is fine. One that exists must be complete,
        // because a partial backup could later be taken for the original save.
        if (Scope.FileSystem.FileExists(BackupPath))
        {
            EXPECT_EQ(ReadFile(BackupPath), Before) << "crash at " << CrashAt;
        }
    }
}

TEST(SaveVersionStartUp, AMissingProjectVersionIsAnErrorAtStartUp)
{
    const FString Report = TEXT("Error: [Init] \"ProjectVersion\" is missing");
    FGameRuns Runs;
    GConfig->UnloadConfig(GGameIni);
    // Confirms that the version is really gone before the start-up is judged.
    ASSERT_TRUE(UGameLibrarySystem::GetProjectVersion().IsEmpty());
    // The start succeeds even so: the missing version is reported as an error but does not stop
    // the game.
    ASSERT_TRUE(Runs.Start());
    EXPECT_TRUE(Runs.Log().Contains(Report)) << *Runs.Log().Text();
    Runs.Stop();

    GConfig->SetString(ProjectSettings, TEXT("ProjectVersion"), GameVersion, GGameIni);
    // The first run's report is still in the log and would make the EXPECT_FALSE below fail.
    Runs.Log().Clear();
    ASSERT_TRUE(Runs.Start());
    EXPECT_FALSE(Runs.Log().Contains(Report));
    Runs.Stop();
    // The version was set in the process-wide configuration, so it is removed again for later
    // tests.
    GConfig->UnloadConfig(GGameIni);
}

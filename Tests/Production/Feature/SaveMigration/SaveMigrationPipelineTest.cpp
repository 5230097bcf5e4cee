// The save migration pipeline: which steps apply, what a migration writes, and what the files
// and the player's message are after a failure at any file operation of backup, commit and
// restore.
#include "Feature/SaveMigration/SaveMigrationPipeline.h"
#include "Feature/Roguelike/RoguelikeRunSaveGame.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/SaveMigration/SaveMigrationStep.h"
#include "Feature/SaveMigration/SaveResetRule_ForceEndActiveRun.h"
#include "Feature/SaveMigration/SaveResetRule_RefundRemovedSkill.h"
#include "Feature/StageRun/StageRunSaveGame.h"
#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveGameSlots.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Run is given only this name, yet the tests check all three slots, so the pipeline has to arrive
// at exactly these two longer names by itself. Renaming one here without the pipeline would leave
// the side slot checks looking at files it never touches.
constexpr const TCHAR* Slot = TEXT("Slot1");
constexpr const TCHAR* StageRunSlot = TEXT("Slot1_StageRun");
constexpr const TCHAR* RunSlot = TEXT("Slot1_Run");
// Older than GameVersion in the third part, 0.9.0 against 0.9.2. The steps at 0.9.1 used below
// fall between the two and therefore apply.
constexpr const TCHAR* SaveVersion = TEXT("0.9.0.12");
constexpr const TCHAR* GameVersion = TEXT("0.9.2.0");
constexpr const TCHAR* RemovedSkill = TEXT("Character.Type.Fire");

FGameplayTag Tag(const TCHAR* Name)
{
    return FGameplayTag::RequestGameplayTag(FName(Name));
}

// A save folder in memory for one test (or one case of a sweep).
class FSaveFolder
{
public:
    // Members are built in declaration order, not in the order of this list: the file system
    // exists before Scoped is constructed from it, and PreviousSavedDir reads the old folder
    // before the body replaces it.
    explicit FSaveFolder(EMemoryDurability Durability = EMemoryDurability::Immediate)
        : FileSystem(Durability), Scoped(FileSystem), PreviousSavedDir(FPaths::ProjectSavedDir())
    {
        FPaths::SetSavedDir(TEXT("/Saved/"));
    }
    // The old folder comes back before any member is destroyed, so one test's setting does not
    // reach the next test or the next pass of a sweep.
    ~FSaveFolder() { FPaths::SetSavedDir(PreviousSavedDir); }
    FSaveFolder(const FSaveFolder&) = delete;
    FSaveFolder& operator=(const FSaveFolder&) = delete;

    // Every file of the folder and its bytes; read with failures off, not counted afterwards.
    std::map<std::string, TArray<uint8>> Files()
    {
        std::map<std::string, TArray<uint8>> Result;
        for (const FString& Path : FileSystem.GetAllFiles())
        {
            TArray<uint8> Bytes;
            FileSystem.LoadFileToArray(Bytes, Path);
            // The keys have the same form as the results of PathOf and BackupOf, so they can be
            // looked up directly. Two snapshots are equal only if both the set of paths and the
            // bytes of each file match.
            Result[std::string(*Path)] = Bytes;
        }
        return Result;
    }

    // Declared before Scoped on purpose: members are destroyed in reverse order, so Scoped is gone
    // before the file system it was built on.
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scoped;
    FScopedLogCapture Log;

private:
    FString PreviousSavedDir;
};

std::string PathOf(const TCHAR* SlotName)
{
    return std::string(*FSaveGameSlots::GetSlotFilePath(SlotName));
}

// The default is the version stored in the save before the migration, because backups are named
// after that and not after the game's version. Pass another version if WriteMainSave got one.
std::string BackupOf(const TCHAR* SlotName, const FString& Version = SaveVersion)
{
    return std::string(*FSaveMigrationPipeline::GetBackupFilePath(SlotName, Version));
}

// Writes a main slot with 10 Exp by default and one owned skill, the one that MakeStep's refund
// rule names. A migration with that step must therefore end at 10 + 50 = 60 Exp. ASSERT_TRUE
// leaves only this helper, which is why it returns void; the calling test goes on with the failure
// recorded.
void WriteMainSave(const FString& Version, int32 Exp = 10)
{
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    Save->SaveGameVersion = Version;
    Save->CharacterProgressionData.Currencies.Add(EPlayerCurrencyType::Exp, Exp);
    Save->CharacterProgressionData.SkillCharacterData.OwnedSkills.Add({Tag(RemovedSkill), 1, false, false});
    ASSERT_TRUE(FSaveGameSlots::SaveGameToSlot(Save, Slot, 0));
}

void WriteRunSaves()
{
    ASSERT_TRUE(FSaveGameSlots::SaveGameToSlot(NewObject<UStageRunSaveGame>(), StageRunSlot, 0));
    ASSERT_TRUE(FSaveGameSlots::SaveGameToSlot(NewObject<URoguelikeRunSaveGame>(), RunSlot, 0));
}

// Builds a step with a refund of 50 Exp for the skill that WriteMainSave stores, and with bEndRuns
// a second rule that ends the runs. The version is kept as given, so tests can pass short or
// malformed ones. Each rule yields one report entry in a successful run: one without bEndRuns, two
// with it.
USaveMigrationStep* MakeStep(const TCHAR* Version, bool bEndRuns = false)
{
    USaveMigrationStep* Step = NewObject<USaveMigrationStep>();
    Step->TargetVersion = Version;
    USaveResetRule_RefundRemovedSkill* Refund = NewObject<USaveResetRule_RefundRemovedSkill>();
    Refund->SkillTag = Tag(RemovedSkill);
    Refund->UnlockCost = 50;
    Step->ResetRules.Add(Refund);
    if (bEndRuns)
    {
        Step->ResetRules.Add(NewObject<USaveResetRule_ForceEndActiveRun>());
    }
    return Step;
}

// Loads from the slot on each call, so a test sees what was stored and not an object the pipeline
// changed in memory. The result is null when nothing loads or when the slot holds another class.
const UMainSaveGame* LoadMain()
{
    return Cast<UMainSaveGame>(FSaveGameSlots::LoadGameFromSlot(Slot, 0));
}

// Gives -1 when the save has no Exp entry, so that a lost entry is not mistaken for a balance of
// 0.
int32 ExpOf(const UMainSaveGame& Save)
{
    const int32* Exp = Save.CharacterProgressionData.Currencies.Find(EPlayerCurrencyType::Exp);
    return Exp ? *Exp : -1;
}

// Looks through the whole folder, so a leftover of a backup or of a side slot counts as much as
// one of the main slot.
bool HasTempFiles(FMemoryFileSystem& FileSystem)
{
    for (const FString& Path : FileSystem.GetAllFiles())
    {
        if (Path.EndsWith(TEXT(".tmp")))
        {
            return true;
        }
    }
    return false;
}

// Must match the text of GetFailureMessage word for word. The sweep expects exactly this sentence
// after a failure that was undone, and the failed restore test expects a different one.
const FString UnchangedMessage = TEXT("The save could not be updated and was left unchanged.");
} // namespace

// Selection starts after the save's version and includes the game's version. The list is out of
// order and has a null entry, so a selection that merely filters and keeps the list's order fails
// here.
TEST(SaveMigrationPipeline, StepsAreSelectedBetweenTheVersionsInVersionOrder)
{
    USaveMigrationStep* TwoParts = MakeStep(TEXT("0.9"));
    USaveMigrationStep* NotNumeric = MakeStep(TEXT("0.9.x.1"));
    // Its fourth part, 99, is higher than the save's 12, but the step is still left out: against
    // the save only the first three parts count, and 0.9.0 equals 0.9.0.
    USaveMigrationStep* SameAsSave = MakeStep(TEXT("0.9.0.99"));
    USaveMigrationStep* ThreeParts = MakeStep(TEXT("0.9.2"));
    USaveMigrationStep* FirstOfTwo = MakeStep(TEXT("0.9.1.0"));
    USaveMigrationStep* SecondOfTwo = MakeStep(TEXT("0.9.1.5"));
    USaveMigrationStep* Newer = MakeStep(TEXT("0.9.3.0"));
    const TArray<USaveMigrationStep*> Listed = {TwoParts,   ThreeParts, nullptr, NotNumeric,
                                                SameAsSave, FirstOfTwo, Newer,   SecondOfTwo};

    const TArray<USaveMigrationStep*> Selected =
        FSaveMigrationPipeline::SelectSteps(Listed, SaveVersion, GameVersion);
    EXPECT_EQ(Selected, TArray<USaveMigrationStep*>({FirstOfTwo, SecondOfTwo, ThreeParts}));
    EXPECT_EQ(ThreeParts->GetStepVersion(), FString(TEXT("0.9.2.0")));
}

TEST(SaveMigrationPipeline, AMigrationRefundsRewritesAndKeepsBackups)
{
    FSaveFolder Folder;
    WriteMainSave(SaveVersion);
    WriteRunSaves();
    // Taken before the run, because the backups are compared with the slots as they were and the
    // run replaces the main slot.
    const auto Before = Folder.Files();

    const FSaveMigrationPipelineOutcome Outcome =
        FSaveMigrationPipeline::Run(Slot, {MakeStep(TEXT("0.9.1"))}, GameVersion);
    ASSERT_EQ(Outcome.Result, ESaveMigrationPipelineResult::Migrated) << *Folder.Log.Text();
    // The outcome reports the version the save had before the migration, although the file by then
    // carries the game's version.
    EXPECT_EQ(Outcome.SaveVersion, FString(SaveVersion));
    ASSERT_EQ(Outcome.ReportEntries.Num(), 1);
    EXPECT_EQ(Outcome.ReportEntries[0].StepVersion, FString(TEXT("0.9.1.0")));
    EXPECT_EQ(Outcome.ReportEntries[0].RefundedExp, 50);

    const UMainSaveGame* Main = LoadMain();
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(Main->SaveGameVersion, FString(GameVersion));
    EXPECT_EQ(ExpOf(*Main), 60);
    const auto After = Folder.Files();
    for (const TCHAR* Name : {Slot, StageRunSlot, RunSlot})
    {
        ASSERT_TRUE(After.count(BackupOf(Name))) << Name;
        EXPECT_EQ(After.at(BackupOf(Name)), Before.at(PathOf(Name))) << Name;
        // For the slots themselves only presence is checked, since a migration may rewrite them;
        // the exact bytes are required of the backups.
        EXPECT_TRUE(After.count(PathOf(Name))) << Name;
    }
    EXPECT_FALSE(HasTempFiles(Folder.FileSystem));
}

// A run is ended by removing its slot file. The backup has to outlive it, as it is then what
// remains of the run.
TEST(SaveMigrationPipeline, EndedRunsLoseTheirSlotsButKeepTheirBackups)
{
    FSaveFolder Folder;
    WriteMainSave(SaveVersion);
    WriteRunSaves();

    const FSaveMigrationPipelineOutcome Outcome =
        FSaveMigrationPipeline::Run(Slot, {MakeStep(TEXT("0.9.1"), true)}, GameVersion);
    ASSERT_EQ(Outcome.Result, ESaveMigrationPipelineResult::Migrated);
    EXPECT_EQ(Outcome.ReportEntries.Num(), 2);
    const auto After = Folder.Files();
    EXPECT_TRUE(After.count(PathOf(Slot)));
    EXPECT_FALSE(After.count(PathOf(StageRunSlot)));
    EXPECT_FALSE(After.count(PathOf(RunSlot)));
    EXPECT_TRUE(After.count(BackupOf(StageRunSlot)));
    EXPECT_TRUE(After.count(BackupOf(RunSlot)));
}

TEST(SaveMigrationPipeline, OutcomesWithoutAnyFileFailure)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Version; // null: no slot
        bool bFailingStep;
        ESaveMigrationPipelineResult Expected;
        // True when the slot must be stamped with the game's version even though no step ran.
        bool bMainRewritten;
    };
    const FCase Cases[] = {
        {"no slot", nullptr, false, ESaveMigrationPipelineResult::LoadFailed, false},
        {"up to date", TEXT("0.9.2.9"), false, ESaveMigrationPipelineResult::NothingToMigrate, false},
        {"newer", TEXT("1.0.0.0"), false, ESaveMigrationPipelineResult::NothingToMigrate, false},
        {"unreadable version", TEXT("../../x"), false, ESaveMigrationPipelineResult::NothingToMigrate, false},
        {"no applicable step", TEXT("0.9.1.7"), false, ESaveMigrationPipelineResult::NothingToMigrate, true},
        {"failing step", SaveVersion, true, ESaveMigrationPipelineResult::StepFailed, false},
    };
    for (const FCase& Case : Cases)
    {
        FSaveFolder Folder;
        if (Case.Version)
        {
            WriteMainSave(Case.Version);
        }
        USaveMigrationStep* Step = MakeStep(TEXT("0.9.1.5"));
        if (Case.bFailingStep)
        {
            // A null rule makes the step fail. It is placed behind the valid refund rule, and the
            // main slot must still keep its bytes.
            Step->ResetRules.Add(nullptr);
        }
        const auto Before = Folder.Files();

        const FSaveMigrationPipelineOutcome Outcome = FSaveMigrationPipeline::Run(Slot, {Step}, GameVersion);
        EXPECT_EQ(Outcome.Result, Case.Expected) << Case.Name;
        const auto After = Folder.Files();
        if (Case.bMainRewritten)
        {
            ASSERT_NE(LoadMain(), nullptr) << Case.Name;
            EXPECT_EQ(LoadMain()->SaveGameVersion, FString(GameVersion)) << Case.Name;
            // Still 10: the stamp changed, but no refund was paid.
            EXPECT_EQ(ExpOf(*LoadMain()), 10) << Case.Name;
        }
        else if (Case.bFailingStep)
        {
            EXPECT_EQ(Outcome.FailedStepVersion, FString(TEXT("0.9.1.5"))) << Case.Name;
            EXPECT_EQ(After.at(PathOf(Slot)), Before.at(PathOf(Slot))) << Case.Name;
            // Backups exist even though the step failed, so they are made before the steps run.
            // For that reason this case compares the main slot alone and not the whole folder.
            EXPECT_TRUE(After.count(BackupOf(Slot))) << Case.Name;
        }
        else
        {
            // Compares the whole folder, so a backup or temporary file created for nothing would
            // fail here too.
            EXPECT_EQ(After, Before) << Case.Name;
        }
    }
}

// Every file operation of a migration, failed in turn: the slots end either migrated or exactly
// as they were, no temporary file stays, and the message says which.
TEST(SaveMigrationPipeline, AFailureAtAnyFileOperationLeavesTheSlotsWholeOrMigrated)
{
    for (const bool bEndRuns : {false, true})
    {
        // Counted in a run without failures, with the same setup, so the loop below knows how many
        // operations there are to fail.
        int32 OperationCount = 0;
        {
            FSaveFolder Folder;
            WriteMainSave(SaveVersion);
            WriteRunSaves();
            // Drops the operations of the setup, so that number 1 is the first operation of the
            // migration itself.
            Folder.FileSystem.ResetOperations();
            ASSERT_EQ(
                FSaveMigrationPipeline::Run(Slot, {MakeStep(TEXT("0.9.1"), bEndRuns)}, GameVersion).Result,
                ESaveMigrationPipelineResult::Migrated);
            OperationCount = Folder.FileSystem.GetOperationCount();
        }
        // Keeps the sweep from passing empty: with a count of 0 the loop below would check
        // nothing.
        ASSERT_GT(OperationCount, 6);
        for (int32 Failing = 1; Failing <= OperationCount; ++Failing)
        {
            FSaveFolder Folder;
            WriteMainSave(SaveVersion);
            WriteRunSaves();
            const auto Before = Folder.Files();
            // Has to follow the snapshot above, whose reads would otherwise shift the numbering
            // and make FailAtOperation hit the wrong operation.
            Folder.FileSystem.ResetOperations();
            Folder.FileSystem.FailAtOperation(Failing);

            const FSaveMigrationPipelineOutcome Outcome =
                FSaveMigrationPipeline::Run(Slot, {MakeStep(TEXT("0.9.1"), bEndRuns)}, GameVersion);
            // Operations are numbered from 1 and the log is indexed from 0, so operation 3 is
            // entry 2.
            const FMemoryFileSystem::FOperation Failed = Folder.FileSystem.GetOperationLog()[Failing - 1];
            Folder.FileSystem.ClearFailures();
            const std::string Where = std::string("end runs ") + (bEndRuns ? "yes" : "no") + ", failing " +
                                      LexToString(Failed.Kind) + " " + std::string(*Failed.Path);
            const auto After = Folder.Files();

            EXPECT_FALSE(HasTempFiles(Folder.FileSystem)) << Where;
            // With one failing operation the undo itself still has a working disk, so it must
            // never be the undo that fails.
            EXPECT_NE(Outcome.Result, ESaveMigrationPipelineResult::RestoreFailed) << Where;
            // A success is held to the full result, with the new version and 60 Exp; a
            // half-applied migration that reports success fails here.
            if (FSaveMigrationPipeline::IsSuccess(Outcome.Result))
            {
                // Only a failure that loses nothing may end in success (a read of an absent
                // file, the last flush of the folder).
                const UMainSaveGame* Main = LoadMain();
                ASSERT_NE(Main, nullptr) << Where;
                EXPECT_EQ(Main->SaveGameVersion, FString(GameVersion)) << Where;
                EXPECT_EQ(ExpOf(*Main), 60) << Where;
                // The run slot must be absent exactly when the step ends runs, so both a run left
                // behind and a run lost by mistake are caught.
                EXPECT_EQ(After.count(PathOf(RunSlot)) == 0, bEndRuns) << Where;
                continue;
            }
            for (const TCHAR* Name : {Slot, StageRunSlot, RunSlot})
            {
                ASSERT_TRUE(After.count(PathOf(Name))) << Where << " " << Name;
                EXPECT_EQ(After.at(PathOf(Name)), Before.at(PathOf(Name))) << Where << " " << Name;
            }
            // The message says the save was left unchanged, so no slot may be listed as holding
            // migrated data.
            EXPECT_TRUE(Outcome.SlotsWithMigratedData.IsEmpty()) << Where;
            EXPECT_EQ(FSaveMigrationPipeline::GetFailureMessage(Outcome).ToString(), UnchangedMessage)
                << Where;
        }
    }
}

// A crash at any file operation of a migration (its backups, its commit, and the undo after a
// commit that failed): the process is killed there (all it did stays) or the power goes (what was
// not flushed is lost as well). Then the next start settles the commit: every slot loads, every
// backup holds the slot as it was, nothing temporary is left, and the three slots are all as they
// were or all migrated: never a migrated main slot beside a run the migration had to end.
TEST(SaveMigrationPipeline, ACrashAtAnyOperationIsSettledAtTheNextStartForEverySlotAlike)
{
    const FString RunPath = FSaveGameSlots::GetSlotFilePath(RunSlot);
    const FString RunTemp = RunPath + TEXT(".tmp");
    for (const bool bPowerCut : {false, true})
    {
        for (const bool bEndRuns : {false, true})
        {
            for (const bool bFailedCommit : {false, true})
            {
                // The number of operations is not known beforehand, as a failed commit adds those
                // of the undo. The loop therefore moves the crash point on by one until a run
                // finishes before reaching it. If a run takes 20 operations, passes 1 to 20 crash
                // and pass 21 completes, and that complete run is checked as well.
                bool bReachedTheEnd = false;
                for (int32 CrashAt = 1; !bReachedTheEnd; ++CrashAt)
                {
                    // Ends the test if the crash point is never outrun; without the limit the loop
                    // would not stop.
                    ASSERT_LT(CrashAt, 300) << "the run never ended before the crash";
                    // With OnFlush, data that was not flushed can still be lost in SimulateCrash;
                    // with Immediate it stays, as after a killed process.
                    FSaveFolder Folder(bPowerCut ? EMemoryDurability::OnFlush : EMemoryDurability::Immediate);
                    WriteMainSave(SaveVersion);
                    WriteRunSaves();
                    // The setup counts as long since stored. Otherwise a simulated power cut could
                    // take the original saves too, and the comparison with Before would mean
                    // nothing.
                    Folder.FileSystem.MarkAllDurable();
                    const auto Before = Folder.Files();
                    Folder.FileSystem.ResetOperations();
                    // The process dies at CrashAt: nothing after it happens. With bFailedCommit the
                    // run slot's commit fails first, so the run goes on into the undo.
                    Folder.FileSystem.SetFailurePredicate(
                        [&](const FMemoryFileSystem::FOperation& Operation)
                        {
                            const bool bRunCommit =
                                (Operation.Kind == EFileOp::Move && Operation.OtherPath == RunTemp) ||
                                (Operation.Kind == EFileOp::Delete && Operation.Path == RunPath);
                            // The comparison is >= and not ==, so that error handling that still
                            // runs after the crash point cannot change the disk, just as a dead
                            // process could not.
                            return Operation.Number >= CrashAt || (bFailedCommit && bRunCommit);
                        });
                    // The result is dropped on purpose: after a crash nobody receives it, and only
                    // the files count.
                    FSaveMigrationPipeline::Run(Slot, {MakeStep(TEXT("0.9.1"), bEndRuns)}, GameVersion);
                    // Read before the recovery below, whose own operations would raise the count
                    // and hide that the run had finished.
                    bReachedTheEnd = Folder.FileSystem.GetOperationCount() < CrashAt;
                    // The failures belong to the dead process; the next start has a working disk
                    // again.
                    Folder.FileSystem.ClearFailures();
                    if (bPowerCut)
                    {
                        Folder.FileSystem.SimulateCrash();
                    }
                    // From here on the test acts as the next start of the game: it settles the
                    // interrupted commit, then removes stale temporary files. The snapshot follows
                    // both calls, so it shows the settled state.
                    FSaveMigrationPipeline::RecoverInterruptedCommits();
                    FSaveGameSlots::RemoveStaleTempFiles();
                    const std::string Where =
                        std::string(bPowerCut ? "power cut" : "kill") + (bEndRuns ? ", runs ended" : "") +
                        (bFailedCommit ? ", failed commit" : "") + ", crash at " + std::to_string(CrashAt);

                    const auto After = Folder.Files();
                    const UMainSaveGame* Main = LoadMain();
                    ASSERT_NE(Main, nullptr) << Where;
                    // Both ends are accepted, but the main slot's version decides which one the
                    // other two slots must show. A mixture fails in one of the checks below.
                    const bool bMigrated = Main->SaveGameVersion == GameVersion;
                    if (bMigrated)
                    {
                        EXPECT_EQ(ExpOf(*Main), 60) << Where;
                        for (const TCHAR* Name : {StageRunSlot, RunSlot})
                        {
                            EXPECT_EQ(After.count(PathOf(Name)) == 0, bEndRuns) << Where << " " << Name;
                        }
                    }
                    for (const TCHAR* Name : {Slot, StageRunSlot, RunSlot})
                    {
                        if (!bMigrated)
                        {
                            ASSERT_TRUE(After.count(PathOf(Name))) << Where << " " << Name;
                            EXPECT_EQ(After.at(PathOf(Name)), Before.at(PathOf(Name)))
                                << Where << " " << Name;
                        }
                        // An ended run has no file and is skipped. Any slot file that does exist
                        // must load, which catches one that was cut short.
                        if (After.count(PathOf(Name)))
                        {
                            EXPECT_NE(FSaveGameSlots::LoadGameFromSlot(Name, 0), nullptr)
                                << Where << " " << Name;
                        }
                        const auto Backup = After.find(BackupOf(Name));
                        // A crash may come before a backup was made, so a missing one is accepted.
                        // One that exists must be complete, since a partial backup could later be
                        // taken for the real one.
                        if (Backup != After.end())
                        {
                            EXPECT_EQ(Backup->second, Before.at(PathOf(Name)))
                                << Where << " backup of " << Name;
                        }
                    }
                    // Goes through every path and not just the three slots, so leftovers next to a
                    // backup are found too.
                    for (const auto& [Path, Bytes] : After)
                    {
                        const FString File(Path.c_str());
                        EXPECT_FALSE(File.EndsWith(TEXT(".tmp")) || File.EndsWith(TEXT(".migration")) ||
                                     File.Contains(TEXT(".damaged-")))
                            << Where << ": " << Path;
                    }
                }
            }
        }
    }
}

// Needs two failures in one run: one that forces the undo, and one that breaks the undo for a
// single slot. This shows that the outcome names just that slot while the others are still put
// back.
TEST(SaveMigrationPipeline, AFailedRestoreNamesTheSlotsThatMayHoldMigratedData)
{
    FSaveFolder Folder;
    WriteMainSave(SaveVersion);
    WriteRunSaves();
    const auto Before = Folder.Files();
    const FString MainBackup = FSaveMigrationPipeline::GetBackupFilePath(Slot, SaveVersion);
    const FString RunTemp = FSaveGameSlots::GetSlotFilePath(RunSlot) + TEXT(".tmp");
    // The last commit move fails, then putting the main slot's backup back fails too.
    Folder.FileSystem.SetFailurePredicate(
        [&](const FMemoryFileSystem::FOperation& Operation)
        {
            // OtherPath is the source of a move, so the first condition matches the run slot's
            // temporary file being moved into place. The second matches only reads of the main
            // backup, so writing that backup earlier in the run still works.
            return (Operation.Kind == EFileOp::Move && Operation.OtherPath == RunTemp) ||
                   (Operation.Kind == EFileOp::Read && Operation.Path == MainBackup);
        });

    const FSaveMigrationPipelineOutcome Outcome =
        FSaveMigrationPipeline::Run(Slot, {MakeStep(TEXT("0.9.1"))}, GameVersion);
    // Needed before the checks, as the snapshot reads the main backup and would hit the same
    // failure.
    Folder.FileSystem.ClearFailures();
    ASSERT_EQ(Outcome.Result, ESaveMigrationPipelineResult::RestoreFailed) << *Folder.Log.Text();
    // Only the main slot is listed. The stage-run slot was committed as well but put back, and the
    // run slot's move failed before it changed anything.
    EXPECT_EQ(Outcome.SlotsWithMigratedData, TArray<FString>({FString(Slot)}));
    const FString Message = FSaveMigrationPipeline::GetFailureMessage(Outcome).ToString();
    EXPECT_NE(Message, UnchangedMessage);
    EXPECT_TRUE(Message.Contains(Slot)) << *Message;

    // The main slot holds migrated data, the stage-run slot was put back, the run slot never moved.
    const auto After = Folder.Files();
    EXPECT_EQ(LoadMain()->SaveGameVersion, FString(GameVersion));
    EXPECT_EQ(After.at(PathOf(StageRunSlot)), Before.at(PathOf(StageRunSlot)));
    EXPECT_EQ(After.at(PathOf(RunSlot)), Before.at(PathOf(RunSlot)));
    // The backup still holds the bytes from before the migration, which the slot itself no longer
    // has.
    EXPECT_EQ(After.at(BackupOf(Slot)), Before.at(PathOf(Slot)));
    EXPECT_FALSE(HasTempFiles(Folder.FileSystem));
}

// An undo that simply copied back each backup it finds would revive a run that had already ended.
// What counts is whether the slot existed when this migration began.
TEST(SaveMigrationPipeline, ARestoreNeverBringsBackABackupOfAnEarlierRun)
{
    FSaveFolder Folder;
    WriteMainSave(SaveVersion);
    // A run slot of an earlier playthrough was backed up once and has since ended.
    ASSERT_TRUE(FSaveGameSlots::SaveGameToSlot(NewObject<URoguelikeRunSaveGame>(), RunSlot, 0));
    // Copy takes the destination first. The backup gets the name for SaveVersion, the same one
    // this migration would use for the run slot, so it cannot be told apart by name.
    ASSERT_TRUE(Folder.FileSystem.Copy(FString(BackupOf(RunSlot).c_str()), FString(PathOf(RunSlot).c_str())));
    ASSERT_TRUE(FSaveGameSlots::DeleteGameInSlot(RunSlot, 0));
    const auto Before = Folder.Files();
    // Every commit of a slot fails; the backups are made.
    Folder.FileSystem.SetFailurePredicate(
        [](const FMemoryFileSystem::FOperation& Operation)
        { return Operation.Kind == EFileOp::Move && Operation.OtherPath.EndsWith(TEXT(".sav.tmp")); });

    const FSaveMigrationPipelineOutcome Outcome =
        FSaveMigrationPipeline::Run(Slot, {MakeStep(TEXT("0.9.1"))}, GameVersion);
    Folder.FileSystem.ClearFailures();
    // CommitFailed and not RestoreFailed: the undo succeeded, and leaving the absent run slot
    // absent is part of that.
    EXPECT_EQ(Outcome.Result, ESaveMigrationPipelineResult::CommitFailed);
    const auto After = Folder.Files();
    EXPECT_FALSE(After.count(PathOf(RunSlot)));
    EXPECT_EQ(After.at(PathOf(Slot)), Before.at(PathOf(Slot)));
}

TEST(SaveMigrationPipeline, ABackupNameFromTheStoredVersionMustBeAValidSlotName)
{
    FSaveFolder Folder;
    // Valid and older, but the backup name it makes is longer than any slot name may be.
    const FString LongVersion = FString(TEXT("0.9.0.")) + FString::ChrN(240, '7');
    WriteMainSave(LongVersion);
    WriteRunSaves();
    const auto Before = Folder.Files();

    const FSaveMigrationPipelineOutcome Outcome =
        FSaveMigrationPipeline::Run(Slot, {MakeStep(TEXT("0.9.1"))}, GameVersion);
    EXPECT_EQ(Outcome.Result, ESaveMigrationPipelineResult::BackupFailed);
    // The refusal must come before any file is written: not even the side slots may have received
    // a backup.
    EXPECT_EQ(Folder.Files(), Before);
    EXPECT_TRUE(Folder.Log.Contains(TEXT("[RunMigrationPipeline] Refused backup name")));
}

// A side slot whose file is damaged stays where it is: it is backed up, not rewritten, and a
// failed migration leaves it exactly as it was, as the player is told.
TEST(SaveMigrationPipeline, ADamagedSideSlotIsBackedUpAndLeftInPlace)
{
    // Plain text that is no valid save, so loading the slot cannot succeed while its bytes are
    // easy to compare.
    const TArray<uint8> Damaged = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    for (const bool bFailingStep : {false, true})
    {
        SCOPED_TRACE(bFailingStep);
        FSaveFolder Folder;
        WriteMainSave(SaveVersion);
        // Written through the file system directly, because SaveGameToSlot would produce a valid
        // save. The run slot is not written at all, so the passing case also shows that a missing
        // side slot does not stop a migration.
        ASSERT_TRUE(
            Folder.FileSystem.SaveArrayToFile(Damaged, *FSaveGameSlots::GetSlotFilePath(StageRunSlot)));
        USaveMigrationStep* Step = MakeStep(TEXT("0.9.1.5"));
        if (bFailingStep)
        {
            Step->ResetRules.Add(nullptr);
        }
        const FSaveMigrationPipelineOutcome Outcome = FSaveMigrationPipeline::Run(Slot, {Step}, GameVersion);
        // The damaged side slot does not change the result: only the null rule makes the run fail.
        EXPECT_EQ(Outcome.Result, bFailingStep ? ESaveMigrationPipelineResult::StepFailed
                                               : ESaveMigrationPipelineResult::Migrated);
        const auto After = Folder.Files();
        ASSERT_TRUE(After.count(PathOf(StageRunSlot))) << "not moved aside";
        EXPECT_EQ(After.at(PathOf(StageRunSlot)), Damaged);
        ASSERT_TRUE(After.count(BackupOf(StageRunSlot))) << "backed up like the other files";
        EXPECT_EQ(After.at(BackupOf(StageRunSlot)), Damaged);
        for (const auto& [Path, Bytes] : After)
        {
            // The damaged file must not reappear under another name either, in a successful or in
            // a failed migration.
            EXPECT_EQ(FString(Path.c_str()).Contains(TEXT(".damaged-")), false) << Path;
        }
    }
}

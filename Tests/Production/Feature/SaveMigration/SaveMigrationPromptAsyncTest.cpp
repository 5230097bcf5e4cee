// The migration prompt of the front end: what it answers without asking, what the player is
// asked, and what declining, confirming and a failed update leave on disk and report, with the
// dialogs answered through the player's navigation and the frames run by the engine loop.
#include "Feature/SaveMigration/SaveMigrationPromptAsync.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/ConfirmationDialog.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Roguelike/RoguelikeRunSaveGame.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/SaveMigration/SaveMigrationPipeline.h"
#include "Feature/SaveMigration/SaveMigrationPromptWidget.h"
#include "Feature/SaveMigration/SaveMigrationSettings.h"
#include "Feature/SaveMigration/SaveMigrationStep.h"
#include "Feature/SaveMigration/SaveResetRule_RefundRemovedSkill.h"
#include "Feature/StageRun/StageRunSaveGame.h"
#include "Misc/ConfigCacheIni.h"
#include "SaveGame/SaveGameSlots.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Records every OnFinished of a prompt.
class UMigrationPromptRecorder : public UObject
{
    DECLARE_CLASS(UMigrationPromptRecorder, UObject)
public:
    // Bound to the prompt's OnFinished in Prompt(). Result and status are kept as one pair per
    // broadcast, so a test can check the values and also that the event came exactly once or not
    // yet.
    void HandleFinished(ESaveMigrationPromptResult Result, ESaveMigrationStatus Status)
    {
        Finished.push_back({Result, Status});
    }
    // In broadcast order. The recorder lives for the whole test, so tests that loop over cases and
    // compare this list clear it before they start a prompt.
    std::vector<std::pair<ESaveMigrationPromptResult, ESaveMigrationStatus>> Finished;
};
IMPLEMENT_CLASS(UMigrationPromptRecorder, "/Script/ProductionTests")
{
    // AddDynamic finds its target through reflection by function name, so the handler has to be
    // registered here before Prompt() can bind it.
    REFLECT_FUNCTION(Class, HandleFinished, {"Result", "Status"});
}

namespace
{
// The names of both side slots begin with this one. Start() and Files() rely on that: a single
// Contains(Slot) on the path finds the main save, the side slots and their backups.
constexpr const TCHAR* Slot = TEXT("Slot1");
constexpr const TCHAR* StageRunSlot = TEXT("Slot1_StageRun");
constexpr const TCHAR* RunSlot = TEXT("Slot1_Run");
constexpr const TCHAR* ProjectSettings = TEXT("/Script/EngineSettings.GeneralProjectSettings");
constexpr const TCHAR* GameVersion = TEXT("0.9.2.0");
constexpr const TCHAR* OldVersion = TEXT("0.9.0.12");
constexpr const TCHAR* RemovedSkill = TEXT("Character.Type.Fire");
// With the refund step a migrated save holds 10 + 50 = 60 Exp; without a step it stays at 10.
constexpr int32 StartExp = 10;
constexpr int32 RefundedExp = 50;

using FFinished = std::pair<ESaveMigrationPromptResult, ESaveMigrationStatus>;

FGameplayTag Tag(const TCHAR* Name)
{
    return FGameplayTag::RequestGameplayTag(FName(Name));
}

// Compared as a whole with the text of the failure dialog. It is expected when the slots hold
// their old data, and must not appear when one of them was left migrated.
const FString UnchangedMessage = TEXT("The save could not be updated and was left unchanged.");
const FString PromptMessage =
    TEXT("This save is from an older version (v0.9.0) and needs to be updated to the "
         "current version (v0.9.2).\nDo you want to update it now?");

// A game in a map with the game's player controller, the project version, a confirmation dialog
// class and one migration step (0.9.1: the removed skill is refunded) for one test.
class SaveMigrationPromptTest : public ::testing::Test
{
protected:
    // Edits the default objects of the game config and the migration settings, which the whole
    // process shares. Each value is therefore saved before it is overwritten, and TearDown puts it
    // back; a new setting changed by a test needs the same pair.
    void SetUp() override
    {
        GConfig->SetString(ProjectSettings, TEXT("ProjectVersion"), GameVersion, GGameIni);
        Config = GetMutableDefault<UConfigGame>();
        SavedDialogClass = Config->ConfirmationDialogClass;
        Config->ConfirmationDialogClass = UConfirmationDialog::StaticClass();
        SavedForceDelete = Config->bForceDeleteOlderVersion;
        SavedOlderVersion = Config->OlderVersionToDelete;
        Settings = GetMutableDefault<USaveMigrationSettings>();
        SavedPromptClass = Settings->PromptWidgetClass;
        SavedSteps = Settings->MigrationSteps;
        Step = NewObject<USaveMigrationStep>();
        // The settings name the step through a soft pointer, which does not keep an object alive.
        // Without the root a garbage collection during the engine frames could free it.
        Step->AddToRoot();
        Step->TargetVersion = TEXT("0.9.1");
        // The step is the outer of the rule and also lists it in ResetRules, so the rule needs no
        // root of its own.
        USaveResetRule_RefundRemovedSkill* Refund = NewObject<USaveResetRule_RefundRemovedSkill>(Step);
        Refund->SkillTag = Tag(RemovedSkill);
        Refund->UnlockCost = RefundedExp;
        Step->ResetRules.Add(Refund);
        Settings->MigrationSteps = {TSoftObjectPtr<USaveMigrationStep>(Step)};
        Recorder = NewObject<UMigrationPromptRecorder>();
        // A dynamic delegate holds its target weakly and the fixture has a raw pointer, so the
        // root is what keeps the recorder alive while frames run.
        Recorder->AddToRoot();
    }
    void TearDown() override
    {
        // The game is stopped first, so that it is no longer running when the defaults change
        // under it. Cases that loop have already stopped their own run; a test that ends with a
        // running game relies on this call.
        Runs.Stop();
        Config->ConfirmationDialogClass = SavedDialogClass;
        Config->bForceDeleteOlderVersion = SavedForceDelete;
        Config->OlderVersionToDelete = SavedOlderVersion;
        Settings->PromptWidgetClass = SavedPromptClass;
        Settings->MigrationSteps = SavedSteps;
        // Released only after the settings list was restored, so the settings no longer name the
        // step when it becomes free to collect.
        Step->RemoveFromRoot();
        Recorder->RemoveFromRoot();
        // Drops the project version that SetUp wrote, so it does not stay in the loaded config for
        // later tests.
        GConfig->UnloadConfig(GGameIni);
    }

    // Starts the game with no file of the slot left by an earlier case.
    void Start(const TCHAR* Map = GameCoreTestMaps::Play)
    {
        // The match is on part of the path, so leftover backups and temporary files go as well. A
        // backup left by an earlier case could otherwise satisfy a check in the next one.
        for (const FString& Path : Runs.FileSystem().GetAllFiles())
        {
            if (Path.Contains(Slot))
            {
                Runs.FileSystem().Delete(Path);
            }
        }
        ASSERT_TRUE(Runs.Start(nullptr, Map));
    }

    // Writes a save that the refund step can act on: 10 Exp and the removed skill. The version is
    // stored as given, even when it is no version at all, such as "beta". The function returns
    // void because ASSERT_TRUE needs that.
    static void WriteMainSave(const FString& Version, bool bMigrationFailed = false)
    {
        UMainSaveGame* Save = NewObject<UMainSaveGame>();
        Save->SaveGameVersion = Version;
        Save->bMigrationFailed = bMigrationFailed;
        Save->CharacterProgressionData.Currencies.Add(EPlayerCurrencyType::Exp, StartExp);
        // The third value marks a temporary skill. It has to be false here, since a temporary
        // skill is removed without a refund and the expected 60 Exp would not be reached.
        Save->CharacterProgressionData.SkillCharacterData.OwnedSkills.Add(
            {Tag(RemovedSkill), 1, false, false});
        ASSERT_TRUE(FSaveGameSlots::SaveGameToSlot(Save, Slot, 0));
    }
    // The contents are plain defaults. What counts is that these slots exist, so that the
    // migration has more than one file to back up and commit and can fail between them.
    static void WriteRunSaves()
    {
        ASSERT_TRUE(FSaveGameSlots::SaveGameToSlot(NewObject<UStageRunSaveGame>(), StageRunSlot, 0));
        ASSERT_TRUE(FSaveGameSlots::SaveGameToSlot(NewObject<URoguelikeRunSaveGame>(), RunSlot, 0));
    }
    // Reads the slot from disk on each call, so a check sees what was really written and not an
    // object in memory. Gives null when nothing loads or the save is of another class.
    static const UMainSaveGame* LoadMain()
    {
        return Cast<UMainSaveGame>(FSaveGameSlots::LoadGameFromSlot(Slot, 0));
    }
    // Gives -1 when there is no Exp entry, to tell that apart from a balance of zero.
    static int32 ExpOf(const UMainSaveGame& Save)
    {
        const int32* Exp = Save.CharacterProgressionData.Currencies.Find(EPlayerCurrencyType::Exp);
        return Exp ? *Exp : -1;
    }

    // Every file of the slot (its side slots and backups too) and its bytes.
    std::map<std::string, TArray<uint8>> Files()
    {
        // A map of path to bytes, so comparing two snapshots with one EXPECT_EQ finds changed,
        // added and deleted files alike.
        std::map<std::string, TArray<uint8>> Result;
        for (const FString& Path : Runs.FileSystem().GetAllFiles())
        {
            if (!Path.Contains(Slot))
            {
                continue;
            }
            TArray<uint8> Bytes;
            Runs.FileSystem().LoadFileToArray(Bytes, Path);
            Result[std::string(*Path)] = Bytes;
        }
        return Result;
    }

    // Starts the prompt for the slot from the running world, as the front end does.
    USaveMigrationPromptAsync* Prompt(UClass* WidgetClass = nullptr)
    {
        // Returns the action so that a test can look at its state. If it has already finished, the
        // pointer is good only until the next frame.
        USaveMigrationPromptAsync* Action =
            USaveMigrationPromptAsync::PromptAndMigrateSlot(Runs.World(), FName(Slot), WidgetClass, 1);
        if (!Action)
        {
            return nullptr;
        }
        // Bound before Activate, because a save that needs no question finishes inside Activate. A
        // later binding would miss that broadcast.
        Action->OnFinished.AddDynamic(Recorder, &UMigrationPromptRecorder::HandleFinished);
        Action->Activate();
        // A prompt on screen lives its first frame; a finished action is freed at the end of
        // the frame, so the test reads it before any tick.
        if (!Action->bFinished)
        {
            Runs.GetLoop().TickFrames(1);
        }
        return Action;
    }

    // Null when the first local controller is not of the game's class, as on the Plain map.
    // Callers have to check for it.
    UUINavPCComponent* NavPC() const
    {
        AControllerPlayerBase* Controller =
            Cast<AControllerPlayerBase>(Runs.GameInstance()->GetFirstLocalPlayerController());
        return Controller ? Controller->GetUINavPCComponent() : nullptr;
    }
    // The dialog the player sees (the active navigable menu when it is on screen), or null.
    UConfirmationDialog* ShownDialog() const
    {
        UUINavPCComponent* Nav = NavPC();
        UConfirmationDialog* Dialog = Nav ? Cast<UConfirmationDialog>(Nav->GetActiveWidget()) : nullptr;
        // A dialog that was closed but is still the active widget counts as not shown, as does an
        // active widget that is no confirmation dialog.
        return Dialog && Dialog->IsInViewport() ? Dialog : nullptr;
    }
    // The player answers the shown dialog: confirm with its confirm button, decline with the
    // menu's return key. No frame runs after it (a finished action is freed at the frame's end).
    void Answer(bool bConfirm)
    {
        // Fails the test when no dialog is up, so an answer cannot go unnoticed into nothing. The
        // failed assertion leaves only this helper, not the test that called it.
        UConfirmationDialog* Dialog = ShownDialog();
        ASSERT_NE(Dialog, nullptr);
        if (bConfirm)
        {
            Dialog->HandleConfirm();
        }
        else
        {
            NavPC()->MenuReturn();
        }
    }

    // Holds the running game together with its world, engine loop and file system. The file system
    // can still hold files from one start to the next, which is why Start() clears the slot.
    FGameRuns Runs;
    UMigrationPromptRecorder* Recorder = nullptr;
    USaveMigrationStep* Step = nullptr;
    UConfigGame* Config = nullptr;
    USaveMigrationSettings* Settings = nullptr;

private:
    // The values found by SetUp, kept for TearDown.
    TSubclassOf<UObject> SavedDialogClass;
    bool SavedForceDelete = false;
    FString SavedOlderVersion;
    TSoftClassPtr<USaveMigrationPromptWidget> SavedPromptClass;
    TArray<TSoftObjectPtr<USaveMigrationStep>> SavedSteps;
};
} // namespace

TEST_F(SaveMigrationPromptTest, SavesThatNeedNoQuestionFinishAtOnceWithoutADialog)
{
    struct FCase
    {
        const char* Name;
        // Null: no save in the slot.
        const TCHAR* Version;
        FFinished Expected;
        bool bSlotKept;
    };
    const FCase Cases[] = {
        {"up to date",
         GameVersion,
         {ESaveMigrationPromptResult::Ready, ESaveMigrationStatus::UpToDate},
         true},
        {"no save",
         nullptr,
         {ESaveMigrationPromptResult::NotLoadable, ESaveMigrationStatus::SaveInvalid},
         false},
        {"newer",
         TEXT("0.9.3.0"),
         {ESaveMigrationPromptResult::NotLoadable, ESaveMigrationStatus::NewerVersion},
         true},
        {"obsolete",
         TEXT("0.7.5.0"),
         {ESaveMigrationPromptResult::NotLoadable, ESaveMigrationStatus::Obsolete},
         false},
        {"unreadable version",
         TEXT("beta"),
         {ESaveMigrationPromptResult::NotLoadable, ESaveMigrationStatus::SaveInvalid},
         true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Start();
        // Forced deletion is on in all five cases, so the kept slots also show that it spares
        // saves that are not below the limit.
        Config->bForceDeleteOlderVersion = true;
        Config->OlderVersionToDelete = TEXT("0.8.0.0");
        if (Case.Version)
        {
            WriteMainSave(Case.Version);
        }
        Recorder->Finished.clear();
        USaveMigrationPromptAsync* Action = Prompt();
        ASSERT_NE(Action, nullptr);
        // No frame has run since Activate, so this shows that the answer came at once. Comparing
        // the whole list also rules out a second broadcast.
        EXPECT_EQ(Recorder->Finished, std::vector<FFinished>{Case.Expected});
        // Has to be read before the next frame, which would free the finished action.
        EXPECT_TRUE(Action->IsReadyToDestroy());
        EXPECT_EQ(ShownDialog(), nullptr);
        EXPECT_EQ(FSaveGameSlots::DoesSaveGameExist(Slot, 0), Case.bSlotKept);
        Runs.Stop();
    }
}

TEST_F(SaveMigrationPromptTest, DecliningKeepsTheSaveAndReportsTheStatusFound)
{
    struct FCase
    {
        const char* Name;
        // Written into the save as its failed mark. The player is asked in both cases; the mark
        // changes only the status that a decline reports.
        bool bMigrationFailedBefore;
        ESaveMigrationStatus Expected;
    };
    const FCase Cases[] = {
        {"needs migration", false, ESaveMigrationStatus::NeedsMigration},
        {"an earlier migration failed", true, ESaveMigrationStatus::MigrationFailed},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Start();
        WriteMainSave(OldVersion, Case.bMigrationFailedBefore);
        // Taken after the save was written and before the prompt starts, so a write made while
        // merely asking would show up too.
        const auto Before = Files();
        Recorder->Finished.clear();
        USaveMigrationPromptAsync* Action = Prompt();
        UConfirmationDialog* Dialog = ShownDialog();
        ASSERT_NE(Dialog, nullptr);
        // The action holds its dialog in Prompt while it waits for the answer. The member is null
        // again once the answer was handled, which is checked below.
        EXPECT_EQ(Action->Prompt, Dialog);
        EXPECT_TRUE(Recorder->Finished.empty());

        Answer(false);
        EXPECT_EQ(Recorder->Finished,
                  std::vector<FFinished>({{ESaveMigrationPromptResult::Declined, Case.Expected}}));
        EXPECT_FALSE(Dialog->IsInViewport());
        EXPECT_EQ(Action->Prompt, nullptr);
        EXPECT_EQ(Files(), Before);
        // A late answer of the same dialog changes nothing.
        Dialog->HandleConfirm();
        // Calls the handler directly, in addition to the dialog's own button above. Had either one
        // started the update, the files would differ from the snapshot or a second result would be
        // recorded. The action is still alive because no frame ran after the decline.
        Action->HandlePromptCompleted(true);
        EXPECT_EQ(Recorder->Finished.size(), 1u);
        EXPECT_EQ(Files(), Before);
        Runs.Stop();
    }
}

TEST_F(SaveMigrationPromptTest, ThePromptShowsBothVersionsInTheChosenDialog)
{
    // A design of the prompt widget with its two version text blocks.
    UUserWidget::RegisterLayout(
        USaveMigrationPromptWidget::StaticClass(),
        [](UUserWidget&, UWidgetTree& Tree)
        {
            // The two text blocks carry the names of the widget's members SaveVersionText and
            // GameVersionText. The checks below need both members to be set, so the names have to
            // change together.
            UVerticalBox* Root = Tree.ConstructWidget<UVerticalBox>();
            Tree.RootWidget = Root;
            for (const TCHAR* Name : {TEXT("SaveVersionText"), TEXT("GameVersionText")})
            {
                Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(Name)));
            }
        });
    // The order of choice is the class passed by the caller, then the one in the migration
    // settings, then the game's confirmation dialog. A requested UUserWidget is not navigable, so
    // it is passed over and the game's dialog is used.
    struct FCase
    {
        const char* Name;
        UClass* Requested;
        UClass* Configured;
        UClass* ExpectedClass;
        FString ExpectedMessage;
    };
    const FString FallbackMessage = PromptMessage;
    const FCase Cases[] = {
        {"requested prompt widget", USaveMigrationPromptWidget::StaticClass(), nullptr,
         USaveMigrationPromptWidget::StaticClass(), PromptMessage},
        {"configured prompt widget", nullptr, USaveMigrationPromptWidget::StaticClass(),
         USaveMigrationPromptWidget::StaticClass(), PromptMessage},
        {"a requested class that is no navigable widget", UUserWidget::StaticClass(), nullptr,
         UConfirmationDialog::StaticClass(), FallbackMessage},
        {"the game's confirmation dialog", nullptr, nullptr, UConfirmationDialog::StaticClass(),
         FallbackMessage},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Set for each case, null included, so the class of the case before does not carry over.
        Settings->PromptWidgetClass = Case.Configured;
        Start();
        WriteMainSave(OldVersion);
        Prompt(Case.Requested);
        UConfirmationDialog* Dialog = ShownDialog();
        ASSERT_NE(Dialog, nullptr);
        // Compares the exact class. USaveMigrationPromptWidget is itself a confirmation dialog, so
        // a cast would not tell the two apart.
        EXPECT_EQ(Dialog->GetClass(), Case.ExpectedClass);
        EXPECT_EQ(Dialog->GetTitleText().ToString(), TEXT("Update Save Data"));
        EXPECT_EQ(Dialog->GetMessageText().ToString(), Case.ExpectedMessage);
        // Null for the plain confirmation dialog, which has no version text blocks. That dialog
        // gives the versions only in its message.
        if (const USaveMigrationPromptWidget* Widget = Cast<USaveMigrationPromptWidget>(Dialog))
        {
            ASSERT_NE(Widget->SaveVersionText, nullptr);
            ASSERT_NE(Widget->GameVersionText, nullptr);
            EXPECT_EQ(Widget->SaveVersionText->GetText().ToString(), TEXT("v0.9.0"));
            EXPECT_EQ(Widget->GameVersionText->GetText().ToString(), TEXT("v0.9.2"));
        }
        Runs.Stop();
    }
    // The layout is registered for the class and not for this fixture, so TearDown does not remove
    // it.
    UUserWidget::UnregisterLayout(USaveMigrationPromptWidget::StaticClass());
}

TEST_F(SaveMigrationPromptTest, ConfirmingUpdatesTheSaveAndReportsMigrated)
{
    struct FCase
    {
        const char* Name;
        // Without a step the list of migration steps is empty, and confirming has only the version
        // to update.
        bool bWithStep;
        int32 ExpectedExp;
        ESaveMigrationPipelineResult ExpectedPipeline;
    };
    const FCase Cases[] = {
        {"a step applies", true, StartExp + RefundedExp, ESaveMigrationPipelineResult::Migrated},
        // Nothing to apply: the save is still stamped with the game version, and loadable.
        {"no step applies", false, StartExp, ESaveMigrationPipelineResult::NothingToMigrate},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Emptied first because SetUp has already put the step in. Adding it again without this
        // would list it twice.
        Settings->MigrationSteps.Empty();
        if (Case.bWithStep)
        {
            Settings->MigrationSteps.Add(TSoftObjectPtr<USaveMigrationStep>(Step));
        }
        Start();
        WriteMainSave(OldVersion);
        const auto Before = Files();
        Recorder->Finished.clear();
        USaveMigrationPromptAsync* Action = Prompt();
        UConfirmationDialog* Dialog = ShownDialog();
        Answer(true);

        // Both cases report Migrated, even when no step applied. The update runs inside the
        // confirm call, so the result is there before another frame runs.
        EXPECT_EQ(Recorder->Finished, std::vector<FFinished>({{ESaveMigrationPromptResult::Migrated,
                                                               ESaveMigrationStatus::UpToDate}}));
        // The pipeline's own result tells the two cases apart, which the broadcast result does
        // not.
        EXPECT_EQ(Action->GetPipelineOutcome().Result, Case.ExpectedPipeline);
        ASSERT_NE(Dialog, nullptr);
        EXPECT_FALSE(Dialog->IsInViewport());
        EXPECT_EQ(ShownDialog(), nullptr);
        const UMainSaveGame* Migrated = LoadMain();
        ASSERT_NE(Migrated, nullptr);
        EXPECT_EQ(Migrated->SaveGameVersion, FString(GameVersion));
        EXPECT_EQ(ExpOf(*Migrated), Case.ExpectedExp);
        const auto After = Files();
        // The backup's name is built from the slot and the version the save had before, so the old
        // version is passed here and not the game's.
        const std::string Backup(*FSaveMigrationPipeline::GetBackupFilePath(Slot, OldVersion));
        ASSERT_TRUE(After.count(Backup));
        // The backup has to equal the save byte for byte as it was before the prompt, which shows
        // that it holds the old data and not the migrated data.
        EXPECT_EQ(After.at(Backup), Before.at(std::string(*FSaveGameSlots::GetSlotFilePath(Slot))));
        Runs.Stop();
    }
}

TEST_F(SaveMigrationPromptTest, AFailedUpdateIsToldInTheFailureDialogAndFinishesWhenItCloses)
{
    // The paths are worked out up front so that the failure conditions below can capture them by
    // value.
    const FString MainBackup = FSaveMigrationPipeline::GetBackupFilePath(Slot, OldVersion);
    const FString RunTemp = FSaveGameSlots::GetSlotFilePath(RunSlot) + TEXT(".tmp");
    const FString RunBackup = FSaveMigrationPipeline::GetBackupFilePath(RunSlot, OldVersion);
    struct FCase
    {
        const char* Name;
        // Picks the file operations that are to fail. The failing move is one of the run slot, so
        // the main slot has had its turn by then. In the last case the main slot is already
        // committed and its backup cannot be read, so it keeps the migrated data.
        TFunction<bool(const FMemoryFileSystem::FOperation&)> Fails;
        ESaveMigrationPipelineResult ExpectedPipeline;
        // The cases close the failure dialog both ways, by confirm and by return, and expect the
        // same result from each.
        bool bCloseByConfirm;
        // The slot whose file then holds migrated data; none: every slot is as before.
        const TCHAR* MigratedSlot;
    };
    const FCase Cases[] = {
        {"a backup fails",
         [RunBackup](const FMemoryFileSystem::FOperation& Operation)
         { return Operation.Kind == EFileOp::Move && Operation.Path == RunBackup; },
         ESaveMigrationPipelineResult::BackupFailed, true, nullptr},
        {"the commit fails and the backups are put back",
         [RunTemp](const FMemoryFileSystem::FOperation& Operation)
         { return Operation.Kind == EFileOp::Move && Operation.OtherPath == RunTemp; },
         ESaveMigrationPipelineResult::CommitFailed, false, nullptr},
        {"the commit fails and a backup cannot be put back",
         [RunTemp, MainBackup](const FMemoryFileSystem::FOperation& Operation)
         {
             return (Operation.Kind == EFileOp::Move && Operation.OtherPath == RunTemp) ||
                    (Operation.Kind == EFileOp::Read && Operation.Path == MainBackup);
         },
         ESaveMigrationPipelineResult::RestoreFailed, false, Slot},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Start();
        WriteMainSave(OldVersion);
        WriteRunSaves();
        const auto Before = Files();
        Recorder->Finished.clear();
        USaveMigrationPromptAsync* Action = Prompt();
        UConfirmationDialog* PromptDialog = ShownDialog();
        // Set only once the prompt is up, so finding and asking run undisturbed and the failure
        // hits the update alone. It refers to Case, so it must be cleared before the case ends.
        Runs.FileSystem().SetFailurePredicate([&Case](const FMemoryFileSystem::FOperation& Operation)
                                              { return Case.Fails(Operation); });
        Answer(true);
        // Cleared before the checks, which read the slots through the same file system.
        Runs.FileSystem().ClearFailures();
        ASSERT_EQ(Action->GetPipelineOutcome().Result, Case.ExpectedPipeline);

        // The failure dialog is up and stays until the player closes it; nothing is finished yet.
        Runs.GetLoop().TickFrames(2);
        UConfirmationDialog* Failure = ShownDialog();
        ASSERT_NE(Failure, nullptr);
        // The failure is told in a dialog of its own, not by new text in the prompt.
        EXPECT_NE(Failure, PromptDialog);
        EXPECT_EQ(Failure->GetTitleText().ToString(), TEXT("Update Failed"));
        const FString Message = Failure->GetMessageText().ToString();
        EXPECT_TRUE(Recorder->Finished.empty());
        if (Case.MigratedSlot)
        {
            // With a slot left migrated, the player must not be told that the save is unchanged,
            // and the message has to name that slot.
            EXPECT_NE(Message, UnchangedMessage);
            EXPECT_TRUE(Message.Contains(Case.MigratedSlot)) << *Message;
            EXPECT_EQ(LoadMain()->SaveGameVersion, FString(GameVersion));
        }
        else
        {
            EXPECT_EQ(Message, UnchangedMessage);
            // Only the three slot files are compared and not the whole snapshots, since backups
            // made before the failure may lie beside them.
            const auto After = Files();
            for (const TCHAR* Name : {Slot, StageRunSlot, RunSlot})
            {
                const std::string Path(*FSaveGameSlots::GetSlotFilePath(Name));
                EXPECT_EQ(After.at(Path), Before.at(Path)) << Path;
            }
        }

        Answer(Case.bCloseByConfirm);
        // The result is broadcast only now, when the failure dialog closes, and not when the
        // update failed.
        EXPECT_EQ(Recorder->Finished, std::vector<FFinished>({{ESaveMigrationPromptResult::MigrationFailed,
                                                               ESaveMigrationStatus::MigrationFailed}}));
        EXPECT_FALSE(Failure->IsInViewport());
        EXPECT_EQ(ShownDialog(), nullptr);
        // The save is not marked: the next prompt finds it needing migration again.
        if (!Case.MigratedSlot)
        {
            EXPECT_FALSE(LoadMain()->bMigrationFailed);
        }
        Runs.Stop();
    }
}

TEST_F(SaveMigrationPromptTest, ADialogThatCannotBeShownEndsTheUpdateAsFailed)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Map;
        UClass* Requested;
        // False leaves the game without a confirmation dialog class. No class is requested in that
        // case either, so nothing is left to show.
        bool bGameDialogClass;
    };
    // The navigable widget is accepted as a requested class, unlike the plain UUserWidget above
    // that falls back, and then fails because it cannot ask the question. On the Plain map the
    // class is fine, but there is no controller of the game to show it.
    const FCase Cases[] = {
        {"no controller of the game", GameCoreTestMaps::Plain, USaveMigrationPromptWidget::StaticClass(),
         true},
        {"a navigable widget that is no dialog", GameCoreTestMaps::Play, UUINavWidget::StaticClass(), true},
        {"no dialog class at all", GameCoreTestMaps::Play, nullptr, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Config->ConfirmationDialogClass =
            Case.bGameDialogClass ? UConfirmationDialog::StaticClass() : nullptr;
        Start(Case.Map);
        WriteMainSave(OldVersion);
        const auto Before = Files();
        Recorder->Finished.clear();
        Prompt(Case.Requested);
        // The status is still NeedsMigration, the one found in the save, because no update was
        // tried.
        EXPECT_EQ(Recorder->Finished, std::vector<FFinished>({{ESaveMigrationPromptResult::MigrationFailed,
                                                               ESaveMigrationStatus::NeedsMigration}}));
        // There is no navigation component on the Plain map, so there is nothing to check in that
        // case.
        if (UUINavPCComponent* Nav = NavPC())
        {
            const UUINavWidget* Active = Nav->GetActiveWidget();
            // ShownDialog() would not do here, as it returns null for a navigable widget that is
            // no dialog. Nothing navigable may be left on screen.
            EXPECT_TRUE(!Active || !Active->IsInViewport());
        }
        EXPECT_EQ(Files(), Before);
        Runs.Stop();
    }

    // The prompt shows, the update fails, and no failure dialog can be opened: it ends at once.
    Config->ConfirmationDialogClass = nullptr;
    Start();
    WriteMainSave(OldVersion);
    WriteRunSaves();
    Recorder->Finished.clear();
    // The requested class lets the prompt appear although the game's dialog class is null. The
    // failure dialog then has no class to open.
    Prompt(USaveMigrationPromptWidget::StaticClass());
    // Every backup fails to reach the disk.
    Runs.FileSystem().FailOperationsOfKind(EFileOp::FlushFile);
    Answer(true);
    Runs.FileSystem().ClearFailures();
    // The result comes within the confirm call, with no dialog to wait for. The status is
    // MigrationFailed and not NeedsMigration, since this time an update was tried.
    EXPECT_EQ(Recorder->Finished, std::vector<FFinished>({{ESaveMigrationPromptResult::MigrationFailed,
                                                           ESaveMigrationStatus::MigrationFailed}}));
    EXPECT_EQ(ShownDialog(), nullptr);
}

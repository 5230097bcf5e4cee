/*
 * Drives the save-slot screen: choosing a slot loads its save through the migration prompt or
 * starts a new game in it, and the slot buttons show what each save holds. OnSaveSlotChosen
 * branches on whether the slot exists; an existing one ends in OnLoadSaveSucceed or
 * OnLoadSaveFailed once the prompt finishes. CurrentSlotName has to be set before a slot is
 * chosen, loaded or deleted, since those steps read it instead of taking a parameter. Showing the
 * menu refreshes its buttons from the stored saves. The Blueprint events try script first and run
 * the native implementation when script does not take them.
 */
#include "Feature/FrontEnd/LoadGameWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/RichTextBlock.h"
#include "Engine/Texture2D.h"
#include "Feature/FrontEnd/FrontEndEvents.h"
#include "Feature/FrontEnd/FrontEndLog.h"
#include "Feature/GameCore/ChaptersDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/SaveMigration/SaveMigrationPromptAsync.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ULoadGameWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CurrentSlotName, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TargetMainSaveGame, CPF_Transient);
    REFLECT_PROPERTY(Class, MigrationPromptWidgetClass, CPF_Edit);
    REFLECT_FUNCTION(Class, SetCurrentSlotName, {"SlotName"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnSaveSlotChosen, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnDeleteConfirmed, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, LoadSaveSlot, {"bRetryMigration"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleLoadMigrationFinished, {"Result", "Status"});
    REFLECT_FUNCTION(Class, OnLoadSaveSucceed, {"SlotName"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnLoadSaveFailed, {"MigrationStatus", "bRetryMigration"}, FUNC_BlueprintEvent);
}

IMPLEMENT_CLASS(USaveSlotButtonWidget, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_Transient | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    REFLECT_PROPERTY(Class, SlotNumber, CPF_Edit);
    REFLECT_PROPERTY(Class, NewGame, Bound);
    REFLECT_PROPERTY(Class, ChapterNumber, Bound);
    REFLECT_PROPERTY(Class, ChapterName, Bound);
    REFLECT_PROPERTY(Class, PlayedTimeText, Bound);
    REFLECT_PROPERTY(Class, SlotPlayedTimeStatusText, Bound);
    REFLECT_PROPERTY(Class, SaveVersionText, Bound);
    REFLECT_PROPERTY(Class, SaveInfoPanel, Bound);
    REFLECT_PROPERTY(Class, CurrentVersionFormat, CPF_Edit);
    REFLECT_PROPERTY(Class, OldVersionFormat, CPF_Edit);
    REFLECT_PROPERTY(Class, NewerVersionFormat, CPF_Edit);
    REFLECT_FUNCTION(Class, UpdateSaveSlotButton, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateHasSaveData, {"bHasSaveData"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, UpdateSaveMigrationStatus, {"SaveMigrationStatus"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, UpdatePlayedTime, {"PlayedTime"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, UpdateChapterImage, {"ChapterImage", "ChapterImageGrayscale"},
                     FUNC_BlueprintEvent);
}

// ---- Load Game ----------------------------------------------------------------------------------

void ULoadGameWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    // Bound once per widget object, whereas NativeConstruct can run again whenever the widget is
    // put back on screen.
    OnVisibilityChanged.AddUObject(this, &ULoadGameWidget::HandleVisibilityChanged);
}

void ULoadGameWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // Covers a menu added while already visible, where no visibility change would fire.
    NoteShown(IsVisible());
}

void ULoadGameWidget::NativeDestruct()
{
    // Removal from the screen need not change the visibility, so the close is reported here too.
    // NoteMenuShown ignores the repeat if the menu was already noted as hidden.
    NoteShown(false);
    Super::NativeDestruct();
}

void ULoadGameWidget::HandleVisibilityChanged(ESlateVisibility InVisibility)
{
    // A visibility set before the menu is in the viewport counts as hidden; NativeConstruct
    // reports it later. Both hit-test-invisible states still count as shown, because the menu is
    // drawn.
    NoteShown(IsInViewport() && InVisibility != ESlateVisibility::Hidden &&
              InVisibility != ESlateVisibility::Collapsed);
}

void ULoadGameWidget::NoteShown(bool bShown)
{
    if (!bShown)
    {
        FFrontEndEvents::NoteMenuShown(*this, false);
        return;
    }
    // Reported before the slots, so on a fresh opening listeners hear of the menu before its
    // buttons. The refresh below runs on every shown report, even when the menu was already listed
    // and no open event goes out.
    FFrontEndEvents::NoteMenuShown(*this, true);
    if (!WidgetTree)
    {
        return;
    }
    // The slots as they are now: a save may have been written since the menu was made.
    WidgetTree->ForEachWidget(
        [](UWidget* Widget)
        {
            if (auto* Button = Cast<USaveSlotButtonWidget>(Widget))
            {
                // Updated before the broadcast, so listeners that read the button find the current
                // slot data.
                Button->UpdateSaveSlotButton();
                FFrontEndEvents::OnSaveSlotShown().Broadcast(*Button);
            }
        });
}

// Listeners are told of the choice before script or native code acts on it, and so also when
// script replaces the native behaviour.
void ULoadGameWidget::OnSaveSlotChosen()
{
    FFrontEndEvents::OnMainMenuAction().Broadcast(*this, FName(TEXT("ChooseSlot")), CurrentSlotName);
    if (!DispatchScriptEvent(this, TEXT("OnSaveSlotChosen")))
    {
        OnSaveSlotChosen_Implementation();
    }
}

void ULoadGameWidget::OnSaveSlotChosen_Implementation()
{
    // An existing slot goes through the migration prompt, which reports back later. The code below
    // handles a slot with no save.
    if (!CurrentSlotName.IsNone() && FProductionSaveSlots::DoesSlotExist(CurrentSlotName.ToString()))
    {
        StartMigrationPrompt();
        return;
    }
    if (const UConfigGame* Config = UConfigGame::Get())
    {
        StartChapterName = Config->StartChapterName;
    }
    // StartNewGameInSlot refuses to run without this object, so it is created first.
    TargetMainSaveGame =
        Cast<UMainSaveGame>(UGameplayStatics::CreateSaveGameObject(UMainSaveGame::StaticClass()));
    if (!TargetMainSaveGame)
    {
        return;
    }
    StartNewGameInSlot();
}

// A retry takes the same path as a first load: the prompt looks at the slot again and reports
// through HandleLoadMigrationFinished.
void ULoadGameWidget::LoadSaveSlot(bool bRetryMigration)
{
    (void)bRetryMigration;
    StartMigrationPrompt();
}

void ULoadGameWidget::StartMigrationPrompt()
{
    USaveMigrationPromptAsync* Prompt =
        USaveMigrationPromptAsync::PromptAndMigrateSlot(this, CurrentSlotName, MigrationPromptWidgetClass, 1);
    if (!Prompt)
    {
        return;
    }
    // Bound before Activate, so a result that arrives during activation is not missed.
    Prompt->OnFinished.AddDynamic(this, &ULoadGameWidget::HandleLoadMigrationFinished);
    Prompt->Activate();
}

// Ready and Migrated both mean the slot can be loaded now. Other results are logged and passed to
// OnLoadSaveFailed with a flag telling whether another try makes sense.
void ULoadGameWidget::HandleLoadMigrationFinished(ESaveMigrationPromptResult Result,
                                                  ESaveMigrationStatus Status)
{
    if (Result == ESaveMigrationPromptResult::Ready || Result == ESaveMigrationPromptResult::Migrated)
    {
        OnLoadSaveSucceed(CurrentSlotName);
        return;
    }
    const UEnum* Results = StaticEnum<ESaveMigrationPromptResult>();
    const UEnum* Statuses = StaticEnum<ESaveMigrationStatus>();
    // StaticEnum may give null, in which case the log shows a question mark instead of the name.
    UE_LOG(LogFrontEnd, Log, TEXT("[LoadSaveSlot] Not loading: %s (%s)"),
           Results ? *Results->GetNameStringByValue(static_cast<int64>(Result)) : TEXT("?"),
           Statuses ? *Statuses->GetNameStringByValue(static_cast<int64>(Status)) : TEXT("?"));
    // True after a declined prompt or a failed migration, which a second attempt could change. A
    // result such as NotLoadable gives false.
    const bool bRetryMigration = Result == ESaveMigrationPromptResult::Declined ||
                                 Result == ESaveMigrationPromptResult::MigrationFailed;
    OnLoadSaveFailed(Status, bRetryMigration);
}

// Starts a fresh run in CurrentSlotName. It needs StartChapterName and TargetMainSaveGame, both
// set by OnSaveSlotChosen_Implementation. The checks that can refuse come first, so a refused
// start has not yet deleted the slot's stage-run save.
void ULoadGameWidget::StartNewGameInSlot()
{
    UProductionGameInstance* Game = UProductionGameInstance::GetInstance();
    if (StartChapterName.IsNone() || !TargetMainSaveGame || !Game)
    {
        return;
    }
    const LevelInChapter* Chapter = UGameLibrarySystem::FindChapterData(StartChapterName);
    // The soft reference is tested with IsNull, so a level that is set but not loaded yet still
    // passes.
    if (!Chapter || Chapter->Levels.IsEmpty() || Chapter->Levels[0].Level.IsNull())
    {
        UE_LOG(LogFrontEnd, Warning, TEXT("[LoadGame] The start chapter \"%s\" has no level to open"),
               *StartChapterName.ToString());
        return;
    }
    // Copied by value, so the later steps do not depend on the Chapter pointer staying valid.
    const TSoftObjectPtr<UWorld> FirstLevel = Chapter->Levels[0].Level;
    if (!Game->SetChapterProgressData(StartChapterName, 0))
    {
        return;
    }
    // Old run data goes both from disk and from the live subsystem; clearing just one would leave
    // progress of an earlier game in the slot behind.
    UGameLibrarySystem::DeleteStageRunSaveForSlot(CurrentSlotName);
    if (UStageRunSubsystem* StageRun = Game->GetSubsystem<UStageRunSubsystem>())
    {
        StageRun->ResetRunState();
    }
    // The new save object and its slot become current before the progression is filled in and
    // before the save calls below.
    Game->SetCurrentSaveGameData(TargetMainSaveGame, CurrentSlotName);
    const UConfigGame* Config = UConfigGame::Get();
    // Without a config the character starts from default-constructed progression data, so nothing
    // carries over from the previous game.
    Game->SetCurrentCharacterProgressionData(Config ? Config->MakeNewCharacterProgression()
                                                    : ::CharacterProgressionData());
    Game->AddLevelsProgressionSaveData(FirstLevel, ::LevelsProgressionSaveData());
    // Saving comes after all starting data is set and before the chapter opens, so the slot
    // already holds the new game when the level changes.
    Game->SaveAllGameData(true, true);
    Game->SaveOptionSetting();
    Game->SaveChapterProgressData();
    Game->OpenNextChapterFromChapterProgressData();
    Game->AddInitialCodexEntries();
}

void ULoadGameWidget::OnDeleteConfirmed()
{
    if (!DispatchScriptEvent(this, TEXT("OnDeleteConfirmed")))
    {
        OnDeleteConfirmed_Implementation();
    }
}

// Deletes the save named by CurrentSlotName; without a game instance nothing happens.
void ULoadGameWidget::OnDeleteConfirmed_Implementation()
{
    if (UProductionGameInstance* Game = UProductionGameInstance::GetInstance())
    {
        Game->DeleteGameSaveData(CurrentSlotName);
    }
}

void ULoadGameWidget::OnLoadSaveSucceed(FName SlotName)
{
    if (!DispatchScriptEvent(this, TEXT("OnLoadSaveSucceed"), SlotName))
    {
        OnLoadSaveSucceed_Implementation(SlotName);
    }
}

void ULoadGameWidget::OnLoadSaveFailed(ESaveMigrationStatus MigrationStatus, bool bRetryMigration)
{
    if (!DispatchScriptEvent(this, TEXT("OnLoadSaveFailed"), MigrationStatus, bRetryMigration))
    {
        OnLoadSaveFailed_Implementation(MigrationStatus, bRetryMigration);
    }
}

// ---- Save-slot button ---------------------------------------------------------------------------

void USaveSlotButtonWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // A slot number that maps to no name leaves the button as it was designed.
    if (!UGameLibrarySystem::GetSaveSlotName(SlotNumber).IsNone())
    {
        UpdateSaveSlotButton();
    }
}

// Reads the slot afresh from storage and rebuilds ShownSlot from it. Safe to repeat, and
// ULoadGameWidget calls it each time the menu is reported shown.
void USaveSlotButtonWidget::UpdateSaveSlotButton()
{
    const FName SlotName = UGameLibrarySystem::GetSaveSlotName(SlotNumber);
    if (SlotName.IsNone())
    {
        return;
    }
    // Reset first, so a slot that has become empty keeps no status, time or chapter number from
    // its former save.
    ShownSlot = SaveSlotButtonView();
    ShownSlot.SlotName = SlotName;
    // Purged before loading, so the button shows the slot as the purge leaves it.
    UGameLibrarySystem::PurgeObsoleteSave(SlotName.ToString());
    const UMainSaveGame* Save = Cast<UMainSaveGame>(FProductionSaveSlots::LoadSlot(SlotName.ToString()));
    // A missing save, one of another class and one without a chapter name are all shown as empty.
    if (Save && !Save->ChapterProgressionSaveData.ChapterName.IsNone())
    {
        ShowSave(*Save);
    }
    else
    {
        ShowEmpty();
    }
}

// Fills the button and ShownSlot from a save whose chapter name is set. Bound widgets are
// optional: a missing one is skipped while the events are still sent.
void USaveSlotButtonWidget::ShowSave(const UMainSaveGame& Save)
{
    if (NewGame)
    {
        NewGame->SetVisibility(ESlateVisibility::Collapsed);
    }
    UpdateHasSaveData(true);
    const ESaveMigrationStatus Status = UGameLibrarySystem::GetSaveMigrationStatus(&Save);
    ShownSlot.bHasSave = true;
    ShownSlot.Status = Status;
    ShownSlot.PlayedSeconds = static_cast<int32>(Save.PlayedTime);
    UpdateSaveMigrationStatus(Status);
    if (SaveVersionText)
    {
        FFormatNamedArguments Arguments;
        Arguments.Add(TEXT("SaveVersion"), FText::FromString(Save.SaveGameVersion));
        Arguments.Add(TEXT("GameVersion"), FText::FromString(UGameLibrarySystem::GetProjectVersion()));
        // NeedsMigration and MigrationFailed use the old-version text, NewerVersion has its own,
        // and other statuses use the current-version text. The patterns can name SaveVersion and
        // GameVersion as arguments.
        const FText& Pattern =
            Status == ESaveMigrationStatus::NeedsMigration || Status == ESaveMigrationStatus::MigrationFailed
                ? OldVersionFormat
                : (Status == ESaveMigrationStatus::NewerVersion ? NewerVersionFormat : CurrentVersionFormat);
        SaveVersionText->SetText(FText::Format(Pattern, Arguments));
        // Drawn but ignored by the mouse, so the text does not take clicks meant for the button.
        SaveVersionText->SetVisibility(ESlateVisibility::HitTestInvisible);
    }
    if (SaveInfoPanel)
    {
        SaveInfoPanel->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
    }
    const FName SavedChapter = Save.ChapterProgressionSaveData.ChapterName;
    if (ChapterName)
    {
        ChapterName->SetText(FText::FromName(SavedChapter));
    }
    UpdatePlayedTime(ShownSlot.PlayedSeconds);

    const TArray<LevelInChapter>& Chapters = UGameLibrarySystem::GetAllChapters();
    const int32 Index = Chapters.IndexOfByPredicate([SavedChapter](const LevelInChapter& Chapter)
                                                    { return Chapter.ChapterName == SavedChapter; });
    // The saved chapter may no longer be in the chapter list. Its name stays on the button, while
    // number and pictures are cleared so none remain from an earlier update.
    if (Index == INDEX_NONE)
    {
        if (ChapterNumber)
        {
            ChapterNumber->SetText(FText::GetEmpty());
        }
        UpdateChapterImage(nullptr, nullptr);
        return;
    }
    // Uses the zero-based position in the chapter list, so the first entry reads "Chapter 0".
    ShownSlot.ChapterNumber = FString::Printf(TEXT("Chapter %d"), Index);
    if (ChapterNumber)
    {
        ChapterNumber->SetText(FText::FromString(ShownSlot.ChapterNumber));
    }
    // Both pictures are loaded before the event is sent, which can stall the game thread. A
    // picture that is unset or not a UTexture2D arrives as null, so handlers have to accept null.
    UpdateChapterImage(Cast<UTexture2D>(Chapters[Index].ChapterImage.LoadSynchronous()),
                       Cast<UTexture2D>(Chapters[Index].ChapterImageGrayscale.LoadSynchronous()));
}

void USaveSlotButtonWidget::ShowEmpty()
{
    if (NewGame)
    {
        NewGame->SetVisibility(ESlateVisibility::Visible);
    }
    UpdateHasSaveData(false);
    // An empty slot reports SaveInvalid, the same status an unusable save can have.
    // UpdateHasSaveData(false), sent just before, is what tells the two apart.
    UpdateSaveMigrationStatus(ESaveMigrationStatus::SaveInvalid);
    if (SaveVersionText)
    {
        SaveVersionText->SetVisibility(ESlateVisibility::Collapsed);
    }
    if (SaveInfoPanel)
    {
        SaveInfoPanel->SetVisibility(ESlateVisibility::Collapsed);
    }
    UpdateChapterImage(nullptr, nullptr);
}

// Like the three events below: script first, native implementation when DispatchScriptEvent
// returns false.
void USaveSlotButtonWidget::UpdateHasSaveData(bool bHasSaveData)
{
    if (!DispatchScriptEvent(this, TEXT("UpdateHasSaveData"), bHasSaveData))
    {
        UpdateHasSaveData_Implementation(bHasSaveData);
    }
}

void USaveSlotButtonWidget::UpdateSaveMigrationStatus(ESaveMigrationStatus SaveMigrationStatus)
{
    if (!DispatchScriptEvent(this, TEXT("UpdateSaveMigrationStatus"), SaveMigrationStatus))
    {
        UpdateSaveMigrationStatus_Implementation(SaveMigrationStatus);
    }
}

void USaveSlotButtonWidget::UpdatePlayedTime(int32 PlayedTime)
{
    if (!DispatchScriptEvent(this, TEXT("UpdatePlayedTime"), PlayedTime))
    {
        UpdatePlayedTime_Implementation(PlayedTime);
    }
}

void USaveSlotButtonWidget::UpdateChapterImage(UTexture2D* ChapterImage, UTexture2D* ChapterImageGrayscale)
{
    if (!DispatchScriptEvent(this, TEXT("UpdateChapterImage"), ChapterImage, ChapterImageGrayscale))
    {
        UpdateChapterImage_Implementation(ChapterImage, ChapterImageGrayscale);
    }
}

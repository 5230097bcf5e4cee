// The Load Game menu and its save-slot buttons.
//
// ULoadGameWidget: the layout's slot buttons call SetCurrentSlotName and then OnSaveSlotChosen. A
// slot with a save goes through the save-migration prompt (which may update an older save) and
// ends in OnLoadSaveSucceed or OnLoadSaveFailed; an empty slot starts a new game there in the
// configuration's start chapter.
//
// USaveSlotButtonWidget: shows what its slot (UConfigGame::SaveSlotNames[SlotNumber]) holds:
// the chapter, its number ("Chapter %d", counted from 0) and images, the played time in whole
// seconds and the save's version against the game's; an empty slot shows NewGame. An obsolete
// save is purged when the button refreshes.
//
// Rules a caller must know:
// - Shown on screen (added visible, or made visible), the menu refreshes its slot buttons and tells
//   FFrontEndEvents of itself and of each slot it shows.
// - A missing game instance, configuration, chapter or bound widget makes
// the step that needs it do nothing or show empty text.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/NavButtonBase.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "Feature/SaveMigration/SaveMigrationTypes.h"
#include "Templates/SubclassOf.h"

class UCanvasPanel;
class UMainSaveGame;
class URichTextBlock;
class UTexture2D;

// What a save-slot button shows, as its last refresh found it.
struct SaveSlotButtonView
{
    FName SlotName;
    bool bHasSave = false;
    // "Chapter 0", or empty for an empty slot or a chapter not among the chapters.
    FString ChapterNumber;
    int32 PlayedSeconds = 0;
    ESaveMigrationStatus Status = ESaveMigrationStatus::SaveInvalid;
};

class PRODUCTION_API ULoadGameWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(ULoadGameWidget, UUINavWidgetBase)
public:
    FName CurrentSlotName;
    UMainSaveGame* TargetMainSaveGame = nullptr;
    TSubclassOf<UUserWidget> MigrationPromptWidgetClass;
    FName StartChapterName;

    void SetCurrentSlotName(FName SlotName) { CurrentSlotName = SlotName; }
    // The layout's events: the native bodies load or start the chosen slot, or delete it.
    void OnSaveSlotChosen();
    virtual void OnSaveSlotChosen_Implementation();
    void OnDeleteConfirmed();
    virtual void OnDeleteConfirmed_Implementation();
    // The migration prompt for CurrentSlotName (bRetryMigration is the layout's; the flow is the
    // same).
    void LoadSaveSlot(bool bRetryMigration);
    void HandleLoadMigrationFinished(ESaveMigrationPromptResult Result, ESaveMigrationStatus Status);
    // A new game in CurrentSlotName from StartChapterName with TargetMainSaveGame; nothing when
    // the chapter has no level with a world.
    void StartNewGameInSlot();

    // Raised for the layout (its script body, else the native one, empty here).
    void OnLoadSaveSucceed(FName SlotName);
    virtual void OnLoadSaveSucceed_Implementation(FName SlotName) { (void)SlotName; }
    void OnLoadSaveFailed(ESaveMigrationStatus MigrationStatus, bool bRetryMigration);
    virtual void OnLoadSaveFailed_Implementation(ESaveMigrationStatus MigrationStatus, bool bRetryMigration)
    {
        (void)MigrationStatus;
        (void)bRetryMigration;
    }

protected:
    void NativeOnInitialized() override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void StartMigrationPrompt();
    void HandleVisibilityChanged(ESlateVisibility InVisibility);
    void NoteShown(bool bShown);
};

class PRODUCTION_API USaveSlotButtonWidget : public UNavButtonBase
{
    DECLARE_CLASS(USaveSlotButtonWidget, UNavButtonBase)
public:
    uint8 SlotNumber = 1;
    URichTextBlock* NewGame = nullptr;
    URichTextBlock* ChapterNumber = nullptr;
    URichTextBlock* ChapterName = nullptr;
    URichTextBlock* PlayedTimeText = nullptr;
    URichTextBlock* SlotPlayedTimeStatusText = nullptr;
    URichTextBlock* SaveVersionText = nullptr;
    UCanvasPanel* SaveInfoPanel = nullptr;
    FText CurrentVersionFormat = NSLOCTEXT("SaveSlotButton", "CurrentVersion", "{SaveVersion}");
    FText OldVersionFormat = NSLOCTEXT("SaveSlotButton", "Outdated", "Outdated");
    FText NewerVersionFormat = NSLOCTEXT("SaveSlotButton", "NewerVersion", "Newer Version");

    void UpdateSaveSlotButton();
    const SaveSlotButtonView& GetShownSlot() const { return ShownSlot; }

    // Raised for the layout (its script body, else the native one, empty here).
    void UpdateHasSaveData(bool bHasSaveData);
    virtual void UpdateHasSaveData_Implementation(bool bHasSaveData) { (void)bHasSaveData; }
    void UpdateSaveMigrationStatus(ESaveMigrationStatus SaveMigrationStatus);
    virtual void UpdateSaveMigrationStatus_Implementation(ESaveMigrationStatus SaveMigrationStatus)
    {
        (void)SaveMigrationStatus;
    }
    void UpdatePlayedTime(int32 PlayedTime);
    virtual void UpdatePlayedTime_Implementation(int32 PlayedTime) { (void)PlayedTime; }
    void UpdateChapterImage(UTexture2D* ChapterImage, UTexture2D* ChapterImageGrayscale);
    virtual void UpdateChapterImage_Implementation(UTexture2D* ChapterImage,
                                                   UTexture2D* ChapterImageGrayscale)
    {
        (void)ChapterImage;
        (void)ChapterImageGrayscale;
    }

protected:
    void NativeConstruct() override;

private:
    void ShowSave(const UMainSaveGame& Save);
    void ShowEmpty();

    SaveSlotButtonView ShownSlot;
};

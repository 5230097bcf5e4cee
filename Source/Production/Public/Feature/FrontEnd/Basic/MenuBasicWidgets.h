// The host's layouts of the menus over play and of the game's dialogs, when content gives none:
// the confirmation dialog, the save-migration prompt and the pause menu. Each builds its tree only
// when content gave none, so a content layout that derives from one keeps its own; all of them
// play their UI sounds.
//
// Rules a caller must know:
// - UConfirmationDialogBasicWidget and USaveMigrationPromptBasicWidget: the title ("TitleText"),
//   the message ("MessageText") and two buttons, "ConfirmButton" and "CancelButton" (the first
//   focus), which answer the dialog.
// - UPauseMenuBasicWidget: the stage or biome name and the area name, then "ResumeButton" (the
//   first focus; back to play), "OptionsButton" (goes to OptionWidgetClass when content names
//   one), "WB_PauseMenuButton_GiveUp" (gives up the run), "MainMenuButton" (asks, then opens the
//   stage run's MainMenuLevel) and "ExitChallengeButton".
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/ConfirmationDialog.h"
#include "Feature/Player/Controller/Widget/PauseMenuWidget.h"
#include "Feature/SaveMigration/SaveMigrationPromptWidget.h"
#include "Templates/SubclassOf.h"

class UTextBlock;
class UUINavWidget;

class PRODUCTION_API UConfirmationDialogBasicWidget : public UConfirmationDialog
{
    DECLARE_CLASS(UConfirmationDialogBasicWidget, UConfirmationDialog)
public:
    UConfirmationDialogBasicWidget();

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void SetTitleText_Implementation(const FText& Title) override;
    void SetMessageText_Implementation(const FText& Message) override;
};

class PRODUCTION_API USaveMigrationPromptBasicWidget : public USaveMigrationPromptWidget
{
    DECLARE_CLASS(USaveMigrationPromptBasicWidget, USaveMigrationPromptWidget)
public:
    USaveMigrationPromptBasicWidget();

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void SetTitleText_Implementation(const FText& Title) override;
    void SetMessageText_Implementation(const FText& Message) override;
};

// A pause-menu button of the basic layout: its click button and a label.
class PRODUCTION_API UPauseMenuBasicButton : public UPauseMenuButtonWidget
{
    DECLARE_CLASS(UPauseMenuBasicButton, UPauseMenuButtonWidget)
public:
    UTextBlock* Label = nullptr;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};

class PRODUCTION_API UPauseMenuBasicWidget : public UPauseMenuWidget
{
    DECLARE_CLASS(UPauseMenuBasicWidget, UPauseMenuWidget)
public:
    UPauseMenuBasicWidget();

    // The settings screen Options goes to; none leaves Options without a screen.
    TSubclassOf<UUINavWidget> OptionWidgetClass;

    void Resume();
    void OpenOptions();
    // Asks whether to leave for the main menu; confirmed, play ends there.
    void ShowMainMenuPrompt();
    void HandleMainMenuConfirmed();

    void NativeBuildWidgetTree(UWidgetTree& Tree) override;

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
};

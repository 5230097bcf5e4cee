// UPauseMenuWidget: the pause menu over play. It shows where the player is (the run's biome or
// stage name and the level's area name), gives up the current run (endless arena, stage run or
// roguelike run) and leaves an arena challenge. Closing it asks the controller's ClosePauseMenu
// to resume. UPauseMenuButtonWidget is its button, with a notification icon.
//
// Rules a caller must know:
// - RefreshMenuState runs at construction; an empty text is collapsed with its background.
// - The give-up button ("WB_PauseMenuButton_GiveUp") is collapsed during a stage run that may not
//   be given up; GiveUpCurrentRun then only turns menu input back on.
// - The release (or the repeats) of the key that opened the menu never closes it: a return key
//   must be pressed anew while the menu shows.
// - The return input backs out of the menu; out of the menu itself (no parent menu) it also asks
//   the controller's ClosePauseMenu, so play resumes.
// - bIsDisplay is set when the menu is set up as the active menu and cleared on return, close
//   and destruction.
// - OnAnyRunGivenUp tells listeners outside the menu (the event log) of each run the give-up
//   ends: "Arena", "StageRun" or "Roguelike" (a roguelike run that was running when the console
//   was asked to end it).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/MenuBase/NavButtonBase.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "Internationalization/Text.h"

class UTextBlock;
class UUINavComponent;
class UWidget;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyRunGivenUp, const class UPauseMenuWidget& /*Menu*/,
                                     FName /*Kind*/);

class PRODUCTION_API UPauseMenuWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(UPauseMenuWidget, UUINavWidgetBase)
public:
    static const FName GiveUpButtonName;
    static constexpr const TCHAR* EndRoguelikeRunCommand = TEXT("Roguelike.End");

    UTextBlock* BiomeNameText = nullptr;
    UTextBlock* AreaNameText = nullptr;
    UWidget* BiomeNameBackground = nullptr;
    UWidget* AreaNameBackground = nullptr;
    UUINavComponent* ExitChallengeButton = nullptr;
    // Read-only to content: the menu keeps them.
    bool bIsDisplay = false;
    bool bIsInRun = false;
    FText BiomeName;
    FText AreaName;

    // Recomputes the run state and the texts, then raises OnMenuStateRefreshed.
    void RefreshMenuState();
    bool IsDisplayWidget() const { return bIsDisplay; }
    bool IsInRun() const { return bIsInRun; }
    const FText& GetBiomeName() const { return BiomeName; }
    const FText& GetAreaName() const { return AreaName; }
    // The give-up button's action: the arena's endless run, else the stage run, else the
    // roguelike run through the console.
    void GiveUpCurrentRun();
    void HandleExitChallengeClicked();

    static FOnAnyRunGivenUp& OnAnyRunGivenUp();

    void OnMenuStateRefreshed();

    void OnReturn_Implementation() override;
    void OnSetupCompleted_Implementation() override;
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    virtual void OnMenuStateRefreshed_Implementation() {}
    // Turns menu input on, returns to the parent and resumes play through the controller.
    void CloseMenu();

private:
    FDelegateHandle ExitChallengeClickedHandle;
    // The host's own layout (no content layout): its give-up button gives up the run.
    bool bHostLayout = false;
    FDelegateHandle GiveUpClickedHandle;
};

class PRODUCTION_API UPauseMenuButtonWidget : public UNavButtonBase
{
    DECLARE_CLASS(UPauseMenuButtonWidget, UNavButtonBase)
public:
    bool bShowNotification = false;
    UWidget* NotificationIcon = nullptr;

    // Stores the flag and shows the icon (hit-test invisible) or hides it.
    void SetShowNotification(bool bShow);

protected:
    void NativeConstruct() override;

private:
    void ApplyNotification();
};

// The tutorial level's topic menu (UWidgetTutorialMenu) and its topic buttons
// (UWidgetTutorialButton), which switch the level to their topic and close the menu.
//
// Rules a caller must know:
// - The menu's return input works only while it has a parent menu.
// - A button outside the tutorial level only drops the lock-on and closes the menu.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "UINavComponent.h"
#include "UINavWidget.h"

class UWidgetTutorialButton;

class PRODUCTION_API UWidgetTutorialMenu : public UUINavWidget
{
    DECLARE_CLASS(UWidgetTutorialMenu, UUINavWidget)
public:
    // The first button (nulls skipped) for the topic being played: by its TutorialID or one of its
    // OtherFocusableTutorialID; null outside the tutorial level or when none matches.
    UWidgetTutorialButton*
    GetSelectedTutorialButton(const TArray<UWidgetTutorialButton*>& TutorialButtons) const;

    void OnReturn_Implementation() override;
};

class PRODUCTION_API UWidgetTutorialButton : public UUINavComponent
{
    DECLARE_CLASS(UWidgetTutorialButton, UUINavComponent)
public:
    FName TutorialID;
    // Further topics for which this button is the one to focus.
    TArray<FName> OtherFocusableTutorialID;

    // Bound to the button's own click: drop the lock-on, load the topic, close the menu.
    void OnButtonClick();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    FDelegateHandle ClickHandle;
};

// The front end's menus (and its watermark) as the host draws them when content gives no layout of its own:
// the main menu, the studio logo and the load-game menu. Each builds its tree and its animations only when
// content gave none, so a content layout that derives from one keeps its own.
//
// Rules a caller must know:
// - UMainMenuBasicWidget: a version line, the title prompt ("TitlePrompt") and the menu panel with
//   the ten buttons the main menu binds; the animations "Fade-in_Title" (2 s),
//   "TransitionTitleToMenu" (1 s), "Fade-in" (5 s), the others at 0.5 s. When the title's fade
//   ends the prompt is shown and NotifyPressAnyKeyShown is called. Without an any-key action of
//   content, a key pressed on the menu while its title waits or its intro plays is the any key.
// - UFrontEndWatermarkBasicWidget: one line, the game's version label and number.
// - ULogoBasicWidget: one "LogoFadeAnimation" of 1.5 s that plays when the logo is shown.
// - ULoadGameBasicWidget: one save-slot button (USaveSlotButtonBasicWidget) per slot number 0 to
//   2 ("SaveSlot0" .. "SaveSlot2"); selecting one chooses its slot (UConfigGame::SaveSlotNames), and a slot
//   that loads is continued where it was saved.
#pragma once

#include "CoreMinimal.h"
#include "Feature/FrontEnd/LoadGameWidget.h"
#include "Feature/FrontEnd/MainMenuWidget.h"
#include "Feature/MenuBase/NavButtonBase.h"

class UTextBlock;

// A menu button of the basic layouts: its click button and a label.
class PRODUCTION_API UFrontEndBasicButton : public UNavButtonBase
{
    DECLARE_CLASS(UFrontEndBasicButton, UNavButtonBase)
public:
    UTextBlock* Label = nullptr;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};

class PRODUCTION_API UMainMenuBasicWidget : public UMainMenuWidget
{
    DECLARE_CLASS(UMainMenuBasicWidget, UMainMenuWidget)
public:
    UTextBlock* TitlePrompt = nullptr;

    // The length in seconds the basic layout gives the named animation.
    static float AnimationLength(FName Name);

    void OnAnimationFinished_Implementation(const UWidgetAnimation* Animation) override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
    FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
};

class PRODUCTION_API UFrontEndWatermarkBasicWidget : public UUserWidget
{
    DECLARE_CLASS(UFrontEndWatermarkBasicWidget, UUserWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};

class PRODUCTION_API ULogoBasicWidget : public UUserWidget
{
    DECLARE_CLASS(ULogoBasicWidget, UUserWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
};

// A save-slot button with the texts the slot fills: New Game, or the chapter's number and name
// with the played seconds.
class PRODUCTION_API USaveSlotButtonBasicWidget : public USaveSlotButtonWidget
{
    DECLARE_CLASS(USaveSlotButtonBasicWidget, USaveSlotButtonWidget)
public:
    // "75 s": the whole seconds played in the slot.
    void UpdatePlayedTime_Implementation(int32 PlayedTime) override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};

class PRODUCTION_API ULoadGameBasicWidget : public ULoadGameWidget
{
    DECLARE_CLASS(ULoadGameBasicWidget, ULoadGameWidget)
public:
    static constexpr int32 SlotCount = 3;

    void OnSelect_Implementation(UUINavComponent* Component) override;
    void OnLoadSaveSucceed_Implementation(FName SlotName) override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};

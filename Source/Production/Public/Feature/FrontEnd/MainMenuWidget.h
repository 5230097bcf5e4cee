// UMainMenuWidget: the front end's main menu. A title that waits for any key, then Continue, New
// Game, Load Game, Options, Exit and Patch Notes, three social links, the website and the version
// line. Every step of its intro and its transitions is a named animation of the layout; the menu
// chains its steps on their ends, keeps its menu input off while one runs or a prompt is open,
// and gives it back after each.
//
// Rules a caller must know:
// - The intro: the first time in a run of the game the title plays (Fade-in_Title); the layout
//   calls NotifyPressAnyKeyShown when it shows the any-key prompt, and any key then goes on to the
//   menu (when the title has finished; a key before that is remembered); a second key speeds the
//   title's animations up once. Later shows in the run play Fade-in, which a key skips to
//   SkipFadeInStartTime once; a return from another menu plays Fade-In_FromOtherMenus. The menu
//   is ready MenuUnlockDelay seconds after its intro ends.
// - Continue, New Game and Load Game hand the chosen slot to the game instance and the save
//   migration; a refusal leaves the menu as it was with its input back.
// - A link opens only an http or https address; anything else is logged and dropped.
// - A missing animation runs its step at once, so every path ends with the input back.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "Feature/SaveMigration/SaveMigrationTypes.h"
#include "Templates/Function.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class UEnhancedInputComponent;
class UInputAction;
class UNavButtonBase;
class UPromptDataBase;
class UTextBlock;
class UUINavPromptWidget;
class UWidgetAnimation;

// A plain entry widget content may use in the main menu.
class PRODUCTION_API UWidgetMainMenuOption : public UUserWidget
{
    DECLARE_CLASS(UWidgetMainMenuOption, UUserWidget)
};

class PRODUCTION_API UMainMenuWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(UMainMenuWidget, UUINavWidgetBase)
public:
    // ---- Bound widgets ------------------------------------------------------------------------
    UTextBlock* GameVersionTextBlock = nullptr;
    UWidget* MenuPanel = nullptr;
    UNavButtonBase* ContinueButton = nullptr;
    UNavButtonBase* NewGameButton = nullptr;
    UNavButtonBase* LoadGameButton = nullptr;
    UNavButtonBase* OptionButton = nullptr;
    UNavButtonBase* ExitButton = nullptr;
    UNavButtonBase* PatchNoteButton = nullptr;
    UNavButtonBase* DiscordButton = nullptr;
    UNavButtonBase* FacebookButton = nullptr;
    UNavButtonBase* TwitterButton = nullptr;
    UNavButtonBase* WebsiteButton = nullptr;

    // ---- Content ------------------------------------------------------------------------------
    TSubclassOf<UUINavWidget> OptionWidgetClass;
    TSubclassOf<UUINavWidget> LoadGameWidgetClass;
    TSubclassOf<UUINavWidget> PatchNoteWidgetClass;
    TSubclassOf<UUINavPromptWidget> PromptWidgetClass;
    TSubclassOf<UUserWidget> MigrationPromptWidgetClass;
    TSoftObjectPtr<UInputAction> AnyKeyAction;
    int32 AnyKeyInputPriority = 100;
    UEnhancedInputComponent* AnyKeyInput = nullptr;
    FName TransitionToOtherSceneName = FName(TEXT("TransitionToOtherScene"));
    FName FadeInName = FName(TEXT("Fade-in"));
    FName FadeInFromOtherMenusName = FName(TEXT("Fade-In_FromOtherMenus"));
    FName FadeInTitleName = FName(TEXT("Fade-in_Title"));
    FName TitleLoopName = FName(TEXT("Title_Loop"));
    FName MenuLoopName = FName(TEXT("Menu_Loop"));
    FName TransitionTitleToMenuName = FName(TEXT("TransitionTitleToMenu"));
    float SkipFadeInStartTime = 3.5f;
    float TitleAcceleratedPlaybackSpeed = 3.0f;
    float MenuUnlockDelay = 0.4f;
    // The last main button navigated to (never Continue).
    UUINavComponent* LastNavigatedButton = nullptr;

    UUINavComponent* GetLastNavigatedButton() const { return LastNavigatedButton; }
    bool IsMenuReady() const { return bMenuReady; }
    bool IsIntroInProgress() const { return bIntroInProgress; }
    bool IsTransitionPlaying() const;

    // ---- Intro --------------------------------------------------------------------------------
    void NotifyPressAnyKeyShown();
    void HandleAnyKey();
    void StartIntro();
    void RefreshMenuButtons();
    void FocusDefaultButton();
    void TransitionTitleToMenu();
    void PlayFadeIn();
    void UnlockMenuAfterDelay();

    // ---- Buttons ------------------------------------------------------------------------------
    void ContinueGame();
    void StartNewGame();
    void OpenLoadGame();
    void OpenOptions();
    void OpenPatchNotes();
    bool ShowQuitPrompt();
    // The Exit button's click: the quit prompt.
    void HandleExitClicked();
    void OpenDiscordLink();
    void OpenFacebookLink();
    void OpenTwitterLink();
    void OpenWebsiteLink();
    void ShowUrlPrompt(const FText& Text, const FString& Address);
    void OnMenuButtonNavigated(UUINavComponent* Button, FVector2D Scale, bool bRemember,
                               bool bRequireEnabled);

    void HandleContinueMigrationFinished(ESaveMigrationPromptResult Result, ESaveMigrationStatus Status);
    void HandleQuitConfirmed();
    void HandleSaveSlotsFullConfirmed();
    void HandleUrlPromptDecided(UPromptDataBase* PromptData);

    // ---- Animation chaining -------------------------------------------------------------------
    // Plays the animation once from StartTime and runs Callback when it finishes (at once without
    // an animation); a later callback for the same animation replaces the earlier one.
    void PlayAnimationThen(UWidgetAnimation* Animation, float StartTime, TFunction<void()> Callback);
    // Menu input off, TransitionToOtherScene, then Callback and menu input back on.
    void PlayTransitionThen(TFunction<void()> Callback);

    // Opens the address in the system's browser when it is an http or https address; false (and
    // a log line) for any other, false without a line for an empty one.
    static bool OpenLinkAddress(const FString& Address);

    void OnReturn_Implementation() override;
    void OnSetupCompleted_Implementation() override;
    void OnAnimationFinished_Implementation(const UWidgetAnimation* Animation) override;

protected:
    void NativeOnInitialized() override;
    void NativeConstruct() override;
    void NativeDestruct() override;
    void NativeOnAddedToFocusPath(const FFocusEvent& InFocusEvent) override;
    void NativeOnRemovedFromFocusPath(const FFocusEvent& InFocusEvent) override;

private:
    UWidgetAnimation* FindAnimation(FName Name);
    void HandleVisibilityChanged(ESlateVisibility InVisibility);
    void BindAnyKeyInput();
    void UnlockMenu();
    void GoToMenu(TSubclassOf<UUINavWidget> WidgetClass);
    bool HasLoadableCurrentSave() const;

    TMap<TWeakObjectPtr<const UWidgetAnimation>, TFunction<void()>> PendingAnimationCallbacks;
    FString PendingUrl;
    FName PendingContinueSlotName;
    FTimerHandle QuitPromptTimer;
    FTimerHandle MenuUnlockTimer;
    bool bMenuReady = false;
    bool bIntroPlayed = false;
    bool bPressAnyKeyShown = false;
    bool bInFocusPath = false;
    bool bTitleReady = false;
    bool bAnyKeyPressed = false;
    bool bTitleTransitionStarted = false;
    bool bIntroInProgress = false;
    bool bIntroAccelerated = false;
    bool bFirstShowHandled = false;
};

/*
 * Runs the main menu from the title intro to leaving for another menu, a level or the desktop.
 * StartIntro chains animations through PlayAnimationThen, whose stored callbacks run from
 * OnAnimationFinished, until UnlockMenu sets bMenuReady. Title progress is held in flags shared by
 * the animation callbacks and HandleAnyKey, because key press and fade can finish in either order.
 * Button handlers ignore clicks during the transition to another scene, report the action to
 * FFrontEndEvents, then act once the transition ends. NativeDestruct undoes the input binding and
 * timers made while the menu was up.
 */
#include "Feature/FrontEnd/MainMenuWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Components/AudioComponent.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "Feature/FrontEnd/FrontEndEvents.h"
#include "Feature/FrontEnd/FrontEndLog.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/MenuBase/NavButtonBase.h"
#include "Feature/MenuBase/WidgetAnimationByName.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/SaveMigration/SaveMigrationPromptAsync.h"
#include "Feature/UI/FrontEnd/ControllerMainMenuBase.h"
#include "Feature/UI/ShowConfirmationDialogAsync.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformProcess.h"
#include "InputAction.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Sound/AmbientSound.h"
#include "TimerManager.h"
#include "UINavPromptWidget.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY(LogFrontEnd);

IMPLEMENT_CLASS(UWidgetMainMenuOption, "/Script/Production") {}

IMPLEMENT_CLASS(UMainMenuWidget, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_Transient | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    REFLECT_PROPERTY(Class, GameVersionTextBlock, Bound);
    REFLECT_PROPERTY(Class, MenuPanel, Bound);
    REFLECT_PROPERTY(Class, ContinueButton, Bound);
    REFLECT_PROPERTY(Class, NewGameButton, Bound);
    REFLECT_PROPERTY(Class, LoadGameButton, Bound);
    REFLECT_PROPERTY(Class, OptionButton, Bound);
    REFLECT_PROPERTY(Class, ExitButton, Bound);
    REFLECT_PROPERTY(Class, PatchNoteButton, Bound);
    REFLECT_PROPERTY(Class, DiscordButton, Bound);
    REFLECT_PROPERTY(Class, FacebookButton, Bound);
    REFLECT_PROPERTY(Class, TwitterButton, Bound);
    REFLECT_PROPERTY(Class, WebsiteButton, Bound);
    REFLECT_PROPERTY(Class, OptionWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, LoadGameWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, PatchNoteWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, PromptWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, MigrationPromptWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, AnyKeyAction, CPF_Edit);
    REFLECT_PROPERTY(Class, AnyKeyInputPriority, CPF_Edit);
    REFLECT_PROPERTY(Class, AnyKeyInput, CPF_Transient);
    REFLECT_PROPERTY(Class, TransitionToOtherSceneName, CPF_Edit);
    REFLECT_PROPERTY(Class, FadeInName, CPF_Edit);
    REFLECT_PROPERTY(Class, FadeInFromOtherMenusName, CPF_Edit);
    REFLECT_PROPERTY(Class, FadeInTitleName, CPF_Edit);
    REFLECT_PROPERTY(Class, TitleLoopName, CPF_Edit);
    REFLECT_PROPERTY(Class, MenuLoopName, CPF_Edit);
    REFLECT_PROPERTY(Class, TransitionTitleToMenuName, CPF_Edit);
    REFLECT_PROPERTY(Class, SkipFadeInStartTime, CPF_Edit);
    REFLECT_PROPERTY(Class, TitleAcceleratedPlaybackSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, MenuUnlockDelay, CPF_Edit);
    REFLECT_PROPERTY(Class, LastNavigatedButton, CPF_Transient);
    REFLECT_FUNCTION(Class, GetLastNavigatedButton, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, NotifyPressAnyKeyShown, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleContinueMigrationFinished, {"Result", "Status"});
    REFLECT_FUNCTION(Class, HandleQuitConfirmed);
    REFLECT_FUNCTION(Class, HandleSaveSlotsFullConfirmed);
    REFLECT_FUNCTION(Class, HandleUrlPromptDecided, {"PromptData"});
    REFLECT_FUNCTION(Class, ContinueGame);
    REFLECT_FUNCTION(Class, StartNewGame);
    REFLECT_FUNCTION(Class, OpenLoadGame);
    REFLECT_FUNCTION(Class, OpenOptions);
    REFLECT_FUNCTION(Class, OpenPatchNotes);
    REFLECT_FUNCTION(Class, ShowQuitPrompt);
    REFLECT_FUNCTION(Class, HandleExitClicked);
    REFLECT_FUNCTION(Class, OpenDiscordLink);
    REFLECT_FUNCTION(Class, OpenFacebookLink);
    REFLECT_FUNCTION(Class, OpenTwitterLink);
    REFLECT_FUNCTION(Class, OpenWebsiteLink);
}

namespace
{
// The selector's scale over a button and whether the button counts as the last one navigated.
struct FMainMenuButtonNavigation
{
    // A pointer to member, so the table can be static and is resolved against the actual menu in
    // NativeOnInitialized.
    UNavButtonBase* UMainMenuWidget::*Button;
    FVector2D Scale;
    bool bRemember;
    bool bRequireEnabled;
};

// The menu entries share one selector scale; the link buttons use their own. Continue is not
// remembered, and FocusDefaultButton tries it right after the remembered button anyway. The link
// buttons move the selector even when disabled or during a transition.
const FMainMenuButtonNavigation ButtonNavigations[] = {
    {&UMainMenuWidget::ContinueButton, FVector2D(0.5, 0.5), false, true},
    {&UMainMenuWidget::NewGameButton, FVector2D(0.5, 0.5), true, true},
    {&UMainMenuWidget::LoadGameButton, FVector2D(0.5, 0.5), true, true},
    {&UMainMenuWidget::OptionButton, FVector2D(0.5, 0.5), true, true},
    {&UMainMenuWidget::ExitButton, FVector2D(0.5, 0.5), true, true},
    {&UMainMenuWidget::PatchNoteButton, FVector2D(0.5, 0.5), true, true},
    {&UMainMenuWidget::DiscordButton, FVector2D(0.07, 0.3), false, false},
    {&UMainMenuWidget::FacebookButton, FVector2D(0.07, 0.3), false, false},
    {&UMainMenuWidget::TwitterButton, FVector2D(0.07, 0.3), false, false},
    {&UMainMenuWidget::WebsiteButton, FVector2D(0.15, 0.3), false, false},
};

// Tells the listeners of the front end what the player chose.
void NoteAction(const UMainMenuWidget& Menu, const TCHAR* Action, FName SlotName = NAME_None)
{
    FFrontEndEvents::OnMainMenuAction().Broadcast(Menu, FName(Action), SlotName);
}

// Falls back to the number in text form when the enum object is missing, so the log line still
// identifies the value.
FString EnumName(const UEnum* Enum, int64 Value)
{
    return Enum ? Enum->GetNameStringByValue(Value) : FString::FromInt(static_cast<int32>(Value));
}
} // namespace

// ---- Construction -------------------------------------------------------------------------------

void UMainMenuWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    // Bound by function name, as content sees them.
    if (ContinueButton && ContinueButton->NavButton)
    {
        // AddUnique keeps a repeated binding of the same function from running the handler twice
        // for one click.
        ContinueButton->NavButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::ContinueGame);
    }
    if (NewGameButton && NewGameButton->NavButton)
    {
        NewGameButton->NavButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::StartNewGame);
    }
    if (LoadGameButton && LoadGameButton->NavButton)
    {
        LoadGameButton->NavButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::OpenLoadGame);
    }
    if (OptionButton && OptionButton->NavButton)
    {
        OptionButton->NavButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::OpenOptions);
    }
    if (ExitButton && ExitButton->NavButton)
    {
        ExitButton->NavButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::HandleExitClicked);
    }
    if (PatchNoteButton && PatchNoteButton->NavButton)
    {
        PatchNoteButton->NavButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::OpenPatchNotes);
    }
    if (DiscordButton && DiscordButton->NavButton)
    {
        DiscordButton->NavButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::OpenDiscordLink);
    }
    if (FacebookButton && FacebookButton->NavButton)
    {
        FacebookButton->NavButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::OpenFacebookLink);
    }
    if (TwitterButton && TwitterButton->NavButton)
    {
        TwitterButton->NavButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::OpenTwitterLink);
    }
    if (WebsiteButton && WebsiteButton->NavButton)
    {
        WebsiteButton->NavButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::OpenWebsiteLink);
    }
    for (const FMainMenuButtonNavigation& Navigation : ButtonNavigations)
    {
        if (UNavButtonBase* Button = this->*Navigation.Button)
        {
            // The table row is captured by value and the menu is held weakly, so a button that
            // outlives the menu does not call into a destroyed object.
            Button->OnNavigatedToEvent.AddWeakLambda(this,
                                                     [this, Navigation](UUINavComponent* Navigated) {
                                                         OnMenuButtonNavigated(Navigated, Navigation.Scale,
                                                                               Navigation.bRemember,
                                                                               Navigation.bRequireEnabled);
                                                     });
        }
    }
    OnVisibilityChanged.AddUObject(this, &UMainMenuWidget::HandleVisibilityChanged);
    if (GameVersionTextBlock)
    {
        GameVersionTextBlock->SetText(FText::FromString(UGameLibrarySystem::GetGameVersionLabel() +
                                                        TEXT(" ") + UGameLibrarySystem::GetProjectVersion()));
    }
}

// Reports the menu's state on every change, but starts the intro just for the first change to
// Visible. The later switches to HitTestInvisible and SelfHitTestInvisible made by the title
// transition therefore do not restart it.
void UMainMenuWidget::HandleVisibilityChanged(ESlateVisibility InVisibility)
{
    FFrontEndEvents::NoteMenuShown(*this, IsInViewport() && InVisibility != ESlateVisibility::Hidden &&
                                              InVisibility != ESlateVisibility::Collapsed);
    if (bFirstShowHandled || InVisibility != ESlateVisibility::Visible)
    {
        return;
    }
    // Set before StartIntro, so a visibility change caused by the intro cannot enter here again.
    bFirstShowHandled = true;
    StartIntro();
}

// Runs each time the menu is put on screen. StartIntro may also have been called from
// HandleVisibilityChanged; it tells the first call from later ones by bIntroPlayed.
void UMainMenuWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (UWidgetAnimation* MenuLoop = FindAnimation(MenuLoopName))
    {
        // A loop count of 0 repeats until NativeDestruct stops it.
        PlayAnimation(MenuLoop, 0.0f, 0);
    }
    bMenuReady = false;
    BindAnyKeyInput();
    StartIntro();
    FFrontEndEvents::NoteMenuShown(*this, IsVisible());
}

void UMainMenuWidget::BindAnyKeyInput()
{
    APlayerController* Controller = GetOwningPlayerController();
    // An existing component means the key is already bound. An unset action is accepted silently,
    // unlike one that is set but fails to load.
    if (AnyKeyInput || !Controller || AnyKeyAction.IsNull())
    {
        return;
    }
    const UInputAction* Action = AnyKeyAction.LoadSynchronous();
    if (!Action)
    {
        UE_LOG(LogFrontEnd, Warning, TEXT("[MainMenu] The any-key action %s does not load"),
               *AnyKeyAction.ToString());
        return;
    }
    // A second main menu of the same controller gets its own component beside the first.
    FName InputName(TEXT("MainMenuAnyKeyInput"));
    if (StaticFindObjectFast(nullptr, Controller, InputName))
    {
        // NewObject with a name already taken under the same outer could replace the object there,
        // which may be the component of another menu that is still on the input stack.
        InputName = MakeUniqueObjectName(Controller, UEnhancedInputComponent::StaticClass(), InputName);
    }
    AnyKeyInput = NewObject<UEnhancedInputComponent>(Controller, InputName);
    if (!AnyKeyInput)
    {
        return;
    }
    // Set before the push, because the controller places the component in its input stack by
    // priority.
    AnyKeyInput->Priority = AnyKeyInputPriority;
    AnyKeyInput->BindAction(Action, ETriggerEvent::Triggered, this, &UMainMenuWidget::HandleAnyKey);
    Controller->PushInputComponent(AnyKeyInput);
}

// Takes the menu off the shown list and removes what it left outside itself: the input component
// on the controller and the timers in the world. Our own cleanup comes before Super.
void UMainMenuWidget::NativeDestruct()
{
    FFrontEndEvents::NoteMenuShown(*this, false);
    if (UWidgetAnimation* MenuLoop = FindAnimation(MenuLoopName))
    {
        StopAnimation(MenuLoop);
    }
    if (AnyKeyInput)
    {
        if (APlayerController* Controller = GetOwningPlayerController())
        {
            Controller->PopInputComponent(AnyKeyInput);
        }
        // Cleared even if the controller is gone, so that a later NativeConstruct binds a new
        // component instead of stopping at the AnyKeyInput check.
        AnyKeyInput = nullptr;
    }
    if (UWorld* World = GetWorld())
    {
        // Stops a pending unlock from making a removed menu ready, and a pending opacity reset
        // from touching its Exit button.
        World->GetTimerManager().ClearTimer(QuitPromptTimer);
        World->GetTimerManager().ClearTimer(MenuUnlockTimer);
    }
    Super::NativeDestruct();
}

void UMainMenuWidget::NativeOnAddedToFocusPath(const FFocusEvent& InFocusEvent)
{
    Super::NativeOnAddedToFocusPath(InFocusEvent);
    // ShowQuitPrompt reads this, so the quit prompt opens just while focus is on the menu or
    // inside it.
    bInFocusPath = true;
}

void UMainMenuWidget::NativeOnRemovedFromFocusPath(const FFocusEvent& InFocusEvent)
{
    Super::NativeOnRemovedFromFocusPath(InFocusEvent);
    bInFocusPath = false;
}

UWidgetAnimation* UMainMenuWidget::FindAnimation(FName Name)
{
    return FindWidgetAnimationByName(this, Name);
}

// ---- Animation chaining -------------------------------------------------------------------------

void UMainMenuWidget::PlayAnimationThen(UWidgetAnimation* Animation, float StartTime,
                                        TFunction<void()> Callback)
{
    // Content may lack an animation. The callback then runs at once, inside this call, so callers
    // must expect it before the next line of their own code.
    if (!Animation)
    {
        if (Callback)
        {
            Callback();
        }
        return;
    }
    // Stored before playing, so a finish reported early still finds its callback. Add replaces a
    // callback already waiting for the same animation, and the replaced one will not run.
    PendingAnimationCallbacks.Add(TWeakObjectPtr<const UWidgetAnimation>(Animation), MoveTemp(Callback));
    PlayAnimation(Animation, StartTime, 1, EUMGSequencePlayMode::Forward, 1.0f);
}

// Runs the callback stored by PlayAnimationThen, if there is one. Looping animations started with
// plain PlayAnimation have no entry and pass through.
void UMainMenuWidget::OnAnimationFinished_Implementation(const UWidgetAnimation* Animation)
{
    Super::OnAnimationFinished_Implementation(Animation);
    TFunction<void()> Callback;
    // Taken out before it runs: a callback may store a new one for the same animation.
    if (PendingAnimationCallbacks.RemoveAndCopyValue(TWeakObjectPtr<const UWidgetAnimation>(Animation),
                                                     Callback) &&
        Callback)
    {
        Callback();
    }
}

void UMainMenuWidget::PlayTransitionThen(TFunction<void()> Callback)
{
    // Input is locked for the length of the transition and opened again after the callback, also
    // when the callback returns early, as it does when a new game cannot be created.
    SetAllowMenuInput(false);
    PlayAnimationThen(FindAnimation(TransitionToOtherSceneName), 0.0f,
                      [this, Callback = MoveTemp(Callback)]
                      {
                          if (Callback)
                          {
                              Callback();
                          }
                          SetAllowMenuInput(true);
                      });
}

// The gate the button handlers use against a second click. It is false when the content has no
// such animation.
bool UMainMenuWidget::IsTransitionPlaying() const
{
    const UWidgetAnimation* Transition =
        FindWidgetAnimationByName(const_cast<UMainMenuWidget*>(this), TransitionToOtherSceneName);
    return Transition && IsAnimationPlaying(Transition);
}

// ---- Intro --------------------------------------------------------------------------------------

void UMainMenuWidget::StartIntro()
{
    // The first call plays the intro, either the plain fade-in or the title with its any-key wait;
    // later calls play the short fade from other menus. The menu counts as not ready until one of
    // those chains ends.
    bMenuReady = false;
    UProductionGameInstance* Game = UProductionGameInstance::GetInstance();
    if (Game)
    {
        // Refreshed before RefreshMenuButtons, which decides from the current slot whether
        // Continue is shown.
        Game->UpdateCurrentSaveData();
    }
    if (const AControllerMainMenuBase* FrontEnd = Cast<AControllerMainMenuBase>(GetOwningPlayerController()))
    {
        UAudioComponent* Music =
            FrontEnd->GetMenuMusic() ? FrontEnd->GetMenuMusic()->GetAudioComponent() : nullptr;
        // Started just when idle, so coming back from another menu does not restart the music.
        if (Music && !Music->IsActive())
        {
            Music->Activate();
        }
    }
    RefreshMenuButtons();

    if (bIntroPlayed)
    {
        UWidgetAnimation* FadeInFromOtherMenus = FindAnimation(FadeInFromOtherMenusName);
        PlayAnimationThen(FadeInFromOtherMenus, 0.0f,
                          [this]
                          {
                              // StartIntro can be called twice on the first showing, from the
                              // visibility change and from NativeConstruct. The second call then
                              // lands here while the intro still runs, and must not unlock the
                              // menu before UnlockMenu does.
                              if (bIntroInProgress)
                              {
                                  return;
                              }
                              SetAllowMenuInput(true);
                              bMenuReady = true;
                              FocusDefaultButton();
                          });
        // Focus is set now and again when the fade ends, so navigation has a target while the fade
        // plays.
        FocusDefaultButton();
        return;
    }
    bIntroPlayed = true;
    bIntroInProgress = true;
    // The flag lives in the game instance, not in this widget, so a menu created later in the same
    // session skips the title.
    if (Game && Game->IsShowedPressAnyKeyWidget())
    {
        PlayAnimationThen(FindAnimation(FadeInName), 0.0f,
                          [this]
                          {
                              FocusDefaultButton();
                              UnlockMenuAfterDelay();
                          });
    }
    else
    {
        UWidgetAnimation* FadeInTitle = FindAnimation(FadeInTitleName);
        PlayAnimationThen(FadeInTitle, 0.0f,
                          [this]
                          {
                              // Still true when nobody has pressed a key yet, so the title keeps
                              // looping. An early key press clears the flag, and the loop is
                              // skipped.
                              if (bPressAnyKeyShown)
                              {
                                  if (UWidgetAnimation* TitleLoop = FindAnimation(TitleLoopName))
                                  {
                                      PlayAnimation(TitleLoop, 0.0f, 0);
                                  }
                              }
                              // One of two conditions for leaving the title; the other is
                              // bAnyKeyPressed. Whichever comes second starts the transition,
                              // which is why HandleAnyKey makes the same call.
                              bTitleReady = true;
                              TransitionTitleToMenu();
                          });
    }
    SetAllowMenuInput(false);
    bMenuReady = false;
}

// Decides whether Continue is offered: there must be a current slot, PurgeObsoleteSave must return
// false for it, and its save must load with a usable status.
bool UMainMenuWidget::HasLoadableCurrentSave() const
{
    const UProductionGameInstance* Game = UProductionGameInstance::GetInstance();
    FName SlotName;
    if (!Game || !Game->TryGetCurrentSlotName(SlotName) ||
        UGameLibrarySystem::PurgeObsoleteSave(SlotName.ToString()))
    {
        return false;
    }
    const UMainSaveGame* Save = Cast<UMainSaveGame>(FProductionSaveSlots::LoadSlot(SlotName.ToString()));
    if (!Save)
    {
        return false;
    }
    const ESaveMigrationStatus Status = UGameLibrarySystem::GetSaveMigrationStatus(Save);
    // NeedsMigration and MigrationFailed count as loadable because ContinueGame runs the migration
    // prompt, which can convert the save or try again. Other statuses, such as NewerVersion, hide
    // Continue.
    return Status == ESaveMigrationStatus::UpToDate || Status == ESaveMigrationStatus::NeedsMigration ||
           Status == ESaveMigrationStatus::MigrationFailed;
}

// Visibility is set before focus, since FocusDefaultButton skips hidden buttons. With Continue
// collapsed and no remembered button, focus goes to New Game.
void UMainMenuWidget::RefreshMenuButtons()
{
    if (MenuPanel)
    {
        MenuPanel->SetVisibility(ESlateVisibility::Visible);
    }
    if (ContinueButton)
    {
        ContinueButton->SetVisibility(HasLoadableCurrentSave() ? ESlateVisibility::Visible
                                                               : ESlateVisibility::Collapsed);
    }
    if (NewGameButton)
    {
        NewGameButton->SetVisibility(ESlateVisibility::Visible);
    }
    FocusDefaultButton();
}

// Focuses the first usable button in the order last navigated, Continue, New Game, Load Game.
// After visiting Options, for example, focus returns to Options because navigating there stored
// it. Does nothing while leaving for another scene.
void UMainMenuWidget::FocusDefaultButton()
{
    if (IsTransitionPlaying())
    {
        return;
    }
    for (UUINavComponent* Candidate :
         {LastNavigatedButton, static_cast<UUINavComponent*>(ContinueButton),
          static_cast<UUINavComponent*>(NewGameButton), static_cast<UUINavComponent*>(LoadGameButton)})
    {
        if (Candidate && Candidate->IsVisible() && Candidate->GetIsEnabled())
        {
            // The navigation's current button too, so the select key clicks it.
            NavigateTo(Candidate);
            Candidate->SetUserFocus(GetOwningPlayerController());
            return;
        }
    }
}

void UMainMenuWidget::OnSetupCompleted_Implementation()
{
    Super::OnSetupCompleted_Implementation();
    // StartIntro may have asked for focus before setup was complete, so the request is repeated
    // here.
    FocusDefaultButton();
}

// Called by content when the any-key prompt appears. It opens input and arms HandleAnyKey, which
// ignores the title until both flags set here are true.
void UMainMenuWidget::NotifyPressAnyKeyShown()
{
    if (UProductionGameInstance* Game = UProductionGameInstance::GetInstance())
    {
        Game->SetIsShowedPressAnyKeyWidget(true);
    }
    SetAllowMenuInput(true);
    bPressAnyKeyShown = true;
}

// A key press means one of three things. With the prompt up it answers the title; a further press
// while the title animations run speeds them up, once; and in the plain fade-in an early press
// jumps ahead. In other states it does nothing.
void UMainMenuWidget::HandleAnyKey()
{
    const UProductionGameInstance* Game = UProductionGameInstance::GetInstance();
    const bool bTitleAnswered = Game && Game->IsShowedPressAnyKeyWidget();
    if (bPressAnyKeyShown && bTitleAnswered)
    {
        // Disarmed at once, so the next press is taken as a wish to speed up and not as a second
        // answer.
        bPressAnyKeyShown = false;
        bAnyKeyPressed = true;
        bMenuReady = false;
        SetAllowMenuInput(false);
        PlayUISound(EUISound::PressAnyKey);
        NoteAction(*this, TEXT("PressAnyKey"));
        TransitionTitleToMenu();
        return;
    }
    if (!bIntroInProgress)
    {
        return;
    }
    if (bAnyKeyPressed)
    {
        if (bIntroAccelerated)
        {
            return;
        }
        // Remembered even if neither animation is playing at this moment, because
        // TransitionTitleToMenu reads it when it starts the transition later.
        bIntroAccelerated = true;
        for (const FName Name : {FadeInTitleName, TransitionTitleToMenuName})
        {
            const UWidgetAnimation* Animation = FindAnimation(Name);
            if (Animation && IsAnimationPlaying(Animation))
            {
                SetPlaybackSpeed(Animation, TitleAcceleratedPlaybackSpeed);
            }
        }
        return;
    }
    const UWidgetAnimation* FadeIn = FindAnimation(FadeInName);
    // Jumps only forward. With a skip time of 2 seconds, a press at 0.5 restarts the fade at 2,
    // while a press at 2.5 is ignored because it would play part of the fade again.
    if (bTitleAnswered && !bIntroAccelerated && FadeIn && IsAnimationPlaying(FadeIn) &&
        GetAnimationCurrentTime(FadeIn) < SkipFadeInStartTime)
    {
        bIntroAccelerated = true;
        PlayFadeIn();
    }
}

// Called both when the title fade ends and when the key is pressed. It waits until both have
// happened, and bTitleTransitionStarted keeps it from running twice.
void UMainMenuWidget::TransitionTitleToMenu()
{
    if (!bTitleReady || !bAnyKeyPressed || bTitleTransitionStarted)
    {
        return;
    }
    bTitleTransitionStarted = true;
    UWidgetAnimation* Transition = FindAnimation(TransitionTitleToMenuName);
    PlayAnimationThen(Transition, 0.0f,
                      [this]
                      {
                          SetVisibility(ESlateVisibility::SelfHitTestInvisible);
                          FocusDefaultButton();
                          // The menu is visible and focused here, but New Game and Continue stay
                          // blocked until UnlockMenu.
                          UnlockMenuAfterDelay();
                      });
    if (bIntroAccelerated && Transition)
    {
        // PlayAnimationThen starts at normal speed, so an earlier request to hurry has to be
        // applied after the start.
        SetPlaybackSpeed(Transition, TitleAcceleratedPlaybackSpeed);
    }
    // While the transition plays; its end makes the menu take clicks again.
    if (Transition && IsAnimationPlaying(Transition))
    {
        // Skipped when the animation is missing: its callback has then already run, and nothing
        // later would make the menu clickable again.
        SetVisibility(ESlateVisibility::HitTestInvisible);
    }
}

void UMainMenuWidget::PlayFadeIn()
{
    UWidgetAnimation* FadeIn = FindAnimation(FadeInName);
    if (!FadeIn)
    {
        return;
    }
    // Removed before the stop. Otherwise the finish reported for the stopped animation could run
    // the old callback and start unlocking while the fade is still to be replayed.
    PendingAnimationCallbacks.Remove(TWeakObjectPtr<const UWidgetAnimation>(FadeIn));
    StopAnimation(FadeIn);
    PlayAnimationThen(FadeIn, SkipFadeInStartTime,
                      [this]
                      {
                          FocusDefaultButton();
                          UnlockMenuAfterDelay();
                      });
}

// Ends the intro after MenuUnlockDelay seconds, or at once when there is no delay or no world to
// run a timer. Reusing MenuUnlockTimer means a second call restarts the wait instead of adding
// another.
void UMainMenuWidget::UnlockMenuAfterDelay()
{
    UWorld* World = GetWorld();
    if (!World || MenuUnlockDelay <= 0.0f)
    {
        UnlockMenu();
        return;
    }
    World->GetTimerManager().SetTimer(MenuUnlockTimer,
                                      FTimerDelegate::CreateUObject(this, &UMainMenuWidget::UnlockMenu),
                                      MenuUnlockDelay, false);
}

// Clearing bIntroInProgress also turns off the speed-up and skip in HandleAnyKey, and lets the
// callback of a fade from other menus unlock the menu by itself.
void UMainMenuWidget::UnlockMenu()
{
    bIntroInProgress = false;
    bMenuReady = true;
    SetAllowMenuInput(true);
}

// Stores the button as the place for focus to return to and fits the selector to it. With
// bRequireEnabled, a disabled button or a running transition changes neither.
void UMainMenuWidget::OnMenuButtonNavigated(UUINavComponent* Button, FVector2D Scale, bool bRemember,
                                            bool bRequireEnabled)
{
    if (!Button || (bRequireEnabled && (!Button->GetIsEnabled() || IsTransitionPlaying())))
    {
        return;
    }
    if (bRemember)
    {
        LastNavigatedButton = Button;
    }
    if (TheSelector)
    {
        TheSelector->SetRenderScale(Scale);
    }
}

// ---- Buttons ------------------------------------------------------------------------------------

void UMainMenuWidget::ContinueGame()
{
    // bMenuReady stays false through the intro and the unlock delay, so a key meant to skip the
    // title cannot also start a game.
    if (!bMenuReady || IsTransitionPlaying())
    {
        return;
    }
    UProductionGameInstance* Game = UProductionGameInstance::GetInstance();
    if (!Game)
    {
        return;
    }
    FName SlotName;
    if (!Game->TryGetCurrentSlotName(SlotName))
    {
        UE_LOG(LogFrontEnd, Log, TEXT("[ContinueGame] No current slot name to continue"));
        return;
    }
    USaveMigrationPromptAsync* Prompt =
        USaveMigrationPromptAsync::PromptAndMigrateSlot(this, SlotName, MigrationPromptWidgetClass, 1);
    if (!Prompt)
    {
        return;
    }
    // The finish handler gets a result and a status but no slot, so the name is kept here for it,
    // and set before Activate in case the result comes right away.
    PendingContinueSlotName = SlotName;
    NoteAction(*this, TEXT("Continue"), SlotName);
    Prompt->OnFinished.AddDynamic(this, &UMainMenuWidget::HandleContinueMigrationFinished);
    Prompt->Activate();
}

// Loads the slot after a Ready or Migrated result. For the others the player stays in the menu and
// the reason is logged.
void UMainMenuWidget::HandleContinueMigrationFinished(ESaveMigrationPromptResult Result,
                                                      ESaveMigrationStatus Status)
{
    switch (Result)
    {
    case ESaveMigrationPromptResult::Ready:
    case ESaveMigrationPromptResult::Migrated:
        // The slot name is copied into the callback, so a change to PendingContinueSlotName during
        // the transition has no effect on this load.
        PlayTransitionThen([SlotName = PendingContinueSlotName]
                           { UGameLibrarySystem::LoadAndContinueSave(SlotName); });
        return;
    case ESaveMigrationPromptResult::Declined:
    case ESaveMigrationPromptResult::MigrationFailed:
    case ESaveMigrationPromptResult::NotLoadable:
        UE_LOG(LogFrontEnd, Log, TEXT("[ContinueGame] Not continuing: %s (%s)"),
               *EnumName(StaticEnum<ESaveMigrationPromptResult>(), static_cast<int64>(Result)),
               *EnumName(StaticEnum<ESaveMigrationStatus>(), static_cast<int64>(Status)));
        // The slot can no longer be used, so Continue is checked again and may disappear. After a
        // declined or failed migration the save may still be continued, and the buttons stay.
        if (Result == ESaveMigrationPromptResult::NotLoadable)
        {
            RefreshMenuButtons();
        }
        return;
    }
}

// With a free slot it plays the transition and creates the game; with none it offers to open Load
// Game so a save can be deleted.
void UMainMenuWidget::StartNewGame()
{
    if (!bMenuReady || IsTransitionPlaying())
    {
        return;
    }
    const UProductionGameInstance* Game = UProductionGameInstance::GetInstance();
    const FName EmptySlot = Game ? Game->FindFirstEmptySaveSlot() : NAME_None;
    // Also reported when all slots are full; listeners then get None as the slot name.
    NoteAction(*this, TEXT("NewGame"), EmptySlot);
    if (!EmptySlot.IsNone())
    {
        PlayTransitionThen(
            []
            {
                UProductionGameInstance* Instance = UProductionGameInstance::GetInstance();
                // Looked up again, because the transition takes time and the first answer served
                // just to choose between the two paths.
                const FName SlotName = Instance ? Instance->FindFirstEmptySaveSlot() : NAME_None;
                // A missing instance leaves SlotName as None, so the test ends before the pointer
                // is used. When creation fails, no level opens and the player stays in the menu.
                if (SlotName.IsNone() || !Instance->CreateNewGameInSlot(SlotName))
                {
                    return;
                }
                Instance->OpenNextChapterFromChapterProgressData();
                Instance->AddInitialCodexEntries();
            });
        return;
    }
    UShowConfirmationDialogAsync* Dialog = UShowConfirmationDialogAsync::ShowConfirmationDialog(
        this, NSLOCTEXT("MainMenuWidget", "SaveSlotsFullTitle", "Save Slots Full"),
        NSLOCTEXT("MainMenuWidget", "SaveSlotsFullMessage",
                  "All save slots are in use. Open Load Game to delete a save?"),
        1);
    if (Dialog)
    {
        Dialog->OnConfirmed.AddDynamic(this, &UMainMenuWidget::HandleSaveSlotsFullConfirmed);
        Dialog->Activate();
    }
}

// Runs at the end of a transition. An unset class is logged and leaves the menu in place;
// PlayTransitionThen then gives input back.
void UMainMenuWidget::GoToMenu(TSubclassOf<UUINavWidget> WidgetClass)
{
    if (!WidgetClass)
    {
        UE_LOG(LogFrontEnd, Warning, TEXT("[MainMenu] %s has no class for the menu to open"),
               *GetClass()->GetName());
        return;
    }
    GoToWidget(WidgetClass, true, false, 0);
}

void UMainMenuWidget::OpenLoadGame()
{
    if (IsTransitionPlaying())
    {
        return;
    }
    NoteAction(*this, TEXT("LoadGame"));
    PlayTransitionThen([this] { GoToMenu(LoadGameWidgetClass); });
}

void UMainMenuWidget::HandleSaveSlotsFullConfirmed()
{
    // Goes through the normal button path, so the LoadGame action is reported and the transition
    // check applies here as well.
    OpenLoadGame();
}

void UMainMenuWidget::OpenOptions()
{
    if (IsTransitionPlaying())
    {
        return;
    }
    NoteAction(*this, TEXT("Options"));
    PlayTransitionThen(
        [this]
        {
            if (ContinueButton)
            {
                ContinueButton->SetUserFocus(GetOwningPlayerController());
            }
            GoToMenu(OptionWidgetClass);
        });
}

void UMainMenuWidget::OpenPatchNotes()
{
    if (IsTransitionPlaying())
    {
        return;
    }
    NoteAction(*this, TEXT("PatchNotes"));
    PlayTransitionThen([this] { GoToMenu(PatchNoteWidgetClass); });
}

// Returns true once a quit dialog has been started, which OnReturn_Implementation uses to decide
// on the sound. The focus check stops a return key from opening a prompt while another widget has
// the focus.
bool UMainMenuWidget::ShowQuitPrompt()
{
    if (IsTransitionPlaying() || !bInFocusPath)
    {
        return false;
    }
    // Locked just while the dialog is being created; both ways out below open input again.
    SetAllowMenuInput(false);
    UShowConfirmationDialogAsync* Dialog = UShowConfirmationDialogAsync::ShowConfirmationDialog(
        this,
        NSLOCTEXT("[783F047549AFBCC3EAB2A3869FA96086]", "038F0EE442368A11D1E3D7AC1B7B0C1A", "Quit Game?"),
        NSLOCTEXT("[783F047549AFBCC3EAB2A3869FA96086]", "499FCDAE45BF5A05DC598A913ECD490B",
                  "Are you sure you want to quit game?"),
        1);
    if (!Dialog)
    {
        SetAllowMenuInput(true);
        return false;
    }
    Dialog->OnConfirmed.AddDynamic(this, &UMainMenuWidget::HandleQuitConfirmed);
    Dialog->Activate();
    SetAllowMenuInput(true);
    if (ExitButton)
    {
        if (const UWidgetAnimation* Click = FindWidgetAnimationByName(ExitButton, FName(TEXT("Click"))))
        {
            // Stopping the click animation partway can leave the button at whatever opacity it had
            // reached, so a one-shot timer sets full opacity 0.1 seconds later. NativeDestruct
            // clears that timer.
            ExitButton->StopAnimation(Click);
        }
        if (UWorld* World = GetWorld())
        {
            World->GetTimerManager().SetTimer(
                QuitPromptTimer,
                FTimerDelegate::CreateWeakLambda(this,
                                                 [this]
                                                 {
                                                     if (ExitButton)
                                                     {
                                                         ExitButton->SetRenderOpacity(1.0f);
                                                     }
                                                 }),
                0.1f, false);
        }
    }
    return true;
}

void UMainMenuWidget::HandleExitClicked()
{
    NoteAction(*this, TEXT("Exit"));
    ShowQuitPrompt();
}

// The back sound plays just when the prompt opened, so a refused return stays silent.
void UMainMenuWidget::OnReturn_Implementation()
{
    if (ShowQuitPrompt())
    {
        PlayUISound(EUISound::Back);
    }
}

void UMainMenuWidget::HandleQuitConfirmed()
{
    NoteAction(*this, TEXT("Quit"));
    APlayerController* Player = GetWorld() ? GetWorld()->GetFirstPlayerController() : nullptr;
    UKismetSystemLibrary::QuitGame(this, Player, EQuitPreference::Quit, false);
}

// ---- Links --------------------------------------------------------------------------------------

bool UMainMenuWidget::OpenLinkAddress(const FString& Address)
{
    // Returns whether the address was handed to the platform. Empty addresses, as from a missing
    // config, are refused without a log entry.
    if (Address.IsEmpty())
    {
        return false;
    }
    const bool bWeb = (Address.StartsWith(TEXT("https://")) && Address.Len() > 8) ||
                      (Address.StartsWith(TEXT("http://")) && Address.Len() > 7);
    if (!bWeb)
    {
        UE_LOG(LogFrontEnd, Warning,
               TEXT("[MainMenu] Not opening the link \"%s\": only http and https addresses open"), *Address);
        return false;
    }
    FPlatformProcess::LaunchURL(*Address, nullptr, nullptr);
    return true;
}

void UMainMenuWidget::OpenDiscordLink()
{
    const UConfigGame* Config = UConfigGame::Get();
    // A missing config gives an empty address, for which ShowUrlPrompt opens nothing. The Facebook
    // and Twitter handlers follow the same pattern.
    ShowUrlPrompt(NSLOCTEXT("[783F047549AFBCC3EAB2A3869FA96086]", "6C55FA884D60E560CE41DDBBFB4E89B5",
                            "This will redirect to Discord site. Are you sure?"),
                  Config ? Config->UrlSocialDiscord : FString());
}

void UMainMenuWidget::OpenFacebookLink()
{
    const UConfigGame* Config = UConfigGame::Get();
    ShowUrlPrompt(NSLOCTEXT("[783F047549AFBCC3EAB2A3869FA96086]", "DF1118124586CB1EE11EE297B76E9269",
                            "This will redirect to Facebook site. Are you sure?"),
                  Config ? Config->UrlSocialFacebook : FString());
}

void UMainMenuWidget::OpenTwitterLink()
{
    const UConfigGame* Config = UConfigGame::Get();
    ShowUrlPrompt(NSLOCTEXT("[783F047549AFBCC3EAB2A3869FA96086]", "35171FCA48A87175CD0C3299592534D3",
                            "This will redirect to an X site. Are you sure?"),
                  Config ? Config->UrlSocialTwitter : FString());
}

void UMainMenuWidget::OpenWebsiteLink()
{
    const UConfigGame* Config = UConfigGame::Get();
    // Opens straight away, without the confirmation the other links ask for.
    OpenLinkAddress(Config ? Config->UrlWebsite : FString());
}

void UMainMenuWidget::ShowUrlPrompt(const FText& Text, const FString& Address)
{
    if (!PromptWidgetClass || Address.IsEmpty())
    {
        return;
    }
    // Kept in a member because the decision callback receives the prompt's data but not the
    // address.
    PendingUrl = Address;
    GoToPromptWidget(PromptWidgetClass,
                     FPromptWidgetDecided::CreateUObject(this, &UMainMenuWidget::HandleUrlPromptDecided),
                     Text, FText::GetEmpty(), false, 3);
    // Disables the whole menu behind the prompt. HandleUrlPromptDecided has to run for it to
    // become usable again.
    SetIsEnabled(false);
}

// Opens the pending address on acceptance; prompt data of another type counts as a refusal.
// Whatever the answer, the address is cleared and the menu enabled again.
void UMainMenuWidget::HandleUrlPromptDecided(UPromptDataBase* PromptData)
{
    const UPromptDataBinary* Binary = Cast<UPromptDataBinary>(PromptData);
    if (Binary && Binary->bAccept && !PendingUrl.IsEmpty())
    {
        // The address still passes the scheme check there, so accepting the prompt alone does not
        // open it.
        OpenLinkAddress(PendingUrl);
    }
    PendingUrl.Empty();
    SetIsEnabled(true);
}

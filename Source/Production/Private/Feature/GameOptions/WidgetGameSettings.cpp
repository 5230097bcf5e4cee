/*
 * Runs the settings screen: routes button clicks to the panels and decides whether their changes
 * are kept or undone. Open reuses a screen that is already showing or creates one, and
 * NativeConstruct then connects the buttons, copies the current settings groups and lets the
 * panels fill their controls. Apply first checks that the panels it asks agree, then lets them
 * write, saves the shared settings object and renews the copy. Cancel writes the copy back,
 * because a reset reaches the settings before any apply. Both outcomes are announced through
 * FGameSettingsEvents.
 */
#include "Feature/GameOptions/WidgetGameSettings.h"

#include "Audio/SoundClass.h"
#include "Components/Button.h"
#include "Components/WidgetSwitcher.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/GameOptions/GameSettingsEvents.h"
#include "Feature/GameOptions/WidgetControlMessageBoxes.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelAudio.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelGameplay.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelGraphics.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelJoyStick.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelKeyboard.h"
#include "Feature/Settings/GameSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameUserSettings/GameUserSettings.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

IMPLEMENT_CLASS(UWidgetGameSettings, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, WidgetSwitcher, Bound);
    REFLECT_PROPERTY(Class, WidgetPanelGameplay, Bound);
    REFLECT_PROPERTY(Class, WidgetPanelKeyboardControls, Bound);
    REFLECT_PROPERTY(Class, WidgetPanelJoyStickControls, Bound);
    REFLECT_PROPERTY(Class, WidgetPanelGraphics, Bound);
    REFLECT_PROPERTY(Class, WidgetPanelAudio, Bound);
    REFLECT_PROPERTY(Class, WidgetDiscardControlMessageBox, Bound);
    REFLECT_PROPERTY(Class, WidgetWarningControlMessageBox, Bound);
    REFLECT_PROPERTY(Class, ButtonMenuGameplay, Bound);
    REFLECT_PROPERTY(Class, ButtonMenuKeyboardControls, Bound);
    REFLECT_PROPERTY(Class, ButtonMenuJoyStickControls, Bound);
    REFLECT_PROPERTY(Class, ButtonMenuGraphics, Bound);
    REFLECT_PROPERTY(Class, ButtonMenuAudio, Bound);
    REFLECT_PROPERTY(Class, ButtonApply, Bound);
    REFLECT_PROPERTY(Class, ButtonRevert, Bound);
    REFLECT_PROPERTY(Class, ButtonReset, Bound);
    REFLECT_PROPERTY(Class, ButtonCancel, Bound);
    // Transient because NativeConstruct fetches the pointer from the game instance each time it
    // runs.
    REFLECT_PROPERTY(Class, GameSettings, CPF_Transient);
    REFLECT_FUNCTION(Class, GetActivePanel, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetGameSettings, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    // Dynamic delegates find their target by function name through reflection, so a click handler
    // has to be registered here before AddUniqueDynamic can bind it.
    REFLECT_FUNCTION(Class, OnButtonMenuGameplayClicked, {});
    REFLECT_FUNCTION(Class, OnButtonMenuKeyboardControlsClicked, {});
    REFLECT_FUNCTION(Class, OnButtonMenuJoyStickControlsClicked, {});
    REFLECT_FUNCTION(Class, OnButtonMenuGraphicsClicked, {});
    REFLECT_FUNCTION(Class, OnButtonMenuAudioClicked, {});
    REFLECT_FUNCTION(Class, OnButtonApplyClicked, {});
    REFLECT_FUNCTION(Class, OnButtonRevertClicked, {});
    REFLECT_FUNCTION(Class, OnButtonResetClicked, {});
    REFLECT_FUNCTION(Class, OnButtonCancelClicked, {});
    REFLECT_FUNCTION(Class, OnButtonControlWidgetOkClicked, {});
}

namespace
{
// Remembers the last opened screen without keeping it alive: the weak pointer reads as null once
// the widget has been collected.
TWeakObjectPtr<UWidgetGameSettings>& ShownScreen()
{
    static TWeakObjectPtr<UWidgetGameSettings> Screen;
    return Screen;
}

// A sound class that is not set is skipped, so the remaining volumes can still be restored.
void SetVolume(USoundClass* SoundClass, float Volume)
{
    if (SoundClass)
    {
        SoundClass->Properties.Volume = Volume;
    }
}
} // namespace

// Works in a fixed order: give the panels their owner, bind the buttons, fetch and copy the
// settings, then fill the controls. Each child widget is checked for null, so a layout that lacks
// one still opens with the rest working.
void UWidgetGameSettings::NativeConstruct()
{
    Super::NativeConstruct();
    if (WidgetPanelGameplay)
    {
        // The panels reach the settings through the screen passed here, so this has to come before
        // the load and update calls below.
        WidgetPanelGameplay->OnPanelInitialize(this);
    }
    if (WidgetPanelKeyboardControls)
    {
        WidgetPanelKeyboardControls->OnPanelInitialize();
    }
    if (WidgetPanelGraphics)
    {
        WidgetPanelGraphics->OnPanelInitialize(this);
    }
    if (WidgetPanelAudio)
    {
        WidgetPanelAudio->OnPanelInitialize(this);
    }

    if (ButtonMenuGameplay)
    {
        // The unique adds let this method run again on the same widget without a click firing its
        // handler twice.
        ButtonMenuGameplay->OnClicked.AddUniqueDynamic(this,
                                                       &UWidgetGameSettings::OnButtonMenuGameplayClicked);
    }
    if (ButtonMenuKeyboardControls)
    {
        ButtonMenuKeyboardControls->OnClicked.AddUniqueDynamic(
            this, &UWidgetGameSettings::OnButtonMenuKeyboardControlsClicked);
    }
    if (ButtonMenuJoyStickControls)
    {
        ButtonMenuJoyStickControls->OnClicked.AddUniqueDynamic(
            this, &UWidgetGameSettings::OnButtonMenuJoyStickControlsClicked);
    }
    if (ButtonMenuGraphics)
    {
        ButtonMenuGraphics->OnClicked.AddUniqueDynamic(this,
                                                       &UWidgetGameSettings::OnButtonMenuGraphicsClicked);
    }
    if (ButtonMenuAudio)
    {
        ButtonMenuAudio->OnClicked.AddUniqueDynamic(this, &UWidgetGameSettings::OnButtonMenuAudioClicked);
    }
    if (ButtonApply)
    {
        ButtonApply->OnClicked.AddUniqueDynamic(this, &UWidgetGameSettings::OnButtonApplyClicked);
    }
    if (ButtonRevert)
    {
        ButtonRevert->OnClicked.AddUniqueDynamic(this, &UWidgetGameSettings::OnButtonRevertClicked);
    }
    if (ButtonReset)
    {
        ButtonReset->OnClicked.AddUniqueDynamic(this, &UWidgetGameSettings::OnButtonResetClicked);
    }
    if (ButtonCancel)
    {
        ButtonCancel->OnClicked.AddUniqueDynamic(this, &UWidgetGameSettings::OnButtonCancelClicked);
    }

    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    // Without a game instance the pointer is null: the screen still opens, but the panels are not
    // filled, and Apply has no settings object to save.
    GameSettings = GameInstance ? GameInstance->GetGameSettingsInstance() : nullptr;
    if (GameSettings)
    {
        // Copied before a panel is loaded, so the copy holds the values as they were when the
        // screen opened.
        StoreGroups();
        if (WidgetPanelGameplay)
        {
            WidgetPanelGameplay->OnLoadGameSettings();
            WidgetPanelGameplay->OnUpdateGameSettings();
        }
        if (WidgetPanelKeyboardControls)
        {
            WidgetPanelKeyboardControls->OnUpdateGameSettings();
        }
        if (WidgetPanelJoyStickControls)
        {
            WidgetPanelJoyStickControls->OnLoadGameSettings();
        }
        if (WidgetPanelGraphics)
        {
            // Load sets slider ranges and bindings, and Update then sets the values; a value set
            // first would meet a slider that does not have its range yet.
            WidgetPanelGraphics->OnLoadGameSettings();
            WidgetPanelGraphics->OnUpdateGameSettings();
        }
        if (WidgetPanelAudio)
        {
            WidgetPanelAudio->OnLoadGameSettings();
            WidgetPanelAudio->OnUpdateGameSettings();
        }
    }

    if (WidgetDiscardControlMessageBox)
    {
        if (UButton* OKButton = WidgetDiscardControlMessageBox->OKButton)
        {
            // Bound by the screen and not by the box, because confirming has to undo the settings
            // and close everything, which the box cannot do alone.
            OKButton->OnClicked.AddUniqueDynamic(this, &UWidgetGameSettings::OnButtonControlWidgetOkClicked);
        }
        // Stays hidden until OnButtonCancelClicked finds that the keyboard panel cannot apply.
        WidgetDiscardControlMessageBox->SetVisibility(ESlateVisibility::Collapsed);
    }
    if (WidgetWarningControlMessageBox)
    {
        WidgetWarningControlMessageBox->SetVisibility(ESlateVisibility::Collapsed);
    }
}

// Returns the screen that is already showing, in which case ZOrder has no effect, or else creates
// one. The result is null when the widget cannot be created, and the remembered screen then stays
// as it was.
UWidgetGameSettings* UWidgetGameSettings::Open(APlayerController& Owner, int32 ZOrder)
{
    if (UWidgetGameSettings* Shown = GetShown())
    {
        return Shown;
    }
    // A screen closed before may not be collected yet: a new one then gets a name beside it.
    FName Name(TEXT("SettingsScreen"));
    if (StaticFindObjectFast(nullptr, &Owner, Name))
    {
        Name = MakeUniqueObjectName(&Owner, StaticClass(), Name);
    }
    UWidgetGameSettings* Screen = CreateWidget<UWidgetGameSettings>(&Owner, StaticClass(), Name);
    if (Screen)
    {
        Screen->AddToViewport(ZOrder);
        ShownScreen() = Screen;
    }
    return Screen;
}

UWidgetGameSettings* UWidgetGameSettings::GetShown()
{
    UWidgetGameSettings* Screen = ShownScreen().Get();
    // A closed screen can still be a valid object until it is collected, so the viewport check is
    // what tells a showing screen from a closed one.
    return Screen && Screen->IsInViewport() ? Screen : nullptr;
}

// Null without a switcher, and also when the active widget is not a settings panel, since the cast
// then fails. OnButtonResetClicked relies on this to do nothing in both cases.
UWidgetGameSettingsPanelBase* UWidgetGameSettings::GetActivePanel() const
{
    return WidgetSwitcher ? Cast<UWidgetGameSettingsPanelBase>(WidgetSwitcher->GetActiveWidget()) : nullptr;
}

// ---- Panel selection -------------------------------------------------------------------------------

void UWidgetGameSettings::ShowPanel(UWidget* Panel)
{
    // A missing panel leaves the current one showing.
    if (WidgetSwitcher && Panel)
    {
        WidgetSwitcher->SetActiveWidget(Panel);
    }
}

void UWidgetGameSettings::OnButtonMenuGameplayClicked()
{
    ShowPanel(WidgetPanelGameplay);
}

void UWidgetGameSettings::OnButtonMenuKeyboardControlsClicked()
{
    ShowPanel(WidgetPanelKeyboardControls);
}

void UWidgetGameSettings::OnButtonMenuJoyStickControlsClicked()
{
    ShowPanel(WidgetPanelJoyStickControls);
}

void UWidgetGameSettings::OnButtonMenuGraphicsClicked()
{
    ShowPanel(WidgetPanelGraphics);
}

void UWidgetGameSettings::OnButtonMenuAudioClicked()
{
    ShowPanel(WidgetPanelAudio);
}

// ---- Actions ---------------------------------------------------------------------------------------

void UWidgetGameSettings::OnButtonApplyClicked()
{
    // The panels are asked before any of them writes, so a refusal leaves the settings untouched
    // instead of half applied. The casts give the braced list a single element type, which the
    // loop needs.
    for (UWidgetGameSettingsPanelBase* Panel :
         {static_cast<UWidgetGameSettingsPanelBase*>(WidgetPanelGameplay),
          static_cast<UWidgetGameSettingsPanelBase*>(WidgetPanelGraphics),
          static_cast<UWidgetGameSettingsPanelBase*>(WidgetPanelAudio)})
    {
        if (Panel && !Panel->CanApplyGameSettings())
        {
            return;
        }
    }
    // A refusal by the keyboard panel is the one that is explained to the player, through the
    // warning box; the panels above stop the apply without a message.
    if (WidgetPanelKeyboardControls && !WidgetPanelKeyboardControls->CanApplyGameSettings())
    {
        if (WidgetWarningControlMessageBox)
        {
            WidgetWarningControlMessageBox->SetVisibility(ESlateVisibility::Visible);
        }
        return;
    }
    if (WidgetPanelGameplay)
    {
        WidgetPanelGameplay->OnApplyGameSettings();
        // Reading the settings back after the write makes the controls show what was really
        // stored.
        WidgetPanelGameplay->OnUpdateGameSettings();
    }
    if (WidgetPanelJoyStickControls)
    {
        WidgetPanelJoyStickControls->OnApplyGameSettings();
    }
    if (WidgetPanelKeyboardControls)
    {
        WidgetPanelKeyboardControls->OnApplyGameSettings();
        WidgetPanelKeyboardControls->OnUpdateGameSettings();
    }
    if (WidgetPanelGraphics)
    {
        WidgetPanelGraphics->OnApplyGameSettings();
        WidgetPanelGraphics->OnUpdateGameSettings();
    }
    if (WidgetPanelAudio)
    {
        WidgetPanelAudio->OnApplyGameSettings();
        WidgetPanelAudio->OnUpdateGameSettings();
    }
    if (GameSettings)
    {
        // Comes after the panel writes, so one apply and one save cover the changes of all panels
        // together.
        GameSettings->ApplyGameSettings(this);
        GameSettings->SaveOptionSettings();
        // From here on the applied values are what Cancel returns to. With a master volume of 0.8
        // on opening and 0.6 applied, a later Reset followed by Cancel gives 0.6, not 0.8.
        StoreGroups();
        const UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
        // Listeners get a frame rate limit of 0 and VSync off when the engine has no user settings
        // object.
        FGameSettingsEvents::OnSettingsApplied().Broadcast(
            *this, UserSettings ? UserSettings->GetFrameRateLimit() : 0.0f,
            UserSettings && UserSettings->IsVSyncEnabled(),
            GameSettings->GetControlsSettings().InputKeyboardAndMouse);
    }
}

// Asks the panels to revert and then refills their controls. The stored copy is not used and
// nothing is saved here, so the screen stays open with the same values to return to on Cancel.
void UWidgetGameSettings::OnButtonRevertClicked()
{
    if (WidgetPanelGameplay)
    {
        WidgetPanelGameplay->OnRevertGameSettings();
        WidgetPanelGameplay->OnUpdateGameSettings();
    }
    if (WidgetPanelKeyboardControls)
    {
        WidgetPanelKeyboardControls->OnUpdateGameSettings();
    }
    if (WidgetPanelJoyStickControls)
    {
        WidgetPanelJoyStickControls->OnRevertGameSettings();
    }
    if (WidgetPanelGraphics)
    {
        WidgetPanelGraphics->OnRevertGameSettings();
        WidgetPanelGraphics->OnUpdateGameSettings();
    }
    if (WidgetPanelAudio)
    {
        WidgetPanelAudio->OnRevertGameSettings();
        WidgetPanelAudio->OnUpdateGameSettings();
    }
}

// Affects just the panel that is showing. The defaults go into the live settings at once but are
// saved only by Apply; until then CloseWithoutApplying can take them back.
void UWidgetGameSettings::OnButtonResetClicked()
{
    if (UWidgetGameSettingsPanelBase* Panel = GetActivePanel())
    {
        Panel->OnResetGameSettings();
        Panel->OnUpdateGameSettings();
    }
}

// Closes at once unless the keyboard panel reports that its state cannot be applied. The discard
// box then asks first: its OK button leads to OnButtonControlWidgetOkClicked, while its cancel
// button hides the box and leaves the screen open.
void UWidgetGameSettings::OnButtonCancelClicked()
{
    if (WidgetPanelKeyboardControls && !WidgetPanelKeyboardControls->CanApplyGameSettings())
    {
        if (WidgetDiscardControlMessageBox)
        {
            WidgetDiscardControlMessageBox->SetVisibility(ESlateVisibility::Visible);
        }
        return;
    }
    CloseWithoutApplying();
}

void UWidgetGameSettings::OnButtonControlWidgetOkClicked()
{
    // The player has confirmed, so the keyboard panel is not asked a second time.
    CloseWithoutApplying();
}

// ---- Leaving without applying -------------------------------------------------------------------

void UWidgetGameSettings::StoreGroups()
{
    // The values are matched to the members by position, so this order has to follow the
    // declaration of the stored struct. GameSettings must not be null; both callers check it
    // first.
    StoredGroups = {GameSettings->GetGameplaySettings(),   GameSettings->GetControlsSettings(),
                    GameSettings->GetGraphicsSettings(),   GameSettings->GetAudioSettings(),
                    GameSettings->GetPostProcessSetting(), GameSettings->GetAdditionalGraphicSettings(),
                    GameSettings->GetLanguageSettings(),   GameSettings->GetCameraSettings()};
    bHasStoredGroups = true;
}

// Shared end of both cancel paths. The flag guards against writing back a copy that was never
// taken, which would replace the real settings with default values.
void UWidgetGameSettings::CloseWithoutApplying()
{
    // A Reset writes into the settings object and the engine's user settings at once; closing
    // without applying must not leave it there for a later, unrelated save to store.
    if (GameSettings && bHasStoredGroups)
    {
        GameSettings->SetGameplaySettings(StoredGroups.Gameplay);
        GameSettings->SetControlsSettings(StoredGroups.Controls);
        GameSettings->SetGraphicsSettings(StoredGroups.Graphics);
        GameSettings->SetAudioSettings(StoredGroups.Audio);
        GameSettings->SetPostProcessSetting(StoredGroups.PostProcess);
        GameSettings->SetAdditionalGraphicSettings(StoredGroups.AdditionalGraphics);
        GameSettings->LanguageSettings = StoredGroups.Language;
        GameSettings->SetCameraSettings(StoredGroups.Camera);
        if (const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance())
        {
            // The audio panel writes volumes straight into the sound classes, so restoring the
            // settings object alone would leave the reset loudness audible.
            SetVolume(GameInstance->GetSoundClassMaster(), StoredGroups.Audio.MasterVolume);
            SetVolume(GameInstance->GetSoundClassDialogue(), StoredGroups.Audio.DialogueVolume);
            SetVolume(GameInstance->GetSoundClassMusic(), StoredGroups.Audio.MusicVolume);
            SetVolume(GameInstance->GetSoundClassSFX(), StoredGroups.Audio.SFXVolume);
        }
        if (UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings())
        {
            // Forces a reload of the saved configuration, which drops unsaved changes in memory
            // such as the SetToDefaults call of the graphics panel's reset.
            UserSettings->LoadSettings(true);
        }
    }
    // Sent before the removal, so listeners receive a screen that has not yet been taken out of
    // its parent.
    FGameSettingsEvents::OnSettingsCancelled().Broadcast(*this);
    // Once removed, GetShown returns null and the next Open builds a new screen.
    RemoveFromParent();
}

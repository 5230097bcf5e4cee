// UWidgetGameSettings: the settings screen. Five panels (gameplay, keyboard, gamepad, graphics,
// audio) are shown one at a time in WidgetSwitcher, picked by the menu buttons; Apply writes every
// panel into the settings and saves, Revert shows the stored values again, Reset restores the
// visible common panel's defaults, Cancel closes. It edits the game instance's UGameSettings and,
// for graphics, the engine's user settings.
//
// Rules a caller must know:
// - Construction takes the game instance's settings object (kept for the screen's life); without
//   one no panel loads or shows values.
// - Apply asks the gameplay, graphics and audio panels first (a refusal ends it silently), then
//   the keyboard panel (a refusal shows the warning box); only then are the panels written, in the
//   order gameplay, gamepad, keyboard, graphics, audio, and the settings applied and saved.
// - Reset writes into the settings at once but saves nothing; it does nothing while the keyboard
//   or gamepad panel is shown.
// - Closing without applying (Cancel, or OK on the discard box) puts back the settings groups as
//   they were when the screen was made or last applied, with the sound volumes they give, and
//   reloads the engine's user settings from their file, so that nothing a Reset wrote outlives
//   the screen.
// - Cancel with a key row unbound shows the discard box instead of closing.
// - Open is how menus and the console show the screen: one screen at a time, made for the player
//   and put on the viewport; a second Open answers the screen already shown.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/Settings/GameSettingsTypes.h"

class APlayerController;
class UButton;
class UGameSettings;
class UWidgetDiscardControlMessageBox;
class UWidgetGameSettingsPanelAudio;
class UWidgetGameSettingsPanelBase;
class UWidgetGameSettingsPanelGameplay;
class UWidgetGameSettingsPanelGraphics;
class UWidgetGameSettingsPanelJoyStick;
class UWidgetGameSettingsPanelKeyboard;
class UWidgetSwitcher;
class UWidgetWarningControlMessageBox;

class PRODUCTION_API UWidgetGameSettings : public UUserWidget
{
    DECLARE_CLASS(UWidgetGameSettings, UUserWidget)
public:
    UWidgetSwitcher* WidgetSwitcher = nullptr;
    UWidgetGameSettingsPanelGameplay* WidgetPanelGameplay = nullptr;
    UWidgetGameSettingsPanelKeyboard* WidgetPanelKeyboardControls = nullptr;
    UWidgetGameSettingsPanelJoyStick* WidgetPanelJoyStickControls = nullptr;
    UWidgetGameSettingsPanelGraphics* WidgetPanelGraphics = nullptr;
    UWidgetGameSettingsPanelAudio* WidgetPanelAudio = nullptr;
    UWidgetDiscardControlMessageBox* WidgetDiscardControlMessageBox = nullptr;
    UWidgetWarningControlMessageBox* WidgetWarningControlMessageBox = nullptr;
    UButton* ButtonMenuGameplay = nullptr;
    UButton* ButtonMenuKeyboardControls = nullptr;
    UButton* ButtonMenuJoyStickControls = nullptr;
    UButton* ButtonMenuGraphics = nullptr;
    UButton* ButtonMenuAudio = nullptr;
    UButton* ButtonApply = nullptr;
    UButton* ButtonRevert = nullptr;
    UButton* ButtonReset = nullptr;
    UButton* ButtonCancel = nullptr;
    // The game instance's settings object, taken at construction and never replaced.
    UGameSettings* GameSettings = nullptr;

    // Shows the settings screen for Owner at ZOrder (the one shown already, if any); null when it
    // could not be made.
    static UWidgetGameSettings* Open(APlayerController& Owner, int32 ZOrder = 10);
    // The screen Open showed, while it is on the viewport; else null.
    static UWidgetGameSettings* GetShown();

    // The switcher's active widget when it is a common panel, else null.
    UWidgetGameSettingsPanelBase* GetActivePanel() const;
    UGameSettings* GetGameSettings() const { return GameSettings; }

    void OnButtonMenuGameplayClicked();
    void OnButtonMenuKeyboardControlsClicked();
    void OnButtonMenuJoyStickControlsClicked();
    void OnButtonMenuGraphicsClicked();
    void OnButtonMenuAudioClicked();
    void OnButtonApplyClicked();
    void OnButtonRevertClicked();
    void OnButtonResetClicked();
    void OnButtonCancelClicked();
    void OnButtonControlWidgetOkClicked();

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;

private:
    // The settings groups as they were when the screen was made or last applied.
    struct FStoredGroups
    {
        GameSettingsGameplay Gameplay;
        GameSettingsControls Controls;
        GameSettingsGraphics Graphics;
        GameSettingsAudio Audio;
        ::PostProcessSetting PostProcess;
        ::AdditionalGraphicSettings AdditionalGraphics;
        GameSettingsLanguage Language;
        GameSettingsCamera Camera;
    };

    void ShowPanel(UWidget* Panel);
    void StoreGroups();
    // Puts back what an unapplied Reset wrote, then removes the screen.
    void CloseWithoutApplying();

    FStoredGroups StoredGroups;
    bool bHasStoredGroups = false;
};

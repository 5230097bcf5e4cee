// UGameSettings: the player's options in eight groups plus the game-completed flag, kept in the
// save slot "GameSettings". The game instance obtains it once at start-up and applies it; the
// options menus read and replace the groups, call the apply operations and save.
//
// Rules a caller must know:
// - GetInstance reads the slot anew on every call and answers a new object (a fresh one when the
//   slot is missing or holds another class); keep the game instance's copy.
// - Group setters replace the whole group and neither apply nor save. SaveOptionSettings writes
//   the object.
// - Monitor and HDR changes are never applied while a loading movie or the loading screen is up:
//   ApplyActiveMonitorSettings then waits for the movie player's playback-finished notification
//   (one pending wait at most) and applies once it fires.
// - Languages outside the selectable lists fall back to English and are stored so.
// - ApplyGameSettings ends by raising OnGameSettingsApplied, so what shows the gameplay group (the
//   player controller's HUD) takes the applied values.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/Settings/GameSettingsTypes.h"
#include "SaveGame/SaveGame.h"

DECLARE_MULTICAST_DELEGATE(FOnGameSettingsApplied);

class UGameUserSettings;

class PRODUCTION_API UGameSettings : public USaveGame
{
    DECLARE_CLASS(UGameSettings, USaveGame)
public:
    static constexpr int32 UserIndex = FProductionSaveSlots::UserIndex;

    GameSettingsGameplay GameplaySettings;
    GameSettingsControls ControlsSettings;
    GameSettingsGraphics GraphicsSettings;
    GameSettingsAudio AudioSettings;
    ::PostProcessSetting PostProcessSetting;
    ::AdditionalGraphicSettings AdditionalGraphicSettings;
    GameSettingsLanguage LanguageSettings;
    GameSettingsCamera CameraSettings;
    bool bIsCompletedTheGame = false;

    // ---- Finding and making -------------------------------------------------------------------
    static UGameSettings* GetInstance();
    // The saved object, or null when the slot is missing or holds another class.
    static UGameSettings* LoadGameSettings();
    // Puts every loaded field back into the range it can take (defaults for the others, each
    // replacement logged). LoadGameSettings runs it on what it loads.
    void CheckLoadedValues();
    // The highest monitor index a loaded record may hold.
    static constexpr int32 MaxMonitorIndex = 63;
    // A new object with the defaults and the monitor chosen for this machine; not written.
    static UGameSettings* CreateGameSettings();
    bool SaveOptionSettings();

    // ---- Groups -------------------------------------------------------------------------------
    GameSettingsGameplay GetGameplaySettings() const { return GameplaySettings; }
    GameSettingsControls GetControlsSettings() const { return ControlsSettings; }
    GameSettingsGraphics GetGraphicsSettings() const { return GraphicsSettings; }
    GameSettingsAudio GetAudioSettings() const { return AudioSettings; }
    ::PostProcessSetting GetPostProcessSetting() const { return PostProcessSetting; }
    ::AdditionalGraphicSettings GetAdditionalGraphicSettings() const { return AdditionalGraphicSettings; }
    GameSettingsLanguage GetLanguageSettings() const { return LanguageSettings; }
    GameSettingsCamera GetCameraSettings() const { return CameraSettings; }
    void SetGameplaySettings(const GameSettingsGameplay& NewGameplaySettings)
    {
        GameplaySettings = NewGameplaySettings;
    }
    void SetControlsSettings(const GameSettingsControls& NewKeyBindSettings)
    {
        ControlsSettings = NewKeyBindSettings;
    }
    void SetGraphicsSettings(const GameSettingsGraphics& NewGraphicSettings)
    {
        GraphicsSettings = NewGraphicSettings;
    }
    void SetAudioSettings(const GameSettingsAudio& NewAudioSettings) { AudioSettings = NewAudioSettings; }
    void SetPostProcessSetting(const ::PostProcessSetting& NewPostProcessSetting)
    {
        PostProcessSetting = NewPostProcessSetting;
    }
    void SetAdditionalGraphicSettings(const ::AdditionalGraphicSettings& NewAdditionalGraphicSettings)
    {
        AdditionalGraphicSettings = NewAdditionalGraphicSettings;
    }
    // Copies the three language fields (subtitle and voice language, subtitle display).
    void SetLanguageSettings(const GameSettingsLanguage& NewLanguageSettings);
    void SetCameraSettings(const GameSettingsCamera& NewCameraSettings)
    {
        CameraSettings = NewCameraSettings;
    }
    bool IsCompletedTheGame() const { return bIsCompletedTheGame; }
    void SetCompletedTheGame(bool bIsCompleted) { bIsCompletedTheGame = bIsCompleted; }

    // ---- Monitors (each query rebuilds the display metrics) ----------------------------------
    // The monitor the game would pick now: "monitor=N" of the command line (1-based) when given
    // and not 0, else the first primary monitor; -1 when there is none.
    static int32 GetPrimaryMonitorSettings();
    FString GetActiveMonitorName() const;
    int32 GetActiveMonitorMaxResolutionX() const;
    int32 GetActiveMonitorMaxResolutionY() const;
    static TArray<FString> GetAllMonitorsName();

    // ---- Applying -----------------------------------------------------------------------------
    void ApplyDisplaySettings(const UObject* WorldContextObject);
    void ApplyActiveMonitorSettings();
    // In a standalone game, points the user settings at the stored monitor when it is one of the
    // monitors now connected (its identifier and index); nothing else.
    void ApplyActiveMonitor(UGameUserSettings* UserSettings) const;
    void ApplyAudioSettings();
    // Stores English for a subtitle language that is not selectable, sets and saves the culture of
    // the stored one and makes it the current subtitle language of the localisation object.
    void ApplySubtitleLanguage();
    void ApplyAdditionalGraphicSettings();
    // Everything, at start-up: gamma, monitor and HDR, subtitle and voice languages, graphics.
    void ApplyGameSettings(const UObject* WorldContextObject);

    FOnGameSettingsApplied OnGameSettingsApplied;

    bool IsMonitorApplyPending() const { return PendingMonitorApplyHandle.IsValid(); }

    void BeginDestroy() override;

private:
    void ApplyDisplayGamma() const;
    void HandleMoviePlaybackFinished();
    void CancelPendingMonitorApply();

    FDelegateHandle PendingMonitorApplyHandle;
};

// The groups of the player's options kept by UGameSettings: gameplay, controls, graphics, audio,
// post-process, additional graphics, language and camera. Each group carries its defaults.
#pragma once

#include "CoreMinimal.h"
#include "Display/AntiAliasingMethod.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "UObject/ObjectMacros.h"

// Plain value groups with no logic of their own: UGameSettings holds one of each kind, hands out
// copies and takes whole groups back, so a menu edits its copy and returns it complete. The
// initialisers are what a new settings object starts with. Changing a field here has no effect on
// the running game until one of the apply operations reads it.
enum class EAudioOutputType : uint8
{
    // Keep the values running from 0 without gaps: FLoadedValueCheck::Enum accepts a loaded value
    // by range alone, so with Speaker as the maximum, 3 falls back to the default.
    TV = 0,
    Headphone = 1,
    Speaker = 2,
};
DECLARE_ENUM(EAudioOutputType)

struct PRODUCTION_API GameSettingsGameplay
{
    DECLARE_STRUCT(GameSettingsGameplay)

    bool bEnableAutoSave = true;
    bool bIsDisplayTutorial = true;
    bool bIsAutoRotateCamera = true;
    bool bIsAutoLockNextTarget = true;
    bool bIsEnableAimAssist = true;
    bool bAimAssistToggle = false;
    bool bDisplayGuardBar = true;
    bool bDisplayBossHUD = true;
    bool bShowPlayerHUD = true;
    bool bShowLowHealthWarning = true;
    bool bShowAttackSequenceTracker = true;
    bool bShowAutoSaveNotification = true;
    bool bShowInGameNotification = true;
};

// One keyboard-and-mouse binding the player changed: the player-mappable key mapping's name and
// the key's name.
struct PRODUCTION_API KeySetting
{
    DECLARE_STRUCT(KeySetting)

    FName Name;
    FName Key;
};

// An empty binding list means the player changed no key.
struct PRODUCTION_API GameSettingsControls
{
    DECLARE_STRUCT(GameSettingsControls)

    TArray<KeySetting> InputKeyboardAndMouse;
    int32 GamepadPreset = 0;
    bool bIsControllerVibrationEnabled = true;
    float VibrationIntensity = 1.0f;
};

struct PRODUCTION_API GameSettingsGraphics
{
    DECLARE_STRUCT(GameSettingsGraphics)

    int32 ActiveMonitorIndex = 0;
    bool bEnableHDR = false;
};

struct PRODUCTION_API GameSettingsAudio
{
    DECLARE_STRUCT(GameSettingsAudio)

    EAudioOutputType AudioOutput = EAudioOutputType::TV;
    float MasterVolume = 1.0f;
    float DialogueVolume = 1.0f;
    float MusicVolume = 1.0f;
    float SFXVolume = 1.0f;
    bool bEnableSubtitle = true;
};

// UGameSettings has a member of the same name, which is why it writes this type as
// ::PostProcessSetting.
struct PRODUCTION_API PostProcessSetting
{
    DECLARE_STRUCT(PostProcessSetting)

    bool bEnableMotionBlur = true;
    float MotionBlurScale = 1.0f;
    // 0 to 1 across the game instance's display-gamma range.
    float Gamma = 1.0f;
    float Contrast = 1.0f;
    // On a different scale from the fields above: the default is 50, not 1.
    float Brightness = 50.0f;
};

struct PRODUCTION_API AdditionalGraphicSettings
{
    DECLARE_STRUCT(AdditionalGraphicSettings)

    bool bEnableRaytracing = false;
    // The engine's anti-aliasing method (EAntiAliasingMethod).
    uint8 AntiAliasingMethod = AAM_TSR;
};

struct PRODUCTION_API GameSettingsLanguage
{
    DECLARE_STRUCT(GameSettingsLanguage)

    ESubtitleLanguageSelector Languages = ESubtitleLanguageSelector::English;
    EVoiceLanguageSelector VoiceLanguages = EVoiceLanguageSelector::English;
    // Separate from bEnableSubtitle in the audio group; setting one leaves the other as it was.
    bool bShowSubtitle = true;
};

struct PRODUCTION_API GameSettingsCamera
{
    DECLARE_STRUCT(GameSettingsCamera)

    float CameraShake = 10.0f;
    bool bInvertVerticalController = false;
    bool bInvertHorizontalController = false;
    int32 VerticalSensitivityController = 5;
    int32 HorizontalSensitivityController = 5;
    bool bInvertVerticalMouse = false;
    bool bInvertHorizontalMouse = false;
    int32 VerticalSensitivityMouse = 5;
    int32 HorizontalSensitivityMouse = 5;
    // Aiming has its own sensitivities, starting lower than the general ones: 3 against 5.
    int32 AimVerticalSensitivityController = 3;
    int32 AimHorizontalSensitivityController = 3;
    int32 AimVerticalSensitivityMouse = 3;
    int32 AimHorizontalSensitivityMouse = 3;
};

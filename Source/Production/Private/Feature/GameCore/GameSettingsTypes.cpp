/*
 * Describes an enum and the settings structs to the reflection system, so that editor and
 * Blueprint code can reach their fields by name. Each block pairs a text name with an enumerator
 * or a pointer to member; no setting is stored, loaded or applied here. The blocks do not depend
 * on one another, and one shared set of flags gives the same access to all the struct fields. A
 * field added to one of these structs needs its own entry in the matching block to be exposed the
 * same way.
 */
#include "Feature/GameCore/GameSettingsTypes.h"

#include "UObject/Reflection.h"

namespace
{
// CPF_Edit lets property panels change a field, and CPF_BlueprintVisible lets Blueprints read it.
// CPF_BlueprintReadOnly is absent, so Blueprints may write it as well. A change here alters the
// access of every struct field registered below.
constexpr EPropertyFlags OptionFlags = CPF_Edit | CPF_BlueprintVisible;
}

// The reflected text is given apart from the enumerator, so renaming an enumerator in C++ leaves
// its reflected name as it was until the string is edited too.
IMPLEMENT_ENUM(EAudioOutputType, "/Script/Production")
{
    Enum.Value(EAudioOutputType::TV, "TV");
    Enum.Value(EAudioOutputType::Headphone, "Headphone");
    Enum.Value(EAudioOutputType::Speaker, "Speaker");
}

// The compiler rejects a pointer to a member that does not exist, but it cannot tell whether the
// string beside it matches. Rename both together, or lookups by name keep using the old text.
IMPLEMENT_STRUCT(GameSettingsGameplay, "/Script/Production")
{
    Struct.Property("bEnableAutoSave", &GameSettingsGameplay::bEnableAutoSave, OptionFlags);
    Struct.Property("bIsDisplayTutorial", &GameSettingsGameplay::bIsDisplayTutorial, OptionFlags);
    Struct.Property("bIsAutoRotateCamera", &GameSettingsGameplay::bIsAutoRotateCamera, OptionFlags);
    Struct.Property("bIsAutoLockNextTarget", &GameSettingsGameplay::bIsAutoLockNextTarget, OptionFlags);
    Struct.Property("bIsEnableAimAssist", &GameSettingsGameplay::bIsEnableAimAssist, OptionFlags);
    Struct.Property("bAimAssistToggle", &GameSettingsGameplay::bAimAssistToggle, OptionFlags);
    Struct.Property("bDisplayGuardBar", &GameSettingsGameplay::bDisplayGuardBar, OptionFlags);
    Struct.Property("bDisplayBossHUD", &GameSettingsGameplay::bDisplayBossHUD, OptionFlags);
    Struct.Property("bShowPlayerHUD", &GameSettingsGameplay::bShowPlayerHUD, OptionFlags);
    Struct.Property("bShowLowHealthWarning", &GameSettingsGameplay::bShowLowHealthWarning, OptionFlags);
    Struct.Property("bShowAttackSequenceTracker", &GameSettingsGameplay::bShowAttackSequenceTracker,
                    OptionFlags);
    Struct.Property("bShowAutoSaveNotification", &GameSettingsGameplay::bShowAutoSaveNotification,
                    OptionFlags);
    Struct.Property("bShowInGameNotification", &GameSettingsGameplay::bShowInGameNotification, OptionFlags);
}

IMPLEMENT_STRUCT(KeySetting, "/Script/Production")
{
    Struct.Property("Name", &KeySetting::Name, OptionFlags);
    Struct.Property("Key", &KeySetting::Key, OptionFlags);
}

IMPLEMENT_STRUCT(GameSettingsControls, "/Script/Production")
{
    Struct.Property("InputKeyboardAndMouse", &GameSettingsControls::InputKeyboardAndMouse, OptionFlags);
    Struct.Property("GamepadPreset", &GameSettingsControls::GamepadPreset, OptionFlags);
    Struct.Property("bIsControllerVibrationEnabled", &GameSettingsControls::bIsControllerVibrationEnabled,
                    OptionFlags);
    // Exposed independently of bIsControllerVibrationEnabled: switching vibration off does not
    // reset the intensity through this registration, so the two values have to be read together.
    Struct.Property("VibrationIntensity", &GameSettingsControls::VibrationIntensity, OptionFlags);
}

IMPLEMENT_STRUCT(GameSettingsGraphics, "/Script/Production")
{
    Struct.Property("ActiveMonitorIndex", &GameSettingsGraphics::ActiveMonitorIndex, OptionFlags);
    Struct.Property("bEnableHDR", &GameSettingsGraphics::bEnableHDR, OptionFlags);
}

IMPLEMENT_STRUCT(GameSettingsAudio, "/Script/Production")
{
    Struct.Property("AudioOutput", &GameSettingsAudio::AudioOutput, OptionFlags);
    // An entry carries a name, a member and access flags, but no range. Any limit on a volume has
    // to be kept by the code that writes or reads it.
    Struct.Property("MasterVolume", &GameSettingsAudio::MasterVolume, OptionFlags);
    Struct.Property("DialogueVolume", &GameSettingsAudio::DialogueVolume, OptionFlags);
    Struct.Property("MusicVolume", &GameSettingsAudio::MusicVolume, OptionFlags);
    Struct.Property("SFXVolume", &GameSettingsAudio::SFXVolume, OptionFlags);
    // Distinct from GameSettingsLanguage::bShowSubtitle, which sits in another struct; writing one
    // leaves the other unchanged.
    Struct.Property("bEnableSubtitle", &GameSettingsAudio::bEnableSubtitle, OptionFlags);
}

IMPLEMENT_STRUCT(PostProcessSetting, "/Script/Production")
{
    Struct.Property("bEnableMotionBlur", &PostProcessSetting::bEnableMotionBlur, OptionFlags);
    Struct.Property("MotionBlurScale", &PostProcessSetting::MotionBlurScale, OptionFlags);
    Struct.Property("Gamma", &PostProcessSetting::Gamma, OptionFlags);
    Struct.Property("Contrast", &PostProcessSetting::Contrast, OptionFlags);
    Struct.Property("Brightness", &PostProcessSetting::Brightness, OptionFlags);
}

IMPLEMENT_STRUCT(AdditionalGraphicSettings, "/Script/Production")
{
    Struct.Property("bEnableRaytracing", &AdditionalGraphicSettings::bEnableRaytracing, OptionFlags);
    Struct.Property("AntiAliasingMethod", &AdditionalGraphicSettings::AntiAliasingMethod, OptionFlags);
}

IMPLEMENT_STRUCT(GameSettingsLanguage, "/Script/Production")
{
    Struct.Property("Languages", &GameSettingsLanguage::Languages, OptionFlags);
    Struct.Property("VoiceLanguages", &GameSettingsLanguage::VoiceLanguages, OptionFlags);
    Struct.Property("bShowSubtitle", &GameSettingsLanguage::bShowSubtitle, OptionFlags);
}

// Settings are split by axis and by device, so two axes times two devices give four inversion
// flags and four sensitivities. Aiming adds four more sensitivities but no inversion flags of its
// own.
IMPLEMENT_STRUCT(GameSettingsCamera, "/Script/Production")
{
    Struct.Property("CameraShake", &GameSettingsCamera::CameraShake, OptionFlags);
    Struct.Property("bInvertVerticalController", &GameSettingsCamera::bInvertVerticalController, OptionFlags);
    Struct.Property("bInvertHorizontalController", &GameSettingsCamera::bInvertHorizontalController,
                    OptionFlags);
    Struct.Property("VerticalSensitivityController", &GameSettingsCamera::VerticalSensitivityController,
                    OptionFlags);
    Struct.Property("HorizontalSensitivityController", &GameSettingsCamera::HorizontalSensitivityController,
                    OptionFlags);
    Struct.Property("bInvertVerticalMouse", &GameSettingsCamera::bInvertVerticalMouse, OptionFlags);
    Struct.Property("bInvertHorizontalMouse", &GameSettingsCamera::bInvertHorizontalMouse, OptionFlags);
    Struct.Property("VerticalSensitivityMouse", &GameSettingsCamera::VerticalSensitivityMouse, OptionFlags);
    Struct.Property("HorizontalSensitivityMouse", &GameSettingsCamera::HorizontalSensitivityMouse,
                    OptionFlags);
    Struct.Property("AimVerticalSensitivityController", &GameSettingsCamera::AimVerticalSensitivityController,
                    OptionFlags);
    Struct.Property("AimHorizontalSensitivityController",
                    &GameSettingsCamera::AimHorizontalSensitivityController, OptionFlags);
    Struct.Property("AimVerticalSensitivityMouse", &GameSettingsCamera::AimVerticalSensitivityMouse,
                    OptionFlags);
    Struct.Property("AimHorizontalSensitivityMouse", &GameSettingsCamera::AimHorizontalSensitivityMouse,
                    OptionFlags);
}

/*
 * Registers the option groups that the settings object stores, so that the reflection system knows
 * their fields by name. There is no logic here: a field missing from its list remains an ordinary
 * C++ member that reflection does not see. Limits and fallbacks are kept elsewhere, in
 * UGameSettings::CheckLoadedValues, which has to be kept in step with the fields.
 */
#include "Feature/Settings/GameSettingsTypes.h"

#include "UObject/Reflection.h"

namespace
{
// Shared by the option structs below. The save-game flag is not part of it; UGameSettings sets
// that flag on its own properties, which contain these structs.
constexpr EPropertyFlags OptionFlags = CPF_Edit | CPF_BlueprintVisible;
}

// The strings are given separately from the enumerators, so a renamed enumerator needs both
// changed. Speaker also serves as the upper limit in CheckLoadedValues.
IMPLEMENT_ENUM(EAudioOutputType, "/Script/Production")
{
    Enum.Value(EAudioOutputType::TV, "TV");
    Enum.Value(EAudioOutputType::Headphone, "Headphone");
    Enum.Value(EAudioOutputType::Speaker, "Speaker");
}

// The load check has no entry for this group, so these switches are used as they come from the
// slot.
IMPLEMENT_STRUCT(GameSettingsGameplay, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bEnableAutoSave, OptionFlags);
    REFLECT_PROPERTY(Struct, bIsDisplayTutorial, OptionFlags);
    REFLECT_PROPERTY(Struct, bIsAutoRotateCamera, OptionFlags);
    REFLECT_PROPERTY(Struct, bIsAutoLockNextTarget, OptionFlags);
    REFLECT_PROPERTY(Struct, bIsEnableAimAssist, OptionFlags);
    REFLECT_PROPERTY(Struct, bAimAssistToggle, OptionFlags);
    REFLECT_PROPERTY(Struct, bDisplayGuardBar, OptionFlags);
    REFLECT_PROPERTY(Struct, bDisplayBossHUD, OptionFlags);
    REFLECT_PROPERTY(Struct, bShowPlayerHUD, OptionFlags);
    REFLECT_PROPERTY(Struct, bShowLowHealthWarning, OptionFlags);
    REFLECT_PROPERTY(Struct, bShowAttackSequenceTracker, OptionFlags);
    REFLECT_PROPERTY(Struct, bShowAutoSaveNotification, OptionFlags);
    REFLECT_PROPERTY(Struct, bShowInGameNotification, OptionFlags);
}

IMPLEMENT_STRUCT(KeySetting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Name, OptionFlags);
    REFLECT_PROPERTY(Struct, Key, OptionFlags);
}

// VibrationIntensity is a fraction from 0 to 1 and is checked against that range on load.
IMPLEMENT_STRUCT(GameSettingsControls, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, InputKeyboardAndMouse, OptionFlags);
    REFLECT_PROPERTY(Struct, GamepadPreset, OptionFlags);
    REFLECT_PROPERTY(Struct, bIsControllerVibrationEnabled, OptionFlags);
    REFLECT_PROPERTY(Struct, VibrationIntensity, OptionFlags);
}

// ActiveMonitorIndex counts from 0 in the current monitor list. It does not identify a particular
// device, so it can mean another monitor once the set of connected monitors changes.
IMPLEMENT_STRUCT(GameSettingsGraphics, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ActiveMonitorIndex, OptionFlags);
    REFLECT_PROPERTY(Struct, bEnableHDR, OptionFlags);
}

// The volumes are fractions from 0 to 1. A further volume also needs a row in the table in
// CheckLoadedValues, or it is loaded without a range check.
IMPLEMENT_STRUCT(GameSettingsAudio, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AudioOutput, OptionFlags);
    REFLECT_PROPERTY(Struct, MasterVolume, OptionFlags);
    REFLECT_PROPERTY(Struct, DialogueVolume, OptionFlags);
    REFLECT_PROPERTY(Struct, MusicVolume, OptionFlags);
    REFLECT_PROPERTY(Struct, SFXVolume, OptionFlags);
    REFLECT_PROPERTY(Struct, bEnableSubtitle, OptionFlags);
}

// Gamma is the position between the game instance's lowest and highest gamma, so 0.5 means halfway
// and not a gamma of 0.5. The scale, contrast and brightness values are checked on load for being
// finite, without a range.
IMPLEMENT_STRUCT(PostProcessSetting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bEnableMotionBlur, OptionFlags);
    REFLECT_PROPERTY(Struct, MotionBlurScale, OptionFlags);
    REFLECT_PROPERTY(Struct, Gamma, OptionFlags);
    REFLECT_PROPERTY(Struct, Contrast, OptionFlags);
    REFLECT_PROPERTY(Struct, Brightness, OptionFlags);
}

// Both fields end up as numbers in console variables, so the numeric value of AntiAliasingMethod
// matters and not just its name.
IMPLEMENT_STRUCT(AdditionalGraphicSettings, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bEnableRaytracing, OptionFlags);
    REFLECT_PROPERTY(Struct, AntiAliasingMethod, OptionFlags);
}

// Applying the settings may change both languages to English when they are not selectable.
// SetLanguageSettings copies these fields individually and must follow a change to this list.
IMPLEMENT_STRUCT(GameSettingsLanguage, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Languages, OptionFlags);
    REFLECT_PROPERTY(Struct, VoiceLanguages, OptionFlags);
    REFLECT_PROPERTY(Struct, bShowSubtitle, OptionFlags);
}

// Controller and mouse have separate inversion and sensitivity fields. Aiming has its own
// sensitivities, but no inversion fields of its own.
IMPLEMENT_STRUCT(GameSettingsCamera, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CameraShake, OptionFlags);
    REFLECT_PROPERTY(Struct, bInvertVerticalController, OptionFlags);
    REFLECT_PROPERTY(Struct, bInvertHorizontalController, OptionFlags);
    REFLECT_PROPERTY(Struct, VerticalSensitivityController, OptionFlags);
    REFLECT_PROPERTY(Struct, HorizontalSensitivityController, OptionFlags);
    REFLECT_PROPERTY(Struct, bInvertVerticalMouse, OptionFlags);
    REFLECT_PROPERTY(Struct, bInvertHorizontalMouse, OptionFlags);
    REFLECT_PROPERTY(Struct, VerticalSensitivityMouse, OptionFlags);
    REFLECT_PROPERTY(Struct, HorizontalSensitivityMouse, OptionFlags);
    REFLECT_PROPERTY(Struct, AimVerticalSensitivityController, OptionFlags);
    REFLECT_PROPERTY(Struct, AimHorizontalSensitivityController, OptionFlags);
    REFLECT_PROPERTY(Struct, AimVerticalSensitivityMouse, OptionFlags);
    REFLECT_PROPERTY(Struct, AimHorizontalSensitivityMouse, OptionFlags);
}

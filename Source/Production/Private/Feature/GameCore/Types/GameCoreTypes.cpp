/*
 * Registers the input, platform, language and graphics-quality enums, along with the
 * GraphicSettingPreset struct, with the reflection system. It contains declarations only: nothing
 * here applies a setting or detects a platform. Enumerators are paired with identical text names,
 * and the preset's members are exposed for editing and for Blueprint access. Because Unreal
 * matches saved properties and enum values by name, renaming an entry affects existing assets and
 * settings.
 */
#include "Feature/GameCore/Types/GameCoreTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EPlayerInputType, "/Script/Production")
{
    Enum.Value(EPlayerInputType::Keyboard, "Keyboard");
    Enum.Value(EPlayerInputType::Gamepad, "Gamepad");
}

IMPLEMENT_ENUM(EPlatformType, "/Script/Production")
{
    Enum.Value(EPlatformType::PC, "PC");
    Enum.Value(EPlatformType::XBox, "XBox");
    Enum.Value(EPlatformType::PS4, "PS4");
    Enum.Value(EPlatformType::PS5, "PS5");
}

// The subtitle list is longer than the voice list below, as PortugueseBrazil appears only here.
// Code that derives a voice language from a subtitle language needs a fallback for that entry.
IMPLEMENT_ENUM(ESubtitleLanguageSelector, "/Script/Production")
{
    Enum.Value(ESubtitleLanguageSelector::English, "English");
    Enum.Value(ESubtitleLanguageSelector::Thai, "Thai");
    Enum.Value(ESubtitleLanguageSelector::Chinese, "Chinese");
    Enum.Value(ESubtitleLanguageSelector::French, "French");
    Enum.Value(ESubtitleLanguageSelector::Spanish, "Spanish");
    Enum.Value(ESubtitleLanguageSelector::Russian, "Russian");
    Enum.Value(ESubtitleLanguageSelector::Italian, "Italian");
    Enum.Value(ESubtitleLanguageSelector::German, "German");
    Enum.Value(ESubtitleLanguageSelector::Japanese, "Japanese");
    Enum.Value(ESubtitleLanguageSelector::PortugueseBrazil, "PortugueseBrazil");
    // A registered end marker rather than a language, so a menu built from the registered names
    // has to leave it out.
    Enum.Value(ESubtitleLanguageSelector::Max, "Max");
}

// Convert between this enum and ESubtitleLanguageSelector by enumerator, not by raw number: Max
// follows nine languages here and ten there, so the two end markers do not line up.
IMPLEMENT_ENUM(EVoiceLanguageSelector, "/Script/Production")
{
    Enum.Value(EVoiceLanguageSelector::English, "English");
    Enum.Value(EVoiceLanguageSelector::Thai, "Thai");
    Enum.Value(EVoiceLanguageSelector::Chinese, "Chinese");
    Enum.Value(EVoiceLanguageSelector::French, "French");
    Enum.Value(EVoiceLanguageSelector::Spanish, "Spanish");
    Enum.Value(EVoiceLanguageSelector::Russian, "Russian");
    Enum.Value(EVoiceLanguageSelector::Italian, "Italian");
    Enum.Value(EVoiceLanguageSelector::German, "German");
    Enum.Value(EVoiceLanguageSelector::Japanese, "Japanese");
    Enum.Value(EVoiceLanguageSelector::Max, "Max");
}

IMPLEMENT_ENUM(EGraphicQuality, "/Script/Production")
{
    Enum.Value(EGraphicQuality::Low, "Low");
    Enum.Value(EGraphicQuality::Medium, "Medium");
    Enum.Value(EGraphicQuality::High, "High");
    Enum.Value(EGraphicQuality::Epic, "Epic");
    Enum.Value(EGraphicQuality::Cinematic, "Cinematic");
}

// Groups one full set of graphics options so that they can be edited together. The members are
// bound by name, so a member added to the struct needs its own line here before the editor or
// Blueprint can see it.
IMPLEMENT_STRUCT(GraphicSettingPreset, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ViewDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ShadowsQuality, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PostProcessing, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TextureQuality, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, VisualEffects, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ShadingQuality, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AntiAliasing, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Reflection, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FoliageQuality, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GlobalIllumination, CPF_Edit | CPF_BlueprintVisible);
    // The switch and MotionScale are separate properties, so a preset can carry a scale while
    // motion blur is turned off.
    REFLECT_PROPERTY(Struct, bEnableMotionBlur, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MotionScale, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bEnableRayTracing, CPF_Edit | CPF_BlueprintVisible);
    // Registered apart from AntiAliasing above; setting one does not set the other.
    REFLECT_PROPERTY(Struct, AntiAliasingMethod, CPF_Edit | CPF_BlueprintVisible);
}

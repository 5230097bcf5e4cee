/*
 * Registers five enums and one settings struct with the reflection system under the
 * /Script/Production package, so the editor, Blueprints and saved assets can refer to their values
 * and fields by name. An enum block pairs a C++ value with its text name, and the struct block
 * pairs a property name with a member pointer and access flags. The blocks are independent of each
 * other and compute nothing.
 */
#include "Feature/GameCore/GameCoreTypes.h"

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

// The numeric value of a language is the index into the culture code table in
// GameLibrarySystem.cpp. A language inserted between two others needs its code at the same place
// in that table.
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
    // Max is the exclusive upper bound that the culture code lookup tests against, so passing it
    // gives an empty code.
    Enum.Value(ESubtitleLanguageSelector::Max, "Max");
}

// A value being registered does not mean that a voice culture exists for it: the voice lookup
// answers for the first three languages and gives an empty string for the rest, French for
// example.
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

// Assets and Blueprints find a field by the quoted name, so changing that string cuts the link to
// stored values even if the member stays the same. CPF_Edit shows the field in property panels,
// and CPF_BlueprintVisible lets graphs reach it.
IMPLEMENT_STRUCT(GraphicSettingPreset, "/Script/Production")
{
    Struct.Property("ViewDistance", &GraphicSettingPreset::ViewDistance, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("ShadowsQuality", &GraphicSettingPreset::ShadowsQuality, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("PostProcessing", &GraphicSettingPreset::PostProcessing, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("TextureQuality", &GraphicSettingPreset::TextureQuality, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("VisualEffects", &GraphicSettingPreset::VisualEffects, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("ShadingQuality", &GraphicSettingPreset::ShadingQuality, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("AntiAliasing", &GraphicSettingPreset::AntiAliasing, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("Reflection", &GraphicSettingPreset::Reflection, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("FoliageQuality", &GraphicSettingPreset::FoliageQuality, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("GlobalIllumination", &GraphicSettingPreset::GlobalIllumination,
                    CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("bEnableMotionBlur", &GraphicSettingPreset::bEnableMotionBlur,
                    CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("MotionScale", &GraphicSettingPreset::MotionScale, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("bEnableRayTracing", &GraphicSettingPreset::bEnableRayTracing,
                    CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("AntiAliasingMethod", &GraphicSettingPreset::AntiAliasingMethod,
                    CPF_Edit | CPF_BlueprintVisible);
}

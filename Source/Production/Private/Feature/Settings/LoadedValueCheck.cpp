/*
 * Checks values that came from a save and overwrites the bad ones in place, leaving good ones
 * untouched. A failed check calls Report, which counts the replacement and logs the field, what
 * was found and what is used instead; Note logs without counting. Preset walks through the members
 * of a graphics preset and checks them one by one.
 */
#include "Feature/Settings/LoadedValueCheck.h"

#include "Display/AntiAliasingMethod.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Logging/LogSafeText.h"
#include "SaveGame/SaveGameSlots.h"

#include <cmath>

DEFINE_LOG_CATEGORY_STATIC(LogLoadedValueCheck, Log, All);

// Callers format Found before they overwrite the value, otherwise the log would show the default
// twice.
void FLoadedValueCheck::Report(const FString& Field, const FString& Found, const FString& Used)
{
    ++ReplacedCount;
    UE_LOG(LogLoadedValueCheck, Warning, TEXT("[%s] %s held %s, outside its range; the default %s is used"),
           Operation, *Field, *Found, *Used);
}

void FLoadedValueCheck::Note(const FString& Field, const FString& What) const
{
    UE_LOG(LogLoadedValueCheck, Warning, TEXT("[%s] %s %s"), Operation, *Field, *What);
}

void FLoadedValueCheck::Range(const FString& Field, int32& Value, int32 Min, int32 Max, int32 Default)
{
    if (Value < Min || Value > Max)
    {
        Report(Field, FString::Printf(TEXT("%d"), Value), FString::Printf(TEXT("%d"), Default));
        Value = Default;
    }
}

void FLoadedValueCheck::Range(const FString& Field, uint8& Value, uint8 Min, uint8 Max, uint8 Default)
{
    if (Value < Min || Value > Max)
    {
        Report(Field, FString::Printf(TEXT("%u"), Value), FString::Printf(TEXT("%u"), Default));
        Value = Default;
    }
}

void FLoadedValueCheck::Range(const FString& Field, float& Value, float Min, float Max, float Default)
{
    // NaN compares false against both bounds and would pass the range test, so finiteness is
    // tested first.
    if (!std::isfinite(Value) || Value < Min || Value > Max)
    {
        Report(Field, FString::Printf(TEXT("%g"), Value), FString::Printf(TEXT("%g"), Default));
        Value = Default;
    }
}

void FLoadedValueCheck::Finite(const FString& Field, float& Value, float Default)
{
    if (!std::isfinite(Value))
    {
        Report(Field, FString::Printf(TEXT("%g"), Value), FString::Printf(TEXT("%g"), Default));
        Value = Default;
    }
}

void FLoadedValueCheck::SlotName(const FString& Field, FName& Value)
{
    // None is accepted as "no slot" and is not reported; a name that is set has to pass the slot
    // name rules.
    if (!Value.IsNone() && !FSaveGameSlots::IsValidSlotName(Value.ToString()))
    {
        // The name is loaded text, so it is escaped before it goes into a log line.
        Report(Field,
               FString::Printf(TEXT("the slot name \"%s\""), *LogSafeText::Escape(Value.ToString().View())),
               TEXT("none"));
        Value = NAME_None;
    }
}

void FLoadedValueCheck::Preset(const FString& Field, GraphicSettingPreset& Value)
{
    // A default-constructed preset supplies the fallbacks, so they follow the struct's own initial
    // values.
    const GraphicSettingPreset Defaults;
    struct FLevel
    {
        const TCHAR* Name;
        EGraphicQuality GraphicSettingPreset::*Member;
    };
    // Pairs the logged name with the member it belongs to. A new quality level needs a row here,
    // or it is loaded unchecked.
    static constexpr FLevel Levels[] = {
        {TEXT("ViewDistance"), &GraphicSettingPreset::ViewDistance},
        {TEXT("ShadowsQuality"), &GraphicSettingPreset::ShadowsQuality},
        {TEXT("PostProcessing"), &GraphicSettingPreset::PostProcessing},
        {TEXT("TextureQuality"), &GraphicSettingPreset::TextureQuality},
        {TEXT("VisualEffects"), &GraphicSettingPreset::VisualEffects},
        {TEXT("ShadingQuality"), &GraphicSettingPreset::ShadingQuality},
        {TEXT("AntiAliasing"), &GraphicSettingPreset::AntiAliasing},
        {TEXT("Reflection"), &GraphicSettingPreset::Reflection},
        {TEXT("FoliageQuality"), &GraphicSettingPreset::FoliageQuality},
        {TEXT("GlobalIllumination"), &GraphicSettingPreset::GlobalIllumination},
    };
    for (const FLevel& Level : Levels)
    {
        // The logged name joins both parts, for example
        // "DefaultGraphicSettingPreset.ViewDistance".
        Enum(Field + TEXT(".") + Level.Name, Value.*Level.Member, EGraphicQuality::Cinematic,
             Defaults.*Level.Member);
    }
    // AAM_MAX is one past the last method, so the highest accepted number is AAM_MAX - 1.
    Range(Field + TEXT(".AntiAliasingMethod"), Value.AntiAliasingMethod, 0, AAM_MAX - 1,
          Defaults.AntiAliasingMethod);
}

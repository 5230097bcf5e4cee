/*
 * Holds the player's saved options and tells listeners when they change. Setters compare the new
 * value with the stored one and mark a real change as pending; ApplyChanges then sends one
 * broadcast for however many changes have gathered. Two further steps serve loaded data:
 * CheckLoadedValues replaces values out of range, and UpgradeGraphicPresetList renumbers presets
 * from the old list. Both work on the list version, which the first may reset and the second
 * decides by.
 */
#include "Feature/Settings/SaveOptionSetting.h"

#include "Feature/Settings/LoadedValueCheck.h"
#include "UObject/Reflection.h"

namespace
{
// Version 0 numbered the user-defined preset 4; version 1 moved it to 5.
constexpr uint8 LegacyCustomPresetNumber = 4;
// Has to stay within MaxPresetNumber, or CheckLoadedValues would reject an upgraded number.
constexpr uint8 CustomPresetNumber = 5;

// 4 becomes 5, while other numbers pass unchanged, so 3 stays 3.
uint8 UpgradePresetNumber(uint8 Number)
{
    return Number == LegacyCustomPresetNumber ? CustomPresetNumber : Number;
}
} // namespace

// Fields flagged Saved go into the save game. The delegate is transient, because its bindings
// belong to the running session. The pending flag is not registered here and so is no part of the
// reflected data.
IMPLEMENT_CLASS(USaveOptionSetting, "/Script/Production")
{
    constexpr EPropertyFlags Saved = CPF_SaveGame | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, OnSaveOptionSettingChanged, CPF_BlueprintAssignable | CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentSaveSlotName, Saved);
    REFLECT_PROPERTY(Class, bIsHidePlayerHUD, Saved);
    REFLECT_PROPERTY(Class, GraphicPresetNumber, Saved);
    REFLECT_PROPERTY(Class, bIsAutoDetectOptimalGraphic, Saved);
    REFLECT_PROPERTY(Class, bIsForceFeedbackEnabled, Saved);
    REFLECT_PROPERTY(Class, DefaultGraphicSettingPreset, Saved);
    REFLECT_PROPERTY(Class, DefaultGraphicPresetNumber, Saved);
    REFLECT_PROPERTY(Class, GraphicPresetListVersion, Saved);
    REFLECT_PROPERTY(Class, LastShaderCompileGameVersion, Saved);

    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_FUNCTION(Class, GetCurrentSaveSlotName, {}, Callable);
    REFLECT_FUNCTION(Class, IsHidePlayerHUD, {}, Callable);
    REFLECT_FUNCTION(Class, GetGraphicPresetNumber, {}, Callable);
    REFLECT_FUNCTION(Class, IsAutoDetectOptimalGraphic, {}, Callable);
    REFLECT_FUNCTION(Class, IsForceFeedbackEnabled, {}, Callable);
    REFLECT_FUNCTION(Class, GetDefaultGraphicPresetNumber, {}, Callable);
    REFLECT_FUNCTION(Class, GetDefaultGraphicSettingPreset, {}, Callable);
    REFLECT_FUNCTION(Class, GetLastShaderCompileGameVersion, {}, Callable);
    REFLECT_FUNCTION(Class, SetCurrentSaveSlotName, {"NewSaveSlotName"}, Callable);
    REFLECT_FUNCTION(Class, SetHidePlayerHUD, {"bIsHide"}, Callable);
    REFLECT_FUNCTION(Class, SetGraphicPresetNumber, {"NewNumber"}, Callable);
    REFLECT_FUNCTION(Class, SetIsForceFeedbackEnabled, {"bIsEnable"}, Callable);
    REFLECT_FUNCTION(Class, SetIsAutoDetectOptimalGraphic, {"bAutoDetectOptimalGraphic"}, Callable);
    REFLECT_FUNCTION(Class, SetDefaultGraphicPresetNumber, {"NewNumber"}, Callable);
    REFLECT_FUNCTION(Class, SetDefaultGraphicSettingPreset, {"InGraphicSettingPreset"}, Callable);
    REFLECT_FUNCTION(Class, SetLastShaderCompileGameVersion, {"NewVersion"}, Callable);
    REFLECT_FUNCTION(Class, ApplyChanges, {}, Callable);
}

void USaveOptionSetting::SetCurrentSaveSlotName(FName NewSaveSlotName)
{
    // None is ignored, so this setter cannot clear the slot name; CheckLoadedValues can, when the
    // loaded name is invalid.
    if (NewSaveSlotName.IsNone() || NewSaveSlotName == CurrentSaveSlotName)
    {
        return;
    }
    CurrentSaveSlotName = NewSaveSlotName;
    bHasPendingChanges = true;
}

void USaveOptionSetting::SetHidePlayerHUD(bool bIsHide)
{
    // Returning on an equal value keeps ApplyChanges from announcing a change that did not happen.
    if (bIsHide == bIsHidePlayerHUD)
    {
        return;
    }
    bIsHidePlayerHUD = bIsHide;
    bHasPendingChanges = true;
}

void USaveOptionSetting::SetGraphicPresetNumber(uint8 NewNumber)
{
    if (NewNumber == GraphicPresetNumber)
    {
        return;
    }
    GraphicPresetNumber = NewNumber;
    bHasPendingChanges = true;
}

void USaveOptionSetting::SetIsForceFeedbackEnabled(bool bIsEnable)
{
    if (bIsEnable == bIsForceFeedbackEnabled)
    {
        return;
    }
    bIsForceFeedbackEnabled = bIsEnable;
    bHasPendingChanges = true;
}

void USaveOptionSetting::SetIsAutoDetectOptimalGraphic(bool bAutoDetectOptimalGraphic)
{
    bIsAutoDetectOptimalGraphic = bAutoDetectOptimalGraphic;
}

void USaveOptionSetting::ApplyChanges()
{
    if (!bHasPendingChanges)
    {
        return;
    }
    // Cleared before the broadcast, so that a change made by a listener during it stays pending
    // for the next call. Clearing it afterwards would lose that change.
    bHasPendingChanges = false;
    OnSaveOptionSettingChanged.Broadcast(this);
}

void USaveOptionSetting::UpgradeGraphicPresetList()
{
    // The upgrade must run once per save: from version 1 on, 4 is an ordinary preset, and a second
    // pass would turn it into the user-defined 5.
    if (GraphicPresetListVersion != 0)
    {
        return;
    }
    GraphicPresetNumber = UpgradePresetNumber(GraphicPresetNumber);
    DefaultGraphicPresetNumber = UpgradePresetNumber(DefaultGraphicPresetNumber);
    GraphicPresetListVersion = CurrentGraphicPresetListVersion;
    // Lets the next ApplyChanges announce the upgraded state, even if neither number was 4.
    bHasPendingChanges = true;
}

void USaveOptionSetting::CheckLoadedValues()
{
    // The class default object supplies the fallbacks, so they match a freshly created settings
    // object.
    const USaveOptionSetting* Defaults = GetDefault<USaveOptionSetting>();
    FLoadedValueCheck Check(TEXT("LoadOptionSetting"));
    Check.SlotName(TEXT("CurrentSaveSlotName"), CurrentSaveSlotName);
    Check.Range(TEXT("GraphicPresetNumber"), GraphicPresetNumber, 0, MaxPresetNumber,
                Defaults->GraphicPresetNumber);
    Check.Range(TEXT("DefaultGraphicPresetNumber"), DefaultGraphicPresetNumber, 0, MaxPresetNumber,
                Defaults->DefaultGraphicPresetNumber);
    // 0 is a valid version, as it marks a save that still needs UpgradeGraphicPresetList.
    Check.Range(TEXT("GraphicPresetListVersion"), GraphicPresetListVersion, 0,
                CurrentGraphicPresetListVersion, Defaults->GraphicPresetListVersion);
    Check.Preset(TEXT("DefaultGraphicSettingPreset"), DefaultGraphicSettingPreset);
}

/*
 * Holds the player's option values and tells listeners when they change. The setters defined here
 * store a value, and those that raise bHasPendingChanges leave the announcement to ApplyChanges,
 * which sends one broadcast for however many changes have gathered. UpgradeGraphicPresetList
 * converts preset numbers stored under the old numbering and raises the same flag, so it should
 * run on loaded data before the numbers are used.
 */
#include "Feature/GameCore/SaveOptionSetting.h"

#include "UObject/Reflection.h"

namespace
{
// Version 0 numbered the user-defined preset 4; version 1 moved it to 5.
constexpr uint8 LegacyCustomPresetNumber = 4;
constexpr uint8 CustomPresetNumber = 5;

// Not repeatable across numberings: 4 becomes 5 and other values, 5 included, come back unchanged.
// The number alone does not show which numbering it belongs to, so the caller must check the list
// version first.
uint8 UpgradePresetNumber(uint8 Number)
{
    return Number == LegacyCustomPresetNumber ? CustomPresetNumber : Number;
}
} // namespace

IMPLEMENT_CLASS(USaveOptionSetting, "/Script/Production")
{
    // CPF_SaveGame marks a property for archives that write only save data. bHasPendingChanges is
    // not registered at all, so reflection does not carry an unannounced change into a save.
    constexpr EPropertyFlags Saved = CPF_SaveGame | CPF_BlueprintVisible;
    // Transient, because listener bindings belong to the running session and must not be stored
    // with the options.
    Class.Property("OnSaveOptionSettingChanged", &USaveOptionSetting::OnSaveOptionSettingChanged,
                   CPF_BlueprintAssignable | CPF_Transient);
    Class.Property("CurrentSaveSlotName", &USaveOptionSetting::CurrentSaveSlotName, Saved);
    Class.Property("bIsHidePlayerHUD", &USaveOptionSetting::bIsHidePlayerHUD, Saved);
    Class.Property("GraphicPresetNumber", &USaveOptionSetting::GraphicPresetNumber, Saved);
    Class.Property("bIsAutoDetectOptimalGraphic", &USaveOptionSetting::bIsAutoDetectOptimalGraphic, Saved);
    Class.Property("bIsForceFeedbackEnabled", &USaveOptionSetting::bIsForceFeedbackEnabled, Saved);
    Class.Property("DefaultGraphicSettingPreset", &USaveOptionSetting::DefaultGraphicSettingPreset, Saved);
    Class.Property("DefaultGraphicPresetNumber", &USaveOptionSetting::DefaultGraphicPresetNumber, Saved);
    Class.Property("GraphicPresetListVersion", &USaveOptionSetting::GraphicPresetListVersion, Saved);
    Class.Property("LastShaderCompileGameVersion", &USaveOptionSetting::LastShaderCompileGameVersion, Saved);

    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    // The braces name the parameters in declaration order, and stay empty for functions that take
    // none. Blueprints bind to these strings, so renaming one breaks the graphs that use it.
    Class.Function("GetCurrentSaveSlotName", &USaveOptionSetting::GetCurrentSaveSlotName, {}, Callable);
    Class.Function("IsHidePlayerHUD", &USaveOptionSetting::IsHidePlayerHUD, {}, Callable);
    Class.Function("GetGraphicPresetNumber", &USaveOptionSetting::GetGraphicPresetNumber, {}, Callable);
    Class.Function("IsAutoDetectOptimalGraphic", &USaveOptionSetting::IsAutoDetectOptimalGraphic, {},
                   Callable);
    Class.Function("IsForceFeedbackEnabled", &USaveOptionSetting::IsForceFeedbackEnabled, {}, Callable);
    Class.Function("GetDefaultGraphicPresetNumber", &USaveOptionSetting::GetDefaultGraphicPresetNumber, {},
                   Callable);
    Class.Function("GetDefaultGraphicSettingPreset", &USaveOptionSetting::GetDefaultGraphicSettingPreset, {},
                   Callable);
    Class.Function("GetLastShaderCompileGameVersion", &USaveOptionSetting::GetLastShaderCompileGameVersion,
                   {}, Callable);
    Class.Function("SetCurrentSaveSlotName", &USaveOptionSetting::SetCurrentSaveSlotName, {"NewSaveSlotName"},
                   Callable);
    Class.Function("SetHidePlayerHUD", &USaveOptionSetting::SetHidePlayerHUD, {"bIsHide"}, Callable);
    Class.Function("SetGraphicPresetNumber", &USaveOptionSetting::SetGraphicPresetNumber, {"NewNumber"},
                   Callable);
    Class.Function("SetIsForceFeedbackEnabled", &USaveOptionSetting::SetIsForceFeedbackEnabled, {"bIsEnable"},
                   Callable);
    Class.Function("SetIsAutoDetectOptimalGraphic", &USaveOptionSetting::SetIsAutoDetectOptimalGraphic,
                   {"bAutoDetectOptimalGraphic"}, Callable);
    Class.Function("SetDefaultGraphicPresetNumber", &USaveOptionSetting::SetDefaultGraphicPresetNumber,
                   {"NewNumber"}, Callable);
    Class.Function("SetDefaultGraphicSettingPreset", &USaveOptionSetting::SetDefaultGraphicSettingPreset,
                   {"InGraphicSettingPreset"}, Callable);
    Class.Function("SetLastShaderCompileGameVersion", &USaveOptionSetting::SetLastShaderCompileGameVersion,
                   {"NewVersion"}, Callable);
    Class.Function("ApplyChanges", &USaveOptionSetting::ApplyChanges, {}, Callable);
}

void USaveOptionSetting::SetCurrentSaveSlotName(FName NewSaveSlotName)
{
    // None is ignored, so this setter cannot clear a name once set. FName comparison disregards
    // letter case, so a name differing only in case also counts as unchanged.
    if (NewSaveSlotName.IsNone() || NewSaveSlotName == CurrentSaveSlotName)
    {
        return;
    }
    CurrentSaveSlotName = NewSaveSlotName;
    bHasPendingChanges = true;
}

void USaveOptionSetting::SetHidePlayerHUD(bool bIsHide)
{
    // The comparison is with the current value, not the last announced one. Hiding the HUD and
    // showing it again before ApplyChanges leaves the flag raised and still causes a broadcast.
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
    // Lowered before the broadcast so that a listener calling a setter raises it again for the
    // next ApplyChanges. Lowering it afterwards would lose that change, and a listener calling
    // ApplyChanges itself would recurse.
    bHasPendingChanges = false;
    OnSaveOptionSettingChanged.Broadcast(this);
}

void USaveOptionSetting::UpgradeGraphicPresetList()
{
    // Only version 0 data is converted. Under the newer numbering 4 no longer means the
    // user-defined preset, so a second pass would turn a genuine 4 into 5.
    if (GraphicPresetListVersion != 0)
    {
        return;
    }
    GraphicPresetNumber = UpgradePresetNumber(GraphicPresetNumber);
    DefaultGraphicPresetNumber = UpgradePresetNumber(DefaultGraphicPresetNumber);
    // Stamping the version closes the guard above; both numbers have to be converted by then, as
    // later calls return early.
    GraphicPresetListVersion = CurrentGraphicPresetListVersion;
    // Raised even if neither number was 4, because the version itself has changed and is a saved
    // property.
    bHasPendingChanges = true;
}

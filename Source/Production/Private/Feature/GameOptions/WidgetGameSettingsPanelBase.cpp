/*
 * Gives the settings panels a common set of overridable steps and their route to the settings. A
 * panel keeps the screen passed to OnPanelInitialize and asks it for the settings object on each
 * use instead of holding its own pointer.
 */
#include "Feature/GameOptions/WidgetGameSettingsPanelBase.h"

#include "Feature/GameOptions/WidgetGameSettings.h"
#include "UObject/Reflection.h"

// Abstract: only derived panels can be created.
IMPLEMENT_CLASS(UWidgetGameSettingsPanelBase, "/Script/Production", CLASS_Abstract)
{
    REFLECT_FUNCTION(Class, OnPanelInitialize, {"InWidgetGameSettings"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnLoadGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnUpdateGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnApplyGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnRevertGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnResetGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CanApplyGameSettings, {}, FUNC_BlueprintCallable);
}

void UWidgetGameSettingsPanelBase::OnPanelInitialize(UWidgetGameSettings* InWidgetGameSettings)
{
    WidgetGameSettings = InWidgetGameSettings;
}

UWidgetGameSettings* UWidgetGameSettingsPanelBase::GetWidgetGameSettings() const
{
    return WidgetGameSettings.Get();
}

// Null when no screen has been passed in, or when the screen has no settings object, so callers
// have to check the result.
UGameSettings* UWidgetGameSettingsPanelBase::GetOwnerGameSettings() const
{
    const UWidgetGameSettings* Owner = WidgetGameSettings.Get();
    return Owner ? Owner->GetGameSettings() : nullptr;
}

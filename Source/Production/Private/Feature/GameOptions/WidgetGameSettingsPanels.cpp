/*
 * Registers functions of the keyboard and gamepad settings panels with the reflection system as
 * callable from Blueprints. It holds these registrations alone: what the functions do lies in the
 * panel classes, and the names listed here have to match their methods.
 */
#include "Feature/GameOptions/WidgetGameSettingsPanelJoyStick.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelKeyboard.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetGameSettingsPanelKeyboard, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnPanelInitialize, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnUpdateGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnApplyGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CanApplyGameSettings, {}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UWidgetGameSettingsPanelJoyStick, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnLoadGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnApplyGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnRevertGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnResetGameSettings, {}, FUNC_BlueprintCallable);
}

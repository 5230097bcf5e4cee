// UWidgetGameSettingsPanelJoyStick: the settings screen's gamepad panel, a navigable menu that
// picks one of the gamepad presets. The screen drives it through operations named as the common
// panel's; it has no owner link.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/UINavWidgetBase.h"

class PRODUCTION_API UWidgetGameSettingsPanelJoyStick : public UUINavWidgetBase
{
    DECLARE_CLASS(UWidgetGameSettingsPanelJoyStick, UUINavWidgetBase)
public:
    virtual void OnLoadGameSettings() {}
    virtual void OnApplyGameSettings() {}
    virtual void OnRevertGameSettings() {}
    virtual void OnResetGameSettings() {}
};

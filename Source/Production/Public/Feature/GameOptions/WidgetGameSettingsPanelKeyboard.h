// UWidgetGameSettingsPanelKeyboard: the settings screen's keyboard panel, a navigable menu. The
// screen drives it through operations named as the common panel's.
//
// Rules a caller must know:
// - CanApplyGameSettings is false while a key row holds no valid key: the screen then refuses to
//   apply and asks before closing.
// - OnUpdateGameSettings only hides the rows' edit marks.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/UINavWidgetBase.h"

class PRODUCTION_API UWidgetGameSettingsPanelKeyboard : public UUINavWidgetBase
{
    DECLARE_CLASS(UWidgetGameSettingsPanelKeyboard, UUINavWidgetBase)
public:
    virtual void OnPanelInitialize() {}
    virtual void OnUpdateGameSettings() {}
    virtual void OnApplyGameSettings() {}
    virtual bool CanApplyGameSettings() { return true; }
};

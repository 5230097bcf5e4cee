// UWidgetGameSettingsPanelBase: the common base of the settings screen's gameplay, graphics and
// audio panels. The screen drives every panel through these operations; each derived panel
// reaches the settings through its owner (GetGameSettings).
//
// Rules a caller must know:
// - OnPanelInitialize stores the owning screen (weakly); every other operation of a derived panel
//   does nothing once the owner is gone.
// - OnLoadGameSettings sets up the controls once; OnUpdateGameSettings shows the stored values;
//   OnApplyGameSettings writes the controls into the settings; OnResetGameSettings writes the
//   panel's defaults at once (saved by the screen's next Apply). The base's bodies are empty and
//   CanApplyGameSettings answers true.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UGameSettings;
class UWidgetGameSettings;

class PRODUCTION_API UWidgetGameSettingsPanelBase : public UUserWidget
{
    DECLARE_CLASS(UWidgetGameSettingsPanelBase, UUserWidget)
public:
    virtual void OnPanelInitialize(UWidgetGameSettings* InWidgetGameSettings);
    virtual void OnLoadGameSettings() {}
    virtual void OnUpdateGameSettings() {}
    virtual void OnApplyGameSettings() {}
    virtual void OnRevertGameSettings() {}
    virtual void OnResetGameSettings() {}
    virtual bool CanApplyGameSettings() { return true; }

    UWidgetGameSettings* GetWidgetGameSettings() const;

protected:
    // The owner's settings object; null when the owner is gone or has none.
    UGameSettings* GetOwnerGameSettings() const;

    TWeakObjectPtr<UWidgetGameSettings> WidgetGameSettings;
};

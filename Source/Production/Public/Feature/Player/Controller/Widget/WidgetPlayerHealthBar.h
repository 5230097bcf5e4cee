// UWidgetPlayerHealthBar: the player HUD's hit-point bar, with its low-health warning.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetPlayerHealthBar : public UUserWidget
{
    DECLARE_CLASS(UWidgetPlayerHealthBar, UUserWidget)
public:
    // Whether the low-health warning may show (the gameplay setting).
    void SetShowLowHealthInGameSetting(bool bShow) { bShowLowHealthInGameSetting = bShow; }
    bool IsShowLowHealthInGameSetting() const { return bShowLowHealthInGameSetting; }

private:
    bool bShowLowHealthInGameSetting = true;
};

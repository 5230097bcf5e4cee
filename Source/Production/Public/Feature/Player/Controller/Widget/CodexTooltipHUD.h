// UCodexTooltipHUD: the notice that a codex entry was unlocked. The in-game notification setting
// decides whether it may show.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UCodexTooltipHUD : public UUserWidget
{
    DECLARE_CLASS(UCodexTooltipHUD, UUserWidget)
public:
    void SetShowInGameSetting(bool bShow) { bShowInGameSetting = bShow; }
    bool IsShowInGameSetting() const { return bShowInGameSetting; }

private:
    bool bShowInGameSetting = true;
};

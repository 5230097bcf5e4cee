// UUpscalerGameInstance: a game instance that applies the saved upscaler once the game runs: on
// the first engine tick after its initialisation (after the engine finished starting when it had
// not yet), it applies the engine's game user settings when they are UUpscalerGameUserSettings.
#pragma once

#include "Containers/Ticker.h"
#include "Engine/GameInstance.h"

class UPSCALERSWITCHER_API UUpscalerGameInstance : public UGameInstance
{
    DECLARE_CLASS(UUpscalerGameInstance, UGameInstance)
public:
    void Init() override;
    void Shutdown() override;

private:
    void ScheduleApply();
    FTSTicker::FDelegateHandle ApplyTicker;
    FDelegateHandle PostEngineInitHandle;
};

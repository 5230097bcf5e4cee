// UBossIntroWidget: the boss's name and title shown when a boss fight starts. A second intro
// while one is shown is set up on the same widget. It follows the game's pause through its
// controller's GamePausedDelegate (bound when it goes on screen).
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Internationalization/Text.h"

struct PRODUCTION_API BossIntroData
{
    DECLARE_STRUCT(BossIntroData)
    FText BossName;
    FText BossTitle;
    float DisplayTime = 3.0f;
    float OffsetX = 0.0f;
    float OffsetY = 1.0f;
};

class PRODUCTION_API UBossIntroWidget : public UUserWidget
{
    DECLARE_CLASS(UBossIntroWidget, UUserWidget)
public:
    void SetupBossIntro(const BossIntroData& InInfo);
    const BossIntroData& GetInfo() const { return Info; }

    void HandleGamePaused(bool bIsPaused) { bGamePaused = bIsPaused; }
    bool IsGamePaused() const { return bGamePaused; }

protected:
    void NativeConstruct() override;

private:
    BossIntroData Info;
    bool bGamePaused = false;
};

// UStageRunStatusWidget: the run HUD's level, experience bar and numbers (run wallet, banked
// experience). Every bound widget is optional.
#pragma once

#include "CoreMinimal.h"
#include "Feature/StageRunBehavior/Widget/StageRunHUDWidget.h"

class UProgressBar;
class UTextBlock;

class PRODUCTION_API UStageRunStatusWidget : public UStageRunHUDWidget
{
    DECLARE_CLASS(UStageRunStatusWidget, UStageRunHUDWidget)
public:
    UTextBlock* LevelText = nullptr;
    UProgressBar* XPBar = nullptr;
    UTextBlock* XPText = nullptr;
    UTextBlock* WalletText = nullptr;
    UTextBlock* BankedText = nullptr;

    // Bound to the stage run's OnRunLevelUp: a refresh, then OnLevelUp with the shown level.
    void HandleRunLevelUp(int32 NewLevel);
    void OnLevelUp(int32 DisplayLevel);

protected:
    void ApplyView(const StageRunHUDView& InView) override;
    void NativeConstruct() override;
    void NativeDestruct() override;
};

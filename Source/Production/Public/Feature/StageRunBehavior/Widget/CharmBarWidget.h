// UCharmBarWidget: the run HUD's charm bar, a material-driven fill of the level's experience with
// pending-pick badges and the charm-pick input icon of the device in use. Every bound widget is
// optional; the fill's material parameter is set after initialisation and pre-construction too, so
// the bar shows its value before the first view.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Feature/StageRunBehavior/Widget/StageRunHUDWidget.h"
#include "GameplayTagContainer.h"

class UImage;
class UMaterialInstanceDynamic;
class UProductionGameInstance;
class UTextBlock;
class UWidget;

class PRODUCTION_API UCharmBarWidget : public UStageRunHUDWidget
{
    DECLARE_CLASS(UCharmBarWidget, UStageRunHUDWidget)
public:
    UImage* BackgroundImage = nullptr;
    UImage* FillImage = nullptr;
    UWidget* PendingGlow = nullptr;
    // With it, the background is hidden while a pick is owed; without it the background is left
    // alone.
    UWidget* PendingFullBar = nullptr;
    UWidget* PendingCountBadge = nullptr;
    UTextBlock* PendingCountText = nullptr;
    UImage* InputIconImage = nullptr;
    FName FillPercentParameterName = FName(TEXT("Percent"));
    // 0..1.
    float FillPercent = 0.0f;
    TMap<EPlayerInputType, FSlateBrush> InputIconBrushes;
    // The fill image's dynamic material.
    UMaterialInstanceDynamic* FillMaterial = nullptr;

    float GetFillPercent() const { return FillPercent; }
    // Clamped to 0..1, then into the fill material.
    void SetFillPercent(float InPercent);

    // Bound to the game instance's OnInputTypeUpdated: the device's icon, then content's event.
    void HandleInputTypeUpdated(EPlayerInputType InputType);
    // Bound to the stage run's OnRunCharmPicked and OnRunLevelUp.
    void HandleRunCharmPicked(FGameplayTag CharmTag, int32 PendingCharmPicks);
    void HandleRunLevelUp(int32 NewLevel);

    // Content's events.
    void OnBarFilled(int32 PendingCharmPicks);
    void OnCharmPicked(int32 PendingCharmPicks);
    void OnInputTypeUpdated(EPlayerInputType InputType);
    void OnPendingCharmPicksCleared();

protected:
    void ApplyView(const StageRunHUDView& InView) override;
    void NativeOnInitialized() override;
    void NativePreConstruct() override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void UpdateFillMaterial();
    TWeakObjectPtr<UProductionGameInstance> BoundGameInstance;
};

// UStageShopEntryWidget: one row of the shop's item list. It renders a StageShopEntryView (icon,
// frame, card, prices, level line, pips, badges) and reports the presses and releases of its own
// button, which the shop turns into the start and the cancel of a hold to buy.
//
// Rules a caller must know:
// - SetView raises OnViewChanged every time and OnSoldChanged when the row had no view yet or the
//   view's bSold flipped.
// - Every bound sub-widget is optional; a missing one is skipped on its own.
// - Pips are rebuilt only when their count changes; the next pip previews only while the row is
//   focused and its FocusIn animation has finished.
// - The new badge fades once (NewFade) when the item was just bought.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopEntryView.h"
#include "Feature/StageRunBehavior/Widget/StageRunListEntryWidget.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "Templates/SubclassOf.h"

class UImage;
class UPanelWidget;
class UProgressBar;
class UStageShopPipWidget;
class UTextBlock;
class UTexture2D;
class UWidget;
class UWidgetAnimation;

// Not read natively: a look the widget layout previews.
enum class EStageShopDesignPreview : uint8
{
    None = 0,
    New = 1,
    CannotAfford = 2,
    OwnedThisRun = 3,
    Sold = 4,
    StackNext = 5,
    StackMaxed = 6,
    ElixirLeft = 7,
};
DECLARE_ENUM(EStageShopDesignPreview)

DECLARE_MULTICAST_DELEGATE(FOnStageShopEntryButton);

class PRODUCTION_API UStageShopEntryWidget : public UStageRunListEntryWidget
{
    DECLARE_CLASS(UStageShopEntryWidget, UStageRunListEntryWidget)
public:
    // ---- Bound sub-widgets and animations ---------------------------------------------------
    UImage* Icon = nullptr;
    UImage* IconFrame = nullptr;
    UImage* CardImage = nullptr;
    UWidget* FocusFrame = nullptr;
    UWidget* NewBadge = nullptr;
    UPanelWidget* PipBox = nullptr;
    UTextBlock* KindText = nullptr;
    UTextBlock* PriceText = nullptr;
    UProgressBar* ProgressBar = nullptr;
    UTextBlock* PermanentPriceText = nullptr;
    UTextBlock* TemporaryPriceText = nullptr;
    UWidget* PermanentPriceBox = nullptr;
    UWidget* TemporaryPriceBox = nullptr;
    UTextBlock* LevelText = nullptr;
    UTextBlock* LevelFromText = nullptr;
    UImage* LevelArrow = nullptr;
    UTextBlock* LevelToText = nullptr;
    UTextBlock* PipText = nullptr;
    UTextBlock* LeftText = nullptr;
    UWidget* SoldBadge = nullptr;
    UWidget* OwnedThisRunBadge = nullptr;
    UWidgetAnimation* FocusIn = nullptr;
    UWidgetAnimation* FocusOut = nullptr;
    UWidgetAnimation* NewFade = nullptr;
    UWidgetAnimation* PurchaseFlash = nullptr;
    UWidgetAnimation* FocusLandFlash = nullptr;

    // ---- Look -------------------------------------------------------------------------------
    UTexture2D* CardDefaultTexture = nullptr;
    UTexture2D* CardSoldTexture = nullptr;
    UTexture2D* IgniteIconFrameTexture = nullptr;
    UTexture2D* InstantIconFrameTexture = nullptr;
    UTexture2D* IgniteSoldIconFrameTexture = nullptr;
    UTexture2D* InstantSoldIconFrameTexture = nullptr;
    float IgniteIconScale = 1.2f;
    FVector2D StackIconSize = FVector2D(150.0, 150.0);
    FVector2D SkillIconSize = FVector2D(74.0, 74.0);
    FVector2D RevivePointIconSize = FVector2D(120.0, 120.0);
    TSubclassOf<UStageShopPipWidget> PipClass;
    FLinearColor PriceColor = FLinearColor::White;
    FLinearColor PriceTooExpensiveColor = FLinearColor(0.85f, 0.15f, 0.1f, 1.0f);
    FLinearColor SoldNameColor = FLinearColor(0.5f, 0.5f, 0.5f, 1.0f);
    float SoldIconOpacity = 0.4f;
    EStageShopDesignPreview DesignPreview = EStageShopDesignPreview::None;

    StageShopEntryView View;
    TArray<UStageShopPipWidget*> Pips;

    // The row's button was pressed / released (the shop's hold start and cancel).
    FOnStageShopEntryButton OnButtonPressed;
    FOnStageShopEntryButton OnButtonReleased;

    StageShopEntryView GetView() const { return View; }
    void SetView(const StageShopEntryView& InView);
    bool HasView() const { return bHasView; }
    bool IsRowFocused() const { return bFocused; }
    bool IsPipPreviewReady() const { return bPipPreviewReady; }

    void HandleNavButtonPressed();
    void HandleNavButtonReleased();
    void HandleFocusInFinished();
    void HandleNewFadeFinished();

    // Content's events.
    void OnViewChanged(const StageShopEntryView& InView);
    void OnSoldChanged(bool bSold);

    void OnNavigatedTo_Implementation() override;
    void OnNavigatedFrom_Implementation() override;
    // The item, its state, prices ("-" when not offered) and pips.
    FString DescribeForDump() const override;

protected:
    virtual void OnViewChanged_Implementation(const StageShopEntryView& InView) { (void)InView; }
    virtual void OnSoldChanged_Implementation(bool bSold) { (void)bSold; }
    void NativeOnInitialized() override;
    void NativeConstruct() override;

private:
    void ApplyIcon();
    void ApplyPrices();
    void ApplyLevelLine();
    void ApplyPips();
    void RefreshPips();
    void ApplyNewBadge();

    bool bHasView = false;
    bool bNewShown = false;
    bool bFocused = false;
    bool bPipPreviewReady = false;
    bool bLandFlashPending = false;
    int32 CachedPipCount = -1;
    FVector2D DefaultIconSize = FVector2D(32.0, 32.0);
    FLinearColor DefaultLabelColor = FLinearColor::White;
};

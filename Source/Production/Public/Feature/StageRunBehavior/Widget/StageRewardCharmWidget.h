// UStageRewardCharmWidget: the hub menu that lets the player claim one permanent charm from the
// first boss stage owed a reward. It lists the stage's charms that its clear count allows, best
// rarity first; a charm is claimed by holding confirm on its row. There is no back entry and back
// does nothing: the menu closes only after a claim, behind a close animation that starts where
// its opacity matches the open animation's, with a flourish on the chosen row.
//
// Rules a caller must know:
// - A claim the stage run refuses leaves the menu open.
// - A station opens it only while the stage run has a reward pending (CanOpenFor).
// - OnMenuClosed is raised when the close animation ends (at once without one, or off screen).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/StageRunBehavior/Widget/StageRunListEntryWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRunMenuWidget.h"
#include "GameplayTagContainer.h"
#include "Templates/Function.h"

class UAudioComponent;
class UCharmRarityTabWidget;
class UImage;
class URichTextBlock;
class UStackCountWidget;
class UTexture2D;
class UWidgetAnimation;

// What one reward row shows.
struct PRODUCTION_API StageRewardCharmView
{
    DECLARE_STRUCT(StageRewardCharmView)

    FGameplayTag CharmTag;
    FText Description;
    UTexture2D* Icon = nullptr;
    int32 PickCount = 0;
    int32 Threshold = 0;
    FText Label;
    FText Detail;
    ECharmRarity Rarity = ECharmRarity::Common;
};

enum class EStageRewardHoldPhase : uint8
{
    Started = 0,
    Cancelled = 1,
    Completed = 2,
};
DECLARE_ENUM(EStageRewardHoldPhase)

DECLARE_MULTICAST_DELEGATE_OneParam(FOnStageRewardHoldEvent, EStageRewardHoldPhase);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnStageRewardHoldProgress, float);

class PRODUCTION_API UStageRewardCharmEntryWidget : public UStageRunListEntryWidget
{
    DECLARE_CLASS(UStageRewardCharmEntryWidget, UStageRunListEntryWidget)
public:
    UStageRewardCharmEntryWidget();

    UImage* Icon = nullptr;
    URichTextBlock* DescriptionText = nullptr;
    UStackCountWidget* PickStack = nullptr;
    UTextBlock* PickText = nullptr;
    UWidget* FocusFrame = nullptr;
    UCharmRarityTabWidget* RarityTab = nullptr;
    UWidgetAnimation* Selection_Start = nullptr;
    UWidgetAnimation* UnSelect = nullptr;
    // Seconds to hold; 0 or less completes on the next frame.
    float HoldDuration = 1.0f;
    float FireDustDuration = 0.2f;
    TMap<ECharmRarity, FLinearColor> RarityIconColors;
    StageRewardCharmView View;

    float HoldProgress = 0.0f;
    bool bHolding = false;
    // The menu's select key holds this row: the click the key gives the inner button at its
    // press does not end the hold; the key's release does.
    bool bSelectKeyHolding = false;
    float FireDustRemaining = 0.0f;
    FOnStageRewardHoldEvent OnHoldEvent;
    FOnStageRewardHoldProgress OnHoldProgressChanged;

    void SetView(const StageRewardCharmView& InView);
    StageRewardCharmView GetView() const { return View; }
    // Content's event, after every SetView.
    void OnViewChanged(const StageRewardCharmView& InView);
    // The button's press starts a hold, its release cancels it (not while the select key holds).
    void HandleNavButtonPressed();
    void HandleNavButtonReleased();
    // Starts a hold when none runs and the row is enabled.
    void StartHold();
    // Stops a running hold with Cancelled.
    void CancelHold();
    // The close flourish of the chosen row, and the others'.
    void PlayChosenFlourish();
    void PlayUnselected();

    void OnNavigatedTo_Implementation() override;
    void OnNavigatedFrom_Implementation() override;

protected:
    void NativeOnInitialized() override;
    void NativeTick(float InDeltaTime) override;
    void NativeDestruct() override;

private:
    void ShowFocus(bool bFocused);
};

class PRODUCTION_API UStageRewardCharmWidget : public UStageRunMenuWidget
{
    DECLARE_CLASS(UStageRewardCharmWidget, UStageRunMenuWidget)
public:
    UStageRewardCharmWidget();

    UImage* IMG_FakeProgressBar = nullptr;
    UWidgetAnimation* Open = nullptr;
    UWidgetAnimation* Close = nullptr;
    FName HoldMaterialParameter = FName(TEXT("Dissolve"));
    UAudioComponent* HoldSound = nullptr;

    FGameplayTag PendingStageId;
    // The charm of each charm row, in row order.
    TArray<FGameplayTag> EntryCharmTags;

    // The options the clear count allows (Common up to 2 clears, Rare from 3, all from 4; options
    // without a rarity always pass; nothing passing keeps them all), highest rarity first, pool
    // order kept among equals. RarityOf answers false for an option without a rarity.
    static TArray<FGameplayTag> FilterAndOrderRewardCharms(
        const TArray<FGameplayTag>& Options, int32 ClearCount,
        TFunctionRef<bool(FGameplayTag, ECharmRarity&)> RarityOf);
    // Where the close animation starts so that its opacity continues the open animation's at
    // OpenTime (seconds): the time of Close whose "RenderOpacity" matches Open's, else the
    // remaining fraction of Close.
    static float ComputeCloseStartTime(const UWidgetAnimation& OpenAnimation, float OpenTime,
                                       const UWidgetAnimation& CloseAnimation);

    void HandleCloseAnimationFinished();
    void HandleEntryHoldEvent(int32 Index, EStageRewardHoldPhase Phase);
    void HandleEntryHoldProgress(float Progress);

    void OnStartSelect_Implementation(UUINavComponent* Component) override;
    void OnStopSelect_Implementation(UUINavComponent* Component) override;
    // Back never closes this menu.
    void OnReturn_Implementation() override {}
    // Only with a pending reward to claim: without one the menu would show no row and, as back
    // never closes it, could not be left.
    bool CanOpenFor(const UObject* Opener) const override;

protected:
    void PopulateEntries() override;
    bool PlayCloseAnimation() override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void StopHoldSound();
};

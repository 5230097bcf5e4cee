// UInnerPowerWidget: the inner power page of the hub skill menu: a board of inner powers (passive
// skills learned with Exp, level by level). Navigating onto an item shows its description panel;
// holding the press on an item for InnerPowerHoldDuration seconds learns its next level.
//
// Rules a caller must know:
// - FillPage registers the page's items and panels (the hub menu calls it whenever it sets the
//   view-only mode); in view-only mode nothing is learned and unowned items are collapsed unless
//   they are marked to show.
// - A hold starts only on a learnable item and learns exactly one level; a further level needs a
//   new press. A release, a navigation away, or the item ceasing to qualify cancels it.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "GameplayTagContainer.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class UInnerPowerDescriptionUI;
class UInnerPowerItemUI;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnInnerPowerSkillLearned, FGameplayTag, SkillTag);

class PRODUCTION_API UInnerPowerWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(UInnerPowerWidget, UUINavWidgetBase)
public:
    FOnInnerPowerSkillLearned OnSkillLearned;
    FName FirstFocusItemName = TEXT("WB_Item_1");
    float InnerPowerHoldDuration = 1.5f;
    TArray<UInnerPowerDescriptionUI*> DescriptionUIs;
    TArray<UInnerPowerItemUI*> InnerPowerItem;
    UInnerPowerDescriptionUI* SelectDescriptionUI = nullptr;
    bool bViewOnlyMode = false;

    void FillPage();
    void ShowDescription(FGameplayTag Tag);
    void StartHold(UInnerPowerItemUI* Item);
    void CancelHold(UInnerPowerItemUI* Item);
    // The item's next level (the owned level + 1, 0 when not owned) can be learned now.
    bool CanLearn(const UInnerPowerItemUI& Item) const;
    UInnerPowerItemUI* GetHeldItem() const { return HeldItem.Get(); }
    float GetHoldTime() const { return HoldTime; }

    UUINavComponent* GetInitialFocusComponent() override;
    void OnStartSelect_Implementation(UUINavComponent* Component) override;
    void OnStopSelect_Implementation(UUINavComponent* Component) override;
    void OnSelect_Implementation(UUINavComponent* Component) override;

protected:
    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;
    void NativeDestruct() override;

private:
    void HandleItemNavigatedTo(UInnerPowerItemUI* Item);
    void ClearHold();
    void ShowProgress(float Progress);
    void ForgetItems();
    int32 NextLevel(const FGameplayTag& Tag) const;

    TWeakObjectPtr<UInnerPowerItemUI> HeldItem;
    float HoldTime = 0.0f;
};

// UInnerPowerItemUI: one item of the inner power board: the name and icon of its skill, and a
// status border that is full when the skill is owned and half transparent when not. It tells the
// page when it is navigated to or from and when its press starts or ends.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "GameplayTagContainer.h"
#include "UINavComponent.h"

class UBorder;
class UImage;
class URichTextBlock;
class UInnerPowerItemUI;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnInnerPowerItemEvent, UInnerPowerItemUI*);

class PRODUCTION_API UInnerPowerItemUI : public UUINavComponent
{
    DECLARE_CLASS(UInnerPowerItemUI, UUINavComponent)
public:
    FGameplayTag InnerPowerTag;
    bool bShowWhileUnOwnedInViewMode = false;
    URichTextBlock* Name = nullptr;
    UImage* Icon = nullptr;
    UBorder* StatusBorder = nullptr;

    FOnInnerPowerItemEvent OnItemNavigatedTo;
    FOnInnerPowerItemEvent OnItemNavigatedFrom;
    FOnInnerPowerItemEvent OnItemPressed;
    FOnInnerPowerItemEvent OnItemReleased;

    // The status border's alpha: 1 when the skill is owned, 0.5 when not.
    void RefreshLook();
    void Press() { OnItemPressed.Broadcast(this); }
    void Release() { OnItemReleased.Broadcast(this); }
    // Every binding the object made on the four events goes.
    void RemoveBindings(const void* UserObject);

    void OnNavigatedTo_Implementation() override;
    void OnNavigatedFrom_Implementation() override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativePreConstruct() override;
};

// UWidgetDebuffStatusUI: the player's row of debuff icons, one per entry, the most recently shown
// first. It only listens to the player's status-effect component: the begin, end and cooldown-end
// of any effect re-evaluate every icon, and each tick of an active effect reaches the first icon
// of its type. Without a player pawn (or one without status effects) it binds nothing and its
// icons stay collapsed.
#pragma once

#include "Blueprint/UserWidget.h"
#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class UHorizontalBox;
class UStatusDebuffIconUI;
class UStatusEffectComponent;

struct PRODUCTION_API DebuffIconUIEntry
{
    DECLARE_STRUCT(DebuffIconUIEntry)

    FGameplayTag DebuffTag;
    // Must derive from UStatusDebuffIconUI; other classes make nothing.
    UClass* IconClass = nullptr;
};

class PRODUCTION_API UWidgetDebuffStatusUI : public UUserWidget
{
    DECLARE_CLASS(UWidgetDebuffStatusUI, UUserWidget)
public:
    FMargin ItemPadding;
    TArray<DebuffIconUIEntry> DebuffIconEntries;
    // Bound from the layout.
    UHorizontalBox* Container = nullptr;
    // The icons in entry order, and in display order.
    TArray<UStatusDebuffIconUI*> DebuffIconUIs;
    TArray<UStatusDebuffIconUI*> ActiveDebuffOrder;

    // Bound to the component's begin, end and cooldown-end: re-evaluates every icon.
    void UpdateDebuffStatus(FGameplayTag TypeTag);
    // Bound to the component's tick: the first icon of the type gets the remaining fraction.
    void UpdateTick(FGameplayTag DebuffType, float Progress);

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void BindComponent(UStatusEffectComponent& Component, bool bBind);
    void CreateIcons();
    void RebuildContainer();

    TWeakObjectPtr<UStatusEffectComponent> StatusComponent;
};

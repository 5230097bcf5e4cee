// UEquipSkillSetupWidget: the slot icons of the player's loadout (two instant, three ignite and
// four charm slots, each kind on its own page), found in the layout by name. The equip menu
// listens to its select, hover and unhover delegates.
//
// Rules a caller must know:
// - Locked slots are disabled, not hidden; selection is ignored while bLockedByFight is set.
// - SwitchSkillSlot steps to the next or previous enabled, visible slot of the selected slot's
//   kind, wrapping around once; no such slot changes nothing.
// - OnFocus refocuses the selected slot without telling the navigation controller.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "GameplayTagContainer.h"
#include "UINavWidget.h"
#include "UObject/ScriptDelegates.h"

class UBaseSkillIconWidget;
class UUpgradeSkillIconWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnEquipSetupSkillEvent, int32, SkillIndex, ESkillType, Type,
                                               FGameplayTag, SkillTag);

class PRODUCTION_API UEquipSkillSetupWidget : public UUINavWidget
{
    DECLARE_CLASS(UEquipSkillSetupWidget, UUINavWidget)
public:
    UEquipSkillSetupWidget();

    FOnEquipSetupSkillEvent OnSelectSkill;
    FOnEquipSetupSkillEvent OnHoverSkill;
    FOnEquipSetupSkillEvent OnUnhoveredSkill;
    UUpgradeSkillIconWidget* SelectingSkillIconWidget = nullptr;
    UUpgradeSkillIconWidget* HoveringSkillIconWidget = nullptr;
    UUpgradeSkillIconWidget* SelectingIgniteSkillIconWidget = nullptr;
    TArray<UUpgradeSkillIconWidget*> InstanceSkillIconWidgets;
    TArray<UUpgradeSkillIconWidget*> IgniteSkillIconWidgets;
    TArray<UUpgradeSkillIconWidget*> CharmSkillIconWidgets;
    TArray<FName> InstantSlotWidgetNames;
    TArray<FName> IgniteSlotWidgetNames;
    TArray<FName> CharmSlotWidgetNames;
    FName InstantPageName = TEXT("InstantSkillBox");
    FName IgnitePageName = TEXT("IgniteSkillBox");
    FName CharmPageName = TEXT("CharmSkillBox");
    FName OpeningAnimationName = TEXT("Openning");
    FName ClosingAnimationName = TEXT("Closing");
    UWidget* InstantPage = nullptr;
    UWidget* IgnitePage = nullptr;
    UWidget* CharmPage = nullptr;

    // Set by the hub skill screen while the player is in a fight.
    bool bLockedByFight = false;

    void SelectSkill(UBaseSkillIconWidget* SkillIconWidget);
    void HoverSkill(UBaseSkillIconWidget* SkillIconWidget);
    void UnhoveredSkill(UBaseSkillIconWidget* SkillIconWidget);
    void SwitchSkillSlot(bool bNext);
    void OnFocus();
    void OnLoseFocus();
    bool IsFocusing() const { return bFocusing; }
    UUpgradeSkillIconWidget* GetSelectingSkillIconWidget() const { return SelectingSkillIconWidget; }
    UUpgradeSkillIconWidget* GetInstanceSkillIconWidgetBySkillSlotIndex(int32 SkillSlotIndex) const;
    UUpgradeSkillIconWidget* GetIgniteSkillIconWidgetBySkillSlotIndex(int32 SkillSlotIndex) const;
    UUpgradeSkillIconWidget* GetCharmSkillIconWidgetBySkillSlotIndex(int32 SkillSlotIndex) const;
    void SetInstanceSkillIconWidgetBySkillSlotIndex(const TArray<UUpgradeSkillIconWidget*>& SkillIconWidgets);
    void SetIgniteSkillIconWidgetBySkillSlotIndex(const TArray<UUpgradeSkillIconWidget*>& SkillIconWidgets);
    void SetCharmSkillIconWidgetBySkillSlotIndex(const TArray<UUpgradeSkillIconWidget*>& SkillIconWidgets);
    void SetNavigatedTo(UUINavComponent* NavigatedToComponent, bool bNotifyUINavPC);
    // The slot icons of a kind (empty for None).
    const TArray<UUpgradeSkillIconWidget*>& SlotIconsOf(ESkillType Kind) const;
    // The page of a kind (null for None).
    UWidget* PageOf(ESkillType Kind) const;

    // Content's events.
    void OnSelectSkillEvent(UBaseSkillIconWidget* SkillIconWidget);
    void OnHoverSkillEvent(UBaseSkillIconWidget* SkillIconWidget);
    void OnUnhoveredSkillEvent(UBaseSkillIconWidget* SkillIconWidget);
    void OnFocusEvent();
    void OnLoseFocusEvent();

    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    TArray<UUpgradeSkillIconWidget*> FindSlotIcons(const TArray<FName>& Names) const;
    void StoreSlotIcons(ESkillType Kind, const TArray<UUpgradeSkillIconWidget*>& SkillIconWidgets);
    void BindSlotIcons();

    bool bFocusing = false;
};

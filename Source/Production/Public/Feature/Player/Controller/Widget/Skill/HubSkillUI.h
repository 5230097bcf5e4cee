// UHubSkillUI: the skill loadout screen the player controller opens: four tabs (Instant, Ignite,
// Charm, Inner Power). The first three show the equip menu on the setup page of their kind, the
// last the inner power page; in view mode (asked for, or forced while the player is in a fight)
// the Charm tab shows the charm loadout instead and slot selection is locked. While a slot is
// selected the screen shows its label and which neighbouring slots can be reached, otherwise the
// owned/total count of the tab's kind.
//
// Rules a caller must know:
// - The tab inputs and CycleTab cycle over Instant, Ignite and Charm only (from Inner Power, next
//   is Ignite and previous Charm); a changed tab plays the Tab sound, the same tab none.
// - SelectTab with bAutoSelectSlot selects the first slot of the Instant or Ignite tab (never of
//   Charm, never while locked by a fight).
// - The return input closes the equip menu's list or the menu itself; without a visible equip
//   menu it asks the controller to close the screen, as the end of the equip menu's closing does.
// - Game thread only.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/MenuBase/UINavWidgetBase.h"

class UButton;
class UCharmLoadoutWidget;
class UEnhancedInputComponent;
class UEquipSkillWidget;
class UInnerPowerWidget;
class UInputAction;
class URichTextBlock;

class PRODUCTION_API UHubSkillUI : public UUINavWidgetBase
{
    DECLARE_CLASS(UHubSkillUI, UUINavWidgetBase)
public:
    UEquipSkillWidget* EquipSkillUI = nullptr;
    UInnerPowerWidget* InnerPowerUI = nullptr;
    UCharmLoadoutWidget* CharmLoadOut = nullptr;
    UButton* Instant = nullptr;
    UButton* Ignite = nullptr;
    UButton* Charm = nullptr;
    UButton* Button_L = nullptr;
    UButton* Button_R = nullptr;
    URichTextBlock* SkillCountText = nullptr;
    URichTextBlock* SkillSlotText = nullptr;
    UWidget* SlotDetail = nullptr;
    UWidget* SkillCountUI = nullptr;
    TMap<ESkillType, FText> SkillCountFormats;
    FText SlotLabelPrefix;
    FSlateBrush SelectedTabImage;
    FSlateBrush UnselectedTabImage;
    UInputAction* NextTabAction = nullptr;
    UInputAction* PreviousTabAction = nullptr;
    UEnhancedInputComponent* TabInput = nullptr;

    void SelectTab(ESkillMenuPage TabType, bool bAutoSelectSlot);
    void CycleTab(bool bNext);
    void EnableSelectSkill(ESkillType SkillType, bool bEnable);
    ESkillMenuPage GetSelectedPage() const { return CurrentTab; }
    bool IsInViewMode() const { return bViewMode; }
    bool IsLockedByFight() const { return bLockedByFight; }
    void SetViewMode(bool bInViewMode);
    // Whether slots of the kind may be selected (the equip menu's setting; allowed without an entry).
    bool IsSelectSkillEnabled(ESkillType SkillType) const;

    void HandleInstantClicked();
    void HandleIgniteClicked();
    void HandleCharmClicked();
    void HandlePreviousSlotClicked();
    void HandleNextSlotClicked();
    void HandleSkillSlotSelected(int32 SkillIndex, ESkillType SkillType);
    void HandleSkillSlotSelectionCleared();
    void HandleEquipClosingFinished();
    void HandleNextTabAction();
    void HandlePreviousTabAction();

    void OnReturn_Implementation() override;
    // The select key on a skill icon presses and releases it, as the mouse does: a tap equips,
    // a hold on a learnable skill learns.
    void OnStartSelect_Implementation(UUINavComponent* Component) override;
    void OnStopSelect_Implementation(UUINavComponent* Component) override;
    void OnNext_Implementation() override;
    void OnPrevious_Implementation() override;

    // Content's events.
    void OnTabSelected(ESkillMenuPage TabType);
    void OnUpdateSwitchSlotUI(bool bCanLeft, bool bCanRight);

    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    // Ends a skill choice, plays the Tab sound for a new tab and selects it.
    void ClickTab(ESkillMenuPage Tab);
    void ShowEquipPage(ESkillMenuPage Tab, bool bAutoSelectSlot);
    void UpdateSlotCountText(ESkillType Kind);
    bool IsChoosingSkill() const;

    ESkillMenuPage CurrentTab = ESkillMenuPage::Instant;
    bool bViewMode = false;
    bool bLockedByFight = false;
};

// UDebugCharmSkillWidget: a development widget for trying charms. Four drop-down lists, one per
// charm slot, offer "UnEquipped", the charm in that slot and every owned charm no slot holds;
// choosing an entry equips it in that slot through the skill manager (unlocking the slot first)
// or empties the slot. The lists rebuild whenever the equipped charms change, and after a refused
// change so that they show the real state. The close button removes the widget.
//
// Rules a caller must know:
// - The selection events the rebuild raises itself are ignored (bRebuildingOptions).
// - Without a skill manager in the widget's world the lists stay as they are.
#pragma once

#include "Blueprint/UserWidget.h"
#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class UButton;
class UComboBoxString;

class PRODUCTION_API UDebugCharmSkillWidget : public UUserWidget
{
    DECLARE_CLASS(UDebugCharmSkillWidget, UUserWidget)
public:
    // Bound from the layout: the lists of slots 0 to 3 and the close button.
    UComboBoxString* SlotDropdown1 = nullptr;
    UComboBoxString* SlotDropdown2 = nullptr;
    UComboBoxString* SlotDropdown3 = nullptr;
    UComboBoxString* SlotDropdown4 = nullptr;
    UButton* CloseButton = nullptr;
    // The four lists in slot order.
    TArray<UComboBoxString*> SlotDropdowns;
    // Per list, the charm behind each entry after "UnEquipped".
    TArray<TArray<FGameplayTag>> SlotOptionTags;
    bool bRebuildingOptions = false;

    void HandleSlot1Changed(FString SelectedItem, ESelectInfo::Type SelectionType);
    void HandleSlot2Changed(FString SelectedItem, ESelectInfo::Type SelectionType);
    void HandleSlot3Changed(FString SelectedItem, ESelectInfo::Type SelectionType);
    void HandleSlot4Changed(FString SelectedItem, ESelectInfo::Type SelectionType);
    void HandleCloseClicked();
    // Rebuilds the lists from the equipped and owned charms.
    void HandleCharmEquipChanged();

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void ApplySlotSelection(int32 SlotIndex);
};

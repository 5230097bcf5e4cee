// UEquipSkillWidget: the equip menu: the setup panel of slot icons, the equip skill list and the
// description panel. The player selects a slot, then picks a skill in the list: a tap equips it
// (swapping it or moving it out of another slot), a long press on a learnable skill hands over to
// the description panel's hold-to-learn, and the list's unequip cell empties the slot. It changes
// skill state only through the skill manager and then refreshes the slot icons and the list.
//
// Rules a caller must know:
// - A list press shorter than SkillListUpgradeSkillBufferDuration on a learnable skill equips it;
//   a longer one puts the description panel into its learn press. A press on a skill that cannot
//   be learned equips at once; an unowned skill is never equipped.
// - Back from the list hands the focus back to the setup panel on the next engine frame (then
//   OnSkillSlotSelectionCleared); back from the setup panel starts the closing countdown
//   (OnClosingFinished once it runs out); a back while closing or during an own animation is
//   ignored.
// - Slots of a kind disabled in SelectSkillEnabled can be hovered but not selected.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "GameplayTagContainer.h"
#include "UINavWidget.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UButton;
class UEquipSkillListWidget;
class UEquipSkillSetupWidget;
class USkillDescriptionWidget;
class USkillManagerSubsystem;
class UUpgradeSkillIconWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnEquipSkillSlotSelected, int32, SkillIndex, ESkillType, SkillType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnEquipSkillEvent);

class PRODUCTION_API UEquipSkillWidget : public UUINavWidget
{
    DECLARE_CLASS(UEquipSkillWidget, UUINavWidget)
public:
    UEquipSkillSetupWidget* EquipSkillSetup = nullptr;
    UEquipSkillListWidget* EquipSkillList = nullptr;
    USkillDescriptionWidget* SkillDescriptionUI = nullptr;
    float SkillListUpgradeSkillBufferDuration = 0.5f;
    TMap<ESkillType, bool> SelectSkillEnabled;
    UButton* BackButton = nullptr;
    FOnEquipSkillSlotSelected OnSkillSlotSelected;
    FOnEquipSkillEvent OnSkillSlotSelectionCleared;
    FOnEquipSkillEvent OnClosingFinished;
    FName OpeningAnimationName = TEXT("Openning");
    FName ClosingAnimationName = TEXT("Closing");
    FName SkillDescriptionFadeInAnimationName = TEXT("SkillDescriptionFadeIn");
    FName SkillDescriptionFadeOutAnimationName = TEXT("SkillDescriptionFadeOut");
    UUpgradeSkillIconWidget* SwappingIconWidget = nullptr;

    void EnableSelectSkill(ESkillType SkillType, bool bEnable) { SelectSkillEnabled.Add(SkillType, bEnable); }
    void SelectSkillSlot(int32 Index, ESkillType Type, FGameplayTag SkillTag);
    void HoverSkillSlot(int32 Index, ESkillType Type, FGameplayTag SkillTag);
    void UnhoveredSkillSlot(int32 Index, ESkillType Type, FGameplayTag SkillTag);
    void ClickSkillListButton(FGameplayTag SkillTag);
    void PressedSkillListButton(FGameplayTag SkillTag);
    void ReleasedSkillListButton(FGameplayTag SkillTag);
    void HoverSkillListButton(FGameplayTag SkillTag);
    void UnhoveredSkillListButton(FGameplayTag SkillTag);
    void CommitEquipSkillList(FGameplayTag SkillTag);
    void EquipSkill(int32 SkillIndex, ESkillType Type, FGameplayTag SkillTag);
    void LearnSkill();
    void Back();
    void HandleBack();
    void HandleBackButtonClicked();
    void OnFocus();
    void OnShowSkillDescription();
    void OnHideSkillDescription();
    void SetShowUpgradeWidget(bool bShowUpgrade);
    bool IsSelectingSkillList() const { return bIsSelectingSkillList; }
    void SetIsSelectingSkillList(bool bIsSelecting) { bIsSelectingSkillList = bIsSelecting; }
    // Steps the setup panel's selection as its SwitchSkillSlot does.
    void SwitchSelectedSlot(bool bNext);

    bool IsClosing() const { return ClosingTimeLeft >= 0.0f; }
    bool IsPressingSkill() const { return bPressingSkill; }
    int32 GetSelectedSlotIndex() const { return SelectedSlotIndex; }
    ESkillType GetSelectedSlotType() const { return SelectedSlotType; }

    // Content's events.
    void OnBack();
    void OnFocusEvent();
    void OnShowSkillDescriptionEvent();
    void OnHideSkillDescriptionEvent();
    void OnInstantSkillEquipped();
    void OnIgniteSkillEquipped();
    void OnCharmSkillEquipped();

    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;
    void NativeDestruct() override;

private:
    void ShowOrClearDescription(const FGameplayTag& SkillTag);
    void HideDescriptionWithNoInfo();
    void PlayNamedAnimation(UUserWidget* Owner, FName Name);
    void RefreshSelectedSlots();

    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    TWeakObjectPtr<USkillManagerSubsystem> SkillManager;
    int32 SelectedSlotIndex = 0;
    ESkillType SelectedSlotType = ESkillType::None;
    FOnEquipSkillEvent OnSkillLearned;
    float PressElapsed = 0.0f;
    bool bPressingSkill = false;
    bool bIsSelectingSkillList = false;
    uint64 RefocusFrame = 0;
    float ClosingTimeLeft = -1.0f;
};

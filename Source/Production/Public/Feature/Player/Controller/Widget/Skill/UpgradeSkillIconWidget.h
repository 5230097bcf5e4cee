// UUpgradeSkillIconWidget: a skill icon with a lock overlay, learned and can-learn flags, and an
// equip-slot mode in which it shows whatever skill the player has equipped in one slot of one kind
// (SkillSlotType, SkillSlotNumber).
//
// Rules a caller must know:
// - SetLearnState raises its events only for a flag that changed; the can-learn event carries the
//   learned flag while the icon is visible, false otherwise.
// - Equip-slot mode accepts Instant slots up to 2, ignite slots up to 3 and charm (Passive) slots
//   up to 4; a larger number or another kind leaves the icon untouched. Instant slot 2 and charm
//   slot 4 pass but show nothing of their own (slot 4 keeps the charm it had).
// - Without a game instance, a player pawn of the owning player or a skill manager, the mode only
//   sets the kind (so a layout shows its frames).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/Widget/Skill/BaseSkillIconWidget.h"

class UIgniteSkillInfo;
class USkillInfo;
struct SkillCharacterData;

class PRODUCTION_API UUpgradeSkillIconWidget : public UBaseSkillIconWidget
{
    DECLARE_CLASS(UUpgradeSkillIconWidget, UBaseSkillIconWidget)
public:
    UImage* Lock = nullptr;
    bool bSkillLearn = false;
    bool bSkillCanLearn = false;
    UTexture2D* SkillLockImage = nullptr;
    ESkillType SkillSlotType = ESkillType::None;
    int32 SkillSlotNumber = 0;

    void UpdateWidgetInfo();
    void UpdateEquipSlotWidgetInfo();
    ESkillType GetSkillSlotType() const { return SkillSlotType; }
    int32 GetSkillSlotNumber() const { return SkillSlotNumber; }
    void SetLearnState(bool bLearn, bool bCanLearn);

    // Content's events.
    void OnCanLearnChange(bool bLearn);
    void OnLearnChange(bool bLearn);
    void OnUpdateEquipSlotWidgetInfoEvent();
    void OnUpdateWidgetInfoEvent();
    // Raised by the passive skill menu, the equip setup and the equip list.
    void OnLearnSet(bool bLearn);
    void OnSelectingToEquipEvent(bool bIsSelected);
    void OnUpdateUnselectIcon();

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativePreConstruct() override;
    void NativeConstruct() override;

private:
    void ShowEquippedInstantSkill(const FGameplayTag& Equipped, const SkillCharacterData& Record);
    void ShowEquippedIgniteSkill(const UIgniteSkillInfo& Info, const SkillCharacterData& Record);
    void ShowEquippedCharmSkill(const SkillCharacterData& Record);
    // Picture, tag, levels, owned level and temporary background of the equipped skill.
    void ShowEquippedSkill(const USkillInfo& Info, const SkillCharacterData& Record);
};

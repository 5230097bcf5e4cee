// UEquipSkillListWidget: the scrolling grid of skills from which the player picks what goes into
// an equip slot: three pages (instant skills, ignite skills, charms), each a wrap box of upgrade
// skill icons led by an unequip icon. It builds the icons once per construction from the skill
// catalogue, keeps them up to date with what is owned, equipped and new, plays the one-time unlock
// animation of newly available skills, and reports every icon event to its owner as the icon's
// skill tag. It changes no skill state itself.
//
// Rules a caller must know:
// - Owned skills come first, each group in catalogue order; permanent passives are never listed
//   (a passive the skill manager cannot find counts as a charm). Unless bShowsUnownedSkills, a
//   skill is listed only when unlocked and owned or discovered.
// - A kind whose SkillClasses entry is missing or not an upgrade icon class is skipped (one log
//   line per construction).
// - The unlock animation plays at most once per skill and saved progression: the tag goes into
//   the live record's PlayedUnlockAnimSkills, which the next save keeps (the list never saves).
// - Hovering hides an icon's new-skill badge without touching the saved record.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UINavWidget.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UBaseSkillIconWidget;
class UPlayerSkillData;
class URichTextBlock;
class UUpgradeSkillIconWidget;
class UUserWidget;
class UWrapBox;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnSelectSkillInList, FGameplayTag, SkillTag);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnSkillListEvent);

class PRODUCTION_API UEquipSkillListWidget : public UUINavWidget
{
    DECLARE_CLASS(UEquipSkillListWidget, UUINavWidget)
public:
    TMap<ESkillType, FText> SkillHeaders;
    TMap<ESkillType, TSubclassOf<UUserWidget>> SkillClasses;
    bool bShowsUnequipIcons = true;
    bool bPlaysUnlockAnimations = true;
    bool bShowsEquippedSlots = true;
    bool bShowsUnownedSkills = false;
    UWrapBox* InstanceSkillListBox = nullptr;
    UWrapBox* IgniteSkillListBox = nullptr;
    UWrapBox* CharmSkillListBox = nullptr;
    URichTextBlock* Amount = nullptr;
    URichTextBlock* SkillTypeTitle = nullptr;
    TArray<UUpgradeSkillIconWidget*> InstanceSkillIconList;
    TArray<UUpgradeSkillIconWidget*> IgniteSkillIconList;
    TArray<UUpgradeSkillIconWidget*> CharmSkillIconList;
    TArray<UBaseSkillIconWidget*> UnlockingInstanceSkillIconList;
    TArray<UBaseSkillIconWidget*> UnlockingIgniteSkillIconList;
    UUpgradeSkillIconWidget* InstanceUnSelectSkill = nullptr;
    UUpgradeSkillIconWidget* IgniteSkillUnSelectSkill = nullptr;
    UUpgradeSkillIconWidget* CharmSkillUnSelectSkill = nullptr;

    FOnSelectSkillInList OnSkillClicked;
    FOnSelectSkillInList OnSkillPressed;
    FOnSelectSkillInList OnSkillReleased;
    FOnSelectSkillInList OnSkillHovered;
    FOnSelectSkillInList OnSkillUnhovered;
    FOnSkillListEvent OnListBack;
    FOnSkillListEvent OnAllUnlocksFinished;

    void RefreshSkillList();
    void CheckSelectSkill(int32 Index, ESkillType Type);
    bool CheckIgniteSkillSlotCompatible(FGameplayTag SkillTag, int32 SelectingEquipSlot) const;
    void CheckUnlockAnimation(UBaseSkillIconWidget* SkillIconWidget, ESkillType SkillType);
    void UnlockFinished(UBaseSkillIconWidget* SkillIconWidget, ESkillType SkillType);
    void OnFinishedAllUnlockSkill();
    void Click(UBaseSkillIconWidget* SkillIconWidget);
    void Pressed(UBaseSkillIconWidget* SkillIconWidget);
    void Released(UBaseSkillIconWidget* SkillIconWidget);
    void Hover(UBaseSkillIconWidget* SkillIconWidget);
    void Unhovered(UBaseSkillIconWidget* SkillIconWidget);
    void OnBack();
    void OnFocus();
    void OnLoseFocus();
    bool IsFocusing() const { return bFocusing; }
    int32 GetSkillIconCount(ESkillType Type) const;
    void RefreshCurrentIconLevel();

    UBaseSkillIconWidget* GetCurrentSkillIcon() const { return CurrentSkillIcon.Get(); }
    void ForgetCurrentSkillIcon() { CurrentSkillIcon = nullptr; }
    ESkillType GetCurrentSkillType() const { return CurrentSkillType; }

    // Content's events.
    void OnBackEvent();
    void OnFinishedAllUnlockSkillEvent();
    void OnFocusEvent();
    void OnLoseFocusEvent();

    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void BuildSkillList();
    void CreateUnequipIcons();
    // A new icon of the kind's class; null (logged once per construction) without a usable class.
    UUpgradeSkillIconWidget* MakeIcon(ESkillType Kind);
    UWrapBox* PageOf(ESkillType Kind) const;
    void RefreshEquippedMarks(ESkillType Type);
    void UpdateAmountText();

    TWeakObjectPtr<UBaseSkillIconWidget> CurrentSkillIcon;
    TWeakObjectPtr<UPlayerSkillData> SkillData;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    bool bFocusing = false;
    ESkillType CurrentSkillType = ESkillType::Passive;
    TSet<ESkillType> ReportedKinds;
};

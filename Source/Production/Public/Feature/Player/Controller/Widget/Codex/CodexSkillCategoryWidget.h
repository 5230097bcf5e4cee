// UCodexSkillCategoryWidget: one skill type under the codex menu's Skill category (instant skills,
// ignite skills, charms). It shows the type's header, its owned/total count and a marker while an
// owned skill of the type is unread; the menu selects it, and navigating to it or selecting it
// tells the menu (OnSkillCategoryNavigatedTo, OnSkillCategoryClicked).
//
// Rules a caller must know:
// - The marker follows the skill manager: refreshed at construction and whenever the manager
//   reports a skill read; collapsed without a manager.
// - Concrete classes and layouts come from content; missing children are skipped.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "GameplayTagContainer.h"
#include "UINavComponent.h"

class URichTextBlock;
class UWidget;
class UWidgetAnimation;
class UCodexSkillCategoryWidget;
class USkillManagerSubsystem;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnCodexSkillCategoryEvent, UCodexSkillCategoryWidget*);

class PRODUCTION_API UCodexSkillCategoryWidget : public UUINavComponent
{
    DECLARE_CLASS(UCodexSkillCategoryWidget, UUINavComponent)
public:
    URichTextBlock* CodexCategoryName = nullptr;
    URichTextBlock* CountText = nullptr;
    UWidget* Codex_Category_Border = nullptr;
    UWidget* NotifyImage = nullptr;
    UWidgetAnimation* HoveredAnim = nullptr;
    UWidgetAnimation* UnhoveredAnim = nullptr;
    UWidgetAnimation* SelectedAnim = nullptr;
    UWidgetAnimation* DeselectedAnim = nullptr;

    FOnCodexSkillCategoryEvent OnSkillCategoryNavigatedTo;
    FOnCodexSkillCategoryEvent OnSkillCategoryClicked;
    ESkillType SkillType = ESkillType::None;
    bool bSelected = false;

    // The marker: hit-test-invisible while the skill manager has an unread owned skill of the type.
    void UpdateNotify();
    // Stores the selection: the border and SelectedAnim or DeselectedAnim when it changed.
    void SetSelected(bool bNewSelected);

    void OnNavigatedTo_Implementation() override;
    void OnNavigatedFrom_Implementation() override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void HandleClicked();
    void HandleSkillInfoRead(FGameplayTag SkillTag);

    FDelegateHandle ClickedHandle;
    FDelegateHandle SkillDataHandle;
    TWeakObjectPtr<USkillManagerSubsystem> BoundSkillManager;
};

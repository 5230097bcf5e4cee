// UCodexMenuWidget: the codex book, a page of the skill menu. Four category headers (Skill,
// Narrative, Character, Location) open like an accordion; the open category lists its entries,
// and the entry panel shows the selected one as its saved state allows (Veiled: the veiled name and
// info; Traced: name, traced description and image; Unveiled: name, description and image). The
// Skill category lists one sub-category per skill type and reuses the skill list and the skill
// description panels, so every skill can be read about, owned or not. Counters show how much of
// each category and of the whole codex is known; markers show what changed since it was last seen.
//
// Rules a caller must know:
// - Every construction rebuilds the items and sub-categories from the codex manager's rows and
//   the save, and opens with the Skill category expanded; the first setup after a construction
//   gives the skill list the focus when the selected type has skills.
// - At most one category is expanded after a click; clicking the expanded one changes nothing.
//   Either click switches the kit's menu input off for CategoryInputLockSeconds of real time (a
//   new click, closing or destruction ends the lock early).
// - Looking at an entry lowers its notify flag and saves; a state change while open refreshes the
//   entry's name, owned mark and the counts, and leaves its marker as it was.
// - Return while the skill list has the focus leaves the list (Back) and refocuses the selected
//   sub-category on the next tick; a return in the frame the list gave up its focus does nothing;
//   any other return plays Back and closes: the entrance animation plays in reverse and the menu
//   returns to its parent at its end, with menu input off meanwhile. The action bar's back does
//   the same without the sound and without the frame test.
// - Without a codex manager, a skill manager or the widget classes, the parts they feed stay empty.
// - Game thread only.
#pragma once

#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "GameplayTagContainer.h"
#include "InputCoreTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class UActionBarWidget;
class UCodexCategoryWidget;
class UCodexItemWidget;
class UCodexManagerSubsystem;
class UCodexSkillCategoryWidget;
class UEquipSkillListWidget;
class UImage;
class ULockSkillDescriptionWidget;
class UPanelWidget;
class URichTextBlock;
class USkillDescriptionWidget;
class USkillManagerSubsystem;
class UTexture2D;
class UWidget;
class UWidgetAnimation;

class PRODUCTION_API UCodexMenuWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(UCodexMenuWidget, UUINavWidgetBase)
public:
    UCodexMenuWidget();

    // ---- Settings -----------------------------------------------------------------------------
    TSubclassOf<UCodexItemWidget> ItemWidgetClass;
    FText VeiledName;
    FText VeiledInfo;
    float CategoryInputLockSeconds = 0.12f;
    TSubclassOf<UCodexSkillCategoryWidget> SkillCategoryWidgetClass;
    TArray<ESkillType> SkillCategoryTypes;
    TSet<FKey> ShowVideoKeys;

    // ---- Layout -------------------------------------------------------------------------------
    UPanelWidget* CodexListMain = nullptr;
    UCodexCategoryWidget* CodexCategorySkill = nullptr;
    UCodexCategoryWidget* CodexCategoryNarrative = nullptr;
    UCodexCategoryWidget* CodexCategoryCharacter = nullptr;
    UCodexCategoryWidget* CodexCategoryLocation = nullptr;
    UWidget* CodexInfo = nullptr;
    UWidget* SkillLayout = nullptr;
    UWidget* CodexCharacterLayer = nullptr;
    UEquipSkillListWidget* WB_EquipSkillList = nullptr;
    USkillDescriptionWidget* WB_SkillDescriptionUI = nullptr;
    ULockSkillDescriptionWidget* WB_LockSkillDescriptionUI = nullptr;
    UPanelWidget* CodexListScrollBox = nullptr;
    URichTextBlock* CodexName = nullptr;
    URichTextBlock* CodexDescription = nullptr;
    UImage* LineDeco = nullptr;
    UImage* CodexImage = nullptr;
    UActionBarWidget* WB_ActionBar = nullptr;
    URichTextBlock* Amount = nullptr;
    UWidgetAnimation* EntranceAnim = nullptr;
    UWidgetAnimation* ShowCodexVeiledAnim = nullptr;
    UWidgetAnimation* ShowCodexTracedAnim = nullptr;
    UWidgetAnimation* ShowCodexUnveiledAnim = nullptr;

    // ---- Runtime ------------------------------------------------------------------------------
    // Skill, Narrative, Character, Location.
    TArray<UCodexCategoryWidget*> Categories;
    TArray<UCodexItemWidget*> Items;
    UCodexItemWidget* ShownItem = nullptr;
    TArray<UCodexSkillCategoryWidget*> SkillCategories;
    UCodexSkillCategoryWidget* SelectedSkillCategory = nullptr;

    // ---- Reflected handlers -------------------------------------------------------------------
    void HandleCodexStateChanged(FGameplayTag CodexTag, ECodexState OldCodexState, ECodexState NewCodexState);
    void HandleEntranceAnimFinished();
    void HandleSkillHovered(FGameplayTag SkillTag);
    void HandleSkillListBack();

    // ---- Operations ---------------------------------------------------------------------------
    void ResetView();
    void BuildItems();
    void BuildSkillCategories();
    void ExpandCategory(ECodexCategory Category, bool bInstant);
    void CollapseCategory(ECodexCategory Category);
    void HandleCategoryClicked(ECodexCategory Category);
    void HandleItemNavigatedTo(UCodexItemWidget* Item);
    void HandleActionBarBack();
    void HandleSkillDataChanged();
    void ShowCodexEntry(FGameplayTag CodexTag);
    void SetCodexImage(UTexture2D* Texture);
    void SelectSkillCategory(UCodexSkillCategoryWidget* SkillCategory);
    void HandleSkillCategoryClicked(UCodexSkillCategoryWidget* SkillCategory);
    void SetShowLockedDescription(bool bLocked);
    void RefreshAllCounts();
    void UpdateCategoryCounts(ECodexCategory Category);
    void UpdateSkillCounts();
    void UpdateCategoryNotify(ECodexCategory Category);
    void CancelCategoryInputLock();
    void CancelPendingHandle();
    void BeginClose();

    bool IsClosing() const { return bClosing; }
    bool IsCategoryInputLocked() const { return CategoryInputLockHandle.IsValid(); }
    bool HasPendingRefocus() const { return PendingHandle.IsValid(); }
    int32 GetSkillOwnedCount() const { return SkillOwnedCount; }
    int32 GetSkillTotalCount() const { return SkillTotalCount; }
    // The header of the category in Categories, or null.
    UCodexCategoryWidget* FindCategory(ECodexCategory Category) const;

    UUINavComponent* GetInitialFocusComponent() override;
    void OnReturn_Implementation() override;
    void OnSetupCompleted_Implementation() override;

    FString DescribeForDump() const override;

protected:
    // Without content's layout: every bound child, the native item and sub-category classes.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
    void NativeConstruct() override;
    void NativeDestruct() override;
    FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;

private:
    void BindServices();
    void UnbindServices();
    // The skill list gives up its focus, remembering the frame.
    void LeaveSkillList();
    // Known (Unveiled) and all items of an entry category.
    void CountItems(ECodexCategory Category, int32& OutKnown, int32& OutTotal) const;
    void UpdateGrandTotal();
    void SetSkillPanelShown(bool bShown);
    // The skill side put away: the list without focus, no sub-category, no video, the entry panel
    // in place of the skill panel.
    void CloseSkillSide();

    FDelegateHandle ActionBarBackHandle;
    FDelegateHandle SkillDataHandle;
    TWeakObjectPtr<UCodexManagerSubsystem> BoundCodexManager;
    TWeakObjectPtr<USkillManagerSubsystem> BoundSkillManager;
    FTSTicker::FDelegateHandle CategoryInputLockHandle;
    FTSTicker::FDelegateHandle PendingHandle;
    uint64 SkillListLeftFrame = 0;
    bool bFirstSetup = false;
    bool bClosing = false;
    FText AmountFormat;
    int32 SkillOwnedCount = 0;
    int32 SkillTotalCount = 0;
};

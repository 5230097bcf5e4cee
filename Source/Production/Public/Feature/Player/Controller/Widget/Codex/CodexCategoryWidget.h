// UCodexCategoryWidget: one header of the codex menu's accordion (Skill, Narrative, Character or
// Location). It shows the category's name, its "known/total" count and a marker for unread
// entries; the menu expands and collapses it, and a select of the header tells the menu through
// OnCategoryClicked.
//
// Rules a caller must know:
// - Highlighted (HoveredAnim played last) while navigated to or expanded; each change of that look
//   replays HoveredAnim or UnhoveredAnim, stopping the other.
// - Expand and Collapse do nothing when the header is already in that state; Collapse always
//   animates.
// - Concrete classes and layouts come from content; missing children are skipped.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "UINavComponent.h"

class UImage;
class URichTextBlock;
class UWidget;
class UWidgetAnimation;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnCodexCategoryClicked, ECodexCategory);

class PRODUCTION_API UCodexCategoryWidget : public UUINavComponent
{
    DECLARE_CLASS(UCodexCategoryWidget, UUINavComponent)
public:
    ECodexCategory Category = ECodexCategory::Narrative;
    FText CategoryTextName;
    // The arrow's render angle while collapsed; 0 while expanded.
    float CollapsedArrowAngle = -90.0f;

    URichTextBlock* CodexCategoryName = nullptr;
    URichTextBlock* CountText = nullptr;
    UImage* ArrowImage = nullptr;
    UWidget* Codex_Category_Border = nullptr;
    UWidget* NotifyImage = nullptr;
    UWidgetAnimation* ExpandAnim = nullptr;
    UWidgetAnimation* CollapseAnim = nullptr;
    UWidgetAnimation* HoveredAnim = nullptr;
    UWidgetAnimation* UnhoveredAnim = nullptr;

    FOnCodexCategoryClicked OnCategoryClicked;
    bool bExpanded = false;
    bool bHovered = false;
    bool bHighlighted = false;

    // CountText := "{0}/{1}" with Known and Total.
    void SetCount(int32 Known, int32 Total);
    // Instant: the arrow straight and the border shown at once; animated: ExpandAnim plays.
    void Expand(bool bInstant);
    void Collapse();
    // The marker of unread entries: hit-test-invisible when shown, else collapsed.
    void SetNotifyShown(bool bShown);

    void OnNavigatedTo_Implementation() override;
    void OnNavigatedFrom_Implementation() override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativePreConstruct() override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    // Replays the hovered or unhovered look when the wanted highlight differs from the shown one.
    void ApplyHighlight(bool bWanted);
    void HandleClicked();

    FDelegateHandle ClickedHandle;
};

// UCodexItemWidget: one entry of an open codex category. It shows the entry's name (or VeiledText
// while the entry is Veiled), a marker while the entry is unread and an owned mark once it is
// Unveiled; it unfolds (ExpandAnim) when its category opens and folds away when it closes.
// Navigating to it hides its marker and tells the menu (OnItemNavigatedTo), which shows the entry.
//
// Rules a caller must know:
// - It starts hidden and folded (button scale (1, 0), size box height 0) at every construction;
//   the end of ExpandAnim makes it visible only while it is still shown, the end of CollapseAnim
//   collapses it only while it is still not shown. Without those animations in the layout the
//   item unfolds at once (and is visible) or collapses at once.
// - Concrete classes and layouts come from content; missing children are skipped.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "GameplayTagContainer.h"
#include "UINavComponent.h"

class UImage;
class URichTextBlock;
class USizeBox;
class UWidgetAnimation;
class UCodexItemWidget;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnCodexItemNavigatedTo, UCodexItemWidget*);

class PRODUCTION_API UCodexItemWidget : public UUINavComponent
{
    DECLARE_CLASS(UCodexItemWidget, UUINavComponent)
public:
    FText VeiledText;
    float ExpandedHeight = 60.0f;

    URichTextBlock* CodexName = nullptr;
    UImage* NotifyImage = nullptr;
    UImage* OwnedImage = nullptr;
    UImage* SelectImage = nullptr;
    USizeBox* SizeBox = nullptr;
    UWidgetAnimation* HoveredAnim = nullptr;
    UWidgetAnimation* UnhoveredAnim = nullptr;
    UWidgetAnimation* SelectedAnim = nullptr;
    UWidgetAnimation* DeselectedAnim = nullptr;
    UWidgetAnimation* ExpandAnim = nullptr;
    UWidgetAnimation* CollapseAnim = nullptr;

    FOnCodexItemNavigatedTo OnItemNavigatedTo;
    FGameplayTag CodexTag;
    ECodexCategory Category = ECodexCategory::Narrative;
    ECodexState State = ECodexState::Veiled;
    // The row's name, shown unless the entry is Veiled.
    FText EntryName;
    bool bSelected = false;
    bool bShown = false;

    // State, name and owned mark for the state; the marker is left as it is.
    void SetState(ECodexState NewState);
    void SetNotifyShown(bool bShown);
    // Unfolds the item: at once (scale and height set) or with ExpandAnim.
    void Show(bool bInstant);
    // Folds the item away with CollapseAnim.
    void Hide();
    // Stores the selection and replays SelectedAnim or DeselectedAnim when it changed.
    void SetSelected(bool bNewSelected);

    void HandleExpandFinished();
    void HandleCollapseFinished();

    void OnNavigatedTo_Implementation() override;
    void OnNavigatedFrom_Implementation() override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;
};

/*
 * Shows one codex entry as a list row that can unfold, fold away, be selected and carry owned and
 * new marks. The row starts hidden with no height; Show and Hide record the wanted result in
 * bShown and then play an animation or jump to the end. The finish handlers check bShown before
 * they change visibility, so a report from an interrupted animation cannot undo a newer request.
 * Navigation onto the row clears its own new mark and tells listeners through OnItemNavigatedTo.
 */
#include "Feature/Player/Controller/Widget/Codex/CodexItemWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/SizeBox.h"
#include "Feature/Player/Controller/Widget/Codex/CodexWidgetAnimation.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCodexItemWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, VeiledText, CPF_Edit);
    REFLECT_PROPERTY(Class, ExpandedHeight, CPF_Edit);
    REFLECT_PROPERTY(Class, CodexName);
    REFLECT_PROPERTY(Class, NotifyImage);
    REFLECT_PROPERTY(Class, OwnedImage);
    REFLECT_PROPERTY(Class, SelectImage);
    REFLECT_PROPERTY(Class, SizeBox);
    REFLECT_PROPERTY(Class, HoveredAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, UnhoveredAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, SelectedAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, DeselectedAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, ExpandAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, CollapseAnim, CPF_Transient);
    REFLECT_FUNCTION(Class, HandleExpandFinished, {});
    REFLECT_FUNCTION(Class, HandleCollapseFinished, {});
}

using CodexWidget::RestartWidgetAnimation;

namespace
{
// Opacity is used instead of visibility, so an unseen mark keeps its place and the row does not
// shift. A layout without the image is accepted.
void SetOpacityOf(UImage* Image, float Opacity)
{
    if (Image)
    {
        Image->SetOpacity(Opacity);
    }
}
} // namespace

void UCodexItemWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // The fallback tree is built only when no root exists.
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Box = Tree.ConstructWidget<USizeBox>(USizeBox::StaticClass(), FName(TEXT("SizeBox")));
    Tree.RootWidget = Box;
    NavButton = Tree.ConstructWidget<UButton>(UButton::StaticClass(), FName(TEXT("NavButton")));
    Box->AddChild(NavButton);
    auto* Row = Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), FName(TEXT("ItemRow")));
    NavButton->AddChild(Row);
    Row->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("SelectImage"))));
    Row->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("CodexName"))));
    Row->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("OwnedImage"))));
    Row->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("NotifyImage"))));
}

void UCodexItemWidget::NativeConstruct()
{
    Super::NativeConstruct();
    SetVisibility(ESlateVisibility::Hidden);
    if (NavButton)
    {
        // The button starts squashed to zero height and the size box to height 0, which is the
        // folded pose that Show opens.
        NavButton->SetRenderScale(FVector2D(1.0, 0.0));
    }
    if (SizeBox)
    {
        SizeBox->SetHeightOverride(0.0f);
    }
    SetOpacityOf(SelectImage, 0.0f);
    // Clears earlier finish bindings before adding the new one, because NativeConstruct can run
    // more than once for the same widget.
    const auto Bind = [this](UWidgetAnimation* Animation, FWidgetAnimationDynamicEvent Finished)
    {
        UnbindAllFromAnimationFinished(Animation);
        BindToAnimationFinished(Animation, Finished);
    };
    FWidgetAnimationDynamicEvent ExpandFinished;
    ExpandFinished.BindDynamic(this, &UCodexItemWidget::HandleExpandFinished);
    Bind(ExpandAnim, ExpandFinished);
    FWidgetAnimationDynamicEvent CollapseFinished;
    CollapseFinished.BindDynamic(this, &UCodexItemWidget::HandleCollapseFinished);
    Bind(CollapseAnim, CollapseFinished);
}

void UCodexItemWidget::NativeDestruct()
{
    UnbindAllFromAnimationFinished(ExpandAnim);
    UnbindAllFromAnimationFinished(CollapseAnim);
    Super::NativeDestruct();
}

void UCodexItemWidget::SetState(ECodexState NewState)
{
    State = NewState;
    if (CodexName)
    {
        // The name is read at this moment, so EntryName must be assigned before SetState is
        // called. A later change to it does not reach the text.
        CodexName->SetText(NewState == ECodexState::Veiled ? VeiledText : EntryName);
    }
    // Only an unveiled entry carries the owned mark; a traced one shows its name without it.
    SetOpacityOf(OwnedImage, NewState == ECodexState::Unveiled ? 1.0f : 0.0f);
}

void UCodexItemWidget::SetNotifyShown(bool bNotifyShown)
{
    SetOpacityOf(NotifyImage, bNotifyShown ? 1.0f : 0.0f);
}

void UCodexItemWidget::Show(bool bInstant)
{
    // Set before the stops below, since stopping can call the finish handlers. If the row was
    // folding, HandleCollapseFinished then finds bShown true and leaves the row visible.
    bShown = true;
    StopAnimation(ExpandAnim);
    StopAnimation(CollapseAnim);
    // The row has to be visible for the unfolding to be seen, but it takes no hits itself until
    // HandleExpandFinished makes it fully visible.
    SetVisibility(ESlateVisibility::SelfHitTestInvisible);
    if (!bInstant && ExpandAnim)
    {
        PlayAnimation(ExpandAnim);
        return;
    }
    // Reached for an instant request or a missing ExpandAnim, so the unfolded scale and height are
    // written by hand.
    if (NavButton)
    {
        NavButton->SetRenderScale(FVector2D(1.0, 1.0));
    }
    if (SizeBox)
    {
        SizeBox->SetHeightOverride(ExpandedHeight);
    }
    if (!bInstant)
    {
        // No unfolding animation in the layout: the item ends unfolded at once.
        HandleExpandFinished();
    }
}

void UCodexItemWidget::Hide()
{
    // Cleared before the stops for the same reason as in Show: a late expand report must not make
    // the row visible again.
    bShown = false;
    StopAnimation(ExpandAnim);
    StopAnimation(CollapseAnim);
    SetVisibility(ESlateVisibility::SelfHitTestInvisible);
    if (CollapseAnim)
    {
        PlayAnimation(CollapseAnim);
        return;
    }
    // With no animation there will be no finish event, so the row is collapsed directly.
    HandleCollapseFinished();
}

void UCodexItemWidget::SetSelected(bool bNewSelected)
{
    // Selecting a row again must not replay its animation. The menu relies on this when it calls
    // SetSelected on its whole list.
    if (bNewSelected == bSelected)
    {
        return;
    }
    bSelected = bNewSelected;
    RestartWidgetAnimation(this, bSelected ? SelectedAnim : DeselectedAnim,
                           bSelected ? DeselectedAnim : SelectedAnim);
}

void UCodexItemWidget::HandleExpandFinished()
{
    if (bShown)
    {
        SetVisibility(ESlateVisibility::Visible);
    }
}

void UCodexItemWidget::HandleCollapseFinished()
{
    if (!bShown)
    {
        SetVisibility(ESlateVisibility::Collapsed);
    }
}

void UCodexItemWidget::OnNavigatedTo_Implementation()
{
    SetNotifyShown(false);
    RestartWidgetAnimation(this, HoveredAnim, UnhoveredAnim);
    // Broadcast last, after the row has updated its own look, because listeners may change the row
    // further.
    OnItemNavigatedTo.Broadcast(this);
}

void UCodexItemWidget::OnNavigatedFrom_Implementation()
{
    RestartWidgetAnimation(this, UnhoveredAnim, HoveredAnim);
}

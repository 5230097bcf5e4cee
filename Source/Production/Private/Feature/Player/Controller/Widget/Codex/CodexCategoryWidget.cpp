/*
 * Shows one codex category header: a label, a count, an arrow, a new-entry mark and a highlight. A
 * click is passed on as OnCategoryClicked with the header's category, and the listener decides
 * what opens or closes by calling Expand or Collapse. The highlight follows one rule, hovered or
 * expanded, which ApplyHighlight turns into an animation only when the result differs from
 * bHighlighted.
 */
#include "Feature/Player/Controller/Widget/Codex/CodexCategoryWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Feature/Player/Controller/Widget/Codex/CodexWidgetAnimation.h"
#include "Feature/Player/Controller/Widget/Skill/SkillWidgetHelpers.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCodexCategoryWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Category, CPF_Edit);
    REFLECT_PROPERTY(Class, CategoryTextName, CPF_Edit);
    REFLECT_PROPERTY(Class, CollapsedArrowAngle, CPF_Edit);
    REFLECT_PROPERTY(Class, CodexCategoryName);
    REFLECT_PROPERTY(Class, CountText);
    REFLECT_PROPERTY(Class, ArrowImage);
    REFLECT_PROPERTY(Class, Codex_Category_Border);
    REFLECT_PROPERTY(Class, NotifyImage);
    REFLECT_PROPERTY(Class, ExpandAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, CollapseAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, HoveredAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, UnhoveredAnim, CPF_Transient);
    REFLECT_FUNCTION(Class, SetCount, {"Known", "Total"}, FUNC_BlueprintCallable);
}

using CodexWidget::RestartWidgetAnimation;
using SkillWidget::SetVisibilityOf;

void UCodexCategoryWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // Keeps a layout that already has a root. Otherwise a plain row is built whose child names
    // equal the reflected properties.
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Row =
        Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), FName(TEXT("CategoryRow")));
    Tree.RootWidget = Row;
    Row->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("ArrowImage"))));
    Row->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(),
                                                       FName(TEXT("CodexCategoryName"))));
    Row->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("CountText"))));
    Row->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("NotifyImage"))));
    Row->AddChild(
        Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), FName(TEXT("Codex_Category_Border"))));
}

void UCodexCategoryWidget::NativePreConstruct()
{
    Super::NativePreConstruct();
    if (CodexCategoryName)
    {
        CodexCategoryName->SetText(CategoryTextName);
    }
}

void UCodexCategoryWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // Removing the old handle first keeps a second construction from making one click broadcast
    // twice.
    OnClicked.Remove(ClickedHandle);
    ClickedHandle = OnClicked.AddUObject(this, &UCodexCategoryWidget::HandleClicked);
}

void UCodexCategoryWidget::NativeDestruct()
{
    OnClicked.Remove(ClickedHandle);
    ClickedHandle.Reset();
    Super::NativeDestruct();
}

void UCodexCategoryWidget::HandleClicked()
{
    OnCategoryClicked.Broadcast(Category);
}

void UCodexCategoryWidget::SetCount(int32 Known, int32 Total)
{
    if (CountText)
    {
        // With Known 3 and Total 12 the text reads 3/12.
        CountText->SetText(FText::Format(FText::FromString(TEXT("{0}/{1}")), Known, Total));
    }
}

void UCodexCategoryWidget::SetNotifyShown(bool bShown)
{
    SetVisibilityOf(NotifyImage, bShown ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void UCodexCategoryWidget::ApplyHighlight(bool bWanted)
{
    // Without this test, moving onto a header that is already lit would replay its animation.
    if (bWanted == bHighlighted)
    {
        return;
    }
    bHighlighted = bWanted;
    RestartWidgetAnimation(this, bWanted ? HoveredAnim : UnhoveredAnim,
                           bWanted ? UnhoveredAnim : HoveredAnim);
}

void UCodexCategoryWidget::Expand(bool bInstant)
{
    if (bExpanded)
    {
        return;
    }
    bExpanded = true;
    // The instant path writes the open look directly, with the arrow at angle 0 and the border
    // fully opaque, and plays no expand animation.
    if (bInstant)
    {
        if (ArrowImage)
        {
            ArrowImage->SetRenderTransformAngle(0.0f);
        }
        if (Codex_Category_Border)
        {
            Codex_Category_Border->SetRenderOpacity(1.0f);
        }
    }
    else
    {
        // This also stops a running highlight animation. Clearing bHighlighted afterwards makes
        // the call below see a change and play the hover animation again.
        StopAllAnimations();
        bHighlighted = false;
        PlayAnimation(ExpandAnim);
    }
    // Since bExpanded was just set, the wanted value is true whether or not the header is hovered.
    ApplyHighlight(bHovered || bExpanded);
}

void UCodexCategoryWidget::Collapse()
{
    if (!bExpanded)
    {
        return;
    }
    // Cleared before the highlight is worked out, so that the rule at the end depends on bHovered
    // alone.
    bExpanded = false;
    StopAllAnimations();
    // Set against the wanted look, so that the rule below always replays one of the two.
    bHighlighted = !bHovered;
    PlayAnimation(CollapseAnim);
    // If hovered, bHighlighted is now false and true is wanted, so HoveredAnim plays. If not
    // hovered, the values are swapped and UnhoveredAnim plays.
    ApplyHighlight(bHovered || bExpanded);
}

void UCodexCategoryWidget::OnNavigatedTo_Implementation()
{
    bHovered = true;
    ApplyHighlight(true);
}

void UCodexCategoryWidget::OnNavigatedFrom_Implementation()
{
    bHovered = false;
    // An expanded header stays lit after navigation leaves it; a closed one loses its highlight.
    ApplyHighlight(bExpanded);
}

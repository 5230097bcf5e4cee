/*
 * Acts as a selectable codex category entry, with a border while selected, hover animations, and a
 * mark while its skill type has unread skills. Construction binds the click and the skill
 * manager's read event, destruction unbinds both, and a read event rechecks the mark. Clicks and
 * navigation are reported through events that carry the widget itself; a click does not select the
 * entry, a call to SetSelected does.
 */
#include "Feature/Player/Controller/Widget/Codex/CodexSkillCategoryWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Feature/Player/Controller/Widget/Codex/CodexWidgetAnimation.h"
#include "Feature/Player/Controller/Widget/Skill/SkillWidgetHelpers.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCodexSkillCategoryWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CodexCategoryName);
    REFLECT_PROPERTY(Class, CountText);
    REFLECT_PROPERTY(Class, Codex_Category_Border);
    REFLECT_PROPERTY(Class, NotifyImage);
    REFLECT_PROPERTY(Class, HoveredAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, UnhoveredAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, SelectedAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, DeselectedAnim, CPF_Transient);
    REFLECT_FUNCTION(Class, UpdateNotify, {}, FUNC_BlueprintCallable);
}

using CodexWidget::RestartWidgetAnimation;
using SkillWidget::SetVisibilityOf;

void UCodexSkillCategoryWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // A tree that already has a root is left alone, so the row below is only a fallback. Its
    // widget names equal the reflected property names above.
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Row =
        Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), FName(TEXT("SkillCategoryRow")));
    Tree.RootWidget = Row;
    Row->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(),
                                                       FName(TEXT("CodexCategoryName"))));
    Row->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("CountText"))));
    Row->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("NotifyImage"))));
    Row->AddChild(
        Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), FName(TEXT("Codex_Category_Border"))));
}

void UCodexSkillCategoryWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (Codex_Category_Border)
    {
        // Set without animation: SetSelected may have run while the border was still null, and it
        // returns early when asked for the same state again.
        Codex_Category_Border->SetRenderOpacity(bSelected ? 1.0f : 0.0f);
    }
    // Removing the former handle first keeps a single binding if the widget is constructed twice
    // without a destruct in between.
    OnClicked.Remove(ClickedHandle);
    ClickedHandle = OnClicked.AddUObject(this, &UCodexSkillCategoryWidget::HandleClicked);
    // The manager can differ from the one bound last time, so the old handle is removed from the
    // remembered manager, if that still exists.
    if (USkillManagerSubsystem* Old = BoundSkillManager.Get())
    {
        Old->OnSkillInfoRead.Remove(SkillDataHandle);
    }
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    BoundSkillManager = Skills;
    SkillDataHandle =
        Skills ? Skills->OnSkillInfoRead.AddUObject(this, &UCodexSkillCategoryWidget::HandleSkillInfoRead)
               : FDelegateHandle();
    // Later refreshes come with read events, so the mark needs its first state here.
    UpdateNotify();
}

void UCodexSkillCategoryWidget::NativeDestruct()
{
    OnClicked.Remove(ClickedHandle);
    ClickedHandle.Reset();
    if (USkillManagerSubsystem* Skills = BoundSkillManager.Get())
    {
        Skills->OnSkillInfoRead.Remove(SkillDataHandle);
    }
    SkillDataHandle.Reset();
    BoundSkillManager = nullptr;
    Super::NativeDestruct();
}

void UCodexSkillCategoryWidget::HandleClicked()
{
    OnSkillCategoryClicked.Broadcast(this);
}

void UCodexSkillCategoryWidget::HandleSkillInfoRead(FGameplayTag SkillTag)
{
    (void)SkillTag;
    // The tag is not needed: the whole type is queried again, since another skill of it may still
    // be unread.
    UpdateNotify();
}

void UCodexSkillCategoryWidget::UpdateNotify()
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // Without a manager the mark collapses, as if nothing were unread.
    const bool bUnread = Skills && Skills->HasUnreadSkillOfType(SkillType);
    SetVisibilityOf(NotifyImage, bUnread ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void UCodexSkillCategoryWidget::SetSelected(bool bNewSelected)
{
    // Setting true twice plays the selection animation once; the second call ends here.
    if (bNewSelected == bSelected)
    {
        return;
    }
    bSelected = bNewSelected;
    if (Codex_Category_Border)
    {
        Codex_Category_Border->SetRenderOpacity(bSelected ? 1.0f : 0.0f);
    }
    if (bSelected)
    {
        RestartWidgetAnimation(this, SelectedAnim, DeselectedAnim);
    }
    else
    {
        StopAnimation(SelectedAnim);
        PlayAnimation(DeselectedAnim);
    }
}

void UCodexSkillCategoryWidget::OnNavigatedTo_Implementation()
{
    StopAnimation(UnhoveredAnim);
    RestartWidgetAnimation(this, HoveredAnim, nullptr);
    OnSkillCategoryNavigatedTo.Broadcast(this);
}

void UCodexSkillCategoryWidget::OnNavigatedFrom_Implementation()
{
    StopAnimation(HoveredAnim);
    RestartWidgetAnimation(this, UnhoveredAnim, nullptr);
}

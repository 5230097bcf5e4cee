/*
 * Runs a page of inner powers where a skill is learned by keeping its item pressed. FillPage scans
 * the widget tree, binds the items and collects the description panels; navigating to an item then
 * picks the panel that lists its tag. A press records the held item, NativeTick adds up the time
 * and learns the next level when the hold is long enough. Release, navigating away or a failed
 * check ends the hold through ClearHold. NativeConstruct empties the lists, so FillPage has to run
 * after it.
 */
#include "Feature/Player/Controller/Widget/Skill/InnerPowerWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Feature/Player/Controller/Widget/Skill/InnerPowerDescriptionUI.h"
#include "Feature/Player/Controller/Widget/Skill/InnerPowerItemUI.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInnerPowerWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnSkillLearned, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, FirstFocusItemName, CPF_Edit);
    REFLECT_PROPERTY(Class, InnerPowerHoldDuration, CPF_Edit);
    // The two lists and the selected panel are rebuilt by FillPage from the widget tree, so they
    // are transient and not saved.
    REFLECT_PROPERTY(Class, DescriptionUIs, CPF_Transient);
    REFLECT_PROPERTY(Class, InnerPowerItem, CPF_Transient);
    REFLECT_PROPERTY(Class, SelectDescriptionUI, CPF_Transient);
    REFLECT_FUNCTION(Class, ShowDescription, {"Tag"}, FUNC_BlueprintCallable);
}

// Unbinds before the list is emptied, because the list is the only way back to the items. FillPage
// starts with this, so filling the page again does not bind an item twice.
void UInnerPowerWidget::ForgetItems()
{
    for (UInnerPowerItemUI* Item : InnerPowerItem)
    {
        if (Item)
        {
            Item->RemoveBindings(this);
        }
    }
    InnerPowerItem.Reset();
    DescriptionUIs.Reset();
    SelectDescriptionUI = nullptr;
}

void UInnerPowerWidget::FillPage()
{
    ForgetItems();
    if (!WidgetTree)
    {
        return;
    }
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    TArray<UWidget*> Widgets;
    WidgetTree->GetAllWidgets(Widgets);
    for (UWidget* Widget : Widgets)
    {
        if (UInnerPowerDescriptionUI* Panel = Cast<UInnerPowerDescriptionUI>(Widget))
        {
            DescriptionUIs.Add(Panel);
            // Panels start hidden; ShowDescription reveals the one that matches.
            Panel->SetVisibility(ESlateVisibility::Collapsed);
            continue;
        }
        UInnerPowerItemUI* Item = Cast<UInnerPowerItemUI>(Widget);
        if (!Item)
        {
            continue;
        }
        InnerPowerItem.Add(Item);
        Item->OnItemNavigatedTo.AddUObject(this, &UInnerPowerWidget::HandleItemNavigatedTo);
        // In view-only mode the press events are not bound, so no hold can start and nothing is
        // learned, but descriptions still follow navigation.
        if (!bViewOnlyMode)
        {
            Item->OnItemPressed.AddUObject(this, &UInnerPowerWidget::StartHold);
            Item->OnItemReleased.AddUObject(this, &UInnerPowerWidget::CancelHold);
            Item->OnItemNavigatedFrom.AddUObject(this, &UInnerPowerWidget::CancelHold);
        }
        Item->RefreshLook();
        if (GetCurrentComponent() == Item)
        {
            ShowDescription(Item->InnerPowerTag);
        }
        // An item the view-only filter hid comes back when the filter no longer holds it.
        OwnedSkillData Owned;
        // Outside view-only mode each item shows. In view-only mode an unowned item shows only if
        // its own flag allows it, and a missing skill manager counts as unowned.
        const bool bShown = !bViewOnlyMode || Item->bShowWhileUnOwnedInViewMode ||
                            (Skills && Skills->GetOwnedSkill(Item->InnerPowerTag, Owned));
        Item->SetVisibility(bShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
    }
}

void UInnerPowerWidget::HandleItemNavigatedTo(UInnerPowerItemUI* Item)
{
    // A null item passes an empty tag, which makes ShowDescription collapse the panels and select
    // none.
    ShowDescription(Item ? Item->InnerPowerTag : FGameplayTag());
}

void UInnerPowerWidget::ShowDescription(FGameplayTag Tag)
{
    SelectDescriptionUI = nullptr;
    for (UInnerPowerDescriptionUI* Panel : DescriptionUIs)
    {
        if (!Panel)
        {
            continue;
        }
        // The first panel listing the exact tag wins; a parent tag does not match. Later panels
        // with the same tag are collapsed, so at most one is visible.
        const bool bPicked =
            !SelectDescriptionUI && Tag.IsValid() && Panel->RequireSkillTags.HasTagExact(Tag);
        if (bPicked)
        {
            SelectDescriptionUI = Panel;
        }
        Panel->SetVisibility(bPicked ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
    }
    if (SelectDescriptionUI)
    {
        SelectDescriptionUI->ShowSkill(Tag, bViewOnlyMode);
    }
}

// Unowned gives 0, and owned level 2 gives 3. No upper limit is applied here; CanUpgradeSkill
// decides whether that level can be had.
int32 UInnerPowerWidget::NextLevel(const FGameplayTag& Tag) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    OwnedSkillData Owned;
    return Skills && Skills->GetOwnedSkill(Tag, Owned) ? Owned.SkillLevel + 1 : 0;
}

bool UInnerPowerWidget::CanLearn(const UInnerPowerItemUI& Item) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    return Skills && Skills->CanUpgradeSkill(Item.InnerPowerTag, NextLevel(Item.InnerPowerTag));
}

void UInnerPowerWidget::StartHold(UInnerPowerItemUI* Item)
{
    if (!Item || !CanLearn(*Item))
    {
        ClearHold();
        return;
    }
    // A second press on the item already held keeps its time, so repeated press events do not
    // restart the hold.
    if (HeldItem.Get() != Item)
    {
        HeldItem = Item;
        HoldTime = 0.0f;
    }
}

void UInnerPowerWidget::CancelHold(UInnerPowerItemUI* Item)
{
    // A release or navigation from an item other than the held one is ignored, so it cannot cut
    // short a hold that has moved on.
    if (Item && HeldItem.Get() == Item)
    {
        ClearHold();
    }
}

void UInnerPowerWidget::ClearHold()
{
    HeldItem.Reset();
    HoldTime = 0.0f;
    ShowProgress(0.0f);
}

void UInnerPowerWidget::ShowProgress(float Progress)
{
    if (SelectDescriptionUI)
    {
        SelectDescriptionUI->OnShowProgressBar(Progress);
    }
}

void UInnerPowerWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    UInnerPowerItemUI* Item = HeldItem.Get();
    if (!Item || !SelectDescriptionUI)
    {
        return;
    }
    // Checked on each tick, since focus, visibility or the ability to pay for the level can change
    // while the button is down.
    if (GetCurrentComponent() != Item || !Item->GetIsEnabled() || !Item->IsVisible() || !CanLearn(*Item))
    {
        ClearHold();
        return;
    }
    HoldTime += InDeltaTime;
    // With a duration of 1.0 and ticks of 0.25 the bar shows 0.25, 0.5 and 0.75, and the fourth
    // tick learns. A duration of 0 learns on the first tick.
    if (HoldTime < InnerPowerHoldDuration)
    {
        ShowProgress(InnerPowerHoldDuration > 0.0f ? HoldTime / InnerPowerHoldDuration : 1.0f);
        return;
    }
    const FGameplayTag Tag = Item->InnerPowerTag;
    const int32 Level = NextLevel(Tag);
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (Skills && Skills->CanUpgradeSkill(Tag, Level) && Skills->LearnSkillAtLevel(Tag, Level))
    {
        // Shown again so the panel has the new level and cost before listeners hear of the
        // learning.
        ShowDescription(Tag);
        OnSkillLearned.Broadcast(Tag);
    }
    Item->RefreshLook();
    // Dropping the held item means one hold buys one level; the next level needs a new press
    // event.
    ClearHold();
}

UUINavComponent* UInnerPowerWidget::GetInitialFocusComponent()
{
    if (WidgetTree)
    {
        if (auto* First = Cast<UUINavComponent>(WidgetTree->FindWidget(FirstFocusItemName)))
        {
            return First;
        }
    }
    // Reached when there is no tree, no widget of that name, or the named widget is not a
    // navigation component.
    return Super::GetInitialFocusComponent();
}

void UInnerPowerWidget::OnStartSelect_Implementation(UUINavComponent* Component)
{
    if (UInnerPowerItemUI* Item = Cast<UInnerPowerItemUI>(Component))
    {
        Item->Press();
    }
}

void UInnerPowerWidget::OnStopSelect_Implementation(UUINavComponent* Component)
{
    if (UInnerPowerItemUI* Item = Cast<UInnerPowerItemUI>(Component))
    {
        Item->Release();
    }
}

void UInnerPowerWidget::OnSelect_Implementation(UUINavComponent* Component)
{
    // An inner power is learned by holding it, never by one press.
    (void)Component;
}

void UInnerPowerWidget::NativeConstruct()
{
    Super::NativeConstruct();
    ClearHold();
    ForgetItems();
}

void UInnerPowerWidget::NativeDestruct()
{
    // ClearHold goes first because it zeroes the progress bar through the selected panel, which
    // ForgetItems sets to null.
    ClearHold();
    ForgetItems();
    Super::NativeDestruct();
}

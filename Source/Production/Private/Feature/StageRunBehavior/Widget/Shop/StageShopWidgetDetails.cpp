// UStageShopWidget's tabs, details panes, preview video and the list's look (ghost list, empty
// text, scroll bar).
#include "Animation/WidgetAnimation.h"
#include "Components/Button.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Components/RichTextBlock.h"
#include "Components/ScrollBox.h"
#include "Components/TextBlock.h"
#include "Engine/GameInstance.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/InputActionPromptDataAsset.h"
#include "Feature/MenuBase/OptionTabButtonWidget.h"
#include "Feature/Player/Controller/Widget/Skill/InnerPowerDescriptionUI.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopEntryWidget.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "UINavComponent.h"
#include "UObject/ScriptEvent.h"

namespace
{
// The first scroll box among Widget's ancestors, or null.
UScrollBox* FirstScrollBoxAbove(const UWidget* Widget)
{
    // The search begins at the parent, so a scroll box passed in is not its own answer.
    for (UPanelWidget* Parent = Widget ? Widget->GetParent() : nullptr; Parent; Parent = Parent->GetParent())
    {
        if (UScrollBox* Scroll = Cast<UScrollBox>(Parent))
        {
            return Scroll;
        }
    }
    return nullptr;
}
} // namespace

void UStageShopWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    const TPair<UOptionTabButtonWidget*, EStageShopTab> Tabs[] = {{TabAll, EStageShopTab::All},
                                                                  {TabSwordDance, EStageShopTab::SwordDance},
                                                                  {TabQiUnleash, EStageShopTab::QiUnleash},
                                                                  {TabSurvival, EStageShopTab::Survival}};
    for (const auto& [Button, Tab] : Tabs)
    {
        if (Button)
        {
            // The weak binding stops the call once this widget is gone. Tab is copied into the
            // lambda by name because it is a structured binding of the loop and must outlive it.
            Button->OnTabClicked.AddWeakLambda(this, [this, Tab = Tab] { SelectTab(Tab); });
        }
    }
    if (TabPreviousButton)
    {
        TabPreviousButton->OnClicked.AddUniqueDynamic(this, &UStageShopWidget::HandleTabPreviousClicked);
    }
    if (TabNextButton)
    {
        TabNextButton->OnClicked.AddUniqueDynamic(this, &UStageShopWidget::HandleTabNextClicked);
    }
    // Bound once for the life of the widget rather than per play, so repeated tab changes do not
    // stack up handlers.
    for (UWidgetAnimation* Animation : {TabNext, TabPrevious})
    {
        if (Animation)
        {
            FWidgetAnimationDynamicEvent Finished;
            Finished.BindDynamic(this, &UStageShopWidget::HandleTabAnimationFinished);
            BindToAnimationFinished(Animation, Finished);
        }
    }
}

// ---- Tabs -----------------------------------------------------------------------------------------

UOptionTabButtonWidget* UStageShopWidget::TabButtonOf(EStageShopTab Tab) const
{
    switch (Tab)
    {
    case EStageShopTab::All: return TabAll;
    case EStageShopTab::SwordDance: return TabSwordDance;
    case EStageShopTab::QiUnleash: return TabQiUnleash;
    case EStageShopTab::Survival: return TabSurvival;
    }
    // Null is also what a known tab returns when its button is not bound, so callers have to
    // check.
    return nullptr;
}

// Switches the list to another tab, with the old rows left in the ghost list as a picture for the
// animation. The order is essential: copy the old rows, change the tab, rebuild, then animate and
// notify.
void UStageShopWidget::SelectTab(EStageShopTab NewTab)
{
    if (NewTab == SelectedTab || bClosing || bExchangePending)
    {
        return;
    }
    PlayUISound(EUISound::Tab);
    // A step from StepTab brings its own direction, which matters at the wrap: stepping +1 from
    // tab 3 to tab 0 plays TabNext, while clicking tab 0 directly from tab 3 compares the values
    // and plays TabPrevious.
    const int32 Direction = TabStepDirection != 0 ? TabStepDirection
                                                  : (static_cast<int32>(NewTab) > static_cast<int32>(SelectedTab) ? 1 : -1);
    UWidgetAnimation* Animation = Direction > 0 ? TabNext : TabPrevious;
    if (UWidgetAnimation* Other = Direction > 0 ? TabPrevious : TabNext)
    {
        StopAnimation(Other);
    }
    // An interrupted tab change can leave rows behind, and the new copies would be appended to
    // them.
    if (ListGhost)
    {
        ListGhost->ClearChildren();
    }
    const bool bGhostFilled = Animation && ListGhost;
    if (bGhostFilled)
    {
        // Has to run before the rebuild, because it reads ListedItems, EntryViews and EntryWidgets
        // as the outgoing tab left them.
        CopyEntriesToGhost();
    }
    SelectedTab = NewTab;
    RememberedOrder.Reset();
    RebuildList(true);
    RefreshTabButtons();
    if (bGhostFilled)
    {
        PlayAnimation(Animation);
    }
    // Sent after the rebuild, so the empty flag describes the new tab's list.
    OnTabChanged(NewTab, ListedItems.IsEmpty());
}

// Moves to the neighboring tab, wrapping at the ends. With no tab button bound the screen has no
// tabs to step through, and the call does nothing.
void UStageShopWidget::StepTab(int32 Direction)
{
    if (!TabAll && !TabSwordDance && !TabQiUnleash && !TabSurvival)
    {
        return;
    }
    // Set just for the duration of the call. It is cleared even if SelectTab refuses, so a later
    // direct click picks its own direction.
    TabStepDirection = Direction;
    SelectTab(StepTabIndex(SelectedTab, Direction));
    TabStepDirection = 0;
}

void UStageShopWidget::RefreshTabButtons()
{
    for (const EStageShopTab Tab :
         {EStageShopTab::All, EStageShopTab::SwordDance, EStageShopTab::QiUnleash, EStageShopTab::Survival})
    {
        if (UOptionTabButtonWidget* Button = TabButtonOf(Tab))
        {
            Button->SetSelected(Tab == SelectedTab);
        }
    }
}

// Fills the ghost list with new widgets of the same classes. The live rows cannot be moved there,
// as a widget has one parent and the list still needs them.
void UStageShopWidget::CopyEntriesToGhost()
{
    if (!ListGhost)
    {
        return;
    }
    // Stops at the shorter of the two counts, so row widgets beyond the listed items are not
    // copied.
    for (int32 Index = 0; Index < ListedItems.Num() && Index < EntryWidgets.Num(); ++Index)
    {
        UStageRunListEntryWidget* Row = EntryWidgets[Index];
        UStageRunListEntryWidget* Ghost = Row ? CreateWidget<UStageRunListEntryWidget>(this, Row->GetClass()) : nullptr;
        if (!Ghost)
        {
            continue;
        }
        ListGhost->AddChild(Ghost);
        UStageShopEntryWidget* ShopRow = Cast<UStageShopEntryWidget>(Row);
        UStageShopEntryWidget* ShopGhost = Cast<UStageShopEntryWidget>(Ghost);
        // Shop rows are rebuilt from their full view; other row classes get just label and detail.
        if (ShopRow && ShopGhost && EntryViews.IsValidIndex(Index))
        {
            ShopGhost->SetView(EntryViews[Index]);
            if (ShopRow->NewBadge && ShopGhost->NewBadge)
            {
                // The badge state is taken from the live row instead of the view, so the copy
                // matches what the row shows at this moment, including a partly faded badge.
                ShopGhost->NewBadge->SetVisibility(ShopRow->NewBadge->GetVisibility());
                ShopGhost->NewBadge->SetRenderOpacity(ShopRow->NewBadge->GetRenderOpacity());
            }
        }
        else if (EntryViews.IsValidIndex(Index))
        {
            Ghost->SetEntry(EntryViews[Index].Label, EntryViews[Index].Detail);
        }
        Ghost->SetVisibility(ESlateVisibility::HitTestInvisible);
        // The outgoing list is a picture: navigation skips its rows.
        Ghost->SetIsEnabled(false);
    }
    const UScrollBox* ListScroll = FirstScrollBoxAbove(EntryList);
    if (ListGhostScroll && ListScroll)
    {
        // The same offset keeps the copied rows where the player last saw them; otherwise the
        // picture would jump to another part of the list.
        ListGhostScroll->SetScrollOffset(ListScroll->GetScrollOffset());
    }
}

// Drops the ghost rows and then repairs the focus, since the rebuilt list may have left it on
// nothing or on a disabled component.
void UStageShopWidget::HandleTabAnimationFinished()
{
    if (ListGhost)
    {
        ListGhost->ClearChildren();
    }
    // A closing screen still gets its ghost cleared, but its focus is left alone.
    if (bClosing)
    {
        return;
    }
    const UUINavComponent* Current = GetCurrentComponent();
    if (Current && Current->GetIsEnabled())
    {
        return;
    }
    for (int32 Index = 0; Index < ListedItems.Num() && Index < EntryWidgets.Num(); ++Index)
    {
        if (EntryWidgets[Index] && EntryWidgets[Index]->GetIsEnabled())
        {
            NavigateTo(EntryWidgets[Index], true);
            return;
        }
    }
    // With no enabled row, as in an empty tab, the screen itself takes the keyboard focus so that
    // it keeps receiving keys.
    SetKeyboardFocus();
}

void UStageShopWidget::ShowEmptyText()
{
    SetVisibleOrCollapsed(EmptyText, ListedItems.IsEmpty());
}

// ---- Focus and details ----------------------------------------------------------------------------

void UStageShopWidget::PrepareSkillDetails()
{
    // Both panes get the same settings and layout, so the ghost lines up with the main pane during
    // the swap animation.
    for (USkillDescriptionWidget* Pane : {SkillDetails, SkillDetailsGhost})
    {
        if (Pane)
        {
            Pane->SetVideoReplacesInfo(true);
            Pane->SetShowEquipSlot(false);
            Pane->SetDescriptionBoxShown(true);
            Pane->ApplyLayoutOverride(DetailLayout);
        }
    }
    if (SkillDetails)
    {
        SkillDetails->SetShowUpgradeWidget(false);
        SkillDetails->ShowNoSkillInfo(false);
        SkillDetails->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
    }
}

// Returns true when a video was really hidden, which lets the caller raise OnDetailVideoToggled
// for real changes alone.
bool UStageShopWidget::HideDetailVideo()
{
    if (!SkillDetails || !SkillDetails->IsVideoShown())
    {
        return false;
    }
    SkillDetails->SetVideoShown(false);
    return true;
}

// Makes the entry at Index the focused one and fills the details, animating the swap when
// SwapSpeed is above zero. An invalid index clears the focus and hides the details and the buy
// boxes.
void UStageShopWidget::SetFocusedIndex(int32 Index, float SwapSpeed)
{
    if (!EntryViews.IsValidIndex(Index))
    {
        FocusedIndex = -1;
        bDetailShown = false;
        if (SkillDetails)
        {
            SkillDetails->Clear();
            SkillDetails->ShowNoSkillInfo(false);
        }
        if (HideDetailVideo())
        {
            OnDetailVideoToggled(false);
        }
        // The cast gives the braced list one common element type.
        for (UWidget* Widget : {static_cast<UWidget*>(ItemDetails), VideoHint, PermanentBuyBox, TemporaryBuyBox,
                                TemporaryOwnedNote, SoldBar})
        {
            SetVisibleOrCollapsed(Widget, false);
        }
        return;
    }
    // Remembered before the pane is refilled, because filling it can end the video; the comparison
    // further down then reports the change.
    const bool bVideoWasShown = SkillDetails && SkillDetails->IsVideoShown();
    bool bSwapDue = false;
    // A swap needs something already shown to fade from, a different index, and both panes and the
    // animation bound. Refreshing the same entry therefore updates it in place.
    if (Index != FocusedIndex && bDetailShown && SwapSpeed > 0.0f && SkillDetails && SkillDetailsGhost && DetailSwap)
    {
        // If a swap is still running, the ghost keeps its contents rather than changing in the
        // middle of the fade.
        if (!IsAnimationPlaying(DetailSwap))
        {
            // FocusedView still holds the previous entry here. It is a copy, so it stays valid
            // even when the rows behind EntryViews have been rebuilt, and it must be used before
            // it is overwritten below.
            FillDetailPanel(FocusedView, SkillDetailsGhost, ItemDetailsGhost);
        }
        bSwapDue = true;
    }
    FocusedIndex = Index;
    FocusedView = EntryViews[Index];
    FillDetailPanel(FocusedView, SkillDetails, ItemDetails);
    // SkillDetails needs no null check: bVideoWasShown can be true only when it is set.
    if (bVideoWasShown && !SkillDetails->IsVideoShown())
    {
        OnDetailVideoToggled(false);
    }
    bDetailShown = true;
    if (bSwapDue)
    {
        // Played after both panes are filled, so the first frame already shows the old entry in
        // the ghost and the new one in the main pane.
        PlayAnimation(DetailSwap, 0.0f, 1, EUMGSequencePlayMode::Forward, SwapSpeed);
    }
    UpdateBuyBoxes(&FocusedView);
    OnFocusedEntryChanged(FocusedView);
}

// Fills either the main pair of panes or the ghost pair. A skill uses the skill pane and each
// other kind the item pane, and the unused one is collapsed.
void UStageShopWidget::FillDetailPanel(const StageShopEntryView& View, USkillDescriptionWidget* SkillPane,
                                       UInnerPowerDescriptionUI* ItemPane)
{
    const bool bSkill = View.Kind == EStageShopEntryKind::Skill;
    SetVisibleOrCollapsed(SkillPane, bSkill);
    SetVisibleOrCollapsed(ItemPane, !bSkill);
    if (!bSkill && ItemPane)
    {
        ItemPane->ShowItem(
            MakeItemDetailView(View, UStageRunSubsystem::GetShopLeveledItemDisplay(View.Kind, View.CurrentLevel)));
    }
    if (bSkill && SkillPane)
    {
        SkillPane->Show(View.ItemTag);
        // A sold skill loses its icon highlight.
        SkillPane->SetIconHighlighted(!View.bSold);
        SkillPane->ShowNoSkillInfo(false);
    }
    // The main pane (also when unbound) keeps the video hint; a ghost pane never shows a video.
    if (SkillPane == SkillDetails)
    {
        if (!bSkill && SkillPane)
        {
            // An item has no video, so one left open by the previous skill is ended here.
            SkillPane->SetVideoShown(false);
        }
        UpdateVideoHint(View);
    }
    else if (SkillPane)
    {
        SkillPane->SetVideoShown(false);
    }
}

// Asks the pane whether it has a video, so the pane must already show View when this is called.
void UStageShopWidget::UpdateVideoHint(const StageShopEntryView& View)
{
    const bool bHasVideo = View.Kind == EStageShopEntryKind::Skill && SkillDetails && SkillDetails->HasVideo();
    SetVisibleOrCollapsed(VideoHint, bHasVideo);
    if (bHasVideo && VideoHintText)
    {
        // The label names what the input will do next, hence the close text while the video is
        // shown.
        VideoHintText->SetText(SkillDetails->IsVideoShown() ? CloseVideoLabel : ViewVideoLabel);
    }
}

// Returns false when the focused entry has no video to toggle, so the caller can tell whether the
// input was used.
bool UStageShopWidget::ToggleDetailVideo()
{
    if (!EntryViews.IsValidIndex(FocusedIndex) || EntryViews[FocusedIndex].Kind != EStageShopEntryKind::Skill ||
        !SkillDetails || !SkillDetails->HasVideo())
    {
        return false;
    }
    SkillDetails->SetVideoShown(!SkillDetails->IsVideoShown());
    // The hint and the event read the state back from the pane after the change instead of
    // assuming that it took effect.
    UpdateVideoHint(EntryViews[FocusedIndex]);
    OnDetailVideoToggled(SkillDetails->IsVideoShown());
    return true;
}

UScrollBox* UStageShopWidget::GetDetailsScrollBox() const
{
    UScrollBox* Scroll = SkillDetails ? FirstScrollBoxAbove(SkillDetails->SkillDescription) : nullptr;
    // Gives the box only when there is more than one unit to scroll, the same threshold that
    // ComputeScrollThumb uses for the list.
    return Scroll && Scroll->GetScrollOffsetOfEnd() > 1.0f ? Scroll : nullptr;
}

// ---- The list scroll bar --------------------------------------------------------------------------

void UStageShopWidget::UpdateListScrollBar()
{
    // Size and position can be set directly only on canvas slots, so a track or thumb placed in
    // another kind of panel leaves the bar untouched.
    UCanvasPanelSlot* TrackSlot = ListScrollTrack ? Cast<UCanvasPanelSlot>(ListScrollTrack->Slot) : nullptr;
    UCanvasPanelSlot* ThumbSlot = ListScrollThumb ? Cast<UCanvasPanelSlot>(ListScrollThumb->Slot) : nullptr;
    const UScrollBox* ListScroll = FirstScrollBoxAbove(EntryList);
    if (!TrackSlot || !ThumbSlot || !ListScroll)
    {
        return;
    }
    const FVector2D TrackSize = TrackSlot->GetSize();
    const StageShopScrollThumb Thumb =
        ComputeScrollThumb(static_cast<float>(TrackSize.Y), static_cast<float>(ListScroll->ViewportSize.Y),
                           ListScroll->GetScrollOffset(), ListScroll->GetScrollOffsetOfEnd(), MinListScrollThumbHeight);
    SetVisibleOrCollapsed(ListScrollTrack, Thumb.bVisible);
    SetVisibleOrCollapsed(ListScrollThumb, Thumb.bVisible);
    if (!Thumb.bVisible)
    {
        return;
    }
    // Both positions are of the slots' alignment points: go through the top edges.
    const double TrackTop = TrackSlot->GetPosition().Y - TrackSlot->Alignment.Y * TrackSize.Y;
    // Assumes that both slots share the same anchors. Track at (900, 100), aligned (0.5, 0), size
    // 8 by 400: its left edge is 896 and its top 100. A thumb 100 high with Top 150, aligned (0.5,
    // 0.5), then goes to (896 + 4, 100 + 150 + 50) = (900, 300).
    const FVector2D Size(TrackSize.X, Thumb.Height);
    const FVector2D Position(TrackSlot->GetPosition().X - TrackSlot->Alignment.X * TrackSize.X +
                                 ThumbSlot->Alignment.X * Size.X,
                             TrackTop + Thumb.Top + ThumbSlot->Alignment.Y * Size.Y);
    // Size and position are written only when they differ, which spares a layout pass when nothing
    // has moved.
    if (!ThumbSlot->GetSize().Equals(Size, 0.0001))
    {
        ThumbSlot->SetSize(Size);
    }
    if (!ThumbSlot->GetPosition().Equals(Position, 0.0001))
    {
        ThumbSlot->SetPosition(Position);
    }
}

// ---- Content's events -----------------------------------------------------------------------------

void UStageShopWidget::OnTabChanged(EStageShopTab NewTab, bool bEmpty)
{
    // A script handler comes first and the native implementation runs if there was none; the next
    // two events work the same way.
    if (!DispatchScriptEvent(this, TEXT("OnTabChanged"), NewTab, bEmpty))
    {
        OnTabChanged_Implementation(NewTab, bEmpty);
    }
}

void UStageShopWidget::OnFocusedEntryChanged(const StageShopEntryView& EntryView)
{
    if (!DispatchScriptEvent(this, TEXT("OnFocusedEntryChanged"), EntryView))
    {
        OnFocusedEntryChanged_Implementation(EntryView);
    }
}

void UStageShopWidget::OnDetailVideoToggled(bool bVisible)
{
    if (!DispatchScriptEvent(this, TEXT("OnDetailVideoToggled"), bVisible))
    {
        OnDetailVideoToggled_Implementation(bVisible);
    }
}

// ---- Input glyphs and devices ---------------------------------------------------------------------

void UStageShopWidget::RefreshInputGlyphs()
{
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    const TPair<UImage*, const UInputAction*> Glyphs[] = {
        {PermanentBuyGlyph, Settings ? Settings->GetShopPermanentBuyInputAction() : nullptr},
        {TemporaryBuyGlyph, Settings ? Settings->GetShopTemporaryBuyInputAction() : nullptr},
        {BackGlyph, BackInputAction},
        {ScrollGlyph, ScrollInputAction}};
    // Each glyph is looked up afresh, and one without a prompt image is hidden rather than left
    // showing an old one. ScrollGlyph is the exception: its visibility is not touched here, and
    // bScrollGlyphAvailable records the outcome instead.
    for (const auto& [Glyph, Action] : Glyphs)
    {
        TArray<const InputRichImageRow*> Rows;
        if (Glyph && InputPromptAsset && Action)
        {
            InputPromptAsset->LookupInputActionImages(Action->GetFName(), Rows);
        }
        const bool bFound = !Rows.IsEmpty();
        // Comes before the null check so that an unbound ScrollGlyph also sets the flag, to false.
        if (Glyph == ScrollGlyph)
        {
            bScrollGlyphAvailable = bFound;
        }
        if (!Glyph)
        {
            continue;
        }
        if (bFound)
        {
            // When several images match, the last row is used.
            const FSlateBrush& Found = Rows.Last()->Brush;
            // The height is the designer's and is kept, while the width follows the new image. A
            // glyph of 60 by 40 given a 128 by 64 image has an aspect of 2 and becomes 80 by 40.
            // As the height stays the same, repeated device changes do not make the size drift.
            const FVector2D Kept = Glyph->Brush.ImageSize;
            double Aspect = 0.0;
            if (Found.ImageSize.X > 0.0 && Found.ImageSize.Y > 0.0)
            {
                Aspect = Found.ImageSize.X / Found.ImageSize.Y;
            }
            else if (const UTexture2D* Texture = Cast<UTexture2D>(Found.GetResourceObject());
                     Texture && Texture->GetSizeY() >= 1)
            {
                Aspect = static_cast<double>(Texture->GetSizeX()) / Texture->GetSizeY();
            }
            // A copy, so that resizing does not alter the brush in the shared prompt asset.
            FSlateBrush Brush = Found;
            // With no usable proportions the old size is kept whole.
            Brush.ImageSize = Aspect > 0.0 ? FVector2D(Kept.Y * Aspect, Kept.Y) : Kept;
            Glyph->SetBrush(Brush);
        }
        if (Glyph != ScrollGlyph)
        {
            SetVisibleOrCollapsed(Glyph, bFound);
        }
    }
}

void UStageShopWidget::ApplyPlayerInputType(EInputType InputType)
{
    UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetWorld() ? GetWorld()->GetGameInstance() : nullptr);
    if (!Game)
    {
        return;
    }
    // The game distinguishes just two types here, so mouse input counts as Keyboard. Switching
    // between mouse and keyboard therefore causes no broadcast.
    const EPlayerInputType Type = InputType == EInputType::Gamepad ? EPlayerInputType::Gamepad : EPlayerInputType::Keyboard;
    if (Game->GetPlayerInputType() != Type)
    {
        Game->SetPlayerInputType(Type);
        Game->BroadcastInputTypeUpdated(Type);
    }
}

void UStageShopWidget::SetMouseCursorShown(bool bShown)
{
    APlayerController* Controller = GetOwningPlayerController();
    if (!Controller)
    {
        return;
    }
    Controller->bShowMouseCursor = bShown;
    Controller->CurrentMouseCursor = bShown ? Controller->DefaultMouseCursor : EMouseCursor::None;
    // Re-placing the mouse where it is makes the widgets under it see it again; then the
    // application takes the cursor the controller now asks for.
    float X = 0.0f;
    float Y = 0.0f;
    // Fails when there is no mouse position to read, and then the mouse is not moved.
    if (Controller->GetMousePosition(X, Y))
    {
        Controller->SetMouseLocation(FMath::RoundToInt(X), FMath::RoundToInt(Y));
    }
    if (FSlateApplication::IsInitialized())
    {
        FSlateApplication::Get().QueryCursor();
    }
}

void UStageShopWidget::HandleNavigationInputTypeChanged(EInputType OldType, EInputType NewType)
{
    (void)OldType;
    HandleInputTypeChanged(NewType);
}

void UStageShopWidget::HandleInputTypeChanged(EInputType InputType)
{
    // None names no device, so cursor, input type and glyphs stay as they were.
    if (InputType == EInputType::None)
    {
        return;
    }
    // Keyboard and gamepad both hide the cursor, although the game input type set next tells those
    // two apart and not keyboard from mouse.
    SetMouseCursorShown(InputType == EInputType::Mouse);
    ApplyPlayerInputType(InputType);
    RefreshInputGlyphs();
}

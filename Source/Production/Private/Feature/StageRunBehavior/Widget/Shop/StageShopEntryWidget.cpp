/*
 * Draws one shop entry card from a StageShopEntryView and animates its focus, new badge and pips.
 * SetView stores the view and then runs the Apply steps, which read only that stored copy, before
 * it raises the script events. Navigation moves the card in and out of focus: the next pip is
 * previewed and the landing flash played only once the focus-in animation has ended or proved to
 * be absent. The flags bFocused, bPipPreviewReady and bLandFlashPending carry that state between
 * the navigation calls and the animation callback, and RefreshPips must run after they change.
 */
#include "Feature/StageRunBehavior/Widget/Shop/StageShopEntryWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/BoxSlot.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Engine/Texture2D.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopPipWidget.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_ENUM(EStageShopDesignPreview, "/Script/Production")
{
    Enum.Value(EStageShopDesignPreview::None, "None");
    Enum.Value(EStageShopDesignPreview::New, "New");
    Enum.Value(EStageShopDesignPreview::CannotAfford, "CannotAfford");
    Enum.Value(EStageShopDesignPreview::OwnedThisRun, "OwnedThisRun");
    Enum.Value(EStageShopDesignPreview::Sold, "Sold");
    Enum.Value(EStageShopDesignPreview::StackNext, "StackNext");
    Enum.Value(EStageShopDesignPreview::StackMaxed, "StackMaxed");
    Enum.Value(EStageShopDesignPreview::ElixirLeft, "ElixirLeft");
}

// The four Handle functions carry no script flags but still need registering, because dynamic
// delegates bind to them by name. View and Pips are transient: they are rebuilt at run time and
// not saved with the asset.
IMPLEMENT_CLASS(UStageShopEntryWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Icon);
    REFLECT_PROPERTY(Class, IconFrame);
    REFLECT_PROPERTY(Class, CardImage);
    REFLECT_PROPERTY(Class, FocusFrame);
    REFLECT_PROPERTY(Class, NewBadge);
    REFLECT_PROPERTY(Class, PipBox);
    REFLECT_PROPERTY(Class, KindText);
    REFLECT_PROPERTY(Class, PriceText);
    REFLECT_PROPERTY(Class, ProgressBar);
    REFLECT_PROPERTY(Class, PermanentPriceText);
    REFLECT_PROPERTY(Class, TemporaryPriceText);
    REFLECT_PROPERTY(Class, PermanentPriceBox);
    REFLECT_PROPERTY(Class, TemporaryPriceBox);
    REFLECT_PROPERTY(Class, LevelText);
    REFLECT_PROPERTY(Class, LevelFromText);
    REFLECT_PROPERTY(Class, LevelArrow);
    REFLECT_PROPERTY(Class, LevelToText);
    REFLECT_PROPERTY(Class, PipText);
    REFLECT_PROPERTY(Class, LeftText);
    REFLECT_PROPERTY(Class, SoldBadge);
    REFLECT_PROPERTY(Class, OwnedThisRunBadge);
    REFLECT_PROPERTY(Class, FocusIn);
    REFLECT_PROPERTY(Class, FocusOut);
    REFLECT_PROPERTY(Class, NewFade);
    REFLECT_PROPERTY(Class, PurchaseFlash);
    REFLECT_PROPERTY(Class, FocusLandFlash);
    REFLECT_PROPERTY(Class, CardDefaultTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, CardSoldTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, IgniteIconFrameTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, InstantIconFrameTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, IgniteSoldIconFrameTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, InstantSoldIconFrameTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, IgniteIconScale, CPF_Edit);
    REFLECT_PROPERTY(Class, StackIconSize, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillIconSize, CPF_Edit);
    REFLECT_PROPERTY(Class, RevivePointIconSize, CPF_Edit);
    REFLECT_PROPERTY(Class, PipClass, CPF_Edit);
    REFLECT_PROPERTY(Class, PriceColor, CPF_Edit);
    REFLECT_PROPERTY(Class, PriceTooExpensiveColor, CPF_Edit);
    REFLECT_PROPERTY(Class, SoldNameColor, CPF_Edit);
    REFLECT_PROPERTY(Class, SoldIconOpacity, CPF_Edit);
    REFLECT_PROPERTY(Class, DesignPreview, CPF_Edit);
    REFLECT_PROPERTY(Class, View, CPF_Transient);
    REFLECT_PROPERTY(Class, Pips, CPF_Transient);
    REFLECT_FUNCTION(Class, GetView, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetView, {"InView"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleNavButtonPressed);
    REFLECT_FUNCTION(Class, HandleNavButtonReleased);
    REFLECT_FUNCTION(Class, HandleFocusInFinished);
    REFLECT_FUNCTION(Class, HandleNewFadeFinished);
    REFLECT_FUNCTION(Class, OnViewChanged, {"InView"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnSoldChanged, {"bSold"}, FUNC_BlueprintEvent);
}

namespace
{
// A missing animation and one of zero length are treated alike, so callers don't wait on a finish
// callback for an animation with nothing to play.
bool HasLength(const UWidgetAnimation* Animation)
{
    return Animation && Animation->GetLength() > 0.0f;
}

// Empty text collapses the block, so a caller hides a line simply by passing an empty value.
void SetTextOrCollapse(UTextBlock* Text, const FText& Value)
{
    if (Text)
    {
        Text->SetText(Value);
        SetVisibleOrCollapsed(Text, !Value.IsEmpty());
    }
}

void SetOpacity(UWidget* Widget, float Opacity)
{
    if (Widget)
    {
        Widget->SetRenderOpacity(Opacity);
    }
}
} // namespace

void UStageShopEntryWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (Icon)
    {
        DefaultIconSize = Icon->Brush.ImageSize;
    }
    if (LabelText)
    {
        // Taken before any view is applied, because SetView recolours the label of a sold entry
        // and needs the authored colour to restore it.
        DefaultLabelColor = LabelText->ColorAndOpacity;
    }
}

void UStageShopEntryWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (NavButton)
    {
        // AddUnique keeps a repeated construct from binding the button twice, which would
        // broadcast each press twice.
        NavButton->OnPressed.AddUniqueDynamic(this, &UStageShopEntryWidget::HandleNavButtonPressed);
        NavButton->OnReleased.AddUniqueDynamic(this, &UStageShopEntryWidget::HandleNavButtonReleased);
    }
}

void UStageShopEntryWidget::HandleNavButtonPressed()
{
    OnButtonPressed.Broadcast();
}

void UStageShopEntryWidget::HandleNavButtonReleased()
{
    OnButtonReleased.Broadcast();
}

void UStageShopEntryWidget::SetView(const StageShopEntryView& InView)
{
    // Must be worked out before View is overwritten. The first view always counts as a change, so
    // scripts get an initial OnSoldChanged even for an unsold entry.
    const bool bSoldChangeDue = !bHasView || View.bSold != InView.bSold;
    View = InView;
    bHasView = true;
    SetEntry(View.Label, View.Detail);

    ApplyIcon();
    if (CardImage)
    {
        // Falls back to the default card when no sold texture is set, so a sold entry never loses
        // its background for lack of sold art.
        UTexture2D* Card = View.bSold && CardSoldTexture ? CardSoldTexture : CardDefaultTexture;
        CardImage->SetBrushFromTexture(Card);
    }
    if (KindText)
    {
        // Any other kind, skills included, yields empty text, which collapses the line.
        const FText Kind = View.Kind == EStageShopEntryKind::RevivePoint   ? NSLOCTEXT("StageShopEntry", "KindRevive", "Revive")
                           : View.Kind == EStageShopEntryKind::IgniteStack ? NSLOCTEXT("StageShopEntry", "KindIgnite", "Ignite")
                                                                            : FText::GetEmpty();
        SetTextOrCollapse(KindText, Kind);
    }
    ApplyPrices();
    ApplyLevelLine();
    ApplyPips();

    SetTextOrCollapse(LeftText, View.LeftText);
    SetVisibleOrCollapsed(SoldBadge, View.bSold);
    SetVisibleOrCollapsed(OwnedThisRunBadge, View.bOwnedThisRun);
    SetVisibleOrCollapsed(FocusFrame, bFocused);
    if (ProgressBar)
    {
        // A maximum below 1 gives an empty bar and avoids dividing by zero. Otherwise 3 of 4 gives
        // 0.75, and 6 of 4 is clamped to 1.
        ProgressBar->SetPercent(View.ProgressMax < 1 ? 0.0f
                                                     : FMath::Clamp(static_cast<float>(View.ProgressCurrent) /
                                                                        static_cast<float>(View.ProgressMax),
                                                                    0.0f, 1.0f));
    }
    if (LabelText)
    {
        LabelText->SetColorAndOpacity(View.bSold ? SoldNameColor : DefaultLabelColor);
    }
    const float Opacity = View.bSold ? SoldIconOpacity : 1.0f;
    // The casts give the list a single element type. Entries may be null, which SetOpacity skips.
    // Unsold entries are set back to 1, so a reused card doesn't stay dimmed.
    for (UWidget* Widget : {static_cast<UWidget*>(Icon), static_cast<UWidget*>(IconFrame),
                            static_cast<UWidget*>(LevelText), static_cast<UWidget*>(LevelFromText),
                            static_cast<UWidget*>(LevelArrow), static_cast<UWidget*>(LevelToText)})
    {
        SetOpacity(Widget, Opacity);
    }
    ApplyNewBadge();

    // Raised last, when every part of the card already matches the view, so script changes are not
    // overwritten by the steps above.
    OnViewChanged(View);
    if (bSoldChangeDue)
    {
        OnSoldChanged(View.bSold);
    }
}

void UStageShopEntryWidget::ApplyIcon()
{
    const bool bSkill = View.Kind == EStageShopEntryKind::Skill;
    // Stays None for other kinds, and for a skill whose manager or info can't be found. Such an
    // entry gets no frame and the normal scale.
    ESkillType SkillType = ESkillType::None;
    if (bSkill)
    {
        const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
        const USkillInfo* Info = Skills ? Skills->GetSkillInfo(View.ItemTag) : nullptr;
        SkillType = Info ? Info->GetSkillType() : ESkillType::None;
    }
    if (Icon)
    {
        // The level-specific row icon wins. If there is none, or it is not a 2D texture, the cast
        // gives null and the view's own icon is used.
        UTexture2D* Texture =
            Cast<UTexture2D>(UStageRunSubsystem::GetShopLeveledItemDisplay(View.Kind, View.CurrentLevel).RowIcon);
        Icon->SetBrushResourceObject(Texture ? Texture : View.Icon);
        const FVector2D Size = bSkill                                             ? SkillIconSize
                               : View.Kind == EStageShopEntryKind::RevivePoint ? RevivePointIconSize
                                                                                : StackIconSize;
        if (!Icon->Brush.ImageSize.Equals(Size))
        {
            Icon->SetDesiredSizeOverride(Size);
        }
    }
    if (IconFrame)
    {
        // A null frame is assigned on purpose further down: it clears the frame left by an earlier
        // view when this entry has none.
        UTexture2D* Frame = nullptr;
        if (bSkill && (SkillType == ESkillType::Instant || SkillType == ESkillType::Passive))
        {
            Frame = View.bSold && InstantSoldIconFrameTexture ? InstantSoldIconFrameTexture : InstantIconFrameTexture;
        }
        else if (bSkill && SkillType == ESkillType::IgniteSkill)
        {
            Frame = View.bSold && IgniteSoldIconFrameTexture ? IgniteSoldIconFrameTexture : IgniteIconFrameTexture;
        }
        IconFrame->SetBrushResourceObject(Frame);
    }
    // The scale is written on every pass, including 1, so a card that last showed an ignite skill
    // doesn't keep its scale. The centred pivot makes icon and frame scale about the same relative
    // point.
    const float Scale = bSkill && SkillType == ESkillType::IgniteSkill ? IgniteIconScale : 1.0f;
    for (UImage* Image : {Icon, IconFrame})
    {
        if (Image)
        {
            Image->SetRenderTransformPivot(FVector2D(0.5, 0.5));
            Image->SetRenderScale(FVector2D(Scale, Scale));
        }
    }
}

void UStageShopEntryWidget::ApplyPrices()
{
    // A sold entry shows no price: the empty texts collapse the price blocks, and the boxes around
    // them are collapsed below.
    const FText Permanent = View.bSold ? FText::GetEmpty() : View.PermanentPriceText;
    const FText Temporary = View.bSold ? FText::GetEmpty() : View.TemporaryPriceText;
    const FLinearColor PermanentColor = View.bPermanentCoveredByRunXP ? PriceColor : PriceTooExpensiveColor;
    // Both blocks show the permanent price, so a layout may contain either one; a null block is
    // skipped.
    for (UTextBlock* Text : {PriceText, PermanentPriceText})
    {
        SetTextOrCollapse(Text, Permanent);
        if (Text)
        {
            Text->SetColorAndOpacity(PermanentColor);
        }
    }
    SetTextOrCollapse(TemporaryPriceText, Temporary);
    if (TemporaryPriceText)
    {
        TemporaryPriceText->SetColorAndOpacity(View.bTemporaryCoveredByRunXP ? PriceColor : PriceTooExpensiveColor);
    }
    // SelfHitTestInvisible keeps the box itself out of hit testing while its children can still be
    // hit.
    SetVisibleOrCollapsed(PermanentPriceBox, !View.bSold, ESlateVisibility::SelfHitTestInvisible);
    SetVisibleOrCollapsed(TemporaryPriceBox, View.bTemporaryOffered && !View.bSold,
                          ESlateVisibility::SelfHitTestInvisible);
}

void UStageShopEntryWidget::ApplyLevelLine()
{
    // Only ignite stacks have a level line. All four parts are collapsed for other kinds, in case
    // the card showed a stack before.
    if (View.Kind != EStageShopEntryKind::IgniteStack)
    {
        for (UWidget* Widget : {static_cast<UWidget*>(LevelText), static_cast<UWidget*>(LevelFromText),
                                static_cast<UWidget*>(LevelArrow), static_cast<UWidget*>(LevelToText)})
        {
            SetVisibleOrCollapsed(Widget, false);
        }
        return;
    }
    // Without both split blocks the layout falls back to the single preformatted line.
    if (!LevelFromText || !LevelToText)
    {
        SetTextOrCollapse(LevelText, View.LevelText);
        return;
    }
    // The split line: current stack count, arrow, next count.
    const bool bFrom = !View.LevelText.IsEmpty() && View.CurrentLevel != -1;
    // A sold stack shows its prepared level text instead of the bare number.
    LevelFromText->SetText(View.bSold ? View.LevelText : FText::AsNumber(View.CurrentLevel));
    SetVisibleOrCollapsed(LevelFromText, bFrom);
    // The arrow and next level need a visible current level as well as a next one, so the arrow
    // never points from nothing.
    const bool bTo = bFrom && View.NextLevel != -1;
    SetVisibleOrCollapsed(LevelArrow, bTo);
    SetVisibleOrCollapsed(LevelToText, bTo);
    // Marks the purchase that fills the last pip: with PipFilled 2, PipCount 3 and NextLevel 3 it
    // reads "3 (Maxed)". Widening to 64 bits keeps the +1 from overflowing.
    LevelToText->SetText(static_cast<int64>(View.PipFilled) + 1 == View.PipCount
                             ? FText::Format(NSLOCTEXT("StageShopEntry", "StackNextMaxed", "{0} (Maxed)"), View.NextLevel)
                             : FText::AsNumber(View.NextLevel));
    SetVisibleOrCollapsed(LevelText, false);
}

void UStageShopEntryWidget::ApplyPips()
{
    const bool bNoPipText = View.bSold || View.PipCount < 1 || View.Kind == EStageShopEntryKind::IgniteStack;
    SetTextOrCollapse(PipText, bNoPipText ? FText::GetEmpty() : View.PipText);

    // Pips need a skill entry, a pip class and a box to hold them. Otherwise the box collapses and
    // the existing pips are kept for a later skill view.
    const bool bShowPips = View.Kind == EStageShopEntryKind::Skill && PipClass.Get() && PipBox;
    SetVisibleOrCollapsed(PipBox, bShowPips, ESlateVisibility::SelfHitTestInvisible);
    if (!bShowPips)
    {
        return;
    }
    const int32 Count = FMath::Max(View.PipCount, 0);
    // Pip widgets are rebuilt only when their number changes. A purchase that merely fills one
    // more reuses them, and RefreshPips updates their state.
    if (Count != CachedPipCount)
    {
        PipBox->ClearChildren();
        Pips.Reset();
        for (int32 Index = 0; Index < Count; ++Index)
        {
            UStageShopPipWidget* Pip = CreateWidget<UStageShopPipWidget>(this, PipClass.Get());
            if (!Pip)
            {
                // A pip that could not be created is skipped, so Pips can hold fewer widgets than
                // Count.
                continue;
            }
            Pip->bFilled = Index < View.PipFilled;
            if (UBoxSlot* BoxSlot = Cast<UBoxSlot>(PipBox->AddChild(Pip)))
            {
                BoxSlot->SetVerticalAlignment(VAlign_Center);
            }
            Pips.Add(Pip);
        }
        CachedPipCount = Count;
    }
    RefreshPips();
}

void UStageShopEntryWidget::RefreshPips()
{
    // A preview needs focus, a finished focus-in and at least one empty pip. With PipFilled 2 of
    // 5, pips 0 and 1 are filled and pip 2 is previewed; at 5 of 5 none is.
    const bool bPreviewAllowed = bFocused && bPipPreviewReady && View.PipFilled < View.PipCount;
    for (int32 Index = 0; Index < Pips.Num(); ++Index)
    {
        UStageShopPipWidget* Pip = Pips[Index];
        if (!Pip)
        {
            continue;
        }
        Pip->SetFilled(Index < View.PipFilled);
        // Written for every pip, so the one previewed before is cleared when the fill moves on or
        // focus is lost. The image and animation calls come after both flags are set.
        Pip->bPreview = bPreviewAllowed && Index == View.PipFilled;
        Pip->RefreshPipImage();
        Pip->UpdatePreviewAnimation();
    }
}

void UStageShopEntryWidget::ApplyNewBadge()
{
    const bool bShown = View.bNew && !View.bSold;
    // The previous state is read before being replaced, because the fade must run only on the
    // change from shown to hidden.
    const bool bWasShown = bNewShown;
    bNewShown = bShown;
    if (bWasShown && !bShown)
    {
        // Just bought: the badge fades out once.
        if (NewFade && NewBadge)
        {
            FWidgetAnimationDynamicEvent Finished;
            Finished.BindDynamic(this, &UStageShopEntryWidget::HandleNewFadeFinished);
            // Clearing earlier bindings keeps the handler from being bound twice. It drops every
            // finish binding this widget has on NewFade, so any other listener would be lost too.
            UnbindAllFromAnimationFinished(NewFade);
            BindToAnimationFinished(NewFade, Finished);
            PlayAnimation(NewFade);
        }
        else
        {
            SetVisibleOrCollapsed(NewBadge, false);
        }
        return;
    }
    // Another view may arrive during the fade. Returning here keeps it from collapsing the badge
    // at once and cutting the fade short; HandleNewFadeFinished does the collapsing.
    if (NewFade && IsAnimationPlaying(NewFade))
    {
        return;
    }
    SetVisibleOrCollapsed(NewBadge, bShown);
}

void UStageShopEntryWidget::HandleNewFadeFinished()
{
    UnbindAllFromAnimationFinished(NewFade);
    SetVisibleOrCollapsed(NewBadge, false);
}

// A script override replaces the native implementation, which runs only when the dispatch reports
// that no script handled the event.
void UStageShopEntryWidget::OnViewChanged(const StageShopEntryView& InView)
{
    if (!DispatchScriptEvent(this, TEXT("OnViewChanged"), InView))
    {
        OnViewChanged_Implementation(InView);
    }
}

void UStageShopEntryWidget::OnSoldChanged(bool bSold)
{
    if (!DispatchScriptEvent(this, TEXT("OnSoldChanged"), bSold))
    {
        OnSoldChanged_Implementation(bSold);
    }
}

void UStageShopEntryWidget::OnNavigatedTo_Implementation()
{
    Super::OnNavigatedTo_Implementation();
    // Must be read before bFocused is set: only a card that was not yet focused earns the landing
    // flash, so navigating again to the same card doesn't repeat it.
    bLandFlashPending = !bFocused;
    bFocused = true;
    // Withholds the preview until the focus-in is over, and the RefreshPips call below removes one
    // that is already showing.
    bPipPreviewReady = false;
    SetVisibleOrCollapsed(FocusFrame, true);
    RefreshPips();
    // With no focus-in to wait for, the flash and the pip preview happen at once, in place of the
    // callback.
    if (!HasLength(FocusIn))
    {
        if (bLandFlashPending && FocusLandFlash)
        {
            PlayAnimation(FocusLandFlash);
        }
        bLandFlashPending = false;
        bPipPreviewReady = true;
        RefreshPips();
        return;
    }
    // Stops a focus-out still running from a quick move away and back, so that the two don't play
    // together.
    if (FocusOut)
    {
        StopAnimation(FocusOut);
    }
    FWidgetAnimationDynamicEvent Finished;
    Finished.BindDynamic(this, &UStageShopEntryWidget::HandleFocusInFinished);
    // Leaves exactly one finish binding, even if the card is navigated to again before the
    // animation ends.
    UnbindAllFromAnimationFinished(FocusIn);
    BindToAnimationFinished(FocusIn, Finished);
    PlayAnimation(FocusIn);
}

void UStageShopEntryWidget::HandleFocusInFinished()
{
    UnbindAllFromAnimationFinished(FocusIn);
    // Focus may have left before the callback arrived; a preview or flash must not start on an
    // unfocused card.
    if (!bFocused)
    {
        return;
    }
    bPipPreviewReady = true;
    RefreshPips();
    if (bLandFlashPending && FocusLandFlash)
    {
        PlayAnimation(FocusLandFlash);
    }
    bLandFlashPending = false;
}

// Builds one line of debug text on top of the base class's. An ignite stack might add "
// item=IgniteStack state=Available permanent=120 temporary=- pips=1/3 new focused".
FString UStageShopEntryWidget::DescribeForDump() const
{
    if (!bHasView)
    {
        return Super::DescribeForDump() + TEXT(" no view");
    }
    // Strips the enum type prefix, so "EStageShopEntryState::Owned" is printed as "Owned".
    const auto Name = [](const FString& Value, const TCHAR* Prefix)
    {
        FString Out = Value;
        Out.RemoveFromStart(Prefix);
        return Out;
    };
    // Negative means no price and prints as "-". The call below passes -1 when no temporary offer
    // exists, which hides whatever TemporaryPrice holds.
    const auto Price = [](int32 Value) { return Value < 0 ? FString(TEXT("-")) : FString::FromInt(Value); };
    const FString Item = View.Kind == EStageShopEntryKind::Skill ? View.ItemTag.ToString()
                                                                 : Name(UEnum::GetValueAsString(View.Kind), TEXT("EStageShopEntryKind::"));
    return Super::DescribeForDump() +
           FString::Printf(TEXT(" item=%s state=%s permanent=%s temporary=%s pips=%d/%d%s%s"), *Item,
                           *Name(UEnum::GetValueAsString(View.State), TEXT("EStageShopEntryState::")),
                           *Price(View.PermanentPrice), *Price(View.bTemporaryOffered ? View.TemporaryPrice : -1),
                           View.PipFilled, View.PipCount, View.bNew ? TEXT(" new") : TEXT(""),
                           bFocused ? TEXT(" focused") : TEXT(""));
}

void UStageShopEntryWidget::OnNavigatedFrom_Implementation()
{
    Super::OnNavigatedFrom_Implementation();
    // The flags are cleared before RefreshPips runs, since it reads them to decide whether a pip
    // is still previewed.
    bFocused = false;
    bPipPreviewReady = false;
    bLandFlashPending = false;
    if (FocusLandFlash)
    {
        StopAnimation(FocusLandFlash);
    }
    if (FocusIn)
    {
        // Unbinding comes before the animation is stopped, so leaving early doesn't call
        // HandleFocusInFinished.
        UnbindAllFromAnimationFinished(FocusIn);
    }
    SetVisibleOrCollapsed(FocusFrame, false);
    RefreshPips();
    if (FocusOut)
    {
        if (FocusIn)
        {
            // FocusIn ends before FocusOut starts, so the two never run at once on the card.
            StopAnimation(FocusIn);
        }
        PlayAnimation(FocusOut);
    }
}

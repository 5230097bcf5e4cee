/*
 * Shows codex unveilings and stage unlocks one at a time as on-screen notices. Source events
 * become entries in NoticeQueue; ShowNextNotice takes one and loads its icon if it has one, then
 * PresentNotice fills the widgets and starts a timer. FinishNotice, reached from that timer or
 * from the end of the fade-out, moves on to the next entry, after a gap if one is set. While the
 * controller hides all widgets, only forced notices are taken, and the widget is reattached at
 * RaisedZOrder to show them. bShowingNotice covers the icon load as well as the display, so no
 * second notice starts meanwhile.
 */
#include "Feature/Player/Controller/Widget/CodexTooltipHUD.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/GameViewportSubsystem.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/SizeBox.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Materials/MaterialInterface.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/StreamableManager.h"

IMPLEMENT_CLASS(UCodexTooltipHUD, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Icon, Bound);
    REFLECT_PROPERTY(Class, Name, Bound);
    REFLECT_PROPERTY(Class, NoticeFrame, Bound);
    REFLECT_PROPERTY(Class, NoticeBorder, Bound);
    REFLECT_PROPERTY(Class, NoticeFrameBox, Bound);
    REFLECT_PROPERTY(Class, PlayFadeOut, Bound);
    REFLECT_PROPERTY(Class, NoticeSeconds, Edit);
    REFLECT_PROPERTY(Class, NoticeGapSeconds, Edit);
    REFLECT_PROPERTY(Class, NoticeStallSeconds, Edit);
    REFLECT_PROPERTY(Class, ShopCardSize, Edit);
    REFLECT_PROPERTY(Class, ShopGlyphSize, Edit);
    REFLECT_PROPERTY(Class, ShopItemIconSize, Edit);
    REFLECT_PROPERTY(Class, IgniteNoticeBackground, Edit);
    REFLECT_PROPERTY(Class, IgniteNoticeBorder, Edit);
    REFLECT_PROPERTY(Class, InstantNoticeBackground, Edit);
    REFLECT_PROPERTY(Class, InstantNoticeBorder, Edit);
    REFLECT_PROPERTY(Class, IgniteNoticeBackgroundScale, Edit);
    REFLECT_PROPERTY(Class, InstantNoticeBackgroundScale, Edit);
    REFLECT_FUNCTION(Class, OnCodexStateChanged, {"CodexTag", "OldCodexState", "NewCodexState"});
    REFLECT_FUNCTION(Class, OnUnlockAnnounced, {"Notice"});
    REFLECT_FUNCTION(Class, OnHideAllWidgetChanged, {"bHide"});
    REFLECT_FUNCTION(Class, OnFadeOutFinished, {});
    REFLECT_FUNCTION(Class, ShowingCodex, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, SetShowInGameSetting, {"bShow"}, FUNC_BlueprintCallable | FUNC_BlueprintEvent);
}

namespace
{
// Falls back to the engine's game instance when the widget has no world or its world has no
// instance. The result can be null, in which case RaiseToTop does nothing.
UGameViewportSubsystem* ViewportOf(const UUserWidget& Widget)
{
    const UWorld* World = Widget.GetWorld();
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    if (!GameInstance && GEngine)
    {
        GameInstance = GEngine->GetGameInstance();
    }
    return GameInstance ? GameInstance->GetSubsystem<UGameViewportSubsystem>() : nullptr;
}

// The card of a stage unlock by its skill type: instant and passive skills share one, ignite
// skills have their own, anything else has none.
CodexTooltipFrame FrameForSkillType(const UCodexTooltipHUD& Widget, ESkillType SkillType)
{
    switch (SkillType)
    {
    case ESkillType::Instant:
    case ESkillType::Passive:
        return {Widget.InstantNoticeBackground, Widget.InstantNoticeBorder,
                Widget.InstantNoticeBackgroundScale};
    case ESkillType::IgniteSkill:
        return {Widget.IgniteNoticeBackground, Widget.IgniteNoticeBorder, Widget.IgniteNoticeBackgroundScale};
    default:
        return {};
    }
}

// Fills one layer of the card, or collapses it when there is no texture, so a card from the
// previous notice does not stay behind. The false argument keeps the brush size instead of taking
// the texture's.
void ShowCardPart(UImage* Image, UTexture2D* Texture)
{
    if (!Image)
    {
        return;
    }
    if (Texture)
    {
        Image->SetBrushFromTexture(Texture, false);
        Image->SetVisibility(ESlateVisibility::HitTestInvisible);
        return;
    }
    Image->SetVisibility(ESlateVisibility::Collapsed);
}
} // namespace

// ---- Life ---------------------------------------------------------------------------------------

void UCodexTooltipHUD::NativeConstruct()
{
    // Reattach takes the widget out of the viewport and puts it back. That is no new life for it,
    // so the bindings and layout values from the real construction stay as they are.
    if (bReattaching)
    {
        return;
    }
    Super::NativeConstruct();
    if (Icon)
    {
        IconVisibility = Icon->GetVisibility();
        // The layout's size is noted because ShowIcon overwrites it for stage icons. A brush with
        // a zero side, such as 0 x 64, is ignored and LayoutIconSize keeps its earlier value.
        if (Icon->Brush.ImageSize.X > 0.0 && Icon->Brush.ImageSize.Y > 0.0)
        {
            LayoutIconSize = Icon->Brush.ImageSize;
        }
    }
    if (NoticeFrameBox)
    {
        // The flags record whether the layout set an override at all, so SizeFrameBox can later
        // tell a width of 0 from no width override.
        bHasFrameBoxWidth = NoticeFrameBox->bOverride_WidthOverride;
        FrameBoxWidth = bHasFrameBoxWidth ? NoticeFrameBox->WidthOverride : 0.0f;
        bHasFrameBoxHeight = NoticeFrameBox->bOverride_HeightOverride;
        FrameBoxHeight = bHasFrameBoxHeight ? NoticeFrameBox->HeightOverride : 0.0f;
    }
    if (PlayFadeOut)
    {
        FWidgetAnimationDynamicEvent Finished;
        Finished.BindDynamic(this, &UCodexTooltipHUD::OnFadeOutFinished);
        BindToAnimationFinished(PlayFadeOut, Finished);
    }
    if (UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this))
    {
        // AddUniqueDynamic ignores a binding that already exists, so a repeated construction does
        // not queue a notice twice.
        Codex->OnCodexStateChanged.AddUniqueDynamic(this, &UCodexTooltipHUD::OnCodexStateChanged);
    }
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this))
    {
        StageRun->UnlockAnnounced.AddUniqueDynamic(this, &UCodexTooltipHUD::OnUnlockAnnounced);
    }
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayer()))
    {
        Controller->OnHideAllWidget.AddUniqueDynamic(this, &UCodexTooltipHUD::OnHideAllWidgetChanged);
    }
}

void UCodexTooltipHUD::NativeDestruct()
{
    // During Reattach the queue, the timers and the notice on screen must survive, so none of the
    // teardown below may run.
    if (bReattaching)
    {
        return;
    }
    Super::NativeDestruct();
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayer()))
    {
        Controller->OnHideAllWidget.RemoveDynamic(this, &UCodexTooltipHUD::OnHideAllWidgetChanged);
    }
    // The queue is emptied and the timers and icon load are stopped, so that nothing starts or
    // presents another notice after the teardown.
    NoticeQueue.Reset();
    DropCurrentNotice();
    bShowingNotice = false;
    bRaisedToTop = false;
    ClearTimer(NoticeTimer);
    ClearTimer(KeepVisibleTimer);
    CancelIconLoad();
    if (PlayFadeOut)
    {
        UnbindAllFromAnimationFinished(PlayFadeOut);
    }
    if (UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this))
    {
        Codex->OnCodexStateChanged.RemoveDynamic(this, &UCodexTooltipHUD::OnCodexStateChanged);
    }
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this))
    {
        StageRun->UnlockAnnounced.RemoveDynamic(this, &UCodexTooltipHUD::OnUnlockAnnounced);
    }
}

// ---- Sources ------------------------------------------------------------------------------------

void UCodexTooltipHUD::OnCodexStateChanged(FGameplayTag CodexTag, ECodexState OldCodexState,
                                           ECodexState NewCodexState)
{
    (void)OldCodexState;
    const UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this);
    // Only the change to Unveiled is announced; other state changes pass silently.
    if (NewCodexState != ECodexState::Unveiled || !Codex)
    {
        return;
    }
    const CodexInfo Row = Codex->GetCodexInfo(CodexTag);
    // The empty frame means no card, and the false marks it as no stage unlock, so the icon keeps
    // the layout's size. Whether it is forced is read now and travels with the notice, however
    // long it waits.
    EnqueueNotice(Row.CodexName, TSoftObjectPtr<UObject>(Row.CodexBanner), CodexTooltipFrame(), false,
                  Codex->IsBroadcastForcePopup());
}

void UCodexTooltipHUD::OnUnlockAnnounced(const StageUnlockNotice& Notice)
{
    FText Title;
    UTexture2D* IconObject = nullptr;
    ESkillType SkillType = ESkillType::None;
    // Fills the title, icon and skill type, and the type then picks the card. Stage unlocks are
    // queued as not forced, so they wait while the widgets are hidden.
    UStageRunSubsystem::DescribeStageUnlockNotice(this, Notice, Title, IconObject, SkillType);
    EnqueueNotice(Title, TSoftObjectPtr<UObject>(IconObject), FrameForSkillType(*this, SkillType), true,
                  false);
}

void UCodexTooltipHUD::OnHideAllWidgetChanged(bool bHide)
{
    if (bHide)
    {
        SuspendCurrentNotice();
        return;
    }
    // A forced notice still showing is left to finish; FinishNotice then lowers the widget and
    // carries on with the queue.
    if (!bShowingNotice)
    {
        // A pending gap ends: the queue resumes at once.
        ClearTimer(NoticeTimer);
        ShowNextNotice();
    }
}

void UCodexTooltipHUD::OnFadeOutFinished()
{
    // StopFadeOut raises this flag when it cuts an animation short. One end event is swallowed for
    // it; otherwise the old fade's end would finish the notice that has just replaced it.
    if (bIgnoreNextFadeOutEnd)
    {
        bIgnoreNextFadeOutEnd = false;
        return;
    }
    if (bShowingNotice)
    {
        FinishNotice();
    }
}

// ---- Content's events ---------------------------------------------------------------------------

void UCodexTooltipHUD::ShowingCodex()
{
    if (DispatchScriptEvent(this, TEXT("ShowingCodex")))
    {
        return;
    }
    ShowingCodex_Implementation();
}

void UCodexTooltipHUD::SetShowInGameSetting(bool bShow)
{
    // Stored before the dispatch, so the value is kept even when a script handles the event and
    // the native implementation is skipped.
    bShowInGameSetting = bShow;
    if (DispatchScriptEvent(this, TEXT("SetShowInGameSetting"), bShow))
    {
        return;
    }
    SetShowInGameSetting_Implementation(bShow);
}

// ---- The queue ----------------------------------------------------------------------------------

void UCodexTooltipHUD::EnqueueNotice(const FText& InName, const TSoftObjectPtr<UObject>& InIcon,
                                     const CodexTooltipFrame& Frame, bool bStageUnlock, bool bForcePopup)
{
    NoticeQueue.Add(
        {InName, InIcon, Frame.Background, Frame.Border, Frame.BackgroundScale, bStageUnlock, bForcePopup});
    // During the gap between notices nothing counts as showing, so a new entry ends the wait: the
    // front of the queue is shown at once, not necessarily the new entry.
    if (!bShowingNotice)
    {
        ShowNextNotice();
    }
}

// Also the callback of the gap timer. If an enqueue has already started a notice during the gap,
// the late timer call returns at the first check.
void UCodexTooltipHUD::ShowNextNotice()
{
    if (bShowingNotice || NoticeQueue.IsEmpty())
    {
        return;
    }
    int32 Index = 0;
    if (IsHideAllActive())
    {
        // Only forced notices show while the widgets are hidden; the others wait.
        Index = NoticeQueue.IndexOfByPredicate([](const CodexTooltipNotice& Notice)
                                               { return Notice.bForcePopup; });
        // With A, forced B and C queued, Index is 1: B is shown and A, C remain in order. Without
        // a forced entry nothing starts until a forced one arrives or the widgets come back.
        if (Index == INDEX_NONE)
        {
            return;
        }
    }
    // Set before the load starts, so notices that arrive while the icon is loading only join the
    // queue.
    bShowingNotice = true;
    CurrentNotice = NoticeQueue[Index];
    bHasCurrentNotice = true;
    NoticeQueue.RemoveAt(Index);
    // No icon means nothing to wait for, so the notice is presented within this call.
    if (CurrentNotice.Icon.IsNull())
    {
        PresentNotice(CurrentNotice);
        return;
    }
    // The load may outlive the widget, hence the weak pointer. The notice is captured by value, so
    // the callback does not depend on CurrentNotice.
    TWeakObjectPtr<UCodexTooltipHUD> WeakThis(this);
    IconLoadHandle =
        FStreamableManager::Get().RequestAsyncLoad(CurrentNotice.Icon.ToSoftObjectPath(),
                                                   [WeakThis, Notice = CurrentNotice]
                                                   {
                                                       if (UCodexTooltipHUD* This = WeakThis.Get())
                                                       {
                                                           This->IconLoadHandle.Reset();
                                                           This->PresentNotice(Notice);
                                                       }
                                                   });
}

void UCodexTooltipHUD::PresentNotice(const CodexTooltipNotice& Notice)
{
    // Raised before the content is filled in. If SuspendCurrentNotice already raised the widget
    // during the icon load, the second call changes nothing.
    if (Notice.bForcePopup && IsHideAllActive())
    {
        RaiseToTop();
    }
    if (Name)
    {
        Name->SetText(Notice.Name);
    }
    ShowIcon(Notice);
    StopFadeOut();
    UTexture2D* Background = Notice.Background.Get();
    // The card size applies only to a stage unlock whose background resolved; otherwise the box
    // returns to its layout size.
    SizeFrameBox(Notice.bStageUnlock && Background);
    ShowCardPart(NoticeFrame, Background);
    ShowCardPart(NoticeBorder, Notice.Border.Get());
    if (NoticeFrame)
    {
        // Without a background the scale goes back to 1, so one notice's card scale does not carry
        // over. The pivot at 0.5, 0.5 makes the scaling spread evenly from the centre.
        const double Scale = Background ? Notice.BackgroundScale : 1.0;
        NoticeFrame->SetRenderTransformPivot(FVector2D(0.5, 0.5));
        NoticeFrame->SetRenderScale(FVector2D(Scale, Scale));
    }
    ShowingCodex();
    OnAnyNoticeShown().Broadcast(*this, Notice);
    if (UWorld* World = GetWorld())
    {
        // With a fade-out animation its end normally finishes the notice, and the timer is only a
        // fallback in case that end never comes. Without one the timer alone decides.
        // MinNoticeSeconds is the lower bound: a stay of 0 with a minimum of 1 gives 1.
        const float Stay = PlayFadeOut ? NoticeStallSeconds : NoticeSeconds;
        World->GetTimerManager().SetTimer(NoticeTimer, this, &UCodexTooltipHUD::FinishNotice,
                                          FMath::Max(Stay, MinNoticeSeconds), false);
    }
}

FOnCodexNoticeShown& UCodexTooltipHUD::OnAnyNoticeShown()
{
    // The static local makes this one event for all instances, created on first use; listeners
    // tell the widgets apart by the one passed in the broadcast.
    static FOnCodexNoticeShown Shown;
    return Shown;
}

void UCodexTooltipHUD::FinishNotice()
{
    bShowingNotice = false;
    DropCurrentNotice();
    ClearTimer(NoticeTimer);
    const bool bForcedLeft =
        NoticeQueue.ContainsByPredicate([](const CodexTooltipNotice& Notice) { return Notice.bForcePopup; });
    // While another forced notice waits, the widget stays raised, which avoids moving it down and
    // up again between the two.
    if (bRaisedToTop && !bForcedLeft)
    {
        bRaisedToTop = false;
        ClearTimer(KeepVisibleTimer);
        // Hide-all still applies, so the widget must collapse like the others now that no forced
        // notice needs it. The keep-visible timer is cleared before this, as it would otherwise
        // show the widget again.
        if (IsHideAllActive())
        {
            SetVisibility(ESlateVisibility::Collapsed);
        }
        Reattach(SavedZOrder);
    }
    if (NoticeQueue.IsEmpty())
    {
        return;
    }
    UWorld* World = GetWorld();
    // A timer needs a world and a positive delay; lacking either, the next notice follows
    // directly.
    if (!World || NoticeGapSeconds <= 0.0f)
    {
        ShowNextNotice();
        return;
    }
    // NoticeTimer serves both the stay and the gap. That works because the stay is over before the
    // gap begins, and PresentNotice sets the timer anew.
    World->GetTimerManager().SetTimer(NoticeTimer, this, &UCodexTooltipHUD::ShowNextNotice, NoticeGapSeconds,
                                      false);
}

void UCodexTooltipHUD::SuspendCurrentNotice()
{
    // Does nothing between notices, when there is no current one to put back.
    if (!bShowingNotice || !bHasCurrentNotice)
    {
        return;
    }
    if (CurrentNotice.bForcePopup)
    {
        RaiseToTop();
        return;
    }
    // Shown again from its start once the widgets are back, before the later notices.
    NoticeQueue.Insert(CurrentNotice, 0);
    bShowingNotice = false;
    DropCurrentNotice();
    ClearTimer(NoticeTimer);
    CancelIconLoad();
    StopFadeOut();
    // The suspended notice is back at the front, but while hide-all is active this call passes
    // over it and takes a forced one, if any is queued.
    ShowNextNotice();
}

void UCodexTooltipHUD::RaiseToTop()
{
    const UGameViewportSubsystem* Viewport = ViewportOf(*this);
    // A second raise must stop here, or SavedZOrder would be overwritten with the raised order and
    // the widget could not return to its former place.
    if (bRaisedToTop || !Viewport)
    {
        return;
    }
    SavedZOrder = Viewport->GetWidgetZOrder(this);
    bRaisedToTop = true;
    Reattach(RaisedZOrder);
    // Visible but not hit-testable, so the raised notice does not take clicks from what lies below
    // it.
    SetVisibility(ESlateVisibility::HitTestInvisible);
    if (UWorld* World = GetWorld())
    {
        // The controller's hide-all collapses its widgets; a raised notice stays on screen.
        World->GetTimerManager().SetTimer(KeepVisibleTimer, this, &UCodexTooltipHUD::KeepVisible,
                                          KeepVisibleSeconds, true);
    }
}

bool UCodexTooltipHUD::IsHideAllActive() const
{
    const AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayer());
    return Controller && Controller->IsHideAllWidget();
}

FString UCodexTooltipHUD::DescribeForDump() const
{
    FString Out = Super::DescribeForDump();
    if (bHasCurrentNotice)
    {
        // For a forced notice named Foo with two waiting on a raised widget, the text added is:
        // notice="Foo" forced queued=2 raised.
        Out += FString::Printf(TEXT(" notice=\"%s\"%s"), *CurrentNotice.Name.ToString(),
                               CurrentNotice.bForcePopup ? TEXT(" forced") : TEXT(""));
    }
    return Out + FString::Printf(TEXT(" queued=%d%s"), NoticeQueue.Num(),
                                 bRaisedToTop ? TEXT(" raised") : TEXT(""));
}

// ---- Helpers ------------------------------------------------------------------------------------

void UCodexTooltipHUD::ShowIcon(const CodexTooltipNotice& Notice)
{
    if (!Icon)
    {
        return;
    }
    // Gives the object if it is loaded. Anything other than a texture or a material, null
    // included, collapses the icon.
    UObject* IconObject = Notice.Icon.Get();
    UTexture2D* Texture = Cast<UTexture2D>(IconObject);
    UMaterialInterface* Material = Cast<UMaterialInterface>(IconObject);
    if (!Texture && !Material)
    {
        Icon->SetVisibility(ESlateVisibility::Collapsed);
        return;
    }
    if (Texture)
    {
        Icon->SetBrushFromTexture(Texture, false);
    }
    else
    {
        Icon->SetBrushFromMaterial(Material);
    }
    // A codex banner keeps the layout's size; a stage icon sits on its card or stands alone.
    const FVector2D Size = !Notice.bStageUnlock          ? LayoutIconSize
                           : Notice.Background.IsValid() ? ShopGlyphSize
                                                         : ShopItemIconSize;
    Icon->Brush.ImageSize = Size;
    Icon->SetDesiredSizeOverride(Size);
    // Restores the visibility read at construction, since an earlier notice without an icon may
    // have collapsed it.
    Icon->SetVisibility(IconVisibility);
}

void UCodexTooltipHUD::SizeFrameBox(bool bOnCard)
{
    if (!NoticeFrameBox)
    {
        return;
    }
    if (bOnCard)
    {
        NoticeFrameBox->SetWidthOverride(ShopCardSize.X);
        NoticeFrameBox->SetHeightOverride(ShopCardSize.Y);
        return;
    }
    // The layout's own size, or none.
    if (bHasFrameBoxWidth)
    {
        NoticeFrameBox->SetWidthOverride(FrameBoxWidth);
    }
    else
    {
        NoticeFrameBox->ClearWidthOverride();
    }
    if (bHasFrameBoxHeight)
    {
        NoticeFrameBox->SetHeightOverride(FrameBoxHeight);
    }
    else
    {
        NoticeFrameBox->ClearHeightOverride();
    }
}

void UCodexTooltipHUD::Reattach(int32 ZOrder)
{
    // The flag must enclose both calls, because removing and adding the widget can trigger
    // NativeDestruct and NativeConstruct, which return early while it is set.
    bReattaching = true;
    RemoveFromParent();
    AddToViewport(ZOrder);
    bReattaching = false;
}

void UCodexTooltipHUD::KeepVisible()
{
    // Runs repeatedly while raised and sets the visibility only when something has changed it.
    if (bRaisedToTop && GetVisibility() != ESlateVisibility::HitTestInvisible)
    {
        SetVisibility(ESlateVisibility::HitTestInvisible);
    }
}

void UCodexTooltipHUD::DropCurrentNotice()
{
    CurrentNotice = CodexTooltipNotice();
    // The flag lets SuspendCurrentNotice and DescribeForDump tell an empty notice from a real one.
    bHasCurrentNotice = false;
}

void UCodexTooltipHUD::StopFadeOut()
{
    // The flag is raised only for an animation that is playing; otherwise no end would follow to
    // clear it, and the next genuine end would be swallowed. It goes up before the stop so that it
    // already holds if the end event arrives during that call.
    if (PlayFadeOut && IsAnimationPlaying(PlayFadeOut))
    {
        // Stopping it ends it: that end is not the notice's.
        bIgnoreNextFadeOutEnd = true;
        StopAnimation(PlayFadeOut);
    }
}

void UCodexTooltipHUD::ClearTimer(FTimerHandle& Handle)
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(Handle);
    }
    // The handle is invalidated even without a world, so it never keeps referring to an old timer.
    Handle.Invalidate();
}

void UCodexTooltipHUD::CancelIconLoad()
{
    // The handle is empty when no load is pending, as the load callback resets it before
    // presenting.
    if (IconLoadHandle)
    {
        IconLoadHandle->CancelHandle();
        IconLoadHandle.Reset();
    }
}

// UCodexTooltipHUD: the small in-game notice that announces, one at a time, each codex entry that
// becomes Unveiled and each unlock the stage run announces: a name, an icon and, for skill
// unlocks, a card frame. Notices wait in a queue; each stays NoticeSeconds (or until its
// PlayFadeOut ends, at most NoticeStallSeconds), with NoticeGapSeconds of nothing between two.
// The player controller makes it at begin play (z-order 2) and keeps it with its HUD widgets.
//
// Rules a caller must know:
// - While the controller hides all its widgets, ordinary notices wait (one being shown goes back
//   to the front of the queue and starts again later); a notice with bForcePopup is shown all the
//   same, the widget raised to z-order 8 and kept hit-test-invisible until no forced notice is
//   left.
// - Construct and destruct do nothing while the widget is only moved between z-orders.
// - Layout (bound by name): Icon, Name; NoticeFrame, NoticeBorder, NoticeFrameBox and the
//   animation PlayFadeOut may be absent, their steps are then skipped.
// - Stays and gaps run on the world's timers (not while the game is paused); without a world a
//   notice stays until PlayFadeOut ends or the widget goes.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "Templates/SharedPointer.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class FStreamableHandle;
class UImage;
class URichTextBlock;
class USizeBox;
class UTexture2D;
class UWidgetAnimation;
struct StageUnlockNotice;

// The card a notice is shown on (none for a codex entry or an unlock that is not a skill).
struct CodexTooltipFrame
{
    TWeakObjectPtr<UTexture2D> Background;
    TWeakObjectPtr<UTexture2D> Border;
    float BackgroundScale = 1.0f;
};

// One queued notice.
struct CodexTooltipNotice
{
    FText Name;
    // A 2D texture or a material; may be empty.
    TSoftObjectPtr<UObject> Icon;
    TWeakObjectPtr<UTexture2D> Background;
    TWeakObjectPtr<UTexture2D> Border;
    float BackgroundScale = 1.0f;
    // False for a codex entry, true for a stage-run unlock.
    bool bStageUnlock = false;
    bool bForcePopup = false;
};

class UCodexTooltipHUD;
// A notice goes on screen (again, for one that waited out a hide-all).
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnCodexNoticeShown, const UCodexTooltipHUD&, const CodexTooltipNotice&);

class PRODUCTION_API UCodexTooltipHUD : public UUserWidget
{
    DECLARE_CLASS(UCodexTooltipHUD, UUserWidget)
public:
    // The z-order of a widget raised for a forced notice, and how often it is kept visible there.
    static constexpr int32 RaisedZOrder = 8;
    static constexpr float KeepVisibleSeconds = 0.02f;
    // The shortest stay a timer is set for.
    static constexpr float MinNoticeSeconds = 0.0001f;

    // ---- Layout -------------------------------------------------------------------------------
    UImage* Icon = nullptr;
    URichTextBlock* Name = nullptr;
    UImage* NoticeFrame = nullptr;
    UImage* NoticeBorder = nullptr;
    USizeBox* NoticeFrameBox = nullptr;
    UWidgetAnimation* PlayFadeOut = nullptr;

    // ---- Settings -----------------------------------------------------------------------------
    float NoticeSeconds = 4.0f;
    float NoticeGapSeconds = 0.25f;
    float NoticeStallSeconds = 10.0f;
    FVector2D ShopCardSize = FVector2D(150.0, 150.0);
    FVector2D ShopGlyphSize = FVector2D(80.0, 80.0);
    FVector2D ShopItemIconSize = FVector2D(170.0, 170.0);
    UTexture2D* IgniteNoticeBackground = nullptr;
    UTexture2D* IgniteNoticeBorder = nullptr;
    UTexture2D* InstantNoticeBackground = nullptr;
    UTexture2D* InstantNoticeBorder = nullptr;
    float IgniteNoticeBackgroundScale = 1.6f;
    float InstantNoticeBackgroundScale = 1.0f;

    // ---- Sources ------------------------------------------------------------------------------
    // The codex manager's change: an entry that became Unveiled is announced.
    void OnCodexStateChanged(FGameplayTag CodexTag, ECodexState OldCodexState, ECodexState NewCodexState);
    // The stage run's unlock, framed by its skill type.
    void OnUnlockAnnounced(const StageUnlockNotice& Notice);
    // The controller's hide-all started (true) or ended.
    void OnHideAllWidgetChanged(bool bHide);
    void OnFadeOutFinished();

    // ---- Content's events ---------------------------------------------------------------------
    // A notice is shown (content plays PlayFadeOut here).
    void ShowingCodex();
    // The controller applied the gameplay settings: whether in-game notifications may show.
    void SetShowInGameSetting(bool bShow);
    bool IsShowInGameSetting() const { return bShowInGameSetting; }

    // ---- The queue ----------------------------------------------------------------------------
    void EnqueueNotice(const FText& InName, const TSoftObjectPtr<UObject>& InIcon,
                       const CodexTooltipFrame& Frame, bool bStageUnlock, bool bForcePopup);
    void ShowNextNotice();
    void PresentNotice(const CodexTooltipNotice& Notice);
    // Every tooltip's notices as they go on screen.
    static FOnCodexNoticeShown& OnAnyNoticeShown();
    void FinishNotice();
    void SuspendCurrentNotice();
    void RaiseToTop();
    // The owning controller hides all its widgets.
    bool IsHideAllActive() const;

    const TArray<CodexTooltipNotice>& GetNoticeQueue() const { return NoticeQueue; }
    // The notice shown (or whose icon loads), or null.
    const CodexTooltipNotice* GetCurrentNotice() const
    {
        return bHasCurrentNotice ? &CurrentNotice : nullptr;
    }
    bool IsShowingNotice() const { return bShowingNotice; }
    bool IsRaisedToTop() const { return bRaisedToTop; }

    FString DescribeForDump() const override;

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    virtual void ShowingCodex_Implementation() {}
    virtual void SetShowInGameSetting_Implementation(bool bShow) { (void)bShow; }

private:
    // Takes the widget off the viewport and puts it back at ZOrder; construct and destruct keep
    // out of it.
    void Reattach(int32 ZOrder);
    // The notice's icon at its size, or collapsed without a texture or material.
    void ShowIcon(const CodexTooltipNotice& Notice);
    // The card's size on a card, else the layout's.
    void SizeFrameBox(bool bOnCard);
    void KeepVisible();
    void DropCurrentNotice();
    void StopFadeOut();
    void ClearTimer(FTimerHandle& Handle);
    void CancelIconLoad();

    TArray<CodexTooltipNotice> NoticeQueue;
    CodexTooltipNotice CurrentNotice;
    bool bHasCurrentNotice = false;
    bool bShowingNotice = false;
    bool bIgnoreNextFadeOutEnd = false;
    bool bRaisedToTop = false;
    bool bReattaching = false;
    int32 SavedZOrder = 0;
    FVector2D LayoutIconSize = FVector2D(100.0, 100.0);
    ESlateVisibility IconVisibility = ESlateVisibility::HitTestInvisible;
    float FrameBoxWidth = 0.0f;
    float FrameBoxHeight = 0.0f;
    bool bHasFrameBoxWidth = false;
    bool bHasFrameBoxHeight = false;
    FTimerHandle NoticeTimer;
    FTimerHandle KeepVisibleTimer;
    TSharedPtr<FStreamableHandle> IconLoadHandle;
    bool bShowInGameSetting = true;
};

// UStageShopWidget: the stage-run shop's menu: one row per listed item of the selected tab, in an
// order kept while the menu stays open, bought by holding a buy action for ShopHoldDuration (a
// completed hold buys, refuses, or asks through the exchange popup before converting banked
// experience). Its static view functions build each item's StageShopEntryView from the catalog's
// offers and the two wallets, list a tab's items, order the rows and answer each action's refusal
// and buy-box state.
//
// Rules a caller must know:
// - The menu holds the stage run's unlock notices from its construction to its destruction.
// - At most one hold runs; a hold starts at most once per action per frame and never while the
//   menu closes or an exchange is pending. Back is ignored while the exchange popup is open.
// - A purchase rebuilds or refreshes the rows inside the call: the row is found again by its item
//   before the purchase is reported.
// - The view functions are static and keep no state; the menu owns the remembered row order
//   (SortByRememberedOrder keeps rows in place while the menu stays open).
// - RunXP is the run's RunXPWallet and Banked the banked Exp, both unclamped; every affordability
//   test sums them in 64 bits, so a wallet near the int32 limit never reads as too poor.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/GameCore/Types/StageShopTypes.h"
#include "Feature/Player/Controller/Widget/Skill/SkillDescriptionWidget.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopEntryView.h"
#include "Feature/StageRunBehavior/Widget/StageRunMenuWidget.h"
#include "GenericPlatform/ICursor.h"
#include "InputCoreTypes.h"
#include "Templates/SubclassOf.h"
#include "UINavTypes.h"
#include "UObject/WeakObjectPtr.h"

struct InnerPowerItemView;
class UAudioComponent;
class UButton;
class UInputAction;
class UInputActionPromptDataAsset;
class UInnerPowerDescriptionUI;
class UOptionTabButtonWidget;
class UScrollBox;
class UCurrencyDisplayWidget;
class UImage;
class UPanelWidget;
class UTextBlock;
class UWidget;
class UProgressBar;
class UStageShopExchangeWidget;
class UWidgetAnimation;

// Where the shop's close fade starts and when the close must be over (seconds of real time).
struct PRODUCTION_API StageShopCloseTiming
{
    float StartTime = 0.0f;
    double Deadline = -1.0;
};

// The list scroll bar's thumb: its height and its top within the track.
struct PRODUCTION_API StageShopScrollThumb
{
    bool bVisible = false;
    float Height = 0.0f;
    float Top = 0.0f;
};

// Not read natively: a look the widget layout previews.
enum class EStageShopScreenDesignPreview : uint8
{
    None = 0,
    SkillDetails = 1,
    SkillDetailsVideo = 2,
    ItemDetails = 3,
    Sold = 4,
    OwnedThisRun = 5,
    NotEnoughXP = 6,
};
DECLARE_ENUM(EStageShopScreenDesignPreview)

// What a shop menu tells whoever listens (the gameplay event log) of its holds and purchases.
enum class EStageShopFeedback : uint8
{
    HoldStarted,
    HoldCancelled,
    HoldCompleted,
    Purchased,
    Refused,
};
class UStageShopWidget;
DECLARE_MULTICAST_DELEGATE_FiveParams(FOnStageShopFeedback, const UStageShopWidget& /*Menu*/,
                                      EStageShopFeedback /*Feedback*/, EStageShopAction /*Action*/,
                                      const StageShopEntryView& /*View*/, EStageShopRefusal /*Reason*/);

class PRODUCTION_API UStageShopWidget : public UStageRunMenuWidget
{
    DECLARE_CLASS(UStageShopWidget, UStageRunMenuWidget)
public:
    // ---- Tabs, details and the list's look (StageShopWidgetDetails.cpp) ------------------------
    UOptionTabButtonWidget* TabAll = nullptr;
    UOptionTabButtonWidget* TabSwordDance = nullptr;
    UOptionTabButtonWidget* TabQiUnleash = nullptr;
    UOptionTabButtonWidget* TabSurvival = nullptr;
    UButton* TabPreviousButton = nullptr;
    UButton* TabNextButton = nullptr;
    USkillDescriptionWidget* SkillDetails = nullptr;
    USkillDescriptionWidget* SkillDetailsGhost = nullptr;
    UInnerPowerDescriptionUI* ItemDetails = nullptr;
    UInnerPowerDescriptionUI* ItemDetailsGhost = nullptr;
    UWidget* VideoHint = nullptr;
    UTextBlock* VideoHintText = nullptr;
    UScrollBox* ListGhostScroll = nullptr;
    UPanelWidget* ListGhost = nullptr;
    UWidget* EmptyText = nullptr;
    UImage* BackGlyph = nullptr;
    UImage* ScrollGlyph = nullptr;
    UWidget* ListScrollTrack = nullptr;
    UWidget* ListScrollThumb = nullptr;
    UWidgetAnimation* TabNext = nullptr;
    UWidgetAnimation* TabPrevious = nullptr;
    UWidgetAnimation* DetailSwap = nullptr;
    SkillDescriptionLayoutOverride DetailLayout;
    EStageShopScreenDesignPreview DesignPreview = EStageShopScreenDesignPreview::None;
    float TabChangeDetailSwapSpeed = 0.5f;
    float MinListScrollThumbHeight = 24.0f;
    FText ViewVideoLabel;
    FText CloseVideoLabel;
    // +1 or -1 while a next or previous step selects a tab, else 0.
    int32 TabStepDirection = 0;
    // The details pane has shown a row since the last rebuild.
    bool bDetailShown = false;
    // The scroll glyph's image was found (the tick shows it only then).
    bool bScrollGlyphAvailable = false;
    UInputActionPromptDataAsset* InputPromptAsset = nullptr;
    UInputAction* BackInputAction = nullptr;
    UInputAction* ScrollInputAction = nullptr;

    // The buy, back and scroll glyphs show the prompt image of their action's mapped key.
    void RefreshInputGlyphs();
    // The cursor shows only for the mouse; the game's input type follows (gamepad or keyboard).
    void HandleInputTypeChanged(EInputType InputType);

    void HandleTabNextClicked() { StepTab(1); }
    void HandleTabPreviousClicked() { StepTab(-1); }
    void HandleTabAnimationFinished();
    void FillDetailPanel(const StageShopEntryView& View, USkillDescriptionWidget* SkillPane,
                         UInnerPowerDescriptionUI* ItemPane);
    void UpdateVideoHint(const StageShopEntryView& View);
    // Shows or hides the focused skill's video; false when the focused row has none to show.
    bool ToggleDetailVideo();
    void RefreshTabButtons();
    void UpdateListScrollBar();
    void CopyEntriesToGhost();
    // The scroll box of SkillDetails' description when its text overflows, else null.
    UScrollBox* GetDetailsScrollBox() const;

    // Content's events.
    void OnTabChanged(EStageShopTab NewTab, bool bEmpty);
    void OnFocusedEntryChanged(const StageShopEntryView& EntryView);
    void OnDetailVideoToggled(bool bVisible);

    // The tab whose items are listed.
    EStageShopTab SelectedTab = EStageShopTab::All;
    // The row order kept while the menu is open; recomputed only when empty.
    TArray<StageShopItemKey> RememberedOrder;

    // ---- Rows, buy boxes, hold and exchange (StageShopWidgetHold.cpp) -------------------------
    UTextBlock* WalletText = nullptr;
    UTextBlock* BankedText = nullptr;
    UCurrencyDisplayWidget* RunXPDisplay = nullptr;
    UCurrencyDisplayWidget* HubXPDisplay = nullptr;
    UTextBlock* NoticeText = nullptr;
    UWidget* TemporaryOwnedNote = nullptr;
    UWidget* SoldBar = nullptr;
    UWidget* PermanentBuyBox = nullptr;
    UPanelWidget* PermanentBuyContent = nullptr;
    UProgressBar* PermanentBuyProgress = nullptr;
    UTextBlock* PermanentBuyPriceText = nullptr;
    UImage* PermanentBuyGlyph = nullptr;
    UImage* PermanentBuyCoin = nullptr;
    UWidget* TemporaryBuyBox = nullptr;
    UPanelWidget* TemporaryBuyContent = nullptr;
    UProgressBar* TemporaryBuyProgress = nullptr;
    UTextBlock* TemporaryBuyPriceText = nullptr;
    UImage* TemporaryBuyGlyph = nullptr;
    UImage* TemporaryBuyCoin = nullptr;
    UWidgetAnimation* ShopOpen = nullptr;
    UWidgetAnimation* ShopClose = nullptr;
    UWidgetAnimation* NoticeShow = nullptr;
    UWidgetAnimation* RefuseShakeTemporary = nullptr;
    UWidgetAnimation* RefuseShakePermanent = nullptr;
    FLinearColor PriceColor = FLinearColor::White;
    FLinearColor PriceTooExpensiveColor = FLinearColor(0.85f, 0.15f, 0.1f, 1.0f);
    float DisabledOpacity = 0.5f;
    FText RefusedNoticeText;
    TSubclassOf<UStageShopExchangeWidget> ExchangePopupClass;
    // The listed items and their views, one per row, in row order.
    TArray<StageShopItemKey> ListedItems;
    TArray<StageShopEntryView> EntryViews;
    int32 FocusedIndex = -1;
    StageShopEntryView FocusedView;
    int32 ShownRunXP = -1;
    int32 ShownBankedXP = -1;
    bool bCombatLocked = false;
    // Seconds of the world's real time by which a close must be over; -1: none.
    double CloseDeadline = -1.0;
    bool bExchangePending = false;
    // The keys mapped, for the owning player, to the shop's five input actions (cached at construct).
    TArray<FKey> PermanentBuyKeys;
    TArray<FKey> TemporaryBuyKeys;
    TArray<FKey> TabNextKeys;
    TArray<FKey> TabPreviousKeys;
    TArray<FKey> ToggleVideoKeys;
    // The looping sound of a running hold.
    UAudioComponent* HoldSound = nullptr;

    UStageShopWidget();

    // Every shop menu's holds, purchases and refusals, as they happen (Reason is None but for a
    // refusal).
    static FOnStageShopFeedback& OnAnyFeedback();

    EStageShopTab GetSelectedTab() const { return SelectedTab; }
    void HandleRunStateChanged();
    void HandleCloseAnimationFinished();
    void SetFocusedIndex(int32 Index, float SwapSpeed = 1.0f);
    void UpdateBuyBoxes(const StageShopEntryView* View);
    void UpdateBuyBox(EStageShopAction Action, const StageShopEntryView* View, bool bShow);
    void SetBuyBoxGreyed(EStageShopAction Action, bool bGreyed);
    void RefreshEntryViews();
    void RebuildList(bool bFromTabChange);
    void SelectTab(EStageShopTab NewTab);
    void StepTab(int32 Direction);
    void StartHold(EStageShopAction Action, const FKey& Key);
    void CancelHold();
    void CompleteHold();
    void SetHoldProgress(EStageShopAction Action, float Progress);
    void PurchaseNow(EStageShopAction Action, int32 Row);
    void RefusePurchase(EStageShopAction Action, const StageShopEntryView& View, EStageShopRefusal Reason);
    void ResolveExchange(bool bConfirmed, bool bFromDialog);
    void HandleExchangeCompleted(bool bConfirmed);
    void OnEntryButtonPressed();
    void OnEntryButtonReleased();
    // Advances a running hold by the frame time (held at 0.1 s); the tick calls it.
    void TickHold(float DeltaTime);
    bool IsHolding() const { return Hold.bActive; }
    EStageShopAction GetHoldAction() const { return Hold.Action; }
    float GetHoldElapsed() const { return Hold.Elapsed; }
    UStageShopExchangeWidget* GetExchangePopup() const;
    // The row of the navigated component among the rows, or -1.
    int32 GetNavigatedRow() const;

    // Content's events.
    void OnHoldStarted(EStageShopAction Action);
    void OnHoldProgress(EStageShopAction Action, float Progress);
    void OnHoldCancelled(EStageShopAction Action);
    void OnPurchased(EStageShopAction Action, const StageShopEntryView& EntryView);
    void OnPurchaseRefused(EStageShopAction Action, EStageShopRefusal Reason, const StageShopEntryView& EntryView);
    void OnCombatLockChanged(bool bInCombat);

    // ---- Texts ------------------------------------------------------------------------------
    // Empty when Count < 1, else "{0} / {1}".
    static FText MakePipText(int32 Filled, int32 Count);
    // Current's number when Next is -1, else "{0} > {1}".
    static FText MakeLevelText(int32 Current, int32 Next);
    // Empty for a negative price, else its number.
    static FText MakePriceText(int32 Price);

    // ---- Views ------------------------------------------------------------------------------
    static StageShopEntryView MakeSkillEntryView(const StageShopOffer& Offer, int32 RunXP, int32 Banked);
    static StageShopEntryView MakeRevivePointEntryView(const StageRevivePointOffer& Offer, int32 RunXP,
                                                       int32 Banked);
    static StageShopEntryView MakeIgniteStackEntryView(const StageIgniteStackOffer& Offer, int32 RunXP,
                                                       int32 Banked);
    // A levelled item's price fields, after its kind's own fields; a levelled item never offers a
    // temporary purchase.
    static void ApplyLevelledPrice(StageShopEntryView& View, int32 NextPrice, int32 RunXP, int32 Banked);
    // False without the stage-run subsystem, or for a skill without an offer among Offers.
    static bool BuildEntryView(const UObject* WorldContext, EStageShopEntryKind Kind, FGameplayTag SkillTag,
                               const TArray<StageShopOffer>& Offers, int32 RunXP, int32 Banked,
                               StageShopEntryView& OutView);
    // What the details pane shows of a levelled item.
    static InnerPowerItemView MakeItemDetailView(const StageShopEntryView& View, const StageShopItemDisplay& Display);

    // ---- Listing and order ------------------------------------------------------------------
    // The revive point and the ignite stack when they have tiers, then the available skills in
    // catalog order; under a tab other than All only that tab's items.
    static TArray<StageShopItemKey> CollectShopItems(const UObject* WorldContext, const TArray<StageShopOffer>& Offers,
                                                     EStageShopTab Tab);
    // All without settings or catalog.
    static EStageShopTab GetItemTab(const UObject* WorldContext, const StageShopItemKey& Item);
    // The collected items sorted stably: sold last, then by group (SwordDance skills, QiUnleash
    // skills, the ignite stack, other skills, the revive point), items still offering the
    // temporary purchase first within a group; items without a view at the very end.
    static TArray<StageShopItemKey> ComputeDisplayOrder(const UObject* WorldContext,
                                                        const TArray<StageShopOffer>& Offers, EStageShopTab Tab);
    // Items sorted stably by their index in Remembered; items not in it last, in their order.
    static TArray<StageShopItemKey> SortByRememberedOrder(const TArray<StageShopItemKey>& Items,
                                                          const TArray<StageShopItemKey>& Remembered);

    // ---- Menu rules -------------------------------------------------------------------------
    // The tab Direction steps away from Tab, wrapping over the four tabs (Survival + 1 is All).
    static EStageShopTab StepTabIndex(EStageShopTab Tab, int32 Direction);
    // A greyed colour: the grey of the colour's luminance, its alpha kept.
    static FLinearColor GreyOf(const FLinearColor& Color);
    // The close fade starts where its opacity continues the open fade's at OpenTime (0 when the
    // open fade no longer plays), held within 0..0.9 of the close's length; the close must be
    // over by RealTime + (length - start) + 0.5 seconds, also when its animation never ends.
    static StageShopCloseTiming ComputeCloseTiming(const UWidgetAnimation* OpenAnimation, bool bOpenPlaying,
                                                   float OpenTime, const UWidgetAnimation& CloseAnimation,
                                                   double RealTime);
    // The thumb for a track of TrackHeight over a list of VisibleHeight scrolled to ScrollOffset of
    // EndOffset: shown only when the list scrolls; at least MinThumbHeight, at most the track.
    static StageShopScrollThumb ComputeScrollThumb(float TrackHeight, float VisibleHeight, float ScrollOffset,
                                                   float EndOffset, float MinThumbHeight);

    // ---- Per-action answers -----------------------------------------------------------------
    static EStageShopRefusal GetActionRefusal(const UObject* WorldContext, const StageShopEntryView& View,
                                              EStageShopAction Action);
    // 0 hidden, 1 blocked by combat, 2 not affordable, 3 buyable.
    static int32 GetBuyBoxState(const UObject* WorldContext, const StageShopEntryView& View, EStageShopAction Action);

    void OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent) override;
    // The tab, the rows, the focused row and both buy boxes' states (0 hidden .. 3 buyable).
    FString DescribeForDump() const override;
    // The base's first focus, which no navigation announces, focuses its row's details too.
    UUINavComponent* GetInitialFocusComponent() override;

protected:
    virtual void OnTabChanged_Implementation(EStageShopTab NewTab, bool bEmpty)
    {
        (void)NewTab;
        (void)bEmpty;
    }
    virtual void OnFocusedEntryChanged_Implementation(const StageShopEntryView& EntryView) { (void)EntryView; }
    virtual void OnDetailVideoToggled_Implementation(bool bVisible) { (void)bVisible; }
    virtual void OnHoldStarted_Implementation(EStageShopAction Action) { (void)Action; }
    virtual void OnHoldProgress_Implementation(EStageShopAction Action, float Progress)
    {
        (void)Action;
        (void)Progress;
    }
    virtual void OnHoldCancelled_Implementation(EStageShopAction Action) { (void)Action; }
    virtual void OnPurchased_Implementation(EStageShopAction Action, const StageShopEntryView& EntryView)
    {
        (void)Action;
        (void)EntryView;
    }
    virtual void OnPurchaseRefused_Implementation(EStageShopAction Action, EStageShopRefusal Reason,
                                                  const StageShopEntryView& EntryView)
    {
        (void)Action;
        (void)Reason;
        (void)EntryView;
    }
    void PopulateEntries() override;
    bool PlayCloseAnimation() override;
    void OnEntryChosen(int32 Index) override;
    bool IsBackBlocked() const override { return bExchangePending; }
    void NativeConstruct() override;
    void NativeDestruct() override;
    void NativeTick(float InDeltaTime) override;
    // Buy keys start their hold, tab keys step the tab (on preview), a release cancels its own
    // hold; everything is consumed while closing.
    FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
    FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
    FReply NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
    // Losing the focus path cancels a hold, as the application losing activation does.
    void NativeOnRemovedFromFocusPath(const FFocusEvent& InFocusEvent) override;
    // The left button pressed on a shown buy box starts its hold and captures the mouse; released,
    // it cancels a hold not yet complete; the cursor leaving the held box cancels it too.
    FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    FReply NativeOnMouseButtonDoubleClick(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    FReply NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    // Without a registered layout: the base's list, then the tabs, the wallets, the details and
    // both buy boxes placed on the screen (the layout the host shows).
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;

    void NativeOnInitialized() override;

private:
    UOptionTabButtonWidget* TabButtonOf(EStageShopTab Tab) const;
    void PrepareSkillDetails();
    void ShowEmptyText();
    // Hides SkillDetails' video; true when it was shown.
    bool HideDetailVideo();
    // The 0.25 s focus guard, or the focus hand-off to the open exchange popup.
    void TickFocusGuard(float DeltaTime);
    void CacheMappedKeys();
    TArray<FKey> KeysMappedTo(const UInputAction* Action) const;
    // Sets the game's input type for the navigation's device, telling OnInputTypeUpdated on a change.
    void ApplyPlayerInputType(EInputType InputType);
    // Shows or hides the owning player's cursor, re-places the mouse where it is and has the
    // application take the new cursor.
    void SetMouseCursorShown(bool bShown);
    // The shown buy box under the cursor (the permanent box first); false when none is.
    bool FindBuyBoxUnder(const FVector2D& ScreenPosition, EStageShopAction& OutAction) const;
    bool IsUnderBuyBox(EStageShopAction Action, const FVector2D& ScreenPosition) const;
    FReply HandleLeftMousePress(const FPointerEvent& InMouseEvent);
    void HandleNavigationInputTypeChanged(EInputType OldType, EInputType NewType);
    void HandleApplicationActivation(bool bActive);
    FDelegateHandle InputTypeHandle;
    bool bCursorSaved = false;
    bool bSavedShowMouseCursor = false;
    EMouseCursor::Type SavedMouseCursor = EMouseCursor::Default;
    FDelegateHandle ActivationHandle;
    struct FHoldRecord
    {
        bool bActive = false;
        EStageShopAction Action = EStageShopAction::Permanent;
        int32 Row = -1;
        FKey Key;
        float Duration = 0.6f;
        float Elapsed = 0.0f;
    };
    // The listed items in row order: collected for the tab, sorted by the remembered order.
    TArray<StageShopItemKey> CollectSortedItems();
    UProgressBar* ProgressOf(EStageShopAction Action) const;
    struct FBuyBoxWidgets
    {
        UWidget* Box = nullptr;
        UPanelWidget* Content = nullptr;
        UTextBlock* PriceText = nullptr;
        UImage* Glyph = nullptr;
        UImage* Coin = nullptr;
    };
    FBuyBoxWidgets BuyBoxOf(EStageShopAction Action) const;
    void FillColourCache(EStageShopAction Action);
    double RealTimeNow() const;
    void StopHoldSound();
    void OpenExchange(EStageShopAction Action, int32 Row, int32 Amount, const FKey& HoldKey);
    int32 PriceOf(const StageShopEntryView& View, EStageShopAction Action) const;
    // The held row's view, or one with only the kind and tag of its item (a row that is gone).
    StageShopEntryView ViewOfRow(int32 Row) const;
    void TellFeedback(EStageShopFeedback Feedback, EStageShopAction Action, const StageShopEntryView& View,
                      EStageShopRefusal Reason = EStageShopRefusal::None) const;

    FHoldRecord Hold;
    uint64 LastHoldStartFrame[2] = {~0ull, ~0ull};
    EStageShopAction PendingAction = EStageShopAction::Permanent;
    StageShopItemKey PendingItem;
    int32 PendingAmount = 0;
    TWeakObjectPtr<UStageShopExchangeWidget> ExchangePopup;
    // The recorded colours of each buy box's content, and whether it is greyed.
    TArray<TPair<TWeakObjectPtr<UWidget>, FLinearColor>> ColourCache[2];
    bool bBuyBoxGreyed[2] = {false, false};
};

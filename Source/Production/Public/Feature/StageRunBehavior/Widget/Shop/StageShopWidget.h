// UStageShopWidget: the stage-run shop's menu. This header holds its view functions: how each
// item's StageShopEntryView is built from the catalog's offers and the two wallets, which items a
// tab lists, the rows' order and the per-action answers (refusal, buy-box state).
//
// Rules a caller must know:
// - The view functions are static and keep no state; the menu owns the remembered row order
//   (SortByRememberedOrder keeps rows in place while the menu stays open).
// - RunXP is the run's RunXPWallet and Banked the banked Exp, both unclamped; every affordability
//   test sums them in 64 bits, so a wallet near the int32 limit never reads as too poor.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/GameCore/Types/StageShopTypes.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopEntryView.h"
#include "Feature/StageRunBehavior/Widget/StageRunMenuWidget.h"

struct InnerPowerItemView;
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

class PRODUCTION_API UStageShopWidget : public UStageRunMenuWidget
{
    DECLARE_CLASS(UStageShopWidget, UStageRunMenuWidget)
public:
    // The tab whose items are listed.
    EStageShopTab SelectedTab = EStageShopTab::All;
    // The row order kept while the menu is open; recomputed only when empty.
    TArray<StageShopItemKey> RememberedOrder;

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
};

// UStageShopWidget's view functions: the entry views, the listing, the row order and the
// per-action answers.
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/StageShopCatalog.h"
#include "Feature/Player/Controller/Widget/Skill/InnerPowerDescriptionUI.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"

#include "Templates/Function.h"

#include <algorithm>
#include <limits>

namespace
{
// The wallets' sum never overflows: a console-raised wallet near the int32 limit stays rich.
bool Covers(int64 Funds, int32 Price)
{
    // Funds equal to the price are enough: 100 covers 100, 99 does not.
    return Funds >= static_cast<int64>(Price);
}

// Each wallet is widened before the addition; widening the result instead would come after the
// int32 overflow. 2147483647 and 1 give 2147483648 here.
int64 Funds(int32 RunXP, int32 Banked)
{
    return static_cast<int64>(RunXP) + static_cast<int64>(Banked);
}

// Returns a pointer into Offers, so it is valid only while that array is left unchanged. The first
// match wins, and null means no offer carries the tag.
const StageShopOffer* FindOffer(const TArray<StageShopOffer>& Offers, FGameplayTag SkillTag)
{
    return Offers.FindByPredicate([SkillTag](const StageShopOffer& Offer) { return Offer.SkillTag == SkillTag; });
}

int32 RemainingPermanent(const StageShopOffer& Offer)
{
    // What is still owed after earlier payments, never below zero. A cost of 500 with 200 paid
    // leaves 300; with 600 paid the difference of -100 becomes 0.
    return static_cast<int32>(FMath::Max<int64>(static_cast<int64>(Offer.PermanentCost) - Offer.PaidTowardPermanent, 0));
}

// The items in ascending order of their keys, equal keys in their given order.
TArray<StageShopItemKey> SortStablyByKey(const TArray<StageShopItemKey>& Items, TFunctionRef<int32(int32 Index)> KeyOf)
{
    // KeyOf runs once per item before the sort, so an expensive key, such as one that builds a
    // whole entry view, is not recomputed at every comparison.
    TArray<TPair<int32, int32>> Keyed; // (key, index in Items)
    Keyed.Reserve(Items.Num());
    for (int32 Index = 0; Index < Items.Num(); ++Index)
    {
        Keyed.Add({KeyOf(Index), Index});
    }
    // The comparison looks at the key alone. Comparing whole pairs, or using an unstable sort,
    // would lose the link between ties and the caller's order.
    std::stable_sort(Keyed.begin(), Keyed.end(),
                     [](const TPair<int32, int32>& A, const TPair<int32, int32>& B) { return A.Key < B.Key; });
    TArray<StageShopItemKey> Sorted;
    Sorted.Reserve(Keyed.Num());
    for (const TPair<int32, int32>& Pair : Keyed)
    {
        Sorted.Add(Items[Pair.Value]);
    }
    return Sorted;
}

// The rank of a row's block, lowest first: SwordDance skills, QiUnleash skills, the ignite stack,
// skills of other tabs, then the revive point. For the two levelled kinds the kind decides alone,
// so the tab set for them does not move them.
int32 RowGroup(EStageShopEntryKind Kind, EStageShopTab Tab)
{
    switch (Kind)
    {
    case EStageShopEntryKind::IgniteStack: return 2;
    case EStageShopEntryKind::RevivePoint: return 4;
    default: break;
    }
    switch (Tab)
    {
    case EStageShopTab::SwordDance: return 0;
    case EStageShopTab::QiUnleash: return 1;
    default: return 3;
    }
}
} // namespace

FText UStageShopWidget::MakePipText(int32 Filled, int32 Count)
{
    // A count below 1 gives no text rather than "0 / 0"; 2 of 5 reads "2 / 5".
    if (Count < 1)
    {
        return FText::GetEmpty();
    }
    return FText::Format(NSLOCTEXT("StageRunWidgets", "ShopPips", "{0} / {1}"), Filled, Count);
}

FText UStageShopWidget::MakeLevelText(int32 Current, int32 Next)
{
    // -1 marks that there is no next level, so the current one stands alone. Levels 3 and 4 read
    // "3 > 4".
    if (Next == -1)
    {
        return FText::AsNumber(Current);
    }
    return FText::Format(NSLOCTEXT("StageRunWidgets", "ShopLevel", "{0} > {1}"), Current, Next);
}

FText UStageShopWidget::MakePriceText(int32 Price)
{
    // A negative price stands for no price and shows nothing, while a price of 0 is a real one and
    // shows as "0".
    return Price < 0 ? FText::GetEmpty() : FText::AsNumber(Price);
}

// Computes the row from the offer and the two wallet amounts. The affordable flags compare a price
// with both wallets together, and the covered flags compare it with RunXP alone.
StageShopEntryView UStageShopWidget::MakeSkillEntryView(const StageShopOffer& Offer, int32 RunXP, int32 Banked)
{
    StageShopEntryView View;
    View.Kind = EStageShopEntryKind::Skill;
    View.ItemTag = Offer.SkillTag;
    View.Label = Offer.DisplayName;
    View.ProgressCurrent = Offer.PaidTowardPermanent;
    View.ProgressMax = Offer.PermanentCost;
    View.bSold = Offer.bOwnedPermanently;
    // Permanent ownership takes precedence, so a row is not flagged as sold and as owned for the
    // run at once.
    View.bOwnedThisRun = Offer.bOwnedThisRun && !Offer.bOwnedPermanently;

    View.PipCount = UStageRunSubsystem::GetShopPipCount(Offer.PermanentCost, Offer.TempCost);
    // A sold row shows every pip filled, whatever amount was recorded as paid toward it.
    View.PipFilled = View.bSold ? View.PipCount
                                : UStageRunSubsystem::GetShopPipsFilled(Offer.PaidTowardPermanent, Offer.TempCost,
                                                                        View.PipCount);
    View.PipText = MakePipText(View.PipFilled, View.PipCount);

    // Returning here leaves the prices and affordable flags of a sold row at the view's defaults,
    // so readers should check bSold before using them.
    if (View.bSold)
    {
        View.State = EStageShopEntryState::Owned;
        View.Detail = NSLOCTEXT("StageRunWidgets", "ShopSold", "Sold");
        return View;
    }

    // With RunXP 80, Banked 50 and 100 remaining, the sum of 130 makes the purchase affordable,
    // but it is not covered by RunXP.
    const int64 Wallets = Funds(RunXP, Banked);
    const int32 Remaining = RemainingPermanent(Offer);
    // The price shown is the remainder, not the full cost, so earlier payments lower it.
    View.PermanentPrice = View.Price = Remaining;
    View.PermanentPriceText = MakePriceText(Remaining);
    View.bPermanentAffordable = Covers(Wallets, Remaining);
    View.bPermanentCoveredByRunXP = RunXP >= Remaining;

    // The run-only purchase is offered only while it is cheaper than finishing the permanent one
    // and the skill is not already owned for this run. With a cost of 500, 450 paid and a
    // temporary cost of 100, just 50 remains, so only the permanent price is listed.
    if (Offer.bOwnedPermanently || Offer.TempCost >= Remaining || Offer.bOwnedThisRun)
    {
        View.Detail = FText::Format(NSLOCTEXT("StageRunWidgets", "ShopPermanentPrice", "Keep forever {0}"),
                                    View.PermanentPriceText);
    }
    else
    {
        View.bTemporaryOffered = true;
        View.TemporaryPrice = Offer.TempCost;
        View.TemporaryPriceText = MakePriceText(Offer.TempCost);
        View.bTemporaryAffordable = Covers(Wallets, Offer.TempCost);
        View.bTemporaryCoveredByRunXP = RunXP >= Offer.TempCost;
        View.Detail = FText::Format(
            NSLOCTEXT("StageRunWidgets", "ShopBothPrices", "This run {0}  |  Keep forever {1}"),
            View.TemporaryPriceText, View.PermanentPriceText);
    }

    // One affordable purchase is enough to enable the row. Being enabled outranks ownership for
    // the run: such a skill reads Available while its permanent price can be met, and OwnedThisRun
    // instead of TooExpensive when it cannot.
    View.bEnabled = View.bTemporaryAffordable || View.bPermanentAffordable;
    View.State = View.bEnabled         ? EStageShopEntryState::Available
                 : View.bOwnedThisRun ? EStageShopEntryState::OwnedThisRun
                                      : EStageShopEntryState::TooExpensive;
    return View;
}

// Shared by the revive point and the ignite stack. The caller must fill in PipFilled, PipCount and
// CurrentLevel first, because the texts and the next level are derived from them, and must make
// its own changes to the texts afterwards or they are overwritten.
void UStageShopWidget::ApplyLevelledPrice(StageShopEntryView& View, int32 NextPrice, int32 RunXP, int32 Banked)
{
    // A negative next price means there is no further level to buy, and that alone marks the row
    // as sold.
    View.bSold = NextPrice < 0;
    View.PipText = MakePipText(View.PipFilled, View.PipCount);
    if (View.bSold)
    {
        View.State = EStageShopEntryState::Maxed;
        View.LevelText = FText::AsNumber(View.CurrentLevel);
        View.Detail = NSLOCTEXT("StageRunWidgets", "ShopLeveledSold", "Sold");
        return;
    }
    // Set only when a level is on sale, so a maxed row keeps the default NextLevel.
    View.NextLevel = View.CurrentLevel + 1;
    View.LevelText = MakeLevelText(View.CurrentLevel, View.NextLevel);
    View.Price = View.PermanentPrice = NextPrice;
    View.PermanentPriceText = MakePriceText(NextPrice);
    const bool bAffordable = Covers(Funds(RunXP, Banked), NextPrice);
    View.bPermanentAffordable = View.bEnabled = bAffordable;
    View.bPermanentCoveredByRunXP = RunXP >= NextPrice;
    View.State = bAffordable ? EStageShopEntryState::Available : EStageShopEntryState::TooExpensive;
    View.Detail = View.PermanentPriceText;
}

StageShopEntryView UStageShopWidget::MakeRevivePointEntryView(const StageRevivePointOffer& Offer, int32 RunXP,
                                                              int32 Banked)
{
    StageShopEntryView View;
    View.Kind = EStageShopEntryKind::RevivePoint;
    View.ProgressCurrent = Offer.Current;
    View.ProgressMax = Offer.Max;
    View.PipCount = Offer.Max;
    // The inner Max keeps the upper bound of the clamp from dropping below 0 when Offer.Max is
    // negative. With Current 5 and Max 3, three pips are filled while CurrentLevel still says 5.
    View.PipFilled = FMath::Clamp(Offer.Current, 0, FMath::Max(Offer.Max, 0));
    View.CurrentLevel = Offer.Current;
    View.Label = NSLOCTEXT("StageRunWidgets", "ShopRevivePoint", "Revive Point");
    ApplyLevelledPrice(View, Offer.NextPrice, RunXP, Banked);
    // Has to follow ApplyLevelledPrice, which writes a pip text; this row uses LeftText for its
    // count instead.
    View.PipText = FText::GetEmpty();
    // Max 5 and Current 2 read "3 left", and nothing is shown once the maximum is reached. The
    // 64-bit difference cannot overflow even with a negative Current, and the Min brings it back
    // into int32 range for display.
    const int64 Left = static_cast<int64>(Offer.Max) - Offer.Current;
    View.LeftText = Left >= 1 ? FText::Format(NSLOCTEXT("StageRunWidgets", "ShopLeft", "{0} left"),
                                              static_cast<int32>(FMath::Min<int64>(Left, std::numeric_limits<int32>::max())))
                              : FText::GetEmpty();
    return View;
}

StageShopEntryView UStageShopWidget::MakeIgniteStackEntryView(const StageIgniteStackOffer& Offer, int32 RunXP,
                                                              int32 Banked)
{
    StageShopEntryView View;
    View.Kind = EStageShopEntryKind::IgniteStack;
    View.ProgressCurrent = Offer.Bought;
    View.ProgressMax = Offer.TierCount;
    View.PipCount = Offer.TierCount;
    // Pips count purchases only, whereas CurrentLevel is one higher: 2 bought of 3 tiers fills two
    // pips at level 3. A negative Bought counts as none and gives level 1.
    View.PipFilled = FMath::Clamp(Offer.Bought, 0, FMath::Max(Offer.TierCount, 0));
    // The stack count, the base stack included.
    View.CurrentLevel = Offer.Bought < 0 ? 1 : Offer.Bought + 1;
    View.Label = NSLOCTEXT("StageRunWidgets", "ShopIgniteStack", "Ignite Stack");
    ApplyLevelledPrice(View, Offer.NextPrice, RunXP, Banked);
    // Replaces the level text written by ApplyLevelledPrice at the end of the range. With 3 tiers
    // and 2 bought, the next level 4 equals 3 + 1, so the row reads "3 > 4 (Maxed)"; once sold it
    // reads just "Maxed". The 64-bit sum keeps a huge TierCount from overflowing.
    if (View.bSold)
    {
        View.LevelText = NSLOCTEXT("StageRunWidgets", "ShopStackMaxed", "Maxed");
    }
    else if (static_cast<int64>(View.NextLevel) == static_cast<int64>(Offer.TierCount) + 1)
    {
        View.LevelText = FText::Format(NSLOCTEXT("StageRunWidgets", "ShopStackLevelMaxed", "{0} > {1} (Maxed)"),
                                       View.CurrentLevel, View.NextLevel);
    }
    return View;
}

// Returns false, with OutView untouched, when there is no run subsystem or no offer for the skill.
// Levelled items take their offer from the subsystem and ignore both SkillTag and Offers.
bool UStageShopWidget::BuildEntryView(const UObject* WorldContext, EStageShopEntryKind Kind, FGameplayTag SkillTag,
                                      const TArray<StageShopOffer>& Offers, int32 RunXP, int32 Banked,
                                      StageShopEntryView& OutView)
{
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(WorldContext);
    if (!StageRun)
    {
        return false;
    }
    if (Kind == EStageShopEntryKind::RevivePoint || Kind == EStageShopEntryKind::IgniteStack)
    {
        OutView = Kind == EStageShopEntryKind::RevivePoint
                      ? MakeRevivePointEntryView(StageRun->GetRevivePointOffer(), RunXP, Banked)
                      : MakeIgniteStackEntryView(StageRun->GetIgniteStackOffer(), RunXP, Banked);
        // The display name depends on the level, so it is looked up after the view has its
        // CurrentLevel, and it replaces the label set by the view function.
        OutView.Label = UStageRunSubsystem::GetShopLeveledItemDisplay(Kind, OutView.CurrentLevel).Name;
        return true;
    }
    const StageShopOffer* Offer = FindOffer(Offers, SkillTag);
    if (!Offer)
    {
        return false;
    }
    OutView = MakeSkillEntryView(*Offer, RunXP, Banked);
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(WorldContext);
    const USkillInfo* Info = Skills ? Skills->GetSkillInfo(SkillTag) : nullptr;
    // A missing manager or skill info costs the row only its icon; the view still counts as built.
    OutView.Icon = Info ? Info->SkillIcon : nullptr;
    return true;
}

InnerPowerItemView UStageShopWidget::MakeItemDetailView(const StageShopEntryView& View,
                                                        const StageShopItemDisplay& Display)
{
    InnerPowerItemView Item;
    Item.Name = Display.Name;
    Item.Description = Display.Description;
    // The row icon stands in when the item has no detail image.
    Item.Icon = Display.DetailImage ? Display.DetailImage : Display.RowIcon;
    Item.CurrentLevel = View.CurrentLevel;
    Item.NextLevel = View.NextLevel;
    // Only the revive point passes on a maximum level; other kinds get -1, which is also what
    // MakeLevelLine then receives.
    Item.MaxLevel = View.Kind == EStageShopEntryKind::RevivePoint ? View.ProgressMax : -1;
    Item.LevelLine = UInnerPowerDescriptionUI::MakeLevelLine(Item.CurrentLevel, Item.MaxLevel);
    return Item;
}

// Without a catalog every item resolves to All. CollectShopItems keeps only exact matches for a
// specific tab, so in that case such a tab lists nothing.
EStageShopTab UStageShopWidget::GetItemTab(const UObject* WorldContext, const StageShopItemKey& Item)
{
    const UStageShopCatalog* Catalog = UStageRunSettings::GetDefaultShopCatalog();
    if (!Catalog)
    {
        return EStageShopTab::All;
    }
    switch (Item.Kind)
    {
    case EStageShopEntryKind::RevivePoint: return Catalog->RevivePointTab;
    case EStageShopEntryKind::IgniteStack: return Catalog->IgniteStackTab;
    default: break;
    }
    // A skill without a catalog entry counts as having no override, and one without skill info as
    // type None, so ResolveShopTab is still asked in both cases.
    const StageShopEntry* Entry = Catalog->FindEntry(Item.SkillTag);
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(WorldContext);
    const USkillInfo* Info = Skills ? Skills->GetSkillInfo(Item.SkillTag) : nullptr;
    return UStageRunSubsystem::ResolveShopTab(false, EStageShopTab::All,
                                              Entry ? Entry->TabOverride : EStageShopTabOverride::None,
                                              Info ? Info->GetSkillType() : ESkillType::None);
}

// Lists the revive point, the ignite stack and then the available skills in the order of Offers.
// ComputeDisplayOrder sorts stably, so this order decides between rows with equal keys.
TArray<StageShopItemKey> UStageShopWidget::CollectShopItems(const UObject* WorldContext,
                                                            const TArray<StageShopOffer>& Offers, EStageShopTab Tab)
{
    TArray<StageShopItemKey> Items;
    if (const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(WorldContext))
    {
        // Listed whenever tiers exist, even when the capacity allows none (the row shows sold).
        if (StageRun->GetRevivePointOffer().TierCount > 0)
        {
            // Levelled items carry an empty tag, as their kind alone identifies them.
            Items.Add({EStageShopEntryKind::RevivePoint, FGameplayTag()});
        }
        if (StageRun->GetIgniteStackOffer().TierCount > 0)
        {
            Items.Add({EStageShopEntryKind::IgniteStack, FGameplayTag()});
        }
    }
    for (const StageShopOffer& Offer : Offers)
    {
        if (Offer.bAvailable)
        {
            Items.Add({EStageShopEntryKind::Skill, Offer.SkillTag});
        }
    }
    // The All tab skips the filter, since comparing with it would drop every item that resolves to
    // a specific tab.
    if (Tab != EStageShopTab::All)
    {
        Items.RemoveAll([WorldContext, Tab](const StageShopItemKey& Item) { return GetItemTab(WorldContext, Item) != Tab; });
    }
    return Items;
}

// Sorts by one number per row, made of three parts: sold or not, the row group, and whether the
// run-only purchase is the cheaper one.
TArray<StageShopItemKey> UStageShopWidget::ComputeDisplayOrder(const UObject* WorldContext,
                                                               const TArray<StageShopOffer>& Offers, EStageShopTab Tab)
{
    const TArray<StageShopItemKey> Items = CollectShopItems(WorldContext, Offers, Tab);
    return SortStablyByKey(Items,
                           [&](int32 Index)
                           {
                               const StageShopItemKey& Item = Items[Index];
                               StageShopEntryView View;
                               // The wallets are passed as 0 because only bSold is read from this
                               // view and it does not depend on money, so earning or spending
                               // alone does not reorder the rows. An item whose view cannot be
                               // built goes last.
                               if (!BuildEntryView(WorldContext, Item.Kind, Item.SkillTag, Offers, 0, 0, View))
                               {
                                   return std::numeric_limits<int32>::max();
                               }
                               bool bTemporaryByPrice = false;
                               if (Item.Kind == EStageShopEntryKind::Skill)
                               {
                                   const StageShopOffer* Offer = FindOffer(Offers, Item.SkillTag);
                                   // Compares the costs instead of reading bTemporaryOffered,
                                   // which turns off once the skill is owned for the run. The row
                                   // thus keeps its place after a run-only purchase.
                                   bTemporaryByPrice = Offer && !Offer->bOwnedPermanently &&
                                                       Offer->TempCost < RemainingPermanent(*Offer);
                               }
                               // Groups reach 4, so an unsold key is at most 41 and every sold
                               // row, at 100 or more, comes after. An unsold QiUnleash skill with
                               // a cheaper run-only price gets 0 + 10 + 0 = 10; a sold SwordDance
                               // skill gets 100 + 0 + 1 = 101.
                               return (View.bSold ? 100 : 0) + 10 * RowGroup(Item.Kind, GetItemTab(WorldContext, Item)) +
                                      (bTemporaryByPrice ? 0 : 1);
                           });
}

// Keeps rows where they were in an earlier listing. With A, B, C remembered, the items C, D, A get
// the keys 2, the int32 maximum and 0, and come out as A, C, D. New items follow in their given
// order, and remembered ones no longer in Items are not brought back.
TArray<StageShopItemKey> UStageShopWidget::SortByRememberedOrder(const TArray<StageShopItemKey>& Items,
                                                                 const TArray<StageShopItemKey>& Remembered)
{
    return SortStablyByKey(Items,
                           [&](int32 Index)
                           {
                               const int32 Found = Remembered.IndexOfByKey(Items[Index]);
                               return Found == INDEX_NONE ? std::numeric_limits<int32>::max() : Found;
                           });
}

EStageShopRefusal UStageShopWidget::GetActionRefusal(const UObject* WorldContext, const StageShopEntryView& View,
                                                     EStageShopAction Action)
{
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(WorldContext);
    if (!StageRun)
    {
        return EStageShopRefusal::NoActiveRun;
    }
    // The subsystem answers for skills per purchase type; the refusals for levelled items take no
    // type, so the run-only case is handled below.
    if (View.Kind == EStageShopEntryKind::Skill)
    {
        return StageRun->GetShopSkillRefusal(View.ItemTag, Action == EStageShopAction::Permanent
                                                               ? EStageShopPurchaseType::Permanent
                                                               : EStageShopPurchaseType::Temporary);
    }
    // For a run-only request, NoActiveRun and AlreadyOwned are passed on and every other answer
    // becomes NotOffered. A revive point that would be refused with InCombat is therefore reported
    // as NotOffered when asked for the run only.
    const EStageShopRefusal Refusal = View.Kind == EStageShopEntryKind::RevivePoint ? StageRun->GetRevivePointRefusal()
                                                                                    : StageRun->GetIgniteStackRefusal();
    // Levelled items are never sold for the run only.
    if (Action == EStageShopAction::Temporary && Refusal != EStageShopRefusal::NoActiveRun &&
        Refusal != EStageShopRefusal::AlreadyOwned)
    {
        return EStageShopRefusal::NotOffered;
    }
    return Refusal;
}

// Gives 0 when the box has nothing to sell, 1 when combat blocks the purchase, 2 when the funds
// fall short and 3 when it can be bought. The checks run in that order, so combat hides a lack of
// funds.
int32 UStageShopWidget::GetBuyBoxState(const UObject* WorldContext, const StageShopEntryView& View,
                                       EStageShopAction Action)
{
    const bool bTemporary = Action == EStageShopAction::Temporary;
    // The run-only box depends on the offer flag and the permanent box on having a price, with -1
    // meaning none. A levelled row without a temporary offer thus gives 0 for its run-only box.
    if (View.bSold || (bTemporary ? !View.bTemporaryOffered : View.PermanentPrice == -1))
    {
        return 0;
    }
    // Only InCombat is singled out here; any other refusal falls through to the affordable flags,
    // so a result of 3 does not by itself mean GetActionRefusal reports no refusal.
    if (GetActionRefusal(WorldContext, View, Action) == EStageShopRefusal::InCombat)
    {
        return 1;
    }
    return (bTemporary ? View.bTemporaryAffordable : View.bPermanentAffordable) ? 3 : 2;
}

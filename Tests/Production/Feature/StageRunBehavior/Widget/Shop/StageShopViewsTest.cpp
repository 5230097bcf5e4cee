// The shop's entry views: skill, revive-point and ignite-stack views with their texts, the
// listing by tab, the row order (and the order remembered while the menu is open), the refusals
// and buy-box states of the two actions.
#include "../../StageRunTestWorld.h"

#include "Animation/WidgetAnimation.h"
#include "Feature/GameCore/StageShopCatalog.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "UObject/UObjectGlobals.h"
#include "Feature/Player/Controller/Widget/Skill/InnerPowerDescriptionUI.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Hand-made offers let the view makers be tested without a game. Nothing is marked as owned here;
// tests set those flags on the result.
StageShopOffer SkillOffer(int32 Permanent, int32 Temp, int32 Paid)
{
    StageShopOffer Offer;
    Offer.SkillTag = SkillTestTags::Dash;
    Offer.DisplayName = FText::FromString(TEXT("Dash"));
    Offer.PermanentCost = Permanent;
    Offer.TempCost = Temp;
    Offer.PaidTowardPermanent = Paid;
    Offer.bAvailable = true;
    return Offer;
}

// Takes the run price before the permanent one, the reverse of SkillOffer: Entry(Tag, 10, 100)
// costs 10 for the run and 100 for good. Both are overrides, so the expected prices do not hang on
// the skills' own data.
StageShopEntry Entry(FGameplayTag Tag, int32 Temp, int32 Permanent,
                     EStageShopTabOverride Tab = EStageShopTabOverride::None)
{
    StageShopEntry Row;
    Row.SkillTag = Tag;
    Row.TempCostOverride = Temp;
    Row.PermanentCostOverride = Permanent;
    Row.TabOverride = Tab;
    return Row;
}

// Turns an order into one string, so a failed comparison prints both lists. The levelled items are
// named by kind and the skills by tag.
FString Keys(const TArray<StageShopItemKey>& Items)
{
    TArray<FString> Names;
    for (const StageShopItemKey& Item : Items)
    {
        Names.Add(Item.Kind == EStageShopEntryKind::RevivePoint   ? FString(TEXT("Revive"))
                  : Item.Kind == EStageShopEntryKind::IgniteStack ? FString(TEXT("Ignite"))
                                                                   : Item.SkillTag.ToString());
    }
    return FString::Join(Names, TEXT(", "));
}
} // namespace

TEST(StageShopViews, SkillViewsFollowTheirPaymentsAndOwnership)
{
    // 100 for good, 20 for the run, 40 already paid.
    const StageShopEntryView Partly = UStageShopWidget::MakeSkillEntryView(SkillOffer(100, 20, 40), 100, 0);
    EXPECT_EQ(Partly.PipCount, 5);
    // 40 of 100 paid is two fifths, hence 2 of the 5 pips.
    EXPECT_EQ(Partly.PipFilled, 2);
    EXPECT_EQ(Partly.PipText.ToString(), TEXT("2 / 5"));
    EXPECT_TRUE(Partly.bTemporaryOffered);
    EXPECT_EQ(Partly.TemporaryPrice, 20);
    // What is still owed, 100 - 40 = 60. The row's main Price below follows this permanent price
    // and not the cheaper temporary one.
    EXPECT_EQ(Partly.PermanentPrice, 60);
    EXPECT_EQ(Partly.Price, 60);
    EXPECT_EQ(Partly.Detail.ToString(), TEXT("This run 20  |  Keep forever 60"));
    EXPECT_EQ(Partly.State, EStageShopEntryState::Available);
    EXPECT_EQ(Partly.ProgressCurrent, 40);
    EXPECT_EQ(Partly.ProgressMax, 100);

    // 80 paid: the remainder 20 is not above the temporary price, so only "Keep forever".
    const StageShopEntryView Remainder = UStageShopWidget::MakeSkillEntryView(SkillOffer(100, 20, 80), 100, 0);
    EXPECT_FALSE(Remainder.bTemporaryOffered);
    // -1 means that there is no price to show, which keeps it apart from a price of 0.
    EXPECT_EQ(Remainder.TemporaryPrice, -1);
    EXPECT_TRUE(Remainder.TemporaryPriceText.IsEmpty());
    EXPECT_EQ(Remainder.Detail.ToString(), TEXT("Keep forever 20"));

    // Owned for good: sold, every pip filled, nothing priced.
    StageShopOffer OwnedOffer = SkillOffer(100, 20, 40);
    OwnedOffer.bOwnedPermanently = true;
    // Both ownership flags are set to show that the permanent one wins: the view below must report
    // bOwnedThisRun as false.
    OwnedOffer.bOwnedThisRun = true;
    // A wallet of 1000 would pay for either purchase, so the disabled row comes from the ownership
    // and not from a lack of experience.
    const StageShopEntryView Owned = UStageShopWidget::MakeSkillEntryView(OwnedOffer, 1000, 0);
    EXPECT_EQ(Owned.State, EStageShopEntryState::Owned);
    EXPECT_TRUE(Owned.bSold);
    EXPECT_FALSE(Owned.bOwnedThisRun);
    EXPECT_EQ(Owned.Detail.ToString(), TEXT("Sold"));
    // All pips are filled although only 40 of 100 was paid, because ownership overrides the
    // payment progress.
    EXPECT_EQ(Owned.PipFilled, 5);
    EXPECT_FALSE(Owned.bEnabled);
    EXPECT_EQ(Owned.Price, -1);
    EXPECT_EQ(Owned.PermanentPrice, -1);

    // Owned for this run and too poor for good: OwnedThisRun, no temporary offer.
    StageShopOffer RunOffer = SkillOffer(100, 20, 20);
    RunOffer.bOwnedThisRun = true;
    // 80 of 100 is still owed and the wallet holds 10, so buying for good is out of reach, and a
    // skill already held for the run is not offered for the run again.
    const StageShopEntryView ThisRun = UStageShopWidget::MakeSkillEntryView(RunOffer, 10, 0);
    EXPECT_EQ(ThisRun.State, EStageShopEntryState::OwnedThisRun);
    EXPECT_FALSE(ThisRun.bTemporaryOffered);
    // The same wallet of 10 without ownership falls short of even the 20 for the run, so the state
    // turns to TooExpensive.
    EXPECT_EQ(UStageShopWidget::MakeSkillEntryView(SkillOffer(100, 20, 0), 10, 0).State,
              EStageShopEntryState::TooExpensive);
}

TEST(StageShopViews, AffordabilitySumsBothWalletsWithoutOverflow)
{
    struct FCase
    {
        const char* Name;
        int32 RunXP;
        int32 Banked;
        // bAffordable adds the banked experience to the run wallet; bCovered asks whether the run
        // wallet reaches the price alone.
        bool bAffordable;
        bool bCovered;
    };
    // Max - 5 plus 100 does not fit in 32 bits. A sum kept in int32 would overflow and could make
    // the richest player look too poor.
    constexpr int32 Max = std::numeric_limits<int32>::max();
    // The run price is 30. 10 + 50 = 60 is enough though 10 alone is not. In the last case -50 +
    // 60 = 10 falls short: the debt counts against the bank, whereas a wallet raised to 0 would
    // leave 60 and wrongly pass.
    const FCase Cases[] = {
        {"wallet 10, banked 50 at 30", 10, 50, true, false},
        {"wallet 30 alone", 30, 0, true, true},
        {"wallet 10, banked 10", 10, 10, false, false},
        {"a wallet near the int32 limit with banked experience", Max - 5, 100, true, true},
        {"both wallets at the limit", Max, Max, true, true},
        {"a negative wallet", -50, 60, false, false},
    };
    for (const FCase& Case : Cases)
    {
        // The permanent price of 300 is far above the 30 for the run, so in the small cases only
        // the temporary purchase can enable the row.
        const StageShopEntryView View = UStageShopWidget::MakeSkillEntryView(SkillOffer(300, 30, 0), Case.RunXP, Case.Banked);
        EXPECT_EQ(View.bTemporaryAffordable, Case.bAffordable) << Case.Name;
        EXPECT_EQ(View.bTemporaryCoveredByRunXP, Case.bCovered) << Case.Name;
        // One affordable purchase is enough to enable the row, even when the other is out of
        // reach.
        EXPECT_EQ(View.bEnabled, View.bTemporaryAffordable || View.bPermanentAffordable) << Case.Name;
    }
    StageRevivePointOffer Revive;
    Revive.Max = 3;
    Revive.TierCount = 3;
    Revive.NextPrice = 50;
    // Revive points have a view maker of their own, so the large sum is tried there as well.
    EXPECT_TRUE(UStageShopWidget::MakeRevivePointEntryView(Revive, Max, Max).bPermanentAffordable)
        << "the levelled items sum in 64 bits too";
}

TEST(StageShopViews, LevelledViewsShowTheirLevelsAndWhatIsLeft)
{
    StageRevivePointOffer Revive;
    Revive.Current = 1;
    Revive.Max = 3;
    Revive.TierCount = 3;
    Revive.NextPrice = 40;
    const StageShopEntryView Points = UStageShopWidget::MakeRevivePointEntryView(Revive, 100, 0);
    EXPECT_EQ(Points.Kind, EStageShopEntryKind::RevivePoint);
    EXPECT_EQ(Points.PipCount, 3);
    EXPECT_EQ(Points.PipFilled, 1);
    EXPECT_TRUE(Points.PipText.IsEmpty());
    // Capacity less what is held: 3 - 1 = 2. The level text counts from the same numbers, from 1
    // held to 2 after the purchase.
    EXPECT_EQ(Points.LeftText.ToString(), TEXT("2 left"));
    EXPECT_EQ(Points.LevelText.ToString(), TEXT("1 > 2"));
    EXPECT_EQ(Points.Detail.ToString(), TEXT("40"));
    EXPECT_FALSE(Points.bTemporaryOffered);
    EXPECT_EQ(Points.Label.ToString(), TEXT("Revive Point"));

    // At capacity 0 (tiers exist, none may be held): sold, nothing left.
    StageRevivePointOffer Full;
    Full.TierCount = 3;
    const StageShopEntryView None = UStageShopWidget::MakeRevivePointEntryView(Full, 100, 0);
    EXPECT_TRUE(None.bSold);
    // A levelled item ends as Maxed where a skill ends as Owned; bSold is true for both, so code
    // that only needs to know whether a row is finished can read that flag.
    EXPECT_EQ(None.State, EStageShopEntryState::Maxed);
    EXPECT_TRUE(None.LeftText.IsEmpty());
    EXPECT_EQ(None.Detail.ToString(), TEXT("Sold"));

    struct FCase
    {
        // Bought counts purchases, while Current is the level they lead to. The level starts at 1
        // before the first purchase, so Current is Bought + 1.
        int32 Bought;
        int32 NextPrice;
        int32 Current;
        int32 Next;
        const TCHAR* LevelText;
        EStageShopEntryState State;
    };
    // With three tiers the levels run from 1 to 4. After two purchases the row reads "3 > 4
    // (Maxed)" but is still Available, as the last tier has yet to be bought; after the third
    // there is no next level and no price, both -1. A count of -2 is treated as 0 and gives level
    // 1.
    const FCase Cases[] = {
        {0, 10, 1, 2, TEXT("1 > 2"), EStageShopEntryState::Available},
        {1, 20, 2, 3, TEXT("2 > 3"), EStageShopEntryState::Available},
        {2, 30, 3, 4, TEXT("3 > 4 (Maxed)"), EStageShopEntryState::Available},
        {3, -1, 4, -1, TEXT("Maxed"), EStageShopEntryState::Maxed},
        {-2, 10, 1, 2, TEXT("1 > 2"), EStageShopEntryState::Available},
    };
    for (const FCase& Case : Cases)
    {
        StageIgniteStackOffer Stacks;
        Stacks.Bought = Case.Bought;
        Stacks.TierCount = 3;
        Stacks.NextPrice = Case.NextPrice;
        const StageShopEntryView View = UStageShopWidget::MakeIgniteStackEntryView(Stacks, 100, 0);
        EXPECT_EQ(View.CurrentLevel, Case.Current) << Case.Bought;
        EXPECT_EQ(View.NextLevel, Case.Next) << Case.Bought;
        EXPECT_EQ(View.LevelText.ToString(), Case.LevelText) << Case.Bought;
        EXPECT_EQ(View.State, Case.State) << Case.Bought;
        // Pips show purchases and not levels, so they run from 0 to 3 while the level runs from 1
        // to 4.
        EXPECT_EQ(View.PipFilled, FMath::Clamp(Case.Bought, 0, 3)) << Case.Bought;
    }
}

TEST(StageShopViews, TheDetailPaneTakesTheDisplayAndPlainDigits)
{
    StageRevivePointOffer Revive;
    // Numbers above 999 are needed here: digit grouping would turn the line into something like
    // "1,200/3,000", which smaller values would not reveal.
    Revive.Current = 1200;
    Revive.Max = 3000;
    Revive.TierCount = 3000;
    Revive.NextPrice = 5;
    const StageShopEntryView Points = UStageShopWidget::MakeRevivePointEntryView(Revive, 0, 0);
    StageShopItemDisplay Display;
    Display.Name = FText::FromString(TEXT("Elixir"));
    // Only the pointer is compared below, so a bare UObject can stand for the icon. The detail
    // image is left unset to force the fallback to RowIcon.
    UObject* Row = NewObject<UObject>();
    Display.RowIcon = Row;
    const InnerPowerItemView Detail = UStageShopWidget::MakeItemDetailView(Points, Display);
    EXPECT_EQ(Detail.Name.ToString(), TEXT("Elixir"));
    EXPECT_EQ(Detail.Icon, Row) << "the row icon stands in for a missing detail image";
    EXPECT_EQ(Detail.MaxLevel, 3000);
    EXPECT_EQ(Detail.LevelLine.ToString(), TEXT("Current: 1200/3000"));

    StageIgniteStackOffer Stacks;
    Stacks.TierCount = 2;
    Stacks.NextPrice = 5;
    const InnerPowerItemView Ignite =
        UStageShopWidget::MakeItemDetailView(UStageShopWidget::MakeIgniteStackEntryView(Stacks, 0, 0), Display);
    // A maximum of -1 goes with a level line that has no "/max" part. The level is 1 because no
    // stack has been bought.
    EXPECT_EQ(Ignite.MaxLevel, -1);
    EXPECT_EQ(Ignite.LevelLine.ToString(), TEXT("Current: 1"));
    // A view built by default has no level, so its line stays empty and does not read "Current:
    // 0".
    EXPECT_TRUE(UStageShopWidget::MakeItemDetailView(StageShopEntryView(), Display).LevelLine.IsEmpty());
}

// A run in the hub with a shop of the test skills: Dash (instant), Blaze (ignite), Vigor (a
// passive), Ember (a charm), three revive tiers and three ignite tiers.
class StageShopListing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Puts the catalog into the settings before World.Start(), so the game finds it there from
        // the beginning.
        Shop = World.WithShopCatalog();
        // The catalog order Vigor, Dash, Ember, Blaze differs from the display order on purpose,
        // or the sorting tests could pass without any sorting. Vigor must stay at index 0, because
        // the tab test edits Entries[0].
        Shop->Entries.Add(Entry(SkillTestTags::Vigor, 10, 100));
        Shop->Entries.Add(Entry(SkillTestTags::Dash, 10, 100));
        Shop->Entries.Add(Entry(SkillTestTags::Ember, 10, 100));
        Shop->Entries.Add(Entry(SkillTestTags::Blaze, 10, 100));
        for (int32 Tier = 0; Tier < 3; ++Tier)
        {
            StageRevivePointTier Row;
            Row.Price = 30;
            Shop->RevivePointTiers.Add(Row);
            Shop->IgniteStackTierPrices.Add(40);
        }
        // Capacity is a value apart from the number of tiers. Both are 3 here, and the tab test
        // sets only the capacity to 0.
        Shop->InitialMaxRevivePoints = 3;
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
        ASSERT_TRUE(StageRun->StartRun(StageRunTestTags::Main()));
        // Starting the run asks for travel to the stage map. Dropping that request keeps the game
        // in the hub with the run active.
        StageRun->ClearPendingTravel();
        // Set after StartRun so that starting the run cannot replace it. 1000 pays for any single
        // item of this shop, so a refusal in the tests has another cause.
        World.LiveState().RunXPWallet = 1000;
    }
    // Stop() clears the world's pointers but not the fixture's own StageRun copy, which must not
    // be used after this.
    void TearDown() override { World.Stop(); }

    // The shop functions under test are static and find the game through this context object, so
    // no widget is created.
    UObject* Context() const { return World.Game; }
    TArray<StageShopItemKey> Order(EStageShopTab Tab = EStageShopTab::All) const
    {
        // Works out a fresh order from the offers of the moment, so two calls around a purchase
        // can differ.
        return UStageShopWidget::ComputeDisplayOrder(Context(), StageRun->GetShopOffers(), Tab);
    }
    StageShopEntryView ViewOf(EStageShopEntryKind Kind, FGameplayTag Tag = FGameplayTag()) const
    {
        StageShopEntryView View;
        // Takes the wallet and the bank as they are now. The view is a snapshot: after a change to
        // the wallet or to ownership a test has to ask for a new one. A failed build is reported
        // and leaves the default view.
        EXPECT_TRUE(UStageShopWidget::BuildEntryView(Context(), Kind, Tag, StageRun->GetShopOffers(),
                                                     StageRun->GetRunState().RunXPWallet,
                                                     StageRun->GetBankedExp(), View));
        return View;
    }

    FStageRunTestWorld World;
    UStageShopCatalog* Shop = nullptr;
    UStageRunSubsystem* StageRun = nullptr;
};

TEST_F(StageShopListing, TabsListTheirItemsAndAllListsEverything)
{
    const TArray<StageShopOffer> Offers = StageRun->GetShopOffers();
    const TArray<StageShopItemKey> All = UStageShopWidget::CollectShopItems(Context(), Offers, EStageShopTab::All);
    // Two levelled items and four skills. The levelled ones come first, so the skill at catalog
    // index 3, Blaze, is found at 2 + 3 = 5.
    ASSERT_EQ(All.Num(), 6);
    EXPECT_EQ(All[0].Kind, EStageShopEntryKind::RevivePoint);
    EXPECT_EQ(All[1].Kind, EStageShopEntryKind::IgniteStack);
    EXPECT_EQ(All[2].SkillTag, SkillTestTags::Vigor.GetTag()) << "skills in catalog order";
    EXPECT_EQ(All[5].SkillTag, SkillTestTags::Blaze.GetTag());

    const TArray<StageShopItemKey> Sword = UStageShopWidget::CollectShopItems(Context(), Offers, EStageShopTab::SwordDance);
    ASSERT_EQ(Sword.Num(), 2);
    EXPECT_EQ(Sword[0].Kind, EStageShopEntryKind::IgniteStack);
    EXPECT_EQ(Sword[1].SkillTag, SkillTestTags::Blaze.GetTag());
    // Goes through the tabs other than All, so the passive cannot turn up under a wrong tab
    // unnoticed.
    for (EStageShopTab Tab : {EStageShopTab::SwordDance, EStageShopTab::QiUnleash, EStageShopTab::Survival})
    {
        for (const StageShopItemKey& Item : UStageShopWidget::CollectShopItems(Context(), Offers, Tab))
        {
            EXPECT_NE(Item.SkillTag, SkillTestTags::Vigor.GetTag()) << "a passive without override only under All";
        }
    }
    const TArray<StageShopItemKey> Survival = UStageShopWidget::CollectShopItems(Context(), Offers, EStageShopTab::Survival);
    ASSERT_EQ(Survival.Num(), 1);
    EXPECT_EQ(Survival[0].Kind, EStageShopEntryKind::RevivePoint);

    // An override moves the passive into its tab.
    Shop->Entries[0].TabOverride = EStageShopTabOverride::Survival;
    // Entries[0] is Vigor, which joins the revive point and makes two. The offers are fetched
    // again because the local Offers array was copied before the edit.
    EXPECT_EQ(UStageShopWidget::CollectShopItems(Context(), StageRun->GetShopOffers(), EStageShopTab::Survival).Num(), 2);

    // No ignite tiers: not listed; revive tiers with capacity 0: listed and sold.
    Shop->IgniteStackTierPrices.Reset();
    // The run has already started, yet the test expects the new capacity to count at once, so the
    // offers have to follow the catalog and not a value kept from the start of the run.
    Shop->InitialMaxRevivePoints = 0;
    const TArray<StageShopItemKey> Without = UStageShopWidget::CollectShopItems(Context(), StageRun->GetShopOffers(), EStageShopTab::All);
    EXPECT_FALSE(Without.ContainsByPredicate([](const StageShopItemKey& Item) { return Item.Kind == EStageShopEntryKind::IgniteStack; }));
    ASSERT_EQ(Without[0].Kind, EStageShopEntryKind::RevivePoint);
    EXPECT_TRUE(ViewOf(EStageShopEntryKind::RevivePoint).bSold);
}

TEST_F(StageShopListing, RowsSortSoldLastThenByGroup)
{
    // Blaze (SwordDance), Dash (QiUnleash), the ignite stack, Vigor and Ember (other), the revive point.
    TArray<StageShopItemKey> Rows = Order();
    // Vigor and Ember share a group and keep their catalog order within it, which the next step
    // relies on to show a change.
    ASSERT_EQ(Rows.Num(), 6);
    EXPECT_EQ(Rows[0].SkillTag, SkillTestTags::Blaze.GetTag());
    EXPECT_EQ(Rows[1].SkillTag, SkillTestTags::Dash.GetTag());
    EXPECT_EQ(Rows[2].Kind, EStageShopEntryKind::IgniteStack);
    EXPECT_EQ(Rows[3].SkillTag, SkillTestTags::Vigor.GetTag());
    EXPECT_EQ(Rows[4].SkillTag, SkillTestTags::Ember.GetTag());
    EXPECT_EQ(Rows[5].Kind, EStageShopEntryKind::RevivePoint);

    // Vigor no longer offering the temporary purchase sorts after Ember; a sold Blaze goes last.
    World.Progression().SkillPermanentPayments.Add(SkillTestTags::Vigor, 95);
    // 95 of Vigor's 100 is paid, so 5 is owed. That is not above the run price of 10, and the
    // temporary offer goes away. Owning Blaze makes it sold.
    ASSERT_TRUE(World.Skills()->AddOwnedSkill(SkillTestTags::Blaze, 0, false));
    Rows = Order();
    EXPECT_EQ(Rows[0].SkillTag, SkillTestTags::Dash.GetTag());
    EXPECT_EQ(Rows[2].SkillTag, SkillTestTags::Ember.GetTag());
    EXPECT_EQ(Rows[3].SkillTag, SkillTestTags::Vigor.GetTag());
    // Being sold outweighs the group: Blaze led the list before and now stands even behind the
    // revive point.
    EXPECT_EQ(Rows[5].SkillTag, SkillTestTags::Blaze.GetTag());
}

TEST_F(StageShopListing, ARememberedOrderSurvivesAPurchaseThatSellsAnItem)
{
    // Taken before the purchase, as the menu does when it opens.
    const TArray<StageShopItemKey> Remembered = Order();
    ASSERT_TRUE(StageRun->PurchaseShopSkill(SkillTestTags::Blaze, EStageShopPurchaseType::Permanent));
    EXPECT_EQ(Order().Last().SkillTag, SkillTestTags::Blaze.GetTag()) << "a fresh order moves the sold item";
    // The items are collected again from the current offers and only their positions come from the
    // remembered list, so a row can change to sold without moving under the player's cursor.
    const TArray<StageShopItemKey> Kept = UStageShopWidget::SortByRememberedOrder(
        UStageShopWidget::CollectShopItems(Context(), StageRun->GetShopOffers(), EStageShopTab::All), Remembered);
    EXPECT_EQ(Keys(Kept), Keys(Remembered));

    // Items the remembered order lacks go last, in their collected order.
    const TArray<StageShopItemKey> Partial = {Remembered[3], Remembered[1]};
    // Partial holds Vigor and Dash, in that order. The other four follow as collected, with the
    // revive point first among them, which is why it is expected at index 2.
    const TArray<StageShopItemKey> Sorted = UStageShopWidget::SortByRememberedOrder(
        UStageShopWidget::CollectShopItems(Context(), StageRun->GetShopOffers(), EStageShopTab::All), Partial);
    ASSERT_EQ(Sorted.Num(), 6);
    EXPECT_EQ(Sorted[0], Remembered[3]);
    EXPECT_EQ(Sorted[1], Remembered[1]);
    EXPECT_EQ(Sorted[2].Kind, EStageShopEntryKind::RevivePoint);
}

TEST_F(StageShopListing, ViewsAnswerTheRefusalAndTheBuyBoxOfEachAction)
{
    const StageShopEntryView Revive = ViewOf(EStageShopEntryKind::RevivePoint);
    EXPECT_EQ(UStageShopWidget::GetActionRefusal(Context(), Revive, EStageShopAction::Temporary),
              EStageShopRefusal::NotOffered) << "levelled items are never sold for the run";
    // Going by the cases of this test, 0 is a purchase that is not offered, 2 one that is offered
    // but not affordable, and 3 one that can be made.
    EXPECT_EQ(UStageShopWidget::GetBuyBoxState(Context(), Revive, EStageShopAction::Temporary), 0);
    EXPECT_EQ(UStageShopWidget::GetActionRefusal(Context(), Revive, EStageShopAction::Permanent),
              EStageShopRefusal::None);
    EXPECT_EQ(UStageShopWidget::GetBuyBoxState(Context(), Revive, EStageShopAction::Permanent), 3);

    const StageShopEntryView Dash = ViewOf(EStageShopEntryKind::Skill, SkillTestTags::Dash);
    // Entry() sets no name, so the label has to come from the skill's own data in the catalogue.
    EXPECT_EQ(Dash.Label.ToString(), World.SkillCatalogue.Catalogue->InstantSkills[0]->SkillName.ToString());
    EXPECT_EQ(UStageShopWidget::GetBuyBoxState(Context(), Dash, EStageShopAction::Temporary), 3);
    // The Dash view above keeps the old wallet; Poor is built after this line so that it sees the
    // empty one.
    World.LiveState().RunXPWallet = 0;
    const StageShopEntryView Poor = ViewOf(EStageShopEntryKind::Skill, SkillTestTags::Dash);
    EXPECT_EQ(UStageShopWidget::GetBuyBoxState(Context(), Poor, EStageShopAction::Permanent), 2);
    StageShopEntryView Missing;
    EXPECT_FALSE(UStageShopWidget::BuildEntryView(Context(), EStageShopEntryKind::Skill, SkillTestTags::Unknown,
                                                  StageRun->GetShopOffers(), 0, 0, Missing))
        << "a skill without an offer has no view";

    // Without a run the levelled refusal stays NoActiveRun for both actions.
    StageRun->AbandonRun();
    // Abandoning the run can ask for travel too, so the request is dropped as in SetUp and the
    // game stays on its map.
    StageRun->ClearPendingTravel();
    // The Revive view dates from the active run, so the answer must come from the live run state.
    // The same call gave NotOffered before: the check for a run comes ahead of the check of the
    // offer.
    EXPECT_EQ(UStageShopWidget::GetActionRefusal(Context(), Revive, EStageShopAction::Temporary),
              EStageShopRefusal::NoActiveRun);
    // A null context leads to no subsystem, which is answered like a missing run and not with a
    // crash.
    EXPECT_EQ(UStageShopWidget::GetActionRefusal(nullptr, Revive, EStageShopAction::Permanent),
              EStageShopRefusal::NoActiveRun) << "without the stage-run subsystem";
}

TEST(StageShopMenuRules, TabsWrapGreysKeepAlphaAndTheThumbStaysWithinItsTrack)
{
    EXPECT_EQ(UStageShopWidget::StepTabIndex(EStageShopTab::Survival, 1), EStageShopTab::All);
    EXPECT_EQ(UStageShopWidget::StepTabIndex(EStageShopTab::All, -1), EStageShopTab::Survival);
    EXPECT_EQ(UStageShopWidget::StepTabIndex(EStageShopTab::SwordDance, 1), EStageShopTab::QiUnleash);
    // A step may exceed a full round. With four tabs, -6 is one round back and two more, from
    // QiUnleash over SwordDance to All.
    EXPECT_EQ(UStageShopWidget::StepTabIndex(EStageShopTab::QiUnleash, -6), EStageShopTab::All);

    const FLinearColor Grey = UStageShopWidget::GreyOf(FLinearColor(0.85f, 0.15f, 0.1f, 0.5f));
    // The luminance is taken from the colour channels alone, so the half alpha of the input must
    // not darken the grey.
    EXPECT_FLOAT_EQ(Grey.R, FLinearColor(0.85f, 0.15f, 0.1f).GetLuminance());
    EXPECT_FLOAT_EQ(Grey.G, Grey.R);
    EXPECT_FLOAT_EQ(Grey.B, Grey.R);
    EXPECT_FLOAT_EQ(Grey.A, 0.5f);

    struct FCase
    {
        const char* Name;
        // End is the largest scroll offset, so the whole content is Visible + End high.
        float Track, Visible, Offset, End;
        bool bVisible;
        float Height, Top;
    };
    // The thumb takes the visible share of the track: 200 * 100 / (100 + 100) = 100. The long list
    // would get 200 * 10 / 1010, about 2, and is raised to 24; it then moves over the remaining
    // 200 - 24 = 176, and half way down its top is at 88. An End of 1 counts as not scrolling.
    const FCase Cases[] = {
        {"half the list visible, at the top", 200, 100, 0, 100, true, 100, 0},
        {"scrolled to the end", 200, 100, 100, 100, true, 100, 100},
        {"a long list keeps the minimum thumb", 200, 10, 500, 1000, true, 24, 88},
        {"a list that does not scroll", 200, 100, 0, 1, false, 0, 0},
        {"no visible height", 200, 0, 0, 100, false, 0, 0},
        {"an offset beyond the end is held at the bottom", 200, 100, 400, 100, true, 100, 100},
    };
    for (const FCase& Case : Cases)
    {
        const StageShopScrollThumb Thumb =
            UStageShopWidget::ComputeScrollThumb(Case.Track, Case.Visible, Case.Offset, Case.End, 24.0f);
        // A hidden thumb also reports zero height and top, so no stale size is left for the caller
        // to use.
        EXPECT_EQ(Thumb.bVisible, Case.bVisible) << Case.Name;
        EXPECT_NEAR(Thumb.Height, Case.Height, 0.01f) << Case.Name;
        EXPECT_NEAR(Thumb.Top, Case.Top, 0.01f) << Case.Name;
    }
}

TEST(StageShopMenuRules, TheCloseContinuesTheOpenFadeAndHasADeadline)
{
    UWidgetAnimation* Open = NewObject<UWidgetAnimation>();
    UWidgetAnimation* Close = NewObject<UWidgetAnimation>();
    Open->EndTime = 1.0f;
    Close->EndTime = 1.0f;
    // The two opacity curves mirror each other, 0 to 1 and 1 to 0 over one second, so an opacity
    // reached at time t while opening is met at 1 - t while closing.
    FWidgetAnimationFloatTrack& OpenTrack = Open->AddFloatTrack(NAME_None, TEXT("RenderOpacity"));
    OpenTrack.Curve.AddKey(0.0f, 0.0f);
    OpenTrack.Curve.AddKey(1.0f, 1.0f);
    FWidgetAnimationFloatTrack& CloseTrack = Close->AddFloatTrack(NAME_None, TEXT("RenderOpacity"));
    CloseTrack.Curve.AddKey(0.0f, 1.0f);
    CloseTrack.Curve.AddKey(1.0f, 0.0f);

    // Closing at half the open fade starts the close at its opacity, 0.5 s in.
    const StageShopCloseTiming Half = UStageShopWidget::ComputeCloseTiming(Open, true, 0.5f, *Close, 10.0);
    // The open curve is at 0.5 opacity here and the close curve passes 0.5 at 0.5 s. Starting
    // there avoids a jump to full opacity.
    EXPECT_NEAR(Half.StartTime, 0.5f, 0.001f);
    // The time now, the 0.5 s of the close that is left, and half a second of slack: 11.0.
    EXPECT_NEAR(Half.Deadline, 10.0 + 0.5 + 0.5, 0.001);
    // Just opened: the match would start at the end; held at 0.9 of the length.
    EXPECT_NEAR(UStageShopWidget::ComputeCloseTiming(Open, true, 0.01f, *Close, 0.0).StartTime, 0.9f, 0.001f);
    // The open fade over: from the start, deadline after the whole close and half a second.
    const StageShopCloseTiming Full = UStageShopWidget::ComputeCloseTiming(Open, false, 1.0f, *Close, 3.0);
    // With the open fade no longer playing, its time of 1.0 is not matched against the close
    // curve.
    EXPECT_FLOAT_EQ(Full.StartTime, 0.0f);
    // 3.0 + 1.0 + 0.5, as none of the close animation is skipped.
    EXPECT_NEAR(Full.Deadline, 4.5, 0.001);
}

/*
 * Buys from the stage run's shop in a started test world and checks prices, refusals, payment,
 * stored progress and announcements. The fixture puts one skill on sale and starts a run; a test
 * then sets the run wallet and the banked Exp, purchases through the subsystem, and reads back the
 * run state, the progression and the saved run. A listener bound to the subsystem's delegates
 * writes each event as text into one file-wide list, so order can be compared as a joined string.
 * Catalog, config and progression are edited between calls, and the offers are expected to follow
 * at once. The last test needs no world, because it calls static rules only.
 */
#include "StageRunTestWorld.h"

#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/Combat/PlayerFightSubsystem.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/StageShopCatalog.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <limits>

using namespace StageRunTestTags;

namespace
{
// Shared by the listener and the tests. The fixture empties it before and after each test, and
// tests reset it midway to drop the events of their own preparation.
TArray<FString> GShopEvents;

// Only the tag is filled in. Both cost overrides keep their defaults, so the prices are derived
// from the skill's level data and the multiplier.
StageShopEntry DashEntry()
{
    StageShopEntry Entry;
    Entry.SkillTag = SkillTestTags::Dash;
    return Entry;
}

class UShopTestListener : public UObject
{
    DECLARE_CLASS(UShopTestListener, UObject)
public:
    void HandleNotice(const StageUnlockNotice& Notice)
    {
        // The enum text may carry its type as a prefix. Cutting it gives short entries such as
        // "notice PermanentSkill 0", which the expected strings rely on.
        FString Kind = UEnum::GetValueAsString(Notice.Kind);
        Kind.RemoveFromStart("EStageUnlockKind::");
        GShopEvents.Add(FString::Printf(TEXT("notice %s %d"), *Kind, Notice.Level));
    }
    void HandleStateChanged() { GShopEvents.Add(TEXT("state changed")); }
    // Spends the whole run wallet the moment the skill is owned, before the shop takes its price.
    void DrainWallet()
    {
        if (Drained)
        {
            Drained->RunXPWallet = 0;
        }
    }
    // Not owned. It is null until a test points it at the live run state, and while it is null
    // DrainWallet does nothing.
    StageRunState* Drained = nullptr;
};
// The handlers bound with AddDynamic are registered here by name, so a handler added to the class
// needs its own line as well.
IMPLEMENT_CLASS(UShopTestListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleNotice, {"Notice"});
    REFLECT_FUNCTION(Class, HandleStateChanged, {});
    REFLECT_FUNCTION(Class, DrainWallet, {});
}

// A run of stage Main in the hub's world with a shop selling the instant skill Dash (level-0 cost
// 100) at the config's multiplier 5, and the banked Exp kept in the progression (no player).
class StageRunShop : public ::testing::Test
{
protected:
    // The entry, its cost and the multiplier are in place before the world starts. The listener is
    // bound last, after the run has begun, so the events of starting the run stay out of the list.
    void SetUp() override
    {
        GShopEvents.Reset();
        Shop = World.WithShopCatalog();
        Dash().InstantSkillLevelInfos[0].ExpCost = 100;
        Shop->Entries.Add(DashEntry());
        World.Config->PermanentCostMultiplier = 5;
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
        ASSERT_TRUE(StageRun->StartRun(Main()));
        // Drops the travel that starting a run asks for, so the test goes on in the current world
        // with the run active.
        StageRun->ClearPendingTravel();
        Listener = NewObject<UShopTestListener>();
        // Rooted because the fixture's raw pointer does not keep the object alive through a
        // garbage collection. TearDown has to take it off the root again.
        Listener->AddToRoot();
        StageRun->UnlockAnnounced.AddDynamic(Listener, &UShopTestListener::HandleNotice);
        StageRun->OnRunStateChanged.AddDynamic(Listener, &UShopTestListener::HandleStateChanged);
    }

    void TearDown() override
    {
        // The world stops while the listener is still rooted, so an event sent during the stop
        // still reaches a live object. The list is emptied last for the same reason: it also drops
        // what the stop may have added.
        World.Stop();
        Listener->RemoveFromRoot();
        Listener->MarkAsGarbage();
        GShopEvents.Reset();
    }

    UInstantSkillInfo& Dash() { return *World.SkillCatalogue.Catalogue->InstantSkills[0]; }

    // Both sums are absolute, not increments: adding an existing key to the map replaces its
    // value. The wallet belongs to the live run state and the banked Exp to the progression.
    void SetFunds(int32 Wallet, int32 Banked)
    {
        World.LiveState().RunXPWallet = Wallet;
        World.Game->GetProgressionDataRef().Currencies.Add(EPlayerCurrencyType::Exp, Banked);
    }
    // Dereferences the lookup directly, so the Exp entry must exist. SetFunds creates it.
    int32 Banked() const { return *World.Game->GetProgressionDataRef().Currencies.Find(EPlayerCurrencyType::Exp); }

    // Asks for the offers anew on each call, so an edit to the catalog, config or progression
    // shows in the next result. If Dash is not listed, a default offer comes back instead of a
    // failure.
    StageShopOffer DashOffer() const
    {
        for (const StageShopOffer& Offer : StageRun->GetShopOffers())
        {
            if (Offer.SkillTag == SkillTestTags::Dash)
            {
                return Offer;
            }
        }
        return StageShopOffer();
    }

    // Ends the run (its temporary skills go) and starts the next one.
    void NextRun()
    {
        // What has been paid toward a permanent skill is kept in the progression and outlasts this
        // step. Tests set the funds again afterwards, so they don't depend on what the new run's
        // wallet holds.
        StageRun->AbandonRun();
        StageRun->ClearPendingTravel();
        ASSERT_TRUE(StageRun->StartRun(Main()));
        StageRun->ClearPendingTravel();
    }

    FStageRunTestWorld World;
    UStageShopCatalog* Shop = nullptr;
    UStageRunSubsystem* StageRun = nullptr;
    UShopTestListener* Listener = nullptr;
};
} // namespace

TEST_F(StageRunShop, PricesComeFromTheLevelZeroCostTheMultiplierAndTheOverrides)
{
    struct FCase
    {
        const char* Name;
        int32 BaseCost;
        int32 Multiplier;
        // In both override columns -1 means no override, while 0 is a real price.
        int32 TempOverride;
        int32 PermanentOverride;
        int32 Temp;
        int32 Permanent;
    };
    // The temporary price is the base cost divided by the multiplier, rounded up, and the
    // permanent price is the temporary one times the multiplier. For 121 at 5 that is 24.2, so 25,
    // and then 25 x 5 = 125, more than the base cost. An override of 30 at 4 replaces the first
    // step and still feeds the second: 30 x 4 = 120.
    const FCase Cases[] = {
        {"100 at 5", 100, 5, -1, -1, 20, 100},
        {"120 at 5", 120, 5, -1, -1, 24, 120},
        {"121 at 5 rounds the temporary price up", 121, 5, -1, -1, 25, 125},
        {"a temporary override of 30 at 4", 100, 4, 30, -1, 30, 120},
        {"overrides of 0 win", 100, 5, 0, 0, 0, 0},
        {"a multiplier below 1 counts as 1", 100, 0, -1, -1, 100, 100},
        {"a negative base cost is free", -40, 5, -1, -1, 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        Dash().InstantSkillLevelInfos[0].ExpCost = Case.BaseCost;
        World.Config->PermanentCostMultiplier = Case.Multiplier;
        Shop->Entries[0].TempCostOverride = Case.TempOverride;
        Shop->Entries[0].PermanentCostOverride = Case.PermanentOverride;
        const StageShopOffer Offer = DashOffer();
        EXPECT_EQ(Offer.TempCost, Case.Temp) << Case.Name;
        EXPECT_EQ(Offer.PermanentCost, Case.Permanent) << Case.Name;
    }

    // Without a run config the multiplier is 5.
    Shop->Entries[0] = DashEntry();
    // The last table row left the base cost at -40, which would make the skill free.
    Dash().InstantSkillLevelInfos[0].ExpCost = 100;
    GetMutableDefault<UStageRunSettings>()->RunConfig.Reset();
    EXPECT_EQ(DashOffer().TempCost, 20);
    // The permanent price is 20 x 5 = 100, and 100 / 20 makes 5 pips.
    EXPECT_EQ(UStageRunSubsystem::GetShopPipCount(DashOffer().PermanentCost, DashOffer().TempCost), 5);
}

TEST_F(StageRunShop, FourTemporaryRunsLeaveOnlyThePermanentRemainder)
{
    // Each round pays 20 of the permanent price of 100, so the progress reads 20, 40, 60 and 80.
    // The remainder then equals one temporary price.
    for (int32 Run = 1; Run <= 4; ++Run)
    {
        // Banked Exp is 0, so the whole price has to come from the wallet: 100 - 20 = 80.
        SetFunds(100, 0);
        ASSERT_TRUE(StageRun->PurchaseShopSkill(SkillTestTags::Dash, EStageShopPurchaseType::Temporary)) << Run;
        EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 80) << Run;
        EXPECT_TRUE(StageRun->GetRunState().RunSkills.Contains(SkillTestTags::Dash.GetTag())) << Run;
        EXPECT_EQ(StageRun->GetShopSkillRefusal(SkillTestTags::Dash, EStageShopPurchaseType::Temporary),
                  EStageShopRefusal::AlreadyOwned)
            << "a second temporary buy in run " << Run;
        EXPECT_EQ(DashOffer().PaidTowardPermanent, 20 * Run);
        NextRun();
    }
    EXPECT_FALSE(World.Skills()->IsSkillOwned(SkillTestTags::Dash, 0)) << "temporary skills leave with the run";
    SetFunds(100, 0);
    // The remainder, 100 - 80 = 20, is no higher than the temporary price. From that point the
    // temporary offer is withdrawn, as the same money buys the skill for good.
    EXPECT_EQ(StageRun->GetShopSkillRefusal(SkillTestTags::Dash, EStageShopPurchaseType::Temporary),
              EStageShopRefusal::NotOffered);
    EXPECT_EQ(StageRun->GetShopSkillRefusal(SkillTestTags::Dash, EStageShopPurchaseType::Permanent),
              EStageShopRefusal::None);
    // Removes the events of the four temporary buys and run changes, so the joined string below
    // holds this purchase alone.
    GShopEvents.Reset();
    ASSERT_TRUE(StageRun->PurchaseShopSkill(SkillTestTags::Dash, EStageShopPurchaseType::Permanent));
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 80) << "the permanent price is the remainder, 20";
    EXPECT_TRUE(DashOffer().bOwnedPermanently);
    // Partial payments are kept only until the skill is owned; the final purchase removes the
    // entry.
    EXPECT_FALSE(World.Progression().SkillPermanentPayments.Contains(SkillTestTags::Dash.GetTag()));
    // Counts this run's payment only, 20, and not the 100 paid over all five runs.
    EXPECT_EQ(StageRun->GetRunState().ShopPaidThisRun.FindRef(SkillTestTags::Dash.GetTag()), 20);
    EXPECT_TRUE(StageRun->GetRunState().ShopPermanentThisRun.Contains(SkillTestTags::Dash.GetTag()));
    // The notice is sent before the state change, and a permanent skill is announced with level 0.
    EXPECT_EQ(FString::Join(GShopEvents, TEXT(", ")), FString(TEXT("notice PermanentSkill 0, state changed")));
    EXPECT_EQ(StageRun->GetShopSkillRefusal(SkillTestTags::Dash, EStageShopPurchaseType::Permanent),
              EStageShopRefusal::AlreadyOwned);
}

TEST_F(StageRunShop, ATemporaryBuyCreditsNoMoreThanTheRemainder)
{
    // 75 of 100 paid leaves 25, just above the temporary price of 20. The temporary offer
    // therefore still stands, and buying it brings the total to 95.
    World.Progression().SkillPermanentPayments.Add(SkillTestTags::Dash, 75);
    SetFunds(100, 0);
    ASSERT_TRUE(StageRun->PurchaseShopSkill(SkillTestTags::Dash, EStageShopPurchaseType::Temporary));
    EXPECT_EQ(World.Progression().SkillPermanentPayments.FindRef(SkillTestTags::Dash.GetTag()), 95);
    EXPECT_EQ(StageRun->GetRunState().ShopPaidThisRun.FindRef(SkillTestTags::Dash.GetTag()), 20);
    EXPECT_EQ(World.SavedRun().Checkpoint.RunXPWallet, 80) << "a resumed run cannot refund the purchase";
    EXPECT_TRUE(StageRun->IsShopItemSeen(EStageShopEntryKind::Skill, SkillTestTags::Dash));

    NextRun();
    SetFunds(100, 0);
    // The remainder is now 5, below the temporary price, so only the permanent purchase is open.
    EXPECT_EQ(StageRun->GetShopSkillRefusal(SkillTestTags::Dash, EStageShopPurchaseType::Temporary),
              EStageShopRefusal::NotOffered);
    ASSERT_TRUE(StageRun->PurchaseShopSkill(SkillTestTags::Dash, EStageShopPurchaseType::Permanent));
    // The permanent purchase costs the remaining 5, not the full 100: 100 - 5 = 95.
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 95);
}

TEST_F(StageRunShop, TheWalletPaysFirstAndAShortPaymentTakesNothing)
{
    // With both prices overridden, the base cost and the multiplier play no part in this test.
    Shop->Entries[0].TempCostOverride = 50;
    Shop->Entries[0].PermanentCostOverride = 500;
    SetFunds(15, 40);
    ASSERT_TRUE(StageRun->PurchaseShopSkill(SkillTestTags::Dash, EStageShopPurchaseType::Temporary));
    // The price is 50: the wallet gives its 15 and the banked Exp the other 35, so 40 - 35 = 5
    // stays banked.
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 0);
    EXPECT_EQ(Banked(), 5);

    NextRun();
    // 15 + 10 = 25 is half the price, so the purchase is refused for lack of XP.
    SetFunds(15, 10);
    EXPECT_EQ(StageRun->GetShopFunds(), 25);
    EXPECT_EQ(StageRun->GetShopSkillRefusal(SkillTestTags::Dash, EStageShopPurchaseType::Temporary),
              EStageShopRefusal::NotEnoughXP);
    // Calls the payment without the refusal test in front of it. It has to compare the full sum
    // itself before it touches either balance, or the wallet's 15 would be lost.
    EXPECT_FALSE(StageRun->SpendShopFunds(50));
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 15) << "the wallet part is never taken alone";
    EXPECT_EQ(Banked(), 10);
    // A negative amount is refused, as it would otherwise add funds. Zero succeeds, which a free
    // item depends on.
    EXPECT_FALSE(StageRun->SpendShopFunds(-1));
    EXPECT_TRUE(StageRun->SpendShopFunds(0));

    // Funds near the int32 limit are summed without wrapping.
    constexpr int32 Max = std::numeric_limits<int32>::max();
    // Max + Max would wrap to -2 in 32 bits, and a rich player would then be refused for lack of
    // XP. The sum stops at Max instead.
    SetFunds(Max, Max);
    EXPECT_EQ(StageRun->GetShopFunds(), Max);
    EXPECT_EQ(StageRun->GetShopSkillRefusal(SkillTestTags::Dash, EStageShopPurchaseType::Temporary),
              EStageShopRefusal::None);
}

TEST_F(StageRunShop, RefusalsComeInTheirTestOrder)
{
    // Without a run every refusal is NoActiveRun, also for tags not in the catalog.
    StageRun->AbandonRun();
    StageRun->ClearPendingTravel();
    SetFunds(0, 0);
    for (const FGameplayTag& Tag : {SkillTestTags::Dash.GetTag(), SkillTestTags::Unknown.GetTag(), FGameplayTag()})
    {
        EXPECT_EQ(StageRun->GetShopSkillRefusal(Tag, EStageShopPurchaseType::Permanent),
                  EStageShopRefusal::NoActiveRun);
    }
    EXPECT_EQ(StageRun->GetRevivePointRefusal(), EStageShopRefusal::NoActiveRun);
    EXPECT_EQ(StageRun->GetIgniteStackRefusal(), EStageShopRefusal::NoActiveRun);
    ASSERT_TRUE(StageRun->StartRun(Main()));
    StageRun->ClearPendingTravel();

    // An active run comes first, so only now can the missing catalog entry be the reason.
    EXPECT_EQ(StageRun->GetShopSkillRefusal(SkillTestTags::Unknown, EStageShopPurchaseType::Temporary),
              EStageShopRefusal::NotOffered);
    // An entry of a skill the skill manager does not know is not listed and not sold.
    StageShopEntry Unknown;
    Unknown.SkillTag = SkillTestTags::Unknown;
    Shop->Entries.Add(Unknown);
    // Still only Dash: the new entry is in the catalog but has no skill behind it.
    EXPECT_EQ(StageRun->GetShopOffers().Num(), 1);
    EXPECT_FALSE(StageRun->PurchaseShopSkill(SkillTestTags::Unknown, EStageShopPurchaseType::Permanent));

    // Locked behind a stage never cleared, unless the skill was unlocked for the shop.
    Shop->Entries[0].RequiredStageClear = Second();
    // 1000 is well above the price of 100, so the refusal below comes from the stage lock and not
    // from the funds.
    SetFunds(1000, 0);
    EXPECT_FALSE(DashOffer().bAvailable);
    EXPECT_EQ(StageRun->GetShopSkillRefusal(SkillTestTags::Dash, EStageShopPurchaseType::Permanent),
              EStageShopRefusal::NotOffered);
    // The entry keeps its required stage; the unlock in the progression overrules it.
    World.Progression().UnlockedShopSkills.Add(SkillTestTags::Dash);
    EXPECT_TRUE(DashOffer().bAvailable);
    EXPECT_EQ(StageRun->GetShopSkillRefusal(SkillTestTags::Dash, EStageShopPurchaseType::Permanent),
              EStageShopRefusal::None) << "without a registered player the fight test passes";

    // A player in a fight is refused even with the funds.
    ACharacterPlayerBase* Player = World.Runs.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    // The fight test looks at the attached player, so it can only refuse from here on.
    StageRun->AttachPlayer(Player);
    UPlayerFightSubsystem* Fight = UPlayerFightSubsystem::Get(Player);
    ASSERT_NE(Fight, nullptr);
    // The listener is just an object to register as the source of the fight; none of its handlers
    // matter here.
    Fight->RegisterFightSource(Listener);
    EXPECT_EQ(StageRun->GetShopSkillRefusal(SkillTestTags::Dash, EStageShopPurchaseType::Permanent),
              EStageShopRefusal::InCombat);
    EXPECT_FALSE(StageRun->PurchaseShopSkill(SkillTestTags::Dash, EStageShopPurchaseType::Permanent));
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 1000);
    // The source is withdrawn and the player detached before the fixture discards the listener.
    Fight->UnregisterFightSource(Listener);
    StageRun->DetachPlayer(Player);
}

TEST_F(StageRunShop, AFailedPaymentTakesTheGrantedTemporarySkillBack)
{
    SetFunds(100, 0);
    // The listener empties the wallet between the grant and the payment.
    Listener->Drained = &World.LiveState();
    World.Skills()->OnAddedOwnedSkill.AddDynamic(Listener, &UShopTestListener::DrainWallet);
    EXPECT_FALSE(StageRun->PurchaseShopSkill(SkillTestTags::Dash, EStageShopPurchaseType::Temporary));
    // The skill is granted before it is paid for, so a failed payment has to undo each effect of
    // the grant: the ownership, the run's skill list and the equipped slot. No credit toward the
    // permanent price may remain either.
    EXPECT_FALSE(World.Skills()->IsSkillOwned(SkillTestTags::Dash, 0));
    EXPECT_FALSE(StageRun->GetRunState().RunSkills.Contains(SkillTestTags::Dash.GetTag()));
    EXPECT_FALSE(World.Skills()->HasEquippedInstantSkillWithSkillTag(SkillTestTags::Dash));
    EXPECT_FALSE(World.Progression().SkillPermanentPayments.Contains(SkillTestTags::Dash.GetTag()));
    // Unbound so that the second purchase keeps its funds.
    World.Skills()->OnAddedOwnedSkill.RemoveDynamic(Listener, &UShopTestListener::DrainWallet);

    // The same purchase with the funds intact goes through and equips the skill.
    SetFunds(100, 0);
    ASSERT_TRUE(StageRun->PurchaseShopSkill(SkillTestTags::Dash, EStageShopPurchaseType::Temporary));
    EXPECT_TRUE(World.Skills()->HasEquippedInstantSkillWithSkillTag(SkillTestTags::Dash));
}

TEST_F(StageRunShop, RevivePointsAndIgniteStacksSellTierByTier)
{
    SetFunds(1000, 0);
    // No tiers, no prices: not sold.
    EXPECT_EQ(StageRun->GetRevivePointRefusal(), EStageShopRefusal::NotOffered);
    EXPECT_EQ(StageRun->GetIgniteStackRefusal(), EStageShopRefusal::NotOffered);

    // The capacity decides how many tiers can be bought. At 1 only the first of the three tiers is
    // open, at a price of 30.
    Shop->InitialMaxRevivePoints = 1;
    Shop->RevivePointTiers = {{30, false}, {-5, false}, {70, false}};
    Shop->IgniteStackTierPrices = {40};
    TArray<FString> Bought;
    // This delegate is static and outlives the fixture, and the lambda holds a reference to the
    // local list. The handle is kept so the binding can be removed before that list goes out of
    // scope.
    const FDelegateHandle Handle = UStageRunSubsystem::OnAnyShopItemBought().AddLambda(
        [&Bought](UStageRunSubsystem&, const FString& Item, int32 Price)
        { Bought.Add(FString::Printf(TEXT("%s %d"), *Item, Price)); });
    GShopEvents.Reset();
    ASSERT_TRUE(StageRun->PurchaseRevivePoint());
    StageRevivePointOffer Revive = StageRun->GetRevivePointOffer();
    EXPECT_EQ(Revive.Current, 1);
    EXPECT_EQ(Revive.Max, 1);
    // -1 means there is no next point to buy. The held point already fills the capacity, although
    // two more tiers exist.
    EXPECT_EQ(Revive.NextPrice, -1);
    EXPECT_EQ(StageRun->GetRevivePointRefusal(), EStageShopRefusal::AlreadyOwned);
    EXPECT_EQ(StageRun->GetRunState().RevivePointsBoughtThisRun, 1);
    // One unlock raises the capacity from 1 to 2 and opens the second tier, whose price of -5 is
    // read as 0.
    World.Progression().RevivePointCapacityUnlocks = 1;
    EXPECT_EQ(StageRun->GetRevivePointOffer().NextPrice, 0) << "a negative tier price is free";
    ASSERT_TRUE(StageRun->PurchaseRevivePoint());

    ASSERT_TRUE(StageRun->PurchaseIgniteStack());
    EXPECT_EQ(StageRun->GetIgniteStackOffer().Bought, 1);
    // There is a single stack price, so one purchase uses up the tiers.
    EXPECT_EQ(StageRun->GetIgniteStackRefusal(), EStageShopRefusal::AlreadyOwned);
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 1000 - 30 - 0 - 40);
    // The reported price is the one charged, so the tier of -5 appears as 0.
    EXPECT_EQ(FString::Join(Bought, TEXT(", ")), FString(TEXT("RevivePoint 30, RevivePoint 0, IgniteStack 40")));
    // Only the notices are compared, as the state changes between them are not the subject here.
    EXPECT_EQ(FString::Join(GShopEvents.FilterByPredicate([](const FString& E) { return E.StartsWith(TEXT("notice")); }),
                            TEXT(", ")),
              FString(TEXT("notice RevivePoint 1, notice RevivePoint 2, notice IgniteStack 2")))
        << "the first stack announces level 2: the base stack plus one";
    EXPECT_TRUE(World.Progression().bSeenShopRevivePoint);
    EXPECT_TRUE(World.Progression().bSeenShopIgniteStack);
    UStageRunSubsystem::OnAnyShopItemBought().Remove(Handle);
}

TEST_F(StageRunShop, HeldNoticesComeOutInPurchaseOrderOnce)
{
    SetFunds(1000, 0);
    // The default capacity has to admit one point here, since only the tier list is filled in.
    Shop->RevivePointTiers = {{10, false}};
    Shop->IgniteStackTierPrices = {10};
    StageRun->SetHoldUnlockNotices(true);
    ASSERT_TRUE(StageRun->PurchaseIgniteStack());
    ASSERT_TRUE(StageRun->PurchaseRevivePoint());
    ASSERT_TRUE(StageRun->PurchaseShopSkill(SkillTestTags::Dash, EStageShopPurchaseType::Permanent));
    // The purchase itself went through; only its notice is held back.
    EXPECT_FALSE(GShopEvents.Contains(TEXT("notice IgniteStack 2")));
    // Drops the state changes recorded during the hold, leaving just what the release sends.
    GShopEvents.Reset();
    StageRun->SetHoldUnlockNotices(false);
    // The second release has to add nothing, which shows that the first one emptied the queue.
    StageRun->SetHoldUnlockNotices(false);
    EXPECT_EQ(FString::Join(GShopEvents, TEXT(", ")),
              FString(TEXT("notice IgniteStack 2, notice RevivePoint 1, notice PermanentSkill 0")));
}

TEST_F(StageRunShop, LevelledNoticesAreDescribedByTheShopDisplay)
{
    UObject* Icons[] = {NewObject<UTexture2D>(), NewObject<UTexture2D>()};
    // The icon index is the level minus one, kept within the list. Level 2 takes index 1, level 9
    // stays at index 1, the last one, and level 0 takes index 0.
    Shop->RevivePointDisplay.RowIcons = {Icons[0], Icons[1]};
    struct FCase
    {
        EStageUnlockKind Kind;
        int32 Level;
        const TCHAR* Title;
        UObject* Icon;
    };
    // Level 0 gets a title without "Lv". The ignite stack has no row icons, so its icon is null.
    const FCase Cases[] = {
        {EStageUnlockKind::RevivePoint, 2, TEXT("Revive Point Lv 2"), Icons[1]},
        {EStageUnlockKind::RevivePoint, 9, TEXT("Revive Point Lv 9"), Icons[1]},
        {EStageUnlockKind::RevivePoint, 0, TEXT("Revive Point"), Icons[0]},
        {EStageUnlockKind::IgniteStack, 2, TEXT("Ignite Stack Lv 2"), nullptr},
    };
    for (const FCase& Case : Cases)
    {
        StageUnlockNotice Notice;
        Notice.Kind = Case.Kind;
        Notice.Level = Case.Level;
        FText Title;
        UTexture2D* Icon = nullptr;
        // Starts at a value other than None, so the check below shows that the call wrote it.
        ESkillType Type = ESkillType::Passive;
        EXPECT_TRUE(UStageRunSubsystem::DescribeStageUnlockNotice(World.Game, Notice, Title, Icon, Type));
        EXPECT_EQ(Title.ToString(), Case.Title);
        EXPECT_EQ(Icon, Case.Icon) << Case.Title;
        EXPECT_EQ(Type, ESkillType::None);
    }
    // A name set in the catalog replaces the default one, and the display's name carries no level
    // even when level 3 is asked for.
    Shop->IgniteStackDisplay.Name = FText::FromString(TEXT("Blade Heat"));
    EXPECT_EQ(UStageRunSubsystem::GetShopLeveledItemDisplay(EStageShopEntryKind::IgniteStack, 3).Name.ToString(),
              TEXT("Blade Heat"));
    // A skill is not a levelled item, so its display stays empty.
    EXPECT_TRUE(UStageRunSubsystem::GetShopLeveledItemDisplay(EStageShopEntryKind::Skill, 1).Name.IsEmpty());
}

TEST(StageShopRules, ExchangeTabsAndPips)
{
    struct FExchange
    {
        int32 Price, RunXP, Banked;
        bool bAsk;
        int32 Decision, Amount;
    };
    // Decision 0 goes ahead without a question, 1 asks first and 2 cannot pay. At a price of 50
    // with 20 run XP the banked part is 30, and bAsk only chooses between 1 and 0; the amount is
    // 30 either way. A negative price or too small a total gives 2 with an amount of 0.
    const FExchange Exchanges[] = {
        {-1, 100, 100, true, 2, 0}, {50, 50, 0, true, 0, 0},  {50, 20, 30, true, 1, 30},
        {50, 20, 30, false, 0, 30}, {50, -10, 49, true, 2, 0}, {50, 20, -5, true, 2, 0},
    };
    for (const FExchange& Case : Exchanges)
    {
        EXPECT_EQ(UStageRunSubsystem::DecideShopExchange(Case.Price, Case.RunXP, Case.Banked, Case.bAsk), Case.Decision)
            << Case.Price << " " << Case.RunXP << " " << Case.Banked;
        EXPECT_EQ(UStageRunSubsystem::GetShopExchangeAmount(Case.Price, Case.RunXP, Case.Banked), Case.Amount)
            << Case.Price << " " << Case.RunXP << " " << Case.Banked;
    }
    // The first three calls each clear one flag and get a code of their own. With all flags set
    // the two numbers decide: 10 against 11 gives 4, and 11 against 10 gives 0.
    EXPECT_EQ(UStageRunSubsystem::ResolveShopExchangeOutcome(true, false, true, 0, 0), 2);
    EXPECT_EQ(UStageRunSubsystem::ResolveShopExchangeOutcome(false, true, true, 0, 0), 1);
    EXPECT_EQ(UStageRunSubsystem::ResolveShopExchangeOutcome(true, true, false, 0, 0), 3);
    EXPECT_EQ(UStageRunSubsystem::ResolveShopExchangeOutcome(true, true, true, 10, 11), 4);
    EXPECT_EQ(UStageRunSubsystem::ResolveShopExchangeOutcome(true, true, true, 11, 10), 0);

    using Tab = EStageShopTab;
    using Override = EStageShopTabOverride;
    // A true first argument keeps the entry's own tab, even against an override. Otherwise the
    // override comes before the skill type, and a type without a tab of its own, such as Passive,
    // lands in All.
    EXPECT_EQ(UStageRunSubsystem::ResolveShopTab(true, Tab::Survival, Override::All, ESkillType::Instant), Tab::Survival);
    EXPECT_EQ(UStageRunSubsystem::ResolveShopTab(false, Tab::Survival, Override::Survival, ESkillType::Instant),
              Tab::Survival);
    EXPECT_EQ(UStageRunSubsystem::ResolveShopTab(false, Tab::All, Override::None, ESkillType::Instant), Tab::QiUnleash);
    EXPECT_EQ(UStageRunSubsystem::ResolveShopTab(false, Tab::All, Override::None, ESkillType::IgniteSkill),
              Tab::SwordDance);
    EXPECT_EQ(UStageRunSubsystem::ResolveShopTab(false, Tab::All, Override::None, ESkillType::Passive), Tab::All);

    // The count is rounded up, so 50 / 15 makes 4 pips and the last one stands for less than a
    // full payment. A free temporary price gives 0 instead of a division by zero.
    EXPECT_EQ(UStageRunSubsystem::GetShopPipCount(100, 20), 5);
    EXPECT_EQ(UStageRunSubsystem::GetShopPipCount(50, 15), 4);
    EXPECT_EQ(UStageRunSubsystem::GetShopPipCount(50, 0), 0);
    // Filled pips are rounded down, so 24 paid at 10 each fills 2, and the result stays between 0
    // and the pip count.
    EXPECT_EQ(UStageRunSubsystem::GetShopPipsFilled(24, 10, 5), 2);
    EXPECT_EQ(UStageRunSubsystem::GetShopPipsFilled(999, 10, 5), 5);
    EXPECT_EQ(UStageRunSubsystem::GetShopPipsFilled(-5, 10, 5), 0);
    EXPECT_EQ(UStageRunSubsystem::GetShopPipsFilled(24, 0, 5), 0);
}

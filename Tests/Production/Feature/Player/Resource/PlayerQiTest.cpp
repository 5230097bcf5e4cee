// The player's qi: quick shots crack a bar in three steps, overdrawn payments are paid in hit
// points (never below 1), the passives that allow, disable or waive payments, crack repair and the
// healing clocks.
#include "../PlayerCharacterTestSupport.h"
#include "PlayerResourceTestSupport.h"

#include "Data/DataTable.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerDataRows.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"

namespace
{
// Gives the player a default poison profile and marks the effect as begun. The function returns
// void because the ASSERT macros need it, and a failed one leaves only this helper, not the
// calling test.
void Poison(ACharacterPlayerBase& Player)
{
    UStatusEffectComponent* Effects = Player.StatusEffectComponent;
    ASSERT_NE(Effects, nullptr);
    Effects->DefaultProfiles.Add(TAG_StatusEffect_Poison, StatusEffectProfileData());
    Effects->MarkStatusEffectBegun(TAG_StatusEffect_Poison);
    ASSERT_TRUE(Player.IsPoisoned());
}
} // namespace

// The steps build on each other on one player, so their order is part of the test.
TEST_F(PlayerResourceTest, ThreeQuickShotsCrackThenCriticallyCrackThenBreakOneBar)
{
    struct FStep
    {
        bool bBroke;
        int32 Qi;
        int32 Cracks;
        int32 CriticalCracks;
        const TCHAR* Events;
    };
    // The first shot cracks a bar, the second turns that crack critical, and the third breaks the
    // bar: the qi drops from 5 to 4 and both counts return to 0. Only the third returns true and
    // reports a payment.
    const FStep Steps[] = {
        {false, 5, 1, 0, TEXT("QiBar(0)")},
        {false, 5, 0, 1, TEXT("QiBar(0)")},
        {true, 4, 0, 0, TEXT("OnEventQiCrack, QiBar(0), Payment(1, 0)")},
    };
    for (const FStep& Step : Steps)
    {
        GResourceEvents.Reset();
        EXPECT_EQ(Player->ConsumeQiAndCalculateOverheatDamageQuickshot(), Step.bBroke) << Step.Events;
        EXPECT_EQ(Player->GetQiValue(), Step.Qi) << Step.Events;
        EXPECT_EQ(Player->GetCrackAmount(), Step.Cracks) << Step.Events;
        EXPECT_EQ(Player->GetCriticalCrackAmount(), Step.CriticalCracks) << Step.Events;
        EXPECT_EQ(Events(), FString(Step.Events));
    }
    EXPECT_FALSE(Player->IsOverheat());
}

TEST_F(PlayerResourceTest, OverdrawnPaymentsChargeHitPointsAndLeaveTheQi)
{
    struct FCase
    {
        const TCHAR* Name;
        int32 Qi;
        int32 Cost; // 0: one quick shot
        bool bPoisoned;
        float StartHitPoints;
        float ExpectedHitPoints;
        const TCHAR* Payment;
    };
    // The charge is 10 hit points per qi of the whole cost: 3 qi cost 30, although 1 qi was there
    // and only 2 were short. Poison adds another 30, so 100 falls to 40. From 20 the charge of 30
    // stops at 1, and a quick shot on empty qi costs 4.
    const FCase Cases[] = {
        {TEXT("whole cost charged"), 1, 3, false, 100.0f, 70.0f, TEXT("Payment(3, 1)")},
        {TEXT("poison adds its share"), 1, 3, true, 100.0f, 40.0f, TEXT("Payment(3, 1)")},
        {TEXT("never below 1"), 1, 3, false, 20.0f, 1.0f, TEXT("Payment(3, 1)")},
        {TEXT("quick shot on empty qi"), 0, 0, false, 100.0f, 96.0f, TEXT("Payment(1, 1)")},
    };
    UStatusEffectComponent* Effects = Player->StatusEffectComponent;
    ASSERT_NE(Effects, nullptr);
    Effects->DefaultProfiles.Add(TAG_StatusEffect_Poison, StatusEffectProfileData());
    for (const FCase& Case : Cases)
    {
        if (Case.bPoisoned)
        {
            Effects->MarkStatusEffectBegun(TAG_StatusEffect_Poison);
        }
        // Overheat is lowered before the payment so that raising it is a change, which the check
        // for Overheat(1) as the first event relies on.
        Player->SetOverheat(false);
        Player->SetHitPoint(Case.StartHitPoints);
        Player->Qi.SetValue(Case.Qi);
        // Cleared after the preparations, so that events caused by setting up the case are not
        // taken for those of the payment.
        GResourceEvents.Reset();
        if (Case.Cost == 0)
        {
            // False, because no bar was broken: the shot was paid in hit points.
            EXPECT_FALSE(Player->ConsumeQiAndCalculateOverheatDamageQuickshot()) << Case.Name;
        }
        else
        {
            Player->ConsumeQiAndCalculateOverheatDamage(Case.Cost);
        }
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), Case.ExpectedHitPoints) << Case.Name;
        EXPECT_EQ(Player->GetQiValue(), Case.Qi) << Case.Name;
        EXPECT_TRUE(Player->IsOverheat()) << Case.Name;
        // The second number tells the two kinds of payment apart: it is 1 for these overdrawn ones
        // and 0 where the qi covers the cost.
        EXPECT_TRUE(GResourceEvents.Contains(FString(Case.Payment))) << Case.Name << ": " << *Events();
        ASSERT_FALSE(GResourceEvents.IsEmpty());
        EXPECT_EQ(GResourceEvents[0], FString(TEXT("Overheat(1)"))) << Case.Name;
        // Ends the poison before the next case, which would otherwise pay its share as well.
        Effects->MarkStatusEffectEnded(TAG_StatusEffect_Poison);
    }
}

TEST_F(PlayerResourceTest, ACoveredPaymentClearsTheCracksAndPoisonStillCosts)
{
    Poison(*Player);
    // Two steps take one bar from cracked to critically cracked, so the payment has a critical
    // crack to clear.
    Player->MakeOneBarChangeStatus();
    Player->MakeOneBarChangeStatus();
    Player->SetQiCostPreview(2);
    GResourceEvents.Reset();

    // The 2 qi are covered, 5 - 2 = 3, so there is no overheat. Poison still takes 10 hit points
    // per qi paid, 20 in total, and it is reported through the overheat damage event.
    Player->ConsumeQiAndCalculateOverheatDamage(2);

    EXPECT_EQ(Player->GetQiValue(), 3);
    EXPECT_EQ(Player->GetCrackAmount(), 0);
    EXPECT_EQ(Player->GetCriticalCrackAmount(), 0);
    EXPECT_EQ(Player->GetQiCostPreview(), 0);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 80.0f) << "2 qi paid while poisoned";
    EXPECT_FALSE(Player->IsOverheat());
    EXPECT_EQ(Events(), FString(TEXT("QiBar(0), OnEventConsumeQi(3, 2), OverheatDamage(20), Payment(2, 0)")));
}

TEST_F(PlayerResourceTest, DisabledOverheatSetsTheFlagButCostsNoHitPoints)
{
    Equip(TEXT("Passive_DisableOverheat"));
    Player->Qi.SetValue(0);
    EXPECT_TRUE(Player->IsQiEmptyNearlyDead()) << "empty qi counts as nearly dead at full health";

    // With empty qi a cost of 2 would otherwise take 20 hit points. The passive removes only that
    // damage; the overheat state is still entered.
    Player->ConsumeQiAndCalculateOverheatDamage(2);

    EXPECT_TRUE(Player->IsOverheat());
    EXPECT_TRUE(Player->IsOverheatNearlyDead());
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 100.0f);
    EXPECT_FALSE(GResourceEvents.Contains(FString(TEXT("OverheatDamage(20)"))));
}

TEST_F(PlayerResourceTest, GodModeDuringTheBurningBuffWaivesEveryCost)
{
    Equip(TEXT("Charm_053_GodMode"));
    // The gauge needs a maximum, or the buff would not start and the charm would have nothing to
    // act on.
    Player->IgniteGauge.MaxValue = 100.0f;
    Player->ActivateBurningBuff(1.0f);
    // Empty qi makes any cost an overdrawn one, so a payment that was not waived would show in the
    // events, the overheat flag or the hit points.
    Player->Qi.SetValue(0);
    GResourceEvents.Reset();

    Player->ConsumeQiAndCalculateOverheatDamage(3);
    EXPECT_FALSE(Player->ConsumeQiAndCalculateOverheatDamageQuickshot());
    Player->SetQiCostPreview(4);

    EXPECT_TRUE(GResourceEvents.IsEmpty()) << *Events();
    EXPECT_FALSE(Player->IsOverheat());
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 100.0f);
    EXPECT_EQ(Player->GetQiBarStatusForCost(5), EPlayerQiBarStatus::Normal);
    EXPECT_EQ(Player->GetQiCostPreview(), 0);
    EXPECT_FALSE(Player->IsQiEmptyNearlyDead());

    // The charm is still equipped, but without the buff it waives nothing. A cost of 5 on empty qi
    // then shows a critical crack, or a plain crack once the overheat passive is equipped.
    Player->DeactivateBurningBuff();
    EXPECT_EQ(Player->GetQiBarStatusForCost(5), EPlayerQiBarStatus::CriticalCrack) << "no overheat passive";
    Equip(TEXT("Passive_OverHeat"));
    EXPECT_EQ(Player->GetQiBarStatusForCost(5), EPlayerQiBarStatus::Crack);
}

TEST_F(PlayerResourceTest, QiGainedOnAFullBarRepairsOneCrackCrackedFirst)
{
    struct FCase
    {
        int32 Cracks;
        int32 CriticalCracks;
        int32 ExpectedCracks;
        int32 ExpectedCriticalCracks;
    };
    // One gain repairs one crack, the ordinary one first: one of each kind becomes 0 and 1. With
    // nothing to repair, the gain is still announced. The qi stays at its full 5 throughout, so it
    // needs no reset between cases.
    const FCase Cases[] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 1}, {0, 0, 0, 0}};
    for (const FCase& Case : Cases)
    {
        Player->CrackAmount = Case.Cracks;
        Player->CriticalCrackAmount = Case.CriticalCracks;
        GResourceEvents.Reset();
        Player->AddQi(1);
        EXPECT_EQ(Player->GetQiValue(), 5);
        EXPECT_EQ(Player->GetCrackAmount(), Case.ExpectedCracks) << Case.Cracks << "/" << Case.CriticalCracks;
        EXPECT_EQ(Player->GetCriticalCrackAmount(), Case.ExpectedCriticalCracks)
            << Case.Cracks << "/" << Case.CriticalCracks;
        EXPECT_EQ(Events(), FString(TEXT("OnEventRecoverQi(5, 1), QiBar(0)")));
    }
    Player->Qi.SetValue(2);
    Player->CrackAmount = 1;
    // Here the gain fits below the maximum, 2 + 2 = 4 of 5, so it goes into the qi and repairs
    // nothing.
    Player->AddQi(2);
    EXPECT_EQ(Player->GetQiValue(), 4) << "below full the qi grows";
    EXPECT_EQ(Player->GetCrackAmount(), 1) << "and the cracks stay";
}

TEST_F(PlayerResourceTest, ACrackStepOnEmptyQiClearsTheCountsSilently)
{
    // Cracks without any qi are set by hand, a state with no bar left to carry them. The step
    // drops the counts, returns false because no bar broke, and sends no event.
    Player->Qi.SetValue(0);
    Player->CrackAmount = 2;
    Player->CriticalCrackAmount = 1;
    Player->CurrentCrackedBarRecovery = 1.5f;
    GResourceEvents.Reset();

    EXPECT_FALSE(Player->MakeOneBarChangeStatus());

    EXPECT_EQ(Player->GetCrackAmount(), 0);
    EXPECT_EQ(Player->GetCriticalCrackAmount(), 0);
    EXPECT_FLOAT_EQ(Player->CurrentCrackedBarRecovery, 1.5f) << "the clocks keep running";
    EXPECT_TRUE(GResourceEvents.IsEmpty()) << *Events();
}

TEST_F(PlayerResourceTest, ACrackedBarHealsOnTheFirstFrameAfterItsRecoveryTime)
{
    Player->CrackedBarRecovery = 3.0f;
    Player->MakeOneBarChangeStatus();
    ASSERT_EQ(Player->GetCrackAmount(), 1);

    // The frame on which the clock reaches 3 s keeps the crack; the next one heals it.
    const auto FramesUntilClockReaches = [this](float Seconds)
    {
        int32 Frames = 0;
        while (Player->CurrentCrackedBarRecovery < Seconds && Frames < 400)
        {
            TickFrames(1);
            ++Frames;
        }
        return Frames;
    };
    // 3 s are 180 frames; one frame either way allows for the rounding of the summed frame times.
    EXPECT_NEAR(FramesUntilClockReaches(3.0f), 180, 1);
    EXPECT_EQ(Player->GetCrackAmount(), 1);
    TickFrames(1);
    EXPECT_EQ(Player->GetCrackAmount(), 0);

    Player->CrackAmount = 2;
    // Lets the clock run for a while, so that its restart by the next crack step can be noticed.
    TickFrames(120);
    Player->MakeOneBarChangeStatus();
    ASSERT_EQ(Player->GetCrackAmount(), 1) << "one of two cracked bars went critical";
    // A full 180 frames are needed again, counted from the crack step and not from the 120 frames
    // before it.
    EXPECT_NEAR(FramesUntilClockReaches(3.0f), 180, 1) << "the crack steps restarted the clock";
    EXPECT_EQ(Player->GetCrackAmount(), 1);
    TickFrames(1);
    EXPECT_EQ(Player->GetCrackAmount(), 0);
}

TEST_F(PlayerCharacterTest, ANegativeBarCountInTheQiRowGivesNoBarsAndSaysSo)
{
    QiDataTable* Row = QiTable->FindRow<QiDataTable>(FName(TEXT("Hero")), FString(), false);
    ASSERT_NE(Row, nullptr);
    // Changed before the player is spawned, because the bar count is read from the row while the
    // player is being set up.
    Row->MaxQiBarDefault = -2;
    ACharacterPlayerBase* Hero = SpawnPlayer();
    ASSERT_NE(Hero, nullptr);
    // The stat progression sets the maximum afterwards; the qi never holds a negative bar count.
    EXPECT_GE(Hero->GetMaxQiValue(), 0);
    EXPECT_GE(Hero->GetQiValue(), 0);
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("gives -2 bars")));
}

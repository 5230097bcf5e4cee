/*
 * Takes a stage run to its end and checks what happens before the player returns to the hub:
 * revive points, waiting times, the summary's rows and the step that confirms it. The fixture sets
 * the delays, starts the world and attaches a spawned player, while each test starts its own run
 * once its catalog and progression are ready. Time passes when a test advances the loop, and a
 * pending travel to the hub is the sign that the presentation is over. That travel has to be
 * cleared before a further run, or the next check would see the old one.
 */
#include "StageRunTestWorld.h"

#include "Engine/World.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageShopCatalog.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

using namespace StageRunTestTags;

namespace
{
// The ending flags a test sets as the run component or the end screen would.
struct FEndingAccess : UStageRunSubsystem
{
    static bool& DeathPending(UStageRunSubsystem& S)
    {
        // Naming the member through the derived struct grants access to a protected field. The
        // resulting pointer still has the base class's type, so it applies to the plain subsystem
        // without a cast.
        return S.*(&FEndingAccess::bDeathPresentationPending);
    }
    static bool& SummaryReady(UStageRunSubsystem& S) { return S.*(&FEndingAccess::bRunSummaryReady); }
    static bool& RewardOwed(UStageRunSubsystem& S) { return S.*(&FEndingAccess::bStageRewardOwed); }
};

// A run of stage Main in the hub's world with the player attached, a shop catalog and the
// presentation delays of the config: victory 1 s, held clear 10 s, death 2.5 s.
class StageRunEnding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Shop = World.WithShopCatalog();
        World.Config->VictorySummaryDelay = 1.0f;
        World.Config->HeldVictorySummaryTimeout = 10.0f;
        World.Config->DeathReturnDelay = 2.5f;
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
        Player = World.Runs.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_TRUE(Player.IsValid());
        StageRun->AttachPlayer(Player.Get());
    }

    void TearDown() override
    {
        // The player is held weakly and may already be gone, in which case there is nothing to
        // detach. Detaching comes before the world stops, while the subsystem can still be called.
        if (ACharacterPlayerBase* Alive = Player.Get(); Alive && StageRun)
        {
            StageRun->DetachPlayer(Alive);
        }
        World.Stop();
    }

    // Left to each test so that it can fill the shop and the progression first. Clearing the
    // travel keeps GoingToHub from seeing the one that the start asked for.
    void StartRun()
    {
        ASSERT_TRUE(StageRun->StartRun(Main()));
        StageRun->ClearPendingTravel();
    }

    bool GoingToHub() const { return World.PendingTravel().Contains(TEXT("StageRunTestWorld_Hub")); }
    void Advance(double Seconds) { World.Runs.GetLoop().AdvanceSeconds(Seconds); }

    FStageRunTestWorld World;
    UStageShopCatalog* Shop = nullptr;
    UStageRunSubsystem* StageRun = nullptr;
    TWeakObjectPtr<ACharacterPlayerBase> Player;
};
} // namespace

TEST_F(StageRunEnding, RevivePointsBecomeChargesAndASpentChargeSpendsAPointAtOnce)
{
    Shop->InitialMaxRevivePoints = 2;
    Shop->RevivePointTiers = {{10, false}, {10, false}, {10, false}};
    World.Progression().RevivePoints = 3;
    StartRun();
    StageRun->AttachPlayer(Player.Get());
    EXPECT_EQ(StageRun->GetMaxRevivePoints(), 2);
    EXPECT_EQ(Player.Get()->GetMaxReviveCharges(), 3) << "the held points above the capacity stay usable";
    EXPECT_EQ(Player.Get()->GetReviveChargesRemaining(), 3);
    EXPECT_TRUE(Player.Get()->IsReviveEnabled());

    // Lowering the player's charges from 3 to 2 is what a revive does. The subsystem follows that
    // change and takes one point from the progression at once.
    Player.Get()->SetReviveChargesRemaining(2);
    EXPECT_EQ(World.Progression().RevivePoints, 2);
    EXPECT_EQ(StageRun->GetRunState().RevivePointsUsedThisRun, 1);
    EXPECT_EQ(World.SavedRun().RevivePointsUsedThisRun, 1) << "written before the run ends";

    // 2 + 2 = 4 exceeds the capacity of 2: points added this way are not capped.
    StageRun->AddRevivePoints(2);
    EXPECT_EQ(World.Progression().RevivePoints, 4);
    EXPECT_EQ(Player.Get()->GetReviveChargesRemaining(), 4);
    EXPECT_EQ(StageRun->GetRunState().RevivePointsUsedThisRun, 1)
        << "the subsystem's own sync spends nothing";
    // A negative count is stored as 0.
    StageRun->SetRevivePointCount(-3);
    EXPECT_EQ(World.Progression().RevivePoints, 0);

    // The charges belong to the run, so its end switches reviving off and empties them.
    StageRun->AbandonRun();
    EXPECT_FALSE(Player.Get()->IsReviveEnabled());
    EXPECT_EQ(Player.Get()->GetReviveChargesRemaining(), 0);
}

TEST_F(StageRunEnding, TheHubRefillsToTheLeadingRefillTiersWithinTheCapacity)
{
    Shop->InitialMaxRevivePoints = 4;
    // The second value marks a refill tier. Counting stops at the first tier without it, so the
    // refill level is 2 and the last tier's mark has no effect.
    Shop->RevivePointTiers = {{1, true}, {1, true}, {1, false}, {1, true}};
    struct FCase
    {
        int32 Held;
        int32 After;
        bool bChanged;
    };
    // 0 and -2 rise to the refill level of 2. 3 lies between that level and the capacity of 4 and
    // stays, while 6 is cut to 4.
    for (const FCase& Case : {FCase{0, 2, true}, FCase{3, 3, false}, FCase{6, 4, true}, FCase{-2, 2, true}})
    {
        World.Progression().RevivePoints = Case.Held;
        EXPECT_EQ(StageRun->RefillRevivePointsAtHub(), Case.bChanged) << Case.Held;
        EXPECT_EQ(World.Progression().RevivePoints, Case.After) << Case.Held;
    }

    // Capacity unlocks stop at the tiers left above the initial maximum; in the hub they refill.
    Shop->InitialMaxRevivePoints = 1;
    World.Progression().RevivePoints = 0;
    StageRun->UnlockRevivePointCapacity(0);
    EXPECT_EQ(World.Progression().RevivePointCapacityUnlocks, 0);
    // Four tiers less the initial maximum of 1 leave room for 3 unlocks, so a request for 10
    // stores 3 and the capacity becomes 1 + 3 = 4.
    StageRun->UnlockRevivePointCapacity(10);
    EXPECT_EQ(World.Progression().RevivePointCapacityUnlocks, 3);
    EXPECT_EQ(StageRun->GetMaxRevivePoints(), 4);
    EXPECT_EQ(World.Progression().RevivePoints, 2);
}

TEST_F(StageRunEnding, AVictorySummaryWaitsForQuietUnpausedTime)
{
    StartRun();
    StageRun->CompleteStage();
    EXPECT_TRUE(StageRun->IsRunEndPresentationPending());
    Advance(0.5);
    UGameplayStatics::SetGamePaused(World.Runs.World(), true);
    ASSERT_TRUE(World.Runs.World()->IsPaused());
    Advance(3.0);
    EXPECT_FALSE(GoingToHub()) << "paused time is not quiet time";
    UGameplayStatics::SetGamePaused(World.Runs.World(), false);
    // If the 0.5 s before the pause still counted, 0.5 + 0.7 would already exceed the delay of 1
    // s. The travel comes only after 0.7 + 0.5 = 1.2 s of unbroken time.
    Advance(0.7);
    EXPECT_FALSE(GoingToHub()) << "the quiet time restarted after the pause";
    Advance(0.5);
    EXPECT_TRUE(GoingToHub());
    EXPECT_FALSE(StageRun->IsRunEndPresentationPending());
}

TEST_F(StageRunEnding, ACombatRoomClearWaitsForItsEndCutsceneUpToTheTimeout)
{
    StartRun();
    StageRun->CompleteStageFromCombatRoom();
    // 9.5 s is far beyond the victory delay of 1 s but short of the held timeout of 10 s, which
    // the next second crosses.
    Advance(9.5);
    EXPECT_FALSE(GoingToHub()) << "no end cutscene yet: the held timeout applies";
    Advance(1.0);
    EXPECT_TRUE(GoingToHub());
}

TEST_F(StageRunEnding, ACombatRoomClearWithAnEndCutsceneWaitsTheVictoryDelayAfterIt)
{
    StartRun();
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(World.Runs.World());
    ASSERT_NE(Cutscenes, nullptr);
    StageRun->CompleteStageFromCombatRoom();
    Advance(0.2);
    Cutscenes->bLoadingCutsceneSubLevels = true;
    Advance(0.3);
    // Loading ends and playback begins with no time advanced in between, so the wait never sees a
    // gap that looks like the cutscene's end.
    Cutscenes->bLoadingCutsceneSubLevels = false;
    Cutscenes->bIsPlaying = true;
    Advance(4.0);
    Cutscenes->bIsPlaying = false;
    // The victory delay counts from the end of playback: 0.7 s is too short, 1.2 s is enough. The
    // total of 5.7 s stays below the held timeout, so that cannot be what ended the wait.
    Advance(0.7);
    EXPECT_FALSE(GoingToHub());
    Advance(0.5);
    EXPECT_TRUE(GoingToHub());
}

TEST_F(StageRunEnding, SkippingAPresentationStopsTheCutsceneAndShowsWhatFollowsAtOnce)
{
    StartRun();
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(World.Runs.World());
    ASSERT_NE(Cutscenes, nullptr);
    CutSceneData Entry;
    Entry.CutsceneUniqueID = FName(TEXT("Table.Row.Ending"));
    Cutscenes->CutsceneDataArray = {Entry};
    // The index stands one past the only entry while that entry is playing. The skip still has to
    // record the entry's ID in the game instance.
    Cutscenes->CurrentCutsceneIndex = 1;
    Cutscenes->bIsPlaying = true;
    Cutscenes->SetUpSkipCutsceneSection(0.0f, EUpdatePositionMethod::Jump);
    StageRun->CompleteStage();
    Advance(0.1);
    StageRun->ShowVictorySummaryNow();
    EXPECT_TRUE(GoingToHub());
    EXPECT_TRUE(World.Game->HasCutsceneUniqueID(FName(TEXT("Table.Row.Ending"))));
    EXPECT_FALSE(Cutscenes->IsCutsceneSkippable());
    // Cleared by hand, so that a cutscene still marked as playing cannot hold up the death endings
    // below.
    Cutscenes->bIsPlaying = false;

    // A death: the presentation waits for the player's death sequence, the skip does not.
    StageRun->ClearPendingTravel();
    StartRun();
    // Set before the run fails, so the ending finds a death sequence still under way.
    FEndingAccess::DeathPending(*StageRun) = true;
    StageRun->FailRun();
    // Twice the DeathReturnDelay of 2.5 s, so only the pending flag can be holding the travel.
    Advance(5.0);
    EXPECT_FALSE(GoingToHub()) << "held until the death presentation finishes";
    StageRun->ShowDeathSummaryNow();
    EXPECT_TRUE(GoingToHub()) << "without DeathReturnDelay";
    EXPECT_FALSE(StageRun->IsRunEndPresentationPending());

    StageRun->ClearPendingTravel();
    StartRun();
    FEndingAccess::DeathPending(*StageRun) = true;
    StageRun->FailRun();
    // The delay starts with this call: 2 s is too short, 3 s is enough.
    StageRun->HandleDeathPresentationFinished();
    Advance(2.0);
    EXPECT_FALSE(GoingToHub());
    Advance(1.0);
    EXPECT_TRUE(GoingToHub()) << "after DeathReturnDelay";
}

TEST_F(StageRunEnding, TheSummaryListsShopSkillsInPaymentOrderAndEachCharmOnce)
{
    StageShopEntry Dash;
    Dash.SkillTag = SkillTestTags::Dash;
    Dash.TempCostOverride = 10;
    Dash.PermanentCostOverride = 50;
    StageShopEntry Blaze;
    Blaze.SkillTag = SkillTestTags::Blaze;
    Shop->Entries = {Dash, Blaze};
    // Makes Main a prerequisite, so that clearing it for the first time opens another stage.
    World.Catalogue->Stages[1].PrereqStages.AddTag(Main());
    World.Config->PermanentPickThreshold = 3;
    StartRun();
    World.Progression().SkillPermanentPayments.Add(SkillTestTags::Dash, 24);
    World.Progression().CharmPickCounts.Add(PickA(), 3);
    World.Progression().CharmPickCounts.Add(PickB(), 1);
    StageRunState& Run = World.LiveState();
    // Entries keep the order in which they are added, and that is the payment order. Blaze goes in
    // first although the shop lists Dash first.
    Run.ShopPaidThisRun.Add(SkillTestTags::Blaze, 7);
    Run.ShopPaidThisRun.Add(SkillTestTags::Dash, 12);
    Run.ShopPaidThisRun.Add(SkillTestTags::Unknown, 3);
    // Of these four entries the empty tag and the repeated PickA are dropped, which leaves two
    // rows.
    Run.RunCharms = {PickA(), FGameplayTag(), PickB(), PickA()};
    StageRun->CompleteStage();

    const StageRunSummary Summary = StageRun->GetLastRunSummary();
    ASSERT_EQ(Summary.Skills.Num(), 3);
    EXPECT_EQ(Summary.Skills[0].SkillTag, SkillTestTags::Blaze.GetTag()) << "first paid, first listed";
    const StageRunSkillProgress& DashRow = Summary.Skills[1];
    // 12 is this run's share of the 24 paid in total. The pips follow the total: 50 / 10 makes 5,
    // and 24 / 10 fills 2.
    EXPECT_EQ(DashRow.PaidThisRun, 12);
    EXPECT_EQ(DashRow.PermanentCost, 50);
    EXPECT_EQ(DashRow.PaidTotal, 24);
    EXPECT_EQ(DashRow.PipCount, 5);
    EXPECT_EQ(DashRow.PipsFilled, 2);
    EXPECT_EQ(Summary.Skills[2].PipCount, 0) << "a skill the shop cannot price keeps its zeros";
    ASSERT_EQ(Summary.Charms.Num(), 2);
    EXPECT_EQ(Summary.Charms[0].CharmTag, PickA());
    // The stored count of 3 already includes this run, and the repeated pick counts once, so the
    // count before is 2. Going from 2 to 3 reaches the threshold, while PickB stands at 1.
    EXPECT_EQ(Summary.Charms[0].PickCountBefore, 2);
    EXPECT_TRUE(Summary.Charms[0].bMadePermanent);
    EXPECT_FALSE(Summary.Charms[1].bMadePermanent);
    EXPECT_EQ(Summary.UnlockedStages, TArray<FGameplayTag>{Second()}) << "the first clear opens Second";

    // Finishes the first ending, so that the second run starts with no presentation waiting.
    StageRun->ShowVictorySummaryNow();
    StageRun->ClearPendingTravel();
    StartRun();
    StageRun->CompleteStage();
    EXPECT_TRUE(StageRun->GetLastRunSummary().UnlockedStages.IsEmpty()) << "a repeated clear opens nothing";
}

TEST_F(StageRunEnding, ConfirmingTheSummaryBranchesOnTheRewardOwed)
{
    EXPECT_FALSE(StageRun->ConfirmRunSummary()) << "not ready";
    EXPECT_FALSE(GoingToHub());

    // The flag is set directly, so the confirm step is tested without playing a run to its end.
    FEndingAccess::SummaryReady(*StageRun) = true;
    ASSERT_TRUE(StageRun->ConfirmRunSummary());
    EXPECT_TRUE(GoingToHub());
    EXPECT_FALSE(StageRun->IsRunSummaryReady());
    // Confirming uses up the ready flag, so a repeated confirm is refused.
    EXPECT_FALSE(StageRun->ConfirmRunSummary()) << "once";

    // An owed reward with nothing queued: the owed flag is carried over for the popup.
    StageRun->ClearPendingTravel();
    FEndingAccess::SummaryReady(*StageRun) = true;
    FEndingAccess::RewardOwed(*StageRun) = true;
    ASSERT_TRUE(StageRun->ConfirmRunSummary());
    EXPECT_TRUE(StageRun->IsStageRewardOwed());
    EXPECT_FALSE(GoingToHub());
}

TEST_F(StageRunEnding, TheSecondDeathCutscenePlaysOnTheSecondRecordedDeath)
{
    EXPECT_FALSE(UStageRunSubsystem::ShouldUseSecondDeathCutscene(World.Game));
    StartRun();
    EXPECT_FALSE(UStageRunSubsystem::ShouldUseSecondDeathCutscene(World.Game));
    // Deaths count across stages: one on Second is enough although the run is on Main. With
    // another on Main, two are recorded and the second death has passed, so the answer is false
    // again.
    World.Progression().StageProgress.FindOrAdd(Second()).DeathCount = 1;
    EXPECT_TRUE(UStageRunSubsystem::ShouldUseSecondDeathCutscene(World.Game));
    World.Progression().StageProgress.FindOrAdd(Main()).DeathCount = 1;
    EXPECT_FALSE(UStageRunSubsystem::ShouldUseSecondDeathCutscene(World.Game));
}

// The player's stage-run component, driven frame by frame: the charm pick (one at a time, the
// kept offer, the seeded draws, the reopen after a pick, the popup of an empty pool), the death in
// combat and its fail banking, and the pause of the reward menus.
#include "StageRunTestWorld.h"

#include "Engine/World.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "EngineGlobals.h"
#include "EngineLoop.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "Feature/StageRun/StageRunPlayerComponent.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/StageRewardCharmWidget.h"
#include "Kismet/GameplayStatics.h"
#include "Math/RandomStream.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// The popup content shows when a pick or a reward has nothing to offer.
class UTestNoCharmPopup : public UUINavWidget
{
    DECLARE_CLASS(UTestNoCharmPopup, UUINavWidget)
};
IMPLEMENT_CLASS(UTestNoCharmPopup, "/Script/ProductionTests") {}

using namespace StageRunTestTags;

namespace
{
// A run of stage Main in the hub's world with a possessed player, the engine's pick screen as the
// charm-pick class, the test popup and the reward menu class set for the test.
class StageRunPlayerComponentTest : public ::testing::Test
{
protected:
    // The settings object is the class default shared by the whole process, so the three menu
    // classes are saved before anything can fail. gtest runs TearDown even when an ASSERT here
    // stops SetUp, and it must then have real values to put back.
    void SetUp() override
    {
        UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
        SavedPick = Settings->CharmPickWidgetClass;
        SavedPopup = Settings->NoCharmPopupWidgetClass;
        SavedReward = Settings->StageRewardWidgetClass;
        Settings->CharmPickWidgetClass = TSoftClassPtr<UChooseCharmWidget>(UChooseCharmWidget::StaticClass());
        Settings->NoCharmPopupWidgetClass = TSoftClassPtr<UUINavWidget>(UTestNoCharmPopup::StaticClass());
        Settings->StageRewardWidgetClass =
            TSoftClassPtr<UStageRewardCharmWidget>(UStageRewardCharmWidget::StaticClass());
        // Two options per pick is the count the seeded test passes to DrawWeightedCharms, so the
        // two have to change together.
        World.Config->CharmOptionsPerPick = 2;
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
        Controller = Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(World.Runs.World(), 0));
        ASSERT_NE(Controller, nullptr);
        Player = World.Runs.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        Component = Player->StageRunPlayerComp;
        ASSERT_NE(Component, nullptr);
        // The player's start-up holds its input for a few frames.
        Frames(60);
        // At most 600 more frames are given, so a player that never gets its input ends at the
        // assertion below instead of hanging the test.
        for (int32 Frame = 0; Frame < 600 && !Player->IsEnableAllInput(); ++Frame)
        {
            Frames(1);
        }
        // The tests read this flag to see whether a menu took the input or gave it back, which
        // only means something when it starts out enabled.
        ASSERT_TRUE(Player->IsEnableAllInput());
    }

    void TearDown() override
    {
        World.Stop();
        UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
        Settings->CharmPickWidgetClass = SavedPick;
        Settings->NoCharmPopupWidgetClass = SavedPopup;
        Settings->StageRewardWidgetClass = SavedReward;
    }

    // Puts the component in a running stage without leaving the hub's world: the travel that the
    // start requested is dropped before a frame can act on it. The picks and the seed are written
    // after the start, straight into the live run state. An ASSERT failing here only leaves this
    // helper, and the calling test goes on.
    void StartRun(int32 Picks, int32 Seed = 1234)
    {
        ASSERT_TRUE(StageRun->StartRun(Main()));
        StageRun->ClearPendingTravel();
        World.LiveState().PendingCharmPicks = Picks;
        World.LiveState().Seed = Seed;
    }
    void Frames(int32 Count) { World.Runs.GetLoop().TickFrames(Count); }
    TArray<FGameplayTag> OpenOptions() const
    {
        const UChooseCharmWidget* Pick = Component->GetCharmPickWidget();
        return Pick ? StageRun->GetCurrentCharmOffer() : TArray<FGameplayTag>();
    }

    FStageRunTestWorld World;
    UStageRunSubsystem* StageRun = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    UStageRunPlayerComponent* Component = nullptr;
    TSoftClassPtr<UChooseCharmWidget> SavedPick;
    TSoftClassPtr<UUINavWidget> SavedPopup;
    TSoftClassPtr<UStageRewardCharmWidget> SavedReward;
};
} // namespace

TEST_F(StageRunPlayerComponentTest, APickNeedsARunAndAnOwedPickAndOnlyOneOpensAtATime)
{
    EXPECT_FALSE(Component->OpenCharmPick()) << "no run";
    StartRun(0);
    EXPECT_FALSE(Component->OpenCharmPick()) << "no pick owed";
    EXPECT_EQ(Component->GetCharmPickWidget(), nullptr);
    // A refused open must not touch the input, otherwise the player would be stuck without a menu
    // to close.
    EXPECT_TRUE(Player->IsEnableAllInput());

    World.LiveState().PendingCharmPicks = 1;
    ASSERT_TRUE(Component->OpenCharmPick());
    UChooseCharmWidget* Pick = Component->GetCharmPickWidget();
    ASSERT_NE(Pick, nullptr);
    EXPECT_TRUE(Pick->IsInViewport());
    EXPECT_TRUE(Pick->bCanCancel) << "back may close the pick";
    EXPECT_EQ(Pick->GetRewardType(), ERoguelikeRoomType::Charm);
    EXPECT_FALSE(Player->IsEnableAllInput());
    EXPECT_FALSE(Component->OpenCharmPick()) << "one at a time";
    // Read after the refused second call as well, so it also shows that a refusal draws no new
    // offer.
    EXPECT_EQ(World.LiveState().CharmDrawCount, 1);
}

TEST_F(StageRunPlayerComponentTest, AClosedPickKeepsItsOfferAndTheDrawsFollowTheSeed)
{
    // Two picks are owed so that one is left after the choice further down, which is what makes
    // the screen reopen by itself.
    StartRun(2, 77);
    // Taken before the screen opens, because the expected offer is recomputed from the same
    // weights. The first draw uses the plain seed, here 77.
    const TMap<FGameplayTag, float> Candidates = StageRun->BuildCharmCandidates();
    ASSERT_TRUE(Component->OpenCharmPick());
    const TArray<FGameplayTag> First = StageRun->GetCurrentCharmOffer();
    EXPECT_EQ(First, UStageRunSubsystem::DrawWeightedCharms(Candidates, 2, FRandomStream(77)));

    // Closed without a choice: the same options come back, nothing is drawn again.
    Component->GetCharmPickWidget()->CloseWidget();
    // The widget was closed behind the component's back, so frames have to pass before the
    // component notices and releases its reference and the input.
    Frames(30);
    EXPECT_EQ(Component->GetCharmPickWidget(), nullptr) << "the watchdog noticed the close";
    EXPECT_TRUE(Player->IsEnableAllInput());
    ASSERT_TRUE(Component->OpenCharmPick());
    EXPECT_EQ(StageRun->GetCurrentCharmOffer(), First);
    EXPECT_EQ(World.LiveState().CharmDrawCount, 1);

    // A pick: the next draw is seeded 7919 + Seed.
    Component->HandleCharmPicked(First[0]);
    // The second draw works on the pool as the pick left it, so the candidates are rebuilt after
    // the pick and before the frames in which the screen reopens. Its stream is seeded 7919 + 77 =
    // 7996.
    const TMap<FGameplayTag, float> Next = StageRun->BuildCharmCandidates();
    Frames(60);
    ASSERT_NE(Component->GetCharmPickWidget(), nullptr);
    EXPECT_EQ(StageRun->GetCurrentCharmOffer(), UStageRunSubsystem::DrawWeightedCharms(Next, 2, FRandomStream(7919 + 77)));
    EXPECT_EQ(World.LiveState().CharmDrawCount, 2);
}

TEST_F(StageRunPlayerComponentTest, AfterAPickWithMoreOwedTheInputStaysOffUntilTheOldPickLeftAndThreeFramesPassed)
{
    StartRun(2);
    ASSERT_TRUE(Component->OpenCharmPick());
    UChooseCharmWidget* Old = Component->GetCharmPickWidget();
    Component->HandleCharmPicked(StageRun->GetCurrentCharmOffer()[0]);
    EXPECT_EQ(World.LiveState().PendingCharmPicks, 1);
    // The component lets go of the old screen at once, although that screen may still be in the
    // viewport. That is why the test keeps its own pointer in Old.
    EXPECT_EQ(Component->GetCharmPickWidget(), nullptr);
    EXPECT_TRUE(Component->IsCharmPickReopenPending());
    EXPECT_FALSE(Player->IsEnableAllInput()) << "kept off between the two picks";

    // The reopen polls every 0.1 s: once the old screen is gone it arms 3 frames, then opens.
    int32 FramesToReopen = 0;
    // Zero means not armed yet. The loop stores only the first frame on which a deferral is seen,
    // and it gives up after 200 frames if no new pick appears.
    uint64 ArmedAt = 0;
    while (!Component->GetCharmPickWidget() && FramesToReopen < 200)
    {
        Frames(1);
        ++FramesToReopen;
        if (ArmedAt == 0 && Component->GetDeferUntilFrame() > 0)
        {
            ArmedAt = GFrameCounter;
            EXPECT_FALSE(Old->IsInViewport()) << "armed only after the old screen left";
        }
    }
    ASSERT_NE(Component->GetCharmPickWidget(), nullptr);
    EXPECT_NE(Component->GetCharmPickWidget(), Old);
    // The wait counts from the arming, not from the pick: armed at frame 1000 with three defer
    // frames, the new screen may open at frame 1003 at the earliest.
    EXPECT_GE(GFrameCounter, ArmedAt + UStageRunPlayerComponent::MenuDeferFrames);
    EXPECT_FALSE(Player->IsEnableAllInput());

    // The last pick gives the input back, and a pause the pick screen set is lifted.
    Frames(5);
    // The test sets the pause itself, standing in for the screen. The pick that follows takes the
    // owed count from 1 to 0, so there is no reopen to keep the input off or the game paused.
    UGameplayStatics::SetGamePaused(World.Runs.World(), true);
    Component->HandleCharmPicked(StageRun->GetCurrentCharmOffer()[0]);
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_FALSE(World.Runs.World()->IsPaused());
    EXPECT_FALSE(Component->IsCharmPickReopenPending());
}

TEST_F(StageRunPlayerComponentTest, AnEmptyPoolOpensTheNoCharmPopupOnce)
{
    StartRun(1);
    // Candidates come from the config's pool and from the stages' permanent pools, so both are
    // emptied. The assertion below confirms that nothing is left before the component is asked.
    World.Config->CharmPool.Reset();
    for (StageDefinition& Stage : World.Catalogue->Stages)
    {
        Stage.PermanentCharmPool.Reset();
    }
    ASSERT_TRUE(StageRun->BuildCharmCandidates().IsEmpty());
    // The result tells whether a pick opened, so it is false even though this call puts the popup
    // on screen.
    EXPECT_FALSE(Component->OpenCharmPick());
    UUINavWidget* Popup = Component->GetNoCharmPopupWidget();
    ASSERT_NE(Popup, nullptr);
    EXPECT_TRUE(Popup->IsInViewport());
    EXPECT_FALSE(Component->OpenCharmPick());
    EXPECT_EQ(Component->GetNoCharmPopupWidget(), Popup) << "no second popup";
    EXPECT_EQ(Component->GetCharmPickWidget(), nullptr);
}

TEST_F(StageRunPlayerComponentTest, ADeathInCombatWithoutARunChangesNothing)
{
    Component->HandleDeadInCombat();
    EXPECT_FALSE(Controller->bKeepDeadWidget);
    EXPECT_FALSE(StageRun->IsRunEndPresentationPending());
}

TEST_F(StageRunPlayerComponentTest, ADeathInCombatFailsTheRunWithTheSharedFailBanking)
{
    struct FCase
    {
        float Ratio;
        int32 Wallet;
        int32 Banked;
        int32 Lost;
    };
    // The banked part is the wallet times the ratio, rounded down, and the rest is lost: 7 * 0.5 =
    // 3.5 banks 3 and loses 4. A ratio of 1.5 would give 10.5 but is held to the wallet's 7, and a
    // wallet of -4 counts as 0 on both sides.
    const FCase Cases[] = {{0.5f, 7, 3, 4}, {1.5f, 7, 7, 0}, {0.5f, -4, 0, 0}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("ratio %.1f wallet %d"), Case.Ratio, Case.Wallet));
        World.Config->FailBankRatio = Case.Ratio;
        StartRun(0);
        World.LiveState().RunXPWallet = Case.Wallet;
        // Set apart from the wallet, so the summary's earned figure is seen to come from its own
        // counter and not from banked plus lost.
        World.LiveState().RunXPEarned = 9;
        Component->HandleDeadInCombat();
        EXPECT_FALSE(StageRun->IsRunActive());
        EXPECT_TRUE(Controller->bKeepDeadWidget);
        EXPECT_TRUE(StageRun->IsRunEndPresentationPending()) << "the summary waits for the death presentation";
        const StageRunSummary Summary = StageRun->GetLastRunSummary();
        EXPECT_EQ(Summary.Outcome, EStageRunOutcome::Failed);
        EXPECT_EQ(Summary.XP.Banked, Case.Banked);
        EXPECT_EQ(Summary.XP.Lost, Case.Lost);
        EXPECT_EQ(Summary.XP.Earned, 9);
        EXPECT_EQ(World.Progression().LastArrival, EStageRunHubArrival::Died);
        // Clears what this case left behind: the waiting summary, the requested travel and the
        // controller's flag. Without it the next case could pass on the flag set by the one
        // before.
        StageRun->HandleDeathPresentationFinished();
        StageRun->ClearPendingTravel();
        Controller->bKeepDeadWidget = false;
    }
}

TEST_F(StageRunPlayerComponentTest, ARewardMenuOnArrivalDoesNotPauseButOneAfterARewardEventDoes)
{
    // Only owed (nothing queued): the popup stands in for the reward menu.
    struct FOwedAccess : UStageRunSubsystem
    {
        // Naming the member through the derived struct yields a pointer of type bool
        // UStageRunSubsystem::*, which can be applied to the real subsystem. No FOwedAccess object
        // is ever created.
        static bool& Owed(UStageRunSubsystem& S) { return S.*(&FOwedAccess::bStageRewardOwed); }
    };
    FOwedAccess::Owed(*StageRun) = true;
    EXPECT_FALSE(Component->ShouldPauseRewardMenu());
    // Unlike OpenCharmPick, this reports true when only the popup opened, since here the popup
    // takes the place of the menu.
    ASSERT_TRUE(Component->OpenRewardMenu());
    ASSERT_NE(Component->GetNoCharmPopupWidget(), nullptr);
    EXPECT_FALSE(World.Runs.World()->IsPaused()) << "on arrival";
    EXPECT_FALSE(Player->IsEnableAllInput());

    // The popup closes: the poll finishes the empty reward and gives the input back.
    Component->GetNoCharmPopupWidget()->ReturnToParent();
    // Called directly, so the checks below do not depend on when the poll's timer next fires.
    Component->HandleRunStateChanged();
    EXPECT_FALSE(StageRun->IsStageRewardOwed());
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_FALSE(Component->IsRunStatePollActive()) << "nothing owed: the poll stops";

    FOwedAccess::Owed(*StageRun) = true;
    // The flag had to be raised again because closing the popup finished the first reward. This
    // event makes the next menu a pausing one, and the menu opens on its own within the five
    // frames below, with no OpenRewardMenu call.
    Component->HandleStageRewardPending();
    EXPECT_TRUE(Component->ShouldPauseRewardMenu());
    Frames(5);
    EXPECT_NE(Component->GetNoCharmPopupWidget(), nullptr);
    EXPECT_TRUE(World.Runs.World()->IsPaused()) << "after a reward event";
}

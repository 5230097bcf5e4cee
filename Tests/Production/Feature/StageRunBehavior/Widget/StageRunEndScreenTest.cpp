// The run end screen: its data from the last run's summary (names, figures, progression flags,
// the drops by kind and their order), the screen's rules (one close, confirm after the close,
// back never closing the screen, the drop key and the input lock) and the screen without content's
// layout.
#include "../StageRunTestWorld.h"

#include "Blueprint/UserWidget.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/Types/StageRunEndScreenTypes.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/StageRunEndScreenBasicWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRunEndScreenWidget.h"
#include "Framework/Application/IInputProcessor.h"
#include "Kismet/GameplayStatics.h"
#include "UINavComponent.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <limits>

// The screen as content makes it; the test hands it its keys and presses them.
class UTestStageRunEndScreen : public UStageRunEndScreenWidget
{
    DECLARE_CLASS(UTestStageRunEndScreen, UStageRunEndScreenWidget)
public:
    // Calls the preview key handler directly, with no Slate routing or focus involved. The result
    // says whether the screen consumed the key, so a test can tell a key that was swallowed
    // without effect from one passed on to navigation.
    bool Press(const FKey& Key, bool bRepeat = false)
    {
        return NativeOnPreviewKeyDown(FGeometry(), FKeyEvent(Key, 0, bRepeat)).IsEventHandled();
    }
    // Replaces the whole key list, so after this call the given key is the only one that opens the
    // drop panel.
    void SetKeys(const FKey& DropKey) { SkillDropKeys = {DropKey}; }
};
IMPLEMENT_CLASS(UTestStageRunEndScreen, "/Script/ProductionTests") {}

using namespace StageRunTestTags;

namespace
{
// Reaches the subsystem's protected state without a live run. Naming a member through the derived
// class satisfies the access rule, while the resulting pointer still has the base class's type and
// so applies to the real subsystem. No object of this type is ever created.
struct FSummaryAccess : UStageRunSubsystem
{
    // Returns a reference, so what a test writes is what the next BuildEndScreenData call reads.
    static StageRunSummary& Of(UStageRunSubsystem& S) { return S.*(&FSummaryAccess::LastRunSummary); }
    static bool& Ready(UStageRunSubsystem& S) { return S.*(&FSummaryAccess::bRunSummaryReady); }
};

// Picks is the total including Before, not the number gained this run: Charm(PickA(), 1, 2, false)
// stands for one earlier pick plus one new one, and shows as 2/3 pips and not new. Before = 0 is
// what makes a row new.
StageRunCharmProgress Charm(FGameplayTag Tag, int32 Before, int32 Picks, bool bPermanent)
{
    StageRunCharmProgress Row;
    Row.CharmTag = Tag;
    Row.PickCountBefore = Before;
    Row.PickCount = Picks;
    // The same for each row, so the charm drops show their pips out of 3.
    Row.Threshold = 3;
    Row.bMadePermanent = bPermanent;
    return Row;
}

class StageRunEndScreenTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use StageRun without
    // checking it.
    void SetUp() override
    {
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
    }
    // gtest calls this even when SetUp failed, so Stop also runs after a Start that returned
    // false.
    void TearDown() override { World.Stop(); }

    StageRunSummary& Summary() { return FSummaryAccess::Of(*StageRun); }

    // Fill the summary before calling this: the screen builds its data once, at initialisation,
    // and later changes to the summary don't reach EndScreenData.
    UTestStageRunEndScreen* OpenScreen()
    {
        AControllerPlayerBase* Controller =
            Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(World.Runs.World(), 0));
        UTestStageRunEndScreen* Screen = Controller ? Cast<UTestStageRunEndScreen>(Controller->GoToWidget(
                                                          UTestStageRunEndScreen::StaticClass(), false, false, 5))
                                                    : nullptr;
        EXPECT_NE(Screen, nullptr);
        // Counts broadcasts instead of setting a flag, so that a second close would show as 2.
        Screen->OnMenuClosed.AddLambda([this] { ++Closes; });
        return Screen;
    }

    FStageRunTestWorld World;
    UStageRunSubsystem* StageRun = nullptr;
    int32 Closes = 0;
};
} // namespace

TEST_F(StageRunEndScreenTest, TheDataNamesTheStageAndKeepsTheRunsFigures)
{
    World.Catalogue->Stages[0].DisplayName = FText::FromString(TEXT("The Main Stage"));
    World.Catalogue->Stages[0].Difficulty = 4;
    Summary().StageId = Main();
    Summary().Outcome = EStageRunOutcome::Victory;
    Summary().XP.Banked = 30;
    Summary().XP.Lost = 2;
    Summary().RunXPEarned = 10;
    // More spent than earned: 10 - 25 = -15, which the data must show as 0.
    Summary().SpentFromRunXP = 25;
    // Passing false makes the lookup of an unregistered tag return an empty tag instead of raising
    // an error. It sits between two known stages, so the check also covers that the entries after
    // a skipped one survive and keep their order.
    Summary().UnlockedStages = {Second(), FGameplayTag::RequestGameplayTag(TEXT("Stage.Gone"), false), Main()};
    const StageRunEndScreenData Data = StageRun->BuildEndScreenData();
    EXPECT_TRUE(Data.bVictory);
    EXPECT_EQ(Data.StageName.ToString(), TEXT("The Main Stage"));
    EXPECT_EQ(Data.Difficulty, 4);
    EXPECT_EQ(Data.ExpGained, 30);
    EXPECT_EQ(Data.ExpLost, 2);
    EXPECT_EQ(Data.RunXP, 0) << "never below 0";
    ASSERT_EQ(Data.UnlockedStageNames.Num(), 2) << "a stage not in the stage data is skipped";
    EXPECT_EQ(Data.UnlockedStageNames[0].ToString(), Second().GetTagName().ToString()) << "no display name: the tag";
    EXPECT_EQ(Data.UnlockedStageNames[1].ToString(), TEXT("The Main Stage"));

    // A stage that left the stage data: difficulty 0, the name of the empty tag.
    Summary().StageId = FGameplayTag();
    const StageRunEndScreenData Vanished = StageRun->BuildEndScreenData();
    EXPECT_EQ(Vanished.Difficulty, 0);
    EXPECT_EQ(Vanished.StageName.ToString(), FGameplayTag().GetTagName().ToString());
}

TEST_F(StageRunEndScreenTest, TheProgressionFlagsCompareThePercents)
{
    struct FCase
    {
        float Before;
        float After;
        bool bChanged;
        bool bCompleted;
    };
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // Completed means reaching 100 in this run: 90 to 100 counts, but 100 to 100 was complete
    // beforehand, so neither flag is set. NaN is equal to nothing, so NaN to 50 counts as a
    // change, yet not as a completion.
    const FCase Cases[] = {{90.0f, 100.0f, true, true}, {100.0f, 100.0f, false, false},
                           {40.0f, 60.0f, true, false}, {NaN, 50.0f, true, false}};
    for (const FCase& Case : Cases)
    {
        // The checks share their source lines across all cases, so the trace is what tells which
        // pair failed.
        SCOPED_TRACE(*FString::Printf(TEXT("%f -> %f"), Case.Before, Case.After));
        Summary().ProgressionBefore.Percent = Case.Before;
        Summary().ProgressionAfter.Percent = Case.After;
        const StageRunEndScreenData Data = StageRun->BuildEndScreenData();
        EXPECT_EQ(Data.bProgressionChanged, Case.bChanged);
        EXPECT_EQ(Data.bProgressionCompletedThisRun, Case.bCompleted);
    }
}

TEST_F(StageRunEndScreenTest, DropsGoByKindAndSortNewAndPermanentFirstThenByPips)
{
    Summary().Outcome = EStageRunOutcome::Failed;
    EXPECT_FALSE(StageRun->BuildEndScreenData().bHasSkillDrops) << "a failed run without progress";

    // Paid 5 of 20 in this run, so 15 were paid earlier and the drop is not new. Its pips come
    // straight from the row, 1 of 4, unlike the charms, whose pips come from picks and threshold.
    StageRunSkillProgress Shop;
    Shop.SkillTag = PickD();
    Shop.PaidThisRun = 5;
    Shop.PaidTotal = 20;
    Shop.PipsFilled = 1;
    Shop.PipCount = 4;
    StageRunSkillProgress Unknown;
    Unknown.SkillTag = FGameplayTag::RequestGameplayTag(TEXT("Stage.Gone"), false);
    Summary().Skills = {Shop, Unknown};
    // Given in an order that differs from the expected one, so the check fails if the rows are not
    // sorted.
    Summary().Charms = {Charm(PickA(), 1, 2, false), Charm(PickB(), 0, 1, false), Charm(PickC(), 2, 3, true),
                        Charm(Extra(), 0, 3, true)};
    const StageRunEndScreenData Data = StageRun->BuildEndScreenData();
    EXPECT_TRUE(Data.bHasSkillDrops);
    EXPECT_TRUE(Data.InstantDrops.IsEmpty());
    EXPECT_TRUE(Data.IgniteDrops.IsEmpty());
    TArray<FString> Order;
    // Flattened into one string, so a single comparison covers which drops are present, their
    // order, flags and pips. The unknown skill would show up as a sixth entry.
    for (const StageRunSkillDrop& Drop : Data.CharmDrops)
    {
        Order.Add(FString::Printf(TEXT("%s new=%d perm=%d pips=%d/%d"), *Drop.SkillTag.GetTagLeafName().ToString(),
                                  Drop.bNew, Drop.bPermanent, Drop.PipsFilled, Drop.PipCount));
    }
    // New and permanent, permanent, new, then neither (the shop charm, more pips first within a rank).
    EXPECT_EQ(FString::Join(Order, TEXT("; ")),
              FString::Printf(TEXT("%s new=1 perm=1 pips=3/3; %s new=0 perm=1 pips=3/3; %s new=1 perm=0 pips=1/3; "
                                   "%s new=0 perm=0 pips=2/3; %s new=0 perm=0 pips=1/4"),
                              *Extra().GetTagLeafName().ToString(), *PickC().GetTagLeafName().ToString(),
                              *PickB().GetTagLeafName().ToString(), *PickA().GetTagLeafName().ToString(),
                              *PickD().GetTagLeafName().ToString()));
}

TEST_F(StageRunEndScreenTest, ConfirmClosesOnceAndConfirmsEachTime)
{
    UTestStageRunEndScreen* Screen = OpenScreen();
    // Confirming needs a ready summary. The first confirm clears the flag, which is why the second
    // one is refused.
    FSummaryAccess::Ready(*StageRun) = true;
    Screen->Confirm();
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(Screen->IsInViewport());
    EXPECT_FALSE(StageRun->IsRunSummaryReady()) << "the first confirm went through";
    EXPECT_TRUE(World.PendingTravel().Contains(TEXT("StageRunTestWorld_Hub")));
    // Drops the first confirm's travel; otherwise it would still be pending below and hide whether
    // the second confirm asked for another.
    StageRun->ClearPendingTravel();
    Screen->Confirm();
    EXPECT_EQ(Closes, 1) << "closed once";
    EXPECT_TRUE(World.PendingTravel().IsEmpty()) << "the second confirm is refused by the stage run";
}

TEST_F(StageRunEndScreenTest, BackClosesOnlyTheDropPanelAndTheLockedScreenIgnoresItsKeys)
{
    // One charm row is enough to give the screen drops, without which the panel would not open.
    Summary().Charms = {Charm(PickA(), 0, 1, false)};
    UTestStageRunEndScreen* Screen = OpenScreen();
    ASSERT_TRUE(Screen->EndScreenData.bHasSkillDrops) << "the data was built at initialisation";
    Screen->SetKeys(EKeys::Tab);

    Screen->OnReturn();
    EXPECT_TRUE(Screen->IsInViewport()) << "back never closes the screen";
    EXPECT_EQ(Closes, 0);

    Screen->SetInputLocked(true);
    EXPECT_TRUE(Screen->Press(EKeys::Tab)) << "the key is consumed";
    EXPECT_FALSE(Screen->AreSkillDropsOpen()) << "locked";
    Screen->SetInputLocked(false);
    EXPECT_TRUE(Screen->Press(EKeys::Tab, true));
    EXPECT_FALSE(Screen->AreSkillDropsOpen()) << "a repeat does nothing";
    EXPECT_TRUE(Screen->Press(EKeys::Tab));
    EXPECT_TRUE(Screen->AreSkillDropsOpen());
    // A second press does not toggle the panel; only the OnReturn call further down closes it.
    EXPECT_TRUE(Screen->Press(EKeys::Tab));
    EXPECT_TRUE(Screen->AreSkillDropsOpen()) << "the key only opens the panel";
    EXPECT_TRUE(Screen->Press(EKeys::F)) << "other keys are consumed while the panel is open";
    EXPECT_FALSE(Screen->Press(EKeys::Down)) << "navigation goes through";

    // The same call as at the start of the test, but now the panel is open, so back is spent on
    // the panel and the screen stays.
    Screen->OnReturn();
    EXPECT_FALSE(Screen->AreSkillDropsOpen());
    EXPECT_TRUE(Screen->IsInViewport());
}

TEST_F(StageRunEndScreenTest, WithoutDropsTheDropKeyDoesNothing)
{
    Summary().Outcome = EStageRunOutcome::Failed;
    UTestStageRunEndScreen* Screen = OpenScreen();
    Screen->SetKeys(EKeys::Tab);
    // The drop key is consumed even though there is no panel to open.
    EXPECT_TRUE(Screen->Press(EKeys::Tab));
    EXPECT_FALSE(Screen->AreSkillDropsOpen());
}

// The screen the host uses without content's layout: its two lines say the outcome, the stage, the
// experience and the time; its Continue row is focused, and selecting it (Enter) closes the screen
// and confirms the summary, which sends the player to the hub.
TEST_F(StageRunEndScreenTest, TheBasicScreenShowsTheRunAndItsContinueRowConfirms)
{
    World.Catalogue->Stages[0].DisplayName = FText::FromString(TEXT("The Main Stage"));
    Summary().StageId = Main();
    Summary().Outcome = EStageRunOutcome::Victory;
    Summary().XP.Banked = 740;
    // 3725.9 s is 1 h (3600), 2 min (120) and 5.9 s. The fraction is cut, not rounded, giving
    // 01:02:05.
    Summary().RunTime = 3725.9f;
    AControllerPlayerBase* Controller =
        Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(World.Runs.World(), 0));
    ASSERT_NE(Controller, nullptr);
    // Opened here rather than through OpenScreen, which creates and casts to the test's own screen
    // class.
    auto* Screen = Cast<UStageRunEndScreenBasicWidget>(
        Controller->GoToWidget(UStageRunEndScreenBasicWidget::StaticClass(), false, false, 5));
    ASSERT_NE(Screen, nullptr);
    Screen->OnMenuClosed.AddLambda([this] { ++Closes; });
    ASSERT_NE(Screen->OutcomeText, nullptr);
    ASSERT_NE(Screen->ExperienceText, nullptr);
    EXPECT_EQ(Screen->OutcomeText->Text.ToString(), TEXT("Victory: The Main Stage"));
    EXPECT_EQ(Screen->ExperienceText->Text.ToString(), TEXT("Banked 740 XP, lost 0; run time 01:02:05"));
    ASSERT_NE(Screen->ContinueEntry, nullptr);
    EXPECT_EQ(Screen->GetCurrentComponent(), Screen->ContinueEntry);

    FSummaryAccess::Ready(*StageRun) = true;
    ASSERT_NE(Screen->GetUINavPC(), nullptr);
    // Selection acts on the currently focused component, so this reaches the Continue row only
    // because the focus checked above is already on it.
    Screen->GetUINavPC()->MenuSelect();
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(Screen->IsInViewport());
    EXPECT_FALSE(StageRun->IsRunSummaryReady());
    EXPECT_TRUE(World.PendingTravel().Contains(TEXT("StageRunTestWorld_Hub")));

    // The formatters are static and take plain data, so odd values can be tried without opening a
    // screen. The stage name is left empty, so the outcome line ends right after the colon and
    // space.
    StageRunEndScreenData Odd;
    Odd.Outcome = EStageRunOutcome::Failed;
    Odd.RunTimeSeconds = -3.0f;
    EXPECT_EQ(UStageRunEndScreenBasicWidget::FormatOutcome(Odd).ToString(), TEXT("Defeat: "));
    EXPECT_EQ(UStageRunEndScreenBasicWidget::FormatExperience(Odd).ToString(),
              TEXT("Banked 0 XP, lost 0; run time 00:00:00"))
        << "a time below 0 shows as none";
}

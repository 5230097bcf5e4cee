// The endless arena's widgets: the score counting up, the multiplier's texts, pulse and pause, and
// the result screen's texts and restart.
#include "Feature/Arena/ArenaWidgets.h"

#include "Animation/WidgetAnimation.h"
#include "Components/Button.h"
#include "Components/RichTextBlock.h"
#include "Components/Widget.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Feature/Encounter/EndlessCombatRoom.h"
#include "Feature/Player/Controller/Widget/EndlessMultiplierWidget.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// GoogleTest builds a new fixture object for each test, so widgets and viewport contents of one
// test do not reach the next.
class ArenaWidgetsTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the helpers below can rely on a
    // world with a first player controller to create widgets for.
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    template <class T> T* Make()
    {
        T* Widget = CreateWidget<T>(Game.World()->GetFirstPlayerController(), T::StaticClass());
        return Widget;
    }
    // A widget made without a layout builds and binds its own texts, as the last test checks. This
    // helper puts bare text blocks in their place, with the widget as their outer, so the score
    // tests read text and visibility without depending on that layout.
    UEndlessScoreWidget* MakeScore()
    {
        UEndlessScoreWidget* Widget = Make<UEndlessScoreWidget>();
        Widget->CurrentScoreText = NewObject<URichTextBlock>(Widget);
        Widget->BestScoreText = NewObject<URichTextBlock>(Widget);
        return Widget;
    }
    static FString Shown(const URichTextBlock* Text) { return Text->GetText().ToString(); }

    FEngineTestFixture Game;
};
} // namespace

TEST_F(ArenaWidgetsTest, TheScoreCountsUpOverOneSecondFromTheValueShown)
{
    UEndlessScoreWidget* Widget = MakeScore();
    Widget->AddToViewport(4);
    Widget->SetScore(100, 0);
    EXPECT_EQ(Shown(Widget->CurrentScoreText), TEXT("100")) << "the first value at once";
    // The count runs linearly from 100 to 160 over one second, so half a second later it shows 100
    // + 60 * 0.5 = 130.
    Widget->SetScore(160, 0);
    Game.Tick(0.5);
    EXPECT_EQ(Shown(Widget->CurrentScoreText), TEXT("130"));
    // A new target midway takes 130 as its start and begins a new second: after 0.5 s the text is
    // 130 + 100 * 0.5 = 180. The 0.6 s tick then runs past the end, and the count must stop at 230
    // instead of overshooting.
    Widget->SetScore(230, 0);
    EXPECT_DOUBLE_EQ(Widget->ScoreCounter->StartValue, 130.0) << "a change restarts from the value shown";
    Game.Tick(0.5);
    EXPECT_EQ(Shown(Widget->CurrentScoreText), TEXT("180"));
    Game.Tick(0.6);
    EXPECT_EQ(Shown(Widget->CurrentScoreText), TEXT("230"));
    // Unreal's default number text would group the digits as 12,345, so a five-digit score shows
    // whether grouping is off.
    Widget->SetScore(12345, 0);
    Game.Tick(1.1);
    EXPECT_EQ(Shown(Widget->CurrentScoreText), TEXT("12345")) << "no digit grouping";
}

TEST_F(ArenaWidgetsTest, TheBestScoreShowsOnlyWhileTheRunBeatsAStoredRecord)
{
    UEndlessScoreWidget* Widget = MakeScore();
    struct FCase
    {
        int32 Score;
        int32 Best;
        bool bShown;
    };
    // A best of 0 means that no record is stored, so 100 against 0 stays hidden although it is
    // higher. A tie of 200 with 200 does not beat the record either. All cases run on one widget,
    // so the last one also proves that the text hides again after the third has shown it.
    for (const FCase& Case : {FCase{100, 0, false}, FCase{100, 200, false}, FCase{300, 200, true}, FCase{200, 200, false}})
    {
        Widget->SetScore(Case.Score, Case.Best);
        EXPECT_EQ(Widget->BestScoreText->GetVisibility() == ESlateVisibility::HitTestInvisible, Case.bShown)
            << Case.Score << " " << Case.Best;
    }
}

TEST_F(ArenaWidgetsTest, TheMultiplierIgnoresAnUnchangedComboAndShowsTwoDecimals)
{
    UEndlessMultiplierWidget* Widget = Make<UEndlessMultiplierWidget>();
    Widget->MultiplierText = NewObject<URichTextBlock>(Widget);
    Widget->ScoreText = NewObject<URichTextBlock>(Widget);
    // A text block can serve as the panel because the test reads nothing of it but its visibility.
    Widget->MultiplierPanel = NewObject<URichTextBlock>(Widget);
    // The arguments are the multiplier, the combo and the base points of the kill: 2.0 * 10 gives
    // the 20 shown.
    Widget->SetMultiplier(2.0f, 2, 10);
    EXPECT_EQ(Shown(Widget->MultiplierText), TEXT("X2.00"));
    EXPECT_EQ(Shown(Widget->ScoreText), TEXT("20")) << "the points of the last kill";
    EXPECT_EQ(Widget->PanelState, 1);
    // The combo, not the multiplier, decides whether anything is updated: 3.5 arrives with the
    // combo still at 2, so the old text stays.
    Widget->SetMultiplier(3.5f, 2, 10);
    EXPECT_EQ(Shown(Widget->MultiplierText), TEXT("X2.00")) << "the same combo changes nothing";
    // A combo of 0 closes the panel. No fade-out animation is set on this widget, so the state and
    // the visibility must have changed by the time the call returns.
    Widget->SetMultiplier(1.0f, 0, 10);
    EXPECT_EQ(Widget->PanelState, 0) << "without a fade-out the panel hides at once";
    EXPECT_EQ(Widget->MultiplierPanel->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(UEndlessMultiplierWidget::FormatMultiplier(1234.5f).ToString(), TEXT("X1234.50"));
}

TEST_F(ArenaWidgetsTest, ThePulseSpeedFollowsTheComboAndEqualBoundsSplitAtTheMaximum)
{
    UEndlessMultiplierWidget* Widget = Make<UEndlessMultiplierWidget>();
    EXPECT_FLOAT_EQ(Widget->CalcPulseSpeed(1), 1.0f);
    // With the default bounds a combo of 3 lands halfway between the slowest speed 1.0 and the
    // fastest 3.0, and a combo of 9 gets no more than 3.0.
    EXPECT_FLOAT_EQ(Widget->CalcPulseSpeed(3), 2.0f);
    EXPECT_FLOAT_EQ(Widget->CalcPulseSpeed(9), 3.0f);
    // Equal bounds leave a range of length zero, over which an interpolation would divide by zero.
    // The speed steps instead: 4 gets the minimum, 5 and above the maximum.
    Widget->PulseMinCombo = 5;
    Widget->PulseMaxCombo = 5;
    EXPECT_FLOAT_EQ(Widget->CalcPulseSpeed(4), 1.0f);
    EXPECT_FLOAT_EQ(Widget->CalcPulseSpeed(5), 3.0f);
    EXPECT_FLOAT_EQ(Widget->CalcPulseSpeed(6), 3.0f);
}

TEST_F(ArenaWidgetsTest, PausingFreezesThePulseAndResumingRestoresItsSpeed)
{
    UEndlessMultiplierWidget* Widget = Make<UEndlessMultiplierWidget>();
    Widget->ComboPulse = NewObject<UWidgetAnimation>(Widget);
    // The length of one second leaves room for the whole test: the pulse reaches about 0.7 s, so
    // no loop or end disturbs the times compared.
    Widget->ComboPulse->EndTime = 1.0f;
    Widget->AddToViewport(4);
    // A combo of 3 pulses at speed 2, so 0.25 s of game time moves the animation by 0.5 s.
    Widget->SetMultiplier(3.0f, 3, 10);
    ASSERT_TRUE(Widget->IsAnimationPlaying(Widget->ComboPulse));
    Game.Tick(0.25);
    const float Before = Widget->GetAnimationCurrentTime(Widget->ComboPulse);
    EXPECT_NEAR(Before, 0.5f, 0.01f) << "at speed 2";
    // The handler is called directly and the world goes on ticking, so the standing animation time
    // is the widget's own doing and not an effect of a paused world.
    Widget->OnGamePaused(true);
    Game.Tick(0.25);
    EXPECT_FLOAT_EQ(Widget->GetAnimationCurrentTime(Widget->ComboPulse), Before) << "frozen while paused";
    Widget->OnGamePaused(false);
    // At the restored speed of 2, a tick of 0.1 s adds 0.2 s to the time at which the pulse was
    // frozen.
    Game.Tick(0.1);
    EXPECT_NEAR(Widget->GetAnimationCurrentTime(Widget->ComboPulse), Before + 0.2f, 0.01f);
}

TEST_F(ArenaWidgetsTest, TheResultShowsItsTextsAndTheRecordUnlessTheScoreIsBelowTheBest)
{
    UEndlessDeathWidget* Widget = Make<UEndlessDeathWidget>();
    ASSERT_NE(Widget->RestartButton, nullptr) << "the fallback layout";
    EXPECT_EQ(Widget->GetWidgetFromName(FName(TEXT("ResultLayout"))), Widget->GetRootWidget());
    Widget->ScoreText = NewObject<URichTextBlock>(Widget);
    Widget->BestScoreText = NewObject<URichTextBlock>(Widget);
    Widget->BestScoreRecordText = NewObject<URichTextBlock>(Widget);
    struct FCase
    {
        int32 Score;
        int32 Best;
        ESlateVisibility Record;
    };
    // A tie counts as a record here, unlike in the running score widget, because the best score
    // handed over with a result already includes the finished run. 1500 also shows that the digits
    // are not grouped.
    for (const FCase& Case : {FCase{300, 300, ESlateVisibility::SelfHitTestInvisible},
                              FCase{400, 500, ESlateVisibility::Collapsed},
                              FCase{1500, 1500, ESlateVisibility::SelfHitTestInvisible}})
    {
        EndlessRunStats Stats;
        Stats.Score = Case.Score;
        Stats.BestScore = Case.Best;
        // The result can be shown without a room: the texts come from the stats alone.
        Widget->SetResult(nullptr, Stats);
        EXPECT_EQ(Shown(Widget->ScoreText), FString::FromInt(Case.Score));
        EXPECT_EQ(Shown(Widget->BestScoreText), FString::FromInt(Case.Best));
        EXPECT_EQ(Widget->BestScoreRecordText->GetVisibility(), Case.Record) << Case.Score;
    }
}

TEST_F(ArenaWidgetsTest, RestartBeforeTheRunIsFinishedDoesNothing)
{
    AEndlessCombatRoom* Room = Game.World()->SpawnActor<AEndlessCombatRoom>();
    // The flag is set by hand, so the room counts as started but not finished, the state in which
    // both requests must leave it untouched.
    Room->bEndlessStarted = true;
    UEndlessDeathWidget* Widget = Make<UEndlessDeathWidget>();
    Widget->SetResult(Room, EndlessRunStats());
    Widget->HandleRestartClicked();
    Widget->BackToHub();
    EXPECT_FALSE(Room->bRunFinished);
    EXPECT_TRUE(Room->bEndlessStarted);
}

TEST_F(ArenaWidgetsTest, WithoutALayoutTheWidgetsBuildTheirTextsAndBindThem)
{
    const UEndlessScoreWidget* Score = Make<UEndlessScoreWidget>();
    EXPECT_EQ(Score->GetWidgetFromName(FName(TEXT("ScoreLayout"))), Score->GetRootWidget());
    EXPECT_NE(Score->CurrentScoreText, nullptr);
    EXPECT_NE(Score->BestScoreText, nullptr);
    const UEndlessMultiplierWidget* Multiplier = Make<UEndlessMultiplierWidget>();
    // With the panel as the root, collapsing it takes the multiplier, the points and the chain bar
    // away together.
    EXPECT_EQ(Multiplier->MultiplierPanel, Multiplier->GetRootWidget()) << "the panel is the layout";
    EXPECT_NE(Multiplier->MultiplierText, nullptr);
    EXPECT_NE(Multiplier->ScoreText, nullptr);
    EXPECT_NE(Multiplier->ChainProgressBar, nullptr);
    const UEndlessDeathWidget* Result = Make<UEndlessDeathWidget>();
    EXPECT_NE(Result->ScoreText, nullptr);
    EXPECT_NE(Result->BestScoreText, nullptr);
    EXPECT_NE(Result->BestScoreRecordText, nullptr);
}

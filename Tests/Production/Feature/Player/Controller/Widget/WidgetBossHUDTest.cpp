// The boss HUD: the boss's localised name, its bars (the delayed one from the hit's previous value
// or, continuous, from where it is shown), a boss without a positive maximum, and the close when
// the boss has no hit points left; the host's basic layout, which follows the boss's own hit-point
// event and tells its steps; the boss intro's fades, hold and pause.
#include "Feature/Player/Controller/Widget/WidgetBossHUD.h"

#include "../../../GameCore/GameCoreTestSupport.h"
#include "../ControllerPlayerBaseTestSupport.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/ProgressBar.h"
#include "Components/RichTextBlock.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Controller/Widget/Basic/HUDBasicWidgets.h"
#include "Feature/Player/Controller/Widget/BossIntroWidget.h"
#include "Feature/Settings/BossNameDataTable.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// An intro whose layout has one-second "FadeIn" and "FadeOut" animations.
class UFadingBossIntro : public UBossIntroWidget
{
    // Pairs with IMPLEMENT_CLASS below the anonymous namespace; together they give the class the
    // StaticClass that SetUp hands to the controller.
    DECLARE_CLASS(UFadingBossIntro, UBossIntroWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The parent builds its own tree first; the animations are added to a finished layout.
        Super::NativeBuildWidgetTree(Tree);
        for (const TCHAR* Name : {TEXT("FadeIn"), TEXT("FadeOut")})
        {
            // The object name is the key: the pause test finds the fade again with
            // FindAnimationByName("FadeIn").
            UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(this, FName(Name));
            Animation->EndTime = 1.0f;
            // Both animations take the same 0 to 1 curve, FadeOut too. The tests read the intro's
            // state and the animation's time, so the one-second length is what counts.
            Animation->AddFloatTrack(NAME_None, FName(TEXT("RenderOpacity"))).Curve.AddKey(0.0f, 0.0f);
            Animation->FloatTracks.Last().Curve.AddKey(1.0f, 1.0f);
            Animations.Add(Animation);
        }
    }
};

// Gives each test a started game, a controller, a boss with 100 of 100 hit points and a name table
// with one row. With a maximum of 100, a bar's percent is the hit points divided by 100, which the
// expected values rely on.
class BossHUDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Runs.World()->SpawnActor<AFilledTestController>();
        ASSERT_NE(Controller, nullptr);
        // Set before any intro is shown, since the controller creates the intro from this class.
        Controller->BossIntroClass = UFadingBossIntro::StaticClass();
        Controller->UpdateGameSetting();
        Boss = Runs.World()->SpawnActor<ACharacterAIBase>();
        // Without gravity the boss does not fall while the tests let seconds pass.
        Boss->GetCharacterMovement()->GravityScale = 0.0f;
        Boss->HitPoint.MaxValue = Boss->HitPoint.Value = 100.0f;
        Localize = Runs.GameInstance()->GetInstanceLocalize();
        ASSERT_NE(Localize, nullptr);
        // Kept so TearDown can put it back; the tests replace the table on the game instance's own
        // localisation object.
        PreviousTable = Localize->BossNameDataTable;
        Table = NewObject<UDataTable>();
        Table->SetRowStruct(BossNameDataTable::StaticStruct());
        BossNameDataTable Row;
        // Three languages get distinct texts, so a wrong column shows at once. Brazilian
        // Portuguese gets none, which is what the English fallback is tested with.
        Row.Text_En = FText::FromString(TEXT("Iron Guard"));
        Row.Text_Th = FText::FromString(TEXT("Khun Lek"));
        Row.Text_Ja = FText::FromString(TEXT("Tetsu"));
        Table->AddRow(TEXT("Boss_01"), Row);
        Localize->SetBossNameDataTable(Table);
    }

    void TearDown() override
    {
        Localize->SetBossNameDataTable(PreviousTable);
        // The name test leaves the language on Thai, so it is set back to English here.
        Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::English);
    }

    // The boss HUD opened through the controller for the boss.
    UWidgetBossHUD* Open()
    {
        Controller->OpenWidgetBossHUD(TEXT("Boss_01"), Boss);
        // One frame passes between the request and reading the controller's pointer, which is null
        // if no HUD is open.
        Runs.GetLoop().TickFrames(1);
        return Controller->WidgetBossHUD;
    }

    FGameRuns Runs;
    AFilledTestController* Controller = nullptr;
    ACharacterAIBase* Boss = nullptr;
    UInstanceLocalize* Localize = nullptr;
    UDataTable* Table = nullptr;
    UDataTable* PreviousTable = nullptr;
};
} // namespace

// Stands at global scope, outside the anonymous namespace that holds the class.
IMPLEMENT_CLASS(UFadingBossIntro, "/Script/ProductionTests") {}

TEST_F(BossHUDTest, TheNameFollowsTheSubtitleLanguageWithEnglishForTheOthers)
{
    struct FCase
    {
        ESubtitleLanguageSelector Language;
        FName Row;
        const TCHAR* Shown;
    };
    // The fourth case has no text of its own and falls back to English. The last asks for a row
    // the table lacks and gets the fixed text "NotFound".
    const FCase Cases[] = {
        {ESubtitleLanguageSelector::English, TEXT("Boss_01"), TEXT("Iron Guard")},
        {ESubtitleLanguageSelector::Thai, TEXT("Boss_01"), TEXT("Khun Lek")},
        {ESubtitleLanguageSelector::Japanese, TEXT("Boss_01"), TEXT("Tetsu")},
        {ESubtitleLanguageSelector::PortugueseBrazil, TEXT("Boss_01"), TEXT("Iron Guard")},
        {ESubtitleLanguageSelector::English, TEXT("Boss_Missing"), TEXT("NotFound")},
    };
    for (const FCase& Case : Cases)
    {
        Localize->SetCurrentSubtitleLanguage(Case.Language);
        EXPECT_EQ(UWidgetBossHUD::FindBossName(Localize, Case.Row).ToString(), FString(Case.Shown))
            << int32(Case.Language);
    }
    // Without a localisation object there is no table to search, and the answer is the same
    // "NotFound", not a crash.
    EXPECT_EQ(UWidgetBossHUD::FindBossName(nullptr, TEXT("Boss_01")).ToString(), FString(TEXT("NotFound")));

    // Chosen before the HUD opens, so the name it shows on opening must already be the Thai one.
    Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::Thai);
    UWidgetBossHUD* HUD = Open();
    ASSERT_NE(HUD, nullptr);
    EXPECT_EQ(HUD->GetFName(), FName(TEXT("Widget Boss HUD")));
    EXPECT_EQ(HUD->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(HUD->BossNameText->GetText().ToString(), FString(TEXT("Khun Lek")));
    EXPECT_FLOAT_EQ(HUD->BossHealthProgressBar->GetPercent(), 1.0f);
}

TEST_F(BossHUDTest, TheDelayedBarStartsFromTheLastValueOrContinuesFromWhereItIs)
{
    // SecondStart is where the delayed bar begins after the second hit. Halfway through the first
    // slide from 100 to 80 it shows 90: the plain mode restarts from the event's previous value,
    // 80, and the continuous one goes on from 90.
    struct FCase
    {
        bool bContinuous;
        float SecondStart;
    };
    for (const FCase& Case : {FCase{false, 80.0f}, FCase{true, 90.0f}})
    {
        // The case before leaves the boss at 30, so it is refilled before the next HUD reads it.
        Boss->HitPoint.Value = 100.0f;
        // Created directly and not through Open, so the duration and the mode are set before the
        // HUD is shown.
        UWidgetBossHUD* HUD = CreateWidget<UWidgetBossHUD>(Controller, UWidgetBossHUD::StaticClass());
        HUD->UpdateHitPointDuration = 1.0f;
        HUD->bUpdateHitPointContinuous = Case.bContinuous;
        HUD->AddToViewport();
        HUD->ShowBossHUD(TEXT("Boss_01"), Boss);
        // The boss's hit-point events of two hits: 100 to 80, and 0.5 s later 80 to 60.
        HUD->OnUpdateHitPointValue(80.0f, 100.0f, 100.0f);
        EXPECT_FLOAT_EQ(HUD->BossHealthProgressBar->GetPercent(), 0.8f) << "the main bar jumps";
        // Half of the one-second slide: 100 - 20 * 0.5 = 90.
        Runs.GetLoop().AdvanceSeconds(0.5);
        EXPECT_NEAR(HUD->DisplayedDelayHitPoint, 90.0f, 0.1f);

        HUD->OnUpdateHitPointValue(60.0f, 80.0f, 100.0f);
        EXPECT_NEAR(HUD->DelayStartHitPoint, Case.SecondStart, 0.1f) << Case.bContinuous;
        // Slightly more than the duration, so the slide has ended and the value is exactly 60 from
        // either start.
        Runs.GetLoop().AdvanceSeconds(1.1);
        EXPECT_FLOAT_EQ(HUD->DisplayedDelayHitPoint, 60.0f);
        EXPECT_FLOAT_EQ(HUD->BossHealthDelayProgressBar->GetPercent(), 0.6f);
        // The hits above were passed to the HUD by hand; this one goes through the boss and proves
        // that ShowBossHUD bound the HUD to its event.
        Boss->SetHitPoint(50.0f);
        EXPECT_FLOAT_EQ(HUD->TargetHitPoint, 50.0f) << "bound to the boss's own event";
        // Hiding must unbind: the next change to 30 leaves the target at 50.
        HUD->HideBossHUD();
        Boss->SetHitPoint(30.0f);
        EXPECT_FLOAT_EQ(HUD->TargetHitPoint, 50.0f) << "hidden, it no longer follows the boss";
        HUD->RemoveFromParent();
    }

    // With no duration the delayed bar follows on the next tick.
    Boss->HitPoint.Value = 100.0f;
    UWidgetBossHUD* HUD = Open();
    Boss->SetHitPoint(50.0f);
    Runs.GetLoop().TickFrames(1);
    EXPECT_FLOAT_EQ(HUD->BossHealthDelayProgressBar->GetPercent(), 0.5f);
}

TEST_F(BossHUDTest, ABossWithoutAPositiveMaximumShowsEmptyBarsAndIsLoggedOnce)
{
    // Set before the HUD is shown, so its first fill already meets a maximum it cannot divide by.
    Boss->HitPoint.MaxValue = 0.0f;
    Boss->HitPoint.Value = 0.0f;
    UWidgetBossHUD* HUD = CreateWidget<UWidgetBossHUD>(Controller, UWidgetBossHUD::StaticClass());
    HUD->ShowBossHUD(TEXT("Boss_01"), Boss);
    EXPECT_EQ(HUD->BossHealthProgressBar->GetPercent(), 0.0f);
    EXPECT_EQ(HUD->BossHealthDelayProgressBar->GetPercent(), 0.0f);
    // A negative maximum, a delayed-bar step and a direct call with zero each meet the same guard.
    // The bars stay at 0, and the message still appears once in total, not once per call.
    HUD->OnUpdateHitPointValue(5.0f, 10.0f, -1.0f);
    HUD->UpdateBossDelayProgressBar(0.1f);
    HUD->SetBossProgressBar(5.0f, 0.0f);
    EXPECT_EQ(HUD->BossHealthProgressBar->GetPercent(), 0.0f);
    EXPECT_EQ(Runs.Log().Count(TEXT("its bars show 0")), 1);
}

TEST_F(BossHUDTest, TheHUDClosesOnceTheBossHasNoHitPointsLeftAndANewOneMayOpen)
{
    UWidgetBossHUD* HUD = Open();
    ASSERT_NE(HUD, nullptr);
    // Written to the field, which skips SetHitPoint and its event, so UpdateProgressBar has to
    // read the boss itself. One point of 100 gives 0.01 and keeps the HUD open, so the close comes
    // at zero and not merely near it.
    Boss->HitPoint.Value = 1.0f;
    HUD->UpdateProgressBar();
    EXPECT_EQ(Controller->WidgetBossHUD, HUD);
    EXPECT_FLOAT_EQ(HUD->BossHealthProgressBar->GetPercent(), 0.01f);
    Boss->HitPoint.Value = 0.0f;
    HUD->UpdateProgressBar();
    EXPECT_EQ(Controller->WidgetBossHUD, nullptr);
    // The test still holds the closed widget, and its main bar was emptied as part of closing.
    EXPECT_EQ(HUD->BossHealthProgressBar->GetPercent(), 0.0f);

    // Refilled first, because a boss at zero is what closes the HUD.
    Boss->HitPoint.Value = 100.0f;
    UWidgetBossHUD* Next = Open();
    ASSERT_NE(Next, nullptr);
    EXPECT_NE(Next, HUD);
}

TEST_F(BossHUDTest, TheBasicLayoutFollowsEachHitTellsItsStepsAndClosesWithTheBossDeath)
{
    // "Opened Iron Guard 100": each step with the shown name and the main bar's percent.
    std::vector<std::string> Steps;
    // The delegate is static and the lambda writes to a local vector, so the handle is removed
    // before the test returns.
    const FDelegateHandle Handle = UWidgetBossHUD::OnAnyBossHUDStep().AddLambda(
        [&Steps](const UWidgetBossHUD& HUD, EBossHUDStep Step)
        {
            // Indexed by the step's enum value, so the order here must match the order in
            // EBossHUDStep.
            static const char* const Names[] = {"Opened", "Hit", "Closed"};
            Steps.push_back(std::string(Names[static_cast<int32>(Step)]) + " " +
                            std::string(*HUD.GetShownBossName().ToString()) + " " +
                            std::to_string(FMath::RoundToInt(HUD.GetMainBarPercent() * 100.0f)));
        });
    // The class is replaced before Open, as the controller creates the HUD from it.
    Controller->WidgetBossHUDClass = UWidgetBossHUDBasic::StaticClass();
    auto* HUD = Cast<UWidgetBossHUDBasic>(Open());
    ASSERT_NE(HUD, nullptr);
    EXPECT_EQ(HUD->BossNameText->GetText().ToString(), FString(TEXT("Iron Guard")));

    // The boss's own event of a hit from 100 to 60: the main bar jumps, the delayed one catches up
    // over a second from the hit points before it.
    Boss->SetHitPoint(60.0f);
    EXPECT_FLOAT_EQ(HUD->BossHealthProgressBar->GetPercent(), 0.6f);
    // A quarter of the way from 100 to 60: 100 - 40 * 0.25 = 90, so 0.9. The tolerance covers the
    // size of the frames.
    Runs.GetLoop().AdvanceSeconds(0.25);
    EXPECT_NEAR(HUD->BossHealthDelayProgressBar->GetPercent(), 0.9f, 0.02f);
    Runs.GetLoop().AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(HUD->BossHealthDelayProgressBar->GetPercent(), 0.6f);

    // A lethal hit asks for less than nothing: the bars stop at 0 and the HUD closes.
    Boss->SetHitPoint(-8.0f);
    EXPECT_EQ(Controller->WidgetBossHUD, nullptr);
    EXPECT_FALSE(HUD->IsInViewport());
    // Sent while the listener is still attached: a HUD that kept its binding would add a fifth
    // step to the list.
    Boss->SetHitPoint(50.0f);
    UWidgetBossHUD::OnAnyBossHUDStep().Remove(Handle);
    // The lethal hit yields two steps in order: first the hit with the bar at 0, not -8, then the
    // close.
    EXPECT_EQ(Steps, (std::vector<std::string>{"Opened Iron Guard 100", "Hit Iron Guard 60",
                                               "Hit Iron Guard 0", "Closed Iron Guard 0"}))
        << "the closed HUD no longer follows the boss";
}

TEST_F(BossHUDTest, TheIntroFadesInHoldsFadesOutAndGoes)
{
    // HoldingUntil counts from the start of the intro: one second of fade-in plus the display
    // time, so 3 gives 4. A display time of 0 gives 1, and the hold is skipped.
    struct FCase
    {
        float DisplayTime;
        float HoldingUntil;
    };
    for (const FCase& Case : {FCase{3.0f, 4.0f}, FCase{0.0f, 1.0f}})
    {
        BossIntroData Info;
        Info.BossName = FText::FromString(TEXT("Iron Guard"));
        Info.BossTitle = FText::FromString(TEXT("of the Gate"));
        Info.DisplayTime = Case.DisplayTime;
        Info.OffsetX = 120.0f;
        Info.OffsetY = 40.0f;
        Controller->ShowBossIntro(Info);
        Runs.GetLoop().TickFrames(1);
        UBossIntroWidget* Intro = Controller->BossIntroWidget.Get();
        ASSERT_NE(Intro, nullptr);
        // The plain name leaves out the number suffix, so the check also holds for the intro of
        // the second case.
        EXPECT_EQ(Intro->GetFName().GetPlainNameString(), FString(TEXT("BossIntroWidget")));
        EXPECT_EQ(Intro->Title_Name->GetText().ToString(), FString(TEXT("of the Gate")));
        EXPECT_EQ(Cast<UCanvasPanelSlot>(Intro->BossIntro->Slot)->GetPosition(), FVector2D(120.0, 40.0));
        EXPECT_EQ(Intro->GetIntroState(), UBossIntroWidget::StateFadingIn);
        // The frame ticked above already counts towards the fade, so after one more second the
        // fade-in is over.
        Runs.GetLoop().AdvanceSeconds(1.0);
        EXPECT_EQ(Intro->GetIntroState(),
                  Case.DisplayTime > 0.0f ? UBossIntroWidget::StateHolding : UBossIntroWidget::StateFadingOut)
            << Case.DisplayTime;
        // Moves to 0.1 s past the end of the hold: for a display time of 3 that is 4 - 1 + 0.1 =
        // 3.1 s more, for 0 it is 0.1 s. Both must then be fading out and still on screen.
        Runs.GetLoop().AdvanceSeconds(Case.HoldingUntil - 1.0f + 0.1f);
        EXPECT_EQ(Intro->GetIntroState(), UBossIntroWidget::StateFadingOut) << Case.DisplayTime;
        EXPECT_TRUE(Intro->IsInViewport());
        // The fade-out lasts one second and began about 0.1 s ago, so it ends within this step and
        // the intro removes itself.
        Runs.GetLoop().AdvanceSeconds(1.0);
        EXPECT_FALSE(Intro->IsInViewport()) << Case.DisplayTime;
    }
}

TEST_F(BossHUDTest, PausingMidFadeHoldsAndCollapsesTheIntroUntilTheGameGoesOn)
{
    BossIntroData Info;
    Controller->ShowBossIntro(Info);
    Runs.GetLoop().TickFrames(1);
    UBossIntroWidget* Intro = Controller->BossIntroWidget.Get();
    ASSERT_NE(Intro, nullptr);
    Runs.GetLoop().AdvanceSeconds(0.5);
    UWidgetAnimation* FadeIn = Intro->FindAnimationByName(TEXT("FadeIn"));
    const float Held = Intro->GetAnimationCurrentTime(FadeIn);
    // The delegate is broadcast without pausing the world, so time still runs. The two seconds
    // below would finish the one-second fade if the intro did not stop its own animation.
    Controller->GamePausedDelegate.Broadcast(true);
    EXPECT_EQ(Intro->GetVisibility(), ESlateVisibility::Collapsed);
    Runs.GetLoop().AdvanceSeconds(2.0);
    EXPECT_FLOAT_EQ(Intro->GetAnimationCurrentTime(FadeIn), Held);
    EXPECT_EQ(Intro->GetIntroState(), UBossIntroWidget::StateFadingIn);

    Controller->GamePausedDelegate.Broadcast(false);
    EXPECT_EQ(Intro->GetVisibility(), ESlateVisibility::HitTestInvisible);
    // About 0.5 s was played before the pause, and 0.6 s more passes the one-second end. A fade
    // that had started over would be at 0.6 s and still fading in.
    Runs.GetLoop().AdvanceSeconds(0.6);
    EXPECT_EQ(Intro->GetIntroState(), UBossIntroWidget::StateHolding) << "it ran on at speed 1";
}

// The tutorial HUD's goal line and success panel, and the topic menu on the level test map with
// the tutorial manager as its script: the button to focus, a topic button's click in order (a
// manager that records the streaming it is asked for), and the return input with and without a
// parent menu.
#include "Feature/Tutorial/Widget/WidgetTutorialInfoBox.h"
#include "Feature/Tutorial/Widget/WidgetTutorialMain.h"
#include "Feature/Tutorial/Widget/WidgetTutorialMenu.h"

#include "../../Level/LevelTestSupport.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/CanvasPanel.h"
#include "Components/RichTextBlock.h"
#include "Components/TextBlock.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Tutorial/TutorialLevelManager.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// SetUp registers a copy of the main test map under this name. A test that starts
// LevelTestMaps::Main instead gets the same level without the tutorial manager as its script.
constexpr const TCHAR* MenuMap = TEXT("/Game/Maps/TutorialMenuTest");
// Shared by the manager, HUD and information box classes below, which are created from their class
// and hold no reference to the fixture. Each fixture empties it in SetUp and TearDown, so a test
// can compare the whole log.
TArray<FString> GLog;
} // namespace

// The manager of the menu's map: records what a topic switch asks to stream and whether the menu
// was still open then.
class AMenuTestTutorialManager : public ATutorialLevelManager
{
    DECLARE_CLASS(AMenuTestTutorialManager, ATutorialLevelManager)
public:
    AMenuTestTutorialManager() = default;
    explicit AMenuTestTutorialManager(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
    }
    // Replaces the real streaming without calling the base, so a topic switch starts no level load
    // in the test; the one trace it leaves is the log line.
    void OnLoadLevels(const TArray<FLevelToLoad>& LevelToLoads, ACharacterPlayerBase* Player,
                      bool bIsDisableInput) override
    {
        (void)LevelToLoads;
        (void)Player;
        (void)bIsDisableInput;
        // The topic id and the menu's state are read at the moment of the call, so a single line
        // proves the order: "menu open" can appear only if the load was asked for before the menu
        // closed.
        GLog.Add(FString::Printf(TEXT("Load %s, menu %s"), *GetCurrentTutorialID().ToString(),
                                 IsShowingTutorialMenu() ? TEXT("open") : TEXT("closed")));
    }
};
IMPLEMENT_CLASS(AMenuTestTutorialManager, "/Script/ProductionTests") {}

// A menu of two topic buttons: Guard, and Dodge that also stands for Parry.
class UTestTutorialMenu : public UWidgetTutorialMenu
{
    DECLARE_CLASS(UTestTutorialMenu, UWidgetTutorialMenu)
public:
    // Both pointers stay null until NativeBuildWidgetTree has run. They are public so that the
    // tests can click a button or compare it with a search result.
    UWidgetTutorialButton* Guard = nullptr;
    UWidgetTutorialButton* Dodge = nullptr;

protected:
    // Builds the layout in code, so the menu needs no widget asset.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        auto* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
        Guard =
            Tree.ConstructWidget<UWidgetTutorialButton>(UWidgetTutorialButton::StaticClass(), TEXT("Guard"));
        Guard->TutorialID = FName(TEXT("Guard"));
        Dodge =
            Tree.ConstructWidget<UWidgetTutorialButton>(UWidgetTutorialButton::StaticClass(), TEXT("Dodge"));
        Dodge->TutorialID = FName(TEXT("Dodge"));
        // Parry comes second in this list on purpose of the lookup: a search that read just the
        // first other id would find Roll and miss the Parry case.
        Dodge->OtherFocusableTutorialID = {FName(TEXT("Roll")), FName(TEXT("Parry"))};
        Root->AddChild(Guard);
        Root->AddChild(Dodge);
        NumberOfSections = 1;
    }
};
IMPLEMENT_CLASS(UTestTutorialMenu, "/Script/ProductionTests") {}

// The smallest widget that can act as a parent: one navigation component as its root. The return
// test opens the topic menu from it.
class UTestTutorialMenuParent : public UUINavWidget
{
    DECLARE_CLASS(UTestTutorialMenuParent, UUINavWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        Tree.RootWidget =
            Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), TEXT("Button"));
        NumberOfSections = 1;
    }
};
IMPLEMENT_CLASS(UTestTutorialMenuParent, "/Script/ProductionTests") {}

namespace
{
class TutorialMenuTest : public ::testing::Test
{
protected:
    // Prepares the maps but starts none, since the tests differ in the map they need; StartIn does
    // that. The main map has to be registered before it can be looked up.
    void SetUp() override
    {
        GLog.Reset();
        LevelTestMaps::Register();
        const FMapDescription* Main = FMapRegistry::Get().Find(LevelTestMaps::Main);
        ASSERT_NE(Main, nullptr);
        // A copy by value: the new name and script class go into the copy, and the registered main
        // map keeps its own.
        FMapDescription Map = *Main;
        Map.PackageName = MenuMap;
        // With this class as the level script, StartIn finds a tutorial manager in the started
        // world, and topic loads end in GLog.
        Map.LevelScriptClass = AMenuTestTutorialManager::StaticClass();
        FMapRegistry::Get().Register(Map);
    }
    void TearDown() override
    {
        // The run stops before the log is emptied, so lines written while the world shuts down are
        // dropped too.
        Runs.Stop();
        GLog.Reset();
    }
    // Starts a run and looks up the objects the tests use. A failed ASSERT leaves this function
    // and not the calling test, which is why the tests check what they go on to use.
    void StartIn(const TCHAR* Map)
    {
        ASSERT_TRUE(Runs.Start(nullptr, Map));
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        // Null when the map's script is no tutorial manager. That is a valid result here, not
        // asserted, because one test runs outside the tutorial level.
        Manager = Cast<ATutorialLevelManager>(Runs.World()->GetLevelScriptActor());
    }
    // Needs a non-null Manager, so it works on MenuMap only. Returns null if the manager has
    // opened no menu or one of another class.
    UTestTutorialMenu* OpenMenu()
    {
        // The template is the class the manager creates the menu from, so it must be set before
        // the menu is opened.
        Manager->TutorialMenuWidgetTemplate = UTestTutorialMenu::StaticClass();
        Manager->OpenMenuWidget(false, false);
        return Cast<UTestTutorialMenu>(Manager->TutorialMenuWidget.Get());
    }

    FGameRuns Runs;
    // Both pointers refer to objects of the running world and must not be used after Runs.Stop.
    AControllerPlayerBase* Controller = nullptr;
    ATutorialLevelManager* Manager = nullptr;
};
} // namespace

TEST_F(TutorialMenuTest, TheButtonToFocusIsTheFirstThatStandsForTheTopic)
{
    StartIn(MenuMap);
    ASSERT_NE(Manager, nullptr);
    UTestTutorialMenu* Menu = OpenMenu();
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(Manager->IsShowingTutorialMenu());
    // A null entry stands before each button, so the search has to step over empty places and
    // carry on to reach Guard and Dodge.
    const TArray<UWidgetTutorialButton*> Buttons = {nullptr, Menu->Guard, nullptr, Menu->Dodge};
    // Guard and Dodge match by their own id and Parry through Dodge's list of other ids. Jump
    // belongs to neither button, and None is the id while no topic is chosen; both must give null
    // rather than a default button.
    const struct
    {
        const TCHAR* Current;
        UWidgetTutorialButton* Expected;
    } Cases[] = {
        {TEXT("Guard"), Menu->Guard}, {TEXT("Dodge"), Menu->Dodge}, {TEXT("Parry"), Menu->Dodge},
        {TEXT("Jump"), nullptr},      {TEXT("None"), nullptr},
    };
    for (const auto& Case : Cases)
    {
        // The id is written directly, so the topic changes without a load and the search result
        // depends on the id alone.
        Manager->CurrentIDName = FName(Case.Current);
        EXPECT_EQ(Menu->GetSelectedTutorialButton(Buttons), Case.Expected) << Case.Current;
    }
}

TEST_F(TutorialMenuTest, OutsideTheTutorialLevelNoButtonIsSelected)
{
    StartIn(LevelTestMaps::Main);
    // The main test map has no tutorial manager as its script, so the menu has no current topic to
    // ask for.
    EXPECT_EQ(Manager, nullptr);
    // With no manager to open the menu, the controller opens it by class.
    UTestTutorialMenu* Menu =
        Cast<UTestTutorialMenu>(Controller->GoToWidget(UTestTutorialMenu::StaticClass(), false, false, 0));
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->GetSelectedTutorialButton({Menu->Guard, Menu->Dodge}), nullptr);
}

TEST_F(TutorialMenuTest, ATopicButtonLoadsItsTopicThenClosesTheMenu)
{
    StartIn(MenuMap);
    UTestTutorialMenu* Menu = OpenMenu();
    ASSERT_NE(Menu, nullptr);
    // Fires the click delegate itself, with no pointer or focus involved. The manager is asked for
    // Dodge, finds no row and keeps the id None, yet still calls OnLoadLevels while the menu
    // shows; the menu closes afterwards.
    Menu->Dodge->OnClicked.Broadcast();
    // The whole log is compared, so a second load request would fail the test as well as a wrong
    // order.
    const TArray<FString> Expected = {TEXT("Load None, menu open")};
    EXPECT_EQ(GLog, Expected) << "the table has no Dodge row: the id stays as it was";
    EXPECT_FALSE(Menu->IsInViewport());
    // The menu was the only navigation widget open, so closing it leaves the controller with none.
    EXPECT_EQ(Controller->GetShownNavWidget(), nullptr);
}

TEST_F(TutorialMenuTest, TheReturnInputNeedsAParentMenu)
{
    StartIn(MenuMap);
    UTestTutorialMenu* Alone = OpenMenu();
    ASSERT_NE(Alone, nullptr);
    Alone->OnReturn();
    EXPECT_TRUE(Alone->IsInViewport()) << "opened without a parent, the menu ignores the return";
    // The ignored return left the menu open, so it is taken away by hand before the second half
    // opens the parent.
    Alone->RemoveFromParent();

    UUINavWidget* Parent = Controller->GoToWidget(UTestTutorialMenuParent::StaticClass(), false, false, 0);
    ASSERT_NE(Parent, nullptr);
    // Opened through the parent widget and not through the controller: this is what gives the menu
    // a parent to return to.
    UUINavWidget* Child = Parent->GoToWidget(UTestTutorialMenu::StaticClass(), false, false, 4);
    ASSERT_NE(Child, nullptr);
    Child->OnReturn();
    EXPECT_FALSE(Child->IsInViewport());
    // The return closes the child and also makes the parent the shown widget again.
    EXPECT_EQ(Controller->GetShownNavWidget(), Parent);
    Parent->RemoveFromParent();
}

// The HUD of the test: records its layout refreshes.
class UInputTestTutorialMain : public UWidgetTutorialMain
{
    DECLARE_CLASS(UInputTestTutorialMain, UWidgetTutorialMain)
public:
    // One log line per call, so the length of GLog is the number of refreshes.
    void OnWidgetLayoutUpdate_Implementation() override { GLog.Add(TEXT("LayoutUpdate")); }
};
IMPLEMENT_CLASS(UInputTestTutorialMain, "/Script/ProductionTests") {}

// An information box with its two animations and text blocks; records its content events.
class UTestTutorialInfoBox : public UWidgetTutorialInfoBox
{
    DECLARE_CLASS(UTestTutorialInfoBox, UWidgetTutorialInfoBox)
public:
    // Logs the start of the show animation and, below, the end of the hide animation, the two
    // moments at which the box tells its content.
    void OnWidgetShowStarted_Implementation() override { GLog.Add(TEXT("ShowStarted")); }
    void OnWidgetHideFinished_Implementation() override { GLog.Add(TEXT("HideFinished")); }

protected:
    // The two text blocks carry the names of the box's fields. Nothing here assigns those fields,
    // so a renamed block would leave its field unfilled and the test reading it without a widget.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        auto* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
        Root->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(),
                                                            TEXT("TutorialHeaderRichTextBlock")));
        Root->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(),
                                                            TEXT("TutorialContentRichTextBlock")));
        for (const TCHAR* Name : {TEXT("ShowAnimation"), TEXT("HideAnimation")})
        {
            UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(this, FName(Name));
            // Shorter than the 0.3 second tick of the test, so one tick carries either animation
            // past its end.
            Animation->EndTime = 0.25f;
            Animations.Add(Animation);
        }
    }
};
IMPLEMENT_CLASS(UTestTutorialInfoBox, "/Script/ProductionTests") {}

namespace
{
class TutorialHudTest : public ::testing::Test
{
protected:
    // Starts the run here, as each test of this fixture needs a world to create its widgets in.
    void SetUp() override
    {
        GLog.Reset();
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
    }
    void TearDown() override
    {
        Runs.Stop();
        GLog.Reset();
    }
    FGameRuns Runs;
};
} // namespace

TEST_F(TutorialHudTest, TheScoreReadsScoreOverMaximum)
{
    UWidgetGoalTutorial* Goal = CreateWidget<UWidgetGoalTutorial>(Runs.World());
    ASSERT_NE(Goal, nullptr);
    // Without a text block the score has nowhere to go; this first call only has to return.
    Goal->ScoreHitTextBlock = nullptr;
    Goal->SetScoreHit(3, 5);
    Goal->ScoreHitTextBlock = NewObject<UTextBlock>(Goal);
    // The numbers are written as given, with no clamping: a score of -2 out of 4 reads "-2/4".
    for (const auto& [Score, Max, Text] :
         {std::tuple{3, 5, TEXT("3/5")}, std::tuple{0, 10, TEXT("0/10")}, std::tuple{-2, 4, TEXT("-2/4")}})
    {
        Goal->SetScoreHit(Score, Max);
        EXPECT_EQ(Goal->ScoreHitTextBlock->GetText().ToString(), Text);
    }
}

TEST_F(TutorialHudTest, TheSuccessPanelEndsWithItsAnimationAndHidesOnlyWhenAsked)
{
    // Each pass creates a new panel, so the animation state of the first cannot carry over into
    // the second.
    for (const bool bHide : {false, true})
    {
        UWidgetTutorialSuccess* Success = CreateWidget<UWidgetTutorialSuccess>(Runs.World());
        ASSERT_NE(Success, nullptr);
        Success->bHideWidgetAfterAnimationEnd = bHide;
        // Kept in a local so that the field can be emptied for the first PlaySuccess and filled
        // again for the second.
        UWidgetAnimation* Animation = Success->SuccessAnimation;
        ASSERT_NE(Animation, nullptr) << "its own layout gives it one";
        EXPECT_FLOAT_EQ(Animation->GetLength(), UWidgetTutorialSuccess::SuccessAnimationSeconds);
        Success->SuccessAnimation = nullptr;
        Success->PlaySuccess();
        EXPECT_NE(Success->GetVisibility(), ESlateVisibility::HitTestInvisible)
            << "nothing without its animation";
        // With a length of 0.5 the two ticks of 0.3 fall on either side of the end: still running
        // at 0.3, ended at 0.6.
        Animation->EndTime = 0.5f;
        Success->SuccessAnimation = Animation;
        Success->AddToViewport(0);
        Success->PlaySuccess();
        EXPECT_EQ(Success->GetVisibility(), ESlateVisibility::HitTestInvisible);
        EXPECT_FALSE(Success->IsSuccessAnimationEnded());
        Runs.GetLoop().Tick(0.3);
        EXPECT_FALSE(Success->IsSuccessAnimationEnded());
        Runs.GetLoop().Tick(0.3);
        EXPECT_TRUE(Success->IsSuccessAnimationEnded());
        // The panel collapses only with the flag set; otherwise it stays as PlaySuccess left it.
        EXPECT_EQ(Success->GetVisibility(),
                  bHide ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible)
            << bHide;
        Success->RemoveFromParent();
    }
}

TEST_F(TutorialHudTest, TheHudsOwnLayoutShowsTheGoalLineAndFadesItsBorderOut)
{
    UWidgetTutorialMain* Hud = CreateWidget<UWidgetTutorialMain>(Runs.World());
    ASSERT_NE(Hud, nullptr);
    ASSERT_NE(Hud->TutorialGoal, nullptr);
    ASSERT_NE(Hud->TutorialGoal->ScoreHitTextBlock, nullptr);
    ASSERT_NE(Hud->TutorialGoal->GoalTextBlock, nullptr);
    ASSERT_NE(Hud->TutorialSuccess, nullptr);
    // The success panel and the fade border both start collapsed, so a new HUD shows neither until
    // asked.
    EXPECT_EQ(Hud->TutorialSuccess->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_NE(Hud->TutorialSuccess->SuccessAnimation, nullptr);
    ASSERT_NE(Hud->FadeBorder, nullptr);
    ASSERT_NE(Hud->FadeOutAnimation, nullptr);
    EXPECT_EQ(Hud->FadeBorder->GetVisibility(), ESlateVisibility::Collapsed);

    Hud->AddToViewport(0);
    Hud->TutorialGoal->SetScoreHit(1, 2);
    EXPECT_EQ(Hud->TutorialGoal->ScoreHitTextBlock->GetText().ToString(), TEXT("1/2"));
    Hud->ShowFadeBorder();
    EXPECT_TRUE(Hud->FadeBorder->IsVisible());
    EXPECT_FLOAT_EQ(Hud->FadeBorder->GetRenderOpacity(), 1.0f);
    Hud->PlayFadeOut();
    // Halfway through, the opacity only has to lie strictly between 0 and 1, so the test does not
    // depend on the shape of the curve.
    Runs.GetLoop().Tick(UWidgetTutorialMain::FadeOutSeconds / 2.0);
    EXPECT_GT(Hud->FadeBorder->GetRenderOpacity(), 0.0f);
    EXPECT_LT(Hud->FadeBorder->GetRenderOpacity(), 1.0f);
    // A full duration on top of the half makes 1.5 times the length, well past the end whatever
    // the rounding of the ticks.
    Runs.GetLoop().Tick(UWidgetTutorialMain::FadeOutSeconds);
    EXPECT_FLOAT_EQ(Hud->FadeBorder->GetRenderOpacity(), 0.0f) << "faded out";
    Hud->RemoveFromParent();
}

TEST_F(TutorialHudTest, AnInputSwitchRefreshesTheHudWhileItShows)
{
    auto* Hud = CreateWidget<UInputTestTutorialMain>(Runs.World(), UInputTestTutorialMain::StaticClass());
    ASSERT_NE(Hud, nullptr);
    // Sent before the HUD is in the viewport: it exists already but must not react.
    Runs.GameInstance()->BroadcastInputTypeUpdated(EPlayerInputType::Gamepad);
    EXPECT_TRUE(GLog.IsEmpty()) << "not shown yet";
    Hud->AddToViewport(0);
    Runs.GameInstance()->BroadcastInputTypeUpdated(EPlayerInputType::Gamepad);
    // Exactly one line: the broadcast before showing was not kept for later, and the one after it
    // is handled once.
    EXPECT_EQ(GLog, TArray<FString>{TEXT("LayoutUpdate")});
    Hud->RemoveFromParent();
    // After removal the count must stay at 1, so the HUD no longer listens although the object
    // still exists.
    Runs.GameInstance()->BroadcastInputTypeUpdated(EPlayerInputType::Keyboard);
    EXPECT_EQ(GLog.Num(), 1);
}

TEST_F(TutorialHudTest, AnInfoBoxShowsItsRowAndTellsItsAnimationsWhileShown)
{
    auto* Box = CreateWidget<UTestTutorialInfoBox>(Runs.World(), UTestTutorialInfoBox::StaticClass());
    ASSERT_NE(Box, nullptr);
    ASSERT_NE(Box->ShowAnimation, nullptr);
    TutorialInfoBoxData Row;
    Row.Header = FText::FromString(TEXT("Passive skills"));
    Row.Content = FText::FromString(TEXT("Press <Key>Confirm</> to learn"));
    // Set before the box is shown, so the texts do not depend on the viewport. The content keeps
    // its markup: GetText gives back the tags as written.
    Box->SetContextData(Row);
    EXPECT_EQ(Box->TutorialHeaderRichTextBlock->GetText().ToString(), TEXT("Passive skills"));
    EXPECT_EQ(Box->TutorialContentRichTextBlock->GetText().ToString(),
              TEXT("Press <Key>Confirm</> to learn"));

    Box->AddToViewport(0);
    // Both animations run together and end within the tick. The show animation logs at its start
    // and the hide animation at its end, which gives the two lines in this order.
    Box->PlayAnimation(Box->ShowAnimation);
    Box->PlayAnimation(Box->HideAnimation);
    Runs.GetLoop().Tick(0.3);
    Box->RemoveFromParent();
    // The same two animations on the removed box must add nothing; the final comparison still
    // expects the two lines from before.
    Box->PlayAnimation(Box->ShowAnimation);
    Box->PlayAnimation(Box->HideAnimation);
    Runs.GetLoop().Tick(0.3);
    EXPECT_EQ(GLog, (TArray<FString>{TEXT("ShowStarted"), TEXT("HideFinished")}));
}

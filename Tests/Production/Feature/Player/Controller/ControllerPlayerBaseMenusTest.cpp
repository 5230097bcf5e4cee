// The player controller's on-demand widgets: pause menu, skill switcher, inspect window, death
// screen, area banner, tutorial guide and tips, and what a failed class load leaves behind.
#include "Feature/Player/Controller/ControllerPlayerBase.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Blueprint/GameViewportSubsystem.h"
#include "Components/RichTextBlock.h"
#include "ControllerPlayerBaseTestSupport.h"
#include "Engine/World.h"
#include "Feature/GameCore/MapAreaData.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Controller/TutorialTripComponent.h"
#include "Feature/Player/Controller/Widget/AreaDiscoverWidget.h"
#include "Feature/Player/Controller/Widget/BossIntroWidget.h"
#include "Feature/Player/Controller/Widget/ChasingWidget.h"
#include "Feature/Player/Controller/Widget/DialogueWidget.h"
#include "Feature/Player/Controller/Widget/Skill/HubSkillUI.h"
#include "Feature/Player/Controller/Widget/Skill/SkillPopupWidget.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Save/MainSaveGame.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/TestScope.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// An empty subclass of the pause menu, so that a cast can tell the arena menu from the regular
// one. The hide-all test below also uses it as a ready-made UObject requester.
class UArenaTestPauseMenu : public UPauseMenuWidget
{
    DECLARE_CLASS(UArenaTestPauseMenu, UPauseMenuWidget)
};

// Each test gets its own run, controller and save object, because gtest builds a new fixture for
// every test. The pointers are plain: the objects belong to the running game, so they must not be
// used after Runs has gone.
class ControllerMenusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the world must exist before a controller can be spawned in it, and
        // the game instance before the save object. A failed ASSERT here also makes gtest skip the
        // test body, so the tests use Controller without checking it.
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Runs.World()->SpawnActor<AFilledTestController>();
        ASSERT_NE(Controller, nullptr);
        // Installed as the current save game, so a test can plant a flag before a request and read
        // back through Save what the controller stored.
        Save = NewObject<UMainSaveGame>(Runs.GameInstance());
        Runs.GameInstance()->CurrentSaveGameData = Save;
        // Cleared after the spawn, so that whatever starting up logged does not count in the exact
        // event lists compared below.
        FTestScope::Get().Events().Reset();
        // Counts each broadcast of the closed delegate and never resets itself. A test that
        // expects one broadcast per round has to set the count back to zero.
        Controller->WidgetInspectClosedDelegate.AddLambda([this] { ++InspectClosedCount; });
    }

    // Widget classes load asynchronously, and the tests count on one frame to finish a request,
    // whether it succeeds or fails. What is checked before this call is the state the request set
    // at once.
    void Load() { Runs.GetLoop().TickFrames(1); }
    bool IsPaused() const { return UGameplayStatics::IsGamePaused(Runs.World()); }
    UUINavWidget* ActiveMenu() const { return Controller->GetShownNavWidget(); }

    FGameRuns Runs;
    AFilledTestController* Controller = nullptr;
    UMainSaveGame* Save = nullptr;
    int32 InspectClosedCount = 0;
};

// Fills in only the title, which is what the tests read back from the tip; the rest of the data
// keeps its defaults.
TutorialTextData TipText(const TCHAR* Title)
{
    TutorialTextData Text;
    Text.TutorialTitle = FText::FromString(Title);
    return Text;
}
} // namespace

// The body is empty because the class has no function that reflection must know by name.
IMPLEMENT_CLASS(UArenaTestPauseMenu, "/Script/ProductionTests") {}

// Two separate guards are covered: the opening flag, which holds from the request until the load
// ends, and a half-second window that starts when the menu appears.
TEST_F(ControllerMenusTest, PauseMenuIgnoresRequestsWhileLoadingAndForHalfASecondAfterItAppeared)
{
    Controller->OpenPauseMenu();
    EXPECT_TRUE(Controller->IsPauseMenuOpening());
    EXPECT_TRUE(IsPaused()) << "paused before the class loads";
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::UIMode);
    // Sent before the frame that finishes the load. Had it been accepted, the event list compared
    // below would hold the open event twice.
    Controller->OpenPauseMenu();
    Load();
    ASSERT_NE(Cast<UPauseMenuWidget>(ActiveMenu()), nullptr);
    EXPECT_EQ(FTestScope::Get().Events().Filter(TEXT("Controller:")),
              TArray<FString>({TEXT("Controller:OnOpenPauseMenuEvent")}))
        << "the second request while loading did nothing";

    Controller->ClosePauseMenu();
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
    // Only one frame has passed since the menu appeared. An accepted request pauses at once, as
    // the first one did, so an unpaused game is proof of the refusal and no load is needed.
    Controller->OpenPauseMenu();
    EXPECT_FALSE(IsPaused()) << "within 0.5 s of the menu appearing";
    // 0.6 s takes the clock past the 0.5 s window. The flag is still false afterwards, so the
    // refused request was dropped and not queued for later.
    Runs.GetLoop().AdvanceSeconds(0.6);
    EXPECT_FALSE(Controller->IsPauseMenuOpening());
    Controller->OpenPauseMenu();
    EXPECT_TRUE(Controller->IsPauseMenuOpening());
    EXPECT_TRUE(IsPaused());
}

TEST_F(ControllerMenusTest, TheArenaPauseMenuIsLoadedWhenChosen)
{
    // The class and the choice are both set before the request. The regular pause menu would fail
    // the cast at the end, since only the subclass passes it.
    Controller->ArenaPauseMenuClass = UArenaTestPauseMenu::StaticClass();
    Controller->SetUseArenaPauseMenu(true);
    Controller->OpenPauseMenu();
    Load();
    EXPECT_NE(Cast<UArenaTestPauseMenu>(ActiveMenu()), nullptr);
}

// Every request takes something before its class is there: the pause menu takes the pause and the
// input mode, the inspect window its pending state, and the skill switcher the select input. A
// failed load has to give each of them back, or the player would be left stuck without a widget to
// close.
TEST_F(ControllerMenusTest, AFailedLoadOfEachKindReleasesWhatTheRequestHeld)
{
    struct Case
    {
        const TCHAR* Name;
        FSoftObjectPath Class;
    };
    // Two different failures: the first path leads to a real class that is not of the requested
    // kind, the second leads to nothing at all.
    const Case Cases[] = {
        {TEXT("wrong class"), FSoftObjectPath(UUnrelatedTestWidget::StaticClass())},
        {TEXT("missing class"), FSoftObjectPath(TEXT("/Game/Missing/WBP_Nothing.WBP_Nothing_C"))},
    };
    // Both cases run on the same controller, so the second round also shows that the first left
    // nothing behind that would refuse a new request.
    for (const Case& Each : Cases)
    {
        Controller->PauseMenuClass = TSoftClassPtr<UPauseMenuWidget>(Each.Class);
        Controller->OpenPauseMenu();
        Load();
        EXPECT_FALSE(Controller->IsPauseMenuOpening()) << Each.Name;
        EXPECT_FALSE(IsPaused()) << Each.Name;
        EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode) << Each.Name;

        Controller->WidgetInspectClass = TSoftClassPtr<UWidgetInspect>(Each.Class);
        // Set back for each round; otherwise the second case would count 2 where 1 is expected.
        InspectClosedCount = 0;
        // True means only that the request was accepted. The failure comes later, and the caller
        // hears of it through the same closed delegate that reports an ordinary close.
        EXPECT_TRUE(Controller->OpenWidgetInspect(FText(), FText(), nullptr, FVector2D(1.0, 1.0), nullptr));
        Load();
        EXPECT_FALSE(Controller->IsInspectPending()) << Each.Name;
        EXPECT_EQ(InspectClosedCount, 1) << Each.Name << ": a waiting caller is released";

        Controller->SkillClass = TSoftClassPtr<UHubSkillUI>(Each.Class);
        Controller->OpenSkillSwitcherWidget(ESkillMenuPage::Instant, false, false);
        // Select input is blocked from the request on, not from the moment the switcher appears.
        EXPECT_FALSE(Controller->UINavComponent->IsSelectInputAllowed());
        Load();
        EXPECT_FALSE(Controller->IsSkillSwitcherLoading()) << Each.Name;
        EXPECT_TRUE(Controller->UINavComponent->IsSelectInputAllowed()) << Each.Name;
        EXPECT_EQ(Controller->SkillSwitcherWidget, nullptr) << Each.Name;
    }
}

TEST_F(ControllerMenusTest, InspectIsRefusedWhileOneIsLoadingOrOpen)
{
    // The controller is passed as the item actor merely because it is an actor at hand; the check
    // on GetItemActor shows that the argument reaches the widget.
    EXPECT_TRUE(Controller->OpenWidgetInspect(FText::FromString(TEXT("Key")), FText(), nullptr,
                                              FVector2D(2.0, 2.0), Controller));
    EXPECT_FALSE(Controller->OpenWidgetInspect(FText(), FText(), nullptr, FVector2D(), nullptr)) << "loading";
    Load();
    UWidgetInspect* Widget = Controller->WidgetInspect;
    ASSERT_NE(Widget, nullptr);
    EXPECT_EQ(Widget->GetItemName().ToString(), FString(TEXT("Key")));
    EXPECT_EQ(Widget->GetItemActor(), Controller);
    EXPECT_TRUE(IsPaused());
    EXPECT_TRUE(Controller->bShowMouseCursor);
    EXPECT_FALSE(Controller->OpenWidgetInspect(FText(), FText(), nullptr, FVector2D(), nullptr)) << "open";

    // The widget is closed directly, yet the controller must drop its pointer and broadcast. A
    // count of exactly 1 also shows that the two refused requests broadcast nothing.
    Widget->CloseInspect();
    EXPECT_EQ(Controller->WidgetInspect, nullptr);
    EXPECT_EQ(InspectClosedCount, 1);
}

TEST_F(ControllerMenusTest, TheSkillSwitcherShownIsOnlyRetargeted)
{
    // The second argument turns on view mode and the third allows passive skills to be selected.
    // The later call reverses both and changes the page, so a value that was not passed on to the
    // open switcher would show up.
    Controller->OpenSkillSwitcherWidget(ESkillMenuPage::Charm, true, false);
    Load();
    UHubSkillUI* Switcher = Controller->SkillSwitcherWidget;
    ASSERT_NE(Switcher, nullptr);
    EXPECT_TRUE(Controller->IsSkillSwitcherWidgetOpen());
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameAndUIMode);
    EXPECT_TRUE(IsPaused());
    EXPECT_TRUE(Switcher->IsInViewMode());
    EXPECT_FALSE(Switcher->IsSelectSkillEnabled(ESkillType::Passive));
    EXPECT_EQ(Switcher->GetSelectedPage(), ESkillMenuPage::Charm);

    // No frame runs after this call: an open switcher takes its new page and flags at once, and
    // the same widget stays in place.
    Controller->OpenSkillSwitcherWidget(ESkillMenuPage::Ignite, false, true);
    EXPECT_FALSE(Controller->IsSkillSwitcherLoading()) << "no second load";
    EXPECT_EQ(Controller->SkillSwitcherWidget, Switcher);
    EXPECT_FALSE(Switcher->IsInViewMode());
    EXPECT_TRUE(Switcher->IsSelectSkillEnabled(ESkillType::Passive));
    EXPECT_EQ(Switcher->GetSelectedPage(), ESkillMenuPage::Ignite);
}

TEST_F(ControllerMenusTest, TheDeathScreenHonoursSuppressAndKeep)
{
    // With the death screen suppressed a request is dropped, not postponed: after the flag is
    // cleared, a new call is needed to show it.
    Controller->SetSuppressDeathWidget(true);
    Controller->ShowDeadWidget();
    Load();
    EXPECT_EQ(Controller->WidgetDeath, nullptr);

    Controller->SetSuppressDeathWidget(false);
    Controller->ShowDeadWidget();
    Load();
    ASSERT_NE(Controller->WidgetDeath, nullptr);
    EXPECT_TRUE(Controller->PlayerWidgets.Contains(Controller->WidgetDeath));
    Controller->bKeepDeadWidget = true;
    Controller->HideDeadWidget();
    EXPECT_NE(Controller->WidgetDeath, nullptr) << "kept";
    Controller->bKeepDeadWidget = false;
    // Remembered because hiding clears the controller's own pointer, and the list must still be
    // searched for this widget.
    UDeathWidget* Death = Controller->WidgetDeath;
    Controller->HideDeadWidget();
    EXPECT_EQ(Controller->WidgetDeath, nullptr);
    EXPECT_FALSE(Controller->PlayerWidgets.Contains(Death));
    // One fade in and one fade out in the whole test: neither the suppressed request nor the kept
    // hide reached the widget.
    EXPECT_EQ(FTestScope::Get().Events().Filter(TEXT("Death:")),
              TArray<FString>({TEXT("Death:FadeToBlack"), TEXT("Death:FadeOut")}));
}

// Callers receive the overlay through a delegate, which runs later while the class is loading and
// at once when the overlay is already on screen.
TEST_F(ControllerMenusTest, EveryRequestForTheChaseOverlayGetsTheOneWidgetOnScreen)
{
    TArray<UChasingWidget*> Received;
    const auto Request = [&]
    {
        Controller->RequestChasingWidget(FOnChasingWidgetReady::CreateLambda(
            [&Received](UChasingWidget* Widget) { Received.Add(Widget); }));
    };
    Controller->ChasingWidgetClass = TSoftClassPtr<UChasingWidget>();
    Request();
    Load();
    EXPECT_TRUE(Received.IsEmpty()) << "no class: nothing";

    Controller->ChasingWidgetClass =
        TSoftClassPtr<UChasingWidget>(FSoftObjectPath(UUnrelatedTestWidget::StaticClass()));
    Request();
    Load();
    EXPECT_TRUE(Received.IsEmpty()) << "a class of the wrong kind makes nothing";
    EXPECT_EQ(Controller->ChasingWidget.Get(), nullptr);

    Controller->ChasingWidgetClass = UChasingWidget::StaticClass();
    // Two callers wait for the same load. Both must be answered, and with one shared widget.
    Request();
    Request();
    EXPECT_TRUE(Received.IsEmpty()) << "the class loads first";
    Load();
    UChasingWidget* Widget = Controller->ChasingWidget.Get();
    ASSERT_NE(Widget, nullptr);
    // The list holds two entries and not four: the requests with no class and with the wrong class
    // were forgotten, so the later successful load does not answer them.
    EXPECT_EQ(Received, TArray<UChasingWidget*>({Widget, Widget}))
        << "both waiting requests, the refused one not";
    EXPECT_EQ(Widget->GetFName(), FName(TEXT("ChasingWidget")));
    EXPECT_EQ(Widget->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Runs.GameInstance()->GetSubsystem<UGameViewportSubsystem>()->GetWidgetZOrder(Widget), 0);
    // Counted instead of tested with Contains, which could not tell one entry from two.
    EXPECT_EQ(
        Controller->PlayerWidgets.FilterByPredicate([Widget](UWidget* Each) { return Each == Widget; }).Num(),
        1);

    Request();
    EXPECT_EQ(Received.Num(), 3) << "on screen: handed over at once";
    EXPECT_EQ(Received.Last(), Widget);

    // The overlay is taken off the screen behind the controller's back. What decides about reuse
    // is whether it is still on screen, so the next request has to load again: the count stays at
    // 3 until the frame has run, then becomes 4.
    Widget->RemoveFromParent();
    Request();
    EXPECT_EQ(Received.Num(), 3);
    Load();
    ASSERT_EQ(Received.Num(), 4);
    EXPECT_NE(Received.Last(), Widget) << "an overlay taken off the screen is made again";
    EXPECT_TRUE(Received.Last()->IsInViewport());
}

TEST_F(ControllerMenusTest, AreaDiscoverySavesANewAreaAndShowsTheBannerForKnownOnesToo)
{
    Controller->UpdateGameSetting();
    // The row is passed by pointer and lives until the end of the test, so it stays valid across
    // the frames in which the banner loads.
    MapAreaData Row;
    Row.AreaKey = TEXT("Area_Gate");
    Row.AreaText = FText::FromString(TEXT("The Gate"));
    Row.Chapter = 2;
    Controller->ShowAreaDiscovery(&Row, false);
    // Checked before the load, since the discovery is saved at the request and does not depend on
    // the banner appearing.
    EXPECT_TRUE(Save->HasDiscoveredMapArea(Row.AreaKey));
    Load();
    UAreaDiscoverWidget* Banner = Controller->AreaDiscoveryWidget.Get();
    ASSERT_NE(Banner, nullptr);
    EXPECT_EQ(Banner->ChapterText->GetText().ToString(), FString(TEXT("CHAPTER 2")));
    EXPECT_EQ(Banner->MapNameText->GetText().ToString(), FString(TEXT("The Gate")));
    EXPECT_FALSE(Banner->IsInViewport()) << "without its show animation the banner ends at once";
    EXPECT_FALSE(Controller->IsHideAllWidget());

    // The area is in the save by now. A different banner object afterwards shows that being known
    // does not stop the announcement.
    Controller->ShowAreaDiscovery(&Row, false);
    Load();
    ASSERT_NE(Controller->AreaDiscoveryWidget.Get(), nullptr);
    EXPECT_NE(Controller->AreaDiscoveryWidget.Get(), Banner) << "a known area shows its banner again";
    // Nothing is checked after this call; it only has to get through a null row.
    Controller->ShowAreaDiscovery(nullptr, false);
}

TEST_F(ControllerMenusTest, ATutorialGuideWhoseFlagIsSavedShowsNothing)
{
    // One default page, the same for both calls, so the saved flag is the only thing that can make
    // their results differ.
    const TArray<TutorialGuideData> Pages = {TutorialGuideData()};
    Save->AddTutorialFlag(TEXT("Guide_Seen"));
    Controller->OpenTutorialGuide(TEXT("Guide_Seen"), nullptr, Pages, true, false);
    Load();
    EXPECT_EQ(Controller->GetWidgetTutorialDetail(), nullptr);

    Controller->OpenTutorialGuide(TEXT("Guide_New"), nullptr, Pages, true, false);
    Load();
    ASSERT_NE(Controller->GetWidgetTutorialDetail(), nullptr);
    EXPECT_EQ(Controller->GetWidgetTutorialDetail()->GetPages().Num(), 1);
    // The flag is in the save while the guide is still open; it does not wait for the guide to be
    // closed.
    EXPECT_TRUE(Save->HasTutorialFlag(TEXT("Guide_New")));
}

TEST_F(ControllerMenusTest, ATipClosesOnlyForItsOwnFlagUnlessForced)
{
    Runs.GameInstance()->SetIsDisplayTutorial(true);
    Controller->OpenTutorialTip(TEXT("Tip_Dodge"), TipText(TEXT("Dodge")), true, false, 5.0f, false);
    Load();
    auto* Tip = Cast<UWidgetTutorialToolTip>(
        Controller->TutorialTipComponent->GetShowingTipWidget(ETutorialTipKind::Regular));
    ASSERT_NE(Tip, nullptr);
    EXPECT_EQ(Tip->TipTitle.ToString(), FString(TEXT("Dodge")));

    // A close request that names another tip's flag must leave the tip on screen alone, or one
    // tutorial step could take away the tip of the next.
    Controller->CloseTutorialTip(TEXT("Tip_Guard"), true, false);
    EXPECT_TRUE(Tip->IsShowing());
    Controller->CloseTutorialTip(TEXT("Tip_Dodge"), true, false);
    EXPECT_FALSE(Tip->IsShowing());
    EXPECT_TRUE(Save->HasTutorialFlag(TEXT("Tip_Dodge")));

    // No load follows, because the widget made for the first tip is used again. That is also why
    // Tip can still be asked about this second tip.
    Controller->OpenTutorialTip(TEXT("Tip_Jump"), TipText(TEXT("Jump")), false, false, 5.0f, false);
    EXPECT_TRUE(Tip->IsShowing()) << "the slot has its widget now";
    Controller->CloseTutorialTip(TEXT("Tip_Other"), false, true);
    EXPECT_FALSE(Tip->IsShowing()) << "forced";
}

TEST_F(ControllerMenusTest, HideAllClosesShownTipsForTheMomentAndReopensThem)
{
    Controller->OpenTutorialTip(TEXT("Tip_Dodge"), TipText(TEXT("Dodge")), false, false, 5.0f, true);
    Load();
    UWidgetTutorialTip* Tip =
        Controller->TutorialTipComponent->GetShowingTipWidget(ETutorialTipKind::Regular);
    ASSERT_NE(Tip, nullptr);
    EXPECT_EQ(Tip->GetVisibility(), ESlateVisibility::HitTestInvisible);
    // The requester only has to be an object; nothing of the pause menu is used here.
    UObject* Requester = NewObject<UArenaTestPauseMenu>();
    Controller->EnableHideAllWidget(Requester);
    EXPECT_EQ(Tip->GetVisibility(), ESlateVisibility::Hidden);
    // A tip hidden this way still counts as showing. Visibility and IsShowing are separate states,
    // and reading one from the other would go wrong during a hide.
    EXPECT_TRUE(Tip->IsShowing());
    Controller->DisableHideAllWidget(Requester);
    EXPECT_EQ(Tip->GetVisibility(), ESlateVisibility::HitTestInvisible);
}

TEST_F(ControllerMenusTest, TheDialogueWidgetHidesThePlayerWidgetsUntilItClosesAtOnce)
{
    // Unlike the other widgets here, this one is made with the controller and can be opened
    // without a load.
    UDialogueWidget* Dialogue = Controller->DialogueWidget;
    ASSERT_NE(Dialogue, nullptr);
    Controller->OpenDialogueWidget(nullptr);
    EXPECT_TRUE(Controller->IsHideAllWidget());
    EXPECT_TRUE(Dialogue->IsOpen());
    EXPECT_EQ(ActiveMenu(), Dialogue);
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameAndUIMode);
    EXPECT_TRUE(Controller->bShowMouseCursor);

    // False asks for the closing presentation, and no frame runs to play it, so the widget and its
    // hold on the other widgets remain. The call with true then ends both at once, even though a
    // close is already under way.
    Controller->CloseDialogueWidget(false);
    EXPECT_TRUE(Dialogue->IsOpen()) << "open until its closing presentation has played";
    EXPECT_TRUE(Controller->IsHideAllWidget()) << "the widget closes itself later";
    Controller->CloseDialogueWidget(true);
    EXPECT_FALSE(Dialogue->IsOpen());
    EXPECT_FALSE(Controller->IsHideAllWidget());
    EXPECT_EQ(ActiveMenu(), nullptr);
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
}

TEST_F(ControllerMenusTest, ASecondBossIntroWhileOneIsShownReusesItsWidget)
{
    BossIntroData First;
    First.BossName = FText::FromString(TEXT("Iron Guard"));
    Controller->ShowBossIntro(First);
    Load();
    UBossIntroWidget* Intro = Controller->BossIntroWidget.Get();
    ASSERT_NE(Intro, nullptr);
    EXPECT_EQ(Intro->GetVisibility(), ESlateVisibility::HitTestInvisible);
    BossIntroData Second;
    Second.BossName = FText::FromString(TEXT("Ghost"));
    Controller->ShowBossIntro(Second);
    // Gives a second class load, had one been started, the frame it would need to replace the
    // widget. The pointer is compared only after that.
    Load();
    EXPECT_EQ(Controller->BossIntroWidget.Get(), Intro);
    EXPECT_EQ(Intro->Boss_Name->GetText().ToString(), FString(TEXT("Ghost")));
}

TEST_F(ControllerMenusTest, PopupsOpenOnceAndGiveGameInputBackWhenClosed)
{
    const FGameplayTag NoTag;
    Controller->OpenSkillPopupWidget(NoTag, 2);
    Load();
    USkillPopupWidget* Popup = Controller->SkillPopupWidget.Get();
    ASSERT_NE(Popup, nullptr);
    EXPECT_EQ(ActiveMenu(), Popup);
    // Refused while the first is open. The frame after it would let a wrongly accepted request put
    // up its own pop-up.
    Controller->OpenSkillPopupWidget(NoTag, 3);
    Load();
    EXPECT_EQ(Controller->SkillPopupWidget.Get(), Popup) << "one pop-up at a time";
    // Puts the controller in UI mode with the game paused, so that closing the pop-up has a mode
    // and a pause to undo and the last two checks mean something.
    Controller->SetPlayerInputMode(EGameInputMode::UIMode, true, true);
    Controller->CloseSkillPopupWidget();
    EXPECT_EQ(Controller->SkillPopupWidget.Get(), nullptr);
    EXPECT_FALSE(Popup->IsInViewport());
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
    EXPECT_FALSE(IsPaused());
}

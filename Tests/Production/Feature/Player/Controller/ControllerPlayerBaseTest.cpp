// The player controller's persistent widgets, input modes, hide-all and HUD timing.
#include "Feature/Player/Controller/ControllerPlayerBase.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Blueprint/GameViewportSubsystem.h"
#include "ControllerPlayerBaseTestSupport.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/FirstInstantSkillTutorialComponent.h"
#include "Feature/Player/Controller/UIInputGuardComponent.h"
#include "Feature/Player/Controller/Widget/AttackTooltipUI.h"
#include "Feature/Player/Controller/Widget/CheckPointWidget.h"
#include "Feature/Player/Controller/Widget/CodexTooltipHUD.h"
#include "Feature/Player/Controller/Widget/DialogueWidget.h"
#include "Feature/Player/Controller/Widget/WidgetLoadingScene.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerQuicktime.h"
#include "Feature/Player/Controller/Widget/WidgetQTE.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Settings/SaveOptionSetting.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// The hide-all delegate is dynamic and binds to a reflected method of a UObject, so a lambda will
// not do. Each broadcast becomes a line in the event log, for example HideAll:1 for true.
class UHideAllTestListener : public UObject
{
    DECLARE_CLASS(UHideAllTestListener, UObject)
public:
    void HandleHideAll(bool bHide)
    {
        FTestScope::Get().Events().Add(FString::Printf(TEXT("HideAll:%d"), bHide ? 1 : 0));
    }
};

// Starts a run and spawns a controller filled with widget classes. The map has a plain controller
// of its own, which one test below looks up.
class ControllerPlayerBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Runs.World()->SpawnActor<AFilledTestController>();
        ASSERT_NE(Controller, nullptr);
        // The HUD exists as soon as the spawn returns, so the tests can use the persistent widgets
        // without running a frame.
        ASSERT_NE(Controller->WidgetPlayerHUD, nullptr);
        Events().Reset();
    }

    FEventLog& Events() { return FTestScope::Get().Events(); }
    // Returns the events since the last call and clears the log, so each check sees only what the
    // steps just before it caused. Calling it twice in a row gives an empty list the second time.
    TArray<FString> Take()
    {
        TArray<FString> Taken = Events().Events;
        Events().Reset();
        return Taken;
    }
    // Binds the new object to the hide-all broadcast. Objects made with NewObject alone serve only
    // as requesters and log nothing; binding a second listener would log every change twice.
    UHideAllTestListener* NewListener()
    {
        UHideAllTestListener* Listener = NewObject<UHideAllTestListener>();
        Controller->OnHideAllWidget.AddDynamic(Listener, &UHideAllTestListener::HandleHideAll);
        return Listener;
    }
    bool IsPaused() const { return UGameplayStatics::IsGamePaused(Runs.World()); }

    FGameRuns Runs;
    AFilledTestController* Controller = nullptr;
};

// The player HUD's timing needs a possessed player that has announced itself.
class ControllerPlayerHUDTimingTest : public ControllerPlayerBaseTest
{
protected:
    void SetUp() override
    {
        // Must come first, since it makes the controller that possesses the player below.
        ControllerPlayerBaseTest::SetUp();
        Player = Runs.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        // The player announces itself once the loading gate lets the level through.
        for (int32 Frame = 0; Frame < 1200 && !Player->IsInitialized(); ++Frame)
        {
            Runs.GetLoop().TickFrames(1);
        }
        // The loop also ends after 1200 frames, so a player that never becomes ready fails here
        // instead of hanging the run.
        ASSERT_TRUE(Player->IsInitialized());
        ASSERT_EQ(Controller->PossessedCharacterPlayer.Get(), Player);
        // The announcement showed the HUD; with no time left on its countdown the next tick hides it.
        ASSERT_TRUE(Controller->WidgetPlayerHUD->IsInitialized());
        Runs.GetLoop().TickFrames(1);
        // The timing tests start from a hidden HUD, so a show event in the log can only come from
        // the test's own steps.
        ASSERT_FALSE(Controller->WidgetPlayerHUD->IsShowing());
        Events().Reset();
    }

    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UHideAllTestListener, "/Script/ProductionTests")
{
    // The method has to be registered by name, because a dynamic delegate finds its target through
    // reflection.
    REFLECT_FUNCTION(Class, HandleHideAll, {"bHide"});
}

TEST_F(ControllerPlayerBaseTest, BeginPlayMakesThePersistentWidgetsWithTheirNamesVisibilityAndZOrders)
{
    const UGameViewportSubsystem* Viewport = Runs.GameInstance()->GetSubsystem<UGameViewportSubsystem>();
    ASSERT_NE(Viewport, nullptr);
    struct Case
    {
        UUserWidget* Widget;
        const TCHAR* Name;
        ESlateVisibility Visibility;
        int32 ZOrder;
    };
    using enum ESlateVisibility;
    // The table copies the widget pointers, so it can be filled only after the controller has made
    // its widgets. Several names contain spaces and are compared exactly as written.
    const Case Cases[] = {
        {Controller->WidgetSubtitle, TEXT("WidgetSubtitleBase"), HitTestInvisible, 0},
        // Made hidden, then shown as the stored gameplay settings say.
        {Controller->WidgetPlayerHUD, TEXT("WidgetPlayerHUD"), HitTestInvisible, 0},
        {Controller->WidgetCurrencyHUD, TEXT("WidgetCurrencyHUD"), HitTestInvisible, 0},
        {Controller->CheckPointWidget, TEXT("CheckPointWidget"), Hidden, 0},
        {Controller->WidgetPlayerQuicktime, TEXT("Widget Player Quicktime"), HitTestInvisible, 2},
        {Controller->WidgetQTESingle, TEXT("Widget QTE Single"), Collapsed, 1},
        {Controller->WidgetQTERepetitive, TEXT("Widget QTE Repetitive"), Collapsed, 1},
        {Controller->WidgetLoadingScene, TEXT("Widget Loading Scene"), Visible, 9},
        {Controller->AttackTooltipWidget, TEXT("Attack Tooltip Widget"), HitTestInvisible, 2},
        {Controller->CodexTooltipWidget, TEXT("CodexTooltipWidget"), HitTestInvisible, 2},
    };
    for (const Case& Each : Cases)
    {
        ASSERT_NE(Each.Widget, nullptr) << Each.Name;
        EXPECT_EQ(Each.Widget->GetName(), FString(Each.Name));
        EXPECT_EQ(Each.Widget->GetVisibility(), Each.Visibility) << Each.Name;
        EXPECT_TRUE(Each.Widget->IsInViewport()) << Each.Name;
        EXPECT_EQ(Viewport->GetWidgetZOrder(Each.Widget), Each.ZOrder) << Each.Name;
    }
    ASSERT_NE(Controller->DialogueWidget, nullptr);
    EXPECT_EQ(Controller->DialogueWidget->GetName(), FString(TEXT("Dialogue Widget")));
    EXPECT_FALSE(Controller->DialogueWidget->IsInViewport()) << "shown only when a conversation opens";

    // Arrays compare element by element, so the order of creation counts as well. The subtitle,
    // the two QTE widgets, the loading screen and the dialogue widget are absent, which keeps them
    // out of what hide-all touches.
    const TArray<UWidget*> ExpectedPlayerWidgets = {
        Controller->WidgetPlayerHUD,       Controller->WidgetCurrencyHUD,   Controller->CheckPointWidget,
        Controller->WidgetPlayerQuicktime, Controller->AttackTooltipWidget, Controller->CodexTooltipWidget};
    EXPECT_EQ(Controller->PlayerWidgets, ExpectedPlayerWidgets);
    EXPECT_EQ(Controller->GetGenericTeamId(), FGenericTeamId(static_cast<uint8>(EFaction::Player)));
}

TEST_F(ControllerPlayerBaseTest, AControllerWithoutContentMakesNoWidgets)
{
    // The map's own controller names no persistent widget: every slot stays empty.
    const auto* Plain = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
    ASSERT_NE(Plain, nullptr);
    EXPECT_EQ(Plain->WidgetPlayerHUD, nullptr);
    EXPECT_TRUE(Plain->PlayerWidgets.IsEmpty());
}

// One call sets five things that must agree. If one lagged behind, the player could, for example,
// be in game mode with the guard still treating keys as UI input.
TEST_F(ControllerPlayerBaseTest, InputModesSetGuardMouseEngineModeAndPauseTogether)
{
    struct Case
    {
        EGameInputMode Mode;
        bool bMouseCursor;
        bool bPauseGame;
        EInputModeKind ExpectedKind;
    };
    // The rows run in order on one controller, and pause alternates on and off, so each row has to
    // change what the last one left. The fifth row shows that even game mode pauses when asked to.
    const Case Cases[] = {
        {EGameInputMode::UIMode, false, true, EInputModeKind::UIOnly},
        // A call without pause resumes a paused game.
        {EGameInputMode::UIMode, true, false, EInputModeKind::UIOnly},
        {EGameInputMode::GameAndUIMode, true, true, EInputModeKind::GameAndUI},
        {EGameInputMode::GameAndUIMode, false, false, EInputModeKind::GameAndUI},
        {EGameInputMode::GameMode, true, true, EInputModeKind::GameOnly},
        {EGameInputMode::GameMode, false, false, EInputModeKind::GameOnly},
    };
    for (const Case& Each : Cases)
    {
        const FString Label =
            FString::Printf(TEXT("mode %d cursor %d pause %d"), static_cast<int32>(Each.Mode),
                            Each.bMouseCursor ? 1 : 0, Each.bPauseGame ? 1 : 0);
        Controller->SetPlayerInputMode(Each.Mode, Each.bMouseCursor, Each.bPauseGame);
        EXPECT_EQ(Controller->GetInputMode(), Each.Mode) << *Label;
        EXPECT_EQ(Controller->GetInputModeKind(), Each.ExpectedKind) << *Label;
        EXPECT_EQ(Controller->bShowMouseCursor, Each.bMouseCursor) << *Label;
        EXPECT_EQ(Controller->bEnableClickEvents, Each.bMouseCursor) << *Label;
        EXPECT_EQ(Controller->bEnableMouseOverEvents, Each.bMouseCursor) << *Label;
        EXPECT_EQ(IsPaused(), Each.bPauseGame) << *Label;
        // Both UI modes count as UI for the guard; only plain game mode does not.
        EXPECT_EQ(Controller->UIInputGuardComponent->IsInUIMode(), Each.Mode != EGameInputMode::GameMode)
            << *Label;
    }
}

TEST_F(ControllerPlayerBaseTest, LeavingUIModeMovesTheGuardsKeysToTheIgnoredSet)
{
    UUIInputGuardComponent* Guard = Controller->UIInputGuardComponent;
    // Space is already down when UI mode begins, while Enter is pressed inside it. The two keys
    // reach the guard's set by different ways.
    Guard->HandleKeyDown(EKeys::SpaceBar, false);
    Controller->SetPlayerInputMode(EGameInputMode::UIMode, false, false);
    EXPECT_TRUE(Guard->GetKeysPressedInUI().Contains(EKeys::SpaceBar));
    // Letting go of Space does not take it off the set: it is still blocked after the switch to
    // game mode, just like Enter, which is never released here.
    Guard->HandleKeyUp(EKeys::SpaceBar);
    Guard->HandleKeyDown(EKeys::Enter, false);
    Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    EXPECT_TRUE(Guard->IsKeyBlocked(EKeys::SpaceBar));
    EXPECT_TRUE(Guard->IsKeyBlocked(EKeys::Enter));
    EXPECT_TRUE(Guard->GetKeysPressedInUI().IsEmpty());
}

TEST_F(ControllerPlayerBaseTest, BackInGameModeAPendingTutorialGuideIsRetried)
{
    Controller->FirstInstantSkillTutorial->MarkPending();
    // Stops the scheduled check but leaves the guide pending, so a check found later must have
    // been scheduled by the change of mode. Entering UI mode must not do it; returning to game
    // mode must.
    Controller->FirstInstantSkillTutorial->StopPendingGuideCheck();
    Controller->SetPlayerInputMode(EGameInputMode::UIMode, false, false);
    EXPECT_FALSE(Controller->FirstInstantSkillTutorial->IsPendingGuideCheckScheduled());
    Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    EXPECT_TRUE(Controller->FirstInstantSkillTutorial->IsPendingGuideCheckScheduled());
}

// Hide-all is held by a set of requesters. Only the first one in and the last one out change the
// widgets and broadcast.
TEST_F(ControllerPlayerBaseTest, HideAllHoldsUntilTheLastRequesterAndRestoresEachVisibility)
{
    UHideAllTestListener* First = NewListener();
    // Not bound to the delegate, so each change is logged once although there are two requesters.
    UHideAllTestListener* Second = NewObject<UHideAllTestListener>();
    // Gives the HUD a visibility, Visible, that differs from the HitTestInvisible it had after
    // begin play. Finding Visible again at the end proves that the recorded value was restored and
    // not a fixed default.
    Controller->OpenPlayerHUD();
    Controller->EnableHideAllWidget(nullptr);
    EXPECT_FALSE(Controller->IsHideAllWidget()) << "a null requester is ignored";

    Controller->EnableHideAllWidget(First);
    Controller->EnableHideAllWidget(Second);
    EXPECT_EQ(Take(), TArray<FString>({TEXT("HideAll:1")}));
    // IsVisible is false for both Collapsed and Hidden, so the loop also holds for the check point
    // widget, which was hidden from the start.
    for (UWidget* Widget : Controller->PlayerWidgets)
    {
        EXPECT_FALSE(Widget->IsVisible()) << *Widget->GetName();
    }
    Controller->DisableHideAllWidget(First);
    EXPECT_TRUE(Controller->IsHideAllWidget());
    EXPECT_TRUE(Take().IsEmpty());

    Controller->DisableHideAllWidget(Second);
    EXPECT_EQ(Take(), TArray<FString>({TEXT("HideAll:0")}));
    EXPECT_EQ(Controller->WidgetPlayerHUD->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(Controller->WidgetCurrencyHUD->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Controller->CheckPointWidget->GetVisibility(), ESlateVisibility::Hidden)
        << "hidden before, so not recorded, and still hidden";
    EXPECT_TRUE(Controller->HiddenPlayerWidgets.IsEmpty());
}

TEST_F(ControllerPlayerBaseTest, ARequesterDestroyedWithoutLettingGoReleasesTheHideOnTheNextTick)
{
    // The returned listener is not needed; the call is made only to have the broadcasts logged.
    NewListener();
    UHideAllTestListener* Requester = NewObject<UHideAllTestListener>();
    Controller->EnableHideAllWidget(Requester);
    // Stands in for a requester that is destroyed without calling DisableHideAllWidget. The
    // controller notices on its tick, not at once, so the hide is still on until the next frame;
    // without that clean-up the widgets would stay hidden for good.
    Requester->MarkAsGarbage();
    EXPECT_TRUE(Controller->IsHideAllWidget());
    Runs.GetLoop().TickFrames(1);
    EXPECT_FALSE(Controller->IsHideAllWidget());
    EXPECT_EQ(Take(), TArray<FString>({TEXT("HideAll:1"), TEXT("HideAll:0")}));
}

TEST_F(ControllerPlayerBaseTest, ABossHUDOpenedDuringHideAllAppearsWithItsBossWhenTheHideEnds)
{
    Controller->UpdateGameSetting();
    UHideAllTestListener* Requester = NewObject<UHideAllTestListener>();
    ACharacterAIBase* Boss = Runs.World()->SpawnActor<ACharacterAIBase>();
    Controller->EnableHideAllWidget(Requester);
    Controller->OpenWidgetBossHUD(TEXT("Boss_01"), Boss);
    // The frame lets the boss HUD's class load. The widget is made during the hide, but collapsed
    // and without an owner: the boss is kept back until the hide ends.
    Runs.GetLoop().TickFrames(1);
    UWidgetBossHUD* BossHUD = Controller->WidgetBossHUD;
    ASSERT_NE(BossHUD, nullptr);
    EXPECT_EQ(BossHUD->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(BossHUD->GetHUDOwner(), nullptr) << "pending";
    EXPECT_TRUE(Controller->PlayerWidgets.Contains(BossHUD));

    // No frame runs after this: ending the hide itself shows the HUD and hands it the waiting
    // boss.
    Controller->DisableHideAllWidget(Requester);
    EXPECT_EQ(BossHUD->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(BossHUD->GetHUDOwner(), Boss);

    // The second boss is a different actor, so an unchanged owner shows that the request was
    // ignored and not applied to the open HUD.
    Controller->OpenWidgetBossHUD(TEXT("Boss_02"), Runs.World()->SpawnActor<ACharacterAIBase>());
    Runs.GetLoop().TickFrames(1);
    EXPECT_EQ(Controller->WidgetBossHUD, BossHUD) << "a second open while one is open does nothing";
    EXPECT_EQ(BossHUD->GetHUDOwner(), Boss);
}

TEST_F(ControllerPlayerBaseTest, GameSettingsAppliedDuringHideAllTakeEffectWhenItEnds)
{
    UHideAllTestListener* Requester = NewObject<UHideAllTestListener>();
    Controller->EnableHideAllWidget(Requester);
    // Applying the settings would normally show both widgets. During a hide they must stay
    // collapsed, with the result kept for the end of it.
    Controller->UpdateGameSetting();
    EXPECT_EQ(Controller->WidgetPlayerHUD->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Controller->WidgetCurrencyHUD->GetVisibility(), ESlateVisibility::Collapsed);
    Controller->DisableHideAllWidget(Requester);
    EXPECT_EQ(Controller->WidgetPlayerHUD->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Controller->WidgetCurrencyHUD->GetVisibility(), ESlateVisibility::HitTestInvisible);
}

TEST_F(ControllerPlayerBaseTest, BeginPlayAndEveryApplyOfTheSettingsShowTheWidgetsAsTheGameplaySettingsSay)
{
    EXPECT_EQ(Controller->WidgetPlayerHUD->GetVisibility(), ESlateVisibility::HitTestInvisible)
        << "begin play applies the stored settings to the HUD made hidden";
    EXPECT_EQ(Controller->WidgetCurrencyHUD->GetVisibility(), ESlateVisibility::HitTestInvisible);

    UGameSettings* Settings = Runs.GameInstance()->GetGameSettingsInstance();
    ASSERT_NE(Settings, nullptr);
    // Stored keeps the original values for the end of the test, so the change is made on a second
    // copy.
    const GameSettingsGameplay Stored = Settings->GetGameplaySettings();
    GameSettingsGameplay Gameplay = Stored;
    Gameplay.bShowInGameNotification = false;
    Settings->SetGameplaySettings(Gameplay);
    EXPECT_EQ(Controller->WidgetCurrencyHUD->GetVisibility(), ESlateVisibility::HitTestInvisible)
        << "storing the group applies nothing";
    // Storing and applying are separate steps, and the widgets follow only the second. With
    // notifications switched off, the currency HUD collapses here, not at the earlier call.
    Settings->ApplyGameSettings(Settings);
    EXPECT_EQ(Controller->WidgetCurrencyHUD->GetVisibility(), ESlateVisibility::Collapsed);

    Controller->Destroy();
    Runs.GetLoop().TickFrames(1);
    // Puts the original values back. The apply that follows must not reach the destroyed
    // controller, which is why the actor is destroyed and a frame run first.
    Settings->SetGameplaySettings(Stored);
    Settings->ApplyGameSettings(Settings); // a destroyed controller has let go
}

TEST_F(ControllerPlayerHUDTimingTest, UpdateHealthShowsTheHUDWhichHidesAboutItsDelayLater)
{
    Controller->UpdateHealth(40.0f, 100.0f, false);
    // The new health reaches the HUD before it is shown, so it does not appear with the old value.
    EXPECT_EQ(Take(), TArray<FString>({TEXT("HUD:Health 40/100 instant=0"), TEXT("HUD:Show overlay=0")}));
    // The delay is 3 s: at 2.9 s the HUD is still up, and a further 0.2 s brings it to 3.1 s, past
    // the end.
    Runs.GetLoop().AdvanceSeconds(2.9);
    EXPECT_TRUE(Controller->WidgetPlayerHUD->IsShowing());
    Runs.GetLoop().AdvanceSeconds(0.2);
    EXPECT_FALSE(Controller->WidgetPlayerHUD->IsShowing());
    // Find returns an index, so 0 means that the hide was the first HUD event since the show; a
    // missing event would give -1.
    EXPECT_EQ(Events().Filter(TEXT("HUD:")).Find(TEXT("HUD:Hide overlay=0")), 0);
}

TEST_F(ControllerPlayerHUDTimingTest, WhileThePlayersConditionHoldsTheHUDNeverHidesAndOnDeathItHidesAtOnce)
{
    Player->SetStatePlayerHUDVisibility(true);
    Runs.GetLoop().TickFrames(1);
    EXPECT_TRUE(Controller->WidgetPlayerHUD->IsShowing());
    // More than three times the usual 3 s delay, so a countdown that was still running would have
    // hidden the HUD by now.
    Runs.GetLoop().AdvanceSeconds(10.0);
    EXPECT_TRUE(Controller->WidgetPlayerHUD->IsShowing());

    // Hit points at their minimum count as death. The condition set above has not been cleared, so
    // death has to override it.
    Player->HitPoint.Value = Player->HitPoint.MinValue;
    Runs.GetLoop().TickFrames(1);
    EXPECT_FALSE(Controller->WidgetPlayerHUD->IsShowing());
}

TEST_F(ControllerPlayerHUDTimingTest, TriggerShowUsesTheDelayAndHidesWithTheOverlayFlag)
{
    // A duration of zero means the default delay, hence the 3 s left on the countdown.
    Controller->TriggerShowPlayerHUD(0.0f, true);
    EXPECT_FLOAT_EQ(Controller->GetPlayerHUDTimeRemaining(), 3.0f);
    EXPECT_EQ(Take(), TArray<FString>({TEXT("HUD:Show overlay=1")}));
    Runs.GetLoop().AdvanceSeconds(3.1);
    EXPECT_FALSE(Controller->WidgetPlayerHUD->IsShowing());
    // The overlay flag is given only when showing. The controller has to remember it until the
    // countdown runs out and pass it to the hide.
    EXPECT_EQ(Take().Find(TEXT("HUD:Hide overlay=1")), 0);
}

TEST_F(ControllerPlayerHUDTimingTest, AForcedHideKeepsTheHUDDown)
{
    Controller->UpdateHealth(40.0f, 100.0f, false);
    // The second argument is the overlay flag for the hide, as the logged overlay=1 shows,
    // although the HUD had been shown without it.
    Controller->SetForceHidePlayerHUD(true, true);
    EXPECT_EQ(Take(), TArray<FString>({TEXT("HUD:Health 40/100 instant=0"), TEXT("HUD:Show overlay=0"),
                                       TEXT("HUD:Hide overlay=1")}));
    // Both ways of bringing the HUD up are tried, a health change and a direct request, and then
    // two frames run in case the tick would show it.
    Controller->UpdateHealth(30.0f, 100.0f, false);
    Controller->TriggerShowPlayerHUD(2.0f, false);
    Runs.GetLoop().TickFrames(2);
    EXPECT_FALSE(Controller->WidgetPlayerHUD->IsShowing());
}

TEST_F(ControllerPlayerHUDTimingTest, TheHideHUDOptionFollowsTheOptionRecord)
{
    USaveOptionSetting* Option = Runs.GameInstance()->GetCurrentSaveOptionSetting();
    ASSERT_NE(Option, nullptr);
    // Shows the HUD first, so that the option has something to hide.
    Controller->UpdateHealth(40.0f, 100.0f, false);
    Option->bIsHidePlayerHUD = true;
    // The field is written directly, so the test has to broadcast the change itself; the
    // controller takes the option from that event.
    Option->OnSaveOptionSettingChanged.Broadcast(Option);
    EXPECT_TRUE(Controller->IsForceHidePlayerHUD());
    EXPECT_FALSE(Controller->WidgetPlayerHUD->IsShowing());
    Option->bIsHidePlayerHUD = false;
    Option->OnSaveOptionSettingChanged.Broadcast(Option);
    EXPECT_FALSE(Controller->IsForceHidePlayerHUD());
    // No frame runs between the two broadcasts: clearing the option brings the HUD back at once.
    EXPECT_TRUE(Controller->WidgetPlayerHUD->IsShowing());
    // Unbinds the controller from the option record, so a later broadcast on that record no longer
    // calls it.
    Option->OnSaveOptionSettingChanged.RemoveAll(Controller);
}

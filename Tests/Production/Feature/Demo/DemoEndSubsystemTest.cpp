// The demo end: the end screen waits for a cutscene at most ten seconds of real time before it
// takes input; dismissing it returns to the main menu (the real end, which deletes the current
// save) or to the game (the preview, which keeps it).
#include "Feature/Demo/DemoEndSubsystem.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Components/AudioComponent.h"
#include "Containers/Ticker.h"
#include "Engine/World.h"
#include "Feature/Demo/DemoSettings.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Music/GameAudioSubsystem.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/UI/DemoEndScreenWidget.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
constexpr const TCHAR* SlotName = TEXT("Slot1");
// Seconds per tick. Times measured by the helpers are multiples of this, so it also sets the
// tolerance of the timing checks.
constexpr double Frame = 0.1;

// Builds the full object path from a package name by repeating the last part after a dot:
// "/Game/Maps/Town" becomes "/Game/Maps/Town.Town".
TSoftObjectPtr<UWorld> MapRef(const TCHAR* PackageName)
{
    const FString Package(PackageName);
    return TSoftObjectPtr<UWorld>(FSoftObjectPath(Package + TEXT(".") + FPaths::GetCleanFilename(Package)));
}

// Points the demo and stage-run settings at the test's end screen and main menu for one test.
class DemoEndTest : public ::testing::Test
{
protected:
    // The settings are class default objects, shared by the whole process, so the old values are
    // kept for TearDown. They are changed before any test starts the game.
    void SetUp() override
    {
        UDemoSettings* Demo = GetMutableDefault<UDemoSettings>();
        SavedEndScreenClass = Demo->EndScreenWidgetClass;
        Demo->EndScreenWidgetClass = UDemoEndScreenWidget::StaticClass();
        UStageRunSettings* StageRun = GetMutableDefault<UStageRunSettings>();
        SavedMainMenu = StageRun->MainMenuLevel;
        StageRun->MainMenuLevel = MapRef(GameCoreTestMaps::Plain);
    }
    void TearDown() override
    {
        // The game is stopped before the settings go back, so it does not see them change while
        // running. Some tests have already stopped it by then, so Stop is called a second time.
        Runs.Stop();
        GetMutableDefault<UDemoSettings>()->EndScreenWidgetClass = SavedEndScreenClass;
        GetMutableDefault<UStageRunSettings>()->MainMenuLevel = SavedMainMenu;
    }

    // Starts in the map with a current save in SlotName.
    void StartWithSave(const TCHAR* Map = GameCoreTestMaps::Play)
    {
        // The save goes into the slot and is then made current under the same name, so that its
        // deletion by the end can be seen with SaveExists. A failed assertion returns from this
        // helper only, not from the test.
        ASSERT_TRUE(Runs.Start(nullptr, Map));
        UMainSaveGame* Save = NewObject<UMainSaveGame>();
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, SlotName, 0));
        Runs.GameInstance()->SetCurrentSaveGameData(Save, FName(SlotName));
    }

    // Looked up on each call and not cached, because the table tests start and stop a game for
    // each case.
    UDemoEndSubsystem* DemoEnd() const { return Runs.GameInstance()->GetSubsystem<UDemoEndSubsystem>(); }
    AControllerPlayerBase* Controller() const
    {
        // Null when the map's controller is of another class, which one of the cases below relies
        // on.
        return Cast<AControllerPlayerBase>(Runs.GameInstance()->GetFirstLocalPlayerController());
    }
    UDemoEndScreenWidget* Screen() const { return DemoEnd()->GetEndScreenWidget(); }
    bool SaveExists() const { return UGameplayStatics::DoesSaveGameExist(SlotName, 0); }
    void Run(const TCHAR* Line) { Runs.GetLoop().Exec(Line, *GLog); }
    // Ticks until the screen accepts input; the seconds that took, or -1 after MaxSeconds.
    double SecondsUntilScreenAcceptsInput(double MaxSeconds)
    {
        // The screen is checked before the first tick, so one that already accepts input gives 0.
        // The extra half frame absorbs the rounding of repeated additions of 0.1, so that the
        // check at MaxSeconds itself is not lost.
        for (double Elapsed = 0.0; Elapsed <= MaxSeconds + Frame / 2.0; Elapsed += Frame)
        {
            if (Screen() && Screen()->bAcceptsInput)
            {
                return Elapsed;
            }
            Runs.GetLoop().Tick(Frame);
        }
        return -1.0;
    }
    // Dismisses the screen once it may be (after its minimum display time).
    void DismissWhenAllowed()
    {
        // Gives up after 100 frames, 10 s of ticks, or as soon as the screen is gone. The
        // assertions after the loop tell these outcomes from success.
        for (int32 Frames = 0; Frames < 100 && Screen() && !Screen()->CanDismiss(); ++Frames)
        {
            Runs.GetLoop().Tick(Frame);
        }
        ASSERT_NE(Screen(), nullptr);
        ASSERT_TRUE(Screen()->CanDismiss());
        Screen()->TryDismiss();
    }

    FGameRuns Runs;
    TSoftClassPtr<UDemoEndScreenWidget> SavedEndScreenClass;
    TSoftObjectPtr<UWorld> SavedMainMenu;
};
} // namespace

TEST_F(DemoEndTest, ScreenTakesInputWhenTheCutsceneEndsOrAfterTenSecondsAtMost)
{
    enum class ECutscene
    {
        None,
        Playing,
        Loading,
    };
    struct FCase
    {
        const char* Name;
        ECutscene Cutscene;
        // Seconds after which the cutscene ends; negative: never.
        double EndsAfter;
        double ExpectedSeconds;
    };
    // Expected times are one frame past the event, since the wait is polled: an end at 3 s is
    // noticed by 3.1 s, and the 10 s limit by 10.1 s. A cutscene that is still loading counts like
    // one that is playing.
    const FCase Cases[] = {
        {"no cutscene", ECutscene::None, -1.0, 0.0},
        {"cutscene ends after 3 s", ECutscene::Playing, 3.0, 3.1},
        {"cutscene ends just before the limit", ECutscene::Playing, 9.8, 9.9},
        {"cutscene never ends", ECutscene::Playing, -1.0, 10.1},
        {"cutscene still loading", ECutscene::Loading, -1.0, 10.1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        StartWithSave();
        UCutSceneManager* Cutscenes = UCutSceneManager::Get(Runs.World());
        ASSERT_NE(Cutscenes, nullptr);
        // No cutscene is really played; the manager's two flags stand for one, and clearing
        // bIsPlaying later stands for its end.
        Cutscenes->bIsPlaying = Case.Cutscene == ECutscene::Playing;
        Cutscenes->bLoadingCutsceneSubLevels = Case.Cutscene == ECutscene::Loading;

        Run(TEXT("Demo.End"));
        ASSERT_NE(Screen(), nullptr);
        EXPECT_TRUE(Screen()->IsInViewport());
        EXPECT_FALSE(Screen()->bAcceptsInput);
        // The save is gone as soon as the screen is up, not only once it is dismissed.
        EXPECT_FALSE(SaveExists());
        if (Case.EndsAfter >= 0.0)
        {
            Runs.GetLoop().AdvanceSeconds(Case.EndsAfter);
            EXPECT_FALSE(Screen()->bAcceptsInput);
            Cutscenes->bIsPlaying = false;
        }
        // The limit of 12 s lies beyond the longest expected wait, so a screen that is somewhat
        // late still gives a measured time. A result of -1 is more than a second off in each case
        // and fails the comparison.
        const double Waited = SecondsUntilScreenAcceptsInput(12.0);
        // The time already advanced is added back: for the 3 s case, 0.1 + 3.0 = 3.1. The
        // tolerance is one frame plus 1 % for rounding, so without a cutscene a wait of 0.1 still
        // matches the expected 0.
        EXPECT_NEAR(Waited + FMath::Max(Case.EndsAfter, 0.0), Case.ExpectedSeconds, Frame * 1.01);
        EXPECT_EQ(Controller()->GetInputModeKind(), EInputModeKind::UIOnly);
        EXPECT_TRUE(Controller()->IsPaused());
        EXPECT_FALSE(Controller()->bShowMouseCursor);
        EXPECT_TRUE(Screen()->HasKeyboardFocus());
        EXPECT_FALSE(DemoEnd()->IsWaitingForEndScreenInput());
        Runs.Stop();
    }
}

TEST_F(DemoEndTest, DismissingTheEndReturnsToTheMainMenuAndASecondEndDoesNothing)
{
    StartWithSave();
    Run(TEXT("Demo.End"));
    // Kept so that the second end can be shown to leave this very widget in place, not an equal
    // new one.
    UDemoEndScreenWidget* First = Screen();
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->GetName(), TEXT("DemoEndScreen"));
    EXPECT_FALSE(SaveExists());

    // A new current save made meanwhile is not deleted by a second end while the screen is up.
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, SlotName, 0));
    Runs.GameInstance()->SetCurrentSaveGameData(Save, FName(SlotName));
    Run(TEXT("Demo.End"));
    EXPECT_EQ(Screen(), First);
    EXPECT_TRUE(SaveExists());

    // Before the screen takes input a key does nothing.
    First->TryDismiss();
    EXPECT_FALSE(First->IsDismissed());
    // No cutscene is playing, so a second is ample; the -1 of a timeout fails this assertion.
    ASSERT_GE(SecondsUntilScreenAcceptsInput(1.0), 0.0);
    DismissWhenAllowed();
    EXPECT_TRUE(First->IsDismissed());
    // Gives the travel to the menu time to take place. The menu is the Plain map chosen in SetUp,
    // while the game started in Play.
    Runs.GetLoop().AdvanceSeconds(2.0);
    EXPECT_EQ(Runs.World()->GetMapName(), TEXT("GameCoreTest_Plain"));
    // The deletion belongs to the moment the demo ends: neither the dismissal nor the travel
    // removes the newer save.
    EXPECT_TRUE(SaveExists());
}

TEST_F(DemoEndTest, PreviewKeepsTheSaveAndGoesBackToTheGame)
{
    StartWithSave();
    UGameAudioSubsystem* Audio = UGameAudioSubsystem::GetGameAudioSubsystem(Runs.World());
    ASSERT_NE(Audio, nullptr);
    UAudioComponent* Track = NewObject<UAudioComponent>(Audio);
    // A track is put in place first, because otherwise the null after the preview starts would
    // prove nothing.
    Audio->AudioBackgroundMusic = Track;

    Run(TEXT("Demo.PreviewEndScreen"));
    UDemoEndScreenWidget* Preview = Screen();
    ASSERT_NE(Preview, nullptr);
    EXPECT_TRUE(DemoEnd()->IsPreviewingEndScreen());
    EXPECT_EQ(Audio->AudioBackgroundMusic, nullptr);
    // While one preview is up, another is refused.
    EXPECT_FALSE(DemoEnd()->PreviewEndScreen());

    ASSERT_GE(SecondsUntilScreenAcceptsInput(1.0), 0.0);
    EXPECT_TRUE(Controller()->IsPaused());
    DismissWhenAllowed();
    // The subsystem has let go of the screen by now, so the widget is checked through the pointer
    // kept from before.
    EXPECT_FALSE(Preview->IsInViewport());
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_FALSE(DemoEnd()->IsPreviewingEndScreen());
    EXPECT_EQ(Controller()->GetInputModeKind(), EInputModeKind::GameOnly);
    EXPECT_FALSE(Controller()->IsPaused());
    // Long enough for a travel to show, as in the main menu test; the map must still be the one
    // the game started in.
    Runs.GetLoop().AdvanceSeconds(2.0);
    EXPECT_EQ(Runs.World()->GetMapName(), TEXT("GameCoreTest_Play"));
    EXPECT_TRUE(SaveExists());
    // The music is not put back when the preview closes.
    EXPECT_EQ(Audio->AudioBackgroundMusic, nullptr);

    // The screen can be previewed again.
    EXPECT_TRUE(DemoEnd()->PreviewEndScreen());
}

TEST_F(DemoEndTest, WithoutAScreenTheEndReturnsAtOnceAndThePreviewDoesNothing)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Map;
        const TCHAR* MainMenu;
        bool bEndScreenClass;
    };
    // Each case lacks one thing the screen needs: the widget class, or a controller of the right
    // class, which the Plain map does not give. Start map and menu differ in both, so the map name
    // at the end proves that a travel took place.
    const FCase Cases[] = {
        {"no end-screen class", GameCoreTestMaps::Play, GameCoreTestMaps::Plain, false},
        {"no controller of the game's class", GameCoreTestMaps::Plain, GameCoreTestMaps::Play, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Set before the game starts, as SetUp does; TearDown restores the values from before the
        // test, whatever the last case left here.
        GetMutableDefault<UDemoSettings>()->EndScreenWidgetClass =
            Case.bEndScreenClass ? TSoftClassPtr<UDemoEndScreenWidget>(UDemoEndScreenWidget::StaticClass())
                                 : TSoftClassPtr<UDemoEndScreenWidget>();
        GetMutableDefault<UStageRunSettings>()->MainMenuLevel = MapRef(Case.MainMenu);
        StartWithSave(Case.Map);
        // The preview comes first because it must leave the save alone, whereas the end deletes
        // it.
        EXPECT_FALSE(UDemoEndSubsystem::PreviewEndScreenForWorld(Runs.World()));
        EXPECT_EQ(Screen(), nullptr);
        EXPECT_TRUE(SaveExists());

        UDemoEndSubsystem::EndDemoForWorld(Runs.World());
        EXPECT_EQ(Screen(), nullptr);
        EXPECT_FALSE(SaveExists());
        Runs.GetLoop().AdvanceSeconds(2.0);
        EXPECT_EQ(Runs.World()->GetMapName(), FPaths::GetCleanFilename(Case.MainMenu));
        Runs.Stop();
    }
}

TEST_F(DemoEndTest, ShuttingDownWhileWaitingLeavesNoTicker)
{
    // Other game-instance subsystems tick on the core ticker too; all of the game's go at shutdown.
    const int32 TickersWithoutGame = FTSTicker::GetCoreTicker().GetNumTickers();
    StartWithSave();
    UCutSceneManager::Get(Runs.World())->bIsPlaying = true;
    // A second baseline, taken with the game running, so that the difference below is only the
    // ticker added by the wait. The first baseline, from before the start, serves for the check
    // after shutdown.
    const int32 TickersBefore = FTSTicker::GetCoreTicker().GetNumTickers();
    Run(TEXT("Demo.End"));
    // One frame passes with the cutscene still playing, which shows that the wait outlasts a tick.
    Runs.GetLoop().Tick(Frame);
    EXPECT_TRUE(DemoEnd()->IsWaitingForEndScreenInput());
    EXPECT_EQ(FTSTicker::GetCoreTicker().GetNumTickers(), TickersBefore + 1);
    // Neither the cutscene's end nor the ten-second limit has come, so it falls to the shutdown to
    // remove the waiting ticker.
    Runs.Stop();
    EXPECT_EQ(FTSTicker::GetCoreTicker().GetNumTickers(), TickersWithoutGame);
}

TEST(DemoSettings, TheDefaultBuildIsNoDemoAndNeverInterceptsChapterTravel)
{
    EXPECT_FALSE(UDemoSettings::IsDemoBuild());
    // Asked of the class default object, so no game is started and the answer has to come without
    // a game instance.
    EXPECT_FALSE(GetDefault<UDemoEndSubsystem>()->ShouldInterceptChapterTravel(FName(TEXT("Prologue")), 0));
}

// The pause menu: what it shows of the run and the level, the order in which giving up picks the
// run to end, the exit-challenge button, the key that opened it, and its buttons' notification.
#include "Feature/Player/Controller/Widget/PauseMenuWidget.h"

#include "../../../StageRunBehavior/StageRunTestWorld.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Feature/Arena/ArenaSpawnDirectorComponent.h"
#include "Feature/Encounter/EndlessCombatRoom.h"
#include "Feature/GameCore/StageAreaNameDataAsset.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"
#include "Kismet/GameplayStatics.h"
#include "UINavComponent.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>
#include <string>

using namespace StageRunTestTags;

namespace
{
// Opens the real pause menu through the player controller in a started test world, puts the world
// into a given run state, and reads back visibility, pause, log lines and broadcasts. World owns
// the running game; StageRun and Controller point into it and are valid after SetUp succeeds. A
// run's end can replace the controller, so a test that ends runs and goes on must look it up
// again. Open needs that controller, and StartStageRun and SpawnArenaRoom set the state that
// RefreshMenuState or GiveUpCurrentRun then acts on.
class PauseMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the first assertion: a failed one leaves SetUp and skips the test body, but
        // TearDown still runs and writes this value back.
        SavedAreaNames = GetMutableDefault<UStageRunSettings>()->AreaNameData;
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
        ASSERT_TRUE(FindController());
    }
    // The level's controller (a run's end reloads the level), with the menu class content gives it.
    bool FindController()
    {
        Controller =
            Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(World.Runs.World(), 0));
        if (Controller)
        {
            // Set on the instance found, so a controller made by a level reload needs it again;
            // that is why the lookup and this assignment stay together.
            Controller->PauseMenuClass = TSoftClassPtr<UPauseMenuWidget>(UPauseMenuWidget::StaticClass());
        }
        return Controller != nullptr;
    }
    void TearDown() override
    {
        World.Stop();
        // The setting sits on the class default object, which outlives the test, so an area asset
        // left there would reach later tests.
        GetMutableDefault<UStageRunSettings>()->AreaNameData = SavedAreaNames;
    }

    // Opens the menu as the pause input does and lets its class load.
    UPauseMenuWidget* Open()
    {
        Controller->OpenPauseMenu();
        // The menu class is a soft reference, so the widget is looked for one frame after the
        // request. The cast gives null if something else is shown, and callers assert on that.
        World.Runs.GetLoop().TickFrames(1);
        return Cast<UPauseMenuWidget>(Controller->GetShownNavWidget());
    }
    bool Paused() const { return UGameplayStatics::IsGamePaused(World.Runs.World()); }
    bool KeyDown(const FKey& Key, bool bRepeat)
    {
        // The event carries the id of the controller's own local player, so Slate routes the key
        // to the user whose menu is open. bRepeat marks the auto-repeat of a held key.
        const uint32 User = static_cast<uint32>(Controller->GetLocalPlayer()->GetControllerId());
        return FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Key, User, bRepeat));
    }
    void StartStageRun(bool bMayGiveUp)
    {
        ASSERT_TRUE(StageRun->StartRun(Main()));
        // The stage's death count decides whether the run may be given up: 1 allows it, 0 refuses
        // it. The entry is written either way, so a count from an earlier case cannot carry over.
        World.Game->GetProgressionDataRef().StageRunProgression.StageProgress.FindOrAdd(Main()).DeathCount =
            bMayGiveUp ? 1 : 0;
    }
    AEndlessCombatRoom* SpawnArenaRoom(bool bEndlessActive)
    {
        AEndlessCombatRoom* Room = World.Runs.World()->SpawnActor<AEndlessCombatRoom>();
        // An active director is what makes giving up pick the arena. With false the room merely
        // exists, which is enough for the exit-challenge button to show.
        Room->SpawnDirectorComponent->bActive = bEndlessActive;
        return Room;
    }
    static ESlateVisibility VisibilityOf(UPauseMenuWidget& Menu, const TCHAR* Name)
    {
        const UWidget* Widget = Menu.WidgetTree->FindWidget(FName(Name));
        // A name that is not in the tree reads as Visible, so a check for Collapsed or
        // HitTestInvisible fails on it instead of passing unnoticed.
        return Widget ? Widget->GetVisibility() : ESlateVisibility::Visible;
    }

    FStageRunTestWorld World;
    UStageRunSubsystem* StageRun = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    TSoftObjectPtr<UStageAreaNameDataAsset> SavedAreaNames;
};
} // namespace

TEST_F(PauseMenuTest, GivingUpEndsTheArenaRunThenTheStageRunThenTheRoguelikeRun)
{
    enum class ERun
    {
        None,
        Arena,
        // A stage run with no deaths: it is running, yet giving it up is turned down.
        StageRunRefused,
        StageRun
    };
    struct FCase
    {
        const TCHAR* Name;
        ERun Run;
        const TCHAR* Logged;
        // Stands for three things that must agree after the give-up: the menu is in the viewport,
        // the game is paused, and the menu still counts as displayed.
        bool bMenuStays;
        bool bStageRunActiveAfter;
        // The runs the give-up tells of ("" for none: nothing was running or it was refused).
        const char* GivenUp;
    };
    const FCase Cases[] = {
        {TEXT("no run"), ERun::None, TEXT("Roguelike.End"), true, false, ""},
        {TEXT("the arena's endless run"), ERun::Arena, TEXT("giving up the endless run"), false, false,
         "Arena"},
        {TEXT("a stage run that may not be given up"), ERun::StageRunRefused, TEXT("may not be given up"),
         true, true, ""},
        {TEXT("a stage run"), ERun::StageRun, TEXT("giving up the stage run"), false, false, "StageRun"},
    };
    std::string GivenUp;
    // The delegate is static and the lambda holds a reference to the local string, so the handle
    // is removed before the test ends. Kinds are appended, not assigned: a double broadcast would
    // read "ArenaArena" and fail.
    const FDelegateHandle GivenUpHandle = UPauseMenuWidget::OnAnyRunGivenUp().AddLambda(
        [&GivenUp](const UPauseMenuWidget&, FName Kind) { GivenUp += std::string(*Kind.ToString()); });
    for (const FCase& Each : Cases)
    {
        SCOPED_TRACE(Each.Name);
        // The case before may have ended a run and reloaded the level, which leaves the old
        // controller pointer stale.
        ASSERT_TRUE(FindController());
        AEndlessCombatRoom* Room = Each.Run == ERun::Arena ? SpawnArenaRoom(true) : nullptr;
        if (Each.Run == ERun::StageRun || Each.Run == ERun::StageRunRefused)
        {
            StartStageRun(Each.Run == ERun::StageRun);
        }
        UPauseMenuWidget* Menu = Open();
        ASSERT_NE(Menu, nullptr);
        EXPECT_TRUE(Menu->IsDisplayWidget());
        // Cleared after the menu is open, so the log line and the broadcast checked below can come
        // from the give-up alone.
        World.Runs.Log().Clear();
        GivenUp.clear();

        Menu->GiveUpCurrentRun();
        EXPECT_TRUE(World.Runs.Log().Contains(Each.Logged)) << *World.Runs.Log().Text();
        EXPECT_EQ(GivenUp, Each.GivenUp);
        EXPECT_EQ(Menu->IsInViewport(), Each.bMenuStays);
        EXPECT_EQ(Paused(), Each.bMenuStays) << "closing the menu resumes play";
        EXPECT_EQ(Menu->IsDisplayWidget(), Each.bMenuStays);
        EXPECT_EQ(StageRun->IsRunActive(), Each.bStageRunActiveAfter);

        // With no run or a refused one the menu is still up and the game paused; it is closed by
        // hand so the next case opens a fresh menu from unpaused play.
        if (Menu->IsInViewport())
        {
            Menu->ReturnToParent(true, 0);
            Controller->ClosePauseMenu();
        }
        // The refused run is still active here. Abandoning it does not depend on the death count,
        // and without it the next case would start on top of a running stage.
        if (StageRun->IsRunActive())
        {
            StageRun->AbandonRun();
        }
        if (Room)
        {
            Room->Destroy();
        }
        // Gives a level reload time to finish before the next case looks for its controller.
        World.Runs.GetLoop().AdvanceSeconds(1.0);
    }
    UPauseMenuWidget::OnAnyRunGivenUp().Remove(GivenUpHandle);
}

TEST_F(PauseMenuTest, TheMenuShowsTheStageAndTheAreaAndCollapsesWhatIsEmpty)
{
    UPauseMenuWidget* Menu = Open();
    ASSERT_NE(Menu, nullptr);
    EXPECT_FALSE(Menu->IsInRun());
    EXPECT_TRUE(Menu->GetBiomeName().IsEmpty());
    EXPECT_EQ(VisibilityOf(*Menu, TEXT("BiomeNameText")), ESlateVisibility::Collapsed);
    EXPECT_EQ(VisibilityOf(*Menu, TEXT("BiomeNameBackground")), ESlateVisibility::Collapsed);
    EXPECT_EQ(VisibilityOf(*Menu, TEXT("AreaNameText")), ESlateVisibility::Collapsed) << "no area asset";
    EXPECT_EQ(VisibilityOf(*Menu, TEXT("AreaNameBackground")), ESlateVisibility::Collapsed);
    EXPECT_EQ(VisibilityOf(*Menu, TEXT("ExitChallengeButton")), ESlateVisibility::Collapsed) << "no arena";

    // An asset that names another level still shows no area.
    UStageAreaNameDataAsset* Areas = NewObject<UStageAreaNameDataAsset>();
    Areas->AreaNames.Add(StageRunTestMapRef(StageRunTestMaps::Stage), FText::FromString(TEXT("Stage area")));
    GetMutableDefault<UStageRunSettings>()->AreaNameData = TSoftObjectPtr<UStageAreaNameDataAsset>(Areas);
    Menu->RefreshMenuState();
    EXPECT_TRUE(Menu->GetAreaName().IsEmpty());
    EXPECT_EQ(VisibilityOf(*Menu, TEXT("AreaNameBackground")), ESlateVisibility::Collapsed);

    // Keyed by the world that is running, so this entry matches where the one for the stage map
    // did not.
    Areas->AreaNames.Add(TSoftObjectPtr<UWorld>(World.Runs.World()), FText::FromString(TEXT("The hub")));
    // No deaths, so this one run serves both the biome name checks and the collapsed give-up
    // button.
    StartStageRun(false);
    AEndlessCombatRoom* Room = SpawnArenaRoom(false);
    Menu->RefreshMenuState();
    EXPECT_TRUE(Menu->IsInRun());
    StageDefinition Stage;
    ASSERT_TRUE(StageRun->FindStageDefinition(Main(), Stage));
    EXPECT_TRUE(Menu->GetBiomeName().EqualTo(Stage.DisplayName));
    EXPECT_EQ(Menu->BiomeNameText->GetText().ToString(), Stage.DisplayName.ToString());
    // The expected name comes from the stage's definition, so the background is checked by the
    // same rule as in the menu: collapsed for an empty name, shown but not clickable otherwise.
    EXPECT_EQ(VisibilityOf(*Menu, TEXT("BiomeNameBackground")),
              Stage.DisplayName.IsEmpty() ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Menu->AreaNameText->GetText().ToString(), TEXT("The hub"));
    EXPECT_EQ(VisibilityOf(*Menu, TEXT("AreaNameBackground")), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(VisibilityOf(*Menu, TEXT("WB_PauseMenuButton_GiveUp")), ESlateVisibility::Collapsed)
        << "a stage run that may not be given up";
    // The director is inactive, so the button depends on an unfinished room and not on a running
    // endless fight.
    EXPECT_EQ(VisibilityOf(*Menu, TEXT("ExitChallengeButton")), ESlateVisibility::Visible);

    // The room is still in the level; the flag alone has to take the button away.
    Room->bRunFinished = true;
    Menu->RefreshMenuState();
    EXPECT_EQ(VisibilityOf(*Menu, TEXT("ExitChallengeButton")), ESlateVisibility::Collapsed)
        << "the arena run has ended";
    StageRun->AbandonRun();
}

TEST_F(PauseMenuTest, TheKeyThatOpenedTheMenuDoesNotCloseItUntilPressedAgain)
{
    // Pressed before the menu exists, as in play, so the key is already down when the menu opens
    // and the next events are its repeats.
    KeyDown(EKeys::Escape, false);
    UPauseMenuWidget* Menu = Open();
    ASSERT_NE(Menu, nullptr);
    KeyDown(EKeys::Escape, true);
    KeyDown(EKeys::Escape, true);
    EXPECT_TRUE(Menu->IsInViewport()) << "the held key's repeats";
    EXPECT_TRUE(Paused());

    // The release ends the hold; the press after it is a new one and may close the menu.
    FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(EKeys::Escape, 0));
    KeyDown(EKeys::Escape, false);
    EXPECT_FALSE(Menu->IsInViewport()) << "a new press backs out of the menu";
    EXPECT_FALSE(Menu->IsDisplayWidget());
    EXPECT_FALSE(Paused()) << "backing out resumes play";
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
}

TEST_F(PauseMenuTest, AButtonShowsItsNotificationIconOnlyWhenAsked)
{
    UPauseMenuButtonWidget* Button = NewObject<UPauseMenuButtonWidget>();
    // A bare button has no layout to bind its icon from, so the image is assigned directly.
    // Hidden, unlike Collapsed, keeps the icon's space, so the button does not change size.
    UImage* Icon = NewObject<UImage>(Button);
    Button->NotificationIcon = Icon;
    Button->SetShowNotification(true);
    EXPECT_EQ(Icon->GetVisibility(), ESlateVisibility::HitTestInvisible);
    Button->SetShowNotification(false);
    EXPECT_EQ(Icon->GetVisibility(), ESlateVisibility::Hidden);
}

// The basic pause menu and dialog over play: the pause menu's buttons, Options showing the settings
// screen above it, Resume back to play, and Main Menu asking first: cancelled, the pause menu stays;
// confirmed, play resumes and the game leaves for the main-menu level. Every answer is told once with
// its title's key.
#include "Feature/FrontEnd/Basic/MenuBasicWidgets.h"

#include "../../StageRunBehavior/StageRunTestWorld.h"
#include "Blueprint/WidgetTree.h"
#include "Components/TextBlock.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UINavComponent.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
class MenuBasicWidgetsTest : public ::testing::Test
{
protected:
    // The dialog class and the main-menu level live in class default objects shared by the whole
    // process, so their old values are kept for TearDown. They are set before World.Start, so the
    // run begins with them.
    void SetUp() override
    {
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        SavedDialogClass = Config->ConfirmationDialogClass;
        Config->ConfirmationDialogClass = UConfirmationDialogBasicWidget::StaticClass();
        SavedMainMenuLevel = GetMutableDefault<UStageRunSettings>()->MainMenuLevel;
        GetMutableDefault<UStageRunSettings>()->MainMenuLevel = StageRunTestMapRef(StageRunTestMaps::Stage);
        AnsweredHandle = UConfirmationDialog::OnAnyAnswered().AddLambda(
            [this](const UConfirmationDialog& Dialog, bool bConfirmed)
            {
                // The key identifies the dialog whatever text is displayed, and a title without a
                // key is logged with an empty one. A refused main-menu question gives
                // "MainMenuTitle no".
                const TOptional<FString> Key = FTextInspector::GetKey(Dialog.GetTitleText());
                Answers.push_back(std::string(Key.IsSet() ? **Key : TEXT("")) +
                                  (bConfirmed ? " yes" : " no"));
            });
        ASSERT_TRUE(World.Start());
        Controller =
            Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(World.Runs.World(), 0));
        ASSERT_NE(Controller, nullptr);
        Controller->PauseMenuClass = TSoftClassPtr<UPauseMenuWidget>(UPauseMenuBasicWidget::StaticClass());
    }
    // The world stops while the test's settings are still in force. The static delegate outlives
    // the fixture, so the lambda that captured it has to go.
    void TearDown() override
    {
        World.Stop();
        UConfirmationDialog::OnAnyAnswered().Remove(AnsweredHandle);
        GetMutableDefault<UConfigGame>()->ConfirmationDialogClass = SavedDialogClass;
        GetMutableDefault<UStageRunSettings>()->MainMenuLevel = SavedMainMenuLevel;
    }

    // Ticks one frame after opening before asking for the shown widget. Null comes back if
    // something other than the basic pause menu is shown.
    UPauseMenuBasicWidget* Open()
    {
        Controller->OpenPauseMenu();
        World.Runs.GetLoop().TickFrames(1);
        return Cast<UPauseMenuBasicWidget>(Controller->GetShownNavWidget());
    }
    // Fires the click delegate directly, without pointer or focus. ASSERT_NE returns from this
    // function only, so after a missing button the calling test carries on.
    static void Click(UUserWidget& Menu, const TCHAR* Name)
    {
        auto* Button = Cast<UUINavComponent>(Menu.GetWidgetFromName(FName(Name)));
        ASSERT_NE(Button, nullptr) << Name;
        Button->OnClicked.Broadcast();
    }
    bool Paused() const { return UGameplayStatics::IsGamePaused(World.Runs.World()); }

    FStageRunTestWorld World;
    AControllerPlayerBase* Controller = nullptr;
    TSubclassOf<UObject> SavedDialogClass;
    TSoftObjectPtr<UWorld> SavedMainMenuLevel;
    FDelegateHandle AnsweredHandle;
    // "MainMenuTitle no": each answer with its dialog's title key.
    std::vector<std::string> Answers;
};
} // namespace

TEST_F(MenuBasicWidgetsTest, ThePauseMenuResumesAndAsksBeforeLeavingForTheMainMenu)
{
    UPauseMenuBasicWidget* Menu = Open();
    ASSERT_NE(Menu, nullptr);
    for (const TCHAR* Name : {TEXT("ResumeButton"), TEXT("OptionsButton"), TEXT("WB_PauseMenuButton_GiveUp"),
                              TEXT("MainMenuButton"), TEXT("ExitChallengeButton")})
    {
        EXPECT_NE(Menu->WidgetTree->FindWidget(FName(Name)), nullptr) << Name;
    }
    Click(*Menu, TEXT("OptionsButton"));
    // The settings screen is tracked apart, through its own GetShown, so the controller keeps
    // naming the pause menu as its shown widget.
    UWidgetGameSettings* Settings = UWidgetGameSettings::GetShown();
    ASSERT_NE(Settings, nullptr) << "no menu of its own: Options shows the settings screen";
    EXPECT_EQ(Controller->GetShownNavWidget(), Menu) << "the pause menu stays underneath";
    Settings->OnButtonCancelClicked();
    EXPECT_EQ(UWidgetGameSettings::GetShown(), nullptr);
    Click(*Menu, TEXT("ResumeButton"));
    EXPECT_FALSE(Menu->IsInViewport());
    EXPECT_FALSE(Paused()) << "Resume goes back to play";
    World.Runs.GetLoop().AdvanceSeconds(1.0);

    Menu = Open();
    ASSERT_NE(Menu, nullptr);
    Click(*Menu, TEXT("MainMenuButton"));
    // The question takes the pause menu's place as the shown widget and hands it back when
    // cancelled, which is why the same Menu pointer serves for the second try.
    auto* Dialog = Cast<UConfirmationDialogBasicWidget>(Controller->GetShownNavWidget());
    ASSERT_NE(Dialog, nullptr);
    const auto* Title = Cast<UTextBlock>(Dialog->GetWidgetFromName(FName(TEXT("TitleText"))));
    ASSERT_NE(Title, nullptr);
    EXPECT_EQ(Title->GetText().ToString(), TEXT("Main Menu?"));
    Click(*Dialog, TEXT("CancelButton"));
    EXPECT_EQ(Controller->GetShownNavWidget(), Menu) << "cancelled, the pause menu is back";
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(GEngine->HasPendingTravel());

    Click(*Menu, TEXT("MainMenuButton"));
    Dialog = Cast<UConfirmationDialogBasicWidget>(Controller->GetShownNavWidget());
    ASSERT_NE(Dialog, nullptr);
    Click(*Dialog, TEXT("ConfirmButton"));
    EXPECT_FALSE(Menu->IsInViewport());
    EXPECT_FALSE(Paused());
    // Fatal, since the next check reads the pending URL. The name is searched for within it
    // because the URL may hold more than the map's name; it belongs to the level put in place by
    // SetUp.
    ASSERT_TRUE(GEngine->HasPendingTravel());
    EXPECT_NE(GEngine->GetPendingTravelURL().Find(TEXT("StageRunTestWorld_Stage")), INDEX_NONE)
        << *GEngine->GetPendingTravelURL();
    // One entry per answer: closing the dialog after a click must not add a second "no".
    EXPECT_EQ(Answers, (std::vector<std::string>{"MainMenuTitle no", "MainMenuTitle yes"}));
    // Lets the engine take up the pending travel before TearDown stops the world.
    World.Runs.GetLoop().TickFrames(2);
}

TEST_F(MenuBasicWidgetsTest, TheDialogsReturnInputAnswersNoOnce)
{
    UPauseMenuBasicWidget* Menu = Open();
    ASSERT_NE(Menu, nullptr);
    Click(*Menu, TEXT("MainMenuButton"));
    auto* Dialog = Cast<UConfirmationDialogBasicWidget>(Controller->GetShownNavWidget());
    ASSERT_NE(Dialog, nullptr);
    // The return input must count as a refusal, so it leads back to the pause menu, logs a single
    // "no" and starts no travel.
    Dialog->OnReturn();
    EXPECT_EQ(Controller->GetShownNavWidget(), Menu);
    EXPECT_EQ(Answers, (std::vector<std::string>{"MainMenuTitle no"}));
    EXPECT_FALSE(GEngine->HasPendingTravel());
}

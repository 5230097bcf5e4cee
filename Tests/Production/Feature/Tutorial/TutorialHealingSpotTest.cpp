// The healing spot's tutorial skill menu: opened through the player controller once its class has
// loaded, paused only when a menu was made, closed by the menu.
#include "Feature/Tutorial/TutorialHealingSpot.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Engine/World.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Tutorial/TutorialSkillMenuUI.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class ARecordingHealingSpot : public ATutorialHealingSpot
{
    DECLARE_CLASS(ARecordingHealingSpot, ATutorialHealingSpot)
protected:
    void OnOpenTutorialWidgetEvent_Implementation() override
    {
        FTestScope::Get().Events().Add(TEXT("Spot:Open"));
    }
    void OnCloseTutorialWidgetEvent_Implementation() override
    {
        FTestScope::Get().Events().Add(TEXT("Spot:Close"));
    }
};

class UNotATutorialMenu : public USkillMenuUI
{
    DECLARE_CLASS(UNotATutorialMenu, USkillMenuUI)
};

class TutorialHealingSpotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Spot = Runs.World()->SpawnActor<ARecordingHealingSpot>();
        ASSERT_NE(Spot, nullptr);
        FTestScope::Get().Events().Reset();
    }
    bool IsPaused() const { return UGameplayStatics::IsGamePaused(Runs.World()); }

    FGameRuns Runs;
    AControllerPlayerBase* Controller = nullptr;
    ARecordingHealingSpot* Spot = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ARecordingHealingSpot, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UNotATutorialMenu, "/Script/ProductionTests") {}

TEST_F(TutorialHealingSpotTest, TheMenuOpensPausedAndItsCloseGivesPlayBack)
{
    Spot->TutorialSkillClass = UTutorialSkillMenuUI::StaticClass();
    Spot->OpenTutorialWidget(Controller);
    EXPECT_FALSE(IsPaused()) << "nothing happens before the class has loaded";
    Runs.GetLoop().TickFrames(1);
    UTutorialSkillMenuUI* Menu = Spot->TutorialSkillSwitcherWidget;
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Controller->GetShownNavWidget(), Menu);
    EXPECT_TRUE(IsPaused());
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::UIMode);

    Menu->OnTutorialComplete();
    EXPECT_EQ(Spot->TutorialSkillSwitcherWidget, nullptr);
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
    EXPECT_EQ(FTestScope::Get().Events().Events, TArray<FString>({TEXT("Spot:Open"), TEXT("Spot:Close")}));
}

TEST_F(TutorialHealingSpotTest, ASpotWithAWrongClassStaysUnpausedButStillRaisesItsEvent)
{
    Spot->TutorialSkillClass = UNotATutorialMenu::StaticClass();
    Spot->OpenTutorialWidget(Controller);
    Runs.GetLoop().TickFrames(1);
    EXPECT_EQ(Spot->TutorialSkillSwitcherWidget, nullptr);
    EXPECT_EQ(Controller->GetShownNavWidget(), nullptr);
    EXPECT_FALSE(IsPaused()) << "no menu to close, so no pause";
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
    EXPECT_EQ(FTestScope::Get().Events().Events, TArray<FString>({TEXT("Spot:Open")}));
}

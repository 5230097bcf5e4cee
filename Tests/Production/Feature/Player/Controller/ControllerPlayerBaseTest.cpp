#include "Feature/Player/Controller/ControllerPlayerBase.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

TEST(ControllerPlayerBase, PauseMenuOpensOnceUntilItsGuardTimeHasPassed)
{
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
    AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
    ASSERT_NE(Controller, nullptr);

    Controller->OpenPauseMenu();
    EXPECT_TRUE(Controller->IsPauseMenuOpening());
    EXPECT_TRUE(UGameplayStatics::IsGamePaused(Controller));
    EXPECT_EQ(Controller->GetInputModeKind(), EInputModeKind::UIOnly);
    EXPECT_FALSE(Controller->bShowMouseCursor);

    // Game time stands while paused: the guard only runs out once play resumes.
    Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    Runs.GetLoop().AdvanceSeconds(AControllerPlayerBase::PauseMenuReopenGuardSeconds * 0.5);
    EXPECT_TRUE(Controller->IsPauseMenuOpening());
    Runs.GetLoop().AdvanceSeconds(AControllerPlayerBase::PauseMenuReopenGuardSeconds);
    EXPECT_FALSE(Controller->IsPauseMenuOpening());
}

TEST(ControllerPlayerBase, InputModeSwitchesCursorAndPauseTogether)
{
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
    AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
    ASSERT_NE(Controller, nullptr);

    Controller->SetPlayerInputMode(EGameInputMode::GameAndUIMode, true, true);
    EXPECT_EQ(Controller->GetInputModeKind(), EInputModeKind::GameAndUI);
    EXPECT_TRUE(Controller->bShowMouseCursor);
    EXPECT_TRUE(UGameplayStatics::IsGamePaused(Controller));
    Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    EXPECT_EQ(Controller->GetInputModeKind(), EInputModeKind::GameOnly);
    EXPECT_FALSE(UGameplayStatics::IsGamePaused(Controller));
}

// The player HUD's basic layout: its two gauges drawn from the gauge events (from the player's hit
// points when it appears) and its low-health line. The boss HUD's is tested with the boss HUD.
#include "Feature/Player/Controller/Widget/Basic/HUDBasicWidgets.h"

#include "../../../../GameCore/GameCoreTestSupport.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

namespace
{
TEST(HUDBasicWidgetsTest, ThePlayerGaugesStartAtItsHitPointsFollowAHitAndShowLowHealth)
{
    FGameRuns Game;
    GameCoreTestMaps::Register();
    ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
    APlayerController* PC = UGameplayStatics::GetPlayerController(Game.World(), 0);
    ACharacterPlayerBase* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    Player->GetCharacterMovement()->GravityScale = 0.0f;
    Player->HitPoint.MaxValue = 100.0f;
    Player->HitPoint.Value = 80.0f;
    auto* HUD = CreateWidget<UWidgetPlayerHUDBasic>(PC, UWidgetPlayerHUDBasic::StaticClass());
    ASSERT_NE(HUD, nullptr);
    auto* Bar = Cast<UWidgetPlayerHealthBarBasic>(HUD->HealthBar);
    ASSERT_NE(Bar, nullptr);
    ASSERT_NE(Bar->HitPointGauge, nullptr);
    ASSERT_NE(Bar->HitPointDelayGauge, nullptr);
    ASSERT_NE(Bar->LowHealthText, nullptr);
    HUD->AddToViewport();
    FControllableCharacterServices::OnPlayerCharacterInitialized().Broadcast(Player);
    Game.GetLoop().AdvanceSeconds(0.1);
    EXPECT_FLOAT_EQ(Bar->HitPointGauge->GetPercent(), 0.8f) << "the player's hit points, not an empty bar";
    EXPECT_FLOAT_EQ(Bar->HitPointDelayGauge->GetPercent(), 0.8f);
    EXPECT_EQ(Bar->LowHealthText->GetVisibility(), ESlateVisibility::Hidden);

    // A hit from 80 to 20: the main gauge gets there in 0.5 s, the delayed one in 1.25 s.
    Player->SetHitPoint(20.0f);
    Game.GetLoop().AdvanceSeconds(0.25);
    EXPECT_NEAR(Bar->HitPointGauge->GetPercent(), 0.5f, 0.02f);
    EXPECT_NEAR(Bar->HitPointDelayGauge->GetPercent(), 0.68f, 0.02f);
    Game.GetLoop().AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(Bar->HitPointGauge->GetPercent(), 0.2f);
    EXPECT_GT(Bar->HitPointDelayGauge->GetPercent(), 0.3f);
    Game.GetLoop().AdvanceSeconds(0.75);
    EXPECT_FLOAT_EQ(Bar->HitPointDelayGauge->GetPercent(), 0.2f);

    // The controller passes the hit points on: a quarter is low, above it is not.
    for (const auto& [Current, Shown] :
         {std::pair{25.0f, ESlateVisibility::HitTestInvisible}, std::pair{26.0f, ESlateVisibility::Hidden},
          std::pair{25.0f, ESlateVisibility::HitTestInvisible}})
    {
        HUD->UpdateHealth(Current, 100.0f, false);
        EXPECT_EQ(Bar->LowHealthText->GetVisibility(), Shown) << Current;
    }
}

} // namespace

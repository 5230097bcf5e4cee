#include "Feature/Execution/PlayerExecutionStrikeComponent.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

TEST(PlayerExecutionStrike, ThePlayersStrikeTargetIsGoneWithItsEnemyAndTheComponentNeverTicksUnasked)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ACharacterPlayerBase* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ACharacterBase* Enemy = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_TRUE(Player && Enemy);
    UPlayerExecutionStrikeComponent* Strike = Player->GetExecutionStrikeComponent();
    ASSERT_NE(Strike, nullptr);
    EXPECT_FALSE(Strike->IsComponentTickEnabled());
    Strike->SetTarget(Enemy);
    EXPECT_EQ(Strike->GetTarget(), Enemy);
    Enemy->Destroy();
    EXPECT_FALSE(Strike->HasTarget());
    EXPECT_EQ(Strike->GetTarget(), nullptr);
}

/*
 * Spawns a plain player and checks that it carries its ignite, combo counter and targeting
 * components under their expected names. Ignite stacks are added through the player and read back
 * from the component's own counter, which shows that the player passes the call on.
 */
#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"

#include "Engine/World.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

TEST(PlayerIgniteStacks, ThePlayerAddsStacksThroughItsComponentUpToTheMaximum)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    auto* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    ASSERT_NE(Player->IgniteSkillComponent, nullptr);
    EXPECT_EQ(Player->IgniteSkillComponent->GetName(), FString(TEXT("IgniteSkillComponent")));
    // A reference, so each check in the loop reads the live counter.
    IntegerVariable& Stacks = Player->IgniteSkillComponent->StacksCount;
    Stacks.SetMaxValue(3);

    // The steps build on each other with a maximum of 3: 0 + 2 = 2, adding 0 or -4 changes
    // nothing, and 2 + 5 is cut to 3.
    const std::pair<int32, int32> Steps[] = {{2, 2}, {0, 2}, {-4, 2}, {5, 3}};
    for (const auto& [Count, Expected] : Steps)
    {
        Player->AddIgniteStacks(Count);
        EXPECT_EQ(Stacks.Value, Expected) << "after adding " << Count;
    }
}

TEST(PlayerIgniteStacks, ThePlayerCarriesItsCombatServiceComponents)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    auto* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    ASSERT_NE(Player->ComboCounterComponent, nullptr);
    EXPECT_EQ(Player->ComboCounterComponent->GetName(), FString(TEXT("ComboCounterComponent")));
    ASSERT_NE(Player->TargetedByEnemiesComponent, nullptr);
    EXPECT_EQ(Player->TargetedByEnemiesComponent->GetName(), FString(TEXT("TargetedByEnemiesComponent")));
}

#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Enemy/CharacterAIBase.h"

#include "BehaviorTree/BehaviorTree.h"
#include "Engine/World.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_SpawnInstance_Type, "Test.SpawnInstance.Type");

namespace
{
class ASpawnInstanceTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ASpawnInstanceTestEnemy, ACharacterAIBase)
};
} // namespace

IMPLEMENT_CLASS(ASpawnInstanceTestEnemy, "/Script/ProductionTests") {}

TEST(SpawnInstanceCharacterAI, ASpawnerMadeFromAnEnemyDescribesItAsItIsNow)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    auto* Enemy = Game.World()->SpawnActor<ASpawnInstanceTestEnemy>();
    ASSERT_NE(Enemy, nullptr);
    UBehaviorTree* Tree = NewObject<UBehaviorTree>();
    // Values that differ from the spawner's defaults and from the class's.
    Enemy->CharacterConfigID = FName(TEXT("Spearman"));
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::SmallShield;
    Enemy->WeaponTypeRightHanded = EAIWeaponType::Spear;
    Enemy->CharacterTypes.AddTag(TAG_Test_SpawnInstance_Type);
    Enemy->EnemyRank = EEnemyRank::Elite;
    Enemy->Behavior = Tree;
    Enemy->CharacterUniqueID = FName(TEXT("Room1_Spearman"));

    USpawnInstanceCharacterAI* Spawner =
        USpawnInstanceCharacterAI::CreateSpawnInstanceFromCharacter(Enemy, Enemy);
    ASSERT_NE(Spawner, nullptr);
    EXPECT_EQ(Spawner->GetOuter(), Enemy);
    EXPECT_EQ(Spawner->CharacterAIClass.Get(), ASpawnInstanceTestEnemy::StaticClass());
    EXPECT_EQ(Spawner->CharacterConfig, FName(TEXT("Spearman")));
    EXPECT_EQ(Spawner->WeaponTypeLeftHanded, EAIWeaponType::SmallShield);
    EXPECT_EQ(Spawner->WeaponTypeRightHanded, EAIWeaponType::Spear);
    EXPECT_TRUE(Spawner->CharacterTypes.HasTagExact(TAG_Test_SpawnInstance_Type));
    EXPECT_TRUE(Spawner->bOverrideEnemyRank);
    EXPECT_EQ(Spawner->EnemyRank, EEnemyRank::Elite);
    EXPECT_EQ(Spawner->BT.Get(), Tree);
    EXPECT_EQ(Spawner->CharacterUniqueID, FName(TEXT("Room1_Spearman")));

    EXPECT_EQ(USpawnInstanceCharacterAI::CreateSpawnInstanceFromCharacter(Enemy, nullptr), nullptr);
}

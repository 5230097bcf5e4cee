#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Enemy/CharacterAIBase.h"

#include "BehaviorTree/BehaviorTree.h"
#include "Engine/World.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/SoftObjectPath.h"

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

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Spawner_Class, "Test.SpawnInstance.ClassType");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Spawner_Mode, "Test.SpawnInstance.Mode");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Spawner_ClassMode, "Test.SpawnInstance.ClassMode");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Spawner_Subtree, "Test.SpawnInstance.Subtree");

// A plain game character class a pool can hold but that is no enemy.
class ASpawnInstanceTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(ASpawnInstanceTestCharacter, ACharacterBase)
};

// A pool that hands out plain characters whatever enemy class it is asked for.
class ANonEnemyPool : public ACharacterPoolActor
{
    DECLARE_CLASS(ANonEnemyPool, ACharacterPoolActor)
public:
    ACharacter* SpawnPoolCharacterDeferred(TSubclassOf<ACharacter> RequestCharacter,
                                           const FTransform& Transform) override
    {
        (void)RequestCharacter;
        return Super::SpawnPoolCharacterDeferred(ASpawnInstanceTestCharacter::StaticClass(), Transform);
    }
};

// The spawner's enemy class as content makes it: its own row, rank, tree, unique identifier,
// subtree overrides and AI modes; its initial configuration writes to the event log.
struct FConfiguredEnemyClass
{
    UBehaviorTree* ClassTree = NewObject<UBehaviorTree>();
    UBehaviorTree* ClassSubtree = NewObject<UBehaviorTree>();
    UClass* Class = nullptr;

    FConfiguredEnemyClass()
    {
        FGeneratedClassBuilder Builder(ASpawnInstanceTestEnemy::StaticClass(), TEXT("BP_SpawnerTestEnemy_C"));
        Builder.SetDefault<FName>(TEXT("CharacterConfigID"), FName(TEXT("ClassRow")));
        Builder.SetDefault<FName>(TEXT("CharacterUniqueID"), FName(TEXT("ClassUniqueID")));
        Builder.SetDefault<EEnemyRank>(TEXT("EnemyRank"), EEnemyRank::Captain);
        Builder.SetDefault<UBehaviorTree*>(TEXT("Behavior"), ClassTree);
        Builder.SetDefault<TMap<FGameplayTag, UBehaviorTree*>>(
            TEXT("CommonBehaviorSubtreeOverrideMap"),
            TMap<FGameplayTag, UBehaviorTree*>{{TAG_Test_Spawner_Subtree, ClassSubtree}});
        FGameplayTagContainer Modes;
        Modes.AddTag(TAG_Test_Spawner_ClassMode);
        Builder.SetDefault<FGameplayTagContainer>(TEXT("AiModeContainer"), Modes);
        Builder.Override(TEXT("OnInitialConfig"),
                         [](ACharacterBase* Self)
                         {
                             FTestScope::Get().Events().Add(FString::Printf(
                                 TEXT("OnInitialConfig %s"), *Self->CharacterConfigID.ToString()));
                         });
        Class = Builder.Finish();
    }
};

class SpawnInstanceCharacterAISpawnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        ASSERT_NE(Enemy.Class, nullptr);
        Pool = Game.World()->SpawnActor<ACharacterPoolActor>();
        Pool->PrewarmPool(Enemy.Class, 1);
        Spawner = NewObject<USpawnInstanceCharacterAI>();
        Spawner->CharacterAIClass = Enemy.Class;
        Game.Events().Reset();
    }

    FEngineTestFixture Game;
    FConfiguredEnemyClass Enemy;
    ACharacterPoolActor* Pool = nullptr;
    USpawnInstanceCharacterAI* Spawner = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ASpawnInstanceTestCharacter, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ANonEnemyPool, "/Script/ProductionTests") {}

TEST_F(SpawnInstanceCharacterAISpawnTest, WeaponsAndTypesAlwaysGoOverTheOtherValuesOnlyWhenOverriddenOrSet)
{
    Spawner->WeaponTypeLeftHanded = EAIWeaponType::Shield;
    Spawner->WeaponTypeRightHanded = EAIWeaponType::Spear;
    Spawner->CharacterTypes.AddTag(TAG_Test_SpawnInstance_Type);
    Spawner->EnemyRank = EEnemyRank::Boss;
    Spawner->CommonBehaviorSubtreeOverrideMap.Add(TAG_Test_Spawner_Subtree, nullptr);
    Spawner->AIModeContainer.AddTag(TAG_Test_Spawner_Mode);
    const FTransform There(FVector(50.0, 0.0, 0.0));

    // Nothing overridden, nothing set: the class's values, but the spawner's hands and types.
    auto* Plain = Cast<ACharacterAIBase>(Spawner->SpawnCharacter(Pool, There));
    ASSERT_NE(Plain, nullptr);
    EXPECT_EQ(Plain->WeaponTypeLeftHanded, EAIWeaponType::Shield) << "bOverrideWeaponType is not consulted";
    EXPECT_EQ(Plain->WeaponTypeRightHanded, EAIWeaponType::Spear);
    EXPECT_TRUE(Plain->CharacterTypes.HasTagExact(TAG_Test_SpawnInstance_Type))
        << "bOverrideCharacterTypes neither";
    EXPECT_EQ(Plain->EnemyRank, EEnemyRank::Captain);
    EXPECT_EQ(Plain->GetCommonBehaviorSubtreeOverrideMap().FindRef(TAG_Test_Spawner_Subtree),
              Enemy.ClassSubtree);
    EXPECT_TRUE(Plain->AiModeContainer.HasTagExact(TAG_Test_Spawner_ClassMode));
    EXPECT_EQ(Plain->CharacterConfigID, FName(TEXT("ClassRow")));
    EXPECT_EQ(Plain->Behavior, Enemy.ClassTree);
    EXPECT_EQ(Plain->CharacterUniqueID, FName(TEXT("ClassUniqueID")));
    EXPECT_TRUE(Plain->bSpawnedBySpawner);
    EXPECT_TRUE(Plain->bAIControlEnabled) << "finished and handed out";
    EXPECT_TRUE(Plain->GetActorLocation().Equals(There.GetLocation()));
    EXPECT_EQ(Game.Events().Events, TArray<FString>({TEXT("OnInitialConfig ClassRow")}));

    // Everything overridden and set: the spawner's values.
    Game.Events().Reset();
    UBehaviorTree* SpawnerTree = NewObject<UBehaviorTree>();
    Spawner->bOverrideEnemyRank = true;
    Spawner->bOverrideCommonBehaviorSubtreeOverrideMap = true;
    Spawner->bOverrideAIMode = true;
    Spawner->CharacterConfig = FName(TEXT("SpawnerRow"));
    Spawner->BT = SpawnerTree;
    Spawner->CharacterUniqueID = FName(TEXT("SpawnerUniqueID"));
    auto* Overridden = Cast<ACharacterAIBase>(Spawner->SpawnCharacter(Pool, There));
    ASSERT_NE(Overridden, nullptr);
    EXPECT_NE(Overridden, Plain) << "the first is still in play";
    EXPECT_EQ(Overridden->EnemyRank, EEnemyRank::Boss);
    EXPECT_TRUE(Overridden->GetCommonBehaviorSubtreeOverrideMap().Contains(TAG_Test_Spawner_Subtree));
    EXPECT_EQ(Overridden->GetCommonBehaviorSubtreeOverrideMap().FindRef(TAG_Test_Spawner_Subtree), nullptr);
    EXPECT_TRUE(Overridden->AiModeContainer.HasTagExact(TAG_Test_Spawner_Mode));
    EXPECT_FALSE(Overridden->AiModeContainer.HasTagExact(TAG_Test_Spawner_ClassMode));
    EXPECT_EQ(Overridden->CharacterConfigID, FName(TEXT("SpawnerRow")));
    EXPECT_EQ(Overridden->Behavior, SpawnerTree);
    EXPECT_EQ(Overridden->CharacterUniqueID, FName(TEXT("SpawnerUniqueID")));
    EXPECT_TRUE(Game.Events().Contains(TEXT("OnInitialConfig SpawnerRow")));

    // A tree that is not loaded falls back to the class's.
    Spawner->BT = TSoftObjectPtr<UBehaviorTree>(FSoftObjectPath(TEXT("/Game/AI/BT_NotLoaded.BT_NotLoaded")));
    auto* Unloaded = Cast<ACharacterAIBase>(Spawner->SpawnCharacter(Pool, There));
    ASSERT_NE(Unloaded, nullptr);
    EXPECT_EQ(Unloaded->Behavior, Enemy.ClassTree);
}

TEST_F(SpawnInstanceCharacterAISpawnTest, NoPoolOrAClassThePoolWasNotPreparedForSpawnsNothing)
{
    EXPECT_EQ(Spawner->SpawnCharacter(nullptr, FTransform::Identity), nullptr);
    Spawner->CharacterAIClass = ASpawnInstanceTestEnemy::StaticClass();
    EXPECT_EQ(Spawner->SpawnCharacter(Pool, FTransform::Identity), nullptr);
    EXPECT_TRUE(Game.Events().Events.IsEmpty());
}

TEST_F(SpawnInstanceCharacterAISpawnTest, ACharacterThatIsNotAnEnemyIsFinishedAndSwitchedOffAgain)
{
    auto* OddPool = Game.World()->SpawnActor<ANonEnemyPool>();
    ASSERT_NE(OddPool, nullptr);
    OddPool->PrewarmPool(ASpawnInstanceTestCharacter::StaticClass(), 1);
    OddPool->PrewarmPool(Enemy.Class, 1);
    ASSERT_NE(OddPool->SpawnPoolCharacter(ASpawnInstanceTestCharacter::StaticClass(), FVector::ZeroVector,
                                          FRotator::ZeroRotator),
              nullptr);

    // Every plain character is in play: the draw grows one that would stay unfinished.
    EXPECT_EQ(Spawner->SpawnCharacter(OddPool, FTransform::Identity), nullptr);
    const TArray<TWeakObjectPtr<ACharacter>>& Plain =
        OddPool->PoolActors.FindChecked(ASpawnInstanceTestCharacter::StaticClass()).Object;
    ASSERT_EQ(Plain.Num(), 2);
    auto* Grown = Cast<ACharacterBase>(Plain[1].Get());
    ASSERT_NE(Grown, nullptr);
    EXPECT_FALSE(Grown->bPendingPoolSpawn);
    EXPECT_TRUE(Grown->HasActorBegunPlay());
    EXPECT_FALSE(Grown->bAIControlEnabled);
    EXPECT_TRUE(Grown->IsHidden());
    EXPECT_TRUE(Game.Log().Contains("is not an enemy; it goes back to the pool"));

    // So the next draw can hand it out.
    EXPECT_EQ(
        OddPool->SpawnPoolCharacterDeferred(ASpawnInstanceTestCharacter::StaticClass(), FTransform::Identity),
        Grown);
}

TEST_F(SpawnInstanceCharacterAISpawnTest, WithoutAPoolTheEnemyIsConfiguredBeforeItBeginsPlay)
{
    Spawner->CharacterConfig = FName(TEXT("SpawnerRow"));
    EXPECT_EQ(Spawner->SpawnCharacterWithoutPool(nullptr, FTransform::Identity), nullptr);
    const FTransform There(FRotator::ZeroRotator, FVector(0.0, 80.0, 0.0), FVector(2.0));
    auto* Spawned = Cast<ACharacterAIBase>(Spawner->SpawnCharacterWithoutPool(Game.World(), There));
    ASSERT_NE(Spawned, nullptr);
    EXPECT_TRUE(Spawned->HasActorBegunPlay());
    EXPECT_TRUE(Spawned->GetActorLocation().Equals(There.GetLocation()));
    EXPECT_TRUE(Spawned->GetActorScale3D().Equals(FVector(2.0)));
    EXPECT_FALSE(Spawned->bAIControlEnabled) << "no pool hands it out";
    // The spawner's configuration, then the begin play's, both with the spawner's row.
    EXPECT_EQ(Game.Events().Events,
              TArray<FString>({TEXT("OnInitialConfig SpawnerRow"), TEXT("OnInitialConfig SpawnerRow")}));
}

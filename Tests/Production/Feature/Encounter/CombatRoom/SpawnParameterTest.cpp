/*
 * Checks two ways in which the spawner of a SpawnParameter is set: built from a character class,
 * and replaced by a loop's boss class. ALoopBossEnemy sets its rank and weapons in its
 * constructor, so the first test can read them back from the built spawner, and the second uses it
 * as the boss class. Spawner makes the entries that the loop settings accept, rewrite or refuse.
 */
#include "Feature/Encounter/CombatRoom/SpawnParameter.h"

#include "Animation/AnimMontage.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "GameplayTagContainer.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// The boss a loop brings in: a boss by rank, with its own weapons.
class ALoopBossEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ALoopBossEnemy, ACharacterAIBase)
public:
    ALoopBossEnemy()
    {
        EnemyRank = EEnemyRank::Boss;
        WeaponTypeLeftHanded = EAIWeaponType::Sword;
        WeaponTypeRightHanded = EAIWeaponType::Hand;
    }
};
IMPLEMENT_CLASS(ALoopBossEnemy, "/Script/ProductionTests") {}

namespace
{
// Stores Rank even when bOverrideRank is false, so that a case can show a stored rank without its
// flag.
USpawnInstanceCharacterAI* Spawner(UClass* Class, bool bOverrideRank, EEnemyRank Rank)
{
    USpawnInstanceCharacterAI* Instance = NewObject<USpawnInstanceCharacterAI>();
    Instance->CharacterAIClass = Class;
    Instance->bOverrideEnemyRank = bOverrideRank;
    Instance->EnemyRank = Rank;
    return Instance;
}

TEST(SpawnParameter, BuildSpawnInstanceFromClassDescribesTheClassDefaults)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    SpawnParameter Entry;
    // 7 differs from the default amount of 1, so the same field shows both that a failed build
    // changes nothing and that a successful one resets the entry.
    Entry.SpawnAmount = 7;
    EXPECT_FALSE(BuildSpawnInstanceFromClass(nullptr, Entry));
    EXPECT_EQ(Entry.SpawnAmount, 7) << "a failed build leaves the entry alone";

    ASSERT_TRUE(BuildSpawnInstanceFromClass(ALoopBossEnemy::StaticClass(), Entry));
    EXPECT_EQ(Entry.SpawnAmount, 1) << "a default entry";
    const USpawnInstanceCharacterAI* Made = Cast<USpawnInstanceCharacterAI>(Entry.Spawner);
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->CharacterAIClass.Get(), ALoopBossEnemy::StaticClass());
    EXPECT_EQ(Made->WeaponTypeLeftHanded, EAIWeaponType::Sword);
    EXPECT_EQ(Made->WeaponTypeRightHanded, EAIWeaponType::Hand);
    EXPECT_EQ(Made->EnemyRank, EEnemyRank::Boss);
    EXPECT_TRUE(Made->bOverrideCommonBehaviorSubtreeOverrideMap);
    EXPECT_TRUE(Made->bOverrideAIMode);
    // The weapons and the rank were copied from the class, yet their override flags stay off: the
    // spawner describes the class without overriding it.
    EXPECT_FALSE(Made->bOverrideWeaponType);
    EXPECT_FALSE(Made->bOverrideCharacterTypes);
    EXPECT_FALSE(Made->bOverrideEnemyRank);
}

// The return value and the rewrite are separate results. An entry that already spawns the boss
// class returns true but keeps its spawner and its montage.
TEST(SpawnParameter, LoopBossRewritesBossEntriesOnly)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    UClass* Minion = ACharacterAIBase::StaticClass();
    UClass* Boss = ALoopBossEnemy::StaticClass();
    struct FCase
    {
        const char* Name;
        UClass* Class;
        bool bOverrideRank;
        EEnemyRank Rank;
        bool bExpected;
        bool bRewritten;
    };
    // The third case stores Boss with the override flag off and expects false, so a stored rank
    // counts only together with its flag.
    const FCase Cases[] = {
        {"boss rank by override", Minion, true, EEnemyRank::Boss, true, true},
        {"elite", Minion, true, EEnemyRank::Elite, false, false},
        {"rank from the class default", Minion, false, EEnemyRank::Boss, false, false},
        {"already the boss class", Boss, false, EEnemyRank::General, true, false},
    };
    CombatRoomLoopSettings Loop;
    Loop.BossClass = Boss;
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    for (const FCase& Case : Cases)
    {
        SpawnParameter Entry;
        USpawnInstanceCharacterAI* Original = Spawner(Case.Class, Case.bOverrideRank, Case.Rank);
        Entry.Spawner = Original;
        Entry.SpawnAnimMontage = Montage;
        EXPECT_EQ(Loop.OverrideBossSpawnClass(Entry), Case.bExpected) << Case.Name;
        // Compares pointers, so a rewrite has to put a new spawner into the entry; changing
        // Original in place would fail here.
        EXPECT_EQ(Entry.Spawner != Original, Case.bRewritten) << Case.Name;
        if (Case.bRewritten)
        {
            const USpawnInstanceCharacterAI* New = Cast<USpawnInstanceCharacterAI>(Entry.Spawner);
            ASSERT_NE(New, nullptr);
            EXPECT_EQ(New->CharacterAIClass.Get(), Boss);
            EXPECT_TRUE(New->bOverrideEnemyRank);
            EXPECT_EQ(New->EnemyRank, EEnemyRank::Boss);
            EXPECT_EQ(Entry.SpawnAnimMontage, nullptr) << "the boss has no mesh for the montage";
        }
        else
        {
            // Covers the boss class case too: the montage is cleared by a rewrite, not by a true
            // result.
            EXPECT_EQ(Entry.SpawnAnimMontage, Montage) << Case.Name;
        }
    }

    SpawnParameter Entry;
    // The same kind of entry as the first case, which Loop does rewrite, so only the absent
    // BossClass can explain the false below.
    Entry.Spawner = Spawner(Minion, true, EEnemyRank::Boss);
    EXPECT_FALSE(CombatRoomLoopSettings().OverrideBossSpawnClass(Entry)) << "no boss class, no rewrite";
    Entry.Spawner = nullptr;
    EXPECT_FALSE(Loop.OverrideBossSpawnClass(Entry)) << "no enemy spawner";
}
} // namespace

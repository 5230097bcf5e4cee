// USpawnInstanceCharacterAI: the enemy spawner of a wave entry: the enemy class and what the
// spawned enemy is given (configuration row, weapons, character types, rank, behaviour tree and
// unique identifier). Combat rooms make one from a live enemy to bring the same enemy back.
//
// Rules a caller must know:
// - The weapon types and character types are always given to the enemy, whatever
//   bOverrideWeaponType and bOverrideCharacterTypes say (the spawn points read those two flags);
//   the other override flags decide whether their value replaces the class's.
// - SpawnCharacter draws with a deferred draw and finishes it before it returns.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacter.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"

class ACharacterAIBase;
class UBehaviorTree;

class PRODUCTION_API USpawnInstanceCharacterAI : public USpawnInstanceCharacter
{
    DECLARE_CLASS(USpawnInstanceCharacterAI, USpawnInstanceCharacter)
public:
    TSubclassOf<ACharacterAIBase> CharacterAIClass;
    FName CharacterConfig;
    bool bOverrideWeaponType = false;
    EAIWeaponType WeaponTypeLeftHanded = EAIWeaponType::Hand;
    EAIWeaponType WeaponTypeRightHanded = EAIWeaponType::Sword;
    bool bOverrideCharacterTypes = false;
    FGameplayTagContainer CharacterTypes;
    bool bOverrideEnemyRank = false;
    EEnemyRank EnemyRank = EEnemyRank::General;
    TSoftObjectPtr<UBehaviorTree> BT;
    bool bOverrideCommonBehaviorSubtreeOverrideMap = false;
    TMap<FGameplayTag, UBehaviorTree*> CommonBehaviorSubtreeOverrideMap;
    bool bOverrideAIMode = false;
    FGameplayTagContainer AIModeContainer;
    // The enemy this spawner stands for; not edited.
    FName CharacterUniqueID;

    // The enemy drawn from Pool at Transform, configured (OnCharacterSpawning) and handed out; none
    // without a pool, when the pool gives none, or when it gives a character that is not an enemy
    // (that one is finished and switched off again, with a log line).
    ACharacter* SpawnCharacter(ACharacterPoolActor* Pool, const FTransform& Transform) override;
    // CharacterAIClass spawned into World at Transform (always spawned, scale multiplied with the
    // root), configured before its construction finishes; none without a world or a character.
    ACharacter* SpawnCharacterWithoutPool(UWorld* World, const FTransform& Transform) override;

    // A new spawner (owned by Outer) that describes the live enemy as it is now: its class,
    // configuration row, hand weapons, character types, rank (overriding the class's), behaviour
    // tree and unique identifier. Null without an enemy.
    static USpawnInstanceCharacterAI* CreateSpawnInstanceFromCharacter(UObject* Outer,
                                                                       const ACharacterAIBase* Enemy);

protected:
    // For an enemy: gives it the spawner's weapons and character types, the rank (the spawner's
    // when overridden or without a class default), the subtree overrides and AI modes when
    // overridden, the configuration row, behaviour tree and unique identifier (the spawner's when
    // set, else the class default's), marks it configured by a spawner and raises its
    // OnInitialConfig.
    void OnCharacterSpawning(ACharacter* InCharacter) override;
};

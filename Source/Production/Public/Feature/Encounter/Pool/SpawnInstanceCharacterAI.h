// USpawnInstanceCharacterAI: the enemy spawner of a wave entry: the enemy class and what the
// spawned enemy is given (configuration row, weapons, character types, rank, behaviour tree and
// unique identifier). Combat rooms make one from a live enemy to bring the same enemy back.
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

    // A new spawner (owned by Outer) that describes the live enemy as it is now: its class,
    // configuration row, hand weapons, character types, rank (overriding the class's), behaviour
    // tree and unique identifier. Null without an enemy.
    static USpawnInstanceCharacterAI* CreateSpawnInstanceFromCharacter(UObject* Outer,
                                                                       const ACharacterAIBase* Enemy);
};

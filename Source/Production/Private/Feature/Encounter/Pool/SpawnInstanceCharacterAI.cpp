#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"

#include "BehaviorTree/BehaviorTree.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USpawnInstanceCharacterAI, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CharacterAIClass, Edit);
    REFLECT_PROPERTY(Class, CharacterConfig, Edit);
    REFLECT_PROPERTY(Class, bOverrideWeaponType, Edit);
    REFLECT_PROPERTY(Class, WeaponTypeLeftHanded, Edit);
    REFLECT_PROPERTY(Class, WeaponTypeRightHanded, Edit);
    REFLECT_PROPERTY(Class, bOverrideCharacterTypes, Edit);
    REFLECT_PROPERTY(Class, CharacterTypes, Edit);
    REFLECT_PROPERTY(Class, bOverrideEnemyRank, Edit);
    REFLECT_PROPERTY(Class, EnemyRank, Edit);
    REFLECT_PROPERTY(Class, BT, Edit);
    REFLECT_PROPERTY(Class, bOverrideCommonBehaviorSubtreeOverrideMap, Edit);
    REFLECT_PROPERTY(Class, CommonBehaviorSubtreeOverrideMap, Edit);
    REFLECT_PROPERTY(Class, bOverrideAIMode, Edit);
    REFLECT_PROPERTY(Class, AIModeContainer, Edit);
    REFLECT_PROPERTY(Class, CharacterUniqueID, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_STATIC_FUNCTION(Class, CreateSpawnInstanceFromCharacter, {"Outer", "Enemy"},
                            FUNC_BlueprintCallable);
}

USpawnInstanceCharacterAI*
USpawnInstanceCharacterAI::CreateSpawnInstanceFromCharacter(UObject* Outer, const ACharacterAIBase* Enemy)
{
    if (!Enemy)
    {
        return nullptr;
    }
    USpawnInstanceCharacterAI* Spawner = NewObject<USpawnInstanceCharacterAI>(Outer);
    Spawner->CharacterAIClass = Enemy->GetClass();
    Spawner->CharacterConfig = Enemy->CharacterConfigID;
    Spawner->bOverrideWeaponType = true;
    Spawner->WeaponTypeLeftHanded = Enemy->WeaponTypeLeftHanded;
    Spawner->WeaponTypeRightHanded = Enemy->WeaponTypeRightHanded;
    Spawner->bOverrideCharacterTypes = true;
    Spawner->CharacterTypes = Enemy->CharacterTypes;
    Spawner->bOverrideEnemyRank = true;
    Spawner->EnemyRank = Enemy->EnemyRank;
    Spawner->BT = TSoftObjectPtr<UBehaviorTree>(Enemy->Behavior);
    Spawner->CharacterUniqueID = Enemy->CharacterUniqueID;
    return Spawner;
}

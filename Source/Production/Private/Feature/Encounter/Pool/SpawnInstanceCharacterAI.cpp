/*
 * Spawns an enemy from a stored set of settings, drawn from a pool or created directly in a world.
 * Both paths use deferred spawning: the character is obtained unfinished, OnCharacterSpawning
 * writes the settings onto it, and only then is the spawn finished, so start-up code sees the
 * configured values. CreateSpawnInstanceFromCharacter goes the other way and fills the settings
 * from an existing enemy.
 */
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"

#include "BehaviorTree/BehaviorTree.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterPoolableInterface.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogSpawnInstance, Log, All);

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
    // The override flags for the subtree map and the AI mode are not set, so those two keep the
    // defaults of a new spawner.
    USpawnInstanceCharacterAI* Spawner = NewObject<USpawnInstanceCharacterAI>(Outer);
    Spawner->CharacterAIClass = Enemy->GetClass();
    Spawner->CharacterConfig = Enemy->CharacterConfigID;
    Spawner->bOverrideWeaponType = true;
    Spawner->WeaponTypeLeftHanded = Enemy->WeaponTypeLeftHanded;
    Spawner->WeaponTypeRightHanded = Enemy->WeaponTypeRightHanded;
    Spawner->bOverrideCharacterTypes = true;
    Spawner->CharacterTypes = Enemy->CharacterTypes;
    // Without this flag, OnCharacterSpawning would use the rank from the class defaults and not
    // the copied one.
    Spawner->bOverrideEnemyRank = true;
    Spawner->EnemyRank = Enemy->EnemyRank;
    Spawner->BT = TSoftObjectPtr<UBehaviorTree>(Enemy->Behavior);
    Spawner->CharacterUniqueID = Enemy->CharacterUniqueID;
    return Spawner;
}

ACharacter* USpawnInstanceCharacterAI::SpawnCharacter(ACharacterPoolActor* Pool, const FTransform& Transform)
{
    // A missing pool is treated like a pool with nothing to give: the result is null.
    ACharacter* Drawn = Pool ? Pool->SpawnPoolCharacterDeferred(CharacterAIClass.Get(), Transform) : nullptr;
    if (!Drawn)
    {
        return nullptr;
    }
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Drawn);
    if (!Enemy)
    {
        // Left unfinished, it could never be drawn again: finish it and put it back switched off.
        UE_LOG(LogSpawnInstance, Warning,
               TEXT("%s: the pool gave %s, which is not an enemy; it goes back to the pool"), *GetName(),
               *Drawn->GetName());
        ICharacterPoolableInterface* Poolable = Cast<ICharacterPoolableInterface>(Drawn);
        // Only a character that still awaits its deferred finish is completed here. AI control
        // goes off after the finish, so the finish cannot turn it back on.
        if (Poolable && Poolable->bPendingPoolSpawn)
        {
            Pool->FinishSpawnPoolCharacterDeferred(Drawn, Transform);
            Poolable->SetAIControlEnabled(false);
        }
        return nullptr;
    }
    // Has to stay between the draw and the finish, or the enemy would start with its old settings.
    OnCharacterSpawning(Enemy);
    Pool->FinishSpawnPoolCharacterDeferred(Enemy, Transform);
    return Enemy;
}

ACharacter* USpawnInstanceCharacterAI::SpawnCharacterWithoutPool(UWorld* World, const FTransform& Transform)
{
    if (!World)
    {
        return nullptr;
    }
    // AlwaysSpawn places the actor even where something blocks the spot. The spawn is typed as
    // AActor so that a class of another kind can be detected by the cast below.
    AActor* Spawned = World->SpawnActorDeferred<AActor>(CharacterAIClass.Get(), Transform, nullptr, nullptr,
                                                        ESpawnActorCollisionHandlingMethod::AlwaysSpawn,
                                                        ESpawnActorScaleMethod::MultiplyWithRoot);
    ACharacter* Character = Cast<ACharacter>(Spawned);
    if (!Character)
    {
        if (Spawned)
        {
            // The actor already exists in the world though its spawn is unfinished, so it has to
            // be destroyed and not just dropped.
            Spawned->Destroy();
        }
        return nullptr;
    }
    // A character that is not an ACharacterAIBase passes through the hook unchanged and is still
    // spawned.
    OnCharacterSpawning(Character);
    Character->FinishSpawning(Transform);
    return Character;
}

void USpawnInstanceCharacterAI::OnCharacterSpawning(ACharacter* InCharacter)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(InCharacter);
    if (!Enemy)
    {
        return;
    }
    Enemy->WeaponTypeLeftHanded = WeaponTypeLeftHanded;
    Enemy->WeaponTypeRightHanded = WeaponTypeRightHanded;
    Enemy->CharacterTypes = CharacterTypes;
    // Null when no class is set; the fallbacks below have to allow for that.
    const ACharacterAIBase* Defaults = CharacterAIClass.GetDefaultObject();
    // The condition covers both tests: the spawner's rank is used if the override is on or there
    // are no defaults. With the override off and a class set, the class's own rank is used.
    Enemy->EnemyRank = bOverrideEnemyRank || !Defaults ? EnemyRank : Defaults->GetEnemyRank();
    if (bOverrideCommonBehaviorSubtreeOverrideMap)
    {
        Enemy->SetCommonBehaviorSubtreeOverrideMap(CommonBehaviorSubtreeOverrideMap);
    }
    if (bOverrideAIMode)
    {
        Enemy->AiModeContainer = AIModeContainer;
    }
    if (Defaults)
    {
        // A name of None means "not set" and falls back to the class default, as does
        // CharacterUniqueID below.
        Enemy->CharacterConfigID = CharacterConfig.IsNone() ? Defaults->CharacterConfigID : CharacterConfig;
        // Get does not load the asset. An unset tree, or one not in memory, leaves the enemy with
        // its class's default behaviour.
        UBehaviorTree* Tree = BT.Get();
        Enemy->Behavior = Tree ? Tree : Defaults->Behavior;
        Enemy->CharacterUniqueID =
            CharacterUniqueID.IsNone() ? Defaults->CharacterUniqueID : CharacterUniqueID;
    }
    Enemy->bSpawnedBySpawner = true;
    // Comes last, so the initial configuration works from the final values and already sees
    // bSpawnedBySpawner.
    Enemy->OnInitialConfig();
}

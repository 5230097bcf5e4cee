/*
 * Registers the spawn entry and loop settings, and builds spawners from enemy classes.
 * BuildSpawnInstanceFromClass fills a fresh entry from a class's default object.
 * OverrideBossSpawnClass uses it to swap a boss entry's spawner for one of BossClass while the
 * rest of the entry stays, except for a montage that does not fit.
 */
#include "Feature/Encounter/CombatRoom/SpawnParameter.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(SpawnParameter, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, SpawnLocationID, Edit);
    REFLECT_PROPERTY(Struct, DestinationID, Edit);
    REFLECT_PROPERTY(Struct, Spawner, Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, SpawnAmount, Edit);
    REFLECT_PROPERTY(Struct, SpawnAnimMontage, Edit);
    REFLECT_PROPERTY(Struct, IntroLevelSequence, Edit);
    REFLECT_PROPERTY(Struct, IntroSequenceSettings, Edit);
    REFLECT_PROPERTY(Struct, bIntroSequenceRelativeToActor, Edit);
    REFLECT_PROPERTY(Struct, UniqueID, Edit);
    // Blueprints can read this value but not set it, and it is not editable in the editor.
    REFLECT_PROPERTY(Struct, StartInGameTransform, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

IMPLEMENT_STRUCT(CombatRoomLoopSettings, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, SpawnBudget, Edit);
    REFLECT_PROPERTY(Struct, BossClass, Edit);
}

bool BuildSpawnInstanceFromClass(TSubclassOf<ACharacterAIBase> EnemyClass, SpawnParameter& OutSpawnParameter)
{
    const ACharacterAIBase* Defaults =
        EnemyClass ? EnemyClass->GetDefaultObject<ACharacterAIBase>() : nullptr;
    if (!Defaults)
    {
        return false;
    }
    // Created in the transient package, so it is not saved with any asset.
    USpawnInstanceCharacterAI* Spawner = NewObject<USpawnInstanceCharacterAI>(GetTransientPackage());
    Spawner->CharacterAIClass = EnemyClass;
    Spawner->WeaponTypeLeftHanded = Defaults->WeaponTypeLeftHanded;
    Spawner->WeaponTypeRightHanded = Defaults->WeaponTypeRightHanded;
    Spawner->CharacterTypes = Defaults->CharacterTypes;
    Spawner->EnemyRank = Defaults->GetEnemyRank();
    // The copied map and AI mode each get their override flag. The rank is copied without one,
    // which is why OverrideBossSpawnClass sets that flag itself.
    Spawner->bOverrideCommonBehaviorSubtreeOverrideMap = true;
    Spawner->CommonBehaviorSubtreeOverrideMap = Defaults->GetCommonBehaviorSubtreeOverrideMap();
    Spawner->bOverrideAIMode = true;
    Spawner->AIModeContainer = Defaults->AiModeContainer;
    // Resets every other field of the caller's entry, so pass a fresh one if those values matter.
    OutSpawnParameter = SpawnParameter();
    OutSpawnParameter.Spawner = Spawner;
    return true;
}

// True means that the entry now spawns BossClass, even if it already did. On false the entry is
// unchanged.
bool CombatRoomLoopSettings::OverrideBossSpawnClass(SpawnParameter& InOutSpawnParameter) const
{
    USpawnInstanceCharacterAI* Spawner = Cast<USpawnInstanceCharacterAI>(InOutSpawnParameter.Spawner);
    if (!BossClass || !Spawner)
    {
        return false;
    }
    const ACharacterAIBase* SpawnerDefaults =
        Spawner->CharacterAIClass ? Spawner->CharacterAIClass->GetDefaultObject<ACharacterAIBase>() : nullptr;
    // The spawner's own rank counts if it is flagged as an override or if there is no class to
    // ask; otherwise the class default decides.
    const EEnemyRank Rank = Spawner->bOverrideEnemyRank || !SpawnerDefaults ? Spawner->EnemyRank
                                                                            : SpawnerDefaults->GetEnemyRank();
    if (Rank != EEnemyRank::Boss)
    {
        return false;
    }
    if (Spawner->CharacterAIClass == BossClass)
    {
        return true;
    }
    // Built in a separate entry so that the original's location, amount and IDs survive; only the
    // spawner is taken over.
    SpawnParameter BossEntry;
    if (!BuildSpawnInstanceFromClass(BossClass, BossEntry))
    {
        return false;
    }
    USpawnInstanceCharacterAI* BossSpawner = Cast<USpawnInstanceCharacterAI>(BossEntry.Spawner);
    // The defaults of BossClass may carry another rank. Forcing it keeps the entry recognisable as
    // a boss if this method runs on it again.
    BossSpawner->bOverrideEnemyRank = true;
    BossSpawner->EnemyRank = EEnemyRank::Boss;
    InOutSpawnParameter.Spawner = BossSpawner;
    // A spawn montage made for another skeleton cannot play on the boss.
    const ACharacterAIBase* BossDefaults = BossClass->GetDefaultObject<ACharacterAIBase>();
    const USkeletalMeshComponent* MeshComponent = BossDefaults->GetMesh();
    const USkeletalMesh* Mesh = MeshComponent ? MeshComponent->GetSkinnedAsset() : nullptr;
    UAnimMontage* Montage = InOutSpawnParameter.SpawnAnimMontage;
    // Without a mesh there is no skeleton to compare, so the montage is dropped as well.
    if (Montage && (!Mesh || Montage->GetSkeleton() != Mesh->GetSkeleton()))
    {
        InOutSpawnParameter.SpawnAnimMontage = nullptr;
    }
    return true;
}

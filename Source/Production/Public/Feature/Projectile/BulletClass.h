// BulletClass: one authored bullet of a montage notify: which pooled bullet class to draw and from
// which pool, where to put it relative to its caster, which way to point it, and which of the
// bullet's own settings to override. SpawnBulletContext is the record's copy while one bullet of it
// spawns, with the caster, its target and the spawn place.
//
// Rules a caller must know:
// - BulletActorClass must be a bullet class (ABulletActorBase or below); any other class, or none,
//   spawns nothing and is logged with the record.
// - TargetSpawnTransform's translation and scale are the spawn offset; its rotation is unused
//   (TargetSpawnRotationOffset turns the offset).
// - AimDirection points the bullet like None unless an aiming notify aims it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "PoolTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class USkeletalMeshComponent;

enum class EBulletDirectionMode : uint8
{
    None = 0,
    LookAtTargetByHardOrSoftLockTarget = 1,
    PredictTargetPosition = 2,
    AimDirection = 3,
};
DECLARE_ENUM(EBulletDirectionMode)

struct PRODUCTION_API BulletClass
{
    DECLARE_STRUCT(BulletClass)

    BulletClass();

    TArray<FName> AttackHitNames;
    TSubclassOf<AActor> BulletActorClass;
    FPoolSpawnOptions PoolSpawnOptions;
    FTransform TargetSpawnTransform = FTransform::Identity;
    FRotator TargetSpawnRotationOffset = FRotator::ZeroRotator;
    FName SocketName = NAME_None;
    bool bOverrideDamage = false;
    ::DamageCalculation Damage;
    EBulletDirectionMode BulletDirectionMode = EBulletDirectionMode::None;
    bool bOverrideInitialSpeed = false;
    float InitialSpeed = 2500.0f;
    bool bOverrideMaxSpeed = false;
    float MaxSpeed = 2500.0f;
    bool bIsOverrideArrowLifeTime = false;
    float ArrowLifeTime = 5.0f;
    bool bIsSpawnInVertical = false;
    float MaxAccuracyPercentages = 100.0f;
    float MinAccuracyPercentages = 100.0f;
    FGameplayTag PoolTag;
    bool bIsOverrideManualActivate = false;
    bool bIsManualActivate = false;
    bool bIsOverrideIgnoreDeactivateWhenHit = false;
    bool bIgnoreDeactivateWhenHit = false;
    bool bIsOverrideDelayDestroyAfterHit = false;
    float DelayDestroyAfterHit = 2.0f;
    bool bIsHomingProjectile = false;
    bool bIsOverrideHomingProjectile = false;
    float HomingAccelerationMagnitude = 10000.0f;
    float ActivateHomingDistance = 800.0f;
    float DetectingHomingDegree = 45.0f;
    bool bUsingActorAsStartPoint = false;
    bool bIsCounterProjectile = false;
    bool bIsAimProjectile = false;
    float AimSpeedMultiplier = 2.5f;
};

struct PRODUCTION_API SpawnBulletContext
{
    DECLARE_STRUCT(SpawnBulletContext)

    // A copy of the record: aiming notifies edit this, never the authored record.
    ::BulletClass BulletActorClass;
    USkeletalMeshComponent* MeshComp = nullptr;
    AActor* OwnerActor = nullptr;
    AActor* TargetActor = nullptr;
    FVector SpawnLocation = FVector::ZeroVector;
    FRotator SpawnRotation = FRotator::ZeroRotator;
    // Not reflected: the animation whose notify launched the bullet, when the caller sets it.
    TWeakObjectPtr<UObject> SourceAnimation;
    // Not reflected: the weapon a throw sends with this call (the notify is shared by every mesh).
    TWeakObjectPtr<AActor> ThrownWeapon;
};

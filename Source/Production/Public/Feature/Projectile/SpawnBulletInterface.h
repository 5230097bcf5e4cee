// ISpawnBulletInterface: turns a bullet record and the mesh that fired it into a spawn context
// (owner, target, place and rotation), draws the bullet from the shared pool under the record's
// pool tag, sets it up and finishes its pooled spawn. Every operation has a default that notifies
// use unchanged or extend (its sources are with the bullets).
//
// Rules a caller must know:
// - Call MakeSpawnBulletContext, optionally set the context's SourceAnimation, then SpawnBullet,
//   which runs SetupBullet before the spawn finishes.
// - SpawnBullet answers null (and logs the record) without an owner, without a bullet class, or
//   without a pool under the record's PoolTag.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Projectile/BulletClass.h"
#include "UObject/Interface.h"

class ABulletActorBase;

class PRODUCTION_API USpawnBulletInterface : public UInterface
{
    DECLARE_CLASS(USpawnBulletInterface, UInterface)
};

class PRODUCTION_API ISpawnBulletInterface
{
    DECLARE_INTERFACE(ISpawnBulletInterface, USpawnBulletInterface)
public:
    virtual SpawnBulletContext MakeSpawnBulletContext(const BulletClass& Record, USkeletalMeshComponent* MeshComp);
    virtual ABulletActorBase* SpawnBullet(const SpawnBulletContext& Context);
    virtual void SetupBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context);
    virtual AActor* GetBulletTargetActor(const SpawnBulletContext& Context);
    virtual FVector GetSpawnLocation(const SpawnBulletContext& Context);
    virtual FRotator GetSpawnRotation(const SpawnBulletContext& Context);

    // The spawn transform: the record's offset placed in the frame of the spawn place and rotation.
    static FTransform MakeSpawnTransform(const SpawnBulletContext& Context);
};

// AUniqueRandomBulletArea: a pooled area that fires bullets of one BulletClass record for a
// character over a stretch of time: one at once when it is drawn, then one every BulletCooldown
// seconds, each at a random character within TargetRadius but never the one it fired at last
// (with none left, in a random horizontal direction), up to MaxBulletCount when bUseMaxBulletCount.
// The montage window of UNotifyUniqueRandomBullet places it and returns it.
//
// Rules a caller must know:
// - Bullets spawn from SpawnMesh (the mesh whose notify placed the area); once it is gone the area
//   stops firing.
// - A late frame fires one bullet and the overshoot shortens the next wait.
// - bNerfWhenOwnerOneHP, for a player owner: while the player is nearly dead from overheat at most
//   NerfMaxBulletCount bullets fly; bullets always deal a fixed 1 damage, which reaches the bullet
//   only when the record overrides the bullet's damage (bOverrideDamage).
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/Projectile/BulletClass.h"
#include "Feature/Projectile/PooledActorBase.h"
#include "Feature/Projectile/SpawnBulletInterface.h"
#include "UObject/WeakObjectPtr.h"

class USkeletalMeshComponent;

class PRODUCTION_API AUniqueRandomBulletArea : public APooledActorBase, public ISpawnBulletInterface
{
    DECLARE_CLASS(AUniqueRandomBulletArea, APooledActorBase)
public:
    AUniqueRandomBulletArea();

    ::BulletClass BulletClass;
    float TargetRadius = 500.0f;
    float BulletCooldown = 0.5f;
    bool bUseMaxBulletCount = false;
    int32 MaxBulletCount = 1;
    TArray<ECollisionChannel> ObjectTypes;
    bool bNerfWhenOwnerOneHP = false;
    int32 NerfMaxBulletCount = 1;
    // For content's debug drawing; the area itself does not read it.
    bool bShowDebug = false;

    TWeakObjectPtr<USkeletalMeshComponent> SpawnMesh;

    // Fires one bullet unless the limit, the nerf or a missing mesh says no.
    void FireBullet();

    AActor* GetBulletTargetActor(const SpawnBulletContext& Context) override;
    FRotator GetSpawnRotation(const SpawnBulletContext& Context) override;

    float GetCooldownRemaining() const { return CooldownRemaining; }
    float GetBulletsFired() const { return BulletsFired; }
    AActor* GetLastBulletTarget() const { return LastBulletTarget.Get(); }
    // Rises at every draw from the pool: a holder of an older use knows the area is not its own.
    int32 GetUseCount() const { return UseCount; }

    void Tick(float DeltaSeconds) override;
    void EVENT_OnPoolBeginPlay_Implementation() override;
    // Leaves the owner it was attached to, so the next use starts free.
    void EVENT_OnPoolEndPlay_Implementation() override;

private:
    float CooldownRemaining = 0.0f;
    float BulletsFired = 0.0f;
    TWeakObjectPtr<AActor> LastBulletTarget;
    int32 UseCount = 0;
};

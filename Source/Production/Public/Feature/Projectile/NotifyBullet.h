// UNotifyBullet: a montage moment that spawns one pooled bullet for each record of
// BulletActorClasses (up to GetBulletSpawnCount), through the spawn-bullet interface's defaults.
// A notify object is shared by every mesh playing its montage: what one firing needs for its
// bullets (the source animation, a thrown weapon) travels with the call, never on the notify;
// SpawnedBullets only remembers the bullets of the latest firing.
//
// Rules a caller must know:
// - A record that spawns nothing (no class, a class that is no bullet, no pool under its tag) is
//   logged and the loop goes on with the next record.
// - The notify hook empties SpawnedBullets before it spawns; so do the quick-shot and palm
//   notifies at each firing.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/Projectile/SpawnBulletInterface.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

class PRODUCTION_API UNotifyBullet : public UAnimNotify, public ISpawnBulletInterface
{
    DECLARE_CLASS(UNotifyBullet, UAnimNotify)
public:
    TArray<::BulletClass> BulletActorClasses;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;

    // How many records a firing spawns (at most the number of records): all by default.
    virtual int32 GetBulletSpawnCount() const { return BulletActorClasses.Num(); }
    // The spawning loop: one context per record, SourceAnimation and ThrownWeapon set on each.
    void SpawnBullets(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* SourceAnimation,
                      AActor* ThrownWeapon = nullptr);
    // The bullets of the latest firing, in record order.
    TArray<ABulletActorBase*> GetSpawnBullets() const;
    int32 GetNumSpawnedBullets() const { return SpawnedBullets.Num(); }

protected:
    // The notify hook's default handling, then empty, then spawn (the plain and thrown sequences).
    void RunBulletNotify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                         const FAnimNotifyEventReference& EventReference, AActor* ThrownWeapon = nullptr);

    TArray<TWeakObjectPtr<ABulletActorBase>> SpawnedBullets;
};

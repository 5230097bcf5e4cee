// UNotifyBullet: a montage moment that spawns the bullets of BulletActorClasses at the owner of the
// mesh, facing its way; each bullet spawned is handed to OnBulletSpawned, which derived notifies
// extend. A notify object is shared by every mesh playing its montage, so what one call needs for
// its bullets travels with that call (SpawnBullets), never on the notify.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "Templates/SubclassOf.h"

class AActor;

class PRODUCTION_API UNotifyBullet : public UAnimNotify
{
    DECLARE_CLASS(UNotifyBullet, UAnimNotify)
public:
    TArray<TSubclassOf<AActor>> BulletActorClasses;

    // Spawns one bullet per class (an empty class is skipped), owned and instigated by the mesh's
    // owner; nothing without an owner in a world.
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;

protected:
    // Spawns the bullets; each goes to OnBulletSpawned, then to ForEachSpawned.
    void SpawnBullets(USkeletalMeshComponent* MeshComp, TFunctionRef<void(AActor*)> ForEachSpawned);
    virtual void OnBulletSpawned(USkeletalMeshComponent* MeshComp, AActor* Bullet)
    {
        (void)MeshComp;
        (void)Bullet;
    }
};

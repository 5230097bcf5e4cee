/*
 * Spawns one bullet per configured class when an animation notify fires and remembers the results
 * for script. RunBulletNotify is the common path, and a derived notify can pass it a thrown
 * weapon.
 */
#include "Feature/Projectile/NotifyBullet.h"

#include "Animation/AnimSequenceBase.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Projectile/NotifyMontage.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyBullet, "/Script/Production")
{
    Class.Interface<ISpawnBulletInterface>();
    REFLECT_PROPERTY(Class, BulletActorClasses, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetSpawnBullets, {}, FUNC_BlueprintCallable);
}

void UNotifyBullet::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                           const FAnimNotifyEventReference& EventReference)
{
    RunBulletNotify(MeshComp, Animation, EventReference);
}

void UNotifyBullet::RunBulletNotify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    const FAnimNotifyEventReference& EventReference, AActor* ThrownWeapon)
{
    UAnimNotify::Notify(MeshComp, Animation, EventReference);
    // The list covers the latest run only.
    SpawnedBullets.Reset();
    SpawnBullets(MeshComp, GetNotifyMontage(MeshComp, Animation, EventReference), ThrownWeapon);
}

void UNotifyBullet::SpawnBullets(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* SourceAnimation,
                                 AActor* ThrownWeapon)
{
    // The smaller number wins, so a count of 3 with two classes spawns two bullets and no index
    // leaves the array.
    const int32 Count = FMath::Min(GetBulletSpawnCount(), BulletActorClasses.Num());
    for (int32 Index = 0; Index < Count; ++Index)
    {
        SpawnBulletContext Context = MakeSpawnBulletContext(BulletActorClasses[Index], MeshComp);
        Context.SourceAnimation = SourceAnimation;
        Context.ThrownWeapon = ThrownWeapon;
        // A failed spawn adds no entry, so positions in the list need not match those in
        // BulletActorClasses.
        if (ABulletActorBase* Bullet = SpawnBullet(Context))
        {
            SpawnedBullets.Add(Bullet);
        }
    }
}

TArray<ABulletActorBase*> UNotifyBullet::GetSpawnBullets() const
{
    TArray<ABulletActorBase*> Bullets;
    Bullets.Reserve(SpawnedBullets.Num());
    for (const TWeakObjectPtr<ABulletActorBase>& Bullet : SpawnedBullets)
    {
        // Bullets destroyed since then stay in the result as null, so callers have to check each
        // entry.
        Bullets.Add(Bullet.Get());
    }
    return Bullets;
}

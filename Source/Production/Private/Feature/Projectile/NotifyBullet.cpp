/*
 * Spawns one actor for each class in an editable list when an animation notify fires, placing it
 * at the mesh owner's location and rotation. The plain notify passes an empty callback, while
 * other callers of the spawn routine can pass one to handle each new actor.
 */
#include "Feature/Projectile/NotifyBullet.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyBullet, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BulletActorClasses, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyBullet::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                           const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    SpawnBullets(MeshComp, [](AActor*) {});
}

void UNotifyBullet::SpawnBullets(USkeletalMeshComponent* MeshComp, TFunctionRef<void(AActor*)> ForEachSpawned)
{
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    UWorld* World = Owner ? Owner->GetWorld() : nullptr;
    if (!World)
    {
        return;
    }
    FActorSpawnParameters Parameters;
    Parameters.Owner = Owner;
    // Null when the mesh's owner is not a pawn; the bullet still gets its Owner.
    Parameters.Instigator = Cast<APawn>(Owner);
    // Bullets start at the owner's own location, where a collision check could otherwise move or
    // reject them.
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    const FVector Location = Owner->GetActorLocation();
    const FRotator Rotation = Owner->GetActorRotation();
    for (const TSubclassOf<AActor>& BulletClass : BulletActorClasses)
    {
        if (!BulletClass)
        {
            continue;
        }
        if (AActor* Bullet = World->SpawnActor(BulletClass, &Location, &Rotation, Parameters))
        {
            // The class's own hook runs before the caller's callback, so the callback sees the
            // bullet after that setup.
            OnBulletSpawned(MeshComp, Bullet);
            ForEachSpawned(Bullet);
        }
    }
}

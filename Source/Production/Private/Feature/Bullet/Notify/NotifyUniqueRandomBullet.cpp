/*
 * Keeps a random bullet area in the level for as long as a notify state lasts. NotifyBegin draws
 * the area from the level's shared pool, copies the settings into it and records it in
 * SpawnedAreas; NotifyEnd looks it up and returns it to the pool. Entries are keyed by mesh, so
 * several meshes can run the same notify at once. Each entry also keeps the area's use count,
 * because a pooled actor can outlive the use it was drawn for.
 */
#include "Feature/Bullet/Notify/NotifyUniqueRandomBullet.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletLog.h"
#include "Feature/Bullet/UniqueRandomBulletArea.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "PoolFunctionLibrary.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyUniqueRandomBullet, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, UniqueRandomBulletAreaClass, Edit);
    REFLECT_PROPERTY(Class, bAttachToOwner, Edit);
    REFLECT_PROPERTY(Class, BulletClass, Edit);
    REFLECT_PROPERTY(Class, TargetRadius, Edit);
    REFLECT_PROPERTY(Class, BulletCooldown, Edit);
    REFLECT_PROPERTY(Class, bUseMaxBulletCount, Edit);
    REFLECT_PROPERTY(Class, MaxBulletCount, Edit);
    REFLECT_PROPERTY(Class, ObjectTypes, Edit);
    REFLECT_PROPERTY(Class, bNerfWhenOwnerOneHP, Edit);
    REFLECT_PROPERTY(Class, NerfMaxBulletCount, Edit);
    REFLECT_PROPERTY(Class, bShowDebug, Edit);
}

// A valid pointer alone does not prove the area is still ours. If it was recorded at use count 3
// and now reports 4, it serves a later use, and null is returned so that NotifyEnd does not pull
// it away from its new user. An area already back in the pool gives null as well.
AUniqueRandomBulletArea* UNotifyUniqueRandomBullet::GetSpawnedArea(USkeletalMeshComponent* Mesh) const
{
    const FSpawnedArea* Entry = SpawnedAreas.Find(TWeakObjectPtr<USkeletalMeshComponent>(Mesh));
    AUniqueRandomBulletArea* Area = Entry ? Entry->Area.Get() : nullptr;
    return Area && !Area->IsInPool() && Area->GetUseCount() == Entry->UseCount ? Area : nullptr;
}

void UNotifyUniqueRandomBullet::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                            float TotalDuration,
                                            const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    UWorld* World = MeshComp ? MeshComp->GetWorld() : nullptr;
    const auto* PoolActor =
        World ? Cast<ALoadingSharedObjectPool>(FGameCoreLibrary::FindLevelSharedPoolActor(*World)) : nullptr;
    USharedObjectPool* Pool = PoolActor ? PoolActor->GetSharedObjectPoolComponent() : nullptr;
    // A level without such a pool simply gets no area, and this is logged at Verbose only.
    if (!Owner || !Pool)
    {
        UE_LOG(LogBullet, Verbose, TEXT("%s: no %s; no random bullet area"), *GetName(),
               !Owner ? TEXT("owner") : TEXT("level pool"));
        return;
    }
    for (auto It = SpawnedAreas.CreateIterator(); It; ++It)
    {
        if (!It.Key().IsValid())
        {
            // Drops entries whose mesh is gone, as no NotifyEnd lookup can match them any more.
            // Removing through the iterator keeps the loop valid.
            It.RemoveCurrent();
        }
    }
    const USceneComponent* Root = Owner->GetRootComponent();
    const FTransform Transform = Root ? Root->GetComponentTransform() : Owner->GetActorTransform();
    bool bSuccess = false;
    // The deferred form leaves the spawn open, so the settings below can be written before it is
    // finished.
    AActor* Drawn = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
        MeshComp, Pool, UniqueRandomBulletAreaClass, PoolActor->PoolSpawnOptions, Transform,
        ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Owner, false, bSuccess);
    auto* Area = bSuccess ? Cast<AUniqueRandomBulletArea>(Drawn) : nullptr;
    if (!Area)
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: %s is no random bullet area; nothing is placed"), *GetName(),
               UniqueRandomBulletAreaClass ? *UniqueRandomBulletAreaClass->GetName() : TEXT("None"));
        // The pool may have handed out an actor that is not a bullet area. Its spawn is finished
        // first and then it goes back, so it is neither left half spawned nor lost to the pool.
        if (Drawn)
        {
            UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Drawn, Transform);
            if (FPooledObject* Pooled = FPooledObject::From(Drawn))
            {
                Pooled->ReturnToPool();
            }
        }
        return;
    }
    // Placed before attaching, since KeepWorldTransform preserves the position the area has at
    // that moment.
    Area->SetActorLocation(Transform.GetLocation());
    if (bAttachToOwner)
    {
        Area->AttachToActor(Owner, FAttachmentTransformRules::KeepWorldTransform);
    }
    // Each setting is written, switched-off ones included, because a reused area may still hold
    // those of its last use. A setting added later has to be copied here too, ahead of the
    // finishing call.
    Area->SpawnMesh = MeshComp;
    Area->BulletClass = BulletClass;
    Area->TargetRadius = TargetRadius;
    Area->BulletCooldown = BulletCooldown;
    Area->bUseMaxBulletCount = bUseMaxBulletCount;
    Area->MaxBulletCount = MaxBulletCount;
    Area->ObjectTypes = ObjectTypes;
    Area->bNerfWhenOwnerOneHP = bNerfWhenOwnerOneHP;
    Area->NerfMaxBulletCount = NerfMaxBulletCount;
    Area->bShowDebug = bShowDebug;
    UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Area, Transform);
    FSpawnedArea Entry;
    Entry.Area = Area;
    // Taken after the spawn is finished, so it is the number GetSpawnedArea should still find at
    // the end of the state.
    Entry.UseCount = Area->GetUseCount();
    SpawnedAreas.Add(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp), Entry);
}

void UNotifyUniqueRandomBullet::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // The lookup must come before the removal because it reads the entry. The entry goes even when
    // the area is no longer ours.
    AUniqueRandomBulletArea* Area = GetSpawnedArea(MeshComp);
    SpawnedAreas.Remove(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp));
    if (Area)
    {
        Area->ReturnToPool();
    }
}

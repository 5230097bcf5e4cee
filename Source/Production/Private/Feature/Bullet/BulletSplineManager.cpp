#include "Feature/Bullet/BulletSplineManager.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ABulletSplineManager, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AttachingBulletContainers, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetAttachingBulletContainerCount, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

ABulletSplineManager::ABulletSplineManager()
{
    // A root to attach by: the manager rides on its character.
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

ABulletSplineManager* ABulletSplineManager::FindSplineManager(AActor* TargetActor,
                                                              TSubclassOf<ABulletSplineManager> SplineManagerClass,
                                                              bool bCreateIfNotFound)
{
    if (!TargetActor || !SplineManagerClass)
    {
        return nullptr;
    }
    TArray<AActor*> Attached;
    TargetActor->GetAttachedActors(Attached);
    for (AActor* Actor : Attached)
    {
        if (Actor && Actor->IsA(SplineManagerClass))
        {
            return static_cast<ABulletSplineManager*>(Actor);
        }
    }
    UWorld* World = TargetActor->GetWorld();
    if (!bCreateIfNotFound || !World)
    {
        return nullptr;
    }
    FActorSpawnParameters Params;
    const FTransform Where = TargetActor->GetActorTransform();
    auto* Spawned = Cast<ABulletSplineManager>(World->SpawnActor(SplineManagerClass, &Where, Params));
    if (Spawned)
    {
        Spawned->AttachToActor(TargetActor, FAttachmentTransformRules::KeepWorldTransform);
    }
    return Spawned;
}

TArray<ABulletSplineManager*> ABulletSplineManager::FindAllSplineManagers(const AActor* TargetActor)
{
    TArray<ABulletSplineManager*> Found;
    if (!TargetActor)
    {
        return Found;
    }
    TArray<AActor*> Attached;
    TargetActor->GetAttachedActors(Attached);
    for (AActor* Actor : Attached)
    {
        if (ABulletSplineManager* Manager = Cast<ABulletSplineManager>(Actor))
        {
            Found.Add(Manager);
        }
    }
    return Found;
}

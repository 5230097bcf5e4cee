/*
 * Draws an actor from a pool in two steps that communicate through its FPooledObject part: the
 * first stores the spawn options there, the second reads them back to activate the actor. Between
 * the two calls the actor has already left the resting list, so another draw cannot get it.
 */
#include "PoolFunctionLibrary.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "PooledObject.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPoolFunctionLibrary, "/Script/OBJPool") {}

AActor* UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
    const UObject* WorldContextObject, USharedObjectPool* ObjectPool, UClass* PooledClass,
    const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform,
    ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, AActor* Owner, bool bReconstruct,
    bool& bSuccess)
{
    (void)CollisionHandlingOverride;
    bSuccess = false;
    if (!WorldContextObject || !WorldContextObject->GetWorld() || !IsValid(ObjectPool) ||
        !USharedObjectPool::IsPooledClass(PooledClass))
    {
        return nullptr;
    }
    bool bMadeNew = false;
    AActor* Actor = ObjectPool->TakeInstance(PooledClass, SpawnTransform, Owner, bMadeNew);
    FPooledObject* Pooled = FPooledObject::From(Actor);
    if (!Pooled)
    {
        return nullptr;
    }
    Pooled->SpawnOptions = SpawnOptions;
    // A new instance already ran this hook in MakeInstance, so only a reused one runs it here.
    if (bReconstruct && !bMadeNew)
    {
        Pooled->EVENT_OnPoolInstanceInitialize();
    }
    bSuccess = true;
    return Actor;
}

AActor* UPoolFunctionLibrary::FinishDeferredSpawnFromPool(AActor* Actor, const FTransform& SpawnTransform)
{
    FPooledObject* Pooled = FPooledObject::From(Actor);
    // An actor that is not pooled, or is already active, comes back untouched, so finishing twice
    // does not activate twice.
    if (!Pooled || !IsValid(Actor) || !Pooled->IsInPool())
    {
        return Actor;
    }
    // The transform is set before activation because projectiles launch along the actor's facing
    // at that moment.
    Actor->SetActorTransform(SpawnTransform);
    Pooled->Activate(Pooled->SpawnOptions);
    return Actor;
}

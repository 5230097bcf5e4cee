/*
 * Spawns actors from an object pool in two deferred steps, after choosing the pool from the owner
 * or the level, and returns null when the world, class, pool or spawn is missing.
 */
#include "Feature/GameCore/PoolSpawnLibrary.h"

#include "Engine/World.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Actor.h"
#include "PoolFunctionLibrary.h"
#include "PooledActor.h"
#include "SharedObjectPool.h"

namespace
{
// The pool that spawns of Owner draw from: its own, else the level's shared pool.
USharedObjectPool* FindSpawnPool(const UWorld& World, const AActor* Owner)
{
    if (Owner)
    {
        if (USharedObjectPool* OwnPool = Owner->FindComponentByClass<USharedObjectPool>())
        {
            return OwnPool;
        }
    }
    return FGameCoreLibrary::FindLevelSharedPool(World);
}
} // namespace

APooledActor* FPoolSpawnLibrary::SpawnActorFromPool(const UObject* WorldContextObject, UClass* Class,
                                                    const FTransform& SpawnTransform, AActor* Owner,
                                                    bool bEnableCollision, bool bSimulatePhysics)
{
    UWorld* World = FGameCoreLibrary::GetCurrentWorld(WorldContextObject);
    // World is tested before it is dereferenced, and a missing world or class skips the pool
    // search, so a single null check covers all three cases.
    USharedObjectPool* Pool = World && Class ? FindSpawnPool(*World, Owner) : nullptr;
    if (!Pool)
    {
        return nullptr;
    }
    FPoolSpawnOptions Options;
    Options.CollisionType = EPoolCollisionType::QueryAndPhysics;
    Options.EnableCollision = bEnableCollision;
    Options.SimulatePhysics = bSimulatePhysics;
    Options.ActorTickEnabled = true;
    bool bSuccess = false;
    AActor* Actor = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
        World, Pool, Class, Options, SpawnTransform, ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Owner, false,
        bSuccess);
    // The finishing step must not run on a failed begin, so this check stands between the two.
    if (!bSuccess)
    {
        return nullptr;
    }
    // An actor of another class is still fully spawned, but the cast turns the result into null.
    return Cast<APooledActor>(UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Actor, SpawnTransform));
}

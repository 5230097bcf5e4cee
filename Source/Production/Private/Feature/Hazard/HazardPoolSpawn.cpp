/*
 * Draws hazard actors from the level's shared pool in two steps. Begin finds the pool and returns
 * an actor whose spawn is still deferred; the caller sets it up and then hands it to Finish.
 * Nothing is cached, so the pool is looked up again for each draw.
 */
#include "Feature/Hazard/HazardPoolSpawn.h"

#include "Engine/World.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "PoolFunctionLibrary.h"
#include "SharedObjectPool.h"

DEFINE_LOG_CATEGORY(LogHazard);

namespace
{
// The location overloads use no rotation and unit scale; pass the same location to Begin and
// Finish, since each builds its own transform.
FTransform SpawnTransform(const FVector& Location)
{
    return FTransform(FQuat::Identity, Location, FVector(1.0, 1.0, 1.0));
}
} // namespace

bool FHazardPoolSpawn::HasLevelPool(const UWorld* World)
{
    return World && FGameCoreLibrary::FindLevelSharedPool(*World) != nullptr;
}

AActor* FHazardPoolSpawn::Begin(UWorld* World, UClass* Class, const FVector& Location, AActor* Owner)
{
    return Begin(World, Class, SpawnTransform(Location), Owner);
}

void FHazardPoolSpawn::Finish(AActor* Actor, const FVector& Location)
{
    Finish(Actor, SpawnTransform(Location));
}

// Returns null when the world, pool or class is missing or the pool refuses, so callers must check
// before setting the actor up.
AActor* FHazardPoolSpawn::Begin(UWorld* World, UClass* Class, const FTransform& Transform, AActor* Owner)
{
    const auto* PoolActor = World ? Cast<ALoadingSharedObjectPool>(FGameCoreLibrary::FindLevelSharedPoolActor(*World))
                                  : nullptr;
    USharedObjectPool* Pool = PoolActor ? PoolActor->GetSharedObjectPoolComponent() : nullptr;
    if (!Pool || !Class)
    {
        UE_LOG(LogHazard, Verbose, TEXT("No %s drawn: %s"), Class ? *Class->GetName() : TEXT("hazard"),
               !World ? TEXT("no world") : !Pool ? TEXT("the level has no shared pool") : TEXT("no class"));
        return nullptr;
    }
    bool bSuccess = false;
    // The actor is placed even where something blocks it.
    AActor* Actor = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
        World, Pool, Class, PoolActor->PoolSpawnOptions, Transform,
        ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Owner, false, bSuccess);
    if (!bSuccess || !Actor)
    {
        UE_LOG(LogHazard, Verbose, TEXT("No %s drawn: the pool refused it"), *Class->GetName());
        return nullptr;
    }
    return Actor;
}

void FHazardPoolSpawn::Finish(AActor* Actor, const FTransform& Transform)
{
    // Null is accepted, so an unchecked result of Begin does no harm here.
    if (Actor)
    {
        UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Actor, Transform);
    }
}

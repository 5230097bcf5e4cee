// Drawing hazards from the level's shared pool in two steps, so the caller can launch the actor
// between them: begin (placed, owned, still parked), then finish at the same transform (switched on
// per the pool actor's PoolSpawnOptions, pool begin-play hook).
//
// Rules a caller must know:
// - The Location forms have identity rotation and unit scale at Location.
// - A missing link (no world, no level pool, no class, a class that is not pooled) draws nothing;
//   it is logged verbosely, never reported.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

class AActor;
class UClass;
class UWorld;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogHazard, Log, All);

struct PRODUCTION_API FHazardPoolSpawn
{
    // True when the world has a level pool to draw from.
    static bool HasLevelPool(const UWorld* World);
    // The drawn actor, still parked, or null.
    static AActor* Begin(UWorld* World, UClass* Class, const FVector& Location, AActor* Owner);
    // Finishes the spawn Begin started at Location.
    static void Finish(AActor* Actor, const FVector& Location);
    // The same two steps at a whole transform (rotation and scale kept).
    static AActor* Begin(UWorld* World, UClass* Class, const FTransform& Transform, AActor* Owner);
    static void Finish(AActor* Actor, const FTransform& Transform);
};

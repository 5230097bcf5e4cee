// UPoolFunctionLibrary: drawing actors from a shared object pool in two steps, so the caller can
// configure the actor in between: BeginDeferredSpawnFromPool (placed and owned, still parked),
// then FinishDeferredSpawnFromPool (switched on per the spawn options, pool begin-play hook).
#pragma once

#include "Engine/EngineTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "PoolTypes.h"

class AActor;
class USharedObjectPool;

class OBJPOOL_API UPoolFunctionLibrary : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UPoolFunctionLibrary, UBlueprintFunctionLibrary)
public:
    // Null with bSuccess false without a world, a pool, or a pooled class. bReconstruct runs the
    // instance-initialisation hook again on a reused instance.
    static AActor* BeginDeferredSpawnFromPool(const UObject* WorldContextObject,
                                              USharedObjectPool* ObjectPool, UClass* PooledClass,
                                              const FPoolSpawnOptions& SpawnOptions,
                                              const FTransform& SpawnTransform,
                                              ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
                                              AActor* Owner, bool bReconstruct, bool& bSuccess);
    static AActor* FinishDeferredSpawnFromPool(AActor* Actor, const FTransform& SpawnTransform);
};

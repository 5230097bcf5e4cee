// ALoadingSharedObjectPool: the level-wide pool of a map, placed in the level and named by its
// level script actor (ALevelScriptActorBase::GetLoadingSharedObjectPool). Spawns from a pool fall
// back to it when the owner has no pool of its own ("Pool.Global"); PoolSpawnOptions is how the
// spawners that draw from it switch their actors on.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Encounter/Pool/LoadingObjectPool.h"
#include "PoolTypes.h"

class USharedObjectPool;

class PRODUCTION_API ALoadingSharedObjectPool : public ALoadingObjectPool
{
    DECLARE_CLASS(ALoadingSharedObjectPool, ALoadingObjectPool)
public:
    ALoadingSharedObjectPool();
    explicit ALoadingSharedObjectPool(const FObjectInitializer& ObjectInitializer);

    USharedObjectPool* GetSharedObjectPoolComponent() const { return SharedObjectPoolComp; }

    // The spawn options of the actors drawn from the level's pool (query and physics collision,
    // collision, physics and tick on).
    FPoolSpawnOptions PoolSpawnOptions;
    // Made at construction; its classes and counts are set in content.
    USharedObjectPool* SharedObjectPoolComp = nullptr;
};

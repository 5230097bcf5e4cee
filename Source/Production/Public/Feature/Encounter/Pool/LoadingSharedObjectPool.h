// ALoadingSharedObjectPool: the level-wide pool of a map, placed in the level and named by its
// level script actor (ALevelScriptActorBase::GetLoadingSharedObjectPool). Spawns from a pool fall
// back to it when the owner has no pool of its own; PoolSpawnOptions is how the hazards that
// draw from it switch their actors on.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PoolTypes.h"

class USharedObjectPool;

class PRODUCTION_API ALoadingSharedObjectPool : public AActor
{
    DECLARE_CLASS(ALoadingSharedObjectPool, AActor)
public:
    ALoadingSharedObjectPool();
    explicit ALoadingSharedObjectPool(const FObjectInitializer& ObjectInitializer);

    USharedObjectPool* GetSharedObjectPoolComponent() const { return SharedObjectPool; }

    // Made at construction.
    USharedObjectPool* SharedObjectPool = nullptr;
    // The spawn options of the actors drawn from the level's pool by bombs and their sources.
    FPoolSpawnOptions PoolSpawnOptions;
};

// ALoadingSharedObjectPool: the level-wide pool of a map, placed in the level and named by its
// level script actor (ALevelScriptActorBase::GetLoadingSharedObjectPool). Spawns from a pool fall
// back to it when the owner has no pool of its own.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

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
};

// ALoadingObjectPool: the common base of the actors a level places to prepare objects before the
// player sees them (the level's shared pool, the effect warm-up actor). It adds nothing itself.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class PRODUCTION_API ALoadingObjectPool : public AActor
{
    DECLARE_CLASS(ALoadingObjectPool, AActor)
public:
    ALoadingObjectPool() = default;
    explicit ALoadingObjectPool(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer) {}
};

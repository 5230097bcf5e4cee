// Drawing an actor from a pool in one call: the owner's own pool when it carries one, else the
// level's shared pool. The function library's SpawnActorFromPool forwards here, so folders below
// the library draw the same way.
//
// Rules a caller must know:
// - The drawn actor collides for query and physics when bEnableCollision, ticks, and simulates
//   physics only with bSimulatePhysics.
// - Null without a world, a pool or a class, or when the pool refuses the class.
#pragma once

#include "CoreMinimal.h"

class AActor;
class APooledActor;
class UClass;
class UObject;

struct PRODUCTION_API FPoolSpawnLibrary
{
    static APooledActor* SpawnActorFromPool(const UObject* WorldContextObject, UClass* Class,
                                            const FTransform& SpawnTransform, AActor* Owner,
                                            bool bEnableCollision, bool bSimulatePhysics);
};

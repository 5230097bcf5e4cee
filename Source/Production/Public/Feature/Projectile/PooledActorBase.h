// APooledActorBase: the game's base of pooled actors (bullets, attack collisions, bombs, damage
// areas, rebound collisions, random bullet areas). At begin play it sets every effect component
// it carries to simulate on its own, outside the engine's batched effect simulation, so that a
// parked actor's effects never hold up the others'.
#pragma once

#include "CoreMinimal.h"
#include "PooledActor.h"

class AActor;

class PRODUCTION_API APooledActorBase : public APooledActor
{
    DECLARE_CLASS(APooledActorBase, APooledActor)
public:
    APooledActorBase() = default;

    void BeginPlay() override;

    // Sets every Niagara component of Actor to simulate solo (the pooled pawn base shares it).
    static void SetEffectsSolo(AActor& Actor);
};

// APooledActorBase: the game's base of pooled actors (bullets, attack collisions, bombs, damage
// areas, rebound collisions, random bullet areas). It adds nothing to the pooled actor: it is the
// one class the game's pooled hazards share.
#pragma once

#include "CoreMinimal.h"
#include "PooledActor.h"

class PRODUCTION_API APooledActorBase : public APooledActor
{
    DECLARE_CLASS(APooledActorBase, APooledActor)
public:
    APooledActorBase() = default;
};

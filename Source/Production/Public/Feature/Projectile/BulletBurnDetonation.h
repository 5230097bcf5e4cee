// ABulletBurnDetonation: the explosion that a burning target gives off when the player's on-fire
// charms detonate it. It knows the player that set it off and the target it burst from; what it
// does after spawning is its class's own (content). Pooled: the level's shared pool hands it out.
#pragma once

#include "CoreMinimal.h"
#include "PooledActor.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API ABulletBurnDetonation : public APooledActor
{
    DECLARE_CLASS(ABulletBurnDetonation, APooledActor)
public:
    ABulletBurnDetonation();

    // Called once per spawn, before the bullet is switched on.
    void InitBurnDetonation(AActor* InInstigatorPlayer, AActor* InBurnTarget);
    AActor* GetInstigatorPlayer() const { return InstigatorPlayer.Get(); }
    // The target this detonation burst from: its own blast never detonates it again.
    AActor* GetBurnTarget() const { return BurnTarget.Get(); }

private:
    TWeakObjectPtr<AActor> InstigatorPlayer;
    TWeakObjectPtr<AActor> BurnTarget;
};

// APooledActor: the base of actors drawn from and returned to a shared object pool (bullets,
// damage areas, effects). See FPooledObject for the pool's rules.
#pragma once

#include "GameFramework/Actor.h"
#include "PooledObject.h"

class OBJPOOL_API APooledActor : public AActor, public FPooledObject
{
    DECLARE_CLASS(APooledActor, AActor)
public:
    // Made with a scene root ("DefaultSceneRoot"), so a drawn instance takes its transform.
    APooledActor();
    AActor* AsActor() override { return this; }
};

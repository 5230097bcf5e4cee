// APooledPawn: the base of pawns drawn from and returned to a shared object pool. See
// FPooledObject for the pool's rules.
#pragma once

#include "GameFramework/Pawn.h"
#include "PooledObject.h"

class OBJPOOL_API APooledPawn : public APawn, public FPooledObject
{
    DECLARE_CLASS(APooledPawn, APawn)
public:
    // Made with a scene root ("DefaultSceneRoot"), so a drawn instance takes its transform.
    APooledPawn();
    AActor* AsActor() override { return this; }
};

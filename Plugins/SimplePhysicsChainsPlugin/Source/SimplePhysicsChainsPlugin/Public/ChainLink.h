// AChainLink: one link of a simulated chain: an actor whose root is the skeletal mesh "link". It
// never ticks. Spawned movable, colliding as a physics body (blocking the world and other physics
// bodies, ignoring pawns), without gravity and not simulating, casting shadows; the chain that
// spawns it sets its mesh, scale and simulation, keeps it and destroys it.
#pragma once

#include "GameFramework/Actor.h"

class USkeletalMeshComponent;
template <class T> class TClassBuilder;

class SIMPLEPHYSICSCHAINSPLUGIN_API AChainLink : public AActor
{
    DECLARE_CLASS(AChainLink, AActor)
public:
    AChainLink();

    USkeletalMeshComponent* GetMesh() const { return mesh; }

    static void RegisterReflection(TClassBuilder<AChainLink>& Class);

protected:
    USkeletalMeshComponent* mesh = nullptr;
};

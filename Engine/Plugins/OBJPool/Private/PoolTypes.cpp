/*
 * Registers the pool's collision choices and spawn options with reflection under /Script/OBJPool.
 */
#include "PoolTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EPoolCollisionType, "/Script/OBJPool")
{
    Enum.Value(EPoolCollisionType::NoCollision, "NoCollision");
    Enum.Value(EPoolCollisionType::QueryOnly, "QueryOnly");
    Enum.Value(EPoolCollisionType::PhysicsOnly, "PhysicsOnly");
    Enum.Value(EPoolCollisionType::QueryAndPhysics, "QueryAndPhysics");
    Enum.Value(EPoolCollisionType::ProbeOnly, "ProbeOnly");
    Enum.Value(EPoolCollisionType::QueryAndProbe, "QueryAndProbe");
}

// Activate combines CollisionType and EnableCollision through WantsCollision: NoCollision leaves
// collision off even when EnableCollision is true.
IMPLEMENT_STRUCT(FPoolSpawnOptions, "/Script/OBJPool")
{
    REFLECT_PROPERTY(Struct, CollisionType);
    REFLECT_PROPERTY(Struct, EnableCollision);
    REFLECT_PROPERTY(Struct, SimulatePhysics);
    REFLECT_PROPERTY(Struct, ActorTickEnabled);
}

// The pooling kit's vocabulary: how an actor drawn from a pool is switched on.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

enum class EPoolCollisionType : uint8
{
    NoCollision,
    QueryOnly,
    PhysicsOnly,
    QueryAndPhysics,
    ProbeOnly,
    QueryAndProbe,
};
DECLARE_ENUM(EPoolCollisionType)

struct OBJPOOL_API FPoolSpawnOptions
{
    DECLARE_STRUCT(FPoolSpawnOptions)

    EPoolCollisionType CollisionType = EPoolCollisionType::QueryAndPhysics;
    bool EnableCollision = true;
    bool SimulatePhysics = true;
    bool ActorTickEnabled = true;

    bool WantsCollision() const
    {
        return EnableCollision && CollisionType != EPoolCollisionType::NoCollision;
    }
};

// A life span at or below this counts as none.
inline constexpr float PoolLifeSpanEpsilon = 1.1920929e-7f;

// UParticleSystem: a legacy (cascade) effect as content: how long it emits, how long its particles
// live and whether it loops. Nothing is simulated; components keep the timeline.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API UParticleSystem : public UObject
{
    DECLARE_CLASS(UParticleSystem, UObject)
public:
    // Seconds the system emits (ignored while looping).
    float Duration = 1.0f;
    // Seconds a particle lives: a graceful deactivation ends after it.
    float ParticleLifetime = 0.5f;
    bool bLooping = false;
};

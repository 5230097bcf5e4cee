// UNiagaraSystem: an effect as content: how long it runs, how long its particles live, whether
// it loops, and the defaults of its user parameters. Nothing is simulated; components keep the
// timeline the game waits on.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class NIAGARA_API UNiagaraSystem : public UObject
{
    DECLARE_CLASS(UNiagaraSystem, UObject)
public:
    // Seconds the system spawns particles (ignored while looping).
    float Duration = 1.0f;
    // Seconds a particle lives: a graceful deactivation ends after it.
    float ParticleLifetime = 0.5f;
    bool bLooping = false;
    TMap<FName, float> UserFloatDefaults;
    TMap<FName, FVector> UserVectorDefaults;
    TMap<FName, FLinearColor> UserColorDefaults;

    // Whether the system's scripts are compiled and it can run: the stand-in compiles nothing,
    // so every system is ready.
    bool IsReadyToRun() const { return true; }
};

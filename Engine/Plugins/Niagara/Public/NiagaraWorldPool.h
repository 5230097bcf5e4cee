// UNiagaraWorldPool: a world's finished pooled effect components, by system, waiting to be
// reused by the next spawn of the same system.
#pragma once

#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class UNiagaraComponent;
class UNiagaraSystem;

class NIAGARA_API UNiagaraWorldPool : public UWorldSubsystem
{
    DECLARE_CLASS(UNiagaraWorldPool, UWorldSubsystem)
public:
    // A resting component of the system, taken out of the pool; null when none rests.
    UNiagaraComponent* Take(UNiagaraSystem* System);
    void Give(UNiagaraComponent* Component);
    int32 GetNumResting() const;

private:
    TArray<TWeakObjectPtr<UNiagaraComponent>> Resting;
};

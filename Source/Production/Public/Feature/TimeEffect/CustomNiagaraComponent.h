// UCustomNiagaraComponent: a particle component that can keep its normal speed while witch time
// slows the world: with bIgnoreWitchTime set it registers itself with the world's witch-time
// subsystem at begin play (nowhere in a world without one). Otherwise it is a plain component.
#pragma once

#include "CoreMinimal.h"
#include "NiagaraComponent.h"

class PRODUCTION_API UCustomNiagaraComponent : public UNiagaraComponent
{
    DECLARE_CLASS(UCustomNiagaraComponent, UNiagaraComponent)
public:
    void BeginPlay() override;

    bool bIgnoreWitchTime = false;
};

// StatusEffectInterface: An actor that carries status effects: its status-effect component.
#pragma once

#include "CoreMinimal.h"
class UStatusEffectComponent;
#include "UObject/Interface.h"

class PRODUCTION_API UStatusEffectInterface : public UInterface
{
    DECLARE_CLASS(UStatusEffectInterface, UInterface)
};

class PRODUCTION_API IStatusEffectInterface
{
    DECLARE_INTERFACE(IStatusEffectInterface, UStatusEffectInterface)

    virtual UStatusEffectComponent* GetStatusEffectComponent() const { return nullptr; }
};

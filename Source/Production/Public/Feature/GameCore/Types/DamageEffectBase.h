// UDamageEffectBase: an effect a hit carries to its victim, authored inline on a damage
// calculation. The calculation owns the objects; every hit record built from it (and every copy of
// the calculation) refers to the same objects.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class AActor;

class PRODUCTION_API UDamageEffectBase : public UObject
{
    DECLARE_CLASS(UDamageEffectBase, UObject)
public:
    // Applies the effect to the damaged actor; whether it took effect.
    virtual bool ApplyDamageEffect(AActor* DamagedActor) = 0;
};

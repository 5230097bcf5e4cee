// UDamageEffectGuardDown: a hit that holds an enemy's guard down for Duration seconds. Enemies
// holding a shield are not affected; a longer guard-down already running is kept unless
// bOverrideCurrentDuration.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DamageEffectBase.h"

class PRODUCTION_API UDamageEffectGuardDown : public UDamageEffectBase
{
    DECLARE_CLASS(UDamageEffectGuardDown, UDamageEffectBase)
public:
    float Duration = 0.0f;
    bool bOverrideCurrentDuration = false;

    bool ApplyDamageEffect(AActor* DamagedActor) override;
};

// IsDamageLethalToTarget: whether one hit of the attacker's tagged damage calculation (with the
// override context applied) would take the target's last hit points now, as the target itself
// predicts it (an enemy that would block the hit is not killed by it). It changes nothing on
// either character. False without a target or an attacker.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class ACharacterBase;
struct DamageCalculationOverrideContext;

PRODUCTION_API bool IsDamageLethalToTarget(ACharacterBase* Attacker, ACharacterBase* Target,
                                           FGameplayTag DamageTag,
                                           const DamageCalculationOverrideContext& OverrideContext);

/*
 * Predicts whether a tagged attack would kill a target by running the attacker's damage
 * calculation and letting the target judge the result.
 */
#include "Feature/Execution/LethalDamageQuery.h"

#include "Engine/HitResult.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/GameCore/Types/HitModelTypes.h"

bool IsDamageLethalToTarget(ACharacterBase* Attacker, ACharacterBase* Target, FGameplayTag DamageTag,
                            const DamageCalculationOverrideContext& OverrideContext)
{
    if (!Target || !Attacker)
    {
        return false;
    }
    const DamageCalculation Calculation = Attacker->GetDamageCalculation(DamageTag, OverrideContext);
    DamageProperty Damage;
    // No hit has happened yet, so an empty hit result is passed; the calculation must not depend
    // on an impact point.
    Attacker->OnDamageCalculate(Damage, Target, FHitResult(), Calculation);
    return Target->PredictLethalDamage(Damage);
}

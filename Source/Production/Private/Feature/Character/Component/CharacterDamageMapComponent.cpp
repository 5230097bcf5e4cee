/*
 * Finds the damage calculation for a gameplay tag. GetDamageCalculation reads the damage map by
 * the owner's enemy rank and the tag, while ResolveDamageCalculation asks an attacking object for
 * its calculation or falls back to a given default.
 */
#include "Feature/Character/Component/CharacterDamageMapComponent.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterDamageMapData.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterDamageMapComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DamageMapData, CPF_Edit | CPF_BlueprintVisible);
}

DamageCalculation UCharacterDamageMapComponent::GetDamageCalculation(
    const FGameplayTag& DamageTag, const DamageCalculationOverrideContext& OverrideContext) const
{
    const ACharacterBase* Character = Cast<ACharacterBase>(GetOwner());
    const EEnemyRank Rank = Character ? Character->GetEnemyRank() : EEnemyRank::General;
    DamageCalculation Calculation;
    // Overrides are applied just to an entry that was found; otherwise the result is a
    // default-constructed DamageCalculation.
    if (DamageMapData && DamageMapData->FindDamageCalculation(Rank, DamageTag, Calculation))
    {
        OverrideContext.ApplyTo(Calculation);
    }
    return Calculation;
}

DamageCalculation UCharacterDamageMapComponent::ResolveDamageCalculation(
    const UObject* Object, const FGameplayTag& DamageTag,
    const DamageCalculationOverrideContext& OverrideContext, const DamageCalculation& DefaultCalculation)
{
    const IAttackableInterface* Attacker = Cast<IAttackableInterface>(const_cast<UObject*>(Object));
    if (DamageTag.IsValid() && Attacker)
    {
        // The attacker's answer is returned as it is. DefaultCalculation covers an invalid tag and
        // an object that is null or not attackable.
        return Attacker->GetDamageCalculation(DamageTag, OverrideContext);
    }
    return DefaultCalculation;
}

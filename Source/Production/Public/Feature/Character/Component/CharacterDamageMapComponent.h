// UCharacterDamageMapComponent: answers a character's GetDamageCalculation: the calculation that its
// damage map data holds for an attack tag (by the owner's enemy rank), with a window's overrides.
// Characters create it in their constructor; content sets DamageMapData.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DamageCalculation.h"

class UCharacterDamageMapData;

class PRODUCTION_API UCharacterDamageMapComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterDamageMapComponent, UActorComponent)
public:
    UCharacterDamageMapData* DamageMapData = nullptr;

    // A default calculation without data or without an entry for the tag; the overrides apply only
    // to a found calculation.
    DamageCalculation GetDamageCalculation(const FGameplayTag& DamageTag,
                                           const DamageCalculationOverrideContext& OverrideContext) const;

    // The calculation a holder means for Object: Object's own GetDamageCalculation when the holder
    // names a tag and Object is attackable, else the holder's default calculation.
    static DamageCalculation ResolveDamageCalculation(const UObject* Object, const FGameplayTag& DamageTag,
                                                      const DamageCalculationOverrideContext& OverrideContext,
                                                      const DamageCalculation& DefaultCalculation);
};

// UCharacterDamageMapData: a character's attack calculations by attack tag, with optional
// replacements for the stronger enemy ranks (captain, elite, boss).
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameplayTagContainer.h"

struct PRODUCTION_API TierDamagesMap
{
    DECLARE_STRUCT(TierDamagesMap)
    TMap<FGameplayTag, DamageCalculation> Attacks;
};

class PRODUCTION_API UCharacterDamageMapData : public UDataAsset
{
    DECLARE_CLASS(UCharacterDamageMapData, UDataAsset)
public:
    TMap<FGameplayTag, DamageCalculation> DamagesMap;
    TierDamagesMap CaptainOverrides;
    TierDamagesMap EliteOverrides;
    TierDamagesMap BossOverrides;

    // The calculation of the tag for the rank: the rank's tier first (General has none), then
    // DamagesMap. An empty tag finds nothing.
    bool FindDamageCalculation(EEnemyRank Rank, const FGameplayTag& DamageTag,
                               DamageCalculation& OutCalculation) const;
};

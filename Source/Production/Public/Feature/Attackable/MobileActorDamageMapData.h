// MobileActorDamageMapData: what a mobile interactable (a rolling log, a swinging trap) deals, by
// attack tag: the damage to enemies, the damage to the player and the damage calculation of the
// hit. The interactables read it; it has no behaviour of its own.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameplayTagContainer.h"

struct PRODUCTION_API MobileActorDamage
{
    DECLARE_STRUCT(MobileActorDamage)
    float Damage = 0.0f;
    float PlayerDamage = 0.0f;
    ::DamageCalculation DamageCalculation;
};

class PRODUCTION_API UMobileActorDamageMapData : public UDataAsset
{
    DECLARE_CLASS(UMobileActorDamageMapData, UDataAsset)
public:
    TMap<FGameplayTag, MobileActorDamage> DamagesMap;
};

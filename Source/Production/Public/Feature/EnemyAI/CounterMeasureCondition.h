// CounterMeasureCondition: when an enemy answers a run of hits with a counter measure: so many hits
// of the counted outcomes within a period. The enemy's data row lists them and its behaviour tree
// counts the hits against them.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"

struct CounterMeasureCondition
{
    DECLARE_STRUCT(CounterMeasureCondition)
    // Seconds a counted hit stays counted.
    float CheckPeriod = 10.0f;
    int32 ReceivingDamageCount = 3;
    // One bit per damage outcome value that counts.
    int32 DamageResolveFlags = 0;
    bool bShouldNegateIfInSuperArmor = true;
    bool bCheckHitTags = false;
    FGameplayTagContainer HitTags;
};

// UConditionQueryCombatRoomEnemyCount: the player's combat room lists between MinEnemyCount and
// MaxEnemyCount members (both inclusive; members that are gone count too).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ConditionQueryBase.h"

class PRODUCTION_API UConditionQueryCombatRoomEnemyCount : public UConditionQueryBase
{
    DECLARE_CLASS(UConditionQueryCombatRoomEnemyCount, UConditionQueryBase)
public:
    // Edited on the instance; not for scripts.
    int32 MinEnemyCount = 1;
    int32 MaxEnemyCount = 10;

protected:
    bool EvaluateQuery() override;
};

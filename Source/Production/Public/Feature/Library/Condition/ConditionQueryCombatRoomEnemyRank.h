// UConditionQueryCombatRoomEnemyRank: every member of the player's combat room still exists and
// has a rank admitted by EnemyRankFlags (bit n admits rank n); false for an empty room.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ConditionQueryBase.h"

class PRODUCTION_API UConditionQueryCombatRoomEnemyRank : public UConditionQueryBase
{
    DECLARE_CLASS(UConditionQueryCombatRoomEnemyRank, UConditionQueryBase)
public:
    // Edited on the instance; not for scripts. Bit n admits EEnemyRank n.
    uint8 EnemyRankFlags = 0;

protected:
    bool EvaluateQuery() override;
};

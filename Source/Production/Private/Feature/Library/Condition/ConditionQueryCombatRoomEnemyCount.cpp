/*
 * Passes when the member count of the player's current combat room lies within a configured range;
 * without a player or a room the query fails.
 */
#include "Feature/Library/Condition/ConditionQueryCombatRoomEnemyCount.h"

#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UConditionQueryCombatRoomEnemyCount, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MinEnemyCount, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxEnemyCount, CPF_Edit);
}

bool UConditionQueryCombatRoomEnemyCount::EvaluateQuery()
{
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    const ACombatRoom* Room = Player ? Player->GetCurrentCombatRoomController() : nullptr;
    if (!Room)
    {
        return false;
    }
    const int32 Count = Room->GetCombatRoomMember().Num();
    // Both ends are inclusive: a range of 2 to 4 accepts 2, 3 and 4 and refuses 5.
    return MinEnemyCount <= Count && Count <= MaxEnemyCount;
}

/*
 * Passes when the player's combat room has members and the rank of each one is enabled in a bit
 * mask; a single invalid or unlisted member fails the query.
 */
#include "Feature/Library/Condition/ConditionQueryCombatRoomEnemyRank.h"

#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UConditionQueryCombatRoomEnemyRank, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EnemyRankFlags, CPF_Edit);
}

bool UConditionQueryCombatRoomEnemyRank::EvaluateQuery()
{
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    const ACombatRoom* Room = Player ? Player->GetCurrentCombatRoomController() : nullptr;
    if (!Room)
    {
        return false;
    }
    const TArray<ACharacterAIBase*> Members = Room->GetCombatRoomMember();
    // Without this check an empty room would skip the loop and pass.
    if (Members.IsEmpty())
    {
        return false;
    }
    for (const ACharacterAIBase* Member : Members)
    {
        if (!IsValid(Member))
        {
            return false;
        }
        const int32 Bit = static_cast<int32>(Member->EnemyRank);
        // The rank is a bit position: mask 5 (binary 101) accepts ranks 0 and 2. Ranks from 8 up
        // are refused before the shift.
        if (Bit >= 8 || (EnemyRankFlags & (1u << Bit)) == 0)
        {
            return false;
        }
    }
    return true;
}

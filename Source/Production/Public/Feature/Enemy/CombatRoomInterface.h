// CombatRoomInterface: what an enemy asks of the combat room it belongs to. The room lives above
// the enemy, so the enemy holds it as an actor and reaches it through this interface.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class ACharacterAIBase;

class PRODUCTION_API UCombatRoomInterface : public UInterface
{
    DECLARE_CLASS(UCombatRoomInterface, UInterface)
};

class PRODUCTION_API ICombatRoomInterface
{
    DECLARE_INTERFACE(ICombatRoomInterface, UCombatRoomInterface)

    // Takes the member out of the room.
    virtual void LeaveCombatRoom(ACharacterAIBase* Member) = 0;
};

// ACombatRoomTriggerBox: a trigger box of a combat room; the player entering it starts the
// room's fight.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"

class PRODUCTION_API ACombatRoomTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ACombatRoomTriggerBox, ATriggerBox)
public:
    ACombatRoomTriggerBox();
};

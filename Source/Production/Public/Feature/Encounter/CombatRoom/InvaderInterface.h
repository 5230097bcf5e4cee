// InvaderInterface: a character that a combat room takes in (the player): the room tells it when
// it is taken in, let go, and how the room's fight goes.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "UObject/Interface.h"

class ACombatRoom;

class PRODUCTION_API UInvaderInterface : public UInterface
{
    DECLARE_CLASS(UInvaderInterface, UInterface)
};

class PRODUCTION_API IInvaderInterface
{
    DECLARE_INTERFACE(IInvaderInterface, UInvaderInterface)

    virtual void StartInvadingCombatRoom(ACombatRoom* CombatRoomController) { (void)CombatRoomController; }
    virtual void EndInvadingCombatRoom() {}
    virtual void OnCombatRoomStatusUpdate(ECombatRoomState CombatRoomState, int32 Wave,
                                          bool bIsFinalCombatRoom, bool bIsPlayCutscene)
    {
        (void)CombatRoomState;
        (void)Wave;
        (void)bIsFinalCombatRoom;
        (void)bIsPlayCutscene;
    }
};

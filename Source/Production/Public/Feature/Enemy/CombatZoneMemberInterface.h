// CombatZoneMemberInterface: an enemy that a combat room takes in as a member. The room tells it
// when it joins, when it enters and leaves one of the room's fight areas and when the invader
// comes in; the room reads its unique identifier.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UCombatZoneMemberInterface : public UInterface
{
    DECLARE_CLASS(UCombatZoneMemberInterface, UInterface)
};

class PRODUCTION_API ICombatZoneMemberInterface
{
    DECLARE_INTERFACE(ICombatZoneMemberInterface, UCombatZoneMemberInterface)

    virtual FName GetEnemyUniqueID() const { return NAME_None; }
    // The member now belongs to this room (a combat room, or none).
    virtual void OnInitialCombatRoomMember(AActor* NewCombatZoneController) { (void)NewCombatZoneController; }
    // The member entered or left one of the room's fight-area boxes.
    virtual void OnInsideFightArea(AActor* FightArea) { (void)FightArea; }
    virtual void OnOutsideFightArea(AActor* FightArea) { (void)FightArea; }
    // The invader entered the member's room; AiDestination is where the room sends the member.
    virtual void OnInvaderEnterCombatRoom(const FVector& AiDestination) { (void)AiDestination; }
};

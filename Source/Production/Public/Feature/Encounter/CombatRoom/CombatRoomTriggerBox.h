// ACombatRoomTriggerBox: a trigger box of a combat room; the player entering it starts the
// room's fight. While the player overlaps one, the player's combat-area counter is raised (it never
// goes below 0); the overlap sources are in EncounterBehavior/.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"

class PRODUCTION_API ACombatRoomTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ACombatRoomTriggerBox, ATriggerBox)
public:
    // The game's trigger preset: it overlaps the player and the characters, nothing else.
    static constexpr const TCHAR* CollisionProfile = TEXT("TriggerBoxPreset");

    ACombatRoomTriggerBox();

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;
};

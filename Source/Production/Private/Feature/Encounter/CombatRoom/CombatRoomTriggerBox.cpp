/*
 * Registers the trigger box class for reflection and sets its collision profile by name in the
 * constructor.
 */
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"

#include "Components/ShapeComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACombatRoomTriggerBox, "/Script/Production") {}

ACombatRoomTriggerBox::ACombatRoomTriggerBox()
{
    GetCollisionComponent()->SetCollisionProfileName(FName(CollisionProfile), false);
}

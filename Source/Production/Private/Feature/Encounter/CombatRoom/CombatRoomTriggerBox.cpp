#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACombatRoomTriggerBox, "/Script/Production") {}

ACombatRoomTriggerBox::ACombatRoomTriggerBox() = default;

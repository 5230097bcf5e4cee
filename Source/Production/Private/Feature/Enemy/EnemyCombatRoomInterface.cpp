/*
 * Registers the combat room interface for reflection, with no reflected members.
 */
#include "Feature/Enemy/EnemyCombatRoomInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnemyCombatRoomInterface, "/Script/Production") {}

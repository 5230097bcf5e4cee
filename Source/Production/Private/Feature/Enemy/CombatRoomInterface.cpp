/*
 * Registers UCombatRoomInterface with reflection under /Script/Production, with no members listed.
 */
#include "Feature/Enemy/CombatRoomInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCombatRoomInterface, "/Script/Production") {}

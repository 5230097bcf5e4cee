/*
 * Registers UCombatZoneMemberInterface with reflection under /Script/Production, with no members
 * listed.
 */
#include "Feature/Enemy/CombatZoneMemberInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCombatZoneMemberInterface, "/Script/Production") {}

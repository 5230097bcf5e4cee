/*
 * Registers UBossHUDInterface for reflection, with no properties or functions listed.
 */
#include "Feature/Enemy/BossHUDInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBossHUDInterface, "/Script/Production") {}

/*
 * Registers UCommandReactJumpOverlap with reflection, adding no properties or functions of its
 * own.
 */
#include "Feature/EnemyAI/Command/CommandReactJumpOverlap.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandReactJumpOverlap, "/Script/Production") {}

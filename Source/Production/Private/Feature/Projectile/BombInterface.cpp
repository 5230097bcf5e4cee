/*
 * Registers the bomb interface's class for reflection, with no logic.
 */
#include "Feature/Projectile/BombInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBombInterface, "/Script/Production") {}

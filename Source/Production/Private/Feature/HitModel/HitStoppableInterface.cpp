/*
 * Registers the hit-stoppable interface's class with reflection, adding no members.
 */
#include "Feature/HitModel/HitStoppableInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UHitStoppableInterface, "/Script/Production") {}

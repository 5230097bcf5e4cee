/*
 * Registers the hit stop manager's class with reflection, listing no members.
 */
#include "Feature/HitModel/HitStopManagerComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UHitStopManagerComponent, "/Script/Production") {}

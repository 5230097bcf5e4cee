/*
 * Registers the interface type with reflection, without functions or properties.
 */
#include "Feature/HitModel/AttackingTargetInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAttackingTargetInterface, "/Script/Production") {}

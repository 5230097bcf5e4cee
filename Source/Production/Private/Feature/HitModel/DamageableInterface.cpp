/*
 * Registers the damageable interface's class with reflection and adds no members.
 */
#include "Feature/HitModel/DamageableInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDamageableInterface, "/Script/Production") {}

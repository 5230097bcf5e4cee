/*
 * Registers UStatusEffectInterface with the reflection system and exposes no members.
 */
#include "Feature/StatusEffect/StatusEffectInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStatusEffectInterface, "/Script/Production") {}

/*
 * Registers UDamageEffectBase with the reflection system under /Script/Production and adds no
 * properties to it.
 */
#include "Feature/GameCore/Types/DamageEffectBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDamageEffectBase, "/Script/Production") {}

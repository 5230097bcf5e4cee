/*
 * Registers UPoolResolverComponent with reflection, adding no properties or functions.
 */
#include "Feature/Encounter/Pool/PoolResolverComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPoolResolverComponent, "/Script/Production") {}

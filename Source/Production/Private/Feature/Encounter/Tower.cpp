/*
 * Registers ATower with the reflection system, without any reflected members.
 */
#include "Feature/Encounter/Tower.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ATower, "/Script/Production") {}

/*
 * Registers USoftLockInterface with the reflection system and adds no properties or functions.
 */
#include "Feature/Targeting/SoftLockInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USoftLockInterface, "/Script/Production") {}

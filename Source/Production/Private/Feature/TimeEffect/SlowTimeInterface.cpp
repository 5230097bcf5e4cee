/*
 * Registers USlowTimeInterface with the reflection system and adds no properties or functions.
 */
#include "Feature/TimeEffect/SlowTimeInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USlowTimeInterface, "/Script/Production") {}

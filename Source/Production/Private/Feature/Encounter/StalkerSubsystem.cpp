/*
 * Registers UStalkerSubsystem with the reflection system, without any reflected members.
 */
#include "Feature/Encounter/StalkerSubsystem.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStalkerSubsystem, "/Script/Production") {}

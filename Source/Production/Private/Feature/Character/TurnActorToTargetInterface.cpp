/*
 * Registers UTurnActorToTargetInterface with the reflection system, with no properties of its own.
 */
#include "Feature/Character/TurnActorToTargetInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTurnActorToTargetInterface, "/Script/Production") {}

/*
 * Registers a command type that has no reflected data here.
 */
#include "Feature/EnemyAI/Command/CommandGettingStepAttack.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandGettingStepAttack, "/Script/Production") {}

/*
 * Registers a command class without reflected properties or functions.
 */
#include "Feature/EnemyAI/Command/CommandInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandInterface, "/Script/Production") {}

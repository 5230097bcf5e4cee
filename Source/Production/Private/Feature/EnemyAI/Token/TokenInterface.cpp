/*
 * Registers the token interface's class with reflection and adds no members.
 */
#include "Feature/EnemyAI/Token/TokenInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTokenInterface, "/Script/Production") {}

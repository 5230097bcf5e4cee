/*
 * Registers ACharacterChasingBase with reflection under /Script/Production and lists no properties
 * or functions.
 */
#include "Feature/Enemy/CharacterChasingBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterChasingBase, "/Script/Production") {}

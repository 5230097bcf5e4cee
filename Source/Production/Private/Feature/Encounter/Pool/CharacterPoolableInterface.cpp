/*
 * Registers the poolable interface class for reflection, with no reflected members.
 */
#include "Feature/Encounter/Pool/CharacterPoolableInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterPoolableInterface, "/Script/Production") {}

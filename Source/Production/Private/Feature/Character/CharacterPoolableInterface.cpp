#include "Feature/Character/CharacterPoolableInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterPoolableInterface, "/Script/Production") {}

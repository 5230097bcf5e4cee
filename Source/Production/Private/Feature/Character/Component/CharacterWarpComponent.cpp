#include "Feature/Character/Component/CharacterWarpComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterWarpComponent, "/Script/Production") {}

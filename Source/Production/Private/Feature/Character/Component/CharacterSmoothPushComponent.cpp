#include "Feature/Character/Component/CharacterSmoothPushComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterSmoothPushComponent, "/Script/Production") {}

#include "Feature/Character/Component/CharacterMoveToTargetComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterMoveToTargetComponent, "/Script/Production") {}

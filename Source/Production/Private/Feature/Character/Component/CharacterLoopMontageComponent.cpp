#include "Feature/Character/Component/CharacterLoopMontageComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterLoopMontageComponent, "/Script/Production") {}

#include "Feature/Character/Component/CharacterPlayMontageComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterPlayMontageComponent, "/Script/Production") {}

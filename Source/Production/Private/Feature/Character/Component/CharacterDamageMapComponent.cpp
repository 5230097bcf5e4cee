#include "Feature/Character/Component/CharacterDamageMapComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterDamageMapComponent, "/Script/Production") {}

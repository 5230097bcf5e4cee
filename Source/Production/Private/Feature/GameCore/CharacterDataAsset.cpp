#include "Feature/GameCore/CharacterDataAsset.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterDataAsset, "/Script/Production") {}

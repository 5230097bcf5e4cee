#include "Feature/Encounter/Pool/SpawnInstanceCharacter.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USpawnInstanceCharacter, "/Script/Production") {}

#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USpawnWaveCombat, "/Script/Production") {}

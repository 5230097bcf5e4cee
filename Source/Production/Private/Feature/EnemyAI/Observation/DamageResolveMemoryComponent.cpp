#include "Feature/EnemyAI/Observation/DamageResolveMemoryComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDamageResolveMemoryComponent, "/Script/Production") {}

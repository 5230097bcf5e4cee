#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTargetRelevantActionMemoryComponent, "/Script/Production") {}

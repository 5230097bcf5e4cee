/*
 * Registers a service class and exposes no properties for it.
 */
#include "Feature/EnemyAI/BehaviorTree/Service/BTSDebugFlag.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTSDebugFlag, "/Script/Production") {}

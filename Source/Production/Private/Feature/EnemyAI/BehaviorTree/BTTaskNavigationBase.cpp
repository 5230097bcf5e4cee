#include "Feature/EnemyAI/BehaviorTree/BTTaskNavigationBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTaskNavigationBase, "/Script/Production", CLASS_Abstract) {}

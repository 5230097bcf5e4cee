#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTaskNodeBase, "/Script/Production", CLASS_Abstract) {}

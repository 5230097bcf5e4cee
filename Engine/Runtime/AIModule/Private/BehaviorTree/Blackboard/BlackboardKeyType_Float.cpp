/*
 * Registers the float key type for reflection, with no reflected properties.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlackboardKeyType_Float, "/Script/AIModule") {}

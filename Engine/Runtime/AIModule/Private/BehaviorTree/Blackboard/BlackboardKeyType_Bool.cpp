/*
 * Registers the boolean key type for reflection, with no reflected properties.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlackboardKeyType_Bool, "/Script/AIModule") {}

/*
 * Registers the string key type for reflection, with no reflected properties.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_String.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlackboardKeyType_String, "/Script/AIModule") {}

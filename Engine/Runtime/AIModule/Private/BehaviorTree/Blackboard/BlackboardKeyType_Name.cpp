/*
 * Registers the name key type for reflection, with no reflected properties.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Name.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlackboardKeyType_Name, "/Script/AIModule") {}

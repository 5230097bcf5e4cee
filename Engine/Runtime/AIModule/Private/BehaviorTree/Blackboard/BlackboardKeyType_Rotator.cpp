/*
 * Registers the rotator key type for reflection, with no reflected properties.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Rotator.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlackboardKeyType_Rotator, "/Script/AIModule") {}

/*
 * Registers the vector key type for reflection, with no reflected properties.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlackboardKeyType_Vector, "/Script/AIModule") {}

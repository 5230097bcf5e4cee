/*
 * Registers the enum key type and exposes its EnumType property.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Enum.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlackboardKeyType_Enum, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, EnumType);
}

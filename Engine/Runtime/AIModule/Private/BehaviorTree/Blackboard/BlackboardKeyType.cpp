/*
 * Registers the abstract base of the key types and supplies the default filter test, which
 * compares value kinds alone.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlackboardKeyType, "/Script/AIModule", CLASS_Abstract) {}

bool UBlackboardKeyType::IsAllowedByFilter(const UBlackboardKeyType& FilterType) const
{
    return GetValueKind() == FilterType.GetValueKind();
}

/*
 * Registers the class key type and narrows its filter test by base class.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Class.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlackboardKeyType_Class, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, BaseClass);
}

UBlackboardKeyType_Class::UBlackboardKeyType_Class() : BaseClass(UObject::StaticClass()) {}

bool UBlackboardKeyType_Class::IsAllowedByFilter(const UBlackboardKeyType& FilterType) const
{
    const auto* Filter = Cast<UBlackboardKeyType_Class>(&FilterType);
    // A filter without a base class accepts every class key; otherwise the key's base must equal
    // or derive from it.
    return Filter && (!Filter->BaseClass || (BaseClass && BaseClass->IsChildOf(Filter->BaseClass)));
}

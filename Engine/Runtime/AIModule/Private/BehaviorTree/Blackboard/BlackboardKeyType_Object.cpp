/*
 * Registers the object key type and narrows its filter test by base class.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlackboardKeyType_Object, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, BaseClass);
}

UBlackboardKeyType_Object::UBlackboardKeyType_Object() : BaseClass(UObject::StaticClass()) {}

bool UBlackboardKeyType_Object::IsAllowedByFilter(const UBlackboardKeyType& FilterType) const
{
    const auto* Filter = Cast<UBlackboardKeyType_Object>(&FilterType);
    // A key based on AActor passes a UObject filter, but a UObject key fails an AActor filter.
    return Filter && (!Filter->BaseClass || (BaseClass && BaseClass->IsChildOf(Filter->BaseClass)));
}

// A blackboard key holding a class.
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

class AIMODULE_API UBlackboardKeyType_Class : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Class, UBlackboardKeyType)
public:
    // Classes stored under the key must derive from this one.
    UClass* BaseClass = nullptr;
    UBlackboardKeyType_Class();
    EBlackboardValueKind GetValueKind() const override { return EBlackboardValueKind::Class; }
    bool IsAllowedByFilter(const UBlackboardKeyType& FilterType) const override;
};

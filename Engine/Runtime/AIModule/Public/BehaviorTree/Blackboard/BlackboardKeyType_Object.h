// A blackboard key holding an object (weakly: it reads none once the object is gone).
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

class AIMODULE_API UBlackboardKeyType_Object : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Object, UBlackboardKeyType)
public:
    // Objects stored under the key must be of this class.
    UClass* BaseClass = nullptr;
    UBlackboardKeyType_Object();
    EBlackboardValueKind GetValueKind() const override { return EBlackboardValueKind::Object; }
    bool IsAllowedByFilter(const UBlackboardKeyType& FilterType) const override;
};

// A blackboard key holding a name.
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

// Marks a key as Name, which is separate from String: reading it as a string gives the unset
// value.
class AIMODULE_API UBlackboardKeyType_Name : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Name, UBlackboardKeyType)
public:
    EBlackboardValueKind GetValueKind() const override { return EBlackboardValueKind::Name; }
};

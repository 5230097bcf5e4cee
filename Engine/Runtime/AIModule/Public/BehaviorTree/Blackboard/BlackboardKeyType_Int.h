// A blackboard key holding an integer.
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

// Marks a key as Int through its kind alone, with no base class or enum to narrow it.
class AIMODULE_API UBlackboardKeyType_Int : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Int, UBlackboardKeyType)
public:
    EBlackboardValueKind GetValueKind() const override { return EBlackboardValueKind::Int; }
};

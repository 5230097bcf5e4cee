// A blackboard key holding a float.
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

// Marks a key as Float, a kind separate from Int, so an integer set on it is ignored.
class AIMODULE_API UBlackboardKeyType_Float : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Float, UBlackboardKeyType)
public:
    EBlackboardValueKind GetValueKind() const override { return EBlackboardValueKind::Float; }
};

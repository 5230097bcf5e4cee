// A blackboard key holding a bool.
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

// Answers Bool, the same kind the base class already gives, and inherits the base filter check
// unchanged.
class AIMODULE_API UBlackboardKeyType_Bool : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Bool, UBlackboardKeyType)
public:
    EBlackboardValueKind GetValueKind() const override { return EBlackboardValueKind::Bool; }
};

// A blackboard key holding a location (unset until written: FAISystem::InvalidLocation).
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

class AIMODULE_API UBlackboardKeyType_Vector : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Vector, UBlackboardKeyType)
public:
    EBlackboardValueKind GetValueKind() const override { return EBlackboardValueKind::Vector; }
};

// A blackboard key holding a rotation (unset until written: FAISystem::InvalidRotation).
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

class AIMODULE_API UBlackboardKeyType_Rotator : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Rotator, UBlackboardKeyType)
public:
    EBlackboardValueKind GetValueKind() const override { return EBlackboardValueKind::Rotator; }
};

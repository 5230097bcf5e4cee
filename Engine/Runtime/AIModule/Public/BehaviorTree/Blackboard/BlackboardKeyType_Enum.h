// A blackboard key holding an enum value (one byte).
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

class AIMODULE_API UBlackboardKeyType_Enum : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Enum, UBlackboardKeyType)
public:
    UEnum* EnumType = nullptr;
    EBlackboardValueKind GetValueKind() const override { return EBlackboardValueKind::Enum; }
};

// A blackboard key holding a string.
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

// Marks a key as String, whose value the blackboard component holds as an FString, empty until
// written.
class AIMODULE_API UBlackboardKeyType_String : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_String, UBlackboardKeyType)
public:
    EBlackboardValueKind GetValueKind() const override { return EBlackboardValueKind::String; }
};

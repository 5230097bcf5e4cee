// UBTDecorator_Blackboard: passes while its key is set (IsSet) or not set (IsNotSet). A key is
// set when it holds an object or class, a valid location or rotation, true, a non-zero number,
// a non-empty name or string. When the key changes it asks the tree to re-plan only when that
// changes the outcome: its branch runs and now fails, or it does not run and now passes.
#pragma once

#include "BehaviorTree/Decorators/BTDecorator_BlackboardBase.h"

namespace EBasicKeyOperation
{
enum Type : uint8
{
    Set,
    NotSet,
};
}
using EBasicKeyOperationType = EBasicKeyOperation::Type;
DECLARE_ENUM(EBasicKeyOperationType)

class AIMODULE_API UBTDecorator_Blackboard : public UBTDecorator_BlackboardBase
{
    DECLARE_CLASS(UBTDecorator_Blackboard, UBTDecorator_BlackboardBase)
public:
    EBasicKeyOperation::Type BasicOperation = EBasicKeyOperation::Set;

    FString GetStaticDescription() const override;

protected:
    bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
    EBlackboardNotificationResult::Type OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard,
                                                                   FBlackboard::FKey ChangedKeyID) override;

private:
    bool EvaluateOnBlackboard(const UBlackboardComponent& Blackboard) const;
};

// Runs another tree asset as a subtree: its root becomes the active instance on top of the
// current one, and the task ends with the subtree's result.
#pragma once

#include "BehaviorTree/BTTaskNode.h"

class UBehaviorTree;

class AIMODULE_API UBTTask_RunBehavior : public UBTTaskNode
{
    DECLARE_CLASS(UBTTask_RunBehavior, UBTTaskNode)
public:
    UBehaviorTree* BehaviorAsset = nullptr;

    // The tree this task runs for OwnerComp (a dynamic task answers its injected tree).
    virtual UBehaviorTree* GetSubtreeAsset(const UBehaviorTreeComponent& OwnerComp) const;

protected:
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
};

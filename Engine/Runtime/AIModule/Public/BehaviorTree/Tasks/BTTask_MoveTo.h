// Moves the AI to the actor or location in BlackboardKey with a move-to AI task; succeeds when
// the move does, fails otherwise. With bObserveBlackboardValue a change of the key's value moves
// to the new goal.
#pragma once

#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/BlackboardComponent.h"

class UAITask_MoveTo;

struct AIMODULE_API FBTMoveToTaskMemory
{
    TWeakObjectPtr<UAITask_MoveTo> Task;
};

class AIMODULE_API UBTTask_MoveTo : public UBTTaskNode
{
    DECLARE_CLASS(UBTTask_MoveTo, UBTTaskNode)
public:
    UBTTask_MoveTo();

    FBlackboardKeySelector BlackboardKey;
    float AcceptableRadius = 5.0f;
    bool bAllowPartialPath = true;
    bool bUsePathfinding = true;

    uint16 GetInstanceMemorySize() const override { return sizeof(FBTMoveToTaskMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    void CleanupMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                       EBTMemoryClear::Type CleanupType) const override;
    void InitializeFromAsset(UBehaviorTree& Asset) override;

protected:
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
};

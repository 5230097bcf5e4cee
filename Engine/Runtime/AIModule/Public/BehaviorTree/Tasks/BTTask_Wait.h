// Waits WaitTime +- RandomDeviation seconds of game time, then succeeds.
#pragma once

#include "BehaviorTree/BTTaskNode.h"

// The countdown lives in node memory, not in a field of the task, which itself holds only
// settings.
struct AIMODULE_API FBTWaitTaskMemory
{
    float RemainingWaitTime = 0.0f;
};

class AIMODULE_API UBTTask_Wait : public UBTTaskNode
{
    DECLARE_CLASS(UBTTask_Wait, UBTTaskNode)
public:
    UBTTask_Wait();

    float WaitTime = 5.0f;
    // Spreads the wait both ways: 1 with a WaitTime of 5 gives 4 to 6 seconds.
    float RandomDeviation = 0.0f;

    // Taken with sizeof, so the reported size follows when a field is added to the struct.
    uint16 GetInstanceMemorySize() const override { return sizeof(FBTWaitTaskMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    void CleanupMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                       EBTMemoryClear::Type CleanupType) const override;

protected:
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
};

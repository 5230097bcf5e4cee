/*
 * Waits for a random time around a set value. ExecuteTask draws the time into the node memory, and
 * TickTask counts it down until the task succeeds.
 */
#include "BehaviorTree/Tasks/BTTask_Wait.h"

#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTask_Wait, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, WaitTime);
    REFLECT_PROPERTY(Class, RandomDeviation);
}

UBTTask_Wait::UBTTask_Wait()
{
    // Without ticking the countdown would not advance and the task would stay in progress.
    bNotifyTick = true;
}

void UBTTask_Wait::InitializeMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                    EBTMemoryInit::Type InitType) const
{
    InitializeNodeMemory<FBTWaitTaskMemory>(NodeMemory, InitType);
}

void UBTTask_Wait::CleanupMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                 EBTMemoryClear::Type CleanupType) const
{
    CleanupNodeMemory<FBTWaitTaskMemory>(NodeMemory, CleanupType);
}

EBTNodeResult::Type UBTTask_Wait::ExecuteTask(UBehaviorTreeComponent&, uint8* NodeMemory)
{
    auto* Memory = reinterpret_cast<FBTWaitTaskMemory*>(NodeMemory);
    // The lower bound is clamped to zero. A wait of 5 with a deviation of 1 gives 4 to 6, while 1
    // with a deviation of 3 gives 0 to 4.
    Memory->RemainingWaitTime =
        FMath::FRandRange(FMath::Max(0.0f, WaitTime - RandomDeviation), WaitTime + RandomDeviation);
    return EBTNodeResult::InProgress;
}

void UBTTask_Wait::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    auto* Memory = reinterpret_cast<FBTWaitTaskMemory*>(NodeMemory);
    Memory->RemainingWaitTime -= DeltaSeconds;
    // Even a drawn time of zero ends here on a tick, because ExecuteTask returns InProgress in
    // every case.
    if (Memory->RemainingWaitTime <= 0.0f)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
    }
}

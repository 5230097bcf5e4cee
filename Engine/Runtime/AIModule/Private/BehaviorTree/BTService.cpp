/*
 * Makes a service tick at random intervals while its branch is relevant. Activation schedules the
 * first tick, and the base TickNode schedules each later one through the countdown in the node's
 * special memory.
 */
#include "BehaviorTree/BTService.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTService, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, Interval);
    REFLECT_PROPERTY(Class, RandomDeviation);
    REFLECT_PROPERTY(Class, bCallTickOnSearchStart);
    REFLECT_PROPERTY(Class, bRestartTimerOnEachActivation);
    REFLECT_PROPERTY(Class, bNotifyOnSearch);
}

UBTService::UBTService()
{
    bNotifyTick = true;
    bTickIntervals = true;
}

// An override that neither calls this nor schedules a tick itself leaves the countdown expired.
void UBTService::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float)
{
    ScheduleNextTick(OwnerComp, NodeMemory);
}

void UBTService::OnSearchStart(FBehaviorTreeSearchData& SearchData)
{
    if (bCallTickOnSearchStart)
    {
        TickNode(SearchData.OwnerComp, GetNodeMemoryBlock(SearchData.OwnerComp), 0.0f);
    }
}

void UBTService::ScheduleNextTick(UBehaviorTreeComponent&, uint8* NodeMemory)
{
    // Interval 0.5 with deviation 0.1 gives 0.4 to 0.6. The lower bound stops at zero when the
    // deviation exceeds the interval.
    const float NextTickTime =
        FMath::FRandRange(FMath::Max(0.0f, Interval - RandomDeviation), Interval + RandomDeviation);
    SetNextTickTime(NodeMemory, NextTickTime);
}

void UBTService::NotifyParentActivation(FBehaviorTreeSearchData& SearchData) const
{
    if (!bNotifyOnSearch && !bNotifyTick)
    {
        return;
    }
    auto* Node = static_cast<UBTService*>(GetNodeInstance(SearchData));
    uint8* NodeMemory = GetNodeMemoryBlock(SearchData.OwnerComp);
    if (!Node || !NodeMemory)
    {
        return;
    }
    if (bNotifyTick)
    {
        // Time left from an earlier activation is kept unless the restart flag is set, so
        // re-entering a branch does not push the tick back.
        const float RemainingTime =
            bRestartTimerOnEachActivation ? 0.0f : GetNextTickRemainingTime(NodeMemory);
        if (RemainingTime <= 0.0f)
        {
            Node->ScheduleNextTick(SearchData.OwnerComp, NodeMemory);
        }
    }
    if (bNotifyOnSearch)
    {
        Node->OnSearchStart(SearchData);
    }
}

FString UBTService::GetStaticDescription() const
{
    return FString::Printf(TEXT("%s: tick every %.2fs..%.2fs"), *GetNodeName(),
                           FMath::Max(0.0f, Interval - RandomDeviation), Interval + RandomDeviation);
}

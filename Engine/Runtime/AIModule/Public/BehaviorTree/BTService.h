// UBTService: an auxiliary node on a composite or a task that runs while that branch is active,
// ticking at its own interval.
//
// Rules a caller must know:
// - When the search activates the service's parent branch its first interval is armed
//   (Interval +- RandomDeviation, drawn from FMath's random source) unless time is left from
//   an earlier activation (bRestartTimerOnEachActivation arms it always), and OnSearchStart runs
//   (bNotifyOnSearch); with bCallTickOnSearchStart that ticks the service once with no time.
// - TickNode re-arms the interval; a subclass that ticks without calling it ticks every frame
//   once its first interval has passed.
#pragma once

#include "BehaviorTree/BTAuxiliaryNode.h"

class AIMODULE_API UBTService : public UBTAuxiliaryNode
{
    DECLARE_CLASS(UBTService, UBTAuxiliaryNode)
public:
    UBTService();

    float Interval = 0.5f;
    float RandomDeviation = 0.1f;
    bool bCallTickOnSearchStart = false;
    bool bRestartTimerOnEachActivation = false;
    bool bNotifyOnSearch = true;

    void NotifyParentActivation(FBehaviorTreeSearchData& SearchData) const;
    FString GetStaticDescription() const override;

protected:
    void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
    virtual void OnSearchStart(FBehaviorTreeSearchData& SearchData);
    void ScheduleNextTick(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);
};

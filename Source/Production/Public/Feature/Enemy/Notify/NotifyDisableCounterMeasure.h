// UNotifyDisableCounterMeasure: with CounterMeasureHurt, a window in which the enemy's counter
// measures against being hurt are off: its DisableCounterMeasureHurt counter is raised for the
// window's duration.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyDisableCounterMeasure : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyDisableCounterMeasure, UAnimNotifyState)
public:
    bool CounterMeasureHurt = false;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

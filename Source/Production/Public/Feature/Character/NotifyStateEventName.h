// UNotifyStateEventName: a montage window named by an event. While it runs on a character (and
// its EventName is set) it is one of the character's active notify states, which states and
// behaviour-tree nodes ask about (HasNotifyStateEventName, OnAnimNotifyStateAdded / Removed).
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyStateEventName : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyStateEventName, UAnimNotifyState)
public:
    FName EventName;

    FName GetEventName() const { return EventName; }
    // The class's name, followed by ": " and EventName when it is set.
    FString GetNotifyName() const override;
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyStateExecuteTaggedEvents: a montage window that executes one list of tagged events on
// the actor that plays it when the window opens and another when it closes (also when the window
// is cut short). The actor's class decides what each tag means.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/TaggedEvent.h"

class PRODUCTION_API UNotifyStateExecuteTaggedEvents : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyStateExecuteTaggedEvents, UAnimNotifyState)
public:
    // Executed in array order when the window opens.
    TArray<TaggedEvent> BeginEvents;
    // Executed in array order when the window closes.
    TArray<TaggedEvent> EndEvents;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

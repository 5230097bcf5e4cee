// UNotifyExecuteTaggedEvents: a moment of a montage that executes a list of tagged events on the
// actor that plays it. The actor's class decides what each tag means; an actor that does not
// implement the tagged-event interface receives nothing.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/TaggedEvent.h"

class PRODUCTION_API UNotifyExecuteTaggedEvents : public UAnimNotify
{
    DECLARE_CLASS(UNotifyExecuteTaggedEvents, UAnimNotify)
public:
    // Executed in array order.
    TArray<TaggedEvent> Events;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

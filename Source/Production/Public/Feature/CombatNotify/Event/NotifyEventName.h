// UNotifyEventName: a moment of a montage named by an event: on a character, and when EventName
// is set, the character's OnAnimNotifyTriggered carries this notify; listeners read EventName.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyEventName : public UAnimNotify
{
    DECLARE_CLASS(UNotifyEventName, UAnimNotify)
public:
    FName EventName;

    FName GetEventName() const { return EventName; }
    // The class's name, followed by ": " and EventName when it is set.
    FString GetNotifyName() const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

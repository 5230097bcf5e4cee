// UNotifyBufferingInput: a window in which the player's input buffer records input.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

// Brackets a montage window with begin and end overrides and adds no fields, so nothing is
// remembered here per mesh between the two calls.
class PRODUCTION_API UNotifyBufferingInput : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyBufferingInput, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    // UInputBufferComponent keeps buffering as one bool, not a count: a single
    // DisableBufferingInput ends it however many enables came before.
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

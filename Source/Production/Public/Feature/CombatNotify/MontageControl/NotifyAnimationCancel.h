// UNotifyAnimationCancel: a window in which input or the AI may cancel the montage. On the player
// it raises the character's animation-cancel window event (true at begin, false at end), which
// the player's input transitions listen to. On an enemy the window is one of its active notify
// states (the AI's animation-cancel decorator and montage task look for it) and raises the same
// event, which the AI's wait-for-cancel task listens to. Other owners get nothing.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyAnimationCancel : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyAnimationCancel, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    void SetWindow(USkeletalMeshComponent* MeshComp, bool bOpen);
};

// UNotifyIFrame: frames of invulnerability. The window sets the owner's temporary defend flag to
// Invulnerable for every hit; the flag is reset when the last window that holds it ends (another
// i-frame or defend-flag window still running, or a behaviour-tree holder, keeps it).
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyIFrame : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyIFrame, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

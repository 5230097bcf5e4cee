// UNotifyHideMeshState: a window in which the owner is hidden while its animation keeps running
// (its notifies included). The hiding and the restoring are done by the owner's
// UNotifyHideMeshStateComponent, which outlives the window when the montage plays on.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyHideMeshState : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyHideMeshState, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

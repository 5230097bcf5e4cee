// UNotifyIgnoreFullyCancel: a window on a montage during which input transitions refuse a full cancel. While
// it runs it is one of its character's active notify states; it has no other behaviour.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyIgnoreFullyCancel : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyIgnoreFullyCancel, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

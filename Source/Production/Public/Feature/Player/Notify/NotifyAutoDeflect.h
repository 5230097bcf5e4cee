// UNotifyAutoDeflect: a window in which the player's guard deflects every hit it can by itself (they look for
// the window among the player's active notify states).
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyAutoDeflect : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyAutoDeflect, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyCameraAttachBone: an old notify kept so that old montages load; it only puts a red line
// on screen at its begin.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyCameraAttachBone : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyCameraAttachBone, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyAnticipationCancel: a window in which the player may cancel the wind-up of its montage:
// the player's anticipation-cancel event is raised true at begin and false at end.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyAnticipationCancel : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyAnticipationCancel, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

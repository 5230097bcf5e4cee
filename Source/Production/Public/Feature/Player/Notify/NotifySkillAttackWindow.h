// UNotifySkillAttackWindow: a window in which the player's skill transitions may start a skill (they look for
// the window among the player's active notify states).
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifySkillAttackWindow : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifySkillAttackWindow, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

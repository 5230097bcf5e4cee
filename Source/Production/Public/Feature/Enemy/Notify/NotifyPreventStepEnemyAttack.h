// UNotifyPreventStepEnemyAttack: a window in which the enemy does not take the player's stomp
// (its getting-step-attack reaction looks for the window among its active notify states).
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyPreventStepEnemyAttack : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyPreventStepEnemyAttack, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

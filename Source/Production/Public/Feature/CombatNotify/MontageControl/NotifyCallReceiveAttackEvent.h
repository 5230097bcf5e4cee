// UNotifyCallReceiveAttackEvent: a window in which the enemy's hit resolution answers a hit with
// the receive-attack event of GamePlayTagReceiveAttackEvent; the window is one of the owner's
// active notify states while it runs.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UNotifyCallReceiveAttackEvent : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyCallReceiveAttackEvent, UAnimNotifyState)
public:
    FGameplayTag GamePlayTagReceiveAttackEvent;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyAttackTagWindow: while it runs, every hit of the owning character whose hit tags hold Tag
// lands at most once per victim, across all attack windows.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class UNotifyAttackTagWindow : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyAttackTagWindow, UAnimNotifyState)
public:
    FGameplayTag Tag;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyIgnoreDamageTagWindow: a window in which the owner drops, before any damage, every hit
// that carries one of Tags.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UNotifyIgnoreDamageTagWindow : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyIgnoreDamageTagWindow, UAnimNotifyState)
public:
    FGameplayTagContainer Tags;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

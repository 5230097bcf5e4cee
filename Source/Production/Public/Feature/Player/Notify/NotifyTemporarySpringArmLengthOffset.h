// UNotifyTemporarySpringArmLengthOffset: an old notify kept so that old montages load; it only puts
// a red line on screen at its begin. Its properties do nothing.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyTemporarySpringArmLengthOffset : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyTemporarySpringArmLengthOffset, UAnimNotifyState)
public:
    float TemporarySpringArmLengthOffset = 0.0f;
    float TemporaryInterpolationSpeed = 0.0f;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
};

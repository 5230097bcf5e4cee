// UNotifyInverseInputRawMovement: a window in which the player's raw stick axes are inverted (the
// InverseRawInputMoveRight and InverseRawInputMoveForward counters, each when its flag is set).
// Its end lowers only counters that are above 0, so an end without a begin changes nothing.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyInverseInputRawMovement : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyInverseInputRawMovement, UAnimNotifyState)
public:
    bool bIsInverseMoveRight = false;
    bool bIsInverseMoveForward = false;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

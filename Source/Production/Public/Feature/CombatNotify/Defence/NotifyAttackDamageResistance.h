// UNotifyAttackDamageResistance: a window in which the owner's the hit-point damage it takes is scaled by
// Amount (not below 0); with bResetOnEnd the scale goes back to 1 at the end.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyAttackDamageResistance : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyAttackDamageResistance, UAnimNotifyState)
public:
    float Amount = 0.5f;
    bool bResetOnEnd = true;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

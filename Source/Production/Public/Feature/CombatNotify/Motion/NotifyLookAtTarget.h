// UNotifyLookAtTarget: a window in which a character's head and body look at its attacking target,
// blending in over ActivateInterpDuration and out over DeactivateInterpDuration. A target found
// later in the window starts the look then.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class ACharacterBase;

class PRODUCTION_API UNotifyLookAtTarget : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyLookAtTarget, UAnimNotifyState)
public:
    float HeadAlphaTarget = 1.0f;
    float BodyAlphaTarget = 0.7f;
    float HeightOffset = 50.0f;
    float ActivateInterpDuration = 1.0f;
    float DeactivateInterpDuration = 1.0f;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    void Activate(ACharacterBase& Character) const;
};

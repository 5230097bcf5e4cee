// UNotifyAIRotate: a montage window that turns an enemy at a steady yaw rate, whatever its target
// does (positive: to the right).
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyAIRotate : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyAIRotate, UAnimNotifyState)
public:
    // Degrees of yaw per second.
    float RotateSpeed = 0.0f;

    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;
};

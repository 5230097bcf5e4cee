// URootMotionScale: scales the character's root motion while the window is open, both axes alike
// or apart, and sets the end scale (or 1) when it closes.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/CharacterTypes.h"

class PRODUCTION_API URootMotionScale : public UAnimNotifyState
{
    DECLARE_CLASS(URootMotionScale, UAnimNotifyState)
public:
    bool bSetNotifyEnd = true;
    bool bOverrideAxisRootMotionScaleStart = false;
    float RootMotionScaleStart = 1.0f;
    ScaleRootMotion AxisBaseRootMotionScaleStart;
    bool bOverrideAxisRootMotionScaleEnd = false;
    float RootMotionScaleEnd = 1.0f;
    ScaleRootMotion AxisBaseRootMotionScaleEnd;

    FString GetNotifyName() const override;
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

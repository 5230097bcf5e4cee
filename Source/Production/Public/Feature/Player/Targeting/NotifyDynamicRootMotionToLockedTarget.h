// UNotifyDynamicRootMotionToLockedTarget: an enemy's window whose root motion is scaled so that the
// enemy ends AcceptanceRadius short of the player it attacks, within MinDistance and MaxDistance
// of travel (all in whole centimetres). The scale goes back to 1 at the window's end.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyDynamicRootMotionToLockedTarget : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyDynamicRootMotionToLockedTarget, UAnimNotifyState)
public:
    float MaxDistance = 1000.0f;
    float MinDistance = 100.0f;
    float AcceptanceRadius = 100.0f;

    // The root-motion scale that makes RootMotionLength cover the wanted travel toward a target
    // Distance away; 0 without root motion.
    float RootMotionScale(double Distance, double RootMotionLength) const;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

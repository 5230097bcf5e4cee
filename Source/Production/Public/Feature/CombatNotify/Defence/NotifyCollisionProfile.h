// UNotifyCollisionProfile: a window in which the owner's capsule takes StartCollision. When the
// last such window on the owner ends, the capsule takes EndCollision, or its default profile with
// bIsReturnToDefaultAfter. An unset StartCollision leaves the profile as it is and an unset
// EndCollision restores the default (each with a warning), so content without names never leaves
// a capsule without a profile.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyCollisionProfile : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyCollisionProfile, UAnimNotifyState)
public:
    bool bIsReturnToDefaultAfter = false;
    FName StartCollision;
    FName EndCollision;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyStateStopOnContact: a window in which the owner's root motion stops once something is
// within Distance ahead of it: three traces of the CollisionProfile, from the owner's centre and
// Wide to either side. At the end the anim instance takes root motion from everything again.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class ACharacterBase;

class PRODUCTION_API UNotifyStateStopOnContact : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyStateStopOnContact, UAnimNotifyState)
public:
    float Distance = 150.0f;
    float Wide = 15.0f;
    FName CollisionProfile;

    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    // Whether one of the three traces hits something in front of the character.
    bool HasContact(const ACharacterBase& Character) const;
};

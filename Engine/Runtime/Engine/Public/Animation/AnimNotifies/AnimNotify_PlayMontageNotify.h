// UAnimNotify_PlayMontageNotify: a branching point that tells the playing anim instance by name:
// OnPlayMontageNotifyBegin with the notify's name and the branching-point payload.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"

class ENGINE_API UAnimNotify_PlayMontageNotify : public UAnimNotify
{
    DECLARE_CLASS(UAnimNotify_PlayMontageNotify, UAnimNotify)
public:
    UAnimNotify_PlayMontageNotify();

    FName NotifyName;

    FString GetNotifyName() const override;
    void BranchingPointNotify(FBranchingPointNotifyPayload& BranchingPointPayload) override;
};

// UAnimNotify_PlayMontageNotifyWindow: the window form of UAnimNotify_PlayMontageNotify: its
// begin broadcasts OnPlayMontageNotifyBegin and its end OnPlayMontageNotifyEnd on the playing anim
// instance, with the notify's name and the branching-point payload.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"

class ENGINE_API UAnimNotify_PlayMontageNotifyWindow : public UAnimNotifyState
{
    DECLARE_CLASS(UAnimNotify_PlayMontageNotifyWindow, UAnimNotifyState)
public:
    UAnimNotify_PlayMontageNotifyWindow();

    FName NotifyName;

    FString GetNotifyName() const override;
    void BranchingPointNotifyBegin(FBranchingPointNotifyPayload& BranchingPointPayload) override;
    void BranchingPointNotifyEnd(FBranchingPointNotifyPayload& BranchingPointPayload) override;
};

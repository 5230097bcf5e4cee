// UFSMAnimMontageState: a state that plays one montage on its character at begin and counts its
// length down; the animation counts as ended EndTimeOffset seconds before the montage's end (from
// the first update after the countdown reached it). End stops the montage when asked.
#pragma once

#include "CoreMinimal.h"
#include "Feature/StateMachine/FSMStateNodeBase.h"

class UAnimMontage;

class PRODUCTION_API UFSMAnimMontageState : public UFSMStateNodeBase
{
    DECLARE_CLASS(UFSMAnimMontageState, UFSMStateNodeBase)
public:
    UAnimMontage* AnimMontage = nullptr;
    bool bStopMontageOnExitState = true;
    // Seconds left of the montage.
    float CurrentSecond = 0.0f;
    bool bIsAnimationEnd = false;
    float EndTimeOffset = 0.0f;

    bool IsAnimationEnd() const { return bIsAnimationEnd; }

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
};

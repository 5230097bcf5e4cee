// UInputTriggerHold: Ongoing while held, fires once the value has been held for
// HoldTimeThreshold seconds and every frame after (only the first frame when bIsOneShot).
// Letting go before the threshold cancels the action; letting go after completes it.
#pragma once

#include "InputTriggerTimedBase.h"

class ENHANCEDINPUT_API UInputTriggerHold : public UInputTriggerTimedBase
{
    DECLARE_CLASS(UInputTriggerHold, UInputTriggerTimedBase)
public:
    float HoldTimeThreshold = 1.0f;
    bool bIsOneShot = false;

protected:
    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, const FInputActionValue& Value,
                              float DeltaTime) override;

private:
    bool bTriggered = false;
};

// UInputTriggerTap: Ongoing while held; fires on release when the value was held for less than
// TapReleaseTimeThreshold seconds. Held longer, the action is canceled.
#pragma once

#include "InputTriggerTimedBase.h"

class ENHANCEDINPUT_API UInputTriggerTap : public UInputTriggerTimedBase
{
    DECLARE_CLASS(UInputTriggerTap, UInputTriggerTimedBase)
public:
    float TapReleaseTimeThreshold = 0.2f;

protected:
    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, const FInputActionValue& Value,
                              float DeltaTime) override;
};

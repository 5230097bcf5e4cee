// UInputTriggerTimedBase: counts how long the value has been actuated (HeldDuration, reset when
// it is let go) and is Ongoing meanwhile. Hold and tap build on it.
#pragma once

#include "InputTrigger.h"

class ENHANCEDINPUT_API UInputTriggerTimedBase : public UInputTrigger
{
    DECLARE_CLASS(UInputTriggerTimedBase, UInputTrigger)
public:
    float HeldDuration = 0.0f;

protected:
    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, const FInputActionValue& Value,
                              float DeltaTime) override;
};

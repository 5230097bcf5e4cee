// UInputTriggerPressed: fires once, on the frame the value becomes actuated.
#pragma once

#include "InputTrigger.h"

class ENHANCEDINPUT_API UInputTriggerPressed : public UInputTrigger
{
    DECLARE_CLASS(UInputTriggerPressed, UInputTrigger)
protected:
    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, const FInputActionValue& Value,
                              float DeltaTime) override;
};

// UInputTriggerReleased: Ongoing while actuated, fires once on the frame the value is let go.
#pragma once

#include "InputTrigger.h"

class ENHANCEDINPUT_API UInputTriggerReleased : public UInputTrigger
{
    DECLARE_CLASS(UInputTriggerReleased, UInputTrigger)
protected:
    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, const FInputActionValue& Value,
                              float DeltaTime) override;
};

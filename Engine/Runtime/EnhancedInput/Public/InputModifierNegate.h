// UInputModifierNegate: flips the sign of the chosen axes.
#pragma once

#include "InputModifier.h"

// Holds one switch per axis, all on by default, so a mapping that should reverse only Y must clear
// bX and bZ.
class ENHANCEDINPUT_API UInputModifierNegate : public UInputModifier
{
    DECLARE_CLASS(UInputModifierNegate, UInputModifier)
public:
    bool bX = true;
    bool bY = true;
    bool bZ = true;

    FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput,
                                const FInputActionValue& CurrentValue, float DeltaTime) override;
};

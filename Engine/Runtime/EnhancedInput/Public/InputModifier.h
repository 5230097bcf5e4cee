// UInputModifier: changes a raw key value before the triggers see it (dead zones, negation, axis
// swizzles). A mapping's modifiers run first, in order, then the action's.
#pragma once

#include "InputActionValue.h"
#include "UObject/Object.h"

class UEnhancedPlayerInput;

class ENHANCEDINPUT_API UInputModifier : public UObject
{
    DECLARE_CLASS(UInputModifier, UObject)
public:
    // The value after this modifier; keeps the value type.
    virtual FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput,
                                        const FInputActionValue& CurrentValue, float DeltaTime)
    {
        (void)PlayerInput;
        (void)DeltaTime;
        return CurrentValue;
    }
};

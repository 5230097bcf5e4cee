/*
 * Triggers only on the evaluation where the value becomes actuated, found by comparing it with
 * LastValue; holding it afterwards gives None.
 */
#include "InputTriggerPressed.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputTriggerPressed, "/Script/EnhancedInput") {}

ETriggerState UInputTriggerPressed::UpdateState(const UEnhancedPlayerInput* PlayerInput,
                                                const FInputActionValue& Value, float DeltaTime)
{
    (void)PlayerInput;
    (void)DeltaTime;
    return IsActuated(Value) && !IsActuated(LastValue) ? ETriggerState::Triggered : ETriggerState::None;
}

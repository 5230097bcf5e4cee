/*
 * Reports Ongoing while the value is actuated, then Triggered for the one evaluation where it
 * drops below the threshold, and None after that.
 */
#include "InputTriggerReleased.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputTriggerReleased, "/Script/EnhancedInput") {}

ETriggerState UInputTriggerReleased::UpdateState(const UEnhancedPlayerInput* PlayerInput,
                                                 const FInputActionValue& Value, float DeltaTime)
{
    (void)PlayerInput;
    (void)DeltaTime;
    if (IsActuated(Value))
    {
        return ETriggerState::Ongoing;
    }
    return IsActuated(LastValue) ? ETriggerState::Triggered : ETriggerState::None;
}

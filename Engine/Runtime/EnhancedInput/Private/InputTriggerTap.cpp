/*
 * Triggers when the value is released before the held time reaches a limit.
 */
#include "InputTriggerTap.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputTriggerTap, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Class, TapReleaseTimeThreshold);
}

ETriggerState UInputTriggerTap::UpdateState(const UEnhancedPlayerInput* PlayerInput,
                                            const FInputActionValue& Value, float DeltaTime)
{
    // Saved first because the base call zeroes HeldDuration on release. With a limit of 0.2,
    // release after 0.15 triggers.
    const float HeldBefore = HeldDuration;
    const ETriggerState State = Super::UpdateState(PlayerInput, Value, DeltaTime);
    if (State == ETriggerState::None && IsActuated(LastValue) && HeldBefore < TapReleaseTimeThreshold)
    {
        return ETriggerState::Triggered;
    }
    // Held too long: Ongoing turns into None, which cancels the tap.
    if (State == ETriggerState::Ongoing && HeldDuration >= TapReleaseTimeThreshold)
    {
        return ETriggerState::None;
    }
    return State;
}

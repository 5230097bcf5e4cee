#include "InputTriggerHold.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputTriggerHold, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Class, HoldTimeThreshold);
    REFLECT_PROPERTY(Class, bIsOneShot);
}

ETriggerState UInputTriggerHold::UpdateState(const UEnhancedPlayerInput* PlayerInput,
                                             const FInputActionValue& Value, float DeltaTime)
{
    ETriggerState State = Super::UpdateState(PlayerInput, Value, DeltaTime);
    const bool bFirstTrigger = !bTriggered;
    // A small tolerance keeps a threshold that is a whole number of frames from slipping a frame.
    bTriggered = State == ETriggerState::Ongoing && HeldDuration + 1.0e-5f >= HoldTimeThreshold;
    if (bTriggered)
    {
        State = (bFirstTrigger || !bIsOneShot) ? ETriggerState::Triggered : ETriggerState::None;
    }
    return State;
}

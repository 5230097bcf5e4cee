/*
 * Holds the base trigger logic: a value is compared with a threshold to give a state, and a pair
 * of successive states is turned into the event that bindings listen for. Evaluate is the outer
 * step and UpdateState the part that subclasses replace.
 */
#include "InputTrigger.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ETriggerEvent, "/Script/EnhancedInput")
{
    Enum.Value(ETriggerEvent::None, "None");
    Enum.Value(ETriggerEvent::Triggered, "Triggered");
    Enum.Value(ETriggerEvent::Started, "Started");
    Enum.Value(ETriggerEvent::Ongoing, "Ongoing");
    Enum.Value(ETriggerEvent::Canceled, "Canceled");
    Enum.Value(ETriggerEvent::Completed, "Completed");
}

IMPLEMENT_ENUM(ETriggerState, "/Script/EnhancedInput")
{
    Enum.Value(ETriggerState::None, "None");
    Enum.Value(ETriggerState::Ongoing, "Ongoing");
    Enum.Value(ETriggerState::Triggered, "Triggered");
}

IMPLEMENT_CLASS(UInputTrigger, "/Script/EnhancedInput", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, ActuationThreshold);
}

// A jump from None straight to Triggered returns Started and Triggered together, so Started is not
// lost when no Ongoing state came between. Falling back to None gives Canceled from Ongoing but
// Completed from Triggered.
ETriggerEvent GetTriggerEventFromStates(ETriggerState LastState, ETriggerState NewState)
{
    switch (LastState)
    {
    case ETriggerState::None:
        if (NewState == ETriggerState::Ongoing)
        {
            return ETriggerEvent::Started;
        }
        return NewState == ETriggerState::Triggered ? ETriggerEvent::Started | ETriggerEvent::Triggered
                                                    : ETriggerEvent::None;
    case ETriggerState::Ongoing:
        if (NewState == ETriggerState::None)
        {
            return ETriggerEvent::Canceled;
        }
        return NewState == ETriggerState::Ongoing ? ETriggerEvent::Ongoing : ETriggerEvent::Triggered;
    case ETriggerState::Triggered:
        if (NewState == ETriggerState::None)
        {
            return ETriggerEvent::Completed;
        }
        return NewState == ETriggerState::Ongoing ? ETriggerEvent::Ongoing : ETriggerEvent::Triggered;
    }
    return ETriggerEvent::None;
}

bool UInputTrigger::IsActuated(const FInputActionValue& Value) const
{
    // The floor keeps a zero or negative threshold from counting a zero value as actuated. Squares
    // are compared to avoid a root: threshold 0.5 needs a squared magnitude of at least 0.25.
    const double Threshold = FMath::Max(static_cast<double>(ActuationThreshold), 1.0e-4);
    return Value.GetMagnitudeSq() >= Threshold * Threshold;
}

ETriggerState UInputTrigger::Evaluate(const UEnhancedPlayerInput* PlayerInput, const FInputActionValue& Value,
                                      float DeltaTime)
{
    const ETriggerState State = UpdateState(PlayerInput, Value, DeltaTime);
    // Stored only after UpdateState, which must still see the previous evaluation's value in
    // LastValue to detect a press or release.
    LastValue = Value;
    return State;
}

ETriggerState UInputTrigger::UpdateState(const UEnhancedPlayerInput* PlayerInput,
                                         const FInputActionValue& Value, float DeltaTime)
{
    (void)PlayerInput;
    (void)DeltaTime;
    return IsActuated(Value) ? ETriggerState::Triggered : ETriggerState::None;
}

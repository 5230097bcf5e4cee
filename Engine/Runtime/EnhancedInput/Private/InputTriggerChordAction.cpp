/*
 * Triggers while another action, ChordAction, is itself in the Triggered state for the same player
 * input; this trigger's own value plays no part.
 */
#include "InputTriggerChordAction.h"

#include "EnhancedPlayerInput.h"
#include "InputAction.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputTriggerChordAction, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Class, ChordAction);
}

ETriggerState UInputTriggerChordAction::UpdateState(const UEnhancedPlayerInput* PlayerInput,
                                                    const FInputActionValue& Value, float DeltaTime)
{
    (void)Value;
    (void)DeltaTime;
    // Without a player input, or without instance data for the chord action, the result is None.
    const FInputActionInstance* Chord =
        PlayerInput ? PlayerInput->FindActionInstanceData(ChordAction) : nullptr;
    return Chord && Chord->GetTriggerState() == ETriggerState::Triggered ? ETriggerState::Triggered
                                                                         : ETriggerState::None;
}

/*
 * Measures how long a value stays actuated, for triggers that depend on time.
 */
#include "InputTriggerTimedBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputTriggerTimedBase, "/Script/EnhancedInput", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, HeldDuration, CPF_Transient);
}

ETriggerState UInputTriggerTimedBase::UpdateState(const UEnhancedPlayerInput* PlayerInput,
                                                  const FInputActionValue& Value, float DeltaTime)
{
    (void)PlayerInput;
    if (IsActuated(Value))
    {
        // The first actuated evaluation already adds its DeltaTime: three of 0.1 give about 0.3.
        // Any release restarts from zero.
        HeldDuration += DeltaTime;
        return ETriggerState::Ongoing;
    }
    HeldDuration = 0.0f;
    return ETriggerState::None;
}

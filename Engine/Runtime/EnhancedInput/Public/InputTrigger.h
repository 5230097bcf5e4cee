// UInputTrigger: decides, each frame, from an action's modified value, whether the action is
// idle (None), building up (Ongoing) or firing (Triggered). Triggers are data on actions and
// mappings; the player input evaluates its own copy of each, so the state a trigger keeps
// (LastValue, held time) is per player and per mapping.
//
// Combining the triggers of one mapping: without triggers the mapping fires while actuated; an
// explicit trigger firing fires it, every implicit trigger must fire, and a blocker firing stops
// it. ETriggerEvent, the change between two frames' states, is what bindings subscribe to.
#pragma once

#include "InputActionValue.h"
#include "UObject/Object.h"

class UEnhancedPlayerInput;

// The events of an action, as flags: one frame may carry Started and Triggered together.
enum class ETriggerEvent : uint8
{
    None = 0,
    Triggered = 1 << 0,
    Started = 1 << 1,
    Ongoing = 1 << 2,
    Canceled = 1 << 3,
    Completed = 1 << 4,
};
DECLARE_ENUM(ETriggerEvent)
UE_DECLARE_FLAG_OPERATORS(ETriggerEvent)

enum class ETriggerState : uint8
{
    None = 0,
    Ongoing = 1,
    Triggered = 2,
};
DECLARE_ENUM(ETriggerState)

enum class ETriggerType : uint8
{
    Explicit,
    Implicit,
    Blocker,
};

// The events of a change from one frame's state to the next.
ENHANCEDINPUT_API ETriggerEvent GetTriggerEventFromStates(ETriggerState LastState, ETriggerState NewState);

class ENHANCEDINPUT_API UInputTrigger : public UObject
{
    DECLARE_CLASS(UInputTrigger, UObject)
public:
    // A value at least this large (in magnitude) counts as actuated.
    float ActuationThreshold = 0.5f;
    // The value seen by the last evaluation.
    FInputActionValue LastValue;

    virtual ETriggerType GetTriggerType() const { return ETriggerType::Explicit; }
    bool IsActuated(const FInputActionValue& Value) const;
    // Evaluates the trigger for this frame and remembers the value.
    ETriggerState Evaluate(const UEnhancedPlayerInput* PlayerInput, const FInputActionValue& Value,
                           float DeltaTime);

protected:
    // The state for this frame; LastValue still holds the previous frame's value.
    virtual ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, const FInputActionValue& Value,
                                      float DeltaTime);
};

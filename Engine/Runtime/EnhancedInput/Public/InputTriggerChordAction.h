// UInputTriggerChordAction: an implicit trigger that holds its action back until ChordAction (the
// modifier key's action, for example a shoulder button) is triggered for the same player.
#pragma once

#include "InputTrigger.h"

class UInputAction;

class ENHANCEDINPUT_API UInputTriggerChordAction : public UInputTrigger
{
    DECLARE_CLASS(UInputTriggerChordAction, UInputTrigger)
public:
    UInputAction* ChordAction = nullptr;

    ETriggerType GetTriggerType() const override { return ETriggerType::Implicit; }

protected:
    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, const FInputActionValue& Value,
                              float DeltaTime) override;
};

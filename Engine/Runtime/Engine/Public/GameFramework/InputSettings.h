// UInputSettings: the project's input configuration (configuration "Input", section
// "/Script/Engine.InputSettings"): the legacy named-action and named-axis mappings every player
// input starts with, for example
//   +ActionMappings=(ActionName="OpenQiActiveInventory",Key=Tab)
//   +AxisMappings=(AxisName="MoveForward",Scale=-1.0,Key=S)
#pragma once

#include "GameFramework/PlayerInput.h"
#include "Settings/DeveloperSettings.h"

class ENGINE_API UInputSettings : public UDeveloperSettings
{
    DECLARE_CLASS(UInputSettings, UDeveloperSettings)
public:
    TArray<FInputActionKeyMapping> ActionMappings;
    TArray<FInputAxisKeyMapping> AxisMappings;

    static const UInputSettings* GetInputSettings();
};

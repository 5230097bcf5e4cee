// UInputSettings: the project's input configuration (configuration "Input", section
// "/Script/Engine.InputSettings"): the legacy named-action mappings every player input starts
// with, for example
//   +ActionMappings=(ActionName="OpenQiActiveInventory",Key=Tab)
#pragma once

#include "GameFramework/PlayerInput.h"
#include "Settings/DeveloperSettings.h"

class ENGINE_API UInputSettings : public UDeveloperSettings
{
    DECLARE_CLASS(UInputSettings, UDeveloperSettings)
public:
    TArray<FInputActionKeyMapping> ActionMappings;

    static const UInputSettings* GetInputSettings();
};

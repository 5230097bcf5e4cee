/*
 * Registers the action and axis mappings as config properties under the name Input and hands out
 * the shared default settings object.
 */
#include "GameFramework/InputSettings.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputSettings, "/Script/Engine", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName("Input");
    REFLECT_PROPERTY(Class, ActionMappings, CPF_Config);
    REFLECT_PROPERTY(Class, AxisMappings, CPF_Config);
}

const UInputSettings* UInputSettings::GetInputSettings()
{
    return GetDefault<UInputSettings>();
}

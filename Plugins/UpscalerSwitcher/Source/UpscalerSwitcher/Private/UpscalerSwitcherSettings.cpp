/*
 * Binds the project-wide upscaler defaults to the Engine config and hands out the class default
 * object that holds them, from which UUpscalerGameUserSettings::SetToDefaults copies the starting
 * values of a player's settings.
 */
#include "UpscalerSwitcherSettings.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUpscalerSwitcherSettings, "/Script/UpscalerSwitcher", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Engine"));
    REFLECT_PROPERTY(Class, DefaultUpscaler, CPF_Config);
    REFLECT_PROPERTY(Class, DefaultDLSSMode, CPF_Config);
    REFLECT_PROPERTY(Class, bDefaultDLSSFrameGen, CPF_Config);
    REFLECT_PROPERTY(Class, DefaultFSRQualityMode, CPF_Config);
    REFLECT_PROPERTY(Class, bDefaultFSRFrameGen, CPF_Config);
}

const UUpscalerSwitcherSettings* UUpscalerSwitcherSettings::Get()
{
    return GetDefault<UUpscalerSwitcherSettings>();
}

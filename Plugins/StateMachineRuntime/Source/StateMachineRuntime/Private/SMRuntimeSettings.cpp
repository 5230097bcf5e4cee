/*
 * Registers the runtime settings class, whose bPreloadDefaultNodes is kept in the Engine config.
 */
#include "SMRuntimeSettings.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMRuntimeSettings, "/Script/StateMachineRuntime", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Engine"));
    REFLECT_PROPERTY(Class, bPreloadDefaultNodes, CPF_Config | CPF_Edit);
}

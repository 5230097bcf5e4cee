/*
 * Registers USMBlueprint for reflection, with its config name and two version properties.
 */
#include "Blueprint/SMBlueprint.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMBlueprint, "/Script/StateMachineRuntime")
{
    Class.ConfigName(TEXT("Engine"));
    REFLECT_PROPERTY(Class, AssetVersion);
    REFLECT_PROPERTY(Class, PluginVersion);
}

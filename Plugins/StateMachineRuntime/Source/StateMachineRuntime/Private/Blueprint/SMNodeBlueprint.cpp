/*
 * Registers USMNodeBlueprint for reflection, with its config name and two version properties.
 */
#include "Blueprint/SMNodeBlueprint.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMNodeBlueprint, "/Script/StateMachineRuntime")
{
    Class.ConfigName(TEXT("Engine"));
    REFLECT_PROPERTY(Class, AssetVersion);
    REFLECT_PROPERTY(Class, PluginVersion);
}

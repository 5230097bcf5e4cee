/*
 * Registers USMBlueprintGeneratedClass and its RootGuid property for reflection.
 */
#include "Blueprint/SMBlueprintGeneratedClass.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMBlueprintGeneratedClass, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Class, RootGuid);
}

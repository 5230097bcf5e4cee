/*
 * Registers USMNodeBlueprintGeneratedClass for reflection, without properties of its own.
 */
#include "Blueprint/SMNodeBlueprintGeneratedClass.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMNodeBlueprintGeneratedClass, "/Script/StateMachineRuntime") {}

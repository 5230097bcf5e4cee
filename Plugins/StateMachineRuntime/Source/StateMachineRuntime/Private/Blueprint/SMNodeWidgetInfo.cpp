/*
 * Registers two widget info structs for reflection, both without properties.
 */
#include "Blueprint/SMNodeWidgetInfo.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMNodeWidgetInfo, "/Script/StateMachineRuntime") {}

IMPLEMENT_STRUCT(FSMTextDisplayWidgetInfo, "/Script/StateMachineRuntime") {}

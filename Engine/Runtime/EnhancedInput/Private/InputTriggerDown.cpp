/*
 * Registers the down trigger for reflection, adding no properties.
 */
#include "InputTriggerDown.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputTriggerDown, "/Script/EnhancedInput") {}

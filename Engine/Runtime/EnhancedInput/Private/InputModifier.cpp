/*
 * Registers UInputModifier with reflection under /Script/EnhancedInput, listing no properties.
 */
#include "InputModifier.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputModifier, "/Script/EnhancedInput") {}

/*
 * Registers the vertical box slot class without properties of its own.
 */
#include "Components/VerticalBoxSlot.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UVerticalBoxSlot, "/Script/UMG") {}

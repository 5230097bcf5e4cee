/*
 * Registers the wrap box slot class, reflecting no members of its own here.
 */
#include "Components/WrapBoxSlot.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWrapBoxSlot, "/Script/UMG") {}

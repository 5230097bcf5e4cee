/*
 * Registers the named slot class without adding reflected members here.
 */
#include "Components/NamedSlot.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNamedSlot, "/Script/UMG") {}

/*
 * Registers the overlay slot without adding reflected members here.
 */
#include "Components/OverlaySlot.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UOverlaySlot, "/Script/UMG") {}

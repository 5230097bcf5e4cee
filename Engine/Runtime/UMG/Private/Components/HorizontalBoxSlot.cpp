/*
 * Registers the horizontal box slot without adding reflected members here.
 */
#include "Components/HorizontalBoxSlot.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UHorizontalBoxSlot, "/Script/UMG") {}

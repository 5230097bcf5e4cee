/*
 * Registers the overlay and its typed add function for reflection.
 */
#include "Components/Overlay.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UOverlay, "/Script/UMG")
{
    REFLECT_FUNCTION(Class, AddChildToOverlay, {"Content"});
}

/*
 * Registers the vertical box class and exposes its add-child function.
 */
#include "Components/VerticalBox.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UVerticalBox, "/Script/UMG")
{
    REFLECT_FUNCTION(Class, AddChildToVerticalBox, {"Content"});
}

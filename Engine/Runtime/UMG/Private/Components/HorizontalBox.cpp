/*
 * Registers the horizontal box and its typed add function for reflection.
 */
#include "Components/HorizontalBox.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UHorizontalBox, "/Script/UMG")
{
    REFLECT_FUNCTION(Class, AddChildToHorizontalBox, {"Content"});
}

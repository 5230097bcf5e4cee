/*
 * Registers the wrap box class and reflects AddChildToWrapBox, naming its parameter Content.
 */
#include "Components/WrapBox.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWrapBox, "/Script/UMG")
{
    REFLECT_FUNCTION(Class, AddChildToWrapBox, {"Content"});
}

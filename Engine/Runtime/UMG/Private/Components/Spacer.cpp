/*
 * Registers the spacer class and exposes its size to reflection.
 */
#include "Components/Spacer.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USpacer, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, Size);
}

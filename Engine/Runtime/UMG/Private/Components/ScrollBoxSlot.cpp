/*
 * Registers the scroll box slot class and exposes its desired size to reflection.
 */
#include "Components/ScrollBoxSlot.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UScrollBoxSlot, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, DesiredSize);
}

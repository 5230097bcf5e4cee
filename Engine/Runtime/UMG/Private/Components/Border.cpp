/*
 * Registers the border's appearance properties and its colour setter with the reflection system.
 */
#include "Components/Border.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBorder, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, Background);
    REFLECT_PROPERTY(Class, BrushColor);
    REFLECT_PROPERTY(Class, ContentColorAndOpacity);
    REFLECT_PROPERTY(Class, Padding);
    REFLECT_FUNCTION(Class, SetBrushColor, {"InColor"});
}

/*
 * Registers the text justification values with reflection under their plain names.
 */
#include "Text/TextJustify.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ETextJustify, "/Script/Slate")
{
    Enum.Value(ETextJustify::Left, "Left");
    Enum.Value(ETextJustify::Center, "Center");
    Enum.Value(ETextJustify::Right, "Right");
}

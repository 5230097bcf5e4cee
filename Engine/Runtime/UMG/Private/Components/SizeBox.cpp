/*
 * Registers the size box and its slot, and adds the box's size overrides to its dump line.
 */
#include "Components/SizeBox.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USizeBoxSlot, "/Script/UMG") {}

IMPLEMENT_CLASS(USizeBox, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, bOverride_WidthOverride);
    REFLECT_PROPERTY(Class, bOverride_HeightOverride);
    REFLECT_PROPERTY(Class, WidthOverride);
    REFLECT_PROPERTY(Class, HeightOverride);
    REFLECT_FUNCTION(Class, SetWidthOverride, {"InWidthOverride"});
    REFLECT_FUNCTION(Class, SetHeightOverride, {"InHeightOverride"});
}

FString USizeBox::DescribeForDump() const
{
    FString Out = Super::DescribeForDump();
    // The flag decides, not the number: a width that is set but not switched on is left out, and
    // an override of 0 is still printed.
    if (bOverride_WidthOverride)
    {
        Out += FString::Printf(TEXT(" width=%.0f"), WidthOverride);
    }
    if (bOverride_HeightOverride)
    {
        Out += FString::Printf(TEXT(" height=%.0f"), HeightOverride);
    }
    return Out;
}

/*
 * Registers the slot layout properties shared by box slots and describes the non-default ones for
 * dumps.
 */
#include "Components/BoxSlot.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBoxSlot, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, Padding);
    REFLECT_PROPERTY(Class, FillSize);
    REFLECT_PROPERTY(Class, HorizontalAlignment);
    REFLECT_PROPERTY(Class, VerticalAlignment);
    REFLECT_FUNCTION(Class, SetPadding, {"InPadding"});
}

// Parts at their defaults are left out: a left and right padding of 4 with a fill of 1 gives
// "padding 4,0,4,0 fill 1.00", and no padding or fill gives an empty string.
FString UBoxSlot::DescribeForDump() const
{
    FString Out;
    if (!(Padding == FMargin()))
    {
        Out += FString::Printf(TEXT("padding %.0f,%.0f,%.0f,%.0f"), Padding.Left, Padding.Top, Padding.Right,
                               Padding.Bottom);
    }
    if (FillSize > 0.0f)
    {
        Out += FString::Printf(TEXT("%sfill %.2f"), Out.IsEmpty() ? TEXT("") : TEXT(" "), FillSize);
    }
    return Out;
}

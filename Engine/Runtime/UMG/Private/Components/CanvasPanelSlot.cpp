/*
 * Registers the anchors struct and the canvas slot with the reflection system, and formats a
 * slot's placement for dumps.
 */
#include "Components/CanvasPanelSlot.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FAnchors, "/Script/Slate")
{
    REFLECT_PROPERTY(Struct, Minimum);
    REFLECT_PROPERTY(Struct, Maximum);
}

IMPLEMENT_CLASS(UCanvasPanelSlot, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, Position);
    REFLECT_PROPERTY(Class, Size);
    REFLECT_PROPERTY(Class, Anchors);
    REFLECT_PROPERTY(Class, Alignment);
    REFLECT_PROPERTY(Class, bAutoSize);
    REFLECT_PROPERTY(Class, ZOrder);
    REFLECT_FUNCTION(Class, SetPosition, {"InPosition"});
    REFLECT_FUNCTION(Class, GetPosition);
    REFLECT_FUNCTION(Class, SetSize, {"InSize"});
    REFLECT_FUNCTION(Class, GetSize);
    REFLECT_FUNCTION(Class, SetZOrder, {"InZOrder"});
}

// Sizes and positions are printed without decimals: position 10,20, size 100,40, auto size on and
// order 2 give "at 10,20 size 100,40 auto z 2".
FString UCanvasPanelSlot::DescribeForDump() const
{
    return FString::Printf(TEXT("at %.0f,%.0f size %.0f,%.0f%s z %d"), Position.X, Position.Y, Size.X, Size.Y,
                           bAutoSize ? TEXT(" auto") : TEXT(""), ZOrder);
}

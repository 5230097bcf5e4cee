/*
 * Registers the enums and structs shared by the widget classes, so that reflection can find their
 * values and fields by name. Each enum entry pairs a C++ value with its registered string, and
 * each struct lists its exposed fields. The package path differs by type: some belong to UMG,
 * others to SlateCore or Slate.
 */
#include "Components/SlateWrapperTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ESlateVisibility, "/Script/UMG")
{
    Enum.Value(ESlateVisibility::Visible, "Visible");
    Enum.Value(ESlateVisibility::Collapsed, "Collapsed");
    Enum.Value(ESlateVisibility::Hidden, "Hidden");
    // The extra string is a longer description beside the registered name; the three values above
    // do without one.
    Enum.Value(ESlateVisibility::HitTestInvisible, "HitTestInvisible",
               "Not Hit-Testable (Self & All Children)");
    Enum.Value(ESlateVisibility::SelfHitTestInvisible, "SelfHitTestInvisible",
               "Not Hit-Testable (Self Only)");
}

// These enumerators are unscoped, so the HAlign_ prefix is part of the registered name, unlike the
// scoped enums here.
IMPLEMENT_ENUM(EHorizontalAlignment, "/Script/SlateCore")
{
    Enum.Value(HAlign_Fill, "HAlign_Fill");
    Enum.Value(HAlign_Left, "HAlign_Left");
    Enum.Value(HAlign_Center, "HAlign_Center");
    Enum.Value(HAlign_Right, "HAlign_Right");
}

// Follows the same prefixed naming as the horizontal values.
IMPLEMENT_ENUM(EVerticalAlignment, "/Script/SlateCore")
{
    Enum.Value(VAlign_Fill, "VAlign_Fill");
    Enum.Value(VAlign_Top, "VAlign_Top");
    Enum.Value(VAlign_Center, "VAlign_Center");
    Enum.Value(VAlign_Bottom, "VAlign_Bottom");
}

IMPLEMENT_ENUM(EUMGSequencePlayMode, "/Script/UMG")
{
    Enum.Value(EUMGSequencePlayMode::Forward, "Forward");
    Enum.Value(EUMGSequencePlayMode::Reverse, "Reverse");
    Enum.Value(EUMGSequencePlayMode::PingPong, "PingPong");
}

IMPLEMENT_STRUCT(FMargin, "/Script/SlateCore")
{
    REFLECT_PROPERTY(Struct, Left);
    REFLECT_PROPERTY(Struct, Top);
    REFLECT_PROPERTY(Struct, Right);
    REFLECT_PROPERTY(Struct, Bottom);
}

IMPLEMENT_STRUCT(FSlateColor, "/Script/SlateCore")
{
    REFLECT_PROPERTY(Struct, SpecifiedColor);
}

// The rich text image decorator reads ImageSize to scale an inline image, and skips scaling unless
// both components are positive.
IMPLEMENT_STRUCT(FSlateBrush, "/Script/SlateCore")
{
    REFLECT_PROPERTY(Struct, ResourceObject);
    REFLECT_PROPERTY(Struct, ImageSize);
    REFLECT_PROPERTY(Struct, TintColor);
}

IMPLEMENT_STRUCT(FSlateFontInfo, "/Script/SlateCore")
{
    REFLECT_PROPERTY(Struct, FontObject);
    REFLECT_PROPERTY(Struct, TypefaceFontName);
    REFLECT_PROPERTY(Struct, Size);
}

// Font also sets the height limit for images placed inside rich text.
IMPLEMENT_STRUCT(FTextBlockStyle, "/Script/SlateCore")
{
    REFLECT_PROPERTY(Struct, Font);
    REFLECT_PROPERTY(Struct, ColorAndOpacity);
}

IMPLEMENT_STRUCT(FWidgetTransform, "/Script/SlateCore")
{
    REFLECT_PROPERTY(Struct, Translation);
    REFLECT_PROPERTY(Struct, Scale);
    REFLECT_PROPERTY(Struct, Shear);
    REFLECT_PROPERTY(Struct, Angle);
}

IMPLEMENT_STRUCT(FButtonStyle, "/Script/SlateCore")
{
    REFLECT_PROPERTY(Struct, Normal);
    REFLECT_PROPERTY(Struct, Hovered);
    REFLECT_PROPERTY(Struct, Pressed);
    REFLECT_PROPERTY(Struct, Disabled);
}

// UScrollBox::ScrollWidgetIntoView switches on these values; a new one needs a case there, or the
// request leaves the offset where it is.
IMPLEMENT_ENUM(EDescendantScrollDestination, "/Script/Slate")
{
    Enum.Value(EDescendantScrollDestination::IntoView, "IntoView");
    Enum.Value(EDescendantScrollDestination::TopOrLeft, "TopOrLeft");
    Enum.Value(EDescendantScrollDestination::Center, "Center");
    Enum.Value(EDescendantScrollDestination::BottomOrRight, "BottomOrRight");
}

// The cause travels with each focus event. UWidget passes SetDirectly when a widget takes focus by
// request and Cleared when all focus is dropped.
IMPLEMENT_ENUM(EFocusCause, "/Script/SlateCore")
{
    Enum.Value(EFocusCause::Mouse, "Mouse");
    Enum.Value(EFocusCause::Navigation, "Navigation");
    Enum.Value(EFocusCause::SetDirectly, "SetDirectly");
    Enum.Value(EFocusCause::Cleared, "Cleared");
    Enum.Value(EFocusCause::OtherWidgetLostFocus, "OtherWidgetLostFocus");
    Enum.Value(EFocusCause::WindowActivate, "WindowActivate");
}

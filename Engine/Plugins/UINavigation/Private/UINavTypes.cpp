/*
 * Registers the value names of the input device and navigation direction enums for reflection.
 * Each name is paired by hand, so a new enumerator needs its own line here.
 */
#include "UINavTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EInputType, "/Script/UINavigation")
{
    Enum.Value(EInputType::None, "None");
    Enum.Value(EInputType::Keyboard, "Keyboard");
    Enum.Value(EInputType::Mouse, "Mouse");
    Enum.Value(EInputType::Gamepad, "Gamepad");
}

IMPLEMENT_ENUM(EUINavigation, "/Script/UINavigation")
{
    Enum.Value(EUINavigation::Up, "Up");
    Enum.Value(EUINavigation::Down, "Down");
    Enum.Value(EUINavigation::Left, "Left");
    Enum.Value(EUINavigation::Right, "Right");
    Enum.Value(EUINavigation::Next, "Next");
    Enum.Value(EUINavigation::Previous, "Previous");
    Enum.Value(EUINavigation::Invalid, "Invalid");
}

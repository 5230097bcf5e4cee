// The menu-navigation kit's vocabulary: the device the player last used and the directions of
// menu navigation.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

enum class EInputType : uint8
{
    None,
    Keyboard,
    Mouse,
    Gamepad,
};
DECLARE_ENUM(EInputType)

enum class EUINavigation : uint8
{
    Up,
    Down,
    Left,
    Right,
    Next,
    Previous,
    Invalid,
};
DECLARE_ENUM(EUINavigation)

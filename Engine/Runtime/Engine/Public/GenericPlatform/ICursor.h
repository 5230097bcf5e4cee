// EMouseCursor: the shapes the platform's mouse cursor can take. None hides it.
#pragma once

#include "CoreTypes.h"

namespace EMouseCursor
{
enum Type : uint8
{
    None,
    Default,
    TextEditBeam,
    ResizeLeftRight,
    ResizeUpDown,
    Crosshairs,
    Hand,
    GrabHand,
    GrabHandClosed,
    SlashedCircle,
};
}

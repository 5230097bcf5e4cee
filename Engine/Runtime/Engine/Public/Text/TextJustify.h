// ETextJustify: the horizontal alignment of a block of text.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

enum class ETextJustify : uint8
{
    Left = 0,
    Center = 1,
    Right = 2,
};
DECLARE_ENUM(ETextJustify)

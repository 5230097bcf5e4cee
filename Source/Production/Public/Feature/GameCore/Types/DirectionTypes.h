// Where one thing lies relative to another, as the direction helpers classify it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

enum class ESimpleDirection : uint8
{
    None = 0,
    Forward = 1,
    Backward = 2,
    Left = 3,
    Right = 4,
    Above = 5,
    Below = 6,
};
DECLARE_ENUM(ESimpleDirection)

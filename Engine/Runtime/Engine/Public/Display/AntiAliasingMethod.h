// The renderer's anti-aliasing methods, by the numbers "r.AntiAliasingMethod" takes. Settings keep
// the method as a byte of these values.
#pragma once

#include "CoreTypes.h"

enum EAntiAliasingMethod : uint8
{
    AAM_None = 0,
    AAM_FXAA = 1,
    AAM_TemporalAA = 2,
    AAM_MSAA = 3,
    // Temporal super-resolution.
    AAM_TSR = 4,
    AAM_MAX,
};

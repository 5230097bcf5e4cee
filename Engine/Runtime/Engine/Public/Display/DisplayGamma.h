// The display gamma the game is shown with (the engine's DisplayGamma). Headless: the value is
// kept for the game to read back.
//
// Rules a caller must know: values at or below zero are refused (the old value stays); game
// thread only.
#pragma once

#include "CoreTypes.h"

struct ENGINE_API FDisplayGamma
{
    static constexpr float DefaultGamma = 2.2f;

    static float Get();
    // False (nothing changed) for a value that is not above zero.
    static bool Set(float NewGamma);
    static void Reset() { Set(DefaultGamma); }
};

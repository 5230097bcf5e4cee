// The stand-in of the FidelityFX super-resolution plug-in: its console variables
// ("r.FidelityFX.FSR.Enabled", "r.FidelityFX.FSR.QualityMode", "r.FidelityFX.FI.Enabled") and
// its quality modes with their screen percentages.
#pragma once

#include "CoreMinimal.h"

enum class EFFXFSR3QualityMode : uint8
{
    NativeAA,
    Quality,
    Balanced,
    Performance,
    UltraPerformance,
};

struct FFXFSRSETTINGS_API FFFXFSRSettings
{
    static float GetScreenPercentage(EFFXFSR3QualityMode Mode);
};

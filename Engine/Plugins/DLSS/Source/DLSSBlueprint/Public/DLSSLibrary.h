// UDLSSLibrary: the stand-in of the DLSS plug-in's script library. Whether the machine supports
// DLSS is a setting (tests and the host set it); EnableDLSS switches "r.NGX.DLSS.Enable" when
// supported. Each mode's optimal screen percentage is fixed data.
#pragma once

#include "Kismet/BlueprintFunctionLibrary.h"

enum class UDLSSMode : uint8
{
    Off,
    Auto,
    DLAA,
    UltraQuality,
    Quality,
    Balanced,
    Performance,
    UltraPerformance,
};

class DLSSBLUEPRINT_API UDLSSLibrary : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UDLSSLibrary, UBlueprintFunctionLibrary)
public:
    static bool IsDLSSSupported();
    static void EnableDLSS(bool bEnabled);
    static bool IsDLSSEnabled();
    // The screen percentage a mode renders at (100 for Off, Auto and DLAA).
    static float GetDLSSModeOptimalScreenPercentage(UDLSSMode Mode);

    // The stand-in's hardware: whether the machine has DLSS (default false), and whether the driver
    // keeps DLSS on whatever the game asks (default false).
    static void SetSupportedForTesting(bool bSupported);
    static void SetStuckOnForTesting(bool bStuckOn);
};

/*
 * Registers the console variables for FSR upscaling and frame interpolation, both off by default,
 * and maps a quality mode to a fixed screen percentage without reading those variables.
 */
#include "FFXFSRSettings.h"

#include "HAL/IConsoleManager.h"

namespace
{
TAutoConsoleVariable<int32> CVarFSREnabled(TEXT("r.FidelityFX.FSR.Enabled"), 0,
                                           TEXT("Whether FSR upscales the frame (1: on)."));
TAutoConsoleVariable<int32> CVarFSRQualityMode(
    TEXT("r.FidelityFX.FSR.QualityMode"), 1,
    TEXT("FSR quality: 0 native AA, 1 quality, 2 balanced, 3 performance, 4 ultra performance."));
TAutoConsoleVariable<int32> CVarFIEnabled(TEXT("r.FidelityFX.FI.Enabled"), 0,
                                          TEXT("Whether FSR frame interpolation runs (1: on)."));
} // namespace

float FFFXFSRSettings::GetScreenPercentage(EFFXFSR3QualityMode Mode)
{
    switch (Mode)
    {
    case EFFXFSR3QualityMode::NativeAA:
        return 100.0f;
    case EFFXFSR3QualityMode::Quality:
        return 66.7f;
    case EFFXFSR3QualityMode::Balanced:
        return 58.8f;
    case EFFXFSR3QualityMode::Performance:
        return 50.0f;
    case EFFXFSR3QualityMode::UltraPerformance:
        return 33.3f;
    }
    // Reached only by a number cast from outside the enum.
    return 100.0f;
}

// The renderer's console variables that game settings set. Headless: the values are kept for the
// code that reads them back; nothing is rendered.
#include "Display/AntiAliasingMethod.h"
#include "HAL/IConsoleManager.h"

namespace
{
TAutoConsoleVariable<int32> CVarLumenTraceMeshSDFs(TEXT("r.Lumen.TraceMeshSDFs"), 1,
                                                   TEXT("Lumen traces mesh distance fields (1) or not (0)."));
TAutoConsoleVariable<int32>
    CVarAntiAliasingMethod(TEXT("r.AntiAliasingMethod"), AAM_TSR,
                           TEXT("Anti-aliasing method: 0 none, 1 FXAA, 2 temporal, 3 MSAA, "
                                "4 temporal super-resolution."));
TAutoConsoleVariable<float> CVarSkylightIntensityMultiplier(TEXT("r.SkylightIntensityMultiplier"), 1.0f,
                                                            TEXT("Multiplier of the sky light's intensity."));
TAutoConsoleVariable<float>
    CVarScreenPercentage(TEXT("r.ScreenPercentage"), 100.0f,
                         TEXT("Percentage of the output resolution the scene is rendered at (10 to 400)."));

// Every later set is clamped into the range the help text states.
const bool bRenderingRangesSet = []()
{
    CVarAntiAliasingMethod->SetClampRange(0.0f, static_cast<float>(AAM_MAX - 1));
    CVarScreenPercentage->SetClampRange(10.0f, 400.0f);
    return true;
}();
} // namespace

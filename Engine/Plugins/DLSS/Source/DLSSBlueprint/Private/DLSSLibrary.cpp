/*
 * Switches DLSS through a single console variable, which is also the record that IsDLSSEnabled
 * reads back. Two atomic flags describe the machine: one decides whether a request to enable takes
 * effect, the other forces the variable on whatever is requested.
 */
#include "DLSSLibrary.h"

#include "HAL/IConsoleManager.h"
#include "UObject/Reflection.h"

#include <atomic>

namespace
{
std::atomic<bool> GDLSSSupported{false};
std::atomic<bool> GDLSSStuckOn{false};
TAutoConsoleVariable<int32> CVarNGXDLSSEnable(TEXT("r.NGX.DLSS.Enable"), 0,
                                              TEXT("Whether DLSS upscales the frame (0: off)."));
} // namespace

IMPLEMENT_CLASS(UDLSSLibrary, "/Script/DLSSBlueprint")
{
    REFLECT_STATIC_FUNCTION(Class, IsDLSSSupported);
    REFLECT_STATIC_FUNCTION(Class, EnableDLSS, {TEXT("bEnabled")});
    REFLECT_STATIC_FUNCTION(Class, IsDLSSEnabled);
}

bool UDLSSLibrary::IsDLSSSupported()
{
    return GDLSSSupported.load();
}

void UDLSSLibrary::EnableDLSS(bool bEnabled)
{
    // Read before the request itself, so even EnableDLSS(false) writes 1 here.
    if (GDLSSStuckOn.load())
    {
        CVarNGXDLSSEnable->Set(1);
        return;
    }
    // Enabling on an unsupported machine writes 0 rather than keeping the old value.
    CVarNGXDLSSEnable->Set(bEnabled && IsDLSSSupported() ? 1 : 0);
}

bool UDLSSLibrary::IsDLSSEnabled()
{
    return CVarNGXDLSSEnable.GetValueOnGameThread() != 0;
}

float UDLSSLibrary::GetDLSSModeOptimalScreenPercentage(UDLSSMode Mode)
{
    switch (Mode)
    {
    case UDLSSMode::UltraQuality:
        return 77.0f;
    case UDLSSMode::Quality:
        return 66.7f;
    case UDLSSMode::Balanced:
        return 58.0f;
    case UDLSSMode::Performance:
        return 50.0f;
    case UDLSSMode::UltraPerformance:
        return 33.3f;
    case UDLSSMode::Off:
    case UDLSSMode::Auto:
    case UDLSSMode::DLAA:
        return 100.0f;
    }
    return 100.0f;
}

void UDLSSLibrary::SetSupportedForTesting(bool bSupported)
{
    GDLSSSupported.store(bSupported);
    if (!bSupported)
    {
        // IsDLSSEnabled looks only at the variable, so it must be cleared along with the flag.
        CVarNGXDLSSEnable->Set(0);
    }
}

void UDLSSLibrary::SetStuckOnForTesting(bool bStuckOn)
{
    GDLSSStuckOn.store(bStuckOn);
    CVarNGXDLSSEnable->Set(bStuckOn ? 1 : 0);
}

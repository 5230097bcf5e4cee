/*
 * Registers the upscaler choice, the two sets of quality modes and the two mode structures with
 * reflection, giving each enumerator the name it is known by there.
 */
#include "UpscalerSwitcherTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EUpscaler, "/Script/UpscalerSwitcher")
{
    Enum.Value(EUpscaler::None, "None");
    Enum.Value(EUpscaler::DLSS, "DLSS");
    Enum.Value(EUpscaler::FSR, "FSR");
}

// User settings store these modes as integers, so renumbering an enumerator changes the meaning of
// files already saved.
IMPLEMENT_ENUM(UDLSSMode_Custom, "/Script/UpscalerSwitcher")
{
    Enum.Value(UDLSSMode_Custom::Off, "Off");
    Enum.Value(UDLSSMode_Custom::Auto, "Auto");
    Enum.Value(UDLSSMode_Custom::DLAA, "DLAA");
    Enum.Value(UDLSSMode_Custom::UltraQuality, "UltraQuality");
    Enum.Value(UDLSSMode_Custom::Quality, "Quality");
    Enum.Value(UDLSSMode_Custom::Balanced, "Balanced");
    Enum.Value(UDLSSMode_Custom::Performance, "Performance");
    Enum.Value(UDLSSMode_Custom::UltraPerformance, "UltraPerformance");
}

IMPLEMENT_ENUM(EFFXFSR3QualityMode_Custom, "/Script/UpscalerSwitcher")
{
    Enum.Value(EFFXFSR3QualityMode_Custom::NativeAA, "NativeAA");
    Enum.Value(EFFXFSR3QualityMode_Custom::Quality, "Quality");
    Enum.Value(EFFXFSR3QualityMode_Custom::Balanced, "Balanced");
    Enum.Value(EFFXFSR3QualityMode_Custom::Performance, "Performance");
    Enum.Value(EFFXFSR3QualityMode_Custom::UltraPerformance, "UltraPerformance");
}

// The percentage travels with the mode because ApplyDLSS writes it to r.ScreenPercentage itself;
// FSRModeInformation has none, as ApplyFSR passes on just the quality mode.
IMPLEMENT_STRUCT(DLSSModeInformation, "/Script/UpscalerSwitcher")
{
    REFLECT_PROPERTY(Struct, Quality);
    REFLECT_PROPERTY(Struct, OptimalScreenPercentage);
    REFLECT_PROPERTY(Struct, bFrameGenEnabled);
}

IMPLEMENT_STRUCT(FSRModeInformation, "/Script/UpscalerSwitcher")
{
    REFLECT_PROPERTY(Struct, Quality);
    REFLECT_PROPERTY(Struct, bFrameGenEnabled);
}
